// What an answer must carry for its operation to be a success, whatever the provider read from it: a proxy's
// page, an empty body or another element, all with HTTP 200, are failures that name what came back.

#include "fiscal/nfse/nfse_provider_base.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The answer's text without a byte-order mark, XML declarations, comments and blanks before its content.
QString semPreambulo(const QString& t) {
    static const QRegularExpression preambulo(QStringLiteral("^(?:\\x{FEFF}|\\s+|<\\?[^>]*\\?>|<!--.*?-->)+"),
                                              QRegularExpression::DotMatchesEverythingOption);
    QString r = t;
    r.remove(preambulo);
    return r;
}

bool paginaHtml(const QString& corpo) {
    static const QRegularExpression html(QStringLiteral("^<(?:!doctype\\s+html|html[\\s>/])"),
                                         QRegularExpression::CaseInsensitiveOption);
    return html.match(corpo).hasMatch();
}

// The title of an HTML page, its blanks collapsed; empty without one.
QString tituloHtml(const QString& corpo) {
    static const QRegularExpression titulo(QStringLiteral("<title[^>]*>([^<]*)</title>"),
                                           QRegularExpression::CaseInsensitiveOption);
    return titulo.match(corpo).captured(1).simplified().left(120);
}

// A body that holds nothing: blanks, an empty SOAP envelope or body, or an empty JSON value.
bool corpoVazio(const QString& corpo) {
    static const QRegularExpression jsonVazio(QStringLiteral("^(?:\\{\\s*\\}|\\[\\s*\\]|null|\"\")$"));
    static const QRegularExpression soapVazio(
        QStringLiteral("^(?:<([\\w.-]+:)?Envelope\\b[^>]*>\\s*(?:<([\\w.-]+:)?Header\\b[^>]*(?:/>|>.*?</\\2?"
                       "Header>)\\s*)?)?(?:<([\\w.-]+:)?Body\\b[^>]*(?:/>|>\\s*</\\3?Body>))?\\s*"
                       "(?:</\\1?Envelope>)?$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QString c = corpo.trimmed();
    return c.isEmpty() || jsonVazio.match(c).hasMatch() || soapVazio.match(c).hasMatch();
}

// What came back, in words, for the error that names it.
QString oQueVeio(const QString& corpo) {
    if (paginaHtml(corpo)) {
        const QString t = tituloHtml(corpo);
        return t.isEmpty() ? QStringLiteral("uma página HTML")
                           : QStringLiteral("uma página HTML (\"%1\")").arg(t);
    }
    static const QRegularExpression elemento(QStringLiteral("^<([\\w.:-]+)"));
    // The first element inside a SOAP envelope and body, or the root.
    static const QRegularExpression envolvido(
        QStringLiteral("^<(?:[\\w.-]+:)?Envelope\\b.*?<(?:[\\w.-]+:)?Body\\b[^>]*>\\s*<([\\w.:-]+)"),
        QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = envolvido.match(corpo);
    if (!m.hasMatch())
        m = elemento.match(corpo);
    if (m.hasMatch())
        return QStringLiteral("o elemento <%1>").arg(m.captured(1));
    if (corpo.startsWith(QLatin1Char('{')) || corpo.startsWith(QLatin1Char('[')))
        return QStringLiteral("um JSON: %1").arg(corpo.simplified().left(120));
    return QStringLiteral("o texto \"%1\"").arg(corpo.simplified().left(120));
}

} // namespace

QStringList TRUVeNFSeXProvider::MarcasDaResposta(TNFSeWebserviceResponse& R) {
    static const QRegularExpression verdade(QStringLiteral("^\\s*(?:true|1|s|sim)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList r;
    const auto texto = [&r](const char* nome, const QString& v) {
        if (!v.trimmed().isEmpty())
            r << QLatin1String(nome) + QLatin1Char('=') + v;
    };
    const auto data = [&r](const char* nome, const QDateTime& d) {
        if (d.isValid())
            r << QLatin1String(nome) + QLatin1Char('=') + d.toString(Qt::ISODateWithMs);
    };
    texto("Protocolo", R.Protocolo);
    texto("NumeroLote", R.NumeroLote);
    texto("NumeroNota", R.NumeroNota);
    texto("idNota", R.idNota);
    texto("CodigoVerificacao", R.CodigoVerificacao);
    texto("Situacao", R.Situacao);
    texto("Link", R.Link);
    texto("LinkVerificacao", R.LinkVerificacao);
    texto("idEvento", R.idEvento);
    texto("NumNotaSubstituidora", R.NumNotaSubstituidora);
    data("Data", R.Data);
    data("DataCanc", R.DataCanc);
    if (R.SucessoCanc)
        r << QStringLiteral("SucessoCanc");
    // A summary counts by what it names.
    for (int i = 0; i < R.Resumos().Count(); ++i) {
        const TNFSeResumoCollectionItem& k = *R.Resumos()[i];
        const QString chave = QStringList{k.NumeroNota, k.Protocolo, k.Situacao, k.Link,
                                          k.idNota,     k.ChaveDFe,  k.idEvento, k.XmlRetorno.left(200)}
                                  .join(QLatin1Char('|'));
        if (chave.size() > 7)
            r << QStringLiteral("Resumo=") + chave;
    }
    if (auto* e = dynamic_cast<TNFSeEmiteResponse*>(&R))
        texto("ChaveNotaNacional", e->ChaveNotaNacional);
    if (auto* c = dynamic_cast<TNFSeCancelaNFSeResponse*>(&R)) {
        TRetCancelamento& k = c->RetCancelamento();
        data("RetCancelamento.DataHora", k.DataHora);
        texto("RetCancelamento.Situacao", k.Situacao);
        if (verdade.match(k.Sucesso).hasMatch())
            r << QStringLiteral("RetCancelamento.Sucesso");
        texto("RetCancelamento.MsgCanc", k.MsgCanc);
        texto("RetCancelamento.NumeroNota", k.NumeroNota);
        r << QStringLiteral("NotasCanceladas=%1").arg(k.NotasCanceladas().Count());
    }
    if (auto* q = dynamic_cast<TNFSeConsultarSeqRpsResponse*>(&R); q && q->NroUltimoRps > 0)
        r << QStringLiteral("NroUltimoRps=%1").arg(q->NroUltimoRps);
    return r;
}

namespace {

// Something the reading took from this answer (a mark it did not have before): a protocol, a note, a
// situation, a link, a summary, a cancellation, an event. What the request itself carried does not count.
bool algoLido(const QStringList& AAntes, const QStringList& ADepois) {
    for (const QString& m : ADepois)
        if (!AAntes.contains(m))
            return true;
    return false;
}

// What the operation asks for, in words, when the answer lacks it; empty when the answer carries it.
QString faltaNaResposta(TNFSeWebserviceResponse& R, TMetodo m, bool ALido) {
    switch (m) {
    case TMetodo::tmGerarToken: {
        const auto* t = dynamic_cast<TNFSeGerarTokenResponse*>(&R);
        return t && t->Token.trimmed().isEmpty() ? QStringLiteral("o token") : QString();
    }
    case TMetodo::tmConsultarParam: {
        const auto* p = dynamic_cast<TNFSeConsultarParamResponse*>(&R);
        return p && p->Parametros.isEmpty() ? QStringLiteral("os parâmetros do município") : QString();
    }
    case TMetodo::tmRecepcionar:
    case TMetodo::tmRecepcionarSincrono:
    case TMetodo::tmGerar:
        return ALido ? QString() : QStringLiteral("o protocolo nem a nota");
    case TMetodo::tmConsultarSituacao:
    case TMetodo::tmConsultarLote:
        return ALido ? QString() : QStringLiteral("a situação do lote");
    case TMetodo::tmConsultarNFSePorRps:
    case TMetodo::tmConsultarNFSe:
    case TMetodo::tmConsultarNFSePorFaixa:
    case TMetodo::tmConsultarNFSeServicoPrestado:
    case TMetodo::tmConsultarNFSeServicoTomado:
    case TMetodo::tmConsultarNFSePorChave:
    case TMetodo::tmConsultarLinkNFSe:
        return ALido ? QString() : QStringLiteral("a nota");
    case TMetodo::tmCancelarNFSe:
    case TMetodo::tmSubstituirNFSe:
        return ALido ? QString() : QStringLiteral("o cancelamento");
    case TMetodo::tmEnviarEvento:
    case TMetodo::tmConsultarEvento:
    case TMetodo::tmConsultarDFe:
    case TMetodo::tmConsultarSeqRps:
        return ALido ? QString() : QStringLiteral("o documento pedido");
    default:
        // A test sending, a login session and a DANFSE are judged by their own reading.
        return QString();
    }
}

} // namespace

void TRUVeNFSeXProvider::ConferirConteudoResposta(TNFSeWebserviceResponse& R, TMetodo m,
                                                  const QStringList& AAntes, bool ANotasGuardadas) {
    if (m == TMetodo::tmAbrirSessao || m == TMetodo::tmFecharSessao || m == TMetodo::tmObterDANFSE)
        return;
    const QString corpo = semPreambulo(R.ArquivoRetorno);
    // A PDF is the document itself, judged by the reading that keeps it.
    if (corpo.startsWith(QLatin1String("%PDF-")))
        return;
    if (corpoVazio(corpo)) {
        AdicionarErro(
            R, QStringLiteral("X201"),
            QStringLiteral("WebService retornou um XML vazio: a resposta não traz nada que a operação "
                           "pediu. Consulte a operação antes de repetir o envio."));
        return;
    }
    const QString falta =
        paginaHtml(corpo) ? QStringLiteral("a resposta da prefeitura")
                          : faltaNaResposta(R, m, ANotasGuardadas || algoLido(AAntes, MarcasDaResposta(R)));
    if (falta.isEmpty())
        return;
    AdicionarErro(
        R, QStringLiteral("X230"),
        QStringLiteral("A resposta do WebService não traz %1: veio %2. Consulte a operação antes de "
                       "repetir o envio.")
            .arg(falta, oQueVeio(corpo)));
}

} // namespace talvex::nfse
