#pragma once

// A mail provider's OAuth2 side on loopback: the browser step (the authorisation address read as a provider
// reads it, answered with the redirect the browser would follow) and an HTTPS token endpoint under the test
// authority that checks the authorisation-code grant (client, redirect, PKCE S256 verifier) and the refresh
// grant, and answers as scripted. Every token request is recorded.

#include "test_pki.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace talvex::test {

struct PedidoToken {
    QMap<QString, QString> form;
    QString erro; // what the endpoint refused; empty when it answered a token
};

class ProvedorOAuthSimulado {
public:
    explicit ProvedorOAuthSimulado(const TestPki& pki);
    ~ProvedorOAuthSimulado();

    QString tokenUrl() const;
    QString authorizeUrl() const { return QStringLiteral("https://127.0.0.1:%1/authorize").arg(m_port); }

    // The registered client.
    QString clientId = QStringLiteral("cliente-talvex"), clientSecret = QStringLiteral("segredo-do-cliente");
    // The account the ID token names; empty: no "email" claim.
    QString email = QStringLiteral("loja@acme.com.br");
    int expiresIn = 3600;              // negative: no expires_in member
    bool novoRefreshNoRefresh = false; // the refresh grant also rotates the refresh token
    bool semAccessToken = false;       // answers without access_token
    bool recusar = false;              // answers 400 invalid_grant

    // The browser step: checks the authorisation address and returns the redirect target
    // ("/?code=…&state=…"), or with "error=access_denied" when negar. Empty with a reason in ultimoErro when
    // the address is wrong.
    QByteArray autorizar(const QString& url, bool negar = false);
    QString ultimoErro;

    QList<PedidoToken> pedidos() const;
    // The access tokens and refresh tokens handed out, in order.
    QStringList accessTokens() const;
    QStringList refreshTokens() const;

private:
    QString responder(const QMap<QString, QString>& f, QByteArray& corpo);

    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    QString m_code, m_challenge, m_redirect;
    QList<PedidoToken> m_pedidos;
    QStringList m_access, m_refresh;
};

} // namespace talvex::test
