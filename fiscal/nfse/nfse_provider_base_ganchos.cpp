// The provider base's default hooks: signing, schema validation, the identifier and fragment builders, the
// URL and schema folder of a method, and the batch built without sending.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfse/nfse_conversao.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_reader.h"

#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/convert_error.h"
#include "platform/net/ssl.h"
#include "platform/net/ssl_exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {
// Shared by the default Preparar hooks and by ValidarMensagemSchema, so that a refused operation
// reads the same, with code X001, whichever of the two refuses it.
const QString kNaoImplementado = QStringLiteral("Serviço não implementado pelo Provedor.");

// An empty path stays empty: a slash added to it would turn a path relative to the working folder
// into one from the root. A path that already ends in a slash comes back as it is, so calls can be
// nested, as GetSchemaPath and ValidarMensagemSchema do.
QString comBarra(QString s) {
    if (!s.isEmpty() && !s.endsWith(QLatin1Char('/')))
        s += QLatin1Char('/');
    return s;
}

// The name an element stands under in the text: the one given when it is there, else the first under any
// prefix (or none), else the one given.
QString nomeNoTexto(const QString& xml, const QString& nome, const QString& local) {
    // With an empty local name the second pattern below would match the start of an end tag and
    // capture an empty name, so the search is skipped.
    if (local.isEmpty())
        return nome;
    // The character after the name must be a blank, a closing bracket or a slash, so that a search
    // for LoteRps does not stop at a longer name such as LoteRpsEnvio. The name is escaped because
    // a dot in it would otherwise match any character.
    const QRegularExpression exato(QLatin1Char('<') + QRegularExpression::escape(nome) +
                                   QStringLiteral("[\\s>/]"));
    if (exato.match(xml).hasMatch())
        return nome;
    // Asked for ns:Lote with local name Lote, in a text that writes tc:Lote, the exact search
    // fails and this one captures tc:Lote, prefix included. The first match in document order
    // wins, so an element of the same local name nested deeper is not the one chosen.
    const QRegularExpression qualquer(QStringLiteral("<((?:[\\w.-]+:)?") + QRegularExpression::escape(local) +
                                      QStringLiteral(")[\\s>/]"));
    const QRegularExpressionMatch m = qualquer.match(xml);
    return m.hasMatch() ? m.captured(1) : nome;
}

// A namespace declaration in a start tag: the prefix with its colon (empty for the default) and the value.
const QRegularExpression& kDeclaracao() {
    // Group 1 keeps the colon (":tc" for the prefix tc) and is empty for the default namespace;
    // group 2 keeps its quotes, single or double. Callers that want the bare prefix or value drop
    // those characters themselves. The leading blank is required, so a declaration at the very
    // start of a text is not found.
    static const QRegularExpression d(QStringLiteral(R"re(\sxmlns(:[\w.-]+)?\s*=\s*("[^"]*"|'[^']*'))re"));
    return d;
}
} // namespace

// A provider that offers an operation overrides its Preparar; the others refuse it.
#define TALVEX_NFSE_PADRAO(Op, Resposta)                                                                     \
    void TRUVeNFSeXProvider::Preparar##Op(Resposta& R) {                                                     \
        AdicionarErro(R, QStringLiteral("X001"), kNaoImplementado);                                          \
    }                                                                                                        \
    void TRUVeNFSeXProvider::GerarMsgDados##Op(Resposta&, TNFSeParamsResponse&) {}                           \
    void TRUVeNFSeXProvider::TratarRetorno##Op(Resposta&) {}

// Each line below defines three hooks for one operation. The default Preparar leaves an X001 error
// and the other two do nothing. GeraLote shows what the error is for: with one recorded, neither
// signing nor validation runs. A provider that overrides Preparar and leaves the other two gets
// their empty bodies.
TALVEX_NFSE_PADRAO(Emite, TNFSeEmiteResponse)
TALVEX_NFSE_PADRAO(ConsultaSituacao, TNFSeConsultaSituacaoResponse)
TALVEX_NFSE_PADRAO(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)
TALVEX_NFSE_PADRAO(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)
TALVEX_NFSE_PADRAO(ConsultaNFSe, TNFSeConsultaNFSeResponse)
TALVEX_NFSE_PADRAO(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse)
TALVEX_NFSE_PADRAO(CancelaNFSe, TNFSeCancelaNFSeResponse)
TALVEX_NFSE_PADRAO(SubstituiNFSe, TNFSeSubstituiNFSeResponse)
TALVEX_NFSE_PADRAO(GerarToken, TNFSeGerarTokenResponse)
TALVEX_NFSE_PADRAO(EnviarEvento, TNFSeEnviarEventoResponse)
TALVEX_NFSE_PADRAO(ConsultarEvento, TNFSeConsultarEventoResponse)
TALVEX_NFSE_PADRAO(ConsultarDFe, TNFSeConsultarDFeResponse)
TALVEX_NFSE_PADRAO(ConsultarParam, TNFSeConsultarParamResponse)
TALVEX_NFSE_PADRAO(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)
TALVEX_NFSE_PADRAO(ObterDANFSE, TNFSeObterDANFSEResponse)
#undef TALVEX_NFSE_PADRAO

// --- signing -----------------------------------------------------------------------------------------------

void TRUVeNFSeXProvider::AssinarMensagem(TNFSeWebserviceResponse& R, bool AFlag, const TDocElement& E,
                                         bool AInfComPrefixo, const QString& APrefixoInf) {
    // The switch is the provider's setting for this one message, passed in by each Assinar hook;
    // when it is off, ArquivoEnvio goes on exactly as Preparar left it.
    if (!AFlag)
        return;
    // The same attribute name must serve both the signature's own Id, built by MontarIdAssinatura,
    // and the call that signs, or the two would refer to different attributes. RpsDaMensagem makes
    // the same choice for a single RPS.
    const QString idAttr = ConfigAssinar.IncluirURI ? ConfigGeral.Identificador : QStringLiteral("ID");
    const QString pfx =
        ConfigMsgDados.Prefixo.isEmpty() ? QString() : ConfigMsgDados.Prefixo + QLatin1Char(':');
    try {
        // The elements are named as the message writes them: a family may give them the types prefix or
        // none, and a name the text does not hold would leave the Id unfound and the whole message signed.
        const QString doc = nomeNoTexto(R.ArquivoEnvio, pfx + E.DocElemento, E.DocElemento);
        // Taken from the message before it is signed, since the value is an argument of the
        // signing call. It is empty when the provider configures no Id for its signatures.
        const QString idSig = MontarIdAssinatura(R.ArquivoEnvio, doc, idAttr);
        // The signed element's prefix is the message prefix when AInfComPrefixo is set, else
        // whatever APrefixoInf brings, colon included. ArquivoEnvio is assigned after Assinar
        // returns, so if it throws, the unsigned message is still there beside the X801 error.
        R.ArquivoEnvio = Owner().SSL().Assinar(
            R.ArquivoEnvio, doc,
            nomeNoTexto(R.ArquivoEnvio, (AInfComPrefixo ? pfx : APrefixoInf) + E.InfElemento, E.InfElemento),
            QString(), QString(), QString(), idAttr, idSig);
    } catch (const std::exception& e) {
        // The failure becomes an error of the answer instead of an exception, unlike the signing
        // of a single RPS in RpsDaMensagem, which lets it reach the caller.
        AdicionarErro(R, QStringLiteral("X801"),
                      QStringLiteral("Erro ao Assinar: ") + QString::fromUtf8(e.what()));
    }
}

