/*
 * Plain value classes hold the identification data of one invoice between the XML reader, which
 * fills them, and the XML writer, which turns them back into elements. TIde is the root and
 * contains the referenced documents, the government purchase and the advance payment keys. The
 * defaults matter: a zero number, an empty text or a "Nenhum" enumerator tells the writer that an
 * optional part is absent. Nothing is validated here; the checks run while writing and only raise
 * alerts.
 */
#pragma once

// Identification group of an NF-e or NFC-e with its referenced documents, government purchase and advance
// payments.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"
#include "fiscal/dfe/modelo_grupos.h"
#include "fiscal/nfe/conversao_nfe.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

class TRefNF {
public:
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    void Assign(const TRefNF& Source) { *this = Source; }
};

class TRefNFP {
public:
    int cUF = 0;
    QString AAMM;
    // Holds either kind of number in one field; the writer picks the CNPJ or the CPF element for
    // it.
    QString CNPJCPF;
    QString IE;
    // Text here, unlike the int in TRefNF, but the writer converts it to a number, so "04" is
    // written from the value 4.
    QString modelo;
    int serie = 0;
    int nNF = 0;
    void Assign(const TRefNFP& Source) { *this = Source; }
};

class TRefECF {
public:
    RUVeNFeConversao::TDFeECFModRef modelo = RUVeNFeConversao::TDFeECFModRef::ECFModRefVazio;
    QString nECF;
    QString nCOO;
    void Assign(const TRefECF& Source) { *this = Source; }
};

class TNFrefCollectionItem {
public:
    QString refNFe;
    // Written only when refNFe is empty; with both filled, refNFe wins.
    QString refNFeSig;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
    void Assign(const TNFrefCollectionItem& Source) { *this = Source; }
};

class TNFrefCollection : public talvex::dfe::ListaDeValores<TNFrefCollectionItem> {};

// The NF-e's government purchase adds the kind of operation.
class TgCompraGov : public talvex::dfe::modelo::CompraGov {
public:
    TtpOperGov tpOperGov = TtpOperGov::togNenhum;
    // The implicit copy assignment includes the base class, so tpEnteGov and pRedutor are copied
    // along with tpOperGov.
    void Assign(const TgCompraGov& Source) { *this = Source; }
};

class TgPagAntecipadoCollectionItem {
public:
    QString refNFe;
    void Assign(const TgPagAntecipadoCollectionItem& Source) { *this = Source; }
};

class TgPagAntecipadoCollection : public talvex::dfe::ListaDeValores<TgPagAntecipadoCollectionItem> {};

class TIde {
public:
    int cUF = 0;
    // 0 asks for a random code when the key is made; -2 keeps eight zeros.
    int cNF = 0;
    QString natOp;
    RUVeNFeConversao::TDFeIndicadorPagamento indPag = RUVeNFeConversao::TDFeIndicadorPagamento::ipVista;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    // Layouts before 3.00 write only the date part; later ones write date, time and offset.
    QDateTime dEmi;
    QDateTime dSaiEnt;
    QTime hSaiEnt; // layouts before 3.00
    TTipoNFe tpNF = TTipoNFe::tnEntrada;
    RUVeNFeConversao::TDFeDestinoOperacao idDest = RUVeNFeConversao::TDFeDestinoOperacao::doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    talvex::dfe::TRUVeTipoImpressao tpImp = talvex::dfe::TRUVeTipoImpressao::tiSemGeracao;
    TRUVeTipoEmissao tpEmis = TRUVeTipoEmissao::teNormal;
    int cDV = 0;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    RUVeNFeConversao::TDFeFinalidadeNFe finNFe = RUVeNFeConversao::TDFeFinalidadeNFe::fnNormal;
    RUVeNFeConversao::TDFeConsumidorFinal indFinal = RUVeNFeConversao::TDFeConsumidorFinal::cfNao;
    RUVeNFeConversao::TDFePresencaComprador indPres = RUVeNFeConversao::TDFePresencaComprador::pcNao;
    RUVeNFeConversao::TindIntermed indIntermed = RUVeNFeConversao::TindIntermed::iiSemOperacao;
    TRUVeProcessoEmissao procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    QString verProc;
    QDateTime dhCont;
    QString xJust;
    QDate dPrevEntrega;
    int cMunFGIBS = 0;
    // Reaches the XML only in layout 4.00 and when finNFe is fnDebito; tpNFCredito depends on
    // fnCredito in the same way.
    RUVeNFeConversao::TtpNFDebito tpNFDebito = RUVeNFeConversao::TtpNFDebito::tdNenhum;
    RUVeNFeConversao::TtpNFCredito tpNFCredito = RUVeNFeConversao::TtpNFCredito::tcNenhum;
    TgCompraGov gCompraGov;
    TgPagAntecipadoCollection gPagAntecipado;

    void Assign(const TIde& Source) { *this = Source; }
};
