#pragma once

// One request of one NFS-e operation to one endpoint: the envelope of the city's transport (SOAP 1.1 or 1.2,
// plain XML, REST, JSON with credentials, multipart), the exchange through the component's HTTP client with
// the certificate, the answer checked (HTTP status, SOAP faults), cleaned and cut at the provider's path,
// and the request and answer files saved with the issuer's secrets masked. A provider's client derives from
// one variant and overrides the operations its city offers.

#include "fiscal/nfse/nfse_conversao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class TRUVeDFe;
class TConfiguracoes;
class TDFeSSLHttpClass;
class TRUVeXmlDocument;
class TRUVeJSONObject;

namespace talvex::nfse {
class TConfigGeral;
class TWebserviceInfo;
struct TTabelaCliente;
struct TOperacaoCliente;
class TabelaCidades;
} // namespace talvex::nfse

namespace talvex::nfse {

// One part of a multipart form: a field with its text, or (with a file name) a file of a type, in a
// character set when one is named.
struct TParteMultipart {
    QString nome;
    QString valor;
    QString arquivo;
    QString tipo;
    QString charset;
};

// The source of the boundary's 8 hexadecimal digits.
using TFonteBoundary = std::function<quint32()>;
// A random source.
TFonteBoundary FonteBoundaryAleatoria();

// The form's body under a boundary of APrefixo, 8 hexadecimal digits of AFonte and ASufixo, drawn again
// while it occurs in a part (its name, file name or content); ABoundary gets it. A name, a file name or a
// field's text holding CR or LF would end its header or its part early: refused (ERUVeDFeException naming
// the part), as is a source that gives no usable boundary.
QString MontarMultipart(const QList<TParteMultipart>& APartes, const QString& APrefixo,
                        const QString& ASufixo, const TFonteBoundary& AFonte, QString& ABoundary);

} // namespace talvex::nfse

class TRUVeNFSeXWebservice {
public:
    TRUVeNFSeXWebservice(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                         const QString& AMethod);
    virtual ~TRUVeNFSeXWebservice();
    TRUVeNFSeXWebservice(const TRUVeNFSeXWebservice&) = delete;
    TRUVeNFSeXWebservice& operator=(const TRUVeNFSeXWebservice&) = delete;

    const QString& Prefixo() const { return FPrefixo; }
    void SetPrefixo(const QString& AValue) { FPrefixo = AValue; }
    const QString& Path() const { return FPath; }
    void SetPath(const QString& AValue) { FPath = AValue; }
    const QString& HtmlRetorno() const { return FHtmlRetorno; }
    const QString& Method() const { return FPMethod; }
    const QString& URL() const { return FPURL; }
    const QString& MimeType() const { return FPMimeType; }
    const QString& Envio() const { return FPEnvio; }
    // The envelope as it may be kept or shown: the issuer's secrets masked (the bytes sent keep them).
    QString EnvioMascarado() const { return Mascarar(FPEnvio); }
    const QString& Retorno() const { return FPRetorno; }
    // The HTTP status of the last answer (0 before any).
    int StatusHttp() const { return FPStatusHttp; }
    // The answer's bytes as they came, beside the decoded text (a PDF must not pass through a decoding).
    const QByteArray& RetornoBytes() const { return FPRetornoBytes; }
    // Where the bytes of each answer are also put (the provider's, which outlives the client); cleared now.
    void SetDestinoBytes(QByteArray* ADestino);
    bool UseOuterXml() const { return FUseOuterXml; }
    void SetUseOuterXml(bool AValue) { FUseOuterXml = AValue; }
    const QString& ArqEnv() const { return FPArqEnv; }
    const QString& ArqResp() const { return FPArqResp; }
    // Scheme and host with the slash after the host.
    QString BaseURL() const;

