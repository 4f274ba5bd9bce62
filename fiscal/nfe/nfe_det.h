/*
 * Holds the items of the document in memory between the reader, which fills them from XML, and the
 * writer, which turns them back into XML. One TDetCollectionItem nests a TProd and the taxes, and
 * TProd in turn holds its lists and its single groups by value. The single groups are there even
 * when the document has none, so a key field left empty or zero stands for an absent group. The
 * conversion to text, the checks and most version rules lie in the writer; the types here only
 * carry values.
 */
#pragma once

// The items of an NF-e: the product block with its import, export, tracking, vehicle, medicine, arms and fuel
// groups, the presumed-credit entries and the item observations.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscal/nfe/nfe_imposto.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QString>

// The item's lists: their entries copy as values, the lists they hold included, so Assign copies each
// entry.
template <class T> class TNFeValueList : public talvex::dfe::ListaDeValores<T> {};

// A single string wrapped in a class, so that these codes use the same list type as the larger
// groups.
class TNVECollectionItem {
public:
    QString NVE;
    // Plain assignment copies each member, so a field added to the class is covered without a
    // change here. The other Assign methods of item types in this header work the same way.
    void Assign(const TNVECollectionItem& Source) { *this = Source; }
};
using TNVECollection = TNFeValueList<TNVECollectionItem>;

class TAdiCollectionItem {
public:
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    Currency vDescDI;
    QString nDraw;
    void Assign(const TAdiCollectionItem& Source) { *this = Source; }
};
using TAdiCollection = TNFeValueList<TAdiCollectionItem>;

class TDICollectionItem {
public:
    QString nDi;
    QDate dDi;
    QString xLocDesemb;
    QString UFDesemb;
    QDate dDesemb;
    // A new entry starts as sea transport, and with that value the writer puts out vAFRMM even
    // when it is zero.
    RUVeNFeConversao::TDFeTipoViaTransp tpViaTransp = RUVeNFeConversao::TDFeTipoViaTransp::tvMaritima;
    Currency vAFRMM;
    RUVeNFeConversao::TDFeTipoIntermedio tpIntermedio = RUVeNFeConversao::TDFeTipoIntermedio::tiContaPropria;
    // The reader stores whichever of the two it finds here, so the field's name does not tell
    // which one it holds.
    QString CNPJ; // or a CPF
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
    void Assign(const TDICollectionItem& Source) { *this = Source; }
    void Setadi(const TAdiCollection& Value) { adi.Assign(Value); }
};
using TDICollection = TNFeValueList<TDICollectionItem>;

// nRE, chNFe and qExport sit in a nested exportInd element of the XML. The writer creates that
// element when nRE or chNFe is filled; a quantity alone does not bring it about.
class TdetExportCollectionItem {
public:
    QString nDraw;
    QString nRE;
    QString chNFe;
    Currency qExport;
    void Assign(const TdetExportCollectionItem& Source) { *this = Source; }
};
using TdetExportCollection = TNFeValueList<TdetExportCollectionItem>;

// Read from a document of any version, but written from version 400 on.
class TRastroCollectionItem {
public:
    QString nLote;
    Currency qLote;
    QDate dFab;
    QDate dVal;
    QString cAgreg;
    void Assign(const TRastroCollectionItem& Source) { *this = Source; }
};
using TRastroCollection = TNFeValueList<TRastroCollectionItem>;

class TveicProd {
public:
    RUVeNFeConversao::TDFeTipoOperacao tpOP = RUVeNFeConversao::TDFeTipoOperacao::toVendaConcessionaria;
    QString chassi; // empty: the item is no vehicle
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    // Kept as text, so a code without a caption survives reading and writing as it was given.
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    RUVeNFeConversao::TDFeCondicaoVeiculo condVeic = RUVeNFeConversao::TDFeCondicaoVeiculo::cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
    // Caption of tpComb for the printed document; codes outside 1 to 18 come back as given.
    QString CombDescricao() const;
    void Assign(const TveicProd& Source) { *this = Source; }
};

// Serves two layouts: from version 400 on the writer uses cProdANVISA and xMotivoIsencao, before
// that the lot, quantity and dates. vPMC goes out in both.
class TMedCollectionItem {
public:
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    Currency qLote;
    QDate dFab;
    QDate dVal;
    Currency vPMC;
    void Assign(const TMedCollectionItem& Source) { *this = Source; }
};
using TMedCollection = TNFeValueList<TMedCollectionItem>;

class TArmaCollectionItem {
public:
    RUVeNFeConversao::TDFeTipoArma tpArma = RUVeNFeConversao::TDFeTipoArma::taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;
    void Assign(const TArmaCollectionItem& Source) { *this = Source; }
};
using TArmaCollection = TNFeValueList<TArmaCollectionItem>;

class TCIDE {
public:
    Currency qBCProd;
    Currency vAliqProd;
    Currency vCIDE;
    void Assign(const TCIDE& Source) { *this = Source; }
};

// Together with TICMSInter and TICMSCons, written for versions below 200 alone, and then when at
// least one amount in the three types is positive.
class TICMSComb {
public:
    Currency vBCICMS;
    Currency vICMS;
    Currency vBCICMSST;
    Currency vICMSST;
    void Assign(const TICMSComb& Source) { *this = Source; }
};

class TICMSInter {
public:
    Currency vBCICMSSTDest;
    Currency vICMSSTDest;
    void Assign(const TICMSInter& Source) { *this = Source; }
};

