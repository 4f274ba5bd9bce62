#include "bankslip/webservices/boleto_ws_log.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "platform/base/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QUrl>

#include <algorithm>

namespace talvex::bankslip::ws {

namespace {

QRegularExpression re(const QString& p) {
    return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption |
                                     QRegularExpression::MultilineOption);
}

// Names whose value is a secret wherever they appear: header lines, form and query parameters, JSON
// members, XML elements and attributes. A compound name is matched with "_", "-" or nothing between its
// words (and without regard to case), so "client_secret", "client-secret" and "clientSecret" are one name.
const QString kNomesCabecalho = QStringLiteral(
    "Authorization|Proxy-Authorization|access[_-]?token|refresh[_-]?token|token|x-api-key|api[_-]?key|"
    "gw-dev-app-key|client[_-]?secret|x-application-key|Cookie|Set-Cookie");
const QString kNomesCampo = QStringLiteral(
    "access[_-]?token|refresh[_-]?token|id[_-]?token|client[_-]?secret|client[_-]?assertion|assertion|"
    "password|senha|token|api[_-]?key|x-api-key|gw-dev-app-key|private[_-]?key|pfx");

// The forms a known secret takes in a log text: as typed, in a query string or a form, inside a JSON string
// and inside XML text.
QStringList formasDoSegredo(const QString& s) {
    QStringList f{s};
    const auto mais = [&f](const QString& x) {
        if (!x.isEmpty() && !f.contains(x))
            f << x;
    };
    const QString pct = QString::fromLatin1(QUrl::toPercentEncoding(s));
    mais(pct);
    mais(QString(pct).replace(QStringLiteral("%20"), QStringLiteral("+")));
    QString json = s;
    json.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    mais(json);
    mais(QString(json).replace(QLatin1Char('/'), QStringLiteral("\\/")));
    mais(s.toHtmlEscaped());
    mais(QString(s).replace(QLatin1Char('&'), QStringLiteral("&amp;"))
             .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
             .replace(QLatin1Char('>'), QStringLiteral("&gt;"))
             .replace(QLatin1Char('\''), QStringLiteral("&apos;")));
    return f;
}

} // namespace

std::vector<MascaraLog>& MascarasLog() {
    static std::vector<MascaraLog> mascaras{
        {re(QStringLiteral("(?:%1)\\s*:[ \\t]*(?<v>[^\\r\\n]*)").arg(kNomesCabecalho))},
        {re(QStringLiteral("(?<![A-Za-z0-9_-])(?:%1)=(?<v>[^&\\s\"']*)").arg(kNomesCampo))},
        // An XML attribute or any name="value" pair, in double or single quotes.
        {re(QStringLiteral("(?<![A-Za-z0-9_-])(?:%1)\\s*=\\s*\"(?<v>[^\"]*)\"").arg(kNomesCampo))},
        {re(QStringLiteral("(?<![A-Za-z0-9_-])(?:%1)\\s*=\\s*'(?<v>[^']*)'").arg(kNomesCampo))},
        {re(QStringLiteral("\"(?:%1)\"\\s*:\\s*\"(?<v>(?:[^\"\\\\]|\\\\.)*)\"").arg(kNomesCampo))},
        // A JSON member whose value is a bare number or word (never null).
        {re(QStringLiteral("\"(?:%1)\"\\s*:\\s*(?!null\\b)(?<v>[^\\s\"{}\\[\\],][^\\s,}\\]]*)").arg(kNomesCampo))},
        {re(QStringLiteral("<(?:[\\w.-]+:)?(?:%1)(?:\\s[^>]*)?>(?<v>[^<]*)<").arg(kNomesCampo))},
        // A credential of an authorization scheme wherever a message quotes it.
        {re(QStringLiteral("\\b(?:Basic|Bearer)\\s+(?<v>[A-Za-z0-9._~+/=-]+)"))},
        {re(QStringLiteral("-----BEGIN [A-Z ]*PRIVATE KEY-----(?<v>[\\s\\S]*?)-----END"))},
    };
    return mascaras;
}

