#include "provedor_oauth_simulado.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <httplib.h>

namespace talvex::test {

namespace {
QByteArray b64url(const QByteArray& b) {
    return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}
} // namespace

ProvedorOAuthSimulado::ProvedorOAuthSimulado(const TestPki& pki) {
    const QByteArray cert = pki.serverCertFile.toLocal8Bit(), key = pki.serverKeyFile.toLocal8Bit();
    m_server = std::make_unique<httplib::SSLServer>(cert.constData(), key.constData());
    m_server->Post("/token", [this](const httplib::Request& req, httplib::Response& res) {
        QMap<QString, QString> f;
        const QUrlQuery q(QString::fromStdString(req.body));
        for (const auto& [k, v] : q.queryItems(QUrl::FullyDecoded))
            f.insert(k, v);
        QByteArray corpo;
        const QString erro = responder(f, corpo);
        res.status = erro.isEmpty() ? 200 : 400;
        res.set_content(corpo.toStdString(), "application/json");
    });
    m_port = m_server->bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    while (!m_server->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ProvedorOAuthSimulado::~ProvedorOAuthSimulado() {
    m_server->stop();
    m_thread.join();
}

QString ProvedorOAuthSimulado::tokenUrl() const {
    return QStringLiteral("https://127.0.0.1:%1/token").arg(m_port);
}

QByteArray ProvedorOAuthSimulado::autorizar(const QString& url, bool negar) {
    const QUrl u(url);
    const QUrlQuery q(u);
    auto item = [&](const char* n) { return q.queryItemValue(QString::fromLatin1(n), QUrl::FullyDecoded); };
    std::lock_guard g(m_mutex);
    ultimoErro.clear();
    if (item("response_type") != QLatin1String("code"))
        ultimoErro = QStringLiteral("response_type");
    else if (item("client_id") != clientId)
        ultimoErro = QStringLiteral("client_id");
    else if (item("state").isEmpty())
        ultimoErro = QStringLiteral("state");
    else if (item("code_challenge_method") != QLatin1String("S256") || item("code_challenge").size() != 43)
        ultimoErro = QStringLiteral("code_challenge");
    else if (!QUrl(item("redirect_uri")).isValid() || item("redirect_uri").isEmpty())
        ultimoErro = QStringLiteral("redirect_uri");
    if (!ultimoErro.isEmpty())
        return {};
    m_redirect = item("redirect_uri");
    m_challenge = item("code_challenge");
    m_code = QStringLiteral("codigo-%1").arg(m_pedidos.size() + 1);
    QUrlQuery volta;
    if (negar)
        volta.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
    else
        volta.addQueryItem(QStringLiteral("code"), m_code);
    volta.addQueryItem(QStringLiteral("state"), item("state"));
    return "/?" + volta.query(QUrl::FullyEncoded).toLatin1();
}

QString ProvedorOAuthSimulado::responder(const QMap<QString, QString>& f, QByteArray& corpo) {
    std::lock_guard g(m_mutex);
    PedidoToken p{f, {}};
    const QString grant = f.value(QStringLiteral("grant_type"));
    if (recusar)
        p.erro = QStringLiteral("recusado");
    else if (f.value(QStringLiteral("client_id")) != clientId)
        p.erro = QStringLiteral("client_id");
    else if (grant == QLatin1String("authorization_code")) {
        const QByteArray desafio = b64url(QCryptographicHash::hash(
            f.value(QStringLiteral("code_verifier")).toLatin1(), QCryptographicHash::Sha256));
        if (m_code.isEmpty() || f.value(QStringLiteral("code")) != m_code)
            p.erro = QStringLiteral("code");
        else if (f.value(QStringLiteral("client_secret")) != clientSecret)
            p.erro = QStringLiteral("client_secret");
        else if (f.value(QStringLiteral("redirect_uri")) != m_redirect)
            p.erro = QStringLiteral("redirect_uri");
        else if (QString::fromLatin1(desafio) != m_challenge)
            p.erro = QStringLiteral("code_verifier");
        m_code.clear(); // a code is good once
    } else if (grant == QLatin1String("refresh_token")) {
        if (!m_refresh.contains(f.value(QStringLiteral("refresh_token"))))
            p.erro = QStringLiteral("refresh_token");
    } else {
        p.erro = QStringLiteral("grant_type");
    }
    m_pedidos << p;
    if (!p.erro.isEmpty()) {
        corpo = QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("invalid_grant")},
                                          {QStringLiteral("error_description"), p.erro}})
                    .toJson(QJsonDocument::Compact);
        return p.erro;
    }
    QJsonObject o;
    const QString access = QStringLiteral("ya29.acesso-%1").arg(m_access.size() + 1);
    m_access << access;
    if (!semAccessToken)
        o.insert(QStringLiteral("access_token"), access);
    o.insert(QStringLiteral("token_type"), QStringLiteral("Bearer"));
    if (expiresIn >= 0)
        o.insert(QStringLiteral("expires_in"), expiresIn);
    if (grant == QLatin1String("authorization_code") || novoRefreshNoRefresh) {
        const QString refresh = QStringLiteral("1//renovacao-%1").arg(m_refresh.size() + 1);
        m_refresh << refresh;
        o.insert(QStringLiteral("refresh_token"), refresh);
    }
    if (grant == QLatin1String("authorization_code")) {
        QJsonObject claims{{QStringLiteral("sub"), QStringLiteral("1234")}};
        if (!email.isEmpty())
            claims.insert(QStringLiteral("email"), email);
        o.insert(QStringLiteral("id_token"),
                 QString::fromLatin1(b64url(R"({"alg":"RS256"})") + "." +
                                     b64url(QJsonDocument(claims).toJson(QJsonDocument::Compact)) +
                                     ".assinatura"));
    }
    corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return {};
}

QList<PedidoToken> ProvedorOAuthSimulado::pedidos() const {
    std::lock_guard g(m_mutex);
    return m_pedidos;
}

QStringList ProvedorOAuthSimulado::accessTokens() const {
    std::lock_guard g(m_mutex);
    return m_access;
}

QStringList ProvedorOAuthSimulado::refreshTokens() const {
    std::lock_guard g(m_mutex);
    return m_refresh;
}

} // namespace talvex::test
