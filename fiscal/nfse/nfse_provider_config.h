#pragma once

// What a provider says of the municipal system it talks to: general behaviour, addresses per method and
// environment, message elements and namespaces, which messages are signed, which schema validates each, and
// the free parameters of the city table. Plain records; the provider fills them once when it is created.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/nfse_conversao.h"

#include <QString>
#include <QStringList>

namespace talvex::nfse {

class TabelaCidades;

// "Params" of the city table: entries "name:value" joined by "|".
class TRUVeNFSeXConfigParams {
public:
    const QString& AsString() const { return FAsString; }
    // A text other than the current one is trimmed, its colons become "=", and its entries are appended to
    // those already held.
    void SetAsString(const QString& AValue);
    // The name is trimmed and compared without regard to case.
    bool TemParametro(const QString& AParametro) const;
    // The value of the first entry of that name; empty when there is none.
    QString ValorParametro(const QString& AParametro) const;
    // Whether the value contains the text, both lower-cased; an empty text gives false.
    bool ParamTemValor(const QString& AParametro, const QString& AValor) const;
    const QStringList& Linhas() const { return fSL; }

private:
    QStringList fSL;
    QString FAsString;
};

class TRUVeNFSeXAutenticacao {
public:
    bool RequerCertificado = false, RequerLogin = false, RequerChaveAcesso = false,
         RequerChaveAutorizacao = false, RequerFraseSecreta = false;
    // Every operation but GerarToken authenticates with the token GerarToken obtained.
    bool RequerToken = false;
};

class TRUVeNFSeXServicosDispobilizados {
public:
    bool EnviarLoteAssincrono = false, EnviarLoteSincrono = false, EnviarUnitario = false,
         ConsultarSituacao = false, ConsultarLote = false, ConsultarRps = false, ConsultarNfse = false,
         ConsultarFaixaNfse = false, ConsultarServicoPrestado = false, ConsultarServicoTomado = false,
         CancelarNfse = false, SubstituirNfse = false, GerarToken = false, EnviarEvento = false,
         ConsultarEvento = false, ConsultarDFe = false, ConsultarParam = false, ConsultarSeqRps = false,
         ConsultarLinkNfse = false, ConsultarNfseChave = false, TestarEnvio = false, ObterDANFSE = false;
};

class TRUVeNFSeXParticularidades {
public:
    bool PermiteMaisDeUmServico = false, PermiteTagOutrasInformacoes = false, AtendeReformaTributaria = false;
};

class TConfigGeral {
public:
    QString Identificador;
    QString QuebradeLinha;
    bool UseCertificateHTTP = false;
    bool UseAuthorizationHeader = false;
    int NumMaxRpsGerar = 0;
    int NumMaxRpsEnviar = 0;
    int NumMinRpsEnviar = 0;
    bool TabServicosExt = false;
    RUVeNFSeXConversao::TmodoEnvio ModoEnvio = RUVeNFSeXConversao::TmodoEnvio::meAutomatico;
    bool ConsultaSitLote = false;
    bool ConsultaLote = false;
    bool ConsultaNFSe = false;
    bool ConsultaPorFaixa = false;
    bool CancPreencherMotivo = false;
    bool CancPreencherSerieNfse = false;
    bool CancPreencherCodVerificacao = false;
    bool ConsultaPorFaixaPreencherNumNfseFinal = false;
    TRUVeNFSeXConfigParams& Params() { return FParams; }
    const TRUVeNFSeXConfigParams& Params() const { return FParams; }
    RUVeNFSeXConversao::TnfseProvedor Provedor = RUVeNFSeXConversao::TnfseProvedor::proNenhum;
    RUVeNFSeXConversao::TVersaoNFSe Versao = RUVeNFSeXConversao::TVersaoNFSe::ve100;
    QString xMunicipio;
    TRUVeTipoAmbiente Ambiente = TRUVeTipoAmbiente::taProducao;
    QString CodIBGE;
    bool DetalharServico = false;
    RUVeNFSeXConversao::TLayout Layout = RUVeNFSeXConversao::TLayout::loABRASF;
    QString IniTabServicos;
    RUVeNFSeXConversao::TFormatoArq FormatoArqEnvio = RUVeNFSeXConversao::TFormatoArq::tfaXml;
    RUVeNFSeXConversao::TFormatoArq FormatoArqRetorno = RUVeNFSeXConversao::TFormatoArq::tfaXml;
    RUVeNFSeXConversao::TFormatoArq FormatoArqEnvioSoap = RUVeNFSeXConversao::TFormatoArq::tfaXml;
    RUVeNFSeXConversao::TFormatoArq FormatoArqRetornoSoap = RUVeNFSeXConversao::TFormatoArq::tfaXml;
    RUVeNFSeXConversao::TFormatoArq FormatoArqRecibo = RUVeNFSeXConversao::TFormatoArq::tfaXml;
    RUVeNFSeXConversao::TFormatoArq FormatoArqNota = RUVeNFSeXConversao::TFormatoArq::tfaXml;
    RUVeNFSeXConversao::TFormatoArq FormatoArqEvento = RUVeNFSeXConversao::TFormatoArq::tfaXml;
    bool ImprimirLocalPrestServ = false;
    // The city table's keys without which nothing is sent (the error names the key): the messages'
    // namespace (XMLNameSpace), the service's (NameSpace).
    bool RequerXMLNameSpace = false, RequerNameSpace = false;
    TRUVeNFSeXAutenticacao& Autenticacao() { return FAutenticacao; }
    const TRUVeNFSeXAutenticacao& Autenticacao() const { return FAutenticacao; }
    TRUVeNFSeXServicosDispobilizados& ServicosDisponibilizados() { return FServicos; }
    const TRUVeNFSeXServicosDispobilizados& ServicosDisponibilizados() const { return FServicos; }
    TRUVeNFSeXParticularidades Particularidades;
    bool ImprimirOptanteSN = false;
    // The other forms in which the provider sends the issuer's secrets (FormaSegredo flags), masked as the
    // plain and XML-escaped ones are.
    unsigned FormasSegredo = 0;

