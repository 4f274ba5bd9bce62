/*
 * Holds a whole manifest as a tree of plain data under TMDFe: identification, issuer, the four
 * transport modes, the documents by unloading municipality, insurance and totals. The XML reader
 * fills the tree in place, and the fields start from the initialisers given here. Counts and
 * totals are stored beside the lists they describe, not computed from them. Once reading ends, the
 * model also keeps the tree it came from and a text of its key fields, so later changes by the
 * user can be recognised.
 */
#pragma once

// One MDF-e (the cargo manifest, model 58) in memory. Groups live as long as the document and are filled in
// place; every repeated group is an owning list whose New and Add append an item with its defaults. The
// names follow the layout's tags; the CT-e events declare a small class of the same name, hence the
// namespace.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_documento.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/mdfe/conversao_mdfe.h"

#include "fiscal/dfe/xml_namespaces.h"
#include <QDateTime>
#include <QString>
#include <memory>

// Names are enough here because TMDFe holds these three through smart pointers and defines its
// constructor and destructor in the .cpp.
class TProcDFe;
class TSignature;
class TRUVeXmlDocument;

namespace RUVeMDFe {

using namespace RUVeMDFeConversao;

// The MDF-e's XML namespace, as its schemas spell their target namespace: a name, never fetched (the
// addresses stand in the authorities' tables), written here once.
inline constexpr const char* kNamespaceMDFe = TALVEX_XMLNS_MDFE;

// The owning list every repeated group uses; Add is the older name of New.
template <class T> class TListaMDFe : public talvex::dfe::ListaDeItens<T> {};

using TinfMDFe = talvex::dfe::modelo::InfDocumento;

class TinfMunCarregaCollectionItem {
public:
    // Zero means no code was given: the reader returns 0 for an absent tag and refuses one that is
    // present but empty.
    int cMunCarrega = 0;
    QString xMunCarrega;
};
using TinfMunCarregaCollection = TListaMDFe<TinfMunCarregaCollectionItem>;

using TinfPercursoCollection = talvex::dfe::modelo::TinfPercursoCollection;

// Seven of these fields feed camposDaChave: cUF, dhEmi, modelo, serie, nMDF, tpEmis and cMDF.
// Changing one after a read makes that text differ from camposDaChaveLidos. The check digit cDV is
// not among them.
class TIde {
public:
    int cUF = 0;
    // A model built in code declares production unless told otherwise; a document being read must
    // state its environment itself.
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    TTpEmitenteMDFe tpEmit = TTpEmitenteMDFe::teTransportadora;
    TTransportadorMDFe tpTransp = TTransportadorMDFe::ttNenhum;
    // Text, although the reader takes it through a number. camposDaChave trims it, so stray blanks
    // do not count as a change of key.
    QString modelo;
    int serie = 0;
    int nMDF = 0;
    int cMDF = 0;
    int cDV = 0;
    TModalMDFe modal = TModalMDFe::moRodoviario;
    QDateTime dhEmi;
    TRUVeTipoEmissao tpEmis = TRUVeTipoEmissao::teNormal;
    TRUVeProcessoEmissao procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    QString verProc;
    QString UFIni;
    QString UFFim;
    TinfMunCarregaCollection infMunCarrega;
    TinfPercursoCollection infPercurso;
    // An invalid QDateTime means that no start of the trip was given.
    QDateTime dhIniViagem;
    // The reader touches this flag and the next only from layout 3.00 on; with an older document
    // they keep the value they had.
    TIndicador indCanalVerde = TIndicador::tiNao;
    TIndicador indCarregaPosterior = TIndicador::tiNao;
};

class TenderEmit : public talvex::dfe::modelo::Logradouro {
public:
    // A number, so leading zeros are lost: 01310-100 is read as 1310100. Code that shows it must
    // pad it back to eight digits.
    int CEP = 0;
    QString UF, fone, email;
};

class Temit {
public:
    // CNPJCPF holds whichever of the two taxpayer numbers the document carries; the reader looks
    // under both tags and fills this one field.
    QString CNPJCPF, IE, xNome, xFant;
    TenderEmit enderEmit;
};

// Road mode.

using TlacresCollectionItem = talvex::dfe::modelo::Lacre;
using TlacresCollection = TListaMDFe<TlacresCollectionItem>;

class TinfCIOTCollectionItem {
public:
    QString CIOT, CNPJCPF;
};
using TinfCIOTCollection = TListaMDFe<TinfCIOTCollectionItem>;

class TinfContrato {
public:
    QString NroContrato;
    double vContratoGlobal = 0;
};

class TinfContratanteCollectionItem {
public:
    QString xNome, CNPJCPF, idEstrangeiro;
    TinfContrato infContrato;
};
using TinfContratanteCollection = TListaMDFe<TinfContratanteCollectionItem>;

class TCompCollectionItem {
public:
    TComp tpComp = TComp::tcValePedagio;
    double vComp = 0;
    QString xComp;
};
using TCompCollection = TListaMDFe<TCompCollectionItem>;

class TInfPrazoCollectionItem {
public:
    int nParcela = 0;
    QDateTime dVenc;
    double vParcela = 0;
};
using TInfPrazoCollection = TListaMDFe<TInfPrazoCollectionItem>;

class TinfBanc {
public:
    QString codBanco, codAgencia, CNPJIPEF, PIX;
};

class TinfPagCollectionItem {
public:
    QString xNome, CNPJCPF, idEstrangeiro;
    TCompCollection Comp;
    double vContrato = 0;
    // Nobody declares a high-performance operation by accident: no, unless the caller says yes.
    TIndicador indAltoDesemp = TIndicador::tiNao;
    // Starts at a real choice, so a payment nobody set cannot be told from one set to ipVista.
    // tpAntecip below starts at taNenhum and can be.
    TIndPag indPag = TIndPag::ipVista;
    double vAdiant = 0;
    TIndicador indAntecipaAdiant = TIndicador::tiNao;
    TInfPrazoCollection infPrazo;
    TtpAntecip tpAntecip = TtpAntecip::taNenhum;
    TinfBanc infBanc;
};
using TinfPagCollection = TListaMDFe<TinfPagCollectionItem>;

class TdispCollectionItem {
public:
    QString CNPJForn, CNPJPg, nCompra;
    double vValePed = 0;
    TtpValePed tpValePed = TtpValePed::tvpNenhum;
};
using TdispCollection = TListaMDFe<TdispCollectionItem>;

// Used in two places: inside infANTT and directly in Trodo for the earlier layout. They are
// separate objects, and filling one leaves the other empty.
class TvalePed {
public:
    TdispCollection disp;
    TcategCombVeic categCombVeic = TcategCombVeic::tcNenhum;
};

class TinfANTT {
public:
    // The road group has three RNTRC fields: this one, the earlier layout's in Trodo and the
    // vehicle owner's in Tprop. Nothing in the model copies one to another.
    QString RNTRC;
    TinfCIOTCollection infCIOT;
    TinfContratanteCollection infContratante;
    TvalePed valePed;
    TinfPagCollection infPag;
};

class Tprop {
public:
    QString CNPJCPF, RNTRC, xNome, IE, UF;
    TtpProp tpProp = TtpProp::tpTACAgregado;
};

using TcondutorCollectionItem = talvex::dfe::modelo::Condutor;
using TcondutorCollection = TListaMDFe<TcondutorCollectionItem>;

// The towing vehicle. Unlike the trailers below, it carries the drivers and the wheel type; the
// other fields are the same in both classes, so a change to one usually concerns the other.
class TveicTracao {
public:
    QString cInt, placa, RENAVAM;
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    Tprop prop;
    TcondutorCollection condutor;
    TTipoRodado tpRod = TTipoRodado::trNaoAplicavel;
    TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
    QString UF;
};

class TveicReboqueCollectionItem {
public:
    QString cInt, placa, RENAVAM;
    int tara = 0;
    int capKG = 0;
    int capM3 = 0;
    Tprop prop;
    TTipoCarroceria tpCar = TTipoCarroceria::tcNaoAplicavel;
    QString UF;
};
using TveicReboqueCollection = TListaMDFe<TveicReboqueCollectionItem>;

class Trodo {
public:
    QString RNTRC; // earlier layout
    QString CIOT;  // earlier layout
    TinfANTT infANTT;
    TveicTracao veicTracao;
    TveicReboqueCollection veicReboque;
    TvalePed valePed; // earlier layout
    QString codAgPorto;
    TlacresCollection lacRodo;
};

// Air, waterway and rail modes.

class Taereo {
public:
    QString nac, matr, nVoo, cAerEmb, cAerDes;
    QDateTime dVoo;
};

class TinfTermCarregCollectionItem {
public:
    QString cTermCarreg, xTermCarreg;
};
using TinfTermCarregCollection = TListaMDFe<TinfTermCarregCollectionItem>;

class TinfTermDescarregCollectionItem {
public:
    QString cTermDescarreg, xTermDescarreg;
};
using TinfTermDescarregCollection = TListaMDFe<TinfTermDescarregCollectionItem>;

class TinfEmbCombCollectionItem {
public:
    QString cEmbComb, xBalsa;
};
using TinfEmbCombCollection = TListaMDFe<TinfEmbCombCollectionItem>;

class TinfUnidCargaVaziaCollectionItem {
public:
    QString idUnidCargaVazia;
    TUnidCarga tpUnidCargaVazia = TUnidCarga::ucContainer;
};
using TinfUnidCargaVaziaCollection = TListaMDFe<TinfUnidCargaVaziaCollectionItem>;

class TinfUnidTranspVaziaCollectionItem {
public:
    QString idUnidTranspVazia;
    TUnidTransp tpUnidTranspVazia = TUnidTransp::utRodoTracao;
};
using TinfUnidTranspVaziaCollection = TListaMDFe<TinfUnidTranspVaziaCollectionItem>;

class Taquav {
public:
    QString CNPJAgeNav, irin, tpEmb, cEmbar, xEmbar, nViagem, cPrtEmb, cPrtDest, prtTrans;
    TTipoNavegacao tpNav = TTipoNavegacao::tnInterior;
    TinfTermCarregCollection infTermCarreg;
    TinfTermDescarregCollection infTermDescarreg;
    TinfEmbCombCollection infEmbComb;
    TinfUnidCargaVaziaCollection infUnidCargaVazia;
    TinfUnidTranspVaziaCollection infUnidTranspVazia;
    QString MMSI;
};

class TvagCollectionItem {
public:
    double pesoBC = 0;
    double pesoR = 0;
    QString tpVag, serie;
    int nVag = 0;
    int nSeq = 0;
    double TU = 0;
};
using TvagCollection = TListaMDFe<TvagCollectionItem>;

class Tferrov {
public:
    QString xPref;
    QDateTime dhTrem;
    QString xOri, xDest;
    // A count of its own: adding an item to vag does not change it.
    int qVag = 0;
    TvagCollection vag;
};

// Documents carried.

using TinfUnidCargaCollectionItem =
    talvex::dfe::modelo::UnidadeCarga<talvex::dfe::modelo::Membro, TlacresCollection>;
using TinfUnidCargaCollection = TListaMDFe<TinfUnidCargaCollectionItem>;

// A transport unit holds its own seals and the cargo units inside it, which have seals of their
// own; both levels carry a qtdRat. Despite the CTe in the list's name, all five kinds of document
// under TinfMunDescarga use it.
class TinfUnidTranspCollectionItem {
public:
    TUnidTransp tpUnidTransp = TUnidTransp::utRodoTracao;
    QString idUnidTransp;
    TlacresCollection lacUnidTransp;
    TinfUnidCargaCollection infUnidCarga;
    double qtdRat = 0;
};
using TinfUnidTranspCTeCollection = TListaMDFe<TinfUnidTranspCollectionItem>;

class TPeriCollectionItem : public talvex::dfe::modelo::ProdutoPerigoso {};
using TPeriCTeCollection = TListaMDFe<TPeriCollectionItem>;

// Both stay zero when the document has no partial delivery group, so zeros do not show whether the
// group was there.
class TinfEntregaParcial {
public:
    double qtdTotal = 0;
    double qtdParcial = 0;
};

using TinfNFePrestParcialCollectionItem = talvex::dfe::modelo::ChaveNFe;
using TinfNFePrestParcialCollection = TListaMDFe<TinfNFePrestParcialCollectionItem>;

class TinfCTeCollectionItem {
public:
    // An access key has 44 digits, far beyond a 64-bit integer, so it is kept as text.
    QString chCTe, SegCodBarra, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
    TinfEntregaParcial infEntregaParcial;
    // Has a third state: tieNenhum says the document gave no answer, which is not the same as
    // answering no.
    TIndicadorEx indPrestacaoParcial = TIndicadorEx::tieNenhum;
    TinfNFePrestParcialCollection infNFePrestParcial;
};
using TinfCTeCollection = TListaMDFe<TinfCTeCollectionItem>;

// A document without an access key, known by its number, series and date instead;
// TinfNFCollectionItem below does the same for invoices. Neither has a list of dangerous goods.
class TinfCTCollectionItem {
public:
    QString nCT;
    int serie = 0;
    int subser = 0;
    // A day without a time: the reader sets the clock part to midnight.
    QDateTime dEmi;
    double vCarga = 0;
    TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfCTCollection = TListaMDFe<TinfCTCollectionItem>;

class TinfNFeCollectionItem {
public:
    QString chNFe, SegCodBarra, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
using TinfNFeCollection = TListaMDFe<TinfNFeCollectionItem>;

class TinfNFCollectionItem {
public:
    QString CNPJ, UF;
    int nNF = 0;
    int serie = 0;
    QDateTime dEmi;
    double vNF = 0;
    int PIN = 0;
    TinfUnidTranspCTeCollection infUnidTransp;
};
using TinfNFCollection = TListaMDFe<TinfNFCollectionItem>;

class TinfMDFeTranspCollectionItem {
public:
    QString chMDFe, indReentrega;
    TinfUnidTranspCTeCollection infUnidTransp;
    TPeriCTeCollection peri;
};
using TinfMDFeTranspCollection = TListaMDFe<TinfMDFeTranspCollectionItem>;

// Documents hang from the municipality where they are unloaded and are split by kind into five
// lists. The order between documents of different kinds is therefore not kept, only the order
// within a kind.
class TinfMunDescargaCollectionItem {
public:
    int cMunDescarga = 0;
    QString xMunDescarga;
    TinfCTeCollection infCTe;
    TinfCTCollection infCT;
    TinfNFeCollection infNFe;
    TinfNFCollection infNF;
    TinfMDFeTranspCollection infMDFeTransp;
};
using TinfMunDescargaCollection = TListaMDFe<TinfMunDescargaCollectionItem>;

class TinfDoc {
public:
    TinfMunDescargaCollection infMunDescarga;
};

// Insurance, totals and the rest.

class TAverCollectionItem {
public:
    QString nAver;
};
using TAverCollection = TListaMDFe<TAverCollectionItem>;

class TSegCollectionItem {
public:
    TRspSegMDFe respSeg = TRspSegMDFe::rsEmitente;
    // Two different parties: CNPJCPF is the one responsible for the insurance, read from infResp,
    // and CNPJ is the insurer's, read from infSeg.
    QString CNPJCPF, xSeg, CNPJ, nApol;
    TAverCollection aver;
};
using TSegCollection = TListaMDFe<TSegCollectionItem>;

class Ttot {
public:
    // These counts are not derived from infDoc: adding a document there leaves them as they are,
    // and whoever fills the model must keep both in step.
    int qCTe = 0;
    int qCT = 0;
    int qNFe = 0;
    int qNF = 0;
    int qMDFe = 0;
    double vCarga = 0;
    // A model built in code needs its unit set, as uM3 is outside the two units, uKG and uTON,
    // that the reader accepts.
    TUnidMed cUnid = TUnidMed::uM3;
    double qCarga = 0;
};

using TautXMLCollection = talvex::dfe::modelo::TautXMLCollection;

class TinfAdic {
public:
    QString infAdFisco, infCpl;
};

// The request of an invoice issued by the authority's own application ("Nota Fiscal Fácil").
class TinfSolicNFF {
public:
    QString xSolic;
};

class TinfMDFeSupl {
public:
    QString qrCodMDFe;
};

// Zeros stand for a place that was not given: the reader leaves the whole object alone when its
// element is absent.
class TinfLocal {
public:
    int CEP = 0;
    double latitude = 0;
    double longitude = 0;
};

class TprodPred {
public:
    TCarga tpCarga = TCarga::tcGranelSolido;
    QString xProd, cEAN, NCM;
    TinfLocal infLocalCarrega;
    TinfLocal infLocalDescarrega;
};

// Cannot be copied or moved: the unique_ptr members rule out the copy, and the declared destructor
// keeps the compiler from adding a move. Share it by reference or pointer.
class TMDFe : public talvex::dfe::modelo::Documento {
public:
    TMDFe();
    ~TMDFe();