QString MascararSegredos(const QString& texto, const QStringList& segredos) {
    QString r = texto;
    // By value first, longest form first so that a secret holding another is masked whole. A secret of
    // one to three characters is masked where it stands alone (not inside a longer word or number), so
    // that it leaves ordinary text readable and is still never shown.
    QStringList formas;
    for (const QString& s : segredos)
        if (!s.isEmpty())
            for (const QString& f : formasDoSegredo(s))
                if (!formas.contains(f))
                    formas << f;
    std::sort(formas.begin(), formas.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& f : formas) {
        if (f.size() >= 4)
            r.replace(f, kMascara);
        else
            r.replace(QRegularExpression(QStringLiteral("(?<![\\p{L}\\p{N}])") +
                                         QRegularExpression::escape(f) + QStringLiteral("(?![\\p{L}\\p{N}])")),
                      kMascara);
    }
    for (const MascaraLog& m : MascarasLog()) {
        QString saida;
        qsizetype ultimo = 0;
        for (auto it = m.padrao.globalMatch(r); it.hasNext();) {
            const QRegularExpressionMatch x = it.next();
            const qsizetype ini = x.capturedStart(u"v"), fim = x.capturedEnd(u"v");
            if (ini < 0 || fim == ini)
                continue;
            saida += QStringView(r).mid(ultimo, ini - ultimo);
            saida += kMascara;
            ultimo = fim;
        }
        saida += QStringView(r).mid(ultimo);
        r = saida;
    }
    return r;
}

TBoletoWSLog::TBoletoWSLog(TRUVeBoleto* boleto) : FBoleto(boleto) {
    TRUVeArquivos& a = boleto->Configuracoes().Arquivos;
    if (a.NomeArquivoLog.isEmpty())
        a.NomeArquivoLog = QStringLiteral("ArqBoletoWS.log");
    const QString pasta = a.PathGravarRegistro.trimmed();
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        FArqLOG = QDir(pasta).filePath(QFileInfo(a.NomeArquivoLog).fileName());
    else
        FArqLOG = a.NomeArquivoLog;
}

void TBoletoWSLog::AdicionarSegredo(const QString& segredo) {
    if (!segredo.isEmpty() && !FSegredos.contains(segredo))
        FSegredos.append(segredo);
}

QString TBoletoWSLog::Mascarar(const QString& texto) const {
    // The settings' own secrets, by value, whatever line shape carried them.
    const TRUVeWebService& ws = FBoleto->Configuracoes().WebService;
    const TRUVeCedenteWS& c = FBoleto->Cedente()->CedenteWS();
    QStringList segredos = FSegredos;
    segredos << c.ClientSecret() << c.KeyUser() << QString::fromUtf8(ws.Senha()) << ws.ProxyPass;
    if (!ws.DadosPFX().isEmpty())
        segredos << QString::fromLatin1(ws.DadosPFX().toBase64());
    return MascararSegredos(texto, segredos);
}

void TBoletoWSLog::DoLog(const QString& texto, TNivelLog nivel) {
    if (nivel == TNivelLog::logNenhum)
        return;
    // Masked before the file's code page narrows it: a secret with a character Windows-1252 lacks would
    // no longer match once that character became "?".
    const QString linha = DecodeWin1252(EncodeWin1252(Mascarar(texto)));

    bool tratado = false;
    TRUVeArquivos& a = FBoleto->Configuracoes().Arquivos;
    if (a.OnGravarLog)
        a.OnGravarLog(linha, tratado);
    if (!tratado && int(a.LogNivel) < int(nivel))
        return;
    if (FArqLOG.isEmpty())
        return;
    const QDateTime agora = FBoleto->Now();
    const int offset = agora.offsetFromUtc();
    const QString fuso = QStringLiteral("%1%2:%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    QFile f(FArqLOG);
    // The log may hold account and title data: only its owner reads it. Write errors never fail a send.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    f.write(EncodeWin1252(agora.toString(QStringLiteral("dd/MM/yy HH:mm:ss:zzz")) + QLatin1Char(' ') + fuso +
                          QStringLiteral(" - ") + linha) +
            "\r\n");
}

} // namespace talvex::bankslip::ws
