// The NFS-e of a service order through the national provider, chosen by the city table as the demo's
// homologation service writes it, against the national API simulated on loopback: the DPS the fill makes
// passes the API's schema and both signature checks, and the note the API answers is stored on the order.

#include "nfse_fixture.h"
#include "nfse_nacional_simulado.h"

#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "platform/net/ssl.h"
#include "sefaz_server.h"
#include "test_paths.h"

namespace talvex::test {
namespace {

// Runs one service order through the whole NFS-e path, from database row to HTTPS request and back
// to the row. The suite makes one test PKI that its tests share; each test gets its own simulator
// and national API on top of it. SetUp writes the simulator's addresses into a city table in
// memory, so the provider is chosen through that table and not set directly. The test then checks
// both ends: the request the simulator recorded and the number left in "SERVICOS".
class SimulacaoNacionalTest : public NFSeTest {
protected:
    static void SetUpTestSuite() {
        NFSeTest::SetUpTestSuite();
        s_pkiDir = std::make_unique<QTemporaryDir>();
        s_pki = std::make_unique<TestPki>(makeSefazPki(s_pkiDir->path()));
    }
    static void TearDownTestSuite() {
        // The PKI was made inside the temporary directory, which is deleted when its object goes,
        // so the directory is released after it.
        s_pki.reset();
        s_pkiDir.reset();
        NFSeTest::TearDownTestSuite();
    }
    void SetUp() override {
        NFSeTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function; without this
        // check the lines below would go on with a half-built fixture.
        ASSERT_FALSE(HasFatalFailure());
        sim = std::make_unique<NFSeSimulador>(*s_pki);
        nacional = std::make_unique<NFSeNacionalSimulado>(
            *sim, schemaPath(QStringLiteral("nfse/nacional")),
            fixturePath(QStringLiteral("nfse/nacional/nfse_v1.01.xml")), s_pki->caFile);
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        // The demo's city section and the national provider's homologation addresses.
        c.WebServices().Params = {QStringLiteral("[3550308]"),
                                  QStringLiteral("Nome=São Paulo"),
                                  QStringLiteral("UF=SP"),
                                  QStringLiteral("Provedor=PadraoNacional"),
                                  QStringLiteral("Versao=1.01"),
                                  QStringLiteral("[PadraoNacional]"),
                                  QStringLiteral("HomRecepcionar=") + nacional->urlSefin(),
                                  QStringLiteral("HomConsultarDFe=") + nacional->urlAdn(),
                                  QStringLiteral("HomConsultarParam=") + nacional->urlParam(),
                                  QStringLiteral("HomObterDANFSE=") + nacional->urlParam()};
        // Must agree with the "Hom" keys above: the table gives no addresses for production.
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.WebServices().SetUF(QStringLiteral("SP"));
        c.Certificados().SetDadosPFX(s_pki->clientPkcs12);
        c.Certificados().SetSenha(s_pki->clientPkcs12Password.toUtf8());
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral().SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.Geral().Emitente.CNPJ = QStringLiteral("11.222.333/0001-81");
        c.Geral().Emitente.InscMun = QStringLiteral("123456");
        // The schema folder set below already ends in the version, v1.01, so the path is given
        // whole.
        c.Geral().MontarPathSchema = false;
        c.Geral().LayoutNFSe = TLayoutNFSe::lnfsPadraoNacionalv101;
        c.Arquivos().SetPathSchemas(schemaPath(QStringLiteral("nfse/nacional/v1.01/")));
        // The client certificate, this CA and the simulator all come from the same PKI.
        nfse->SSL().ArquivoCA = s_pki->caFile;
        nfse->SSL().TimeOut = 3000;
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        // Matches the section [3550308], whose Provedor line leads to [PadraoNacional]; table,
        // environment and factory are set before it. The two assertions after it stop the test if
        // another provider, or none, came out.
        c.Geral().SetCodigoMunicipio(3550308);
        ASSERT_TRUE(nfse->Provider());
        ASSERT_EQ(c.Geral().Provedor, TnfseProvedor::proPadraoNacional);
        criarDados();
    }
    void TearDown() override {
        // The base is torn down while the simulators still exist; then nacional goes before sim,
        // on which it was built.
        NFSeTest::TearDown();
        nacional.reset();
        sim.reset();
    }

    static inline std::unique_ptr<QTemporaryDir> s_pkiDir;
    static inline std::unique_ptr<TestPki> s_pki;
    std::unique_ptr<NFSeSimulador> sim;
    std::unique_ptr<NFSeNacionalSimulado> nacional;
};

TEST_F(SimulacaoNacionalTest, TheOrdersDpsPassesTheNationalApiAndItsNoteIsStored) {
    // The national layout's service code: six digits (item, sub-item and detail of the service list).
    exec(QStringLiteral(
        R"(INSERT INTO "SERV_ATIVIDADES" ("CODIGO_ATIVIDADE", "DESCRICAO", "ALIQUOTA", "ALIQ_INSS") )"
        R"(VALUES ('140101', 'MANUTENCAO', 2.5, 0) ON CONFLICT DO NOTHING)"));
    ordem(1, QStringLiteral("140101"));
    // The key is the "CODSERV" of the order as text, the same row the last query reads.
    dados->CarregarListaNFSe({QStringLiteral("7")}, TOrigemNFSe::orServicos);
    dados->CriarEnviarRPS();
    const auto pedidos = sim->requisicoes();
    // Fatal because the first request is indexed next; the log tells why none arrived.
    ASSERT_FALSE(pedidos.empty()) << dados->Log.join(u'\n').toStdString();
    EXPECT_EQ(pedidos[0].path, "/SefinNacional/nfse");
    EXPECT_EQ(pedidos[0].erro, QString()) << pedidos[0].dados.toStdString();
    // A subject is there only if the client presented its certificate in the TLS handshake.
    EXPECT_FALSE(pedidos[0].clientSubject.empty());
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    // An order left without a number reads as '-', so a failure shows that instead of a null.
    EXPECT_EQ(ler(QStringLiteral(R"(select coalesce("NFSE"::text, '-') from "SERVICOS" where "CODSERV" = 7)"))
                  .toString(),
              QStringLiteral("1001"))
        << dados->Log.join(u'\n').toStdString();
}

} // namespace
} // namespace talvex::test
