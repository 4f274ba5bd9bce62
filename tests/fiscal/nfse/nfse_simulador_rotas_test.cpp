// The simulated city's side of a provider's operation table: a SOAP service takes only its own action and
// operation element, as a real server does, several operations share one address, the routes come from a
// provider folder's rotas.ini, and a client certificate presented against the provider's setting is seen.

#include "transporte_nfse_fixture.h"

#include "nfse_rotas.h"
#include "test_paths.h"

#include <QTemporaryDir>
#include <QUrl>
#include <gmock/gmock.h>
#include <httplib.h>

using namespace talvex::nfse::teste;
using ::testing::HasSubstr;

namespace {

const QString kNsRotas = QStringLiteral("http://cidade.teste/ws");

QString corpoOperacao(const QString& elemento, const QString& ns, const QString& dados) {
    return QStringLiteral("<ws:") + elemento + QStringLiteral(" xmlns:ws=\"") + ns +
           QStringLiteral(
               "\"><nfseCabecMsg><![CDATA[<cabecalho versao=\"1.00\"/>]]></nfseCabecMsg><nfseDadosMsg>"
               "<![CDATA[") +
           dados + QStringLiteral("]]></nfseDadosMsg></ws:") + elemento + QLatin1Char('>');
}

class RotasDaCidade : public TransporteNFSe {
protected:
    void SetUp() override {
        TransporteNFSe::SetUp();
        talvex::test::NFSeOpcoesRotas o;
        o.base = QStringLiteral("/ws/cidade");
        rotas = talvex::test::carregarRotas(
            *sim, talvex::test::fixturePath(QStringLiteral("nfse/rotas_exemplo")), o);
    }
    // What the city answers a SOAP 1.1 (or 1.2) call of that action and body, or the error the client raised.
    template <class Cliente>
    QString enviar(const QString& caminho, const QString& acao, const QString& corpo,
                   const QStringList& resposta) {
        Cliente c(nfse.get(), TMetodo::tmRecepcionar, sim->url(QStringLiteral("/ws/cidade") + caminho),
                  "POST");
        c.acao = acao;
        c.caminho = resposta;
        try {
            return c.Recepcionar(QString(), corpo);
        } catch (const ERUVeException& e) {
            return e.Message();
        }
    }
    talvex::test::NFSeRotasProvedor rotas;
};

} // namespace

TEST_F(RotasDaCidade, EachOperationTakesOnlyItsActionAndElement) {
    const QString lote =
        QStringLiteral("<EnviarLoteRpsEnvio><NumeroLote>12</NumeroLote></EnviarLoteRpsEnvio>");
    const QString acaoLote = kNsRotas + QStringLiteral("/RecepcionarLoteRps");
    const QStringList resposta = {QStringLiteral("outputXML")};
    struct Caso {
        const char* nome;
        QString acao, corpo;
        const char *esperado, *operacao;
    };
    const std::vector<Caso> casos = {
        {"its action and element", acaoLote,
         corpoOperacao(QStringLiteral("RecepcionarLoteRpsRequest"), kNsRotas, lote),
         "<NumeroLote>12</NumeroLote><Protocolo>P-1</Protocolo>", "Recepcionar"},
        {"another operation on the same address", kNsRotas + QStringLiteral("/ConsultarLoteRps"),
         corpoOperacao(QStringLiteral("ConsultarLoteRpsRequest"), kNsRotas, QStringLiteral("<c/>")),
         "<Situacao>4</Situacao>", "ConsultarLote"},
        {"an operation without action", QString(),
         corpoOperacao(QStringLiteral("ConsultarSituacaoLoteRpsRequest"), kNsRotas, QStringLiteral("<c/>")),
         "<Situacao>4</Situacao>", "ConsultarSituacao"},
        {"another operation's action", kNsRotas + QStringLiteral("/ConsultarLoteRps"),
         corpoOperacao(QStringLiteral("RecepcionarLoteRpsRequest"), kNsRotas, lote),
         "SOAPAction desconhecida: \"http://cidade.teste/ws/ConsultarLoteRps\"", "Recepcionar"},
        {"the action in quotes", QLatin1Char('"') + acaoLote + QLatin1Char('"'),
         corpoOperacao(QStringLiteral("RecepcionarLoteRpsRequest"), kNsRotas, lote),
         "SOAPAction desconhecida", "Recepcionar"},
        {"an action where none is expected", QStringLiteral("urn:x"),
         corpoOperacao(QStringLiteral("ConsultarSituacaoLoteRpsRequest"), kNsRotas, QStringLiteral("<c/>")),
         "SOAPAction desconhecida", "ConsultarSituacao"},
        {"the element in another namespace", acaoLote,
         corpoOperacao(QStringLiteral("RecepcionarLoteRpsRequest"), QStringLiteral("http://outra.cidade/ws"),
                       lote),
         "operação desconhecida: {http://outra.cidade/ws}RecepcionarLoteRpsRequest", "Recepcionar"},
        {"the element named as the action", acaoLote,
         corpoOperacao(QStringLiteral("RecepcionarLoteRps"), kNsRotas, lote),
         "operação desconhecida: {http://cidade.teste/ws}RecepcionarLoteRps", "Recepcionar"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString r =
            enviar<ClienteTeste<TRUVeNFSeXWebserviceSoap11>>(QString(), k.acao, k.corpo, resposta);
        EXPECT_THAT(r.toStdString(), HasSubstr(k.esperado));
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.operacao, k.operacao);
        // A refusal is the sender's fault, at 500, as the client reports it.
        if (!q.erro.isEmpty())
            EXPECT_THAT(r.toStdString(), HasSubstr("Erro HTTP: 500"));
    }
    // The data message is found in its carrier.
    EXPECT_EQ(sim->requisicoes().front().dados, lote);
}

