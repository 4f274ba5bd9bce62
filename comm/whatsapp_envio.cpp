/*
 * Talks to a WhatsApp gateway over plain HTTP: checks its host, pings it, posts messages and reads
 * its status and pairing code. RecusaDoHost comes before every request, as it both judges the host
 * and fills the address that url() uses. Its outcome is kept for the life of the object. Enviar
 * chains the host check, the ping and the attachment check before it posts, while LerStatus goes
 * straight from the host check to its request. A caller can pass the qrcode member that LerStatus
 * fills to ImagemQrCode to get a picture.
 */
#include "comm/whatsapp_envio.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The wait cursor while a request blocks the screen.
class CursorEspera {
public:
    // Without a QGuiApplication, as in a console program, there is no cursor to change. The answer
    // is kept so that the destructor restores only what was set; Qt stacks override cursors, so
    // each set needs its own restore.
    CursorEspera() : m_ativo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (m_ativo)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera() {
        if (m_ativo)
            QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_ativo;
};

bool EnderecoLocal(const QHostAddress& a) {
    if (a.isLoopback() || a.isLinkLocal())
        return true;
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        for (const auto& [rede, bits] : {std::pair{"10.0.0.0", 8}, {"172.16.0.0", 12}, {"192.168.0.0", 16}})
            if (a.isInSubnet(QHostAddress(QString::fromLatin1(rede)), bits))
                return true;
        return false;
    }
    // IPv6 unique local addresses (fc00::/7); an IPv4-mapped address counts as its IPv4 form.
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    // Goes one level deep at most, since the address built from v4 is plain IPv4 and returns in
    // the branch above.
    if (ok)
        return EnderecoLocal(QHostAddress(v4));
    return a.isInSubnet(QHostAddress(QStringLiteral("fc00::")), 7);
}

