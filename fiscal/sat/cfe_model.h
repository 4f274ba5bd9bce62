#pragma once

// The sale CF-e of the SAT device in memory: the application fills the sale and has it written as the
// device's input; the signed CF-e the device answers is read back into the same document.

#include "components/ruve_object_list.h"
#include "fiscal/dfe/conversao.h"
#include "platform/base/currency.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <optional>

class TSignature;

namespace talvex::sat {

// A moment kept as its date and its time, each set on its own and in either order.
class DataEHora {
public:
    QDate data() const { return FData; }
    QTime hora() const { return FHora; }
    void setData(const QDate& d) { FData = d; }
    void setData(const QDateTime& d) { FData = d.date(); }
    void setHora(const QTime& h) { FHora = h; }
    void setHora(const QDateTime& h) { FHora = h.time(); }
    QDateTime dataHora() const {
        return FData.isValid() ? QDateTime(FData, FHora.isValid() ? FHora : QTime(0, 0)) : QDateTime();
    }
    void clear() {
        FData = QDate();
        FHora = QTime();
    }
    bool operator==(const DataEHora&) const = default;

private:
    QDate FData;
    QTime FHora;
};

class TInfCFe {
public:
    Currency versao;         // layout version of the signed CF-e
    Currency versaoDadosEnt; // layout version of the sale data
    int versaoSB = 0;        // the device's basic software
    QString ID;              // the 44-digit access key, without the "CFe" prefix
    void Clear() { *this = TInfCFe(); }
};

class Tide {
public:
    int cUF = 0;
    int cNF = 0;
    int modelo = 0;
    int nserieSAT = 0;
    int nCFe = 0;
    int cDV = 0;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taHomologacao;
    QString CNPJ; // the application developer's
    QString signAC;
    QString assinaturaQRCODE;
    int numeroCaixa = 0;

    QDate dEmi() const { return FEmissao.data(); }
    QTime hEmi() const { return FEmissao.hora(); }
    template <class T> void SetdEmi(const T& v) { FEmissao.setData(v); }
    template <class T> void SethEmi(const T& v) { FEmissao.setHora(v); }
    QDateTime Emissao() const { return FEmissao.dataHora(); }

    void Clear() { *this = Tide(); }
    // What changes from one sale to the next.
    void ClearSessao() {
        cNF = 0;
        nCFe = 0;
        FEmissao.clear();
        cDV = 0;
        assinaturaQRCODE.clear();
    }

private:
    DataEHora FEmissao;
};

class TenderEmit {
public:
    QString xLgr, nro, xCpl, xBairro, xMun;
    int CEP = 0;
    void Clear() { *this = TenderEmit(); }
};

class TEmit {
public:
    QString CNPJ, xNome, xFant;
    TenderEmit EnderEmit;
    QString IE, IM;
    TRegTrib cRegTrib = TRegTrib::RTSimplesNacional;
    TRegTribISSQN cRegTribISSQN = TRegTribISSQN::RTISSNenhum;
    TindRatISSQN indRatISSQN = TindRatISSQN::irSim;
    void Clear() { *this = TEmit(); }
};

class TDest {
public:
    QString CNPJCPF;
    QString xNome;
    void Clear() { *this = TDest(); }
};

class TEntrega {
public:
    QString xLgr, nro, xCpl, xBairro, xMun, UF;
    void Clear() { *this = TEntrega(); }
    bool Vazio() const {
        return xLgr.isEmpty() && nro.isEmpty() && xCpl.isEmpty() && xBairro.isEmpty() && xMun.isEmpty() &&
               UF.isEmpty();
    }
};

class TobsFiscoDetCollectionItem {
public:
    QString xCampoDet;
    QString xTextoDet;
};

class TobsFiscoDetCollection : public TRUVeObjectList<TobsFiscoDetCollectionItem> {
public:
    using TRUVeObjectList::Add;
    TobsFiscoDetCollectionItem* Add() { return New(); }
};

class TProd {
public:
    QString cProd, cEAN;
    bool EhCombustivel = false; // motor fuel: three decimals of unit price, truncated
    QString xProd, NCM, CEST, CFOP, uCom;
    double qCom = 0;
    double vUnCom = 0;
    Currency vProd;
    TindRegra indRegra = TindRegra::irArredondamento;
    Currency vDesc, vOutro, vItem, vRatDesc, vRatAcr;
    TobsFiscoDetCollection obsFiscoDet;
    qint64 cANP = 0;