TEST_F(RotasDaCidade, Soap12CarriesItsActionInTheContentType) {
    const QString corpo = QStringLiteral("<CancelarNfse><Pedido/></CancelarNfse>");
    const QStringList resposta = {QStringLiteral("CancelarNfseResposta")};
    EXPECT_EQ(enviar<ClienteTeste<TRUVeNFSeXWebserviceSoap12>>(
                  QStringLiteral("/cancelar"), kNsRotas + QStringLiteral("/CancelarNfse"), corpo, resposta),
              "<CancelarNfseResposta><Sucesso>true</Sucesso></CancelarNfseResposta>");
    EXPECT_THAT(enviar<ClienteTeste<TRUVeNFSeXWebserviceSoap12>>(
                    QStringLiteral("/cancelar"), kNsRotas + QStringLiteral("/Cancelar"), corpo, resposta)
                    .toStdString(),
                HasSubstr("SOAPAction desconhecida"));
    EXPECT_THAT(enviar<ClienteTeste<TRUVeNFSeXWebserviceSoap11>>(
                    QStringLiteral("/cancelar"), kNsRotas + QStringLiteral("/CancelarNfse"), corpo, resposta)
                    .toStdString(),
                HasSubstr("Content-Type errado"));

    // What no client of the program sends, as another client might: the action twice in the content type,
    // and a SOAP 1.1 call without its header.
    httplib::SSLClient c("127.0.0.1", QUrl(sim->url(QString(), false)).port());
    c.enable_server_certificate_verification(false);
    const std::string envelope12 =
        "<s:Envelope xmlns:s=\"http://www.w3.org/2003/05/soap-envelope\"><s:Body>" + corpo.toStdString() +
        "</s:Body></s:Envelope>";
    auto r = c.Post("/ws/cidade/cancelar", envelope12,
                    "application/soap+xml;action=\"http://cidade.teste/ws/CancelarNfse\";"
                    "action=\"http://cidade.teste/ws/CancelarNfse\"");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_THAT(sim->requisicoes().back().erro.toStdString(), HasSubstr("action repetida"));
    const std::string envelope11 =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>" +
        corpoOperacao(QStringLiteral("RecepcionarLoteRpsRequest"), kNsRotas, QStringLiteral("<c/>"))
            .toStdString() +
        "</s:Body></s:Envelope>";
    r = c.Post("/ws/cidade", envelope11, "text/xml");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_EQ(sim->requisicoes().back().erro, "sem o cabeçalho SOAPAction");
}

