#pragma once

// The OAuth2 world of a document screen's mail: the loopback provider with two registered rows, each with
// its own SMTP server, the e-mail origin authorised on the second row (so the first row's server shows a
// send that ignored the authorisation), and the program's document send installed while the world lives.

#include "comm/envio_email_oauth.h"
#include "finance/email_documento_oauth.h"
#include "mime_reader.h"
#include "tests/comm/oauth_fixture.h"

namespace talvex::test {

class EnvioDocumentoOAuthSimulado {
public:
    EnvioDocumentoOAuthSimulado(TCustomIniFile& ini, const TestPki& pki, const QString& origem)
        : provedor(pki), google(LoopbackSmtpServer::Mode::ImplicitTls, pki.serverCertFile, pki.serverKeyFile),
          microsoft(LoopbackSmtpServer::Mode::StartTls, pki.serverCertFile, pki.serverKeyFile),
          m_anterior(talvex::finance::EmailDocumentoOAuth::Fabrica) {
        registrarProvedor(ini, provedor, pki, QStringLiteral("Google"), google);
        registrarProvedor(ini, provedor, pki, QStringLiteral("Microsoft"), microsoft);
        autorizarOrigem(ini, provedor, origem, 1);
        talvex::finance::EmailDocumentoOAuth::Fabrica = [&ini] {
            return std::make_unique<talvex::comm::TEnvioEmailOAuth>(ini);
        };
    }
    ~EnvioDocumentoOAuthSimulado() { talvex::finance::EmailDocumentoOAuth::Fabrica = m_anterior; }

    // The mails the authorised row's server took, each checked to have come over TLS with the provider's
    // access token for the account the ID token named.
    QList<LoopbackSmtpServer::Received> recebidas() const {
        const auto mails = microsoft.messages();
        for (const auto& m : mails)
            EXPECT_TRUE(m.overTls);
        EXPECT_TRUE(google.messages().isEmpty());
        if (!mails.isEmpty() && !microsoft.logins().isEmpty()) {
            EXPECT_EQ(microsoft.logins().last().mechanism, QStringLiteral("XOAUTH2"));
            EXPECT_EQ(microsoft.logins().last().secret, provedor.accessTokens().last());
            EXPECT_EQ(microsoft.logins().last().user, provedor.email);
        }
        return mails;
    }

    // Each attachment of a mail by its file name, the names in order.
    static QList<QPair<QString, QByteArray>> anexos(const LoopbackSmtpServer::Received& r) {
        QList<QPair<QString, QByteArray>> lista;
        const auto mime = parseMime(r.data);
        for (const auto* p : mime.leaves()) {
            const QByteArray nome = p->param("content-disposition", "filename");
            if (!nome.isEmpty())
                lista.append({decodeHeader(nome), p->body});
        }
        std::sort(lista.begin(), lista.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return lista;
    }
    // The plain text a mail reader shows.
    static QString texto(const LoopbackSmtpServer::Received& r) {
        const auto mime = parseMime(r.data);
        for (const auto* p : mime.leaves())
            if (p->mediaType() == "text/plain" && p->param("content-disposition", "filename").isEmpty())
                return QString::fromUtf8(p->body);
        return {};
    }
    // The one attachment whose name ends so (empty when none).
    static QPair<QString, QByteArray> anexo(const LoopbackSmtpServer::Received& r, QLatin1String fim) {
        for (const auto& a : anexos(r))
            if (a.first.endsWith(fim))
                return a;
        return {};
    }

    ProvedorOAuthSimulado provedor;
    LoopbackSmtpServer google, microsoft;

private:
    talvex::finance::FabricaEnvioOAuth m_anterior;
};

} // namespace talvex::test