    TinfMDFe infMDFe;
    TIde Ide;
    Temit Emit; // "emit" is a keyword of Qt
    // All four mode groups exist in the model at once, and Ide.modal names the one in use.
    // Changing modal clears none of them.
    Trodo rodo;
    Taereo aereo;
    Taquav aquav;
    Tferrov ferrov;
    TinfDoc infDoc;
    TSegCollection seg;
    Ttot tot;
    TlacresCollection lacres;
    TautXMLCollection autXML;
    TinfAdic infAdic;
    TinfRespTec infRespTec;
    TinfSolicNFF infSolicNFF;
    TinfMDFeSupl infMDFeSupl;
    TprodPred prodPred;
    // The fields of the access key as they were read (camposDaChave): while they stand, the read key is
    // kept; once the user changes one, the key is the fields' own.
    QString camposDaChaveLidos;
    QString camposDaChave() const;
    // The tree a document read from outside (lidoDeArquivo) was read into: writing it gives the document
    // back as it was read, with what the user changed since.
    std::shared_ptr<const TRUVeXmlDocument> documentoLido;
    // Being const does not protect the protocol: a const TMDFe still hands out a modifiable
    // TProcDFe, and the same holds for signature().
    TProcDFe& procMDFe() const { return *FprocMDFe; }
    TSignature& signature() const { return *Fsignature; }

private:
    // Created in the constructor and not replaced afterwards, so the accessors dereference both
    // pointers without a check.
    std::unique_ptr<TProcDFe> FprocMDFe;
    std::unique_ptr<TSignature> Fsignature;
};

} // namespace RUVeMDFe