    // The section's "Params" (empty when missing) into Params.
    void LoadParams(const TabelaCidades& AINI, const QString& ASection);

private:
    TRUVeNFSeXConfigParams FParams;
    TRUVeNFSeXAutenticacao FAutenticacao;
    TRUVeNFSeXServicosDispobilizados FServicos;
};

// The addresses of one environment; written only by the loaders of the city table.
class TWebserviceInfo {
public:
    QString LinkURL, NameSpace, XMLNameSpace, Recepcionar, ConsultarLote, ConsultarNFSeRps, ConsultarSituacao,
        ConsultarNFSe, ConsultarNFSePorChave, ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado,
        ConsultarNFSeServicoTomado, ConsultarLinkNFSe, CancelarNFSe, GerarNFSe, RecepcionarSincrono,
        SubstituirNFSe, AbrirSessao, FecharSessao, TesteEnvio, SoapAction, GerarToken, EnviarEvento,
        ConsultarEvento, ConsultarDFe, ConsultarParam, ConsultarSeqRps, ObterDANFSE;
    // No operation has an address (a city that gives one per operation and none for the batch has some).
    bool SemEnderecos() const;
};

class TConfigWebServices {
public:
    QString VersaoDados, VersaoAtrib, AtribVerLote;
    TWebserviceInfo& Producao() { return FProducao; }
    const TWebserviceInfo& Producao() const { return FProducao; }
    TWebserviceInfo& Homologacao() { return FHomologacao; }
    const TWebserviceInfo& Homologacao() const { return FHomologacao; }