// Signs the emission message with the element and switch that belong to its sending mode. The mode
// is first checked against the services the provider declares: one it does not offer leaves the
// message unsigned and adds no error here. Modes outside the four listed count as offered and are
// signed as a single RPS by the default case below.
void TRUVeNFSeXProvider::AssinarEmite(TNFSeEmiteResponse& R) {
    const TRUVeNFSeXServicosDispobilizados& s = ConfigGeral.ServicosDisponibilizados();
    const bool oferecido = [&] {
        switch (R.ModoEnvio) {
        case TmodoEnvio::meTeste:
            return s.TestarEnvio;
        case TmodoEnvio::meLoteSincrono:
            return s.EnviarLoteSincrono;
        case TmodoEnvio::meLoteAssincrono:
            return s.EnviarLoteAssincrono;
        case TmodoEnvio::meUnitario:
            return s.EnviarUnitario;
        default:
            return true;
        }
    }();
    if (!oferecido)
        return;
    // The types prefix with its colon, used in the default case alone, where the signed element is
    // written under it instead of the message prefix.
    const QString pts =
        ConfigMsgDados.PrefixoTS.isEmpty() ? QString() : ConfigMsgDados.PrefixoTS + QLatin1Char(':');
    switch (R.ModoEnvio) {
    // A test sending is signed as an asynchronous batch: same switch, same elements, no prefix on
    // the signed element. The synchronous batch shares the LoteRps switch but has elements of its
    // own and carries the message prefix. If the message writes another prefix, AssinarMensagem
    // still finds the name through nomeNoTexto.
    case TmodoEnvio::meLoteAssincrono:
    case TmodoEnvio::meTeste:
        AssinarMensagem(R, ConfigAssinar.LoteRps, ConfigMsgDados.LoteRps, false);
        break;
    case TmodoEnvio::meLoteSincrono:
        AssinarMensagem(R, ConfigAssinar.LoteRps, ConfigMsgDados.LoteRpsSincrono, true);
        break;
    default:
        AssinarMensagem(R, ConfigAssinar.LoteGerarNFSe, ConfigMsgDados.GerarNFSe, false, pts);
        break;
    }
}

// For the operations with a single message, Nome picks both the signing switch and the element, so
// the two configuration tables must hold a member of the same name. Emission and the query of
// notes are written by hand because their element depends on the mode or the kind of query.
#define TALVEX_NFSE_ASSINAR(Op, Resposta, Nome)                                                              \
    void TRUVeNFSeXProvider::Assinar##Op(Resposta& R) {                                                      \
        AssinarMensagem(R, ConfigAssinar.Nome, ConfigMsgDados.Nome, false);                                  \
    }
TALVEX_NFSE_ASSINAR(ConsultaSituacao, TNFSeConsultaSituacaoResponse, ConsultarSituacao)
TALVEX_NFSE_ASSINAR(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse, ConsultarLote)
TALVEX_NFSE_ASSINAR(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse, ConsultarNFSeRps)
TALVEX_NFSE_ASSINAR(ConsultaLinkNFSe, TNFSeConsultaLinkNFSeResponse, ConsultarLinkNFSe)
TALVEX_NFSE_ASSINAR(CancelaNFSe, TNFSeCancelaNFSeResponse, CancelarNFSe)
TALVEX_NFSE_ASSINAR(SubstituiNFSe, TNFSeSubstituiNFSeResponse, SubstituirNFSe)
TALVEX_NFSE_ASSINAR(GerarToken, TNFSeGerarTokenResponse, GerarToken)
TALVEX_NFSE_ASSINAR(EnviarEvento, TNFSeEnviarEventoResponse, EnviarEvento)
TALVEX_NFSE_ASSINAR(ConsultarEvento, TNFSeConsultarEventoResponse, ConsultarEvento)
TALVEX_NFSE_ASSINAR(ConsultarDFe, TNFSeConsultarDFeResponse, ConsultarDFe)
TALVEX_NFSE_ASSINAR(ConsultarParam, TNFSeConsultarParamResponse, ConsultarParam)
TALVEX_NFSE_ASSINAR(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse, ConsultarSeqRps)
TALVEX_NFSE_ASSINAR(ObterDANFSE, TNFSeObterDANFSEResponse, ObterDANFSE)
#undef TALVEX_NFSE_ASSINAR

void TRUVeNFSeXProvider::AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& R) {
    // The kind of query picks the switch and the element together. A query by period goes out as
    // the one by range, with that one's settings; any kind without a case of its own is signed as
    // the plain ConsultarNFSe.
    switch (R.InfConsultaNFSe().tpConsulta) {
    case TtpConsulta::tcPorFaixa:
    case TtpConsulta::tcPorPeriodo:
        AssinarMensagem(R, ConfigAssinar.ConsultarNFSePorFaixa, ConfigMsgDados.ConsultarNFSePorFaixa, false);
        break;
    case TtpConsulta::tcServicoPrestado:
        AssinarMensagem(R, ConfigAssinar.ConsultarNFSeServicoPrestado,
                        ConfigMsgDados.ConsultarNFSeServicoPrestado, false);
        break;
    case TtpConsulta::tcServicoTomado:
        AssinarMensagem(R, ConfigAssinar.ConsultarNFSeServicoTomado,
                        ConfigMsgDados.ConsultarNFSeServicoTomado, false);
        break;
    default:
        AssinarMensagem(R, ConfigAssinar.ConsultarNFSe, ConfigMsgDados.ConsultarNFSe, false);
        break;
    }
}

// --- methods: element, schema, URL -------------------------------------------------------------------------