    // The switches of this call alone, for a provider whose operations differ in them (a certificate for
    // one, an authorization header or a JSON body for another): unset, the provider's configuration, which
    // the call leaves as it is.
    struct TChavesChamada {
        std::optional<bool> certificado, autorizacao;
        std::optional<RUVeNFSeXConversao::TFormatoArq> formatoEnvio;
    };
    void SetChavesChamada(const TChavesChamada& AChaves) { FChavesChamada = AChaves; }
    // A multipart client: the boundary of the last form sent (drawn for each one), and its source.
    const QString& Bound() const { return FPBound; }
    void SetFonteBoundary(talvex::nfse::TFonteBoundary AFonte) { FFonteBoundary = std::move(AFonte); }

    virtual QString Recepcionar(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarLote(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarSituacao(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarNFSePorChave(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarNFSePorFaixa(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarNFSeServicoPrestado(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarNFSeServicoTomado(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarLinkNFSe(const QString& ACabecalho, const QString& AMSG);
    virtual QString Cancelar(const QString& ACabecalho, const QString& AMSG);
    virtual QString GerarNFSe(const QString& ACabecalho, const QString& AMSG);
    virtual QString RecepcionarSincrono(const QString& ACabecalho, const QString& AMSG);
    virtual QString SubstituirNFSe(const QString& ACabecalho, const QString& AMSG);
    virtual QString GerarToken(const QString& ACabecalho, const QString& AMSG);
    virtual QString AbrirSessao(const QString& ACabecalho, const QString& AMSG);
    virtual QString FecharSessao(const QString& ACabecalho, const QString& AMSG);
    virtual QString TesteEnvio(const QString& ACabecalho, const QString& AMSG);
    virtual QString EnviarEvento(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarEvento(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarDFe(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarParam(const QString& ACabecalho, const QString& AMSG);
    virtual QString ConsultarSeqRps(const QString& ACabecalho, const QString& AMSG);
    virtual QString ObterDANFSE(const QString& ACabecalho, const QString& AMSG);

protected:
    // The client's operations as data (nfse_webservice_tabela.h); none: every operation overridden or
    // refused.
    virtual const talvex::nfse::TTabelaCliente* Tabela() const { return nullptr; }
    // The SOAP Header content of a row's request (a city's security token), made for each request; none by
    // default.
    virtual QString CabecalhoSoap() { return QString(); }
    // One row: the body composed, the city's declarations and action, the answer cut at the row's path.
    QString ExecutarOperacao(const talvex::nfse::TOperacaoCliente& ALinha, const QString& ACabecalho,
                             const QString& AMSG);
    // Every operation above comes here with its method and its name: the table's row is sent, an operation
    // without one refused, naming it. A client that treats every operation alike (credentials after the
    // message, its own envelope) overrides this one hook.
    virtual QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                           const QString& AMSG);

    virtual void RegistrarLog(const QString& Msg, bool Show = false);
    virtual void GerarExcecao(const QString& Msg, const std::exception* E = nullptr);
    virtual QString ExtrairBody(const QString& Xml);
    virtual QString ObterDataHoraArquivo();
    virtual void GravarArquivoEnvio(const QString& Body, const QString& Msg);
    virtual void GravarArquivoRetornoSoap(const QString& Retorno);
    virtual void GravarArquivoRetorno(const QString& Retorno);
    virtual void IncluirCabecalhoHttp();
    virtual QString MontarEnvelope(const QString& Message, const QString& SoapAction,
                                   const QStringList& Namespaces, const QString& SoapHeader) = 0;
    virtual QString ExtrairRetorno(const QString& Retorno, const QStringList& ResponseTags);
    virtual QString TratarXmlRetornado(const QString& aXML);
    virtual void VerificarSoapFault(TRUVeXmlDocument& Document);
    virtual void VerificarValidadeCertificado();
    virtual void TransmitirHttp(const QString& SoapAction);
    virtual void VerificarRetornoHttp(int& HttpResultCode, int& InternalErrorCode);
    virtual void PrepararRequisicaoHttp();
    virtual void LevantarExcecaoHttp();
    // A JSON answer of a JSON row that does not parse as it came: the provider's repair of its text (the
    // repaired text is parsed again; still unreadable, it goes on as it came). Unchanged by default.
    virtual QString RepararJson(const QString& ATexto) { return ATexto; }
    // A JSON answer of a JSON row, parsed: the text the provider's reading gets. The object as it came by
    // default.
    virtual QString TratarRespostaJson(const TRUVeJSONObject& AJson, const QString& ATexto);

    QString ProcessarMensagem(const QString& SoapAction, const QString& Message,
                              const QStringList& Namespaces, const QStringList& ResponseTags);
    QString ProcessarMensagemCabecalhoSoap(const QString& SoapAction, const QString& Message,
                                           const QStringList& Namespaces, const QStringList& ResponseTags,
                                           const QString& SoapHeader);

    // The owner's shared HTTP client, cleared, for the request being built.
    void TomarHttpClient();
    // The provider's general configuration (the owner's provider), or the frame's defaults.
    const talvex::nfse::TConfigGeral& ConfigGeral() const;
    // The client certificate and the configured "Authorization" header for this call.
    bool UsaCertificadoHttp() const;
    bool UsaCabecalhoAutorizacao() const;
    // Whether the request goes to homologation, and that environment's city values (empty without a
    // provider).
    bool AmbienteHomologacao() const;
    const talvex::nfse::TWebserviceInfo& InfoDoAmbiente() const;
    // The text with every secret of the issuer masked, and those derived from them (SegredosDerivados, the
    // token obtained by GerarToken).
    QString Mascarar(const QString& Texto) const;
    // Secrets a client makes from the issuer's (an HTTP Basic value), or receives (a token in its answer).
    virtual QStringList SegredosDerivados() const { return {}; }
    // The token the component's GerarToken obtained; empty or past its expiry raises, asking for GerarToken.
    QString TokenObtido() const;
    // Checked for the kinds that send the issuer's login; the trimmed values.
    void VerificarCredenciais(QString& AUsuario, QString& ASenha);
    QString NomeArquivoMultipart();
    // The form of the parts under a boundary drawn for it, and the content type that names it.
    QString MontarFormulario(const QList<talvex::nfse::TParteMultipart>& APartes, const QString& APrefixo,
                             const QString& ASufixo);
    QString FPBound;

    TDFeSSLHttpClass* FPHttpClient = nullptr;
    QString FPMethod;
    QString FPFaultNode = QStringLiteral("Fault");
    QString FPFaultCodeNode = QStringLiteral("faultcode");
    QString FPFaultMsgNode = QStringLiteral("faultstring");
    TConfiguracoes* FPConfiguracoes = nullptr;
    TRUVeDFe* FPDFeOwner = nullptr;
    QString FPURL;
    QString FPMimeType;
    QString FPEnvio;
    QString FPRetorno;
    QByteArray FPRetornoBytes;
    QByteArray* FPDestinoBytes = nullptr;
    bool FUseOuterXml = true;
    QString FPArqEnv;
    QString FPArqResp;
    QString FPMsgOrig;
    // Windows-1252 bodies travel in the code page; the SOAP kinds, REST and JSON send UTF-8.
    bool FPEnvioUtf8 = false;
    // The row being sent is beyond SOAP: an answer in any HTTP status with a body is handed to the reading.
    bool FPLinhaRest = false;
    // The row composed the whole body (a JSON row): the transport sends it as it is.
    bool FPCorpoPronto = false;
    bool FPLinhaJson = false;
    int FPStatusHttp = 0;
    // The table that decides whether an http address is the city's own: null is the program's shipped
    // table, the only one the program uses (a test stage stands in a table of its own test city).
    const talvex::nfse::TabelaCidades* FPTabelaCidadesPrograma = nullptr;

private:
    [[noreturn]] void naoImplementado(const char* ANome);
    // Before anything is sent: over plain http a credential or the client certificate goes only to an
    // address the program's city table gives this city (and the log says it is not encrypted); to any
    // other http address the request is refused.
    void VerificarEnderecoHttp();
    bool GravarArquivoTexto(const QString& NomeArquivo, const QString& Conteudo, const QString& aPath);
    void gravar(const QString& Nome, QString Conteudo, RUVeNFSeXConversao::TFormatoArq AFormatoNome,
                RUVeNFSeXConversao::TFormatoArq AFormatoGravacao, bool RemoverDeclaracao);
    static QString ExtrairHtmlRetorno(const QString& aXML);

    QString FPrefixo;
    QString FPath;
    TChavesChamada FChavesChamada;
    talvex::nfse::TFonteBoundary FFonteBoundary;
    QString FURLBase; // the address the client was made with; a row's path follows it
    QString FHtmlRetorno;
};

class TRUVeNFSeXWebserviceSoap11 : public TRUVeNFSeXWebservice {
public:
    TRUVeNFSeXWebserviceSoap11(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                               const QString& AMethod = QStringLiteral("POST"),
                               const QString& AMimeType = QStringLiteral("text/xml"));

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};

class TRUVeNFSeXWebserviceSoap12 : public TRUVeNFSeXWebservice {
public:
    TRUVeNFSeXWebserviceSoap12(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                               const QString& AMethod = QStringLiteral("POST"),
                               const QString& AMimeType = QStringLiteral("application/soap+xml"));

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;

private:
    QString FMimeTypeBase;
};

class TRUVeNFSeXWebserviceNoSoap : public TRUVeNFSeXWebservice {
public:
    TRUVeNFSeXWebserviceNoSoap(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                               const QString& AMethod = QStringLiteral("POST"),
                               const QString& AMimeType = QStringLiteral("application/xml"));

protected:
    QString ExtrairBody(const QString& Xml) override { return Xml; }
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};

class TRUVeNFSeXWebserviceRest : public TRUVeNFSeXWebserviceNoSoap {
public:
    TRUVeNFSeXWebserviceRest(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                             const QString& AMethod = QStringLiteral("POST"),
                             const QString& AMimeType = QStringLiteral("application/json"));

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
    // "Authorization" (in place of any set before) as APrefixo followed by the token the component's
    // GerarToken obtained; an empty prefix for a city whose token already holds its scheme. No token, an
    // expired one, or one with a control character that would end the header raises: nothing is sent.
    // The value is masked wherever a request is saved or logged.
    void IncluirAutorizacaoToken(const QString& APrefixo);
};

class TRUVeNFSeXWebserviceRest2 : public TRUVeNFSeXWebserviceNoSoap {
public:
    TRUVeNFSeXWebserviceRest2(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                              const QString& AMethod = QStringLiteral("POST"),
                              const QString& AMimeType = QStringLiteral("application/json"));

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};

class TRUVeNFSeXWebserviceMulti2 : public TRUVeNFSeXWebserviceNoSoap {
public:
    TRUVeNFSeXWebserviceMulti2(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                               const QString& AMethod = QStringLiteral("POST"),
                               const QString& AMimeType = QString());

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};

class TRUVeNFSeXWebserviceMisto1 : public TRUVeNFSeXWebservice {
public:
    TRUVeNFSeXWebserviceMisto1(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                               const QString& AMethod = QStringLiteral("POST"),
                               const QString& AMimeType = QStringLiteral("text/xml"));

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};

class TRUVeNFSeXWebserviceMisto3 : public TRUVeNFSeXWebserviceNoSoap {
public:
    TRUVeNFSeXWebserviceMisto3(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                               const QString& AMethod = QStringLiteral("POST"),
                               const QString& AMimeType = QString());

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};

class TRUVeNFSeXWebserviceMisto4 : public TRUVeNFSeXWebserviceNoSoap {
public:
    TRUVeNFSeXWebserviceMisto4(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL,
                               const QString& AMethod = QStringLiteral("POST"),
                               const QString& AMimeType = QString());

protected:
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};
