/*
 * Runs a component against a local authority, so that tests send their requests over loopback.
 * SetUp starts the simulator, lays the NF-e authority over it, saves a service table rewritten by
 * that authority and then configures the component to read it. Tests act through the component and
 * judge the outcome by the kept log lines and by the files left in the temporary folder.
 */
#pragma once

// A component configured against the loopback authority: the service table pointed at the simulator, the
// taxpayer certificate of the test authority, homologation in Sao Paulo, files under a temporary folder, and
// the log lines kept (an "ERRO: " line marked handled when asked).

#include "fiscal/nfe/nfe_component.h"
#include "platform/net/ssl.h"

#include "evento_nfe_fixture.h"
#include "nfe_component_fixture.h"
#include "nfe_model_fixture.h"
#include "sefaz_nfe.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace nfe_simulador {

// Members are destroyed in reverse order of declaration: the component goes before the authority,
// the authority before the simulator it was built on, and the folder last, when nothing declared
// after it can still use its files.
class ComponenteNoSimulador : public ::testing::Test {
protected:
    void SetUp() override {
        nfe_teste::fusoPCN();
        sefaz = std::make_unique<talvex::test::SefazSimulador>(nfePkiDeTeste());
        autoridade = std::make_unique<talvex::test::SefazNFe>(*sefaz, evento_teste::pastaSchemas());
        QFile embutida(QStringLiteral(":/servicos/RUVeNFeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        // Closing flushes the rewritten table to disk; the component is given only the file name,
        // so the content has to be complete by then.
        f.close();

        TConfiguracoesNFe& c = nfe.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(evento_teste::pastaSchemas());
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathInu = pasta.filePath(QStringLiteral("inu"));
        c.Arquivos().DownloadDFe.PathDownload = pasta.filePath(QStringLiteral("download"));
        c.Arquivos().Salvar = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(nfePkiDeTeste().clientPkcs12);
        c.Certificados().SetSenha(nfePkiDeTeste().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzPCN, QString()};
        c.WebServices().SetTimeOut(5000);
        c.WebServices().SetTentativas(1);
        nfe.SSL().ArquivoCA = nfePkiDeTeste().caFile;
        nfe.CarregarIniParams(false);
        nfe.OnGerarLog = [this](const QString& linha, bool& tratado) {
            log << linha;
            // Assigned on every call, so with tratarErros false no line is marked handled,
            // whatever the caller passed in.
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
    }

    // Every file under the temporary folder, relative to it.
    QStringList arquivos() const {
        QStringList r;
        QDirIterator it(pasta.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(pasta.path()).relativeFilePath(it.next());
        // Directory iteration has no guaranteed order; sorting lets a test compare the list as a
        // whole.
        r.sort();
        return r;
    }

    QTemporaryDir pasta;
    std::unique_ptr<talvex::test::SefazSimulador> sefaz;
    std::unique_ptr<talvex::test::SefazNFe> autoridade;
    TRUVeNFe nfe;
    QStringList log;
    bool tratarErros = false;
};

} // namespace nfe_simulador