TDocElement* TRUVeNFSeXProvider::ElementoDoMetodo(TMetodo m) {
    // The pointer leads into ConfigMsgDados itself, so writing through it changes the provider's
    // configuration, which is how DefinirTodosNameSpaces works. Callers must allow for null: a
    // test sending has no element of its own, and ValidarMensagemSchema then falls back to the
    // default namespace.
    TConfigMsgDados& d = ConfigMsgDados;
    switch (m) {
    case TMetodo::tmRecepcionar:
        return &d.LoteRps;
    case TMetodo::tmConsultarSituacao:
        return &d.ConsultarSituacao;
    case TMetodo::tmConsultarLote:
        return &d.ConsultarLote;
    case TMetodo::tmConsultarNFSePorRps:
        return &d.ConsultarNFSeRps;
    case TMetodo::tmConsultarNFSe:
        return &d.ConsultarNFSe;
    case TMetodo::tmConsultarNFSePorFaixa:
        return &d.ConsultarNFSePorFaixa;
    case TMetodo::tmConsultarNFSeServicoPrestado:
        return &d.ConsultarNFSeServicoPrestado;
    case TMetodo::tmConsultarNFSeServicoTomado:
        return &d.ConsultarNFSeServicoTomado;
    case TMetodo::tmCancelarNFSe:
        return &d.CancelarNFSe;
    case TMetodo::tmGerar:
        return &d.GerarNFSe;
    case TMetodo::tmRecepcionarSincrono:
        return &d.LoteRpsSincrono;
    case TMetodo::tmSubstituirNFSe:
        return &d.SubstituirNFSe;
    case TMetodo::tmAbrirSessao:
        return &d.AbrirSessao;
    case TMetodo::tmFecharSessao:
        return &d.FecharSessao;
    case TMetodo::tmGerarToken:
        return &d.GerarToken;
    case TMetodo::tmEnviarEvento:
        return &d.EnviarEvento;
    case TMetodo::tmConsultarEvento:
        return &d.ConsultarEvento;
    case TMetodo::tmConsultarDFe:
        return &d.ConsultarDFe;
    case TMetodo::tmConsultarParam:
        return &d.ConsultarParam;
    case TMetodo::tmConsultarSeqRps:
        return &d.ConsultarSeqRps;
    case TMetodo::tmConsultarLinkNFSe:
        return &d.ConsultarLinkNFSe;
    case TMetodo::tmConsultarNFSePorChave:
        return &d.ConsultarNFSePorChave;
    case TMetodo::tmObterDANFSE:
        return &d.ObterDANFSE;
    default:
        return nullptr; // tmGerarLote, tmTeste, tmTodos
    }
}

QString* TRUVeNFSeXProvider::SchemaDoMetodo(TMetodo m) {
    // Unlike ElementoDoMetodo, this one returns a valid pointer for any method, because whatever
    // has no case gets the test schema; ValidarMensagemSchema dereferences it without a check and
    // relies on that. A method added to the enumeration needs a case here, or it would be
    // validated against Teste.
    TConfigSchemas& s = ConfigSchemas;
    switch (m) {
    case TMetodo::tmRecepcionar:
        return &s.Recepcionar;
    case TMetodo::tmConsultarSituacao:
        return &s.ConsultarSituacao;
    case TMetodo::tmConsultarLote:
        return &s.ConsultarLote;
    case TMetodo::tmConsultarNFSePorRps:
        return &s.ConsultarNFSeRps;
    case TMetodo::tmConsultarNFSe:
        return &s.ConsultarNFSe;
    case TMetodo::tmConsultarNFSePorFaixa:
        return &s.ConsultarNFSePorFaixa;
    case TMetodo::tmConsultarNFSeServicoPrestado:
        return &s.ConsultarNFSeServicoPrestado;
    case TMetodo::tmConsultarNFSeServicoTomado:
        return &s.ConsultarNFSeServicoTomado;
    case TMetodo::tmCancelarNFSe:
        return &s.CancelarNFSe;
    case TMetodo::tmGerar:
        return &s.GerarNFSe;
    case TMetodo::tmRecepcionarSincrono:
        return &s.RecepcionarSincrono;
    case TMetodo::tmSubstituirNFSe:
        return &s.SubstituirNFSe;
    case TMetodo::tmAbrirSessao:
        return &s.AbrirSessao;
    case TMetodo::tmFecharSessao:
        return &s.FecharSessao;
    case TMetodo::tmGerarToken:
        return &s.GerarToken;
    case TMetodo::tmEnviarEvento:
        return &s.EnviarEvento;
    case TMetodo::tmConsultarEvento:
        return &s.ConsultarEvento;
    case TMetodo::tmConsultarDFe:
        return &s.ConsultarDFe;
    case TMetodo::tmConsultarParam:
        return &s.ConsultarParam;
    case TMetodo::tmConsultarSeqRps:
        return &s.ConsultarSeqRps;
    case TMetodo::tmConsultarLinkNFSe:
        return &s.ConsultarLinkNFSe;
    case TMetodo::tmConsultarNFSePorChave:
        return &s.ConsultarNFSePorChave;
    case TMetodo::tmObterDANFSE:
        return &s.ObterDANFSE;
    default:
        return &s.Teste;
    }
}

QString TRUVeNFSeXProvider::ObterURLPorMetodo(TMetodo m) {
    // Environment code 2 takes the homologation table and any other code the production one.
    // URLDoMetodo tests the same code for its message, so the two must change together.
    const TWebserviceInfo& w = Owner().Configuracoes().WebServices().AmbienteCodigo() == 2
                                   ? ConfigWebServices.Homologacao()
                                   : ConfigWebServices.Producao();
    // Returns the table's text untouched, which may be empty or the "*" mark; URLDoMetodo is the
    // one that turns either into an exception. Here the test sending has an address of its own,
    // while it has no element in ElementoDoMetodo.
    switch (m) {
    case TMetodo::tmRecepcionar:
        return w.Recepcionar;
    case TMetodo::tmConsultarSituacao:
        return w.ConsultarSituacao;
    case TMetodo::tmConsultarLote:
        return w.ConsultarLote;
    case TMetodo::tmConsultarNFSePorRps:
        return w.ConsultarNFSeRps;
    case TMetodo::tmConsultarNFSe:
        return w.ConsultarNFSe;
    case TMetodo::tmConsultarNFSePorFaixa:
        return w.ConsultarNFSePorFaixa;
    case TMetodo::tmConsultarNFSeServicoPrestado:
        return w.ConsultarNFSeServicoPrestado;
    case TMetodo::tmConsultarNFSeServicoTomado:
        return w.ConsultarNFSeServicoTomado;
    case TMetodo::tmCancelarNFSe:
        return w.CancelarNFSe;
    case TMetodo::tmGerar:
        return w.GerarNFSe;
    case TMetodo::tmRecepcionarSincrono:
        return w.RecepcionarSincrono;
    case TMetodo::tmSubstituirNFSe:
        return w.SubstituirNFSe;
    case TMetodo::tmAbrirSessao:
        return w.AbrirSessao;
    case TMetodo::tmFecharSessao:
        return w.FecharSessao;
    case TMetodo::tmTeste:
        return w.TesteEnvio;
    case TMetodo::tmGerarToken:
        return w.GerarToken;
    case TMetodo::tmEnviarEvento:
        return w.EnviarEvento;
    case TMetodo::tmConsultarEvento:
        return w.ConsultarEvento;
    case TMetodo::tmConsultarDFe:
        return w.ConsultarDFe;
    case TMetodo::tmConsultarParam:
        return w.ConsultarParam;
    case TMetodo::tmConsultarSeqRps:
        return w.ConsultarSeqRps;
    case TMetodo::tmConsultarLinkNFSe:
        return w.ConsultarLinkNFSe;
    case TMetodo::tmConsultarNFSePorChave:
        return w.ConsultarNFSePorChave;
    case TMetodo::tmObterDANFSE:
        return w.ObterDANFSE;
    default:
        return QString(); // tmGerarLote, tmTodos
    }
}

