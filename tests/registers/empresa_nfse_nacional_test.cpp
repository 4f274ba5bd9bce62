// The company register's NFS-e page for a company whose city has no municipal provider in the program's city
// table: the page says so and offers the national layout; choosing it and saving makes the company's NFS-e
// component issue its DPS through the national API (simulated on loopback, the city table the program ships
// with only the national addresses pointed at it).

#include "empresa_fixture.h"
#include "nfse_nacional_simulado.h"
#include "platform/base/dialogs_scripted.h"
#include "registers/frm_cad_emp.h"
#include "sefaz_server.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "host/familia_nfse.h"
#include "platform/xml/xml_util.h"
#include "qstring_print.h"
#include "test_paths.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using talvex::test::EmpresaDm;
using talvex::test::TestDatabase;

namespace {

// A city of the shipped table without a provider.
constexpr int kCidade = 1100015;

// The database and the test certificates are made once for the suite. Each test gets a fresh
// company row, data module, simulator and screen, and the addresses the component would call are
// replaced by the simulator's.
class NFSeNacionalEmpresaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("empresa-nfse-nacional"));
        s_pkiDir = std::make_unique<QTemporaryDir>();
        s_pki = std::make_unique<talvex::test::TestPki>(talvex::test::makeSefazPki(s_pkiDir->path()));
    }
    static void TearDownTestSuite() {
        // The certificates were generated inside s_pkiDir, so they are released before the folder
        // is deleted.
        s_pki.reset();
        s_pkiDir.reset();
        s_db.reset();
    }
    void SetUp() override {
        s_db->exec(QStringLiteral("DELETE FROM \"CADEMP\""));
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "UF", "IM", "CODCIDADE", "OBS") )"
                R"(VALUES (3, 'SERVICOS EXEMPLO LTDA', 'SERVICOS', '11.222.333/0001-81', 'RO', '123456', %1, ''))")
                .arg(kCidade));
        fx = std::make_unique<EmpresaDm>(*s_db, s_db->server().user, s_db->server().password, 3);
        sim = std::make_unique<talvex::test::NFSeSimulador>(*s_pki);
        nacional = std::make_unique<talvex::test::NFSeNacionalSimulado>(
            *sim, talvex::test::schemaPath(QStringLiteral("nfse/nacional")),
            talvex::test::fixturePath(QStringLiteral("nfse/nacional/nfse_v1.01.xml")), s_pki->caFile);
        tela = std::make_unique<TfrmCadEmp>(fx->consultasEmpresa());
    }
    // Releases in the reverse of the creation order: the screen uses pointers owned by fx, and the
    // national simulation was built on top of sim.
    void TearDown() override {
        tela.reset();
        nacional.reset();
        sim.reset();
        fx.reset();
    }
    template <class T> T* campo(const QString& nome) { return tela->findChild<T*>(nome); }
    TRUVeNFSeX& nfse() { return *fx->host->Familia<talvex::host::FamiliaNFSe>().RUVeNFSe1; }

    // The shipped table with the national section's homologation addresses at the simulation.
    QStringList tabelaNaSimulacao() const {
        QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas = dfe_util::decodeUtf8OrAnsi(f.readAll()).split(QLatin1Char('\n'));
        bool secao = false;
        for (QString& l : linhas) {
            // Trimming also removes the carriage return left by a file with CRLF endings, which
            // would otherwise make the comparison with the section header fail.
            l = l.trimmed();
            if (l.startsWith(QLatin1Char('[')))
                secao = l == QLatin1String("[PadraoNacional]");
            if (!secao || !l.startsWith(QLatin1String("Hom")))
                continue;
            const QString chave = l.section(QLatin1Char('='), 0, 0);
            // The order of the tests matters: a key containing "DFe" goes to the urlAdn address
            // even if it also contains "Param". Keys that match none of the three words get the
            // urlSefin address.
            const QString base =
                chave.contains(QLatin1String("DFe")) ? nacional->urlAdn()
                : chave.contains(QLatin1String("Param")) || chave.contains(QLatin1String("DANFSE"))
                    ? nacional->urlParam()
                    : nacional->urlSefin();
            l = chave + QLatin1Char('=') + base;
        }
        return linhas;
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline std::unique_ptr<QTemporaryDir> s_pkiDir;
    static inline std::unique_ptr<talvex::test::TestPki> s_pki;
    std::unique_ptr<EmpresaDm> fx;
    std::unique_ptr<talvex::test::NFSeSimulador> sim;
    std::unique_ptr<talvex::test::NFSeNacionalSimulado> nacional;
    std::unique_ptr<TfrmCadEmp> tela;
    QTemporaryDir pasta;
};

} // namespace

