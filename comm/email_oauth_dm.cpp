#include "comm/email_oauth_dm.h"

#include "components/ruve_mail.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/net/http_client.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace talvex::comm {

namespace {

struct LinhaProvedor {
    const char* nome;
    const char* authName;
    TMailTls tls;
    int versao;
    quint16 smtp, pop, imap;
    const char *autorizacao, *token, *scopes, *smtpHost, *popHost, *imapHost;
};

// STARTTLS "when offered" would send a token in the clear to a server that hides it: every row requires it.
const LinhaProvedor kProvedores[] = {
    {"GMail", "Google", TMailTls::Implicito, 13, 465, 995, 143,
     "https://accounts.google.com/o/oauth2/v2/auth?access_type=offline",
     "https://oauth2.googleapis.com/token", "https://mail.google.com/ openid email", "smtp.gmail.com",
     "pop.gmail.com", "imap.gmail.com"},
    {"Microsoft", "Microsoft", TMailTls::StartTlsExigido, 12, 587, 995, 993,
     "https://login.microsoftonline.com/common/oauth2/v2.0/authorize",
     "https://login.microsoftonline.com/common/oauth2/v2.0/token",
     "https://outlook.office.com/IMAP.AccessAsUser.All https://outlook.office.com/POP.AccessAsUser.All "
     "https://outlook.office.com/SMTP.Send offline_access openid email profile",
     "smtp.office365.com", "outlook.office365.com", "outlook.office365.com"},
    {"Hotmail", "Hotmail", TMailTls::StartTlsExigido, 12, 587, 995, 993,
     "https://login.live.com/oauth20_authorize.srf", "https://login.live.com/oauth20_token.srf",
     "wl.imap wl.emails wl.offline_access openid email profile", "smtp-mail.outlook.com",
     "outlook.office365.com", "outlook.office365.com"},
};

QString aleatorio(int bytes) {
    QByteArray b(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(b.data()),
                                         reinterpret_cast<quint32*>(b.data()) + bytes / 4);
    return QString::fromLatin1(b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray pagina(int status, const QString& texto) {
    const QByteArray corpo = "<html><body>" + texto.toHtmlEscaped().toUtf8() + "</body></html>";
    const QByteArray motivo = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    return "HTTP/1.1 " + QByteArray::number(status) + " " + motivo +
           "\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: " +
           QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo;
}

} // namespace

QStringList NomesProvedores() {
    QStringList nomes;
    for (const auto& p : kProvedores)
        nomes << QString::fromLatin1(p.nome);
    return nomes;
}

int QuantidadeProvedores() {
    return int(std::size(kProvedores));
}

TMailProviderInfo ProvedorEmail(TCustomIniFile& ini, int linha) {
    if (linha < 0 || linha >= QuantidadeProvedores())
        linha = 0;
    const LinhaProvedor& p = kProvedores[linha];
    TMailProviderInfo r;
    r.AuthName = QString::fromLatin1(p.authName);
    r.TLS = p.tls;
    r.Version = p.versao;
    const QString secao = QStringLiteral("OAuth2") + r.AuthName;
    auto ler = [&](const char* chave, const char* padrao) {
        return ini.ReadString(secao, QString::fromLatin1(chave), QString::fromLatin1(padrao)).trimmed();
    };
    r.AuthorizationEndpoint = ler("AuthorizationEndpoint", p.autorizacao);
    r.AccessTokenEndpoint = ler("AccessTokenEndpoint", p.token);
    r.Scopes = ler("Scopes", p.scopes);
    r.ClientID = ler("ClientID", "");
    r.ClientSecret = ReadProtectedString(ini, secao, QStringLiteral("ClientSecret"), QString());
    r.SmtpHost = ler("SmtpHost", p.smtpHost);
    r.SmtpPort = quint16(ini.ReadInteger(secao, QStringLiteral("SmtpPort"), p.smtp));
    r.PopHost = ler("PopHost", p.popHost);
    r.PopPort = p.pop;
    r.ImapHost = ler("ImapHost", p.imapHost);
    r.ImapPort = p.imap;
    r.ArquivoCA = ler("ArquivoCA", "");
    return r;
}

QString FiltrarLinhaLog(const QString& linha, const QStringList& segredos) {
    static const QRegularExpression sensivel(
        QStringLiteral(
            "\\bAUTH\\b|bearer|XOAUTH2|access_token|refresh_token|id_token|client_secret|code_verifier"
            "|\\bcode="),
        QRegularExpression::CaseInsensitiveOption);
    if (sensivel.match(linha).hasMatch())
        return QString();
    QString r = linha;
    for (const QString& s : segredos)
        if (s.size() >= 4)
            r.replace(s, QStringLiteral("****"));
    return r;
}

TEmailOAuthDataModule::TEmailOAuthDataModule(TCustomIniFile& ini, QObject* parent)
    : QObject(parent), m_ini(ini) {
    Provider = ProvedorEmail(m_ini, 0);
}

TEmailOAuthDataModule::~TEmailOAuthDataModule() {
    pararListener();
}

void TEmailOAuthDataModule::log(const QString& linha) const {
    if (!OnLog)
        return;
    const QString limpa =
        FiltrarLinhaLog(linha, {m_refreshToken, m_accessToken, m_idToken, m_code, Provider.ClientSecret});
    if (!limpa.isEmpty())
        OnLog(limpa);
}

QString TEmailOAuthDataModule::ReadString(const QString& Ident, const QString&) const {
    return m_ini.ReadString(EmailOrigin, Ident, QString());
}

void TEmailOAuthDataModule::WriteString(const QString& Ident, const QString& Value) {
    m_ini.WriteString(EmailOrigin, Ident, Value);
}

void TEmailOAuthDataModule::SelecionarProvedor(int linha) {
    SelectedProvider = (linha >= 0 && linha < QuantidadeProvedores()) ? linha : 0;
    Provider = ProvedorEmail(m_ini, SelectedProvider);
    SetupAuthenticator();
}

void TEmailOAuthDataModule::SetupAuthenticator() {
    m_redirect = QStringLiteral("http://localhost:%1").arg(PortaListener());
    m_refreshToken = ReadProtectedString(m_ini, EmailOrigin, chaveToken(), QString());
    SendAddress = ReadString(chaveEmail());
    m_accessToken.clear();
    m_idToken.clear();
    m_code.clear();
    m_expira = QDateTime();
}

bool TEmailOAuthDataModule::ListenerAtivo() const {
    return m_listener && m_listener->isListening();
}

int TEmailOAuthDataModule::PortaListener() const {
    return ListenerAtivo() ? m_listener->serverPort() : PortaRetorno;
}

QString TEmailOAuthDataModule::RedirectUri() const {
    return m_redirect;
}

QString TEmailOAuthDataModule::Authenticate() {
    if (Provider.ClientID.isEmpty())
        throw EEmailOAuth(
            QStringLiteral("O provedor %1 não tem o cliente OAuth2 registrado nesta instalação. "
                           "Informe ClientID na seção [OAuth2%1] das configurações.")
                .arg(Provider.AuthName));
    if (!ListenerAtivo()) {
        m_listener = std::make_unique<QTcpServer>();
        // The browser comes back on the loopback interface only: nothing else on the network may answer it.
        if (!m_listener->listen(QHostAddress::LocalHost, quint16(PortaRetorno))) {
            const QString erro = m_listener->errorString();
            m_listener.reset();
            throw EEmailOAuth(QStringLiteral("Não foi possível aguardar o retorno da autorização na porta %1 "
                                             "(%2). Feche a outra janela de autenticação e tente de novo.")
                                  .arg(PortaRetorno)
                                  .arg(erro));
        }
        connect(m_listener.get(), &QTcpServer::newConnection, this, &TEmailOAuthDataModule::aoConectar);
    }
    m_redirect = QStringLiteral("http://localhost:%1").arg(m_listener->serverPort());
    m_state = aleatorio(24);
    m_verifier = aleatorio(48);
    const QByteArray desafio = QCryptographicHash::hash(m_verifier.toLatin1(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    QUrl url(Provider.AuthorizationEndpoint);
    QUrlQuery q(url);
    q.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    q.addQueryItem(QStringLiteral("client_id"), Provider.ClientID);
    q.addQueryItem(QStringLiteral("redirect_uri"), m_redirect);
    q.addQueryItem(QStringLiteral("scope"), Provider.Scopes);
    q.addQueryItem(QStringLiteral("state"), m_state);
    q.addQueryItem(QStringLiteral("code_challenge"), QString::fromLatin1(desafio));
    q.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    url.setQuery(q.query(QUrl::FullyEncoded), QUrl::StrictMode);
    const QString endereco = url.toString(QUrl::FullyEncoded);
    if (OnAbrirNavegador)
        OnAbrirNavegador(endereco);
    return endereco;
}

void TEmailOAuthDataModule::pararListener() {
    if (m_listener) {
        m_listener->close();
        m_listener.release()->deleteLater();
    }
    m_state.clear();
    m_verifier.clear();
}

void TEmailOAuthDataModule::aoConectar() {
    while (m_listener && m_listener->hasPendingConnections()) {
        QTcpSocket* s = m_listener->nextPendingConnection();
        // The answer outlives the listener, which stops as soon as the authorisation arrived.
        s->setParent(this);
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QTcpSocket::readyRead, this, [this, s] {
            // The request line is all the listener reads; a browser sends it first.
            if (!s->canReadLine() && s->bytesAvailable() < 8192)
                return;
            const QList<QByteArray> partes = s->readLine(8192).trimmed().split(' ');
            QByteArray resposta;
            if (partes.size() < 2 || partes[0] != "GET")
                resposta = pagina(400, QStringLiteral("Pedido inválido."));
            else
                resposta = TratarRetorno(partes[1]);
            s->write(resposta);
            s->disconnectFromHost();
        });
    }
}

QByteArray TEmailOAuthDataModule::TratarRetorno(const QByteArray& alvo) {
    const int interrogacao = alvo.indexOf('?');
    // The browser's other requests (the page icon) carry no query and are ignored.
    if (interrogacao < 0 || interrogacao == alvo.size() - 1)
        return pagina(404, QStringLiteral("Nada aqui."));
    const QUrlQuery q(QString::fromUtf8(alvo.mid(interrogacao + 1)));
    if (m_state.isEmpty() || q.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != m_state)
        return pagina(400, QStringLiteral("Retorno de autorização não reconhecido."));
    const QString code = q.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (code.isEmpty())
        return pagina(400, QStringLiteral("A autorização não foi concedida: %1")
                               .arg(q.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded)));
    m_code = code;
    const QString verifier = m_verifier;
    // One answer only: a second callback with the same state finds nobody waiting.
    pararListener();
    try {
        lerRespostaToken(postarToken({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                      {QStringLiteral("code"), code},
                                      {QStringLiteral("client_id"), Provider.ClientID},
                                      {QStringLiteral("client_secret"), Provider.ClientSecret},
                                      {QStringLiteral("redirect_uri"), m_redirect},
                                      {QStringLiteral("code_verifier"), verifier}}));
    } catch (const ERUVeException& e) {
        m_code.clear();
        log(QString::fromUtf8(e.what()));
        return pagina(400, QString::fromUtf8(e.what()));
    }
    if (!m_accessToken.isEmpty())
        m_code.clear();
    WriteProtectedString(m_ini, EmailOrigin, chaveToken(), m_refreshToken);
    const QList<QByteArray> jwt = m_idToken.toLatin1().split('.');
    if (jwt.size() >= 2) {
        const QByteArray payload = QByteArray::fromBase64(
            jwt[1], QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
        const QString email =
            QJsonDocument::fromJson(payload).object().value(QStringLiteral("email")).toString();
        if (!email.isEmpty()) {
            WriteString(chaveEmail(), email);
            SendAddress = email;
        }
    }
    m_ini.UpdateFile();
    log(QStringLiteral("Authenticated via OAUTH2"));
    if (OnAutenticado)
        OnAutenticado();
    return pagina(200, QStringLiteral("Successfully Authenticated. You can now close this tab/window."));
}

QByteArray TEmailOAuthDataModule::postarToken(const QList<QPair<QString, QString>>& campos) {
    const QUrl url(Provider.AccessTokenEndpoint);
    // The ID token's address is believed only from a verified TLS answer of the provider.
    if (url.scheme() != QLatin1String("https"))
        throw EEmailOAuth(QStringLiteral("O endereço de token do provedor %1 deve usar https: %2")
                              .arg(Provider.AuthName, Provider.AccessTokenEndpoint));
    QUrlQuery corpo;
    for (const auto& [nome, valor] : campos)
        if (!valor.isEmpty())
            corpo.addQueryItem(nome, QString::fromLatin1(QUrl::toPercentEncoding(valor)));
    talvex::net::HttpRequest r;
    r.method = "POST";
    r.url = Provider.AccessTokenEndpoint;
    r.contentType = "application/x-www-form-urlencoded";
    r.body = corpo.query(QUrl::FullyEncoded).toLatin1();
    r.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    r.timeoutMs = TimeOut;
    r.tls.caFile = Provider.ArquivoCA;
    r.tls.minVersion = talvex::net::TlsVersion::Tls12;
    talvex::net::HttpClient http;
    const talvex::net::HttpResponse resp = http.execute(r);
    if (!resp.transportOk())
        throw EEmailOAuth(QStringLiteral("Não foi possível falar com o provedor de e-mail %1: %2")
                              .arg(Provider.AuthName, resp.errorText));
    if (resp.httpCode != 200) {
        const QJsonObject o = QJsonDocument::fromJson(resp.body).object();
        QString motivo = o.value(QStringLiteral("error")).toString();
        const QString descricao = o.value(QStringLiteral("error_description")).toString();
        if (!descricao.isEmpty())
            motivo += QStringLiteral(" - ") + descricao;
        if (motivo.isEmpty())
            motivo = QStringLiteral("HTTP %1").arg(resp.httpCode);
        throw EEmailOAuth(
            QStringLiteral("O provedor de e-mail %1 recusou a autorização (%2). Autorize de novo em "
                           "\"Autenticação OAuth2\".")
                .arg(Provider.AuthName, FiltrarLinhaLog(motivo, {}).left(300)));
    }
    return resp.body;
}

void TEmailOAuthDataModule::lerRespostaToken(const QByteArray& corpo) {
    QJsonParseError erro{};
    const QJsonDocument doc = QJsonDocument::fromJson(corpo, &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw EEmailOAuth(QStringLiteral("A resposta de token do provedor de e-mail %1 não pôde ser lida.")
                              .arg(Provider.AuthName));
    const QJsonObject o = doc.object();
    m_accessToken = o.value(QStringLiteral("access_token")).toString();
    const QString novoRefresh = o.value(QStringLiteral("refresh_token")).toString();
    if (!novoRefresh.isEmpty())
        m_refreshToken = novoRefresh;
    m_idToken = o.value(QStringLiteral("id_token")).toString();
    m_tokenType = o.value(QStringLiteral("token_type")).toString();
    const QJsonValue expira = o.value(QStringLiteral("expires_in"));
    const qint64 segundos = expira.isDouble()   ? qint64(expira.toDouble())
                            : expira.isString() ? expira.toString().toLongLong()
                                                : 0;
    // Without a lifetime the token is taken as expired: the next use refreshes.
    m_expira = segundos > 0 ? QDateTime::currentDateTimeUtc().addSecs(segundos) : QDateTime();
}

void TEmailOAuthDataModule::RefreshIfNeeded() {
    if (!m_accessToken.isEmpty() && m_expira.isValid() && QDateTime::currentDateTimeUtc() < m_expira)
        return;
    if (Provider.ClientID.isEmpty())
        throw EEmailOAuth(QStringLiteral("An ClientID is needed before a token can be requested"));
    if (m_refreshToken.isEmpty())
        throw EEmailOAuth(
            QStringLiteral("An Refresh Token is needed before an Access Token can be requested"));
    const QString antes = m_refreshToken;
    m_accessToken.clear();
    lerRespostaToken(postarToken({{QStringLiteral("grant_type"), QStringLiteral("refresh_token")},
                                  {QStringLiteral("refresh_token"), m_refreshToken},
                                  {QStringLiteral("client_id"), Provider.ClientID},
                                  {QStringLiteral("client_secret"), Provider.ClientSecret}}));
    if (m_refreshToken != antes) {
        WriteProtectedString(m_ini, EmailOrigin, chaveToken(), m_refreshToken);
        m_ini.UpdateFile();
    }
}

void TEmailOAuthDataModule::ClearAuthentication() {
    m_ini.DeleteKey(EmailOrigin, chaveToken());
    m_ini.UpdateFile();
    SetupAuthenticator();
}

void TEmailOAuthDataModule::SendEmailWithAttachment(const QString& fromAddress, const QString& fromName,
                                                    const QString& recepientAddress,
                                                    const QString& recepientName, const QString& subjectText,
                                                    const QString& PlainBody, const QString& HtmlBody,
                                                    const QStringList& InlineImagePaths,
                                                    const QStringList& AttachmentPath) {
    TRUVeMail mail;
    mail.From = fromAddress;
    mail.FromName = fromName;
    mail.AddReplyTo(fromAddress);
    mail.AddAddress(recepientAddress, recepientName);
    mail.Subject = subjectText;
    QString html = HtmlBody;
    for (int i = 0; i < InlineImagePaths.size(); ++i) {
        const QString id = QStringLiteral("image%1@talvex.local").arg(i);
        mail.AddInlineImage(InlineImagePaths[i], id);
        html.replace(QStringLiteral("{img%1}").arg(i), QStringLiteral("cid:") + id);
    }
    for (const QString& anexo : AttachmentPath)
        if (!anexo.trimmed().isEmpty())
            mail.AddAttachment(anexo);
    mail.IsHTML = !html.isEmpty();
    mail.Body = mail.IsHTML ? html : PlainBody;
    mail.AltBody = PlainBody;

    RefreshIfNeeded();
    if (m_accessToken.isEmpty()) {
        log(QStringLiteral("Failed to authenticate properly"));
        throw EEmailOAuth(
            QStringLiteral("O provedor de e-mail %1 não entregou a autorização de acesso; nada foi "
                           "enviado. Autorize de novo em \"Autenticação OAuth2\".")
                .arg(Provider.AuthName));
    }
    mail.Host = Provider.SmtpHost;
    mail.Port = QString::number(Provider.SmtpPort);
    mail.SetSSL = Provider.TLS == TMailTls::Implicito;
    mail.SetTLS = !mail.SetSSL;
    mail.TLSMinima = Provider.Version;
    mail.ArquivoCA = Provider.ArquivoCA;
    mail.Username = fromAddress;
    mail.OAuth2Token = m_accessToken;
    mail.Attempts = 1;
    mail.TimeOut = TimeOut;
    try {
        mail.Send();
    } catch (const ERUVeException& e) {
        const QString texto = FiltrarLinhaLog(QString::fromUtf8(e.what()), {m_accessToken, m_refreshToken});
        throw EEmailOAuth(
            texto.isEmpty()
                ? QStringLiteral("O servidor de e-mail %1 recusou a autenticação.").arg(Provider.SmtpHost)
                : texto);
    }
}

} // namespace talvex::comm