// Turns an exception caught while handling an answer into one X999 error. AAoCarregar tells a text
// that would not load as XML from a value that failed later, in the reading of a loaded document.
// In the first case the exception's own text is dropped for a fixed sentence; in the second it is
// kept for the two known exception types, and any other gets a general sentence.
void TRUVeNFSeXProvider::AdicionarFalhaLeitura(TNFSeWebserviceResponse& R, const std::exception& e,
                                               bool AAoCarregar) {
    QString motivo;
    if (AAoCarregar)
        motivo = QStringLiteral("a resposta do WebService não pôde ser lida como XML (está incompleta, "
                                "malformada ou não é um documento XML).");
    else if (const auto* c = dynamic_cast<const EConvertError*>(&e))
        // The reader's text names the element and the value.
        motivo = QStringLiteral("a resposta do WebService traz um valor que não pôde ser lido (%1).")
                     .arg(c->Message());
    else if (const auto* r = dynamic_cast<const ERUVeException*>(&e))
        motivo = r->Message();
    else
        motivo = QStringLiteral("falha inesperada ao ler a resposta do WebService.");
    AdicionarErro(R, QStringLiteral("X999"), QStringLiteral("Erro de Conexão: ") + motivo);
}

namespace {

// An answer that is a CDATA section as a whole (what the transport keeps of an operation's result holding
// only one) put inside an element, so that it parses and its document is read out of it.
QString semCDATAporFora(const QString& t) {
    // A CDATA section cannot stand at the top of an XML document, so without an element around it
    // the parser would reject the whole answer. Blanks are trimmed for the test, and a text that
    // is not such a section is returned untrimmed.
    const QString r = t.trimmed();
    return r.startsWith(QLatin1String("<![CDATA[")) ? QStringLiteral("<a>") + r + QStringLiteral("</a>") : t;
}

} // namespace

// Loads the answer into a document the caller owns. Null means that nothing can be read and that
// the reason has already been added to R, so a caller adds no error of its own. With AEnvolver the
// text is put inside an element of that name first, which lets an answer made of several sibling
// elements parse as one document.
std::unique_ptr<TRUVeXmlDocument> TRUVeNFSeXProvider::DocumentoDaResposta(TNFSeWebserviceResponse& R,
                                                                          const QString& AEnvolver) {
    if (R.ArquivoRetorno.trimmed().isEmpty()) {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return nullptr;
    }
    try {
        // Nothing is decoded before the parser.
        const QString t = AEnvolver.isEmpty()
                              ? R.ArquivoRetorno
                              : QLatin1Char('<') + AEnvolver + QLatin1Char('>') + R.ArquivoRetorno +
                                    QStringLiteral("</") + AEnvolver + QLatin1Char('>');
        // A text already wrapped in AEnvolver needs no further element, since a CDATA section in
        // it has a parent by then.
        std::unique_ptr<TRUVeXmlDocument> doc =
            TNFSeRClass::DocumentoDoTexto(AEnvolver.isEmpty() ? semCDATAporFora(t) : t);
        if (doc && doc->Root()) {
            // Embedded documents are opened before the namespace is checked: the check looks at
            // the root and at wrappers with a single child, and a foreign document still held as
            // text would pass unnoticed.
            AbrirDocumentosEmbutidos(*doc);
            return RecusarNamespaceDeFora(R, *doc) ? nullptr : std::move(doc);
        }
        // Reached when the parser raised nothing but gave no root. The first 300 characters of the
        // answer go into the message, so that a plain-text refusal from the server can be read
        // there.
        AdicionarErro(R, QStringLiteral("X999"),
                      QStringLiteral("Erro de Conexão: a resposta da prefeitura não é um documento XML: ") +
                          R.ArquivoRetorno.trimmed().left(300));
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, true);
    }
    return nullptr;
}