TEST_F(NFSeNacionalEmpresaTest, ACityWithoutAMunicipalProviderIssuesThroughTheNationalLayout) {
    tela->resize(1366, 768);
    tela->show();
    QLabel* aviso = campo<QLabel>(QStringLiteral("lblNFSeSemProvedor"));
    QPushButton* nacionalBotao = campo<QPushButton>(QStringLiteral("btnNFSeLeiauteNacional"));
    QComboBox* layout = campo<QComboBox>(QStringLiteral("NFSe_LayoutNFSe"));
    ASSERT_TRUE(aviso && nacionalBotao && layout);
    // isHidden() reports only whether the widget itself was hidden. isVisible() would also be
    // false when the widget merely sits on a tab that is not in front.
    EXPECT_FALSE(aviso->isHidden());
    EXPECT_TRUE(aviso->text().contains(QStringLiteral("não tem provedor municipal")))
        << aviso->text().toStdString();
    EXPECT_FALSE(nacionalBotao->isHidden());
    EXPECT_EQ(layout->currentIndex(), 0);

    // One click has three effects checked here: the national entry is selected in the layout box,
    // the button hides itself, and the notice changes its text.
    nacionalBotao->click();
    EXPECT_EQ(layout->currentText(), QStringLiteral("Padrão Nacional 1.01"));
    EXPECT_TRUE(nacionalBotao->isHidden());
    EXPECT_TRUE(aviso->text().contains(QStringLiteral("leiaute nacional escolhido")))
        << aviso->text().toStdString();

    // The company's certificate and the national schemas, on homologation.
    const QString pfx = pasta.filePath(QStringLiteral("empresa.pfx"));
    {
        QFile f(pfx);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(s_pki->clientPkcs12);
    }
    campo<QLineEdit>(QStringLiteral("Certificado_Caminho"))->setText(pfx);
    campo<QLineEdit>(QStringLiteral("Certificado_Senha"))->setText(s_pki->clientPkcs12Password);
    campo<QComboBox>(QStringLiteral("Certificado_CryptLib"))->setCurrentText(QStringLiteral("OpenSSL"));
    campo<QComboBox>(QStringLiteral("Certificado_HttpLib"))->setCurrentText(QStringLiteral("OpenSSL"));
    campo<QComboBox>(QStringLiteral("Certificado_XmlSignLib"))->setCurrentText(QStringLiteral("LibXml2"));
    campo<QLineEdit>(QStringLiteral("NFSe_PathSchemas"))
        ->setText(talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/")));
    campo<QLineEdit>(QStringLiteral("NFSe_PathSalvar"))->setText(pasta.path());
    // Index 1 has to select homologation, since only the "Hom" addresses were pointed at the
    // simulation. With the other environment the requests would go to the addresses shipped in the
    // table.
    campo<QComboBox>(QStringLiteral("NFSe_Ambiente"))->setCurrentIndex(1);
    {
        // The simulation's authority, as the demo's homologation service writes it.
        TIniFile f(fx->ini);
        // The key ends in the company's CNPJ without punctuation: 11.222.333/0001-81 becomes
        // 11222333000181. It must change together with the CPF column of the inserted row.
        f.WriteString(QStringLiteral("WebServiceNFSe"), QStringLiteral("ArquivoCA_11222333000181"),
                      s_pki->caFile);
        f.UpdateFile();
    }
    // The altered table is put in place before Configurar runs and before anything is sent, so the
    // component resolves its addresses from it.
    nfse().Configuracoes().WebServices().Params = tabelaNaSimulacao();
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    ASSERT_TRUE(tela->SalvarConfiguracoes());
    // Saving writes the settings; this call applies them to the NFS-e component, taking its
    // context from the data module's settings and company row. The provider checked next results
    // from it.
    fx->host->Configurar(QString::fromLatin1(talvex::host::FamiliaNFSe::kNome),
                         talvex::host::ContextoDe(*fx->d->Ini, *fx->d->ZQEmpresa));

    TRUVeNFSeX& c = nfse();
    ASSERT_TRUE(c.Provider());
    EXPECT_EQ(c.Configuracoes().Geral().Provedor, RUVeNFSeXConversao::TnfseProvedor::proPadraoNacional);
    // Emptying the list first makes the loaded DPS note 0, the one whose ID is compared at the
    // end.
    c.NotasFiscais().Clear();
    ASSERT_TRUE(c.NotasFiscais().LoadFromFile(
        talvex::test::fixturePath(QStringLiteral("nfse/nacional/dps_v1.01.xml"))));
    c.Emitir(QStringLiteral("1"), RUVeNFSeXConversao::TmodoEnvio::meUnitario, false);
    const auto pedidos = sim->requisicoes();
    // Asserted rather than expected, because the following lines read the first request and would
    // index an empty list.
    ASSERT_FALSE(pedidos.empty());
    EXPECT_EQ(pedidos[0].path, "/SefinNacional/nfse");
    EXPECT_EQ(pedidos[0].erro, QString()) << pedidos[0].dados.toStdString();
    EXPECT_FALSE(pedidos[0].clientSubject.empty());
    // The text after << is evaluated only when the comparison fails, so Erros()[0] is read only
    // when the count is not zero.
    EXPECT_EQ(c.WebService().Emite().Erros().Count(), 0)
        << c.WebService().Emite().Erros()[0]->Descricao.toStdString();
    // Closes the loop: the key the simulator last produced must have come back in the response and
    // been stored in the note that was sent.
    EXPECT_EQ(c.NotasFiscais()[0]->NFSe().infNFSe.ID, nacional->ultimaChave());
}
