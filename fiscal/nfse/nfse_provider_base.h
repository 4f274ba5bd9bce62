#pragma once

// The base of every NFS-e provider. Each public operation runs one template (check, sign, validate, send,
// read) over a row of the operation table; a family or a municipal provider overrides only the hooks in
// which its system differs. The base owns the five configuration records and borrows the component, its
// answers, its note list and its signer.

#include "fiscal/nfse/configuracao_provedor.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/resposta_propria.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TRUVeNFSeX;
class TRUVeNFSeXWebservice;
class TRUVeXmlDocument;
class TRUVeXmlNode;

namespace talvex::nfse {

class TNFSeWClass;
class TNFSeRClass;
class TNotaFiscal;

// Every value put into a message as XML text goes through here.
QString EscaparTextoXml(const QString& AValor);

#define TALVEX_NFSE_GANCHOS(Op, Resposta)                                                                    \
    virtual void Preparar##Op(Resposta& Response);                                                           \
    virtual void GerarMsgDados##Op(Resposta& Response, TNFSeParamsResponse& Params);                         \
    virtual void Assinar##Op(Resposta& Response);                                                            \
    virtual void TratarRetorno##Op(Resposta& Response);

class TRUVeNFSeXProvider : public IRUVeNFSeXProvider, public ConfiguracaoProvedor {
public:
    explicit TRUVeNFSeXProvider(TRUVeNFSeX* AOwner);
    ~TRUVeNFSeXProvider() override;

    // Makes a provider and runs its (most derived) DefinirConfiguracao.
    template <class T> static std::shared_ptr<T> Criar(TRUVeNFSeX& AOwner) {
        auto p = std::make_shared<T>(&AOwner);
        p->Inicializar();
        return p;
    }
    void Inicializar();

    bool GerarXml(TNFSe& ANFSe, QString& aXml, QString& aAlertas) override;
    bool LerXML(const QString& aXml, TNFSe& ANFSe, RUVeNFSeXConversao::TtpXML& ATipo,
                QString& aXmlTratado) override;
    QStringList AlertasLeitura() const override { return FAlertasLeitura; }
    QString GerarIni(TNFSe& ANFSe) override;
    bool LerIni(const QString& aIni, TNFSe& ANFSe) override;
    void GeraLote() override;
    void Emite() override;
    void ConsultaSituacao() override;
    void ConsultaLoteRps() override;
    void ConsultaNFSeporRps() override;
    void ConsultaNFSe() override;
    void ConsultaLinkNFSe() override;
    void CancelaNFSe() override;
    void SubstituiNFSe() override;
    void GerarToken() override;
    void EnviarEvento() override;
    void ConsultarEvento() override;
    void ConsultarDFe() override;
    void ConsultarParam() override;
    void ConsultarSeqRps() override;
    void ObterDANFSE() override;

    TConfigGeral& GetConfigGeral() final { return ConfigGeral; }
    TConfigWebServices& GetConfigWebServices() final { return ConfigWebServices; }
    TConfigMsgDados& GetConfigMsgDados() final { return ConfigMsgDados; }
    TConfigAssinar& GetConfigAssinar() final { return ConfigAssinar; }
    TConfigSchemas& GetConfigSchemas() final { return ConfigSchemas; }
    QString GetSchemaPath() override;

