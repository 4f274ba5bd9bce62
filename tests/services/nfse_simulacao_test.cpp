// The NFS-e screen's send through a provider of the ABRASF 2.0x family against the municipality simulated on
// loopback: the RPS the fill makes passes the city's schema and signature checks, and the notes the city
// answers are stored on their records.

#include "../fiscal/nfse/provedor_abrasf2_fixture.h"
#include "nfse_fixture.h"

namespace talvex::test {
namespace {

using talvex::nfse::TConfigWebServices;
using talvex::nfse::TRUVeNFSeXProvider;
using talvex::nfse::teste::Abrasf2Aberto;

class SimulacaoNFSeTest : public NFSeTest {
protected:
    static void SetUpTestSuite() {
        NFSeTest::SetUpTestSuite();
        s_pkiDir = std::make_unique<QTemporaryDir>();
        s_pki = std::make_unique<TestPki>(makeSefazPki(s_pkiDir->path()));
    }
    static void TearDownTestSuite() {
        s_pki.reset();
        s_pkiDir.reset();
        NFSeTest::TearDownTestSuite();
    }
    void SetUp() override {
        NFSeTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        sim = std::make_unique<NFSeSimulador>(*s_pki);
        TConfiguracoesNFSe& c = nfse->Configuracoes();
        c.WebServices().Params = {QStringLiteral("[3550308]"), QStringLiteral("Nome=São Paulo"),
                                  QStringLiteral("UF=SP"), QStringLiteral("Provedor=ISSNet"),
                                  QStringLiteral("Versao=2.02")};
        c.Geral().SetCodigoMunicipio(3550308);
        c.Certificados().SetDadosPFX(s_pki->clientPkcs12);
        c.Certificados().SetSenha(s_pki->clientPkcs12Password.toUtf8());
        c.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        c.Geral().SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        c.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        c.Geral().Emitente.CNPJ = QStringLiteral("11.222.333/0001-81");
        c.Geral().Emitente.InscMun = QStringLiteral("123456");
        c.Geral().MontarPathSchema = false;
        c.Arquivos().SetPathSchemas(schemaPath(QStringLiteral("nfse/ABRASF/2.02")));
        nfse->SSL().ArquivoCA = s_pki->caFile;
        nfse->SSL().TimeOut = 3000;
        nfse->SetFabricaProvider(
            [this](TRUVeNFSeX& x) { return prov = TRUVeNFSeXProvider::Criar<Abrasf2Aberto>(x); });
        ASSERT_TRUE(nfse->SetProvider());
        NFSeServico s;
        s.tipo = NFSeTipoServico::Soap11;
        s.schema = schemaPath(QStringLiteral("nfse/ABRASF/2.02/nfse_v2_02.xsd"));
        TConfigWebServices& ws = prov->GetConfigWebServices();
        ws.Producao().RecepcionarSincrono = ws.Homologacao().RecepcionarSincrono = sim->url(kCaminho);
        sim->configurar(kCaminho, s);
        criarDados();
    }
    void TearDown() override {
        NFSeTest::TearDown();
        sim.reset();
    }
    // The city's synchronous batch answer with these notes, in SOAP 1.1.
    void responder(const QString& lista) {
        // The city answers with the notes of the provider that sent the batch: the company's.
        const QString daEmpresa =
            QString(lista).replace(QStringLiteral("12345678000195"), QStringLiteral("11222333000181"));
        NFSeResposta r;
        r.body = (QStringLiteral("<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                 "<soap:Body><RecepcionarLoteRpsSincronoResponse xmlns=\"") +
                  talvex::nfse::teste::kNsCidade + QStringLiteral("\">") +
                  talvex::nfse::teste::resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"), daEmpresa) +
                  QStringLiteral("</RecepcionarLoteRpsSincronoResponse></soap:Body></soap:Envelope>"))
                     .toStdString();
        sim->responder(kCaminho, r);
    }

