/*
 * Exercises the road from Enviar to the wire: which writer is chosen, when a send is refused, how
 * titles share a token and pause, and what reaches the log. The choice of writer is tested on
 * EscolherPar alone. The sending tests put titles in boleto, queue answers in the simulator sim
 * under a path, call Enviar, and then read the result kept in each title, the requests sim
 * recorded or the log file. Answers have to be queued before Enviar, and a test that counts
 * requests in a second phase must restart sim first.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/webservices/boleto_ws_url.h"
#include "bankslip/webservices/webservices_exceptions.h"
#include "ws_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

namespace talvex::test {
namespace {

using talvex::bankslip::ws::EscolherPar;

// The version is matched as text, not as a number. Case and a leading v do not matter, so v3, V3
// and 3 reach the same writer, but "V3 " with its trailing space and "3.0" fall back to the plain
// Sicoob writer. Both kinds of input are in the table so that a looser match would fail here.
TEST(ParBancarioTest, VersionTextAndIntegratorPickTheRow) {
    struct Caso {
        TRUVeTipoCobranca tipo;
        TRUVeIntegradoraBoleto integradora;
        QString versao;
        const char* escritor; // null: no interface
    };
    const auto sicoob = TRUVeTipoCobranca::cobBancoSicoob;
    const auto nenhuma = TRUVeIntegradoraBoleto::tibNenhum;
    const Caso casos[] = {
        {sicoob, nenhuma, QStringLiteral("v3"), "TBoletoW_Sicoob_V3"},
        {sicoob, nenhuma, QStringLiteral("V3"), "TBoletoW_Sicoob_V3"},
        {sicoob, nenhuma, QStringLiteral("3"), "TBoletoW_Sicoob_V3"},
        {sicoob, nenhuma, QStringLiteral("V3 "), "TBoletoW_Sicoob"},
        {sicoob, nenhuma, QStringLiteral("3.0"), "TBoletoW_Sicoob"},
        {TRUVeTipoCobranca::cobSantander, nenhuma, QStringLiteral("1.2"), "TBoletoW_Santander"},
        {TRUVeTipoCobranca::cobSantander, nenhuma, QStringLiteral("v1"), "TBoletoW_Santander_API"},
        {TRUVeTipoCobranca::cobItau, nenhuma, QStringLiteral("2"), "TBoletoW_Itau_API"},
        // The integrator wins over the bank, also over Itaú's unsupported version.
        {TRUVeTipoCobranca::cobItau, TRUVeIntegradoraBoleto::tibKobana, QStringLiteral("1.2"),
         "TBoletoW_Kobana"},
        {TRUVeTipoCobranca::cobBancoMercantil, nenhuma, QStringLiteral("1.2"), nullptr},
    };
    for (const Caso& c : casos) {
        const auto* par = EscolherPar(c.tipo, c.integradora, c.versao);
        // Null in the table means that the bank has no pair for this version. The continue is
        // needed because the checks below dereference par.
        if (!c.escritor) {
            EXPECT_EQ(par, nullptr) << c.versao.toStdString();
            continue;
        }
        // ASSERT ends the whole test, as the next line would read through a null par; the rows
        // after this one are then not run.
        ASSERT_NE(par, nullptr) << c.versao.toStdString();
        ASSERT_NE(par->escritor, nullptr) << c.versao.toStdString();
        // Compares the characters; EXPECT_EQ on two const char* would compare addresses.
        EXPECT_STREQ(par->escritor, c.escritor) << c.versao.toStdString();
    }
}

// Three grounds for refusal, all met before the network: a version the bank does not serve, a bank
// without a writer, and an inclusion without titles. The messages are compared whole, a trailing
// space included, so any change of wording fails here.
TEST_F(WebServiceTest, RefusalsBeforeAnyRequest) {
    struct Caso {
        TRUVeTipoCobranca tipo;
        TOperacao operacao;
        bool comTitulo;
        QString mensagem;
    };
    const Caso casos[] = {
        {TRUVeTipoCobranca::cobItau, TOperacao::tpInclui, true,
         QStringLiteral(
             "Erro: Versão não implementada ou descontinuada pelo banco, verifique qual utilizar.")},
        {TRUVeTipoCobranca::cobBancoMercantil, TOperacao::tpInclui, true,
         QStringLiteral("Erro: TBoletoWSClassMetodo Gerar Remessa nao Implementado ")},
        {TRUVeTipoCobranca::cobBancoInter, TOperacao::tpInclui, false,
         QStringLiteral("Lista de Boletos está vazia")},
    };
    for (const Caso& c : casos) {
        // The same boleto serves all the cases, so titles of an earlier pass must go, or the last
        // case would not meet an empty list.
        boleto.ListadeBoletos().Clear();
        boleto.Banco()->SetTipoCobranca(c.tipo);
        preencherConta(); // a new bank layout starts without the account
        boleto.Configuracoes().WebService.Operacao = c.operacao;
        if (c.comTitulo)
            titulo(QStringLiteral("1"));
        try {
            boleto.Enviar();
            ADD_FAILURE() << c.mensagem.toStdString();
        } catch (const ERUVeBoleto& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    // Checked after all the cases: sim must have seen nothing, not even a token request.
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(WebServiceTest, TitlesPauseAfterEachGroupAndShareOneToken) {
    // Each pair in pausas holds the interval and the one-based position of the title, so the title
    // at index 2 is recorded as 3.
    opcoes.grupo = 2;
    opcoes.intervalo = 1000;
    for (int i = 1; i <= 5; ++i) {
        titulo(QString::number(i));
        // Answers on one path are served in the order they were queued, so title i gets barcode Bi
        // and a wrong pairing shows up in the loop below.
        sim->responder(QStringLiteral("/boletos"),
                       registrado(QString::number(i), QStringLiteral("B%1").arg(i)));
    }
    EXPECT_TRUE(boleto.Enviar());
    // Pauses after the 3rd and the 5th title (indices 2 and 4), none after the first.
    EXPECT_EQ(pausas, (std::vector<std::pair<int, int>>{{1000, 3}, {1000, 5}}));
    EXPECT_EQ(sim->requisicoes("/oauth/token").size(), 1u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(boleto.ListadeBoletos()[i]->RetornoWeb().DadosRet.IDBoleto.CodBarras,
                  QStringLiteral("B%1").arg(i + 1));
        // A single token request could also mean that later titles went out without a token, so
        // the header of each request is checked as well.
        EXPECT_EQ(sim->requisicoes("/boletos")[size_t(i)].header("Authorization"), "Bearer tok-simulado");
    }
}

// An empty list is refused for tpInclui, but tpConsulta asks for the bank's own list and needs no
// title. With no title to hold the results, they go to ListaConsultaRetornoWeb, one entry for each
// item of the answer.
TEST_F(WebServiceTest, EmptyListQueriesOnceOnlyForTheListQuery) {
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    sim->responder(QStringLiteral("/boletos"),
                   {200, "application/json", R"({"itens":[{"seuNumero":"A"},{"seuNumero":"B"}]})"});
    EXPECT_TRUE(boleto.Enviar());
    const auto r = sim->requisicoes("/boletos");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].method, "GET");
    EXPECT_TRUE(r[0].body.empty());
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 2);
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[1]->DadosRet.TituloRet.SeuNumero, QStringLiteral("B"));
}

TEST_F(WebServiceTest, AFailingTitleStopsTheSendAndARefusedOneMakesItFalse) {
    // A refused second title: the send goes on, the result is false.
    titulo(QStringLiteral("1"));
    titulo(QStringLiteral("2"));
    titulo(QStringLiteral("3"));
    // The answers pair with titles 1, 2 and 3 in turn. The 400 for the second must neither stop
    // the third nor be hidden by its success.
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("1")));
    sim->responder(QStringLiteral("/boletos"), {400, "application/json", R"({"erro":"recusado"})"});
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("3")));
    EXPECT_FALSE(boleto.Enviar());
    EXPECT_EQ(sim->requisicoes("/boletos").size(), 3u);
    EXPECT_TRUE(boleto.ListadeBoletos()[1]->RetornoWeb().DadosRet.IDBoleto.CodBarras.isEmpty());
    EXPECT_EQ(boleto.ListadeBoletos()[1]->RetornoWeb().HTTPResultCode, 400);

    // A second title that cannot be built: the first keeps its result, the third is not sent.
    TRUVeBoleto& b = boleto;
    b.ListadeBoletos().Clear();
    titulo(QStringLiteral("1"));
    titulo(QStringLiteral("2"));
    titulo(QStringLiteral("3"));
    // Runs while a request is being built. Throwing here differs from a 400: no answer exists for
    // title 2, and the exception ends the send. The test on t comes first because SeuNumero is
    // read through it.
    opcoes.dados = [](TRUVeTitulo* t, QString&, TMetodoHTTP&) {
        if (t && t->SeuNumero == QStringLiteral("2"))
            throw ERUVeBoletoWSException(QStringLiteral("dado inválido no título 2"));
    };
    // Drops the requests of the first phase, so the count below starts from zero, the value of
    // antes.
    sim->reiniciar();
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("1")));
    const size_t antes = 0;
    try {
        b.Enviar();
        ADD_FAILURE();
    } catch (const ERUVeBoleto& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("dado inválido no título 2")))
            << e.Message().toStdString();
    }
    // One request means that title 1 alone went out: title 2 failed while being built and title 3
    // was not reached.
    EXPECT_EQ(sim->requisicoes("/boletos").size(), antes + 1);
    EXPECT_EQ(b.ListadeBoletos()[0]->RetornoWeb().DadosRet.IDBoleto.CodBarras, QStringLiteral("0019"));
    EXPECT_TRUE(b.ListadeBoletos()[2]->RetornoWeb().JSON.isEmpty());
    EXPECT_TRUE(lerLog().isEmpty()); // logNenhum
}

// A handler that returns without filling in the token leaves the send without one, and Enviar must
// raise an error. A good answer is queued all the same, so a title sent by mistake would succeed
// and run into ADD_FAILURE.
TEST_F(WebServiceTest, ATitleWithoutItsTokenIsNotSent) {
    boleto.OnPrecisaAutenticar = [](QString&, QDateTime&) {}; // the application has none
    titulo(QStringLiteral("1"));
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("1")));
    try {
        boleto.Enviar();
        ADD_FAILURE();
    } catch (const ERUVeBoleto& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro: Erro ao gerar token de Autenticação: ")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(WebServiceTest, NewTokenOnRequestAsksTheEndpointEachTime) {
    QString token;
    QDateTime validade;
    // A fixed clock makes the expiry exact: 10:00 plus the one hour of the simulated token gives
    // 11:00.
    boleto.Now = [] { return QDateTime(QDate(2026, 5, 1), QTime(10, 0), QTimeZone::utc()); };
    EXPECT_TRUE(boleto.GerarTokenAutenticacao(token, validade));
    EXPECT_EQ(token, QStringLiteral("tok-simulado"));
    EXPECT_EQ(validade, QDateTime(QDate(2026, 5, 1), QTime(11, 0), QTimeZone::utc()));
    // A stored token does not stop the forced request.
    boleto.OnAntesAutenticar = [](QString& t, QDateTime& v) {
        t = QStringLiteral("guardado");
        v = QDateTime(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());
    };
    // The stored token lasts until 2030, well past the clock of 2026, so ordinary reuse would give
    // guardado. Getting tok-simulado, with a second request at the endpoint, shows that this call
    // passes it over.
    EXPECT_TRUE(boleto.GerarTokenAutenticacao(token, validade));
    EXPECT_EQ(token, QStringLiteral("tok-simulado"));
    EXPECT_EQ(sim->requisicoes("/oauth/token").size(), 2u);
}

TEST(BoletoWebServiceURLTest, MissingAddressOfTheEnvironmentIsNamed) {
    TRUVeWebService ws;
    ws.Ambiente = TTipoAmbienteWS::tawsSandBox;
    TRUVeBoletoWebServiceURL u(&ws);
    u.URLProducao = QStringLiteral("https://producao");
    // Two spaces count as no address. The production address is set but is not used in its place.
    u.URLSandBox = QStringLiteral("  ");
    try {
        u.GetURL();
        ADD_FAILURE();
    } catch (const ERUVeBoletoWSException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("A URL SandBox não foi definida para o metodo"));
    }
    // An address that holds text is joined to the path as it stands, so its trailing space stays
    // in the result.
    u.URLSandBox = QStringLiteral("https://sandbox ");
    u.SetPathURI(QStringLiteral("/v1"));
    EXPECT_EQ(u.GetURL(), QStringLiteral("https://sandbox /v1"));
}

TEST_F(WebServiceTest, LogLevelsHandlerAndFilePlacement) {
    titulo(QStringLiteral("1"));
    sim->responder(QStringLiteral("/boletos"), registrado(QStringLiteral("1")));
    boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logSimples;
    EXPECT_TRUE(boleto.Enviar());
    QString log = lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Comando Enviar: TBoletoW_Teste")));
    EXPECT_FALSE(log.contains(QStringLiteral("Header:")));
    // Read and write for the owner alone. Qt reports the User flags beside the Owner flags when
    // the current user owns the file, so equality needs all four.
    EXPECT_TRUE(
        QFileInfo(dir.filePath(QStringLiteral("ws.log"))).permissions() ==
        (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser));

    // A handler that takes the line writes it whatever the level says.
    QFile::remove(dir.filePath(QStringLiteral("ws.log")));
    boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logNenhum;
    QStringList vistas;
    boleto.Configuracoes().Arquivos.OnGravarLog = [&vistas](const QString& l, bool& tratado) {
        vistas << l;
        tratado = true;
    };
    // The 89 milliseconds and the offset of minus three hours show the padding: 089 and -03:00.
    boleto.Now = [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), QTimeZone(-3 * 3600)); };
    // No new answer was queued, so the one given for the first send has to serve again.
    EXPECT_TRUE(boleto.Enviar());
    log = lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("Header:")));
    EXPECT_TRUE(log.startsWith(QStringLiteral("04/03/26 05:06:07:089 -03:00 - ")))
        << log.left(60).toStdString();
    EXPECT_FALSE(vistas.isEmpty());

    // Placement: the file-name part inside an existing folder, else the name as it stands; no folder is
    // made for an empty folder setting.
    struct Caso {
        QString pasta, nome, esperado;
    };
    const QString sub = dir.filePath(QStringLiteral("registros"));
    const Caso casos[] = {
        {sub, QStringLiteral("/outro/lugar/a.log"), sub + QStringLiteral("/a.log")},
        {QString(), dir.filePath(QStringLiteral("b.log")), dir.filePath(QStringLiteral("b.log"))},
        {QString(), QString(), QStringLiteral("ArqBoletoWS.log")},
    };
    boleto.Configuracoes().Arquivos.LogNivel = TNivelLog::logSimples;
    for (const Caso& c : casos) {
        boleto.Configuracoes().Arquivos.PathGravarRegistro = c.pasta;
        boleto.Configuracoes().Arquivos.NomeArquivoLog = c.nome;
        TBoletoWS ws(&boleto);
        EXPECT_EQ(ws.ArqLOG(), c.esperado);
    }
    // This test only named the folder, so it must have been made while the first case was placed.
    EXPECT_TRUE(QFileInfo(sub).isDir());
}

} // namespace
} // namespace talvex::test