    // The default code tables of the shared enumerations.
    QString SituacaoLoteRpsToStr(RUVeNFSeXConversao::TSituacaoLoteRps t) override;
    RUVeNFSeXConversao::TSituacaoLoteRps StrToSituacaoLoteRps(bool& ok, const QString& s) override;
    QString SituacaoLoteRpsToDescr(RUVeNFSeXConversao::TSituacaoLoteRps t) override;
    QString SimNaoToStr(RUVeNFSeXConversao::TnfseSimNao t) override;
    RUVeNFSeXConversao::TnfseSimNao StrToSimNao(bool& ok, const QString& s) override;
    QString SimNaoDescricao(RUVeNFSeXConversao::TnfseSimNao t) override;
    QString SimNaoOpcToStr(RUVeNFSeXConversao::TnfseSimNaoOpc t) override;
    RUVeNFSeXConversao::TnfseSimNaoOpc StrToSimNaoOpc(bool& ok, const QString& s) override;
    QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) override;
    QString RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    QString SituacaoTributariaToStr(RUVeNFSeXConversao::TnfseSituacaoTributaria t) override;
    RUVeNFSeXConversao::TnfseSituacaoTributaria StrToSituacaoTributaria(bool& ok, const QString& s) override;
    QString SituacaoTributariaDescricao(RUVeNFSeXConversao::TnfseSituacaoTributaria t) override;
    QString ResponsavelRetencaoToStr(RUVeNFSeXConversao::TnfseResponsavelRetencao t) override;
    RUVeNFSeXConversao::TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok,
                                                                          const QString& s) override;
    QString ResponsavelRetencaoDescricao(RUVeNFSeXConversao::TnfseResponsavelRetencao t) override;
    QString NaturezaOperacaoDescricao(RUVeNFSeXConversao::TnfseNaturezaOperacao t) override;
    QString TipoPessoaToStr(RUVeNFSeXConversao::TTipoPessoa t) override;
    RUVeNFSeXConversao::TTipoPessoa StrToTipoPessoa(bool& ok, const QString& s) override;
    QString ExigibilidadeISSToStr(RUVeNFSeXConversao::TnfseExigibilidadeISS t) override;
    RUVeNFSeXConversao::TnfseExigibilidadeISS StrToExigibilidadeISS(bool& ok, const QString& s) override;
    QString ExigibilidadeISSDescricao(RUVeNFSeXConversao::TnfseExigibilidadeISS t) override;
    QString TipoRPSToStr(RUVeNFSeXConversao::TTipoRPS t) override;
    RUVeNFSeXConversao::TTipoRPS StrToTipoRPS(bool& ok, const QString& s) override;
    QString SituacaoTribToStr(RUVeNFSeXConversao::TSituacaoTrib t) override;
    RUVeNFSeXConversao::TSituacaoTrib StrToSituacaoTrib(bool& ok, const QString& s) override;
    QString TributacaoToStr(RUVeNFSeXConversao::TTributacao t) override;
    RUVeNFSeXConversao::TTributacao StrToTributacao(bool& ok, const QString& s) override;
    QString TributacaoDescricao(RUVeNFSeXConversao::TTributacao t) override;
    QString TipoDeducaoToStr(RUVeNFSeXConversao::TTipoDeducao t) override;
    RUVeNFSeXConversao::TTipoDeducao StrToTipoDeducao(bool& ok, const QString& s) override;
    QString DeducaoPorToStr(RUVeNFSeXConversao::TDeducaoPor t) override;
    RUVeNFSeXConversao::TDeducaoPor StrToDeducaoPor(bool& ok, const QString& s) override;
    QString TipoTributacaoRPSToStr(RUVeNFSeXConversao::TTipoTributacaoRPS t) override;
    RUVeNFSeXConversao::TTipoTributacaoRPS StrToTipoTributacaoRPS(bool& ok, const QString& s) override;
    QString CondicaoPagToStr(RUVeNFSeXConversao::TnfseCondicaoPagamento t) override;
    RUVeNFSeXConversao::TnfseCondicaoPagamento StrToCondicaoPag(bool& ok, const QString& s) override;
    QString StatusRPSToStr(RUVeNFSeXConversao::TStatusRPS t) override;
    RUVeNFSeXConversao::TStatusRPS StrToStatusRPS(bool& ok, const QString& s) override;
    QString tpDedRedToStr(RUVeNFSeXConversao::TtpDedRed t) override;
    RUVeNFSeXConversao::TtpDedRed StrTotpDedRed(bool& ok, const QString& s) override;

    // The layout writer and reader over a note; a provider without a layout of its own has none (null), and
    // its GerarXml, LerXML, GerarIni and LerIni then refuse the note.
    virtual std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe& ANFSe);
    virtual std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe& ANFSe);

    // File storage. Names taken from outside data keep only a safe base name inside the configured folder;
    // the copies kept carry the issuer's secrets masked. The extension follows the provider's file format.
    void GravarArquivoRps(TNotaFiscal& ANota);
    void GravarArquivoNFSe(TNotaFiscal& ANota);
    void GravarArquivoNFSeDados(const QString& AStem, const QByteArray& AConteudo);
    void GravarArquivoPdfNFSe(const QString& AStem, const QByteArray& APdf);
    QString GravarArquivoEvento(const QString& AStem, const QByteArray& AConteudo);
    QString GravarArquivoCancelamento(const QString& AStem, const QString& AConteudo);
    // The text becomes the note's NFS-e; without a note it is loaded into the note list as a new note.
    TNotaFiscal* AtribuirXmlNFSe(TNotaFiscal* ANota, const QString& AXml);
    // The same for a note that is a node of the answer's tree: read from that node in place (its namespaces
    // those in scope there, nothing parsed again) and kept as the node's text.
    TNotaFiscal* AtribuirXmlNFSe(TNotaFiscal* ANota, const TRUVeXmlNode* ANo);

    // Helpers for the families and the municipal providers.
    QString ObterURLPorMetodo(RUVeNFSeXConversao::TMetodo AMetodo);
    // The method's address; without one it raises, naming the environment whose address is missing.
    QString URLDoMetodo(RUVeNFSeXConversao::TMetodo AMetodo);
    QString MontarCabecalho(const QString& ANameSpace);
    static QString MontarTagCpfCnpj(const QString& ADocumento, const QString& APrefixo);
    static QString MontarTagInscricaoMunicipal(const QString& AInscricao, const QString& APrefixo);
    // " xmlns=\"u\"", or " xmlns:x=\"u\"" for a prefix.
    static QString DeclaracaoNameSpace(const QString& AUri, const QString& APrefixo = QString());
    void DefinirTodosNameSpaces(const QString& ANameSpace);
    virtual QString MontarIdAssinatura(const QString& AXml, const QString& AElemento, const QString& AIdAttr);
    virtual QString MontarIdLote(const QString& ALote);
    virtual QString MontarIdCancelamento(const QString& A, const QString& B, const QString& C);
    virtual QString AjustarPrefixoRps(const QString& ARps);
    virtual QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo);
    virtual void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                                       RUVeNFSeXConversao::TMetodo AMetodo);

    TRUVeNFSeX& Owner() const { return *FAOwner; }
    TWebServices& Respostas() const;
    // The zone of the configured city: the clock of what its answers write without offset. Looked up once
    // per city and table, not for every date read.
    QTimeZone FusoDaCidade() const;

    // While one lives, an answer is being read: the notes' folder is named once for all its notes (per
    // document, registration and day) instead of once per note, and the service table is read once for
    // their readers. Nested scopes share the outer one.
    class EscopoResposta {
    public:
        explicit EscopoResposta(TRUVeNFSeXProvider& p) : FP(p) { ++FP.FRespostasAbertas; }
        ~EscopoResposta() {
            if (--FP.FRespostasAbertas == 0) {
                FP.FPastaNotas = {};
                FP.FTabelaServicos = {};
            }
        }
        EscopoResposta(const EscopoResposta&) = delete;
        EscopoResposta& operator=(const EscopoResposta&) = delete;

    private:
        TRUVeNFSeXProvider& FP;
    };

    // The message namespace (XMLNameSpace) and the service's namespace (NameSpace) of the current
    // environment as the city table gives them (empty: the table has none).
    QString XMLNameSpaceDaCidade() const;
    QString NameSpaceDaCidade() const;

