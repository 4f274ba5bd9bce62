#pragma once

// The mail authorisation's world: a loopback OAuth2 provider and SMTP server under a test authority, the
// program's ini file with the provider registered, and a browser that follows the redirect to the listener.

#include "comm/email_oauth_dm.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/net/http_client.h"

#include "loopback_smtp.h"
#include "provedor_oauth_simulado.h"
#include "test_pki.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <future>
#include <gtest/gtest.h>

namespace talvex::test {

using talvex::comm::TEmailOAuthDataModule;

// The screen fits the smallest display the shops use with its commands in view; with TALVEX_SCREENSHOTS set
// (tests/app/screenshots/take.sh) it is also drawn into that folder.
inline void fotografar(QWidget& tela, const QString& nome) {
    EXPECT_LE(tela.minimumSizeHint().width(), 1366);
    EXPECT_LE(tela.minimumSizeHint().height(), 768 - 60);
    EXPECT_LE(tela.width(), 1366);
    EXPECT_LE(tela.height(), 768 - 60);
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.show();
        QApplication::processEvents();
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(nome + QStringLiteral(".png")));
        tela.hide();
    }
}

inline const QString kOrigem = QStringLiteral("Email");

// The installation's registration of a provider in the ini file, pointed at the simulations.
inline void registrarProvedor(TCustomIniFile& ini, const ProvedorOAuthSimulado& provedor, const TestPki& pki,
                              const QString& authName, const LoopbackSmtpServer& servidor) {
    const QString s = QStringLiteral("OAuth2") + authName;
    ini.WriteString(s, QStringLiteral("AuthorizationEndpoint"),
                    provedor.authorizeUrl() + QStringLiteral("?access_type=offline"));
    ini.WriteString(s, QStringLiteral("AccessTokenEndpoint"), provedor.tokenUrl());
    ini.WriteString(s, QStringLiteral("ClientID"), provedor.clientId);
    WriteProtectedString(ini, s, QStringLiteral("ClientSecret"), provedor.clientSecret);
    ini.WriteString(s, QStringLiteral("SmtpHost"), QStringLiteral("127.0.0.1"));
    ini.WriteInteger(s, QStringLiteral("SmtpPort"), servidor.port());
    ini.WriteString(s, QStringLiteral("ArquivoCA"), pki.caFile);
}

// The browser following the provider's redirect to the listener; the event loop serves it meanwhile.
inline talvex::net::HttpResponse navegarAteOuvinte(TEmailOAuthDataModule& dm, const QByteArray& alvo) {
    talvex::net::HttpRequest r;
    r.url = QStringLiteral("http://127.0.0.1:%1").arg(dm.PortaListener()) + QString::fromLatin1(alvo);
    r.timeoutMs = 5000;
    auto f = std::async(std::launch::async, [r] { return talvex::net::HttpClient().execute(r); });
    while (f.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return f.get();
}

// An operator authorising the origin with the provider of the row, as the "Autenticação OAuth2" dialog does:
// browser, consent, redirect to the listener, the refresh token stored.
inline void autorizarModulo(TEmailOAuthDataModule& dm, ProvedorOAuthSimulado& provedor) {
    const QByteArray alvo = provedor.autorizar(dm.Authenticate());
    ASSERT_FALSE(alvo.isEmpty()) << provedor.ultimoErro.toStdString();
    const auto r = navegarAteOuvinte(dm, alvo);
    ASSERT_EQ(r.httpCode, 200) << r.body.toStdString();
}
inline void autorizarOrigem(TCustomIniFile& ini, ProvedorOAuthSimulado& provedor, const QString& origem,
                            int linha) {
    TEmailOAuthDataModule dm(ini);
    dm.PortaRetorno = 0;
    dm.TimeOut = 5000;
    dm.EmailOrigin = origem;
    dm.SelecionarProvedor(linha);
    autorizarModulo(dm, provedor);
}

class EmailOAuthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir;
        pki = new talvex::test::TestPki(talvex::test::makeTestPki(dir->path()));
    }
    static void TearDownTestSuite() {
        delete pki;
        delete dir;
    }
    void SetUp() override {
        SetInstallationKeyFile(m_tmp.path() + QStringLiteral("/chave/talvex.key"));
        QFile::remove(m_tmp.filePath(QStringLiteral("talvex.ini")));
        ini = std::make_unique<TIniFile>(m_tmp.filePath(QStringLiteral("talvex.ini")));
        provedor = std::make_unique<ProvedorOAuthSimulado>(*pki);
        smtp = std::make_unique<LoopbackSmtpServer>(LoopbackSmtpServer::Mode::ImplicitTls,
                                                    pki->serverCertFile, pki->serverKeyFile);
        registrar(QStringLiteral("Google"), *smtp);
    }
    void TearDown() override { SetInstallationKeyFile(QString()); }

    void registrar(const QString& authName, const LoopbackSmtpServer& servidor) {
        registrarProvedor(*ini, *provedor, *pki, authName, servidor);
    }

    std::unique_ptr<TEmailOAuthDataModule> modulo(int linha = 0) {
        auto dm = std::make_unique<TEmailOAuthDataModule>(*ini);
        dm->PortaRetorno = 0;
        dm->TimeOut = 5000;
        dm->EmailOrigin = kOrigem;
        dm->OnLog = [this](const QString& l) { logs << l; };
        dm->SelecionarProvedor(linha);
        return dm;
    }

    talvex::net::HttpResponse navegar(TEmailOAuthDataModule& dm, const QByteArray& alvo) {
        return navegarAteOuvinte(dm, alvo);
    }

    // A whole authorisation: browser, consent, redirect.
    void autorizar(TEmailOAuthDataModule& dm) { autorizarModulo(dm, *provedor); }

    QString tokenGuardado(const QString& chave = QStringLiteral("GoogleToken")) {
        return ReadProtectedString(*ini, kOrigem, chave, QString());
    }
    QByteArray arquivoIni() {
        QFile f(ini->FileName());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void enviar(TEmailOAuthDataModule& dm, const QString& html = QStringLiteral("<p>Olá</p>"),
                const QStringList& imagens = {}, const QStringList& anexos = {}) {
        dm.SendEmailWithAttachment(QStringLiteral("loja@acme.com.br"), QStringLiteral("ACME LTDA"),
                                   QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Cliente"),
                                   QStringLiteral("Pedido 57"), QStringLiteral("Olá"), html, imagens, anexos);
    }

    QTemporaryDir m_tmp;
    std::unique_ptr<TIniFile> ini;
    std::unique_ptr<ProvedorOAuthSimulado> provedor;
    std::unique_ptr<LoopbackSmtpServer> smtp;
    QStringList logs;
    static inline QTemporaryDir* dir = nullptr;
    static inline talvex::test::TestPki* pki = nullptr;
};

} // namespace talvex::test