    static inline const QString kCaminho = QStringLiteral("/ws/sincrono");
    static inline std::unique_ptr<QTemporaryDir> s_pkiDir;
    static inline std::unique_ptr<TestPki> s_pki;
    std::unique_ptr<NFSeSimulador> sim;
    std::shared_ptr<Abrasf2Aberto> prov;
};

// Two instalments of an order go as one signed batch the city's schema accepts; each record takes the note
// the city gave its RPS, "EMITIDA" and the batch.
TEST_F(SimulacaoNFSeTest, TheFilledBatchPassesTheCityAndItsNotesAreStored) {
    tresParcelasDaOrdem();
    dados->CarregarListaNFSe({QStringLiteral("12"), QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
    const talvex::nfse::teste::RpsDaNota rps1{QStringLiteral("1"), QStringLiteral("1"),
                                              QStringLiteral("2025-03-10")};
    const talvex::nfse::teste::RpsDaNota rps2{QStringLiteral("2"), QStringLiteral("1"),
                                              QStringLiteral("2025-03-10")};
    responder(QStringLiteral("<ListaNfse>") + talvex::nfse::teste::compNfse(QStringLiteral("900"), rps2) +
              talvex::nfse::teste::compNfse(QStringLiteral("901"), rps1) + QStringLiteral("</ListaNfse>"));
    dados->CriarEnviarRPS();
    const auto pedidos = sim->requisicoes();
    ASSERT_EQ(pedidos.size(), 1u) << dados->Log.join(u'\n').toStdString();
    EXPECT_EQ(pedidos[0].erro, QString()) << pedidos[0].dados.toStdString();
    EXPECT_TRUE(pedidos[0].dados.contains(QStringLiteral("<QuantidadeRps>2</QuantidadeRps>")))
        << pedidos[0].dados.toStdString();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
    // RPS 1 went for instalment 12, RPS 2 for 11.
    EXPECT_EQ(coluna(12, "CTR_NFSE") + ":" + coluna(12, "NFSE") + ":" + coluna(12, "CTR_PREF_NFSE"),
              QStringLiteral("1:901:CV901"))
        << dados->Log.join(u'\n').toStdString();
    EXPECT_EQ(coluna(11, "CTR_NFSE") + ":" + coluna(11, "NFSE") + ":" + coluna(11, "RETORNO_NFSE"),
              QStringLiteral("2:900:EMITIDA"));
    EXPECT_EQ(coluna(11, "LOTE_NFSE"), coluna(12, "LOTE_NFSE"));
}

// A note the city did not answer is no issued note: of a batch of two whose answer carries only RPS 2's
// note, RPS 1's record stays without a number and unissued, and an answer of another element (HTTP 200)
// stores nothing at all.
TEST_F(SimulacaoNFSeTest, ARecordTakesOnlyTheNumberTheCityGaveIt) {
    tresParcelasDaOrdem();
    dados->CarregarListaNFSe({QStringLiteral("12"), QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
    const talvex::nfse::teste::RpsDaNota rps2{QStringLiteral("2"), QStringLiteral("1"),
                                              QStringLiteral("2025-03-10")};
    responder(QStringLiteral("<ListaNfse>") + talvex::nfse::teste::compNfse(QStringLiteral("900"), rps2) +
              QStringLiteral("</ListaNfse>"));
    dados->CriarEnviarRPS();
    EXPECT_EQ(coluna(11, "NFSE") + ":" + coluna(11, "RETORNO_NFSE"), QStringLiteral("900:EMITIDA"))
        << dados->Log.join(u'\n').toStdString();
    EXPECT_EQ(coluna(12, "NFSE") + ":" + coluna(12, "RETORNO_NFSE"), QStringLiteral("-:"));

    exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "NFSE" = NULL, "RETORNO_NFSE" = NULL)"));
    criarDados();
    dados->CarregarListaNFSe({QStringLiteral("12"), QStringLiteral("11")}, TOrigemNFSe::orRecebimentos);
    NFSeResposta outro;
    outro.body =
        "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<Manutencao xmlns=\"urn:proxy\"><Mensagem>ok</Mensagem></Manutencao></soap:Body></soap:Envelope>";
    sim->esquecerRespostas(kCaminho);
    sim->responder(kCaminho, outro);
    dialogos->Answer(mrOk);
    dados->CriarEnviarRPS();
    EXPECT_GT(nfse->WebService().Emite().Erros().Count(), 0);
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("A prefeitura não emitiu a NFS-e.")))
        << dialogos->Messages().join(u'|').toStdString();
    EXPECT_EQ(coluna(11, "NFSE") + ":" + coluna(11, "RETORNO_NFSE") + ":" + coluna(12, "NFSE") + ":" +
                  coluna(12, "RETORNO_NFSE"),
              QStringLiteral("-:-:-:-"));
}

} // namespace
} // namespace talvex::test