TEST_F(RotasDaCidade, QueuedAnswersTakeTheFilesPlace) {
    const QString corpo =
        corpoOperacao(QStringLiteral("ConsultarLoteRpsRequest"), kNsRotas, QStringLiteral("<c/>"));
    const QString acao = kNsRotas + QStringLiteral("/ConsultarLoteRps");
    rotas.responder(
        QStringLiteral("consultarlote"),
        xml("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><R><outputXML>"
            "<Outra/></outputXML></R></s:Body></s:Envelope>"));
    EXPECT_EQ(enviar<ClienteTeste<TRUVeNFSeXWebserviceSoap11>>(QString(), acao, corpo,
                                                               {QStringLiteral("outputXML")}),
              "<outputXML><Outra/></outputXML>");
    // The other operations keep their files.
    EXPECT_THAT(enviar<ClienteTeste<TRUVeNFSeXWebserviceSoap11>>(
                    QString(), QString(),
                    corpoOperacao(QStringLiteral("ConsultarSituacaoLoteRpsRequest"), kNsRotas,
                                  QStringLiteral("<c/>")),
                    {QStringLiteral("outputXML")})
                    .toStdString(),
                HasSubstr("<Situacao>4</Situacao>"));
    EXPECT_THROW(rotas.responder(QStringLiteral("GerarNfse"), xml("<x/>")), std::out_of_range);
}

TEST(RotasIni, AFileThatCannotBeUsedIsNamed) {
    QTemporaryDir d;
    struct Caso {
        const char *nome, *texto, *esperado;
    };
    const std::vector<Caso> casos = {
        {"no operation", "; nada\n", "nenhuma operação"},
        {"no action key", "[Recepcionar]\nElemento=R\n", "[Recepcionar]: sem Acao"},
        {"no element", "[Recepcionar]\nAcao=\n", "[Recepcionar]: sem Elemento"},
        {"an unknown kind", "[Recepcionar]\nAcao=\nElemento=R\nTipo=Rest\n",
         "[Recepcionar]: Tipo desconhecido: Rest"},
        {"a path without its slash", "[Recepcionar]\nAcao=\nElemento=R\nCaminho=lote\n",
         "[Recepcionar]: Caminho sem a barra inicial: lote"},
        {"a missing answer file", "[Recepcionar]\nAcao=\nElemento=R\nResposta=nao_ha.xml\n",
         "[Recepcionar]: Resposta não encontrada: nao_ha.xml"},
        {"a missing schema", "[Recepcionar]\nAcao=\nElemento=R\nSchema=nfse/NAO_HA/nfse.xsd\n",
         "[Recepcionar]: Schema não encontrado: nfse/NAO_HA/nfse.xsd"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QFile f(d.filePath(QStringLiteral("rotas.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(k.texto);
        f.close();
        try {
            talvex::test::lerRotas(d.path());
            ADD_FAILURE() << "aceito";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr(k.esperado));
            EXPECT_THAT(e.what(), HasSubstr("rotas.ini"));
        }
    }
    QFile::remove(d.filePath(QStringLiteral("rotas.ini")));
    EXPECT_THROW(talvex::test::lerRotas(d.path()), std::runtime_error);

    // A schema is found among the packages and among the fixtures.
    EXPECT_TRUE(
        QFileInfo::exists(talvex::test::caminhoEsquemas(QStringLiteral("nfse/ABRASF/1.00/nfse.xsd"))));
    EXPECT_TRUE(
        QFileInfo::exists(talvex::test::caminhoEsquemas(QStringLiteral("nfse/abrasf/nfse_v2_02.xsd"))));
}

TEST_F(TransporteNFSe, ACertificatePresentedAgainstTheSettingIsCaught) {
    sim->responder(QStringLiteral("/ws/c"), xml("<ok/>"));
    provedor->geral.UseCertificateHTTP = false;
    ClienteTeste<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/c", false),
                                               "POST");
    c.Recepcionar(QString(), QStringLiteral("<m/>"));
    EXPECT_EQ(NFSeSimulador::certificadoContraConfiguracao(sim->requisicoes(), 0, false), QString());
    // A call that sends the certificate all the same reaches the port that only asks for one, and is named.
    nfse->SSL().UseCertificateHTTP = true;
    QByteArray m = "<m/>";
    nfse->SSL().Enviar(m, sim->url("/ws/c", false), QString());
    const auto reqs = sim->requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_THAT(NFSeSimulador::certificadoContraConfiguracao(reqs, 0, false).toStdString(),
                HasSubstr("POST /ws/c: certificado apresentado"));
    // And the other way round.
    EXPECT_THAT(NFSeSimulador::certificadoContraConfiguracao(reqs, 0, true).toStdString(),
                HasSubstr("POST /ws/c: sem o certificado que o provedor exige"));
}
