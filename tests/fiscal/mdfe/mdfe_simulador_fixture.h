#pragma once

// An MDF-e component configured against the loopback authority: the service table pointed at the
// simulator, the taxpayer certificate of the test authority (the issuer of the manifests), homologation in
// São Paulo, files under a temporary folder, log lines kept, and the polling's waits counted, never slept.

#include "fiscal/mdfe/evento_mdfe.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/mdfe_webservices.h"
#include "platform/net/ssl.h"

#include "mdfe_xml_fixture.h"
#include "sefaz_mdfe.h"
#include "test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mdfe_simulador {

// The CNPJ in the test authority's taxpayer certificate.
inline const QString kEmitente = QStringLiteral("06929383000163");

inline const talvex::test::TestPki& pkiSefaz() {
    static QTemporaryDir dir;
    static const talvex::test::TestPki p = talvex::test::makeSefazPki(dir.path());
    return p;
}

inline QString pastaSchemas() {
    return talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFe_300b_NT012025_1.03"));
}

inline QString pastaDistribuicao() {
    return talvex::test::schemaPath(QStringLiteral("mdfe/PL_MDFeDistDFe_100"));
}

// The component and the authority, for fixtures of other layers that also need a database.
class ComponenteNoSimulador {
protected:
    void prepararComponente() {
        ASSERT_FALSE(pkiSefaz().clientPkcs12.isEmpty());
        sefaz = std::make_unique<talvex::test::SefazSimulador>(pkiSefaz());
        autoridade = std::make_unique<talvex::test::SefazMDFe>(*sefaz, pastaSchemas(), pastaDistribuicao());
        QFile embutida(QStringLiteral(":/servicos/RUVeMDFeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        f.close();

        TConfiguracoesMDFe& c = mdfe.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(pastaSchemas());
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathMDFe = pasta.filePath(QStringLiteral("mdfe"));
        c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("evento"));
        c.Arquivos().DownloadDFe.PathDownload = pasta.filePath(QStringLiteral("download"));
        c.Arquivos().Salvar = false;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(pkiSefaz().clientPkcs12);
        c.Certificados().SetSenha(pkiSefaz().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().SetTimeOut(5000);
        c.WebServices().SetTentativas(1);
        mdfe.SSL().ArquivoCA = pkiSefaz().caFile;
        mdfe.CarregarIniParams(false);
        mdfe.OnGerarLog = [this](const QString& linha, bool& tratado) {
            log << linha;
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
        mdfe.WebServices().Retorno().Aguardar = [this](unsigned ms) { esperas.push_back(ms); };
    }

    // A manifest of the certificate's company, ready to send.
    TManifesto& carregar(int numero = 102) {
        TManifesto* m = mdfe.Manifestos().Add();
        mdfe_xml::propriaNFe(m->MDFe());
        m->MDFe().Ide.nMDF = numero;
        m->MDFe().Ide.cMDF = 10203040 + numero;
        m->MDFe().Emit.CNPJCPF = kEmitente;
        m->GerarXML();
        return *m;
    }

    // An authorised manifest, left loaded.
    TManifesto& autorizado(int numero = 102) {
        TManifesto& m = carregar(numero);
        EXPECT_TRUE(mdfe.Enviar(QStringLiteral("1"), false, true));
        return m;
    }

    // The requests the authority took for a service, by the SOAP service name their action carries.
    std::vector<talvex::test::SefazRequisicao> pedidos(const char* servico) const {
        std::vector<talvex::test::SefazRequisicao> r;
        const std::string marca = std::string("/wsdl/") + servico + "/";
        for (const talvex::test::SefazRequisicao& p : sefaz->requisicoes())
            if ((p.soapAction + p.contentType).find(marca) != std::string::npos)
                r.push_back(p);
        return r;
    }

    // Every file under the temporary folder, relative to it.
    QStringList arquivos() const {
        QStringList r;
        QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(pasta.path()).relativeFilePath(it.next());
        r.removeAll(QStringLiteral("servicos.ini"));
        r.sort();
        return r;
    }

    QTemporaryDir pasta;
    std::unique_ptr<talvex::test::SefazSimulador> sefaz;
    std::unique_ptr<talvex::test::SefazMDFe> autoridade;
    TRUVeMDFe mdfe;
    QStringList log;
    std::vector<unsigned> esperas;
    bool tratarErros = false;
};

class MDFeNoSimulador : public ::testing::Test, public ComponenteNoSimulador {
protected:
    void SetUp() override { prepararComponente(); }
};

} // namespace mdfe_simulador