    // Loaders of the city table: every key "Pro..." or "Hom..." of the section; a present empty key gives
    // an empty text, a missing one the default. The URL loaders overwrite all the environment's addresses,
    // each defaulting to its "Recepcionar".
    void LoadUrlProducao(const TabelaCidades& AINI, const QString& ASection);
    void LoadUrlHomologacao(const TabelaCidades& AINI, const QString& ASection);
    void LoadLinkUrlProducao(const TabelaCidades& AINI, const QString& ASection);
    void LoadLinkUrlHomologacao(const TabelaCidades& AINI, const QString& ASection);
    void LoadNameSpaceProducao(const TabelaCidades& AINI, const QString& ASection);
    void LoadNameSpaceHomologacao(const TabelaCidades& AINI, const QString& ASection);
    void LoadXMLNameSpaceProducao(const TabelaCidades& AINI, const QString& ASection);
    void LoadXMLNameSpaceHomologacao(const TabelaCidades& AINI, const QString& ASection);
    void LoadSoapActionProducao(const TabelaCidades& AINI, const QString& ASection);
    void LoadSoapActionHomologacao(const TabelaCidades& AINI, const QString& ASection);
    // One national service's address from the section "PadraoNacional"; an unknown service name raises.
    void LoadUrlProducaoAPIPadraoNacional(const TabelaCidades& AINI, const QString& AServico);
    void LoadUrlHomologacaoAPIPadraoNacional(const TabelaCidades& AINI, const QString& AServico);

private:
    TWebserviceInfo FProducao, FHomologacao;
};

class TDocElement {
public:
    QString xmlns, InfElemento, DocElemento;
    // The element of the data (empty for none) and the message's root.
    void Elementos(const char* AInf, const char* ADoc) {
        InfElemento = QString::fromLatin1(AInf);
        DocElemento = QString::fromLatin1(ADoc);
    }
};

class TConfigMsgDados {
public:
    QString Prefixo, PrefixoTS, DadosCabecalho;
    TDocElement XmlRps, LoteRps, LoteRpsSincrono, ConsultarSituacao, ConsultarLote, ConsultarNFSeRps,
        ConsultarNFSe, ConsultarNFSePorChave, ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado,
        ConsultarNFSeServicoTomado, ConsultarLinkNFSe, CancelarNFSe, GerarNFSe, SubstituirNFSe, AbrirSessao,
        FecharSessao, GerarToken, EnviarEvento, ConsultarEvento, ConsultarDFe, ConsultarParam,
        ConsultarSeqRps, ObterDANFSE;
    bool GerarNSLoteRps = false, GerarPrestadorLoteRps = false, UsarNumLoteConsLote = false;
};

class TConfigAssinar {
public:
    bool Rps = false, LoteRps = false, ConsultarSituacao = false, ConsultarLote = false,
         ConsultarNFSeRps = false, ConsultarNFSe = false, ConsultarNFSePorChave = false,
         ConsultarNFSePorFaixa = false, ConsultarNFSeServicoPrestado = false,
         ConsultarNFSeServicoTomado = false, ConsultarLinkNFSe = false, CancelarNFSe = false,
         RpsGerarNFSe = false, LoteGerarNFSe = false, RpsSubstituirNFSe = false, SubstituirNFSe = false,
         AbrirSessao = false, FecharSessao = false, GerarToken = false, EnviarEvento = false,
         ConsultarEvento = false, ConsultarDFe = false, ConsultarParam = false, ConsultarSeqRps = false;
    bool IncluirURI = false;
    bool AssinaturaAdicional = false;
    RUVeNFSeXConversao::TAssinaturas Assinaturas = RUVeNFSeXConversao::TAssinaturas::taConfigProvedor;
    QString IdSignatureValue;
    bool ObterDANFSE = false;
};

// A schema name "***" marks a method the provider does not offer.
class TConfigSchemas {
public:
    QString Recepcionar, ConsultarSituacao, ConsultarLote, ConsultarNFSeRps, ConsultarNFSe,
        ConsultarNFSePorChave, ConsultarNFSePorFaixa, ConsultarNFSeServicoPrestado,
        ConsultarNFSeServicoTomado, CancelarNFSe, GerarNFSe, RecepcionarSincrono, SubstituirNFSe, AbrirSessao,
        FecharSessao, Teste, GerarToken, EnviarEvento, ConsultarEvento, ConsultarDFe, ConsultarParam,
        ConsultarSeqRps, ConsultarLinkNFSe, ObterDANFSE;
    bool Validar = false;
    // Set by a provider whose system's package ships but cannot hold what it writes (a file libxml2 cannot
    // compile, a layout the package predates): what the NFS-e settings say of it.
    QString Aviso;
};

} // namespace talvex::nfse
