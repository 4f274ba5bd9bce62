/*
 * Tests a bank's JSON interface against a simulated server: the registration bodies, the token
 * request, the paths of each operation and the reading of detail and list answers. The fixture
 * stores the application's credentials in protected form and gives the beneficiary's to the
 * simulator, so a send has to bring both together. enviarCresol runs a whole round and returns the
 * title's outcome; tests that expect a refusal before sending go through the steps themselves.
 * Unlike an interface in cents, amounts here travel as decimal numbers.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_cresol.h"
#include "platform/base/protect.h"
#include "rotas_cresol.h"

#include <functional>

namespace talvex::test {
namespace {

// Registrations are posted with the closing slash; the list query further down goes to the path
// without it.
const QString kTitulosCresol = QStringLiteral("/titulos/");

// The body expected for the plain title, compared as text, so member order and number format
// count. The postal code is a number without its hyphen, and the whole is an array holding one
// slip. Variants are made from it with trocar.
const std::string kRegistroCresol =
    R"([{"idEmissao":2,"idEspecie":2,"tipoPagador":"0","docPagador":"12345678909","pagadorNome":"Maria Silva",)"
    R"("pagadorEndereco":"Rua A","pagadorEnderecoNumero":"10","pagadorBairro":"Centro","pagadorCep":90000000,)"
    R"("pagadorCidade":"Porto Alegre","pagadorUf":"RS","numeroDocumento":"NF 10","dtVencimento":"2026-12-31",)"
    R"("dtDocumento":"2026-12-01","valorNominal":150.5,"cdTipoJuros":"ISENTO","valorJuros":0,)"
    R"("cdTipoMulta":"ISENTO","valorMulta":0}])";

// The answer's id is what later operations need in their path. nossoNumero is empty here, and the
// registration must still be accepted.
const std::string kRegistradoCresol =
    R"({"id":9876,"codigoBarras":"1339","linhaDigitavel":"13390","nossoNumero":"","NumeroDocumento":"NF 10",)"
    R"("dtVencimento":"2026-12-31","dtDocumento":"2026-12-01","valorNominal":150.5,"idEspecie":2})";

// Sets up the two pairs of credentials this bank needs, the application's and the beneficiary's,
// and a title that already has an id.
class CresolApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoCresol, QStringLiteral("TBoletoW_Cresol"));
        // Set before anything is protected, so that the values below are protected under a key in
        // the test's own directory.
        SetInstallationKeyFile(dir.filePath(QStringLiteral("chave/talvex.key")));
        // The binding ties a value to its section and key name, so each must be stored under the
        // name it was protected for.
        const auto protegido = [](const char* chave, const char* valor) {
            return ProtectSetting(
                QString::fromLatin1(valor),
                TProtectBinding::Ini(QStringLiteral("TBoletoW_Cresol"), QString::fromLatin1(chave)));
        };
        servico.valores.insert(QStringLiteral("ClientIDAplicacao"),
                               protegido("ClientIDAplicacao", "app-12345"));
        servico.valores.insert(QStringLiteral("ClientSecretAplicacao"),
                               protegido("ClientSecretAplicacao", "sec&r=t99"));
        // Comes after the values are inserted, and must be repeated when they change, as the token
        // test does.
        definirServico();
        boleto.Cedente()->CedenteWS().SetScope(QStringLiteral("cobranca"));
        // The beneficiary's secret contains & and =, which would split the form if they were sent
        // unencoded.
        simularCresol(*sim, "cliente-1", "segredo&cliente=XYZ", "cobranca");
    }
    // No own number, so the plain body has no nossoNumero member. The id 9876 serves the
    // operations on an existing slip; a refusal test clears it.
    TRUVeTitulo* tituloCresol() {
        TRUVeTitulo* t = titulo(QString());
        t->SetCarteira(QStringLiteral("1"));
        t->NossoNumeroCorrespondente = QStringLiteral("9876");
        return t;
    }
    // f is applied after the defaults so that it can override them. The result of Enviar() isn't
    // looked at, which lets tests with a refused answer use this helper as well.
    TRUVeBoletoRetornoWS& enviarCresol(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                       const BancoResposta& resposta,
                                       const QString& caminho = kTitulosCresol) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloCresol());
        sim->responder(caminho, resposta);
        boleto.Enviar();
        return retorno();
    }
    // Without the closing slash the prefix fits the registration, the single slip and the list
    // query.
    BancoRequisicao unica() { return BancoApiTest::unica("/titulos"); }
};

// Each row expects kRegistroCresol with its replacements and the same successful answer.
TEST_F(CresolApiTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    const Caso casos[] = {
        {"plain, CEP with a hyphen", [](TRUVeTitulo*) {}, {}},
        {"monthly value interest is exempt",
         [](TRUVeTitulo* t) {
             // Interest as a monthly amount isn't carried over: despite the 3 the body stays the
             // plain one, with ISENTO and 0.
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorMensal;
             t->ValorMoraJuros = 3;
         },
         {}},
        {"daily value interest, fixed fine, CNPJ",
         [](TRUVeTitulo* t) {
             // A daily amount is sent, as VALOR_FIXO with 0.5. The flag on the fine likewise turns
             // the 2 from a rate into an amount.
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
             t->ValorMoraJuros = 0.5;
             t->PercentualMulta = 2;
             t->MultaValorFixo = true;
             // The punctuation is dropped, and a CNPJ switches tipoPagador from "0" to "1".
             t->Sacado().CNPJCPF = QStringLiteral("11.222.333/0001-81");
             t->EspecieDoc = QStringLiteral("04");
             // An own number is padded with zeros to eleven digits, so 42 becomes 00000000042.
             t->SetNossoNumero(QStringLiteral("42"));
         },
         {{R"("valorNominal":150.5,)", R"("valorNominal":150.5,"nossoNumero":"00000000042",)"},
          {R"("idEspecie":2,"tipoPagador":"0","docPagador":"12345678909")",
           R"("idEspecie":4,"tipoPagador":"1","docPagador":"11222333000181")"},
          {R"("cdTipoJuros":"ISENTO","valorJuros":0,"cdTipoMulta":"ISENTO","valorMulta":0)",
           R"("cdTipoJuros":"VALOR_FIXO","valorJuros":0.5,"cdTipoMulta":"VALOR_FIXO","valorMulta":2)"}}},
    };
    for (const Caso& c : casos) {
        // 201 is a registration done.
        const TRUVeBoletoRetornoWS& r =
            enviarCresol(TOperacao::tpInclui, c.preparar, json(201, kRegistradoCresol));
        EXPECT_EQ(r.ListaRejeicao().Count(), 0) << c.nome << mensagens(r).toStdString();
        // The numeric id is kept as text; it is what goes into the path of later operations.
        EXPECT_EQ(r.DadosRet.TituloRet.NossoNumeroCorrespondente, QStringLiteral("9876")) << c.nome;
        EXPECT_EQ(r.DadosRet.TituloRet.LinhaDig, QStringLiteral("13390")) << c.nome;
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.body, trocar(kRegistroCresol, c.trocas)) << c.nome;
    }
}

TEST_F(CresolApiTest, TokenCarriesTheApplicationsProtectedCredentials) {
    enviarCresol(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(201, kRegistradoCresol));
    // The first token request; the registration must then carry the token it returned.
    const BancoRequisicao t = sim->requisicoes("/auth/realms/cresol/protocol/openid-connect/token").at(0);
    EXPECT_EQ(t.erro, "");
    EXPECT_EQ(t.form.at("client_id"), "app-12345");
    // Equal to the value before protection, and whole after the form is decoded, although it
    // contains & and =.
    EXPECT_EQ(t.form.at("client_secret"), "sec&r=t99");
    EXPECT_EQ(unica().header("Authorization"), "Bearer tok-cresol");
    const QString log = lerLog();
    EXPECT_FALSE(log.contains(QStringLiteral("sec&r=t99")));
    // A part of the beneficiary's secret that contains no special character, so it would be found
    // in encoded form too.
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));

    // Without the application's values nothing is sent.
    servico.valores.remove(QStringLiteral("ClientSecretAplicacao"));
    // Hands over the settings again, now without the secret.
    definirServico();
    recomecar();
    tituloCresol();
    // The message names the missing key, so the user can tell which setting to fill in.
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("ClientSecretAplicacao")));
    EXPECT_TRUE(sim->requisicoes("/titulos/").empty());
}

// First the request of each operation on an existing slip, then the changes that are refused
// without a request.
TEST_F(CresolApiTest, OperationsAndRefusalsBeforeSending) {
    struct Caso {
        const char* nome;
        TOperacao op;
        const char* metodo;
        const char* alvo;
        const char* corpo;
    };
    // A change of due date sends the new date as its body. The write-off has an action in its path
    // and an empty body.
    const Caso casos[] = {
        {"due date", TOperacao::tpAltera, "PUT", "/titulos/9876", R"({"dtVencimento":"2026-12-31"})"},
        {"write-off", TOperacao::tpBaixa, "PUT", "/titulos/9876/operacao/baixar", ""},
        {"detail", TOperacao::tpConsultaDetalhe, "GET", "/titulos/9876", ""},
    };
    for (const Caso& c : casos) {
        enviarCresol(
            c.op,
            [](TRUVeTitulo* t) {
                // The change operation depends on this occurrence type, as the refusals below
                // show. It is set for all rows so that they can share one lambda.
                t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaAlterarVencimento;
            },
            json(200, R"({"id":9876})"), QString::fromLatin1(c.alvo));
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, c.metodo) << c.nome;
        EXPECT_EQ(q.target, c.alvo) << c.nome;
        EXPECT_EQ(q.body, c.corpo) << c.nome;
    }

    // The second row has the accepted occurrence type, so the missing id is the one reason left to
    // refuse.
    const std::pair<std::function<void(TRUVeTitulo*)>, const char*> recusas[] = {
        {[](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaProtestar; },
         "só aceita pela API a alteração de vencimento"},
        {[](TRUVeTitulo* t) {
             t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaAlterarVencimento;
             t->NossoNumeroCorrespondente.clear();
         },
         "Não foi informado o ID do Boleto em Titulo.NossoNumeroCorrespondente"},
    };
    // Inside the loop the name preparar means the row's function and hides the fixture's method.
    for (const auto& [preparar, mensagem] : recusas) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpAltera;
        preparar(tituloCresol());
        EXPECT_TRUE(falhaEnvio().contains(QString::fromUtf8(mensagem))) << mensagem;
        // The refusal must come before any request for a slip is made.
        EXPECT_TRUE(sim->requisicoes("/titulos/").empty());
    }
}

TEST_F(CresolApiTest, DetailAndListAnswers) {
    // The occurrences are mixed on purpose: a C over 100, a B without amount, and a later C over
    // 150.5. They show which one the dates and the amount are taken from.
    const std::string detalhe =
        R"({"id":9876,"nossoNumero":"00042","status":"LIQUIDADO","dtVencimento":"2026-12-31","valorNominal":150.5,)"
        R"("cdTipoJuros":"VALOR_PERCENTUAL","valorJuros":2,"cdTipoMulta":"ISENTO","dtDocumento":"2026-12-01",)"
        R"("ocorrencias":[{"tipo":"C","dtOcorrencia":"2026-12-20","dtCredito":"2026-12-21","valor":100},)"
        R"({"tipo":"B","dtOcorrencia":"2026-12-22"},{"tipo":"C","dtOcorrencia":"2026-12-28","dtCredito":"2026-12-29","valor":150.5}]})";
    // The detail may come wrapped in an array; one element is read like a single object.
    const TRUVeBoletoRetornoWS& r = enviarCresol(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, "[" + detalhe + "]"),
        QStringLiteral("/titulos/9876"));
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("6"));
    // Taken from the last C occurrence, not from the first one or the B between them; the credit
    // date and the 150.5 paid come from the same entry.
    EXPECT_EQ(t.DataBaixa, QDate(2026, 12, 28));
    EXPECT_EQ(t.DataCredito, QDate(2026, 12, 29));
    EXPECT_EQ(t.ValorPago, Currency(150.5));
    // A percentage is read as a monthly rate.
    EXPECT_EQ(t.CodigoMoraJuros, TRUVeCodigoJuros::cjTaxaMensal);
    EXPECT_EQ(t.SeuNumero, QStringLiteral("00042"));

    const TRUVeBoletoRetornoWS& dois = enviarCresol(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, "[" + detalhe + "," + detalhe + "]"),
        QStringLiteral("/titulos/9876"));
    // Two elements leave it open which one is meant, so the answer is refused even though they are
    // identical here.
    EXPECT_TRUE(mensagens(dois).contains(QStringLiteral("Retorno com mais de um título.")));
    EXPECT_TRUE(dois.DadosRet.TituloRet.LinhaDig.isEmpty());

    recomecar();
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.Operacao = TOperacao::tpConsulta;
    // The settled state becomes status=LIQUIDADO in the query, and the index goes out as the page
    // number.
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    ws.Filtro.indiceContinuidade = 2;
    ws.Filtro.dataVencimento()->DataInicio = QDate(2026, 12, 1);
    ws.Filtro.dataVencimento()->DataFinal = QDate(2026, 12, 31);
    // The second entry is nearly empty, which shows that missing members don't stop the list from
    // being read.
    sim->responder(QStringLiteral("/titulos"), json(200, R"({"last":false,"number":2,"content":[)" + detalhe +
                                                             R"(,{"id":1,"status":"EM_ABERTO"}]})"));
    boleto.Enviar();
    EXPECT_EQ(
        unica().target,
        "/titulos?page=2&size=10&status=LIQUIDADO&dt_vencimento_ini=2026-12-01&dt_vencimento_fim=2026-12-31");
    TListaRUVeBoletoRetornoWS& l = boleto.ListaConsultaRetornoWeb();
    // Stops the test here if an entry is missing, since both are indexed below.
    ASSERT_EQ(l.Count(), 2);
    EXPECT_TRUE(l[0]->indicadorContinuidade);
    // The answer is page 2 and not the last, so the next index is 2 + 1 = 3.
    EXPECT_EQ(l[0]->proximoIndice, 3);
    EXPECT_EQ(l[0]->DadosRet.TituloRet.NossoNumeroCorrespondente, QStringLiteral("9876"));
    // EM_ABERTO gives "1", where LIQUIDADO gave "6" in the detail.
    EXPECT_EQ(l[1]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("1"));
}

TEST_F(CresolApiTest, HostileAnswersRegisterNothing) {
    // A good registration that arrives 2500 ms after the request, later than the 1000 ms allowed.
    BancoResposta lenta = json(201, kRegistradoCresol);
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    // Each row pairs an answer with a text the failure must contain. An answer without the digit
    // line or the id is refused even with status 201, because the slip could then not be paid or
    // addressed later. A time-out leaves open whether the bank registered the slip, so the user is
    // told to query first.
    conferirHostis(
        kTitulosCresol,
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(201, kRegistradoCresol.substr(0, 30)), "incompleta"},
            {"time-out after sending", lenta, "consulte antes de reenviar"},
            {"no line", json(201, trocar(kRegistradoCresol, {{R"("linhaDigitavel":"13390",)", ""}})),
             "linha digitável"},
            {"no id", json(201, trocar(kRegistradoCresol, {{R"("id":9876,)", ""}})), "id do boleto"},
            {"refused", json(400, R"({"code":"E1","message":"vencimento inválido"})"), "vencimento inválido"},
        });
}

} // namespace
} // namespace talvex::test
