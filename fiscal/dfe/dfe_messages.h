#pragma once

// Messages shared by the NF-e, CT-e and MDF-e services: status, receipt query and register query requests,
// the readers of their replies and of the batch-send reply, and the proc document that joins a signed
// document with its protocol. No transport here; the readers never raise.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/dfe_items.h"

#include "fiscal/dfe/xml_namespaces.h"
#include <QDateTime>
#include <QString>
#include <memory>

class TGerador;
class TLeitor;
class TRUVeXmlNode;
class TRUVeXmlWriter;
class TSignature;

namespace talvex::dfe {

// The head of an authority's answer: layout version, environment, application, status, reason and state.
class CabecalhoResposta {
public:
    QString versao;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic;
    int cStat = 0;
    QString xMotivo;
    int cUF = 0;
};

// The answer of a voiding of unused numbers (retInut…, or the voiding read back), but for its range.
class RespostaInutilizacao : public CabecalhoResposta {
public:
    QString Id, xJust;
    int ano = 0;
    QString CNPJ;
    int Modelo = 0, Serie = 0;
    QDateTime dhRecbto;
    QString nProt;
    // The text to read.
    QString XmlRetorno;
};

// A request to void a range of unused numbers, but for its range.
class PedidoInutilizacao {
public:
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    int cUF = 0;
    // Two or four digits; the writing reduces it to two.
    int ano = 0;
    // The issuer's CNPJ (a CPF where the family's layout takes one).
    QString CNPJ;
    int modelo = 0, serie = 0;
    QString xJust;
    QString ID;
    QString Versao;

    // Reads the stored file, in the encoding it names (see textoGuardado), through LerXMLFromString; a
    // missing, unreadable or oversized file raises ERUVeException.
    bool LerXML(const QString& CaminhoArquivo);
    // A request, a processed voiding or an answer; false when the text cannot be read.
    virtual bool LerXMLFromString(const QString& AXML) = 0;

protected:
    explicit PedidoInutilizacao(int modeloPadrao) : modelo(modeloPadrao) {}
    ~PedidoInutilizacao() = default;
    // The request `raiz`, with the signature when it carries one, as the document of `w`; its text on one
    // line, without the declaration.
    static QString concluir(TRUVeXmlWriter& w, std::unique_ptr<TRUVeXmlNode> raiz,
                            const TSignature& assinatura);
};

// The request with its signature and the answer (Ret) it was read back with; the family's class, whose
// destructor stands where the signature is a complete type, adds the range.
template <class Ret> class PedidoInutilizacaoDe : public PedidoInutilizacao {
public:
    TSignature& signature() const { return *FSignature; }

protected:
    explicit PedidoInutilizacaoDe(int modeloPadrao)
        : PedidoInutilizacao(modeloPadrao), FSignature(std::make_unique<TSignature>()),
          FRetInut(std::make_unique<Ret>()) {}
    ~PedidoInutilizacaoDe() = default;
    std::unique_ptr<TSignature> FSignature;
    std::unique_ptr<Ret> FRetInut;
};

} // namespace talvex::dfe

class TConsStatServ {
public:
    TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                  bool AGerarcUF);
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    int cUF = 0;
    QString GerarXML() const;
    QString ObterNomeArquivo() const;

private:
    QString FVersao, FNameSpace, FtagGrupoMsg;
    bool FGerarcUF;
};

class TConsReciDFe {
public:
    TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg);
    ~TConsReciDFe();
    TGerador& Gerador() { return *FGerador; }
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString nRec;
    // The XML stays in the generator's ArquivoFormatoXML; false when the generator raised alerts.
    bool GerarXML();
    QString ObterNomeArquivo() const;

private:
    std::unique_ptr<TGerador> FGerador;
    QString FVersao, FNameSpace, FtagGrupoMsg;
};

// The NF-e's XML namespace: the name its schemas give as their target namespace, spelt as they spell it. It
// is never fetched (no service is called at it: the addresses stand in the authorities' tables), and another
// spelling would fail the schemas and every signature. The taxpayer register is the NF-e's service for every
// family, so its message and the names of its WSDL stand in this namespace too.
inline constexpr const char* kNamespaceNFe = TALVEX_XMLNS_NFE;

