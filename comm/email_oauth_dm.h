#pragma once

#include "platform/base/eruve_exception.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCustomIniFile;
class QTcpServer;
class QTcpSocket;

namespace talvex::comm {

// An authorisation or mail send through OAuth2 that did not happen; the message says what to do.
class EEmailOAuth : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

enum class TMailTls { Nenhum, Implicito, StartTlsExigido, StartTlsQuandoOferecido };
enum class TMailSasl { XOAuth2, OAuthBearer };

// One mail provider. Endpoints, client registration and servers are installation settings, read from the ini
// section "OAuth2" + AuthName over the defaults of the table.
struct TMailProviderInfo {
    TMailSasl AuthenticationType = TMailSasl::XOAuth2;
    QString AuthorizationEndpoint;
    QString AccessTokenEndpoint;
    QString LogoutEndpoint;
    QString ClientID;
    QString ClientSecret;
    QString Scopes;
    QString SmtpHost;
    quint16 SmtpPort = 0;
    QString PopHost;
    quint16 PopPort = 0;
    QString ImapHost;
    quint16 ImapPort = 0;
    QString AuthName;
    TMailTls TLS = TMailTls::Implicito;
    int Version = 12; // lowest TLS version accepted: 12 is TLS 1.2
    bool TwoLinePOPFormat = false;
    QString ArquivoCA; // extra authorities (PEM) for the token endpoint and the SMTP server
};

// The rows of the provider radio group: "GMail", "Microsoft", "Hotmail".
QStringList NomesProvedores();
// The row with the installation's settings applied.
TMailProviderInfo ProvedorEmail(TCustomIniFile& ini, int linha);
int QuantidadeProvedores();

// The authorisation of one e-mail origin (an ini section) with one provider: the browser step with its local
// redirect listener, the code exchange, the refresh grant, the ID token's address, the storage of the refresh
// token (protected) and the mail send by XOAUTH2. Everything runs on the thread that owns it: the listener
// is served by that thread's event loop, so a callback never races a send.
class TEmailOAuthDataModule : public QObject {
    Q_OBJECT
public:
    explicit TEmailOAuthDataModule(TCustomIniFile& ini, QObject* parent = nullptr);
    ~TEmailOAuthDataModule() override;

    QString EmailOrigin;
    QString SendAddress;
    TMailProviderInfo Provider;
    int SelectedProvider = 0;
    // The redirect port registered with the providers; 0 picks a free one (tests).
    int PortaRetorno = 2132;
    // Receives log lines, already filtered: nothing of a login, a token or a secret reaches it.
    std::function<void(const QString&)> OnLog;
    // Opens the authorisation address in the browser.
    std::function<void(const QString&)> OnAbrirNavegador;
    // Called after an authorisation arrived and was stored.
    std::function<void()> OnAutenticado;
    int TimeOut = 60000;

    void SelecionarProvedor(int linha);
    void SetupAuthenticator();
    // Starts the listener on 127.0.0.1 and opens the authorisation address; returns it.
    QString Authenticate();
    void ClearAuthentication();
    bool HasRefreshToken() const { return !m_refreshToken.isEmpty(); }
    bool ListenerAtivo() const;
    int PortaListener() const;
    QString RedirectUri() const;
    bool TemAccessToken() const { return !m_accessToken.isEmpty(); }

    // Refreshes the access token when it has expired; a new refresh token is stored.
    void RefreshIfNeeded();
    void SendEmailWithAttachment(const QString& fromAddress, const QString& fromName,
                                 const QString& recepientAddress, const QString& recepientName,
                                 const QString& subjectText, const QString& PlainBody,
                                 const QString& HtmlBody, const QStringList& InlineImagePaths,
                                 const QStringList& AttachmentPath);

    QString ReadString(const QString& Ident, const QString& Default = QString()) const;
    void WriteString(const QString& Ident, const QString& Value);

    // The answer the listener gives to one request line (the "GET /?… HTTP/1.1" target), doing the exchange
    // when it carries the expected state and a code. Public for the listener's tests.
    QByteArray TratarRetorno(const QByteArray& alvo);

private:
    void log(const QString& linha) const;
    void lerRespostaToken(const QByteArray& corpo);
    QByteArray postarToken(const QList<QPair<QString, QString>>& campos);
    void pararListener();
    void aoConectar();
    QString chaveToken() const { return Provider.AuthName + QStringLiteral("Token"); }
    QString chaveEmail() const { return Provider.AuthName + QStringLiteral("TokenEmail"); }

    TCustomIniFile& m_ini;
    QString m_refreshToken, m_accessToken, m_idToken, m_tokenType, m_code;
    QDateTime m_expira;
    QString m_state, m_verifier, m_redirect;
    std::unique_ptr<QTcpServer> m_listener;
};

// A log line with nothing of a login or a bearer token: lines of the SASL exchange and those naming a token
// are dropped (empty result), known secrets masked.
QString FiltrarLinhaLog(const QString& linha, const QStringList& segredos);

} // namespace talvex::comm