// Does the work of DocumentoDaResposta on a document the caller supplies. The node returned
// belongs to doc and lasts no longer than it. Null comes with an error already in R: X201 for an
// empty answer or a document without a root, X999 for a text that fails to load, X231 for a
// foreign namespace.
TRUVeXmlNode* TRUVeNFSeXProvider::RespostaXml(TNFSeWebserviceResponse& R, TRUVeXmlDocument& doc) {
    const QString texto = R.ArquivoRetorno.trimmed();
    const auto vazio = [&R] {
        AdicionarErro(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
        return nullptr;
    };
    if (texto.isEmpty())
        return vazio();
    try {
        // A document escaped as a whole reads as the document it is.
        const std::unique_ptr<TRUVeXmlDocument> aberto =
            texto.startsWith(QLatin1String("&lt;")) ? TNFSeRClass::DocumentoDoTexto(texto) : nullptr;
        // LoadFromXml receives UTF-8 bytes in the second case, converted from a text already
        // decoded.
        doc.LoadFromXml(aberto && aberto->Root() ? aberto->Xml() : semCDATAporFora(texto).toUtf8());
        AbrirDocumentosEmbutidos(doc);
    } catch (const std::exception& e) {
        AdicionarFalhaLeitura(R, e, true);
        return nullptr;
    }
    if (doc.Root() && RecusarNamespaceDeFora(R, doc))
        return nullptr;
    return doc.Root() ? doc.Root() : vazio();
}

// The address to call, or an exception: unlike most checks here, a missing address is thrown and
// not added to an answer, since the method receives no answer to add it to.
QString TRUVeNFSeXProvider::URLDoMetodo(TMetodo AMetodo) {
    const QString u = ObterURLPorMetodo(AMetodo);
    // "*" is the services table's mark of a method without an address of its own.
    if (!u.isEmpty() && u != QLatin1String("*"))
        return u;
    // Named by the environment whose address was looked up.
    throw ERUVeDFeException(
        Owner().Configuracoes().WebServices().AmbienteCodigo() == 2
            ? QStringLiteral(
                  "Não informado a URL de Homologação, favor entrar em contato com a Prefeitura ou "
                  "Provedor.")
            : QStringLiteral("Não informado a URL de Produção, favor entrar em contato com a Prefeitura ou "
                             "Provedor."));
}

// Builds folder, provider and version, each closed by a slash: a schema folder "schemas", provider
// "X" and version text "v2" give "schemas/X/v2/". With APIPropria the fixed name PadraoNacional
// takes the provider's place. An empty schema folder leaves a relative path that starts at the
// provider's name.
QString TRUVeNFSeXProvider::GetSchemaPath() {
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    QString r = comBarra(c.Arquivos().PathSchemas());
    r += c.Geral().APIPropria() ? QStringLiteral("PadraoNacional") : c.Geral().xProvedor();
    r = comBarra(r) + VersaoNFSeParaTexto(c.Geral().Versao());
    return comBarra(r);
}

void TRUVeNFSeXProvider::DefinirTodosNameSpaces(const QString& ANameSpace) {
    // Every method listed must have a case in ElementoDoMetodo, because its result is dereferenced
    // without a check. The test sending, tmGerarLote and tmTodos return null there and so are left
    // out; adding one of them to this list would crash.
    for (TMetodo m : {TMetodo::tmRecepcionar,
                      TMetodo::tmConsultarSituacao,
                      TMetodo::tmConsultarLote,
                      TMetodo::tmConsultarNFSePorRps,
                      TMetodo::tmConsultarNFSe,
                      TMetodo::tmConsultarNFSePorFaixa,
                      TMetodo::tmConsultarNFSeServicoPrestado,
                      TMetodo::tmConsultarNFSeServicoTomado,
                      TMetodo::tmCancelarNFSe,
                      TMetodo::tmGerar,
                      TMetodo::tmRecepcionarSincrono,
                      TMetodo::tmSubstituirNFSe,
                      TMetodo::tmAbrirSessao,
                      TMetodo::tmFecharSessao,
                      TMetodo::tmGerarToken,
                      TMetodo::tmEnviarEvento,
                      TMetodo::tmConsultarEvento,
                      TMetodo::tmConsultarDFe,
                      TMetodo::tmConsultarParam,
                      TMetodo::tmConsultarSeqRps,
                      TMetodo::tmConsultarLinkNFSe,
                      TMetodo::tmConsultarNFSePorChave,
                      TMetodo::tmObterDANFSE})
        ElementoDoMetodo(m)->xmlns = ANameSpace;
    // The RPS and the default namespace are no method's element, so they are set apart. The
    // default is what ValidarMensagemSchema uses for a method without an element, such as the test
    // sending.
    ConfigMsgDados.XmlRps.xmlns = ANameSpace;
    FDefaultNameSpaceURI = ANameSpace;
}

// --- validation --------------------------------------------------------------------------------------------

void TRUVeNFSeXProvider::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo m) {
    // With validation switched off nothing below runs, so neither a missing schema file nor the
    // "***" mark is reported.
    if (!ConfigSchemas.Validar)
        return;
    const TDocElement* e = ElementoDoMetodo(m);
    // Set on the shared SSL object right before Validar, on each call, since it would otherwise
    // keep the namespace of the message validated before.
    Owner().SSL().NameSpaceURI = e ? e->xmlns : FDefaultNameSpaceURI;
    const QString nome = *SchemaDoMetodo(m);
    // Three asterisks in the schema table mark a method the provider does not have, and the
    // message is refused with the same X001 as a default Preparar.
    if (nome == QStringLiteral("***")) {
        AdicionarErro(R, QStringLiteral("X001"), kNaoImplementado);
        return;
    }
    const TConfiguracoesNFSe& c = Owner().Configuracoes();
    // The provider and version folders are added when MontarPathSchema is set; otherwise the file
    // is looked for directly in the schema folder. An empty schema name leaves the path of a
    // folder, which is not a file, and so ends in the X800 below.
    const QString arquivo =
        (c.Geral().MontarPathSchema ? comBarra(GetSchemaPath()) : comBarra(c.Arquivos().PathSchemas())) +
        nome;
    // A missing package is the program's fault, but it must not send an unchecked message either.
    if (!QFileInfo(arquivo).isFile()) {
        AdicionarErro(R, QStringLiteral("X800"),
                      QStringLiteral("Erro de Validação: arquivo de schema não encontrado: ") + arquivo);
        return;
    }
    QString erro;
    const bool ok = Owner().SSL().Validar(R.ArquivoEnvio, arquivo, erro);
    // Either sign of trouble counts: a text in erro is an error even when Validar returned true,
    // and a refusal without a text gets a sentence that names the schema.
    if (!erro.isEmpty() || !ok)
        AdicionarErro(R, QStringLiteral("X800"),
                      QStringLiteral("Erro de Validação: ") +
                          (erro.isEmpty() ? QStringLiteral("mensagem rejeitada pelo schema ") + nome : erro));
}

// --- identifiers and fragments -----------------------------------------------------------------------------

QString TRUVeNFSeXProvider::MontarIdAssinatura(const QString& AXml, const QString& AElemento,
                                               const QString& AIdAttr) {
    // Without a configured prefix for signature Ids, the signature gets none. Otherwise the prefix
    // is joined to the value read from the element's Id: with the prefix "Ass_" and the value
    // "R1", the attribute holds Ass_R1. The text starts with a blank so that it can be placed
    // straight into a start tag.
    if (ConfigAssinar.IdSignatureValue.isEmpty())
        return QString();
    const QString attr = AIdAttr.isEmpty() ? QStringLiteral("Id") : AIdAttr;
    return QStringLiteral(" Id=\"") + ConfigAssinar.IdSignatureValue +
           RUVeDFeUtil::ExtrairURI(AXml, AElemento, attr) + QLatin1Char('"');
}

// The batch's Id attribute, ready to follow a tag's name: with Identificador "Id" and batch 15 the
// value is Lote_15. A provider without an Identificador uses no Ids, and the empty text leaves the
// tag bare.
QString TRUVeNFSeXProvider::MontarIdLote(const QString& ALote) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"Lote_") +
           EscaparTextoXml(ALote) + QLatin1Char('"');
}

// Same form as the batch's Id, with the three parts joined without a separator: "12", "34" and "5"
// give Canc_12345. The parts are escaped after they are joined.
QString TRUVeNFSeXProvider::MontarIdCancelamento(const QString& A, const QString& B, const QString& C) {
    if (ConfigGeral.Identificador.isEmpty())
        return QString();
    return QLatin1Char(' ') + ConfigGeral.Identificador + QStringLiteral("=\"Canc_") +
           EscaparTextoXml(A + B + C) + QLatin1Char('"');
}