    TProd() = default;
    TProd(const TProd& o) { Assign(o); }
    TProd& operator=(const TProd& o) {
        Assign(o);
        return *this;
    }
    void Assign(const TProd& o);
    void Clear() { *this = TProd(); }
};

class TICMS {
public:
    TOrigemMercadoria orig = TOrigemMercadoria::oeNacional;
    TCSTIcms CST = TCSTIcms::cst00;
    TCSOSNIcms CSOSN = TCSOSNIcms::csosnVazio;
    Currency pICMS, vICMS;
    // The regime of the group a read item came in (ICMS00 and ICMS40 normal, ICMSSN102 and ICMSSN900 the
    // Simples): real documents of either regime hold either group, and a read item is written in the group
    // it was read from. Empty for an item made here, which follows the issuer's regime.
    std::optional<TRegTrib> regimeDoGrupo;
};

// The inner ICMS group an item is written in under a regime: empty when its code has none there.
QString grupoICMS(TRegTrib regime, const TICMS& icms);

class TPIS {
public:
    TCSTPis CST = TCSTPis::pis01;
    Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

class TPISST {
public:
    Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
};

class TCOFINS {
public:
    TCSTCofins CST = TCSTCofins::cof01;
    Currency vBC, pCOFINS, vCOFINS, vAliqProd, qBCProd;
};

class TCOFINSST {
public:
    Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
};

class TISSQN {
public:
    Currency vDeducISSQN, vBC, vAliq, vISSQN;
    int cMunFG = 0;
    QString cListServ, cServTribMun;
    int cNatOp = 0;
    TindIncentivo indIncFisc = TindIncentivo::iiNao;
    // Read from a document: written back as it came, even with every amount at zero (an exempt service).
    bool grupoLido = false;
};

class TImposto {
public:
    Currency vItem12741; // approximate tax of the item (federal law 12741)
    TICMS ICMS;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    void Clear() { *this = TImposto(); }
};

class TDetCollectionItem {
public:
    int nItem = 0;
    TProd Prod;
    TImposto Imposto;
    QString infAdProd;
    void Clear() {
        nItem = 0;
        infAdProd.clear();
        Prod.Clear();
        Imposto.Clear();
    }
};

class TDetCollection : public TRUVeObjectList<TDetCollectionItem> {
public:
    using TRUVeObjectList::Add;
    TDetCollectionItem* Add() { return New(); }
};

class TICMSTot {
public:
    Currency vICMS, vProd, vDesc, vPIS, vCOFINS, vPISST, vCOFINSST, vOutro;
};

class TISSQNtot {
public:
    Currency vBC, vISS, vPIS, vCOFINS, vPISST, vCOFINSST;
};

class TDescAcrEntr {
public:
    Currency vDescSubtot, vAcresSubtot;
};

class TTotal {
public:
    TICMSTot ICMSTot;
    Currency vCFe;
    TISSQNtot ISSQNtot;
    TDescAcrEntr DescAcrEntr;
    Currency vCFeLei12741;
    void Clear() { *this = TTotal(); }
};

class TMPCollectionItem {
public:
    TCodigoMP cMP = TCodigoMP::mpDinheiro;
    Currency vMP;
    int cAdmC = 0; // card administrator
    QString cAut;  // authorisation number
};

class TMPCollection : public TRUVeObjectList<TMPCollectionItem> {
public:
    using TRUVeObjectList::Add;
    TMPCollectionItem* Add() { return New(); }
    Currency vTroco; // change given
    void Clear() {
        TRUVeObjectList::Clear();
        vTroco = Currency();
    }
};

class TobsFiscoCollectionItem {
public:
    QString xCampo;
    QString xTexto;
};

class TobsFiscoCollection : public TRUVeObjectList<TobsFiscoCollectionItem> {
public:
    using TRUVeObjectList::Add;
    TobsFiscoCollectionItem* Add() { return New(); }
};

class TInfAdic {
public:
    QString infCpl;
    TobsFiscoCollection obsFisco; // up to layout 0.07; later layouts keep them on the document
    void Clear() {
        infCpl.clear();
        obsFisco.Clear();
    }
};

class TCFe {
public:
    TCFe();
    ~TCFe();
    TCFe(const TCFe&) = delete;
    TCFe& operator=(const TCFe&) = delete;

    QString NomeArquivo; // the file last loaded or saved
    TInfCFe infCFe;
    Tide ide;
    TEmit Emit;
    TDest Dest;
    TEntrega Entrega;
    TDetCollection Det;
    TTotal Total;
    TMPCollection Pagto;
    TInfAdic InfAdic;
    TobsFiscoCollection obsFisco; // document-level notes, layout 0.08 and later
    TSignature& signature() { return *Fsignature; }
    const TSignature& signature() const { return *Fsignature; }

    bool RetirarAcentos = true;
    bool RetirarEspacos = true;
    bool IdentarXML = false;
    int TamanhoIdentacao = 3;
    bool AjustarTagNro = true;

    void Clear();
    void ClearSessao();
    // Every value and list of the other document (not the file name, the text read or the options).
    void Assign(const TCFe& Source);

    // The input form the device takes (true) or the complete CF-e (false), as UTF-8 with its declaration.
    QByteArray GerarXML(bool ApenasTagsAplicacao);
    // The alerts of the last GerarXML: the document is written anyway, the caller decides what they mean.
    const QStringList& AlertasXML() const { return FAlertasXML; }

    const QByteArray& XMLOriginal() const { return FXMLOriginal; }
    QByteArray AsXMLString();
    // Reads the text into the document and keeps it as XMLOriginal; a text that cannot be read raises and
    // leaves the document and XMLOriginal as they were.
    void SetXMLString(const QByteArray& AValue);

    bool LoadFromFile(const QString& AFileName);
    bool SaveToFile(const QString& AFileName);
    // Adds what the INI form (the text, or the file it names) holds; nothing is cleared first. A form that
    // cannot be read clears the document and gives false; a text that is neither raises.
    bool LoadFromIni(const QString& IniArquivoOuString);

private:
    friend class TCFeR;
    std::unique_ptr<TSignature> Fsignature;
    QByteArray FXMLOriginal;
    QStringList FAlertasXML;
};

class TLoteCFeCollection : public TRUVeObjectList<TCFe> {
public:
    using TRUVeObjectList::Add;
    TCFe* Add() { return New(); }
};

// The text of an XML document given as bytes: a byte-order mark chooses the encoding, a declaration of UTF-8
// within the first 50 characters decodes as UTF-8 (Windows-1252 when that yields nothing), any other text is
// Windows-1252. The declaration is left out, so the text can go to the parser as UTF-8.
QString textoDeXml(const QByteArray& bytes);
// The bytes of a text file, or the error of the platform.
QByteArray lerArquivo(const QString& AFileName);
// Writes the bytes readable by the owner only (the documents carry customers' data); an empty name writes
// nothing and empty bytes leave an existing file as it was.
void gravarArquivo(const QString& AFileName, const QByteArray& bytes);

} // namespace talvex::sat