class TConsCad {
public:
    QString UF, IE, CNPJ, CPF, Versao;
    QString GerarXML() const;
};

class TRetConsStatServ : public talvex::dfe::CabecalhoResposta {
public:
    explicit TRetConsStatServ(const QString& AtagGrupoMsg) : FtagGrupoMsg(AtagGrupoMsg) {}
    QDateTime dhRecbto;
    int tMed = 0;
    QDateTime dhRetorno;
    QString xObs;
    QString XmlRetorno;
    bool LerXml();

private:
    QString FtagGrupoMsg;
};

class TInfRec {
public:
    QString nRec;
    QDateTime dhRecbto;
    int tMed = 0;
};

class TretEnvDFe : public talvex::dfe::CabecalhoResposta {
public:
    TretEnvDFe();
    ~TretEnvDFe();
    TInfRec& infRec() { return *FinfRec; }
    QString XmlRetorno;
    bool LerXml();

private:
    std::unique_ptr<TInfRec> FinfRec;
};

class TProtDFeCollectionItem {
public:
    QString Id;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic, chDFe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo;
    QString XMLprotDFe;
    int cMSg = 0;
    QString xMsg;
};

class TProtDFeCollection : public DFeItemList<TProtDFeCollectionItem> {};

class TRetConsReciDFe : public talvex::dfe::CabecalhoResposta {
public:
    explicit TRetConsReciDFe(const QString& AtagGrupoMsg);
    ~TRetConsReciDFe();
    TLeitor& Leitor() { return *FLeitor; }
    QString nRec;
    int cMsg = 0;
    QString xMsg;
    TProtDFeCollection& ProtDFe() { return FProtDFe; }
    void SetProtDFe(const TProtDFeCollection& value) { FProtDFe = value; }
    bool LerXML();

private:
    bool lerRecibo();
    std::unique_ptr<TLeitor> FLeitor;
    TProtDFeCollection FProtDFe;
    QString FtagGrupoMsg;
};

class TInfCadCollectionItem {
public:
    QString IE, CNPJ, CPF, UF;
    int cSit = 0, indCredNFe = 0, indCredCTe = 0;
    QString xNome, xFant, xRegApur;
    int CNAE = 0;
    QDate dIniAtiv, dUltSit, dBaixa;
    QString IEUnica, IEAtual, xLgr, nro, xCpl, xBairro;
    int cMun = 0;
    QString xMun, CEP;
};

class TInfCadCollection : public DFeItemList<TInfCadCollectionItem> {};

class TRetConsCad {
public:
    QString versao, verAplic;
    int cStat = 0;
    QString xMotivo, UF, IE, CNPJ, CPF;
    QDateTime dhCons;
    int cUF = 0;
    TInfCadCollection& InfCad() { return FInfCad; }
    void SetInfCad(const TInfCadCollection& value) { FInfCad = value; }
    QString XmlRetorno;
    bool LerXML();

private:
    TInfCadCollection FInfCad;
};

class TProcDFe {
public:
    TProcDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupo,
             const QString& AtagDFe);
    QString PathDFe, PathRetConsReciDFe, PathRetConsSitDFe;
    QString Id;
    TRUVeTipoAmbiente tpAmb = TRUVeTipoAmbiente::taProducao;
    QString verAplic, chDFe;
    QDateTime dhRecbto;
    QString nProt, digVal;
    int cStat = 0;
    QString xMotivo;
    int cMsg = 0;
    QString xMsg;
    QString XML_DFe, XML_prot;
    // Raises ERUVeException for a missing file or key; empty when the document or protocol is missing.
    QString GerarXML();
    void Assign(const TProcDFe& Source);

private:
    QString protocoloDoRetornoRecibo();
    QString protocoloDoRetornoSituacao();
    QString protocoloDosCampos() const;
    QString FpVersao, FpNameSpace, FptagGrupo, FptagDFe;
};

// Escapes the characters that would change the markup of a request built as text.
QString DFeEscaparTexto(const QString& Texto);