protected:
    // The message element and the schema name of a method; null for those that have none.
    TDocElement* ElementoDoMetodo(RUVeNFSeXConversao::TMetodo AMetodo);
    QString* SchemaDoMetodo(RUVeNFSeXConversao::TMetodo AMetodo);

    virtual std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) = 0;

    // Preparar refuses with "X001" where the provider offers nothing; the others do nothing.
    TALVEX_NFSE_GANCHOS(Emite, TNFSeEmiteResponse)
    TALVEX_NFSE_GANCHOS(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
    TALVEX_NFSE_GANCHOS(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
    TALVEX_NFSE_GANCHOS(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
    TALVEX_NFSE_GANCHOS(ConsultaNFSe, TNFSeConsultaNFSeResponse)
    TALVEX_NFSE_GANCHOS(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse)
    TALVEX_NFSE_GANCHOS(CancelaNFSe, TNFSeCancelaNFSeResponse)
    TALVEX_NFSE_GANCHOS(SubstituiNFSe, TNFSeSubstituiNFSeResponse)
    TALVEX_NFSE_GANCHOS(GerarToken, TNFSeGerarTokenResponse)
    TALVEX_NFSE_GANCHOS(EnviarEvento, TNFSeEnviarEventoResponse)
    TALVEX_NFSE_GANCHOS(ConsultarEvento, TNFSeConsultarEventoResponse)
    TALVEX_NFSE_GANCHOS(ConsultarDFe, TNFSeConsultarDFeResponse)
    TALVEX_NFSE_GANCHOS(ConsultarParam, TNFSeConsultarParamResponse)
    TALVEX_NFSE_GANCHOS(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)
    TALVEX_NFSE_GANCHOS(ObterDANFSE, TNFSeObterDANFSEResponse)

    // Signs ArquivoEnvio with the element's names when the flag is on; a failure becomes "X801".
    void AssinarMensagem(TNFSeWebserviceResponse& Response, bool AFlag, const TDocElement& AElemento,
                         bool AInfComPrefixo, const QString& APrefixoInf = QString());
    // The emission's checks (batch number, notes against the limits; the minimum binds no single RPS), all
    // made; false when one failed.
    bool ConferirRpsDoEnvio(TNFSeEmiteResponse& Response, int ANotas);
    // The count alone against the mode's limit ("X002" none, "X003" too many); false when one failed.
    bool ConferirQuantidadeRps(TNFSeEmiteResponse& Response, int ANotas);
    // A query by RPS names its number ("X102") and series ("X103"); false, with the first missing one
    // given, when it does not.
    bool ConferirRpsDaConsulta(TNFSeConsultaNFSeporRpsResponse& Response);
    // A message's declarations and prefixes for its element: the element's namespace under the message
    // prefix (or as the default), then the RPS namespace under the types prefix when it differs from
    // ACompara and a prefix is configured; a types prefix is always declared when it is used.
    virtual void DefinirNameSpacesMensagem(TNFSeParamsResponse& Params, const TDocElement& AElemento,
                                           const QString& ACompara);
    // The note's RPS written again, declared UTF-8, freed of line breaks, its start tag adjusted and given
    // the declarations ANameSpace (the message's, around it) puts in scope, signed when asked and saved;
    // what the message carries of it (no declaration). A signing failure is raised.
    QString RpsDaMensagem(TNotaFiscal& ANota, bool AAssinar, const QString& ANameSpace,
                          const std::function<QString(const QString&)>& ASemQuebras);
    // The emission's message parameters: the checks, the send element of the mode with its declarations,
    // each note's RPS (ABeforeNote runs first on it) signed as the mode asks, the batch attributes. False,
    // with nothing built, when a check failed.
    bool PrepararLoteEmissao(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params,
                             const std::function<QString(const QString&)>& ASemQuebras,
                             const std::function<void(TNotaFiscal&)>& AAntesDaNota = {});
    // An operation the provider does not offer: the component back to idle, then the refusal naming the
    // service.
    [[noreturn]] void Recusar(const QString& AServico);
    // Sucesso false and no errors, alerts or summaries; the request fields stay.
    static void LimparListas(TNFSeWebserviceResponse& Response);
    static void AdicionarErro(TNFSeWebserviceResponse& Response, const QString& ACodigo,
                              const QString& ADescricao);
    // An answer that cannot be read: "X999" "Erro de Conexão: " with the problem named in Portuguese (the
    // parser's own words are not). AAoCarregar: the text itself is no readable XML.
    static void AdicionarFalhaLeitura(TNFSeWebserviceResponse& Response, const std::exception& AErro,
                                      bool AAoCarregar);
    // The answer read through its rows (resposta_propria.h; any family's provider may): messages, values,
    // notes stored, what it must hold; Sucesso when no error came. False, with its error, for an answer that
    // is empty, no XML or of another root, of which nothing is read.
    bool LerRespostaPropria(TNFSeWebserviceResponse& Response, const respostaPropria::Resposta& AResposta,
                            const respostaPropria::Ganchos& AGanchos = {});
    // The values of the rows read below ANo, into the answer or, with AResumo, into that note's summary.
    // False, with its error, when a value that refuses the answer (`strict`) cannot be read: the rows after
    // it are not read.
    bool LerValoresResposta(TNFSeWebserviceResponse& Response, const TRUVeXmlNode* ANo,
                            const respostaPropria::Valor* AValores, int N,
                            TNFSeResumoCollectionItem* AResumo);

    // The last LerXML's alerts added to the answer's, each after AOrigem (what was read) when given.
    void RepassarAlertasLeitura(TNFSeWebserviceResponse& Response, const QString& AOrigem = QString());
    // The answer parsed once, as it came (an escaped "<" in a value stays text), inside an element
    // `AEnvolver` when given; null, with "X201" for an empty answer or "X999" for one that is no XML
    // document.
    static std::unique_ptr<TRUVeXmlDocument> DocumentoDaResposta(TNFSeWebserviceResponse& Response,
                                                                 const QString& AEnvolver = QString());
    // The answer as a JSON text read into its tree (json_proprio.h); null, with "X201" for an empty answer,
    // "X212" for one that is no JSON object or array, or "X999" for a malformed one.
    static std::unique_ptr<TRUVeXmlDocument> DocumentoJson(TNFSeWebserviceResponse& Response);
    // The answer loaded into ADocumento as an XML document and its root; null, with "X201" for an empty
    // answer or one without an element, or "X999" for one that is no XML document.
    static TRUVeXmlNode* RespostaXml(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento);
    // Both above read a document an element carries as CDATA or as escaped text into the tree as that
    // element's child (a wrapper holding nothing else gives way to it), so that every form reads the same.
    static void AbrirDocumentosEmbutidos(TRUVeXmlDocument& ADocumento);
    // The namespace of the document's root when it is another fiscal family's or a web page's; empty else.
    static QString NamespaceDeFora(const TRUVeXmlDocument& ADocumento);
    // "X231" naming that namespace, and true, for such a document: both above then hand back nothing.
    static bool RecusarNamespaceDeFora(TNFSeWebserviceResponse& Response, const TRUVeXmlDocument& ADocumento);

    // One row of the operation table, run by Executar.
    using Cliente = QString (TRUVeNFSeXWebservice::*)(const QString&, const QString&);
    struct Passos {
        RUVeNFSeXConversao::TStatusRUVeNFSe status;
        RUVeNFSeXConversao::TStatusRUVeNFSe statusEnvio =
            RUVeNFSeXConversao::TStatusRUVeNFSe::stNFSeEnvioWebService;
        std::function<void()> preparar, assinar, tratar;
        std::function<RUVeNFSeXConversao::TMetodo()> metodo;
        // Chooses the client's operation once the client exists (it may rewrite the request's kind).
        std::function<Cliente()> cliente;
        std::function<QString()> prefixo;
        bool ajustarEnvio = false;
        bool copiarHtml = false;
        std::function<void(TRUVeNFSeXWebservice&)> antesDeEnviar;
    };
    void Executar(TNFSeWebserviceResponse& Response, const Passos& APassos, bool ALimpar = true);
    // An answer read without errors is a success only when it carries what AMetodo asks for: something the
    // reading took from it (a mark of MarcasDaResposta that AAntes, taken before the reading, lacks, or a
    // note it stored) and, for a token or the city's parameters, those. Else "X201" for an empty body, SOAP
    // body or JSON, "X230" naming what came back (an HTML page, an element or a JSON of other fields).
    static void ConferirConteudoResposta(TNFSeWebserviceResponse& Response,
                                         RUVeNFSeXConversao::TMetodo AMetodo, const QStringList& AAntes,
                                         bool ANotasGuardadas);
    // The values an answer's reading may set, each as one text.
    static QStringList MarcasDaResposta(TNFSeWebserviceResponse& Response);
    // "X006" for each key the authentication settings require (RequerChaveAcesso, RequerChaveAutorizacao)
    // and the issuer's settings leave empty: run by Executar before any client is made.
    virtual void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response);
    // "X006" for each city-table key the provider requires (RequerXMLNameSpace, RequerNameSpace) that the
    // table leaves empty: run by Executar before the message is built.
    void VerificarNameSpacesRequeridos(TNFSeWebserviceResponse& Response);
    // The message namespace (XMLNameSpace) or the service's namespace (NameSpace) of the current
    // environment, from the city table (the city's entry or the provider's section): without it nothing is
    // sent, and the error names the key.
    void ExigirXMLNameSpaceDaCidade(TNFSeWebserviceResponse& Response);
    void ExigirNameSpaceDaCidade(TNFSeWebserviceResponse& Response);
    // "X006" when the issuer's setting Configuracoes.Geral.Emitente.<APropriedade> is empty (blanks alone
    // count as empty); AOque names what is missing ("a chave da empresa").
    void ExigirDoEmitente(TNFSeWebserviceResponse& Response, const QString& AValor, const char* APropriedade,
                          const QString& AOque);
    // "X006" for an empty web-service user and, with ASenha, an empty web-service password: for the cities
    // that take the login in a header of their own.
    void ExigirLogin(TNFSeWebserviceResponse& Response, bool ASenha);
    // An operation that needs a login session (a city whose request carries the hash its login gave): any
    // former hash forgotten, the login through its hooks, AOperacao only when this login gave a hash, then
    // the logout whatever AOperacao did (also when it raised) and the hash forgotten again. The login's
    // errors become AResposta's (nothing else is sent), the logout's its alerts; the hash is masked wherever
    // the issuer's secrets are, and in AResposta's request once the session is over.
    void ExecutarEmSessao(TNFSeWebserviceResponse& AResposta, const QString& ALote,
                          const std::function<void()>& AOperacao);
    // The hash of the session in course; empty outside one.
    QString HashSessao() const;
    // The login and logout requests (refused by default) and their answers (the login's sets HashIdent).
    virtual void PrepararAbreSessao(TNFSeAbreSessaoResponse& Response);
    virtual void TratarRetornoAbreSessao(TNFSeAbreSessaoResponse&) {}
    virtual void PrepararFechaSessao(TNFSeFechaSessaoResponse& Response);
    virtual void TratarRetornoFechaSessao(TNFSeFechaSessaoResponse&) {}
    // The header text each request carries (the client's ACabecalho): the configured one by default; a city
    // whose header holds the current settings builds it here, for each request.
    virtual QString CabecalhoDoEnvio() { return ConfigMsgDados.DadosCabecalho; }

    QString FDefaultNameSpaceURI;
    QString FPrefixoTS;

private:
    // The last reading's alerts added to the answer's, named by the note read.
    TNotaFiscal* AlertasDaNota(TNotaFiscal* ANota);

    TRUVeNFSeX* FAOwner;
    QStringList FAlertasLeitura;
    // The alerts of the notes an answer's reading stored (AtribuirXmlNFSe), for that answer's alerts.
    QStringList FAlertasDaResposta;
    int FNotasDaResposta = 0;

    // The notes' folder of the answer being read, with what it was named for.
    struct PastaNotas {
        QString cnpj, ie, pasta;
        QDate dia;
        bool criada = false;
        bool valida = false;
    };
    QString PastaDasNotas(const QDateTime& AData, bool ACriar);
    int FRespostasAbertas = 0;
    PastaNotas FPastaNotas;
    // The service table's lines as the answer being read found them, with the file they came from.
    struct TabelaServicosLida {
        QString arquivo;
        QStringList linhas;
        bool valida = false;
    };
    const QStringList& TabelaServicosDaResposta();
    TabelaServicosLida FTabelaServicos;
    // The city's zone with the table and code it was looked up for.
    mutable FusoGuardado FFuso;
};

#undef TALVEX_NFSE_GANCHOS

} // namespace talvex::nfse