// Rewrites the RPS's outer start and end tags under the types prefix. With prefix tc, an Rps whose
// default namespace is urn:a becomes tc:Rps, keeps that default and declares tc for urn:a as well.
// RpsDaMensagem calls it twice, before signing and on the way out, so a second pass must leave the
// text as it is or the signature would no longer match.
QString TRUVeNFSeXProvider::AjustarPrefixoRps(const QString& ARps) {
    const qsizetype fim = ARps.indexOf(QLatin1Char('>'));
    const QString inicio = fim < 0 ? QString() : ARps.left(fim);
    const QString& pts = ConfigMsgDados.PrefixoTS;
    // Only an RPS element is renamed: a layout whose document is another element (the national DPS) keeps it.
    static const QRegularExpression ehRps(QStringLiteral(R"re(^\s*<(?:[\w.-]+:)?Rps[\s>/])re"));
    if (!ehRps.match(ARps).hasMatch())
        return ARps;
    // The end tag goes with the start tag, whatever prefix it had.
    const auto comFecho = [&](const QString& nome) {
        // The end tag is looked for at the very end of the text, so the end tag of an Rps nested
        // inside is left alone.
        QString corpo = fim < 0 ? ARps : ARps.mid(fim + 1);
        static const QRegularExpression fecho(QStringLiteral(R"re(</([\w.-]+:)?Rps\s*>\s*$)re"));
        const QRegularExpressionMatch f = fecho.match(corpo);
        if (f.hasMatch())
            corpo.replace(f.capturedStart(), f.capturedLength(),
                          QStringLiteral("</") + nome + QLatin1Char('>'));
        return corpo;
    };
    // Without a types prefix the start tag is rebuilt bare, and the end tag follows it.
    if (pts.isEmpty())
        return QStringLiteral("<Rps>") + comFecho(QStringLiteral("Rps"));
    // Only the outer element is renamed (an ABRASF 2 RPS holds an Rps of its own). Its namespace
    // declarations stay, so that what it holds keeps the namespace it was written and signed in, and the
    // prefix is declared on it, for the element's own namespace, unless it already is. Rewriting a prefixed
    // RPS again changes nothing.
    static const QRegularExpression nomeInicio(QStringLiteral(R"re(^\s*<(?:([\w.-]+):)?Rps\b)re"));
    // The prefix the element came with, empty if none. It tells which of the declarations below
    // gives the element's own namespace, the one the new prefix must stand for.
    const QString proprio = nomeInicio.match(inicio).captured(1);
    QString declaracoes;
    QString doElemento;
    bool declarado = false;
    for (auto it = kDeclaracao().globalMatch(inicio); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        declaracoes += QLatin1Char(' ') + d.captured(0).trimmed();
        const QString prefixo = d.captured(1).mid(1);
        if (prefixo == proprio)
            doElemento = d.captured(2).mid(1, d.captured(2).size() - 2);
        if (!prefixo.isEmpty() && prefixo == pts)
            declarado = true;
    }
    // The value read from the tag is already XML text.
    const QString uri = doElemento.isEmpty() ? EscaparTextoXml(ConfigMsgDados.XmlRps.xmlns) : doElemento;
    // The namespace found on the element goes first, and the configured one is a fallback. It is
    // escaped there because it is plain text, while the other was read from a tag and would be
    // escaped twice.
    if (!declarado && !uri.isEmpty())
        declaracoes += QStringLiteral(" xmlns:") + pts + QStringLiteral("=\"") + uri + QLatin1Char('"');
    // With no namespace to bind the prefix to, a prefixed name would leave the document unreadable.
    const QString nome = declarado || !uri.isEmpty() ? pts + QStringLiteral(":Rps") : QStringLiteral("Rps");
    return QLatin1Char('<') + nome + declaracoes + QLatin1Char('>') + comFecho(nome);
}

// A hook for providers that must change the finished message; the default returns it unchanged for
// every method.
QString TRUVeNFSeXProvider::AjustarArquivoEnvio(const QString& AMensagem, TMetodo) {
    return AMensagem;
}

QString TRUVeNFSeXProvider::MontarCabecalho(const QString& ANameSpace) {
    // The caller's namespace wins, and the RPS one stands in when none is given. All values are
    // escaped, since they come from configuration and end up in attributes and text.
    const QString ns = ANameSpace.isEmpty() ? ConfigMsgDados.XmlRps.xmlns : ANameSpace;
    return QStringLiteral("<cabecalho versao=\"") + EscaparTextoXml(ConfigWebServices.VersaoAtrib) +
           QStringLiteral("\" xmlns=\"") + EscaparTextoXml(ns) + QStringLiteral("\"><versaoDados>") +
           EscaparTextoXml(ConfigWebServices.VersaoDados) + QStringLiteral("</versaoDados></cabecalho>");
}

// Keeps the digits alone, so a document typed with dots, slashes or dashes works as well. Fourteen
// digits give a Cnpj element and any other count a Cpf one; a text without digits gives nothing,
// so that no empty element is sent. APrefixo must bring its own colon.
QString TRUVeNFSeXProvider::MontarTagCpfCnpj(const QString& ADocumento, const QString& APrefixo) {
    QString d;
    for (QChar c : ADocumento)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            d += c;
    if (d.isEmpty())
        return QString();
    const QString tag = d.size() == 14 ? QStringLiteral("Cnpj") : QStringLiteral("Cpf");
    return QLatin1Char('<') + APrefixo + tag + QLatin1Char('>') + d + QStringLiteral("</") + APrefixo + tag +
           QLatin1Char('>');
}

QString TRUVeNFSeXProvider::MontarTagInscricaoMunicipal(const QString& AInscricao, const QString& APrefixo) {
    if (AInscricao.isEmpty())
        return QString();
    return QLatin1Char('<') + APrefixo + QStringLiteral("InscricaoMunicipal>") + EscaparTextoXml(AInscricao) +
           QStringLiteral("</") + APrefixo + QStringLiteral("InscricaoMunicipal>");
}

// For operations refused by an exception instead of an X001 error. The status goes back to idle
// first, because nothing after the throw would do it here.
void TRUVeNFSeXProvider::Recusar(const QString& AServico) {
    Owner().SetStatus(TStatusRUVeNFSe::stNFSeIdle);
    throw ERUVeDFeException(QStringLiteral("Serviço %1 não implementado para este provedor.").arg(AServico));
}

// --- the emission's shared steps ---------------------------------------------------------------------------

bool TRUVeNFSeXProvider::ConferirQuantidadeRps(TNFSeEmiteResponse& R, int n) {
    // The count before the checks is kept so that the result speaks of these checks alone: errors
    // already in R do not make it false.
    const int antes = R.Erros().Count();
    if (n < 1)
        AdicionarErro(R, QStringLiteral("X002"), QStringLiteral("Nenhum RPS adicionado ao componente."));
    // The limit itself is allowed: with MaxRps 50, fifty pass and fifty-one do not. MaxRps must be
    // filled in beforehand, as GeraLote does from the limit of the mode in use.
    if (R.MaxRps < n)
        AdicionarErro(
            R, QStringLiteral("X003"),
            QStringLiteral("Conjunto de RPS transmitidos (máximo de %1 RPS) excedido. Quantidade atual: %2")
                .arg(R.MaxRps)
                .arg(n));
    return R.Erros().Count() == antes;
}

// The checks do not stop at the first failure, so the user sees them all at once. An empty batch
// with MinRps 1 and no batch number gets X111, X002 and X005 together. A unitary sending has no
// minimum beyond the one RPS that ConferirQuantidadeRps asks for.
bool TRUVeNFSeXProvider::ConferirRpsDoEnvio(TNFSeEmiteResponse& R, int n) {
    const int antes = R.Erros().Count();
    if (R.NumeroLote.isEmpty())
        AdicionarErro(R, QStringLiteral("X111"), QStringLiteral("Número do Lote não informado."));
    ConferirQuantidadeRps(R, n);
    if (n < R.MinRps && R.ModoEnvio != TmodoEnvio::meUnitario)
        AdicionarErro(R, QStringLiteral("X005"),
                      QStringLiteral("Conjunto de RPS transmitidos (mínimo de %1 RPS). Quantidade atual: %2")
                          .arg(R.MinRps)
                          .arg(n));
    return R.Erros().Count() == antes;
}

// Stops at the first missing field, unlike the emission's checks: without a number, the series is
// not looked at.
bool TRUVeNFSeXProvider::ConferirRpsDaConsulta(TNFSeConsultaNFSeporRpsResponse& R) {
    if (R.NumeroRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X102"), QStringLiteral("Número do RPS/DPS não informado."));
        return false;
    }
    if (R.SerieRps.isEmpty()) {
        AdicionarErro(R, QStringLiteral("X103"), QStringLiteral("Série do Rps não informada."));
        return false;
    }
    return true;
}

