#pragma once

// A CT-e component configured against the loopback authority: the built-in service table with every
// address turned to the simulator's, the taxpayer certificate of the test authority (whose company is the
// issuer of the documents made here), homologation in Sao Paulo, files under a temporary folder, the waits
// of the receipt polling counted instead of slept, and the log lines kept (an "ERRO: " line marked handled
// when asked).

#include "cte_xml_teste.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_conhecimentos.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/cte/cte_ws_recepcao.h"
#include "platform/net/ssl.h"
#include "platform/xml/xml_util.h"
#include "sefaz_cte.h"
#include "test_paths.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cte_simulador {

inline const talvex::test::TestPki& pkiDoSimulador() {
    static QTemporaryDir pasta;
    static const talvex::test::TestPki pki = talvex::test::makeSefazPki(pasta.path());
    return pki;
}

// The company of the simulator's taxpayer certificate.
inline const QString CNPJEmitente = QStringLiteral("06929383000163");

using cte_teste::erroDe;

// A printer that only notes which documents it was asked to print.
class DacteGravador : public TRUVeCTeDACTEClass {
public:
    void ImprimirDACTe(RUVeCTe::TCTe* ACTe = nullptr) override { impressos << (ACTe ? ACTe->ide->nCT : -1); }
    QList<int> impressos;
};

class CTeNoSimulador : public ::testing::Test {
protected:
    void SetUp() override {
        sefaz = std::make_unique<talvex::test::SefazSimulador>(pkiDoSimulador());
        autoridade = std::make_unique<talvex::test::SefazCTe>(*sefaz, talvex::test::schemaPath(QString()));
        QFile embutida(QStringLiteral(":/servicos/RUVeCTeServicos.ini"));
        ASSERT_TRUE(embutida.open(QIODevice::ReadOnly));
        QFile f(pasta.filePath(QStringLiteral("servicos.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(autoridade->iniServicos(QString::fromUtf8(embutida.readAll())).toUtf8());
        f.close();

        TConfiguracoesCTe& c = cte.Configuracoes();
        c.Arquivos().SetIniServicos(f.fileName());
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("cte/PL_CTe_400")));
        c.Arquivos().SetPathSalvar(pasta.filePath(QStringLiteral("salvar")));
        c.Arquivos().PathCTe = pasta.filePath(QStringLiteral("cte"));
        c.Arquivos().PathInu = pasta.filePath(QStringLiteral("inu"));
        c.Arquivos().PathEvento = pasta.filePath(QStringLiteral("evento"));
        c.Arquivos().Salvar = true;
        // Only what the authority processed is kept: a signed document alone leaves no file.
        c.Arquivos().SalvarApenasCTeProcessados = true;
        c.Geral().Salvar = false;
        c.Certificados().SetDadosPFX(pkiDoSimulador().clientPkcs12);
        c.Certificados().SetSenha(pkiDoSimulador().clientPkcs12Password.toUtf8());
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().SetTimeOut(5000);
        c.WebServices().SetTentativas(1);
        c.WebServices().AguardarConsultaRet = 0;
        cte.SSL().ArquivoCA = pkiDoSimulador().caFile;
        cte.CarregarIniParams(false);
        cte.OnGerarLog = [this](const QString& linha, bool& tratado) {
            log << linha;
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
        cte.OnStatusChange = [this]() { estados << cte.Status(); };
        cte.WebServices().Retorno().Aguardar = [this](unsigned ms) { esperas << ms; };
    }

    // The layout version of the settings and the package of its schemas.
    void versao(RUVeCTeConversao::TVersaoCTe v) {
        cte.Configuracoes().Geral().VersaoDF = v;
        cte.Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(
            v == RUVeCTeConversao::TVersaoCTe::ve400 ? QStringLiteral("cte/PL_CTe_400")
                                                     : QStringLiteral("cte/PL_CTe_300a_NT2022.001")));
    }

    // A road CT-e of the simulator's company, numbered as given, in the layout of the settings.
    Conhecimento* documento(int nCT) {
        Conhecimento* d = cte.Conhecimentos().Add();
        const bool v4 = cte.Configuracoes().Geral().VersaoDF == RUVeCTeConversao::TVersaoCTe::ve400;
        cte_teste::preencherNormal(d->CTe(), v4 ? 4 : 3);
        d->CTe().Emit->CNPJ = CNPJEmitente;
        d->CTe().ide->nCT = nCT;
        d->CTe().ide->cCT = 40137652 + nCT;
        d->CTe().ide->dhEmi = QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600);
        d->GerarXML();
        return d;
    }

    // Every file under the temporary folder whose name ends so, relative to it.
    QStringList arquivos(const QString& fim = QString()) const {
        QStringList r;
        QDirIterator it(pasta.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString n = QDir(pasta.path()).relativeFilePath(it.next());
            if (n.endsWith(fim) && n != QLatin1String("servicos.ini"))
                r << n;
        }
        r.sort();
        return r;
    }

    QString lerArquivo(const QString& relativo) const {
        QFile f(pasta.filePath(relativo));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The last request the simulator took.
    talvex::test::SefazRequisicao ultimoPedido() const {
        const auto r = sefaz->requisicoes();
        return r.empty() ? talvex::test::SefazRequisicao() : r.back();
    }

    QTemporaryDir pasta;
    std::unique_ptr<talvex::test::SefazSimulador> sefaz;
    std::unique_ptr<talvex::test::SefazCTe> autoridade;
    TRUVeCTe cte;
    QStringList log;
    QList<RUVeCTeConversao::TStatusRUVeCTe> estados;
    QList<unsigned> esperas;
    bool tratarErros = false;
};

} // namespace cte_simulador
