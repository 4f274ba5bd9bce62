#include "bankslip/webservices/boleto_ws_log.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "platform/base/text_codec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace talvex::bankslip::ws {

namespace {

QRegularExpression re(const QString& p) {
    return QRegularExpression(p, QRegularExpression::CaseInsensitiveOption |
                                     QRegularExpression::MultilineOption);
}

// Names whose value is a secret wherever they appear: header lines, form and query parameters, JSON
// members and XML elements.
const QString kNomesCabecalho = QStringLiteral(
    "Authorization|Proxy-Authorization|access_token|refresh_token|token|x-api-key|api-key|apikey|"
    "gw-dev-app-key|client_secret|client-secret|x-application-key|Cookie|Set-Cookie");
const QString kNomesCampo =
    QStringLiteral("access_token|refresh_token|id_token|client_secret|client_assertion|assertion|password|"
                   "senha|token|api_key|apikey|x-api-key|gw-dev-app-key|private_key|pfx");

} // namespace

std::vector<MascaraLog>& MascarasLog() {
    static std::vector<MascaraLog> mascaras{
        {re(QStringLiteral("(?:%1)\\s*:[ \\t]*(?<v>[^\\r\\n]*)").arg(kNomesCabecalho))},
        {re(QStringLiteral("(?<![A-Za-z0-9_-])(?:%1)=(?<v>[^&\\s\"']*)").arg(kNomesCampo))},
        {re(QStringLiteral("\"(?:%1)\"\\s*:\\s*\"(?<v>(?:[^\"\\\\]|\\\\.)*)\"").arg(kNomesCampo))},
        {re(QStringLiteral("<(?:[\\w.-]+:)?(?:%1)(?:\\s[^>]*)?>(?<v>[^<]*)<").arg(kNomesCampo))},
        {re(QStringLiteral("-----BEGIN [A-Z ]*PRIVATE KEY-----(?<v>[\\s\\S]*?)-----END"))},
    };
    return mascaras;
}

QString MascararSegredos(const QString& texto, const QStringList& segredos) {
    QString r = texto;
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
    for (const QString& s : segredos)
        if (s.size() >= 4)
            r.replace(s, kMascara);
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
    const QString linha = Mascarar(DecodeWin1252(EncodeWin1252(texto)));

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