// A JSON string literal of the text (quotes and escapes as the standard writes them).
QByteArray TextoJson(const QString& texto) {
    // A bare string cannot be the top of a QJsonDocument, so it goes in as a one-element array and
    // loses the brackets after. Enviar joins such literals by hand because QJsonObject would sort
    // its keys and put "mensagem" ahead of "numero".
    const QByteArray a = QJsonDocument(QJsonArray{texto}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

} // namespace

TWhatsAppEnvio::TWhatsAppEnvio(const QString& ipServer, const QString& porta, const QString& pastaArquivos)
    : m_ipServer(ipServer.trimmed()), m_porta(porta.trimmed()), m_pasta(pastaArquivos.trimmed()) {}

std::unique_ptr<TWhatsAppEnvio> TWhatsAppEnvio::DaEmpresa(TDataSet* emp, TCustomIniFile* ini) {
    QString ip, pasta;
    // With no open row the host stays empty, and the sending and ping methods then return false
    // before any network access.
    if (emp && emp->Active() && !emp->IsEmpty()) {
        ip = emp->FieldByName(QStringLiteral("IP_SERVER_WPP")).AsString();
        pasta = emp->FieldByName(QStringLiteral("PATH_FILES")).AsString();
    }
    const QString porta =
        ini ? ini->ReadString(QStringLiteral("WPP"), QStringLiteral("Porta"), QStringLiteral("9000"))
            : QStringLiteral("9000");
    return std::make_unique<TWhatsAppEnvio>(ip, porta, pasta);
}

QString TWhatsAppEnvio::RecusaDoHost() {
    if (m_verificado)
        return m_recusa;
    // Set before the lookup, so a failure is remembered too: a host that was not found is not
    // looked up again by this object, and a changed network needs a new one.
    m_verificado = true;
    QList<QHostAddress> enderecos;
    QHostAddress literal;
    // A literal address is used as it is; only a name goes to the resolver, which blocks until it
    // answers.
    if (literal.setAddress(m_ipServer))
        enderecos = {literal};
    else
        enderecos = QHostInfo::fromName(m_ipServer).addresses();
    const QString nome = QStringLiteral(
        "O servidor do WhatsApp \"%1\" (Endereço IP do WhatsApp no cadastro da empresa, IP_SERVER_WPP) ");
    if (enderecos.isEmpty()) {
        m_recusa = nome.arg(m_ipServer) +
                   QStringLiteral("não foi encontrado na rede. Confira o endereço no cadastro da empresa.");
        return m_recusa;
    }
    // One address outside the local network refuses the whole name, even if the others are local,
    // because a name can resolve to several.
    for (const QHostAddress& a : enderecos)
        if (!EnderecoLocal(a)) {
            m_recusa =
                nome.arg(m_ipServer) +
                QStringLiteral("não é um endereço da rede local da empresa (%1). Os arquivos vão ao "
                               "servidor sem criptografia: informe o endereço de um computador da rede "
                               "local.")
                    .arg(a.toString());
            return m_recusa;
        }
    // The requests go to the address checked, never to a second lookup of the name.
    m_endereco = enderecos.first().protocol() == QAbstractSocket::IPv6Protocol
                     ? QStringLiteral("[%1]").arg(enderecos.first().toString())
                     : enderecos.first().toString();
    // Still empty here, which tells the caller that the host may be used and m_endereco is ready.
    // An IPv6 address got brackets, as its colons would otherwise run into the port.
    return m_recusa;
}

QString TWhatsAppEnvio::url(const QString& caminho) {
    // Needs a successful RecusaDoHost first; before that m_endereco is empty and the URL has no
    // host.
    return QStringLiteral("http://%1:%2%3").arg(m_endereco, m_porta, caminho);
}

bool TWhatsAppEnvio::ArquivoPermitido(const QString& caminho) const {
    if (m_pasta.isEmpty())
        return false;
    // canonicalFilePath() resolves links and ".." and gives an empty text for a path that does not
    // exist, so both sides are compared as real locations.
    const QString pasta = QFileInfo(m_pasta).canonicalFilePath();
    const QString arquivo = QFileInfo(caminho).canonicalFilePath();
    if (pasta.isEmpty() || arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    // The added slash keeps a sibling folder out: with the folder /dados/arq, the file
    // /dados/arq2/a.pdf would match the bare prefix.
    return arquivo.startsWith(pasta + QLatin1Char('/'));
}

bool TWhatsAppEnvio::GetServerOnline() {
    if (m_ipServer.isEmpty() || m_porta.isEmpty())
        return false;
    // Must come before url(), which needs the address set by this call.
    if (!RecusaDoHost().isEmpty()) {
        qWarning().noquote() << m_recusa;
        return false;
    }
    talvex::net::HttpRequest r;
    r.url = url(QStringLiteral("/ping"));
    r.timeoutMs = TempoLimitePingMs;
    const talvex::net::HttpResponse resposta = talvex::net::HttpClient().execute(r);
    return resposta.transportOk() && resposta.httpCode == 200;
}

bool TWhatsAppEnvio::Enviar(const QString& ANumero, const QString& AMensagem, const QString& ANomeArquivo) {
    // The status probe runs the same path as a message, but this flag keeps host, transport and
    // HTTP errors in the log, without a dialog.
    const bool sondagem = ANumero == QStringLiteral("GET_STATUS");
    if (m_ipServer.isEmpty() || m_porta.isEmpty())
        return false;
    if (!RecusaDoHost().isEmpty()) {
        if (!sondagem)
            MessageDlg(m_recusa, mtError, {mbOK});
        qWarning().noquote() << m_recusa;
        return false;
    }
    // The ping has the shorter time-out, so a gateway that is down ends the call with false after
    // about 4 seconds by default, not the 30 of a send.
    if (!GetServerOnline())
        return false;
    if (!ANomeArquivo.isEmpty()) {
        // One refused path stops the whole message before anything is posted. Empty parts count as
        // well: "a.pdf|" splits into "a.pdf" and an empty path, which is refused.
        for (const QString& caminho : ANomeArquivo.split(QLatin1Char('|'))) {
            if (ArquivoPermitido(caminho))
                continue;
            MessageDlg(QStringLiteral("O arquivo \"%1\" não está na pasta de arquivos da empresa (\"%2\", "
                                      "Caminho de Arquivos no cadastro da empresa) e não foi enviado. Gere o "
                                      "documento nessa pasta e envie novamente.")
                           .arg(caminho, m_pasta),
                       mtError, {mbOK});
            return false;
        }
    }
    // Members in the order the gateway reads them.
    const QByteArray corpo = "{\"numero\":" + TextoJson(ANumero) + ",\"mensagem\":" + TextoJson(AMensagem) +
                             ",\"nome_arquivo\":" + TextoJson(ANomeArquivo) + "}";
    talvex::net::HttpRequest r;
    r.method = "POST";
    r.url = url(QStringLiteral("/enviar"));
    r.contentType = "application/json";
    r.body = corpo;
    r.timeoutMs = TempoLimiteEnvioMs;
    talvex::net::HttpResponse resposta;
    {
        // The inner block ends the wait cursor as soon as the request returns, before any of the
        // dialogs below opens.
        CursorEspera cursor;
        resposta = talvex::net::HttpClient().execute(r);
    }
    if (!resposta.transportOk()) {
        const QString texto =
            QStringLiteral(
                "Não foi possível enviar pelo WhatsApp: o servidor %1:%2 não respondeu (%3). Confira "
                "se o programa do WhatsApp está em execução e tente novamente.")
                .arg(m_ipServer, m_porta, resposta.errorText);
        qWarning().noquote() << texto;
        if (!sondagem)
            MessageDlg(texto, mtError, {mbOK});
        return false;
    }
    if (resposta.httpCode != 200) {
        const QString texto = QStringLiteral("Erro no servidor: ") + QString::fromUtf8(resposta.body);
        qWarning().noquote() << texto;
        if (!sondagem)
            MessageDlg(texto, mtError, {mbOK});
        return false;
    }
    // A 200 alone is not enough for the probe: the body must be an object whose "info" is
    // "conectado". It returns here, so the success message below is shown for real messages only.
    if (sondagem) {
        const QJsonDocument doc = QJsonDocument::fromJson(resposta.body);
        return doc.isObject() &&
               doc.object().value(QStringLiteral("info")).toString() == QStringLiteral("conectado");
    }
    ApplicationMessageBox(QStringLiteral("Enviado com sucesso!"), QStringLiteral("WhatsApp"),
                          MB_ICONINFORMATION);
    return true;
}

bool TWhatsAppEnvio::LerStatus(TStatusWhatsApp& status) {
    if (m_ipServer.isEmpty() || m_porta.isEmpty() || !RecusaDoHost().isEmpty())
        throw ERUVeException(m_recusa);
    talvex::net::HttpRequest r;
    r.url = url(QStringLiteral("/status"));
    r.timeoutMs = TempoLimitePingMs;
    const talvex::net::HttpResponse resposta = talvex::net::HttpClient().execute(r);
    // A gateway that cannot be reached raises, while one that answers with another code or without
    // a JSON object gives false; in both cases the caller's status is left as it was.
    if (!resposta.transportOk())
        throw ERUVeException(resposta.errorText);
    if (resposta.httpCode != 200)
        return false;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.body);
    if (!doc.isObject())
        return false;
    const QJsonObject o = doc.object();
    // Reads a member as text whatever its JSON type, so the number 42 becomes "42". The default
    // stands in for a missing or null member only; an empty string stays empty.
    const auto texto = [&o](const char* nome, const QString& padrao = QString()) {
        const QJsonValue v = o.value(QLatin1String(nome));
        if (v.isUndefined() || v.isNull())
            return padrao;
        return v.isString() ? v.toString() : v.toVariant().toString();
    };
    status.status = texto("status", QStringLiteral("DESCONECTADO"));
    status.qrcode = texto("qrcode");
    status.numero = texto("numero");
    status.nome = texto("nome");
    return true;
}

QImage ImagemQrCode(const QString& qrcode) {
    QString base64 = qrcode;
    // The comma is not in the Base64 alphabet, so bare Base64 is never cut, while
    // "data:image/png;base64,AAAA" leaves "AAAA".
    const int virgula = base64.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        base64 = base64.mid(virgula + 1);
    base64 = base64.trimmed();
    if (base64.isEmpty())
        return {};
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    QImage imagem;
    // PNG is tried first; if that fails, Qt works out the format from the bytes. When both fail,
    // the image stays null.
    if (!imagem.loadFromData(bytes, "PNG"))
        imagem.loadFromData(bytes);
    return imagem;
}