class TICMSCons {
public:
    Currency vBCICMSSTCons;
    Currency vICMSSTCons;
    // Separate from the UFcons of TComb: this one belongs to the ICMSCons group and is enough by
    // itself to have GerarICMSCons build it.
    QString UFcons;
    void Assign(const TICMSCons& Source) { *this = Source; }
};

class Tencerrante {
public:
    int nBico = 0; // zero: no meter group
    int nBomba = 0;
    int nTanque = 0;
    Currency vEncIni;
    Currency vEncFin;
    void Assign(const Tencerrante& Source) { *this = Source; }
};

class TorigCombCollectionItem {
public:
    RUVeNFeConversao::TindImport indImport = RUVeNFeConversao::TindImport::iiNacional;
    int cUFOrig = 0;
    Currency pOrig;
    void Assign(const TorigCombCollectionItem& Source) { *this = Source; }
};
using TorigCombCollection = TNFeValueList<TorigCombCollectionItem>;

class TComb {
public:
    int cProdANP = 0; // zero: the item is no fuel
    // Written below version 400, where descANP and the shares pGLP, pGNn and pGNi are not.
    Currency pMixGN;
    QString descANP;
    // The three shares and vPart reach the XML for one product code, LPG; for another code they
    // stay in the model.
    Currency pGLP;
    Currency pGNn;
    Currency pGNi;
    Currency vPart;
    QString CODIF;
    Currency qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Currency pBio;
    TorigCombCollection origComb;
    void Assign(const TComb& Source) { *this = Source; }
    void SetorigComb(const TorigCombCollection& Value) { origComb.Assign(Value); }
};

class TCredPresumidoCollectionItem {
public:
    QString cCredPresumido;
    // A double, unlike the Currency percentages of the fuel group; the writer decides how many
    // decimals are put out.
    double pCredPresumido = 0;
    double vCredPresumido = 0;
    void Assign(const TCredPresumidoCollectionItem& Source) { *this = Source; }
};
using TCredPresumidoCollection = TNFeValueList<TCredPresumidoCollectionItem>;

class TProd {
public:
    QString cProd;
    // Goes out as the nItem attribute. It is independent of the position in the list, so code that
    // adds items has to set it.
    int nItem = 0;
    // The writer may replace an empty value with "SEM GTIN" in the model itself, so the content
    // can differ after the XML is made. The same goes for cEANTrib.
    QString cEAN;
    QString cBarra;
    // Overwritten by the writer for item 1 of a model 65 document in the test environment.
    QString xProd;
    QString NCM;
    TNVECollection NVE;
    QString EXTIPI;
    QString CFOP; // may hold separators; only the digits are written
    QString uCom;
    Currency qCom;
    DecimalExato vUnCom; // ten places and ten digits before the point: more than a double holds
    Currency vProd;
    QString cEANTrib;
    QString cBarraTrib;
    QString uTrib;
    Currency qTrib;
    DecimalExato vUnTrib;
    Currency vFrete;
    Currency vSeg;
    Currency vDesc;
    Currency vOutro;
    RUVeNFeConversao::TDFeIndicadorTotal IndTot = RUVeNFeConversao::TDFeIndicadorTotal::itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TveicProd veicProd;
    TMedCollection med;
    TArmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    // From version 400 on it also decides over indEscala and CNPJFab, which are left out when it
    // holds no digits.
    QString CEST;
    RUVeNFeConversao::TDFeIndEscala indEscala = RUVeNFeConversao::TDFeIndEscala::ieNenhum;
    QString CNPJFab;
    QString cBenef;
    TCredPresumidoCollection CredPresumido;
    TIndicadorEx indBemMovelUsado = TIndicadorEx::tieNenhum;
    RUVeNFeConversao::TTpCredPresIBSZFM tpCredPresIBSZFM = RUVeNFeConversao::TTpCredPresIBSZFM::tcpNenhum;

    void Assign(const TProd& Source) { *this = Source; }
    // Writing a list copies the given entries into the owned list.
    void SetNVE(const TNVECollection& Value) { NVE.Assign(Value); }
    void SetDI(const TDICollection& Value) { DI.Assign(Value); }
    void SetdetExport(const TdetExportCollection& Value) { detExport.Assign(Value); }
    void Setrastro(const TRastroCollection& Value) { rastro.Assign(Value); }
    void Setmed(const TMedCollection& Value) { med.Assign(Value); }
    void Setarma(const TArmaCollection& Value) { arma.Assign(Value); }
    void SetCredPresumido(const TCredPresumidoCollection& Value) { CredPresumido.Assign(Value); }
};

// The item's observation: a text of 1 to 60 characters.
using TobsItem = talvex::dfe::modelo::Observacao;

class TDetCollectionItem {
public:
    TProd Prod;
    TImposto Imposto;
    // Decides whether impostoDevol is written: vIPIDevol without a positive percentage here is
    // left out.
    Currency pDevol;
    Currency vIPIDevol;
    QString infAdProd;
    // Counts as present when its xTexto is filled; xCampo alone does not produce an observation.
    TobsItem obsCont;
    TobsItem obsFisco;
    Currency vItem;
    TDFeReferenciado DFeReferenciado;
    void Assign(const TDetCollectionItem& Source) { *this = Source; }
};
using TDetCollection = TNFeValueList<TDetCollectionItem>;
