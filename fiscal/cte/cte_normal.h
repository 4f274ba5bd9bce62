/*
 * Builds nested value classes bottom up: small records are wrapped in list classes and held by the
 * next level, so a type has to be declared above its users. TInfCTeNorm and TdetGTV each top a
 * tree, while the simplified layout uses TdetCollection, TinfModal and Ttotal side by side. Code
 * fills and reads the public fields directly, in whatever order suits it. The one operation
 * written here is a defaulted equality, which descends through bases and members. Enum, int and
 * double fields carry initialisers, so a fresh record has defined values to compare.
 */
#pragma once

// Normal content of a CT-e or CT-e OS (cargo, carried and previous documents, insurance, dangerous goods, new
// vehicles, billing, substitution, CT-e OS service), the six modals, the GTV-e detail and the groups the
// simplified CT-e keeps under the root. Plain data: nothing is checked or computed here.

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/cte/cte_grupo.h"
#include "fiscal/dfe/instante.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>

namespace RUVeCTe {

using namespace RUVeCTeConversao;

// One component of the service value; also the components of the simplified CT-e's legs.
class TCompCollectionItem {
    // The defaulted comparison takes in base classes first, then fields in declaration order, so a
    // field added later joins it without an edit here. The field's type needs its own ==; without
    // one this operator becomes deleted, and the error shows up where two records are compared,
    // not at the new field. Being a friend, it is not affected by sitting above the public label.
    friend bool operator==(const TCompCollectionItem&, const TCompCollectionItem&) = default;

public:
    QString xNome;
    Currency vComp;
};
// A class of its own, not an alias, so two lists remain different types even when their items look
// alike. The equality below adds nothing to the base's, as there are no fields here; a field added
// to the list would be compared too.
class TCompCollection : public Lista<TCompCollectionItem> {
    friend bool operator==(const TCompCollection&, const TCompCollection&) = default;
};

// Cargo.

class TInfQCollectionItem {
    friend bool operator==(const TInfQCollectionItem&, const TInfQCollectionItem&) = default;

public:
    // Starts at a real unit, not at an unset marker: an item whose unit was never assigned reads
    // as uM3 and compares equal to one where uM3 was chosen.
    TUnidMed cUnid = TUnidMed::uM3;
    QString tpMed;
    Currency qCarga;
};
class TInfQCollection : public Lista<TInfQCollectionItem> {
    friend bool operator==(const TInfQCollection&, const TInfQCollection&) = default;
};

class TInfCarga {
    friend bool operator==(const TInfCarga&, const TInfCarga&) = default;

public:
    Currency vCarga;
    QString proPred;
    QString xOutCat;
    ListaPropria<TInfQCollection> infQ;
    // Independent of vCarga above: assigning one leaves the other as it was.
    Currency vCargaAverb;
};

// Carried documents.

// A seal; the same list serves transport units, load units, the road modal and containers.
using TLacreCollectionItem = talvex::dfe::modelo::Lacre;
class TLacreCollection : public Lista<TLacreCollectionItem> {
    friend bool operator==(const TLacreCollection&, const TLacreCollection&) = default;
};

using TinfUnidCargaCollectionItem = talvex::dfe::modelo::UnidadeCarga<Grupo, TLacreCollection>;
// The item is the shared load unit model, given this namespace's Grupo as its wrapper template and
// TLacreCollection as its seal list. That is why the seal list has to be declared before this
// point, and why a change to the shared model reaches the load units here.
class TinfUnidCargaCollection : public Lista<TinfUnidCargaCollectionItem> {
    friend bool operator==(const TinfUnidCargaCollection&, const TinfUnidCargaCollection&) = default;
};

// A transport unit carries its own seals and its own load units, and each load unit has seals in
// turn. Seals can therefore sit at two depths below one transport unit.
class TinfUnidTranspCollectionItem {
    friend bool operator==(const TinfUnidTranspCollectionItem&,
                           const TinfUnidTranspCollectionItem&) = default;

public:
    TUnidTransp tpUnidTransp = TUnidTransp::utRodoTracao;
    QString idUnidTransp;
    Grupo<TLacreCollection> lacUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
    // Compared exactly, as a binary double. A share computed as 0.1 + 0.2 is not equal to one
    // entered as 0.3, so two records that print alike can still differ; round both sides the same
    // way before comparing.
    double qtdRat = 0;
};
class TinfUnidTranspCollection : public Lista<TinfUnidTranspCollectionItem> {
    friend bool operator==(const TinfUnidTranspCollection&, const TinfUnidTranspCollection&) = default;
};

// Paper invoice.
class TInfNFCollectionItem {
    friend bool operator==(const TInfNFCollectionItem&, const TInfNFCollectionItem&) = default;

public:
    QString nRoma;
    QString nPed;
    // As with the other enums here that have no "none" value, the initial value is a real model,
    // so code that builds an item has to assign it even when the rest is left blank.
    TCTeModeloNF modelo = TCTeModeloNF::moNF011AAvulsa;
    // Kept as text, so leading zeros survive: "001" and "1" are different series to the
    // comparison. TRefNF keeps its series as a number and cannot make that distinction.
    QString serie;
    QString nDoc;
    talvex::dfe::Instante dEmi;
    Currency vBC;
    Currency vICMS;
    Currency vBCST;
    Currency vST;
    Currency vProd;
    Currency vNF;
    int nCFOP = 0;
    Currency nPeso;
    QString PIN;
    talvex::dfe::Instante dPrev;
    // Load units can be reached by two routes: inside a transport unit, or directly through
    // infUnidCarga below. Code that visits them all has to walk both. With one transport unit
    // holding two load units and one more attached directly, there are three; reading only the
    // direct list finds one.
    Grupo<TinfUnidTranspCollection> infUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
};
class TInfNFCollection : public Lista<TInfNFCollectionItem> {
    friend bool operator==(const TInfNFCollection&, const TInfNFCollection&) = default;
};

// Electronic invoice; also the invoices of the simplified CT-e's legs.
class TInfNFeCollectionItem {
    friend bool operator==(const TInfNFeCollectionItem&, const TInfNFeCollectionItem&) = default;

public:
    QString chave;
    QString PIN;
    talvex::dfe::Instante dPrev;
    // Same two routes to the load units as in the paper invoice, built from the same types, so one
    // routine can walk the units of either kind of document.
    Grupo<TinfUnidTranspCollection> infUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
};
class TInfNFeCollection : public Lista<TInfNFeCollectionItem> {
    friend bool operator==(const TInfNFeCollection&, const TInfNFeCollection&) = default;
};

class TInfOutrosCollectionItem {
    friend bool operator==(const TInfOutrosCollectionItem&, const TInfOutrosCollectionItem&) = default;

public:
    TCTeTipoDocumento tpDoc = TCTeTipoDocumento::tdDeclaracao;
    // Set separately from tpDoc: changing the type does not clear or fill this text.
    QString descOutros;
    QString nDoc;
    talvex::dfe::Instante dEmi;
    Currency vDocFisc;
    talvex::dfe::Instante dPrev;
    Grupo<TinfUnidTranspCollection> infUnidTransp;
    Grupo<TinfUnidCargaCollection> infUnidCarga;
};
class TInfOutrosCollection : public Lista<TInfOutrosCollectionItem> {
    friend bool operator==(const TInfOutrosCollection&, const TInfOutrosCollection&) = default;
};

class TInfDCeCollectionItem {
    friend bool operator==(const TInfDCeCollectionItem&, const TInfDCeCollectionItem&) = default;

public:
    QString chave;
};
class TInfDCeCollection : public Lista<TInfDCeCollectionItem> {
    friend bool operator==(const TInfDCeCollection&, const TInfDCeCollection&) = default;
};

// The four lists are independent members, and the type lets several be filled at once. Code that
// switches a shipment from one kind of document to another has to empty the old list itself, or
// both remain in the record.
class TInfDoc {
    friend bool operator==(const TInfDoc&, const TInfDoc&) = default;

public:
    ListaPropria<TInfNFCollection> infNF;
    ListaPropria<TInfNFeCollection> infNFe;
    ListaPropria<TInfOutrosCollection> infOutros;
    Grupo<TInfDCeCollection> infDCe;
};

// Previous documents.

class TIdDocAntPapCollectionItem {
    friend bool operator==(const TIdDocAntPapCollectionItem&, const TIdDocAntPapCollectionItem&) = default;

public:
    TCTeTipoDocumentoAnterior tpDoc = TCTeTipoDocumentoAnterior::daCTRC;
    QString serie;
    QString subser;
    QString nDoc;
    talvex::dfe::Instante dEmi;
};
class TIdDocAntPapCollection : public Lista<TIdDocAntPapCollectionItem> {
    friend bool operator==(const TIdDocAntPapCollection&, const TIdDocAntPapCollection&) = default;
};

class TIdDocAntEleCollectionItem {
    friend bool operator==(const TIdDocAntEleCollectionItem&, const TIdDocAntEleCollectionItem&) = default;

public:
    // chave and chCTe are separate fields and nothing copies one to the other. The same key stored
    // in chave in one record and in chCTe in another makes the two records unequal, so readers and
    // writers have to agree on the field they use.
    QString chave;
    QString chCTe;
};
class TIdDocAntEleCollection : public Lista<TIdDocAntEleCollectionItem> {
    friend bool operator==(const TIdDocAntEleCollection&, const TIdDocAntEleCollection&) = default;
};

// Paper and electronic documents are kept in two lists, so their order relative to each other is
// not recorded. A paper document, an electronic one and a second paper one come back as two paper
// entries and one electronic entry.
class TIdDocAntCollectionItem {
    friend bool operator==(const TIdDocAntCollectionItem&, const TIdDocAntCollectionItem&) = default;

public:
    ListaPropria<TIdDocAntPapCollection> idDocAntPap;
    ListaPropria<TIdDocAntEleCollection> idDocAntEle;
};
class TIdDocAntCollection : public Lista<TIdDocAntCollectionItem> {
    friend bool operator==(const TIdDocAntCollection&, const TIdDocAntCollection&) = default;
};

class TEmiDocAntCollectionItem {
    friend bool operator==(const TEmiDocAntCollectionItem&, const TEmiDocAntCollectionItem&) = default;

public:
    QString CNPJCPF;
    QString IE;
    QString UF;
    QString xNome;
    ListaPropria<TIdDocAntCollection> idDocAnt;
};
class TEmiDocAntCollection : public Lista<TEmiDocAntCollectionItem> {
    friend bool operator==(const TEmiDocAntCollection&, const TEmiDocAntCollection&) = default;
};

// Reaching a single previous document takes three nested loops: issuers in emiDocAnt, the groups
// in each issuer's idDocAnt, then the paper and electronic lists inside each group.
class TDocAnt {
    friend bool operator==(const TDocAnt&, const TDocAnt&) = default;

public:
    ListaPropria<TEmiDocAntCollection> emiDocAnt;
};

// Insurance, dangerous goods, new vehicles.

class TSegCollectionItem {
    friend bool operator==(const TSegCollectionItem&, const TSegCollectionItem&) = default;

public:
    TCTeRspSeg respSeg = TCTeRspSeg::rsRemetente;
    QString xSeg;
    QString nApol;
    QString nAver;
    // A separate value from TInfCarga's vCarga; a change to the cargo value does not reach the
    // insurance entries.
    Currency vCarga;
};
class TSegCollection : public Lista<TSegCollectionItem> {
    friend bool operator==(const TSegCollection&, const TSegCollection&) = default;
};

// The quantities are kept as the texts the layout carries.
class TPeriCollectionItem : public talvex::dfe::modelo::ProdutoPerigoso {
    // The inherited ProdutoPerigoso part is compared before the three fields below, so two items
    // that differ only in an inherited field are unequal. The base also comes first when an item
    // is brace-initialised.
    friend bool operator==(const TPeriCollectionItem&, const TPeriCollectionItem&) = default;

public:
    QString pontoFulgor;
    QString qTotEmb;
    TpUniMed uniAP = TpUniMed::umKG;
};
class TPeriCollection : public Lista<TPeriCollectionItem> {
    friend bool operator==(const TPeriCollection&, const TPeriCollection&) = default;
};

class TVeicNovosCollectionItem {
    friend bool operator==(const TVeicNovosCollectionItem&, const TVeicNovosCollectionItem&) = default;

public:
    QString chassi;
    QString cCor;
    QString xCor;
    QString cMod;
    Currency vUnit;
    Currency vFrete;
};
class TVeicNovosCollection : public Lista<TVeicNovosCollectionItem> {
    friend bool operator==(const TVeicNovosCollection&, const TVeicNovosCollection&) = default;
};

// Billing; also the simplified CT-e's.

class TDupCollectionItem {
    friend bool operator==(const TDupCollectionItem&, const TDupCollectionItem&) = default;

public:
    QString nDup;
    talvex::dfe::Instante dVenc;
    Currency vDup;
};
class TDupCollection : public Lista<TDupCollectionItem> {
    friend bool operator==(const TDupCollection&, const TDupCollection&) = default;
};

class TCobr {
    friend bool operator==(const TCobr&, const TCobr&) = default;

public:
    // The invoice header and its instalments in dup are stored apart, so altering one instalment's
    // vDup leaves the header's amounts unchanged.
    Grupo<TFat> fat;
    ListaPropria<TDupCollection> dup;
};

// Substitution; also the simplified CT-e's.

class TRefNF {
    friend bool operator==(const TRefNF&, const TRefNF&) = default;

public:
    QString CNPJCPF;
    QString modelo;
    // A number drops leading zeros: "001" becomes 1. Zero is also the starting value, so series 0
    // cannot be told from a series that was never filled in; the same holds for subserie and nro.
    int serie = 0;
    int subserie = 0;
    int nro = 0;
    Currency valor;
    talvex::dfe::Instante dEmi;
};

// Three references, not made exclusive by the type. Code that moves from a refNFe to a refNF has
// to clear refNFe, or the record holds both.
class TTomaICMS {
    friend bool operator==(const TTomaICMS&, const TTomaICMS&) = default;

public:
    QString refNFe;
    Grupo<TRefNF> refNF;
    QString refCte;
};

class TTomaNaoICMS {
    friend bool operator==(const TTomaNaoICMS&, const TTomaNaoICMS&) = default;

public:
    QString refCteAnu;
};

class TInfCteSub {
    friend bool operator==(const TInfCteSub&, const TInfCteSub&) = default;

public:
    QString chCte;
    // TTomaNaoICMS has a field of the same name. The two are independent, so a key set here is not
    // seen by code that reads it through tomaNaoICMS.
    QString refCteAnu;
    Grupo<TTomaICMS> tomaICMS;
    Grupo<TTomaNaoICMS> tomaNaoICMS;
    TIndicador indAlteraToma = TIndicador::tiNao;
};

// Global and linked service, CT-e OS service.

class TInfGlobalizado {
    friend bool operator==(const TInfGlobalizado&, const TInfGlobalizado&) = default;

public:
    QString xObs;
};

class TInfCTeMultimodalCollectionItem {
    friend bool operator==(const TInfCTeMultimodalCollectionItem&,
                           const TInfCTeMultimodalCollectionItem&) = default;

public:
    QString chCTeMultimodal;
};
class TInfCTeMultimodalCollection : public Lista<TInfCTeMultimodalCollectionItem> {
    friend bool operator==(const TInfCTeMultimodalCollection&, const TInfCTeMultimodalCollection&) = default;
};

// Wraps a single list, so the linked documents sit one level deeper than the other lists held
// directly by TInfCTeNorm.
class TInfServVinc {
    friend bool operator==(const TInfServVinc&, const TInfServVinc&) = default;

public:
    Grupo<TInfCTeMultimodalCollection> infCTeMultimodal;
};

class TInfServico {
    friend bool operator==(const TInfServico&, const TInfServico&) = default;

public:
    QString xDescServ;
    Currency qCarga;
};

class TinfDocRefCollectionItem {
    friend bool operator==(const TinfDocRefCollectionItem&, const TinfDocRefCollectionItem&) = default;

public:
    QString nDoc;
    QString serie;
    // Series and subseries are texts here, unlike the numbers in TRefNF, so copying between the
    // two needs a conversion that can lose leading zeros.
    QString subserie;
    talvex::dfe::Instante dEmi;
    Currency vDoc;
    QString chBPe;
};
class TinfDocRefCollection : public Lista<TinfDocRefCollectionItem> {
    friend bool operator==(const TinfDocRefCollection&, const TinfDocRefCollection&) = default;
};

class TinfGTVeCompCollectionItem {
    friend bool operator==(const TinfGTVeCompCollectionItem&, const TinfGTVeCompCollectionItem&) = default;

public:
    // Unlike TCompCollectionItem, a component here has a kind as well as a text, so the two
    // component lists cannot stand in for each other.
    TtpComp tpComp = TtpComp::tcCustodia;
    Currency vComp;
    QString xComp;
};
class TinfGTVeCompCollection : public Lista<TinfGTVeCompCollectionItem> {
    friend bool operator==(const TinfGTVeCompCollection&, const TinfGTVeCompCollection&) = default;
};

class TinfGTVeCollectionItem {
    friend bool operator==(const TinfGTVeCollectionItem&, const TinfGTVeCollectionItem&) = default;

public:
    QString chCTe;
    Grupo<TinfGTVeCompCollection> Comp;
};
class TinfGTVeCollection : public Lista<TinfGTVeCollectionItem> {
    friend bool operator==(const TinfGTVeCollection&, const TinfGTVeCollection&) = default;
};

// Modals.

// Road.
class TEmiOCC {
    friend bool operator==(const TEmiOCC&, const TEmiOCC&) = default;

public:
    QString CNPJ;
    QString cInt;
    QString IE;
    QString UF;
    QString fone;
};

// Cargo collection order.
class TOccCollectionItem {
    friend bool operator==(const TOccCollectionItem&, const TOccCollectionItem&) = default;

public:
    QString serie;
    // Any nine-digit number fits a 32-bit int, whose limit is 2147483647, but a ten-digit one may
    // not; a parser has to check before storing. Zero is also what an unfilled item shows.
    int nOcc = 0;
    talvex::dfe::Instante dEmi;
    Grupo<TEmiOCC> emiOcc;
};
class TOccCollection : public Lista<TOccCollectionItem> {
    friend bool operator==(const TOccCollection&, const TOccCollection&) = default;
};

// Toll voucher.
class TValePedCollectionItem {
    friend bool operator==(const TValePedCollectionItem&, const TValePedCollectionItem&) = default;

public:
    QString CNPJForn;
    QString nCompra;
    QString CNPJPg;
    Currency vValePed;
};
class TValePedCollection : public Lista<TValePedCollectionItem> {
    friend bool operator==(const TValePedCollection&, const TValePedCollection&) = default;
};

// Owner of a vehicle that is not the carrier's own.
class TProp {
    friend bool operator==(const TProp&, const TProp&) = default;

public:
    QString CNPJCPF;
    QString RNTRC;
    QString xNome;
    QString IE;
    QString UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};

class TVeicCollectionItem {
    friend bool operator==(const TVeicCollectionItem&, const TVeicCollectionItem&) = default;

public:
    QString cInt;
    QString RENAVAM;
    QString placa;
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    // Not the same thing as tpProp inside the Prop group below: this one is a TCTeTipoPropriedade
    // of the vehicle, that one a TtpProp of its owner. Setting this field neither creates nor
    // removes Prop, so the two have to be kept in step by the code that fills them.
    TCTeTipoPropriedade tpProp = TCTeTipoPropriedade::tpProprio;
    TCTeTipoVeiculo tpVeic = TCTeTipoVeiculo::tvTracao;
    TTipoRodado tpRod = TTipoRodado::trNaoAplicavel;
    TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
    QString UF;
    Grupo<TProp> Prop;
};
class TVeicCollection : public Lista<TVeicCollectionItem> {
    friend bool operator==(const TVeicCollection&, const TVeicCollection&) = default;
};

// Driver.
using TMotoCollectionItem = talvex::dfe::modelo::Condutor;
class TMotoCollection : public Lista<TMotoCollectionItem> {
    friend bool operator==(const TMotoCollection&, const TMotoCollection&) = default;
};

class TRodo {
    friend bool operator==(const TRodo&, const TRodo&) = default;

public:
    QString RNTRC;
    talvex::dfe::Instante dPrev;
    // Starts at ltNao, so a record that never mentions this field reads as a plain "no".
    TCTeLotacao lota = TCTeLotacao::ltNao;
    QString CIOT;
    ListaPropria<TOccCollection> occ;
    ListaPropria<TValePedCollection> valePed;
    ListaPropria<TVeicCollection> veic;
    ListaPropria<TLacreCollection> lacRodo;
    ListaPropria<TMotoCollection> moto;
};

// Road, CT-e OS.
class TPropOS {
    // Repeats most of TProp without sharing a base, with TAF and NroRegEstadual where TProp has
    // RNTRC. A field added to one owner type does not appear in the other.
    friend bool operator==(const TPropOS&, const TPropOS&) = default;

public:
    QString CNPJCPF;
    QString TAF;
    QString NroRegEstadual;
    QString xNome;
    QString IE;
    QString UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};

class TVeicOS {
    friend bool operator==(const TVeicOS&, const TVeicOS&) = default;

public:
    QString placa;
    QString RENAVAM;
    Grupo<TPropOS> prop;
    QString UF;
};

// Charter.
class TinfFretamento {
    friend bool operator==(const TinfFretamento&, const TinfFretamento&) = default;

public:
    // Here the starting value is a "none" marker, so a fresh group can be told from one where a
    // kind of charter was chosen.
    TtpFretamento tpFretamento = TtpFretamento::tfNenhum;
    talvex::dfe::Instante dhViagem;
};

class TRodoOS {
    friend bool operator==(const TRodoOS&, const TRodoOS&) = default;

public:
    QString TAF;
    QString NroRegEstadual;
    // Holds one vehicle, whereas TRodo keeps a list of them, so code that loops over TRodo's veic
    // cannot be reused here as it stands.
    Grupo<TVeicOS> veic;
    Grupo<TinfFretamento> infFretamento;
};

// Air.
class TTarifa {
    friend bool operator==(const TTarifa&, const TTarifa&) = default;

public:
    QString CL;
    QString cTar;
    Currency vTar;
};

// One handling instruction.
class TpInfManuCollectionItem {
    friend bool operator==(const TpInfManuCollectionItem&, const TpInfManuCollectionItem&) = default;

public:
    // An item appended without setting this field is not blank: it records imCEEAV. Add an item
    // only when there is an instruction to store.
    TpInfManu nInfManu = TpInfManu::imCEEAV;
};
class TpInfManuCollection : public Lista<TpInfManuCollectionItem> {
    friend bool operator==(const TpInfManuCollection&, const TpInfManuCollection&) = default;
};

class TNatCarga {
    friend bool operator==(const TNatCarga&, const TNatCarga&) = default;

public:
    QString xDime;
    ListaPropria<TpInfManuCollection> cinfManu;
    QString cIMP;
};

class TAereo {
    friend bool operator==(const TAereo&, const TAereo&) = default;

public:
    int nMinu = 0;
    QString nOCA;
    talvex::dfe::Instante dPrevAereo;
    QString xLAgEmi;
    QString IdT;
    Grupo<TTarifa> tarifa;
    Grupo<TNatCarga> natCarga;
    // Uses the same list type as peri in TInfCTeNorm but is a separate member; goods put in one
    // are not visible through the other.
    Grupo<TPeriCollection> peri;
};

// Waterway.
class TBalsaCollectionItem {
    friend bool operator==(const TBalsaCollectionItem&, const TBalsaCollectionItem&) = default;

public:
    QString xBalsa;
};
class TBalsaCollection : public Lista<TBalsaCollectionItem> {
    friend bool operator==(const TBalsaCollection&, const TBalsaCollection&) = default;
};

class TInfNFAquavCollectionItem {
    friend bool operator==(const TInfNFAquavCollectionItem&, const TInfNFAquavCollectionItem&) = default;

public:
    QString serie;
    QString nDoc;
    // An exact double comparison applies here as well, as it does to qtdRat in the transport
    // units.
    double unidRat = 0;
};
class TInfNFAquavCollection : public Lista<TInfNFAquavCollectionItem> {
    friend bool operator==(const TInfNFAquavCollection&, const TInfNFAquavCollection&) = default;
};

class TInfNFeAquavCollectionItem {
    friend bool operator==(const TInfNFeAquavCollectionItem&, const TInfNFeAquavCollectionItem&) = default;

public:
    QString chave;
    double unidRat = 0;
};
class TInfNFeAquavCollection : public Lista<TInfNFeAquavCollectionItem> {
    friend bool operator==(const TInfNFeAquavCollection&, const TInfNFeAquavCollection&) = default;
};

// A container's invoices are stored by number or key, with no pointer to the entries in TInfDoc.
// If an invoice key is corrected there, the copy in each container that lists it has to be
// corrected as well, or the two no longer match.
class TInfDocAquav {
    friend bool operator==(const TInfDocAquav&, const TInfDocAquav&) = default;

public:
    Grupo<TInfNFAquavCollection> infNF;
    Grupo<TInfNFeAquavCollection> infNFe;
};

// Container.
class TdetContCollectionItem {
    friend bool operator==(const TdetContCollectionItem&, const TdetContCollectionItem&) = default;

public:
    QString nCont;
    Grupo<TLacreCollection> Lacre;
    Grupo<TInfDocAquav> infDoc;
};
class TdetContCollection : public Lista<TdetContCollectionItem> {
    friend bool operator==(const TdetContCollection&, const TdetContCollection&) = default;
};

class TAquav {
    friend bool operator==(const TAquav&, const TAquav&) = default;

public:
    Currency vPrest;
    Currency vAFRMM;
    QString nBooking;
    QString nCtrl;
    QString xNavio;
    ListaPropria<TBalsaCollection> balsa;
    QString nViag;
    // Both direc and tpNav start at ordinary values, drNorte and tnInterior, so neither can show
    // that it was left unset.
    TCTeDirecao direc = TCTeDirecao::drNorte;
    QString prtEmb;
    QString prtTrans;
    QString prtDest;
    TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
    QString irin;
    Grupo<TdetContCollection> detCont;
};

// Rail.
class TTrafMut {
    friend bool operator==(const TTrafMut&, const TTrafMut&) = default;

public:
    // respFat and ferrEmi share one enum type, so the compiler accepts them swapped. Assign them
    // by name, not by position in a brace list.
    TCTeTrafegoMutuo respFat = TCTeTrafegoMutuo::tmOrigem;
    TCTeTrafegoMutuo ferrEmi = TCTeTrafegoMutuo::tmOrigem;
    Currency vFrete;
    QString chCTeFerroOrigem;
};

class TEnderFerro : public talvex::dfe::modelo::Logradouro {
    friend bool operator==(const TEnderFerro&, const TEnderFerro&) = default;

public:
    // An int loses a leading zero: the text 01001000 is kept as 1001000, so code that writes a
    // fixed eight digits has to pad it. Zero means nothing was stored.
    int CEP = 0;
    QString UF;
};

// A railway involved in the transport.
class TFerroEnvCollectionItem {
    friend bool operator==(const TFerroEnvCollectionItem&, const TFerroEnvCollectionItem&) = default;

public:
    QString CNPJ;
    QString cInt;
    QString IE;
    QString xNome;
    Grupo<TEnderFerro> enderFerro;
};
class TFerroEnvCollection : public Lista<TFerroEnvCollectionItem> {
    friend bool operator==(const TFerroEnvCollection&, const TFerroEnvCollection&) = default;
};

// Wagon.
class TDetVagCollectionItem {
    friend bool operator==(const TDetVagCollectionItem&, const TDetVagCollectionItem&) = default;

public:
    int nVag = 0;
    Currency cap;
    QString tpVag;
    Currency pesoR;
    Currency pesoBC;
};
class TDetVagCollection : public Lista<TDetVagCollectionItem> {
    friend bool operator==(const TDetVagCollection&, const TDetVagCollection&) = default;
};

class TFerrov {
    friend bool operator==(const TFerrov&, const TFerrov&) = default;

public:
    TCTeTipoTrafego tpTraf = TCTeTipoTrafego::ttProprio;
    // Independent of tpTraf above: changing the traffic type does not add or drop this group. Note
    // that the group has its own vFrete besides the one below.
    Grupo<TTrafMut> trafMut;
    QString fluxo;
    QString idTrem;
    Currency vFrete;
    ListaPropria<TFerroEnvCollection> ferroEnv;
    ListaPropria<TDetVagCollection> detVag;
};

// Pipeline.
class TDuto {
    friend bool operator==(const TDuto&, const TDuto&) = default;

public:
    // A rate such as 0.123456 keeps its digits here, at the price of binary rounding, so it
    // compares exactly only when both sides were parsed or computed the same way. TTarifa's vTar
    // is a Currency, so a rate copied there can lose its last digits.
    double vTar = 0; // six decimals: more than a Currency keeps
    talvex::dfe::Instante dIni;
    talvex::dfe::Instante dFim;
    // classDuto and tpContratacao both start at a "none" value, so a writer can recognise that no
    // choice was made.
    TclassDuto classDuto = TclassDuto::tcdNenhum;
    TtpContratacao tpContratacao = TtpContratacao::tcNenhum;
    QString codPontoEntrada;
    QString codPontoSaida;
    QString nContrato;
};

class TMultimodal {
    friend bool operator==(const TMultimodal&, const TMultimodal&) = default;

public:
    QString COTM;
    TDFeindNegociavel indNegociavel = TDFeindNegociavel::inNaoNegociavel;
    // This modal carries its own insurance texts, separate from the seg list of TInfCTeNorm;
    // filling one leaves the other empty.
    QString xSeg;
    QString CNPJ;
    QString nApol;
    QString nAver;
};

// Gathers the groups above into one record. The modal groups, road OS included, are separate
// members and the type does not limit them to one, so code that changes the modal has to clear the
// previous group; if it stays, the record is also unequal to one built afresh with the new modal
// alone.
class TInfCTeNorm {
    friend bool operator==(const TInfCTeNorm&, const TInfCTeNorm&) = default;

public:
    Grupo<TInfCarga> infCarga;
    Grupo<TInfDoc> infDoc;
    Grupo<TDocAnt> docAnt;
    Grupo<TSegCollection> seg;
    Grupo<TRodo> rodo;
    Grupo<TRodoOS> rodoOS;
    Grupo<TAereo> aereo;
    Grupo<TAquav> aquav;
    Grupo<TFerrov> ferrov;
    Grupo<TDuto> duto;
    Grupo<TMultimodal> multimodal;
    // Layout 2.00 only; the air modal has its own.
    Grupo<TPeriCollection> peri;
    Grupo<TVeicNovosCollection> veicNovos;
    Grupo<TCobr> cobr;
    Grupo<TInfCteSub> infCteSub;
    Grupo<TInfGlobalizado> infGlobalizado;
    Grupo<TInfServVinc> infServVinc;
    Grupo<TInfServico> infServico;
    Grupo<TinfDocRefCollection> infDocRef;
    QString refCTeCanc;
    Grupo<TinfGTVeCollection> infGTVe;
};

// GTV-e.

class TinfEspecieCollectionItem {
    friend bool operator==(const TinfEspecieCollectionItem&, const TinfEspecieCollectionItem&) = default;

public:
    TEspecie tpEspecie = TEspecie::teNumerario;
    // Held as a double, so cents are approximate: adding 0.10 three times does not give exactly
    // 0.30. Round to the needed decimals before comparing or printing a sum.
    double vEspecie = 0;
    TtpNumerario tpNumerario = TtpNumerario::tnNacional;
    QString xMoedaEstr;
};
class TinfEspecieCollection : public Lista<TinfEspecieCollectionItem> {
    friend bool operator==(const TinfEspecieCollection&, const TinfEspecieCollection&) = default;
};

class TinfVeiculoCollectionItem {
    friend bool operator==(const TinfVeiculoCollectionItem&, const TinfVeiculoCollectionItem&) = default;

public:
    QString placa;
    QString UF;
    QString RNTRC;
};
class TinfVeiculoCollection : public Lista<TinfVeiculoCollectionItem> {
    friend bool operator==(const TinfVeiculoCollection&, const TinfVeiculoCollection&) = default;
};

class TdetGTV {
    friend bool operator==(const TdetGTV&, const TdetGTV&) = default;

public:
    Grupo<TinfEspecieCollection> infEspecie;
    // Stored on its own, not derived from the infEspecie entries, so it has to be updated
    // separately when they change.
    double qCarga = 0;
    Grupo<TinfVeiculoCollection> infVeiculo;
};

// Simplified CT-e.

using TinfNFeTranspParcialCollectionItem = talvex::dfe::modelo::ChaveNFe;
class TinfNFeTranspParcialCollection : public Lista<TinfNFeTranspParcialCollectionItem> {
    friend bool operator==(const TinfNFeTranspParcialCollection&,
                           const TinfNFeTranspParcialCollection&) = default;
};

class TinfDocAntCollectionItem {
    friend bool operator==(const TinfDocAntCollectionItem&, const TinfDocAntCollectionItem&) = default;

public:
    QString chCTe;
    // Starts at tpTotal, and adding entries to infNFeTranspParcial does not change it; the two
    // have to be set together.
    TtpPrest tpPrest = TtpPrest::tpTotal;
    Grupo<TinfNFeTranspParcialCollection> infNFeTranspParcial;
};
class TinfDocAntCollection : public Lista<TinfDocAntCollectionItem> {
    friend bool operator==(const TinfDocAntCollection&, const TinfDocAntCollection&) = default;
};

// One leg of the service.
class TdetCollectionItem {
    friend bool operator==(const TdetCollectionItem&, const TdetCollectionItem&) = default;

public:
    // The start and end places are each a code and a name stored side by side. Nothing looks one
    // up from the other, so changing a code means changing its name as well. Zero is the unfilled
    // code.
    int cMunIni = 0;
    QString xMunIni;
    int cMunFim = 0;
    QString xMunFim;
    Currency vPrest;
    Currency vRec;
    Grupo<TCompCollection> Comp;
    // The same list type as in TInfDoc, so each invoice of a leg can bring its own transport and
    // load units, reached by the two routes described there.
    Grupo<TInfNFeCollection> infNFe;
    Grupo<TinfDocAntCollection> infdocAnt;
};
class TdetCollection : public Lista<TdetCollectionItem> {
    friend bool operator==(const TdetCollection&, const TdetCollection&) = default;
};

// Offers only the road, air and waterway groups. They are the very types TInfCTeNorm uses, so a
// field added to TRodo, TAereo or TAquav appears in both layouts, and code that reads or writes a
// modal group can serve both.
class TinfModal {
    friend bool operator==(const TinfModal&, const TinfModal&) = default;

public:
    Grupo<TRodo> rodo;
    Grupo<TAereo> aereo;
    Grupo<TAquav> aquav;
};

// Kept apart from the legs in TdetCollection: adding, removing or repricing a leg leaves both
// totals as they were, so they have to be assigned again afterwards.
class Ttotal {
    friend bool operator==(const Ttotal&, const Ttotal&) = default;

public:
    Currency vTPrest;
    Currency vTRec;
};

} // namespace RUVeCTe