namespace {

// Removes a declaration at the start, with any blanks before it. RpsDaMensagem needs this because
// a declaration is allowed only at the very beginning of a document, and each RPS ends up inside a
// larger message.
QString semDeclaracaoXml(QString xml) {
    static const QRegularExpression d(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    return xml.remove(d);
}

bool declaraUtf8(const QString& xml) {
    // The first 60 characters are enough for a usual declaration, and lower case makes UTF-8 and
    // utf-8 alike. The charset is searched from the word encoding onwards, so that the same
    // letters earlier in the text do not count.
    const QString inicio = xml.left(60).toLower();
    const qsizetype e = inicio.indexOf(QLatin1String("encoding"));
    return inicio.startsWith(QLatin1String("<?xml")) && e >= 0 &&
           inicio.indexOf(QLatin1String("utf-8"), e) > e;
}

// The declarations of ADeclaracoes whose prefix (or default) the element's start tag does not declare,
// added to that tag.
QString comDeclaracoes(const QString& elemento, const QString& declaracoes) {
    if (declaracoes.isEmpty())
        return elemento;
    // Matches the name and every whole attribute, quoted values included, up to the closing
    // bracket or slash. A bracket inside a value therefore does not end the tag early, and the
    // match's length is the place to insert.
    static const QRegularExpression inicio(
        QStringLiteral(R"re(^<[\w.:-]+(\s+[\w.:-]+\s*=\s*("[^"]*"|'[^']*'))*\s*)re"));
    const QRegularExpressionMatch t = inicio.match(elemento);
    if (!t.hasMatch())
        return elemento;
    // Prefixes are compared and not values, since an element may not declare the same prefix
    // twice. If the tag declares the default and the message brings the default and tc, tc alone
    // is added. Each one added joins the set too, so a repeat within declaracoes is dropped.
    QSet<QString> declarados;
    for (auto it = kDeclaracao().globalMatch(t.captured(0)); it.hasNext();)
        declarados.insert(it.next().captured(1));
    QString novas;
    for (auto it = kDeclaracao().globalMatch(declaracoes); it.hasNext();) {
        const QRegularExpressionMatch d = it.next();
        if (!declarados.contains(d.captured(1))) {
            declarados.insert(d.captured(1));
            novas += QLatin1Char(' ') + d.captured(0).trimmed();
        }
    }
    QString r = elemento;
    return r.insert(t.capturedLength(), novas);
}

} // namespace

// One declaration, led by a blank so that several can be joined: the default namespace when x is
// empty, otherwise the prefix x, given without its colon.
QString TRUVeNFSeXProvider::DeclaracaoNameSpace(const QString& u, const QString& x) {
    return x.isEmpty() ? QStringLiteral(" xmlns=\"") + EscaparTextoXml(u) + QLatin1Char('"')
                       : QStringLiteral(" xmlns:") + x + QStringLiteral("=\"") + EscaparTextoXml(u) +
                             QLatin1Char('"');
}

// Fills in the declarations and prefixes of the message. With element namespace urn:a, message
// prefix ns, RPS namespace urn:b and types prefix tc, NameSpace declares ns for urn:a and tc for
// urn:b, Prefixo is "ns:" and Prefixo2 is "tc:". NameSpace is appended to after the first step, so
// P should arrive with it empty.
void TRUVeNFSeXProvider::DefinirNameSpacesMensagem(TNFSeParamsResponse& P, const TDocElement& E,
                                                   const QString& ACompara) {
    const TConfigMsgDados& m = ConfigMsgDados;
    if (!E.xmlns.isEmpty()) {
        P.NameSpace = DeclaracaoNameSpace(E.xmlns, m.Prefixo);
        if (!m.Prefixo.isEmpty())
            P.Prefixo = m.Prefixo + QLatin1Char(':');
    }
    const QString& rps = m.XmlRps.xmlns;
    const QString& pts = m.PrefixoTS;
    if (pts.isEmpty()) {
        // Without a types prefix the RPS namespace can only be the default one, so it is declared
        // just when the message's own went under a prefix; two defaults in one tag would be
        // malformed. It is also left out when it equals ACompara.
        if (!rps.isEmpty() && rps != ACompara && !m.Prefixo.isEmpty())
            P.NameSpace += DeclaracaoNameSpace(rps, QString());
        return;
    }
    // The types prefix is declared whenever it is used, unless the message prefix of the same name already
    // is: for the RPS namespace, or without one for the element's, which the RPS then shares. Left
    // undeclared, every t: element of the message would be unreadable.
    if (pts == m.Prefixo && !E.xmlns.isEmpty()) {
        P.Prefixo2 = pts + QLatin1Char(':');
        return;
    }
    const QString uri = rps.isEmpty() ? E.xmlns : rps;
    if (uri.isEmpty())
        return;
    P.NameSpace += DeclaracaoNameSpace(uri, pts);
    P.Prefixo2 = pts + QLatin1Char(':');
}

// Produces one RPS as it will stand in the message: generated, given its declarations, signed if
// asked, stored in the note and written to file. The returned text has no XML declaration, while
// the stored one keeps it. semQuebras is called without a check, so it must hold a function.
QString TRUVeNFSeXProvider::RpsDaMensagem(TNotaFiscal& nota, bool assinar, const QString& ANameSpace,
                                          const std::function<QString(const QString&)>& semQuebras) {
    const TDocElement& e = ConfigMsgDados.XmlRps;
    // Sending is issuing: the rules on what may be issued hold for a document read from outside too, and
    // only the program's own signature goes.
    struct Enviando {
        // Clears dpsDeFora while this method runs and puts the former value back in the
        // destructor, so the note recovers it even when GerarXML or the signing throws.
        TNFSe& n;
        bool antes;
        explicit Enviando(TNFSe& x) : n(x), antes(x.dpsDeFora) { n.dpsDeFora = false; }
        ~Enviando() { n.dpsDeFora = antes; }
    } enviando(nota.NFSe());
    nota.GerarXML();
    QString xml = nota.XmlRps;
    if (!declaraUtf8(xml))
        xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + semDeclaracaoXml(xml);
    // Must come before the signing: a line break taken out of signed content afterwards would
    // change what the signature covers.
    xml = semQuebras(xml);
    // The RPS is signed as the message will carry it: its start tag as adjusted for the message, holding
    // every declaration the message puts in scope around it. Under inclusive canonicalisation the signature
    // covers the namespaces in scope, so an RPS signed with fewer would not verify inside the message.
    xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
          comDeclaracoes(AjustarPrefixoRps(semDeclaracaoXml(xml)), ANameSpace);
    if (assinar) {
        const QString idAttr = ConfigAssinar.IncluirURI ? ConfigGeral.Identificador : QStringLiteral("ID");
        // The Id is looked up from the RPS element by its name as written, prefix and all. The signature
        // goes in the configured element when the RPS holds it below its root (a declaration wrapped in an
        // element of its own), else in the root.
        static const QRegularExpression nomeRaiz(QStringLiteral(R"re(^<\?xml[^>]*\?><([\w.:-]+))re"));
        const QRegularExpressionMatch r = nomeRaiz.match(xml);
        const QRegularExpression interno(QStringLiteral("<") + QRegularExpression::escape(e.DocElemento) +
                                         QStringLiteral("[\\s/>]"));
        // True when the configured element differs from the root's local name and appears after
        // it. A root tc:Rps with DocElemento Rps is not such a case, and the signature goes in
        // tc:Rps, prefix kept. With another DocElemento found further in, that inner element is
        // used.
        const bool abaixo = r.hasMatch() && !e.DocElemento.isEmpty() &&
                            r.captured(1).section(QLatin1Char(':'), -1) != e.DocElemento &&
                            xml.indexOf(interno, r.capturedEnd(1)) >= 0;
        const QString doc = abaixo ? e.DocElemento : r.hasMatch() ? r.captured(1) : e.DocElemento;
        xml = Owner().SSL().Assinar(xml, doc, e.InfElemento, QString(), QString(), QString(), idAttr,
                                    MontarIdAssinatura(xml, doc, idAttr));
    }
    // Stored after the signing, so the note and its file hold the same RPS that is sent, signature
    // included.
    nota.XmlRps = xml;
    GravarArquivoRps(nota);
    return AjustarPrefixoRps(semDeclaracaoXml(nota.XmlRps));
}

// Fills P with what the message builder needs: the RPS list, namespaces, version and batch Id.
// False means the checks added errors and P was left untouched. A signing failure is not reported
// that way but thrown.
bool TRUVeNFSeXProvider::PrepararLoteEmissao(TNFSeEmiteResponse& R, TNFSeParamsResponse& P,
                                             const std::function<QString(const QString&)>& semQuebras,
                                             const std::function<void(TNotaFiscal&)>& antes) {
    TNotasFiscais& notas = Owner().NotasFiscais();
    const int n = notas.Count();
    if (!ConferirRpsDoEnvio(R, n))
        return false;
    const TConfigMsgDados& m = ConfigMsgDados;
    const TDocElement& e = R.ModoEnvio == TmodoEnvio::meLoteSincrono ? m.LoteRpsSincrono
                           : R.ModoEnvio == TmodoEnvio::meUnitario   ? m.GerarNFSe
                                                                     : m.LoteRps;
    P.TagEnvio = e.DocElemento;
    // The RPS namespace is compared with the batch's whatever the mode.
    DefinirNameSpacesMensagem(P, e, m.LoteRps.xmlns);
    // A unitary sending has a switch of its own. The Rps switch counts in the three batch modes
    // alone, so any other mode leaves each RPS unsigned.
    const bool assinar = R.ModoEnvio == TmodoEnvio::meUnitario
                             ? ConfigAssinar.RpsGerarNFSe
                             : ConfigAssinar.Rps && (R.ModoEnvio == TmodoEnvio::meLoteAssincrono ||
                                                     R.ModoEnvio == TmodoEnvio::meLoteSincrono ||
                                                     R.ModoEnvio == TmodoEnvio::meTeste);
    QString lista;
    for (int i = 0; i < n; ++i) {
        TNotaFiscal& nota = *notas[i];
        // The optional hook runs before the RPS is generated, so what it changes in the note
        // reaches the XML.
        if (antes)
            antes(nota);
        // A signing failure reaches the caller: the template leaves the component idle.
        lista += RpsDaMensagem(nota, assinar, P.NameSpace, semQuebras);
    }
    P.Xml = semQuebras(lista);
    // The batch element repeats the declarations when the provider asks for it; otherwise it
    // inherits them from the element around it.
    P.NameSpace2 = m.GerarNSLoteRps ? P.NameSpace : QString();
    const TConfigWebServices& w = ConfigWebServices;
    P.Versao = w.AtribVerLote.isEmpty() ? QString()
                                        : QLatin1Char(' ') + w.AtribVerLote + QStringLiteral("=\"") +
                                              EscaparTextoXml(w.VersaoDados) + QLatin1Char('"');
    P.IdAttr = MontarIdLote(R.NumeroLote);
    return true;
}

// --- the batch without sending -----------------------------------------------------------------------------

void TRUVeNFSeXProvider::GeraLote() {
    // Prepares, signs and validates a batch as a sending would, then writes it to a file instead
    // of sending it. Each step runs only while there are no errors, and nothing is written when
    // one is found. The status is set to idle again on each of these ways out.
    TNFSeEmiteResponse& G = Respostas().Gerar();
    LimparListas(G);
    Owner().SetStatus(TStatusRUVeNFSe::stNFSeRecepcao);
    // The automatic mode is settled before anything else, because the RPS limit, the signing and
    // the schema all depend on the mode. The choice is stored in the answer, so the caller can see
    // which one was used.
    if (G.ModoEnvio == TmodoEnvio::meAutomatico)
        G.ModoEnvio = ConfigGeral.ModoEnvio;
    // Set before PrepararEmite, since the count check reads MaxRps from the answer.
    G.MaxRps =
        G.ModoEnvio == TmodoEnvio::meUnitario ? ConfigGeral.NumMaxRpsGerar : ConfigGeral.NumMaxRpsEnviar;
    const auto parar = [&] { Owner().SetStatus(TStatusRUVeNFSe::stNFSeIdle); };
    try {
        PrepararEmite(G);
        if (G.Erros().Count() == 0)
            AssinarEmite(G);
        if (G.Erros().Count() == 0) {
            // The method decides the schema and the namespace used for validation. A mode other
            // than the three named, the unitary one included, is validated as tmGerar.
            const TMetodo m = G.ModoEnvio == TmodoEnvio::meLoteAssincrono ? TMetodo::tmRecepcionar
                              : G.ModoEnvio == TmodoEnvio::meLoteSincrono ? TMetodo::tmRecepcionarSincrono
                              : G.ModoEnvio == TmodoEnvio::meTeste        ? TMetodo::tmTeste
                                                                          : TMetodo::tmGerar;
            ValidarMensagemSchema(G, m);
        }
    } catch (...) {
        // The exception goes on to the caller unchanged; it is caught just to bring the component
        // back to idle.
        parar();
        throw;
    }
    if (G.Erros().Count() > 0) {
        parar();
        return;
    }
    // The batch is written whatever the saving switch says; the name keeps only a safe base name.
    const QString nome = QFileInfo(G.NumeroLote).fileName() + QStringLiteral("-env-lot.xml");
    const QString pasta = comBarra(Owner().Configuracoes().Arquivos().PathSalvar());
    Owner().Gravar(nome, Owner().TextoSeguro(G.ArquivoEnvio).toUtf8(), pasta);
    // The full path is left in the answer so that the caller can find the file: batch 15 is
    // written as 15-env-lot.xml in the saving folder, or relative to the working folder when none
    // is configured.
    G.NomeArq = pasta + nome;
    parar();
    G.Sucesso = G.Erros().Count() == 0;
}

} // namespace talvex::nfse
