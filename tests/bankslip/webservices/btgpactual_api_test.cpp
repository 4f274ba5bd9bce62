/*
 * Drives the BTG Pactual slip client against a simulated bank and checks both directions: the
 * requests it sends and what it makes of the answers. A test picks an operation, alters a sample
 * title and goes through enviarBTG, which resets the state, loads the simulator with an answer and
 * sends; unica then hands back the recorded slip request. Title, sample answer and account share
 * the values ABC123, slip-1 and 778899, and the expectations rest on that match. The tests for
 * early refusals and for bad answers pass case tables to helpers of the base fixture instead.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_btgpactual.h"
#include "corpo_golden.h"
#include "rotas_pensebank_cora_btg.h"

#include <functional>

namespace talvex::test {
namespace {

// The account travels in the query string. The number equals the Convenio set in SetUp and the
// account given to the simulator, so the three have to change together.
const std::string kContaBTG = "?accountId=778899";

// Answer to a registration: a list holding one slip. Its referenceNumber and correlationId repeat
// SeuNumero and NossoNumeroCorrespondente of tituloBTG; with another referenceNumber the client
// treats it as the answer to a different title and rejects it.
const std::string kRegistradoBTG =
    R"([{"ourNumber":"00000000042","ourNumberDigit":"7","bankSlipId":"bs-1","referenceNumber":"ABC123",)"
    R"("dueDate":"2026-12-31","createdAt":"2026-12-01","amount":150.5,"status":"CREATED",)"
    R"("digitableLine":"20890.00005","barCode":"2089000","correlationId":"slip-1","pixInfo":"000201btg"}])";

class BTGPactualApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBTGPactual, QStringLiteral("TBoletoW_BTGPactual"));
        boleto.Cedente()->Convenio = QStringLiteral("778899");
        simularBTG(*sim, "778899");
    }
    // The id slip-1 set here is also the path segment on which enviarBTG prepares the answer for
    // later operations, so a test that changes it moves the request to another path.
    TRUVeTitulo* tituloBTG() {
        TRUVeTitulo* t = titulo();
        t->SeuNumero = QStringLiteral("ABC123");
        t->NossoNumeroCorrespondente = QStringLiteral("slip-1");
        return t;
    }
    // `f` runs on the finished sample title, so it can override any default just before the send.
    // The result is a reference to the fixture's return object, which is why the tests finish
    // reading one answer before they send again.
    TRUVeBoletoRetornoWS& enviarBTG(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                    const BancoResposta& resposta) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloBTG());
        // A registration posts to the collection and later operations go to the path of the slip.
        // The same answer is set on both, so the helper need not know which one `op` leads to.
        sim->responder(kSlipsBTG, resposta);
        sim->responder(kSlipsBTG + QStringLiteral("slip-1/"), resposta);
        boleto.Enviar();
        return retorno();
    }
    // Filters by the slip path, which leaves the token request out. The base name has to be
    // qualified, because this overload without parameters hides it.
    BancoRequisicao unica() { return BancoApiTest::unica("/v1/bank-slips"); }
};

TEST_F(BTGPactualApiTest, TokenInTheBodyAndAccountPaths) {
    enviarBTG(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(202, kRegistradoBTG));
    const BancoRequisicao t = sim->requisicoes(kTokenBTG.toStdString()).at(0);
    EXPECT_EQ(t.erro, ""); // no Basic header
    // The token request identifies the client by client_id in the form body; the exact comparison
    // also shows that no secret goes with it.
    EXPECT_EQ(t.body, "grant_type=authorization_code&response_type=code&client_id=cliente-1&prompt=login");
    const BancoRequisicao q = unica();
    EXPECT_EQ(q.erro, "");
    EXPECT_EQ(q.method, "POST");
    EXPECT_EQ(q.target, "/v1/bank-slips/" + kContaBTG);
    EXPECT_EQ(q.header("Accept-Encoding"), "gzip, deflate, compress");
    EXPECT_NE(q.header("Accept"), "application/json");

    // Write-off and cancellation are the same call to the bank, a DELETE on the slip; a change is
    // a PUT on the same path.
    const std::pair<TOperacao, const char*> casos[] = {
        {TOperacao::tpAltera, "PUT"}, {TOperacao::tpBaixa, "DELETE"}, {TOperacao::tpCancelar, "DELETE"}};
    for (const auto& [op, metodo] : casos) {
        enviarBTG(
            op, [](TRUVeTitulo*) {}, json(200, "[]"));
        const BancoRequisicao x = unica();
        EXPECT_EQ(x.erro, "") << metodo;
        EXPECT_EQ(x.method, metodo);
        EXPECT_EQ(x.target, "/v1/bank-slips/slip-1/" + kContaBTG);
        // Holds in both directions: the two DELETE calls must have an empty body, and the PUT must
        // not.
        EXPECT_EQ(x.body.empty(), op != TOperacao::tpAltera) << metodo;
    }
    const QString log = lerLog();
    EXPECT_FALSE(log.contains(QStringLiteral("tok-btg")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));
}

TEST_F(BTGPactualApiTest, RegistrationAndChangeBodies) {
    struct Caso {
        const char* nome;
        TOperacao op;
        std::function<void(TRUVeTitulo*)> preparar;
        // Pairs of old and new text applied to the stored registration body. An empty list means
        // that the body must equal the stored one unchanged.
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    // Serves as search text in two cases: the fixed fine replaces it, while the discounts keep it
    // and are inserted right after the object it ends.
    const std::string semMulta = R"("value":"0.00","type":"PERCENTAGE")";
    const Caso casos[] = {
        // No fine: "0.00" as text and a percentage beside the arrears.
        {"plain", TOperacao::tpInclui, [](TRUVeTitulo*) {}, {}},
        {"instalment 0, seven-digit CEP, limit date, message, PIX, fixed fine",
         TOperacao::tpInclui,
         [this](TRUVeTitulo* t) {
             // None of the replacements below concerns the instalment, so 0 has to produce the
             // same body as the sample title.
             t->SetParcela(0);
             // Seven digits are filled with a zero on the left: 1310-100 goes out as 01310-100.
             t->Sacado().CEP = QStringLiteral("1310-100");
             t->DataLimitePagto = QDate(2027, 1, 30);
             t->Mensagem = {QStringLiteral(" Não receber após 30 dias ")};
             // With MultaValorFixo set, PercentualMulta holds an amount of money: 2.5 is sent as a
             // number with FIXED_VALUE, where a title without a fine sends the text "0.00".
             t->PercentualMulta = 2.5;
             t->MultaValorFixo = true;
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
             t->ValorMoraJuros = 1;
             // This belongs to the beneficiary and not to the title, so a new title does not undo
             // it; the loop below switches it off before each case.
             boleto.Cedente()->CedenteWS().IndicadorPix = true;
         },
         {{R"("dueDate":"2026-12-31",)", R"("dueDate":"2026-12-31","overDueDate":"2027-01-30",)"},
          {R"("referenceNumber":"ABC123",)",
           R"("referenceNumber":"ABC123","description":"Não receber após 30 dias",)"},
          {R"("zipCode":"90000-000")", R"("zipCode":"01310-100")"},
          {R"({"value":0,"type":"NOT_APPLICABLE"},)" + semMulta,
           R"({"value":1,"type":"PERCENTAGE"},"value":2.5,"type":"FIXED_VALUE")"},
          {R"("generateEmbeddedQrCode":false)", R"("generateEmbeddedQrCode":true)"}}},
        {"first and third discount dates",
         TOperacao::tpInclui,
         [](TRUVeTitulo* t) {
             // The second discount is left out on purpose: the list must close the gap and hold
             // two entries, with no placeholder between them.
             t->ValorDesconto = Currency(5);
             t->DataDesconto = QDate(2026, 12, 10);
             t->ValorDesconto3 = Currency(2);
             t->DataDesconto3 = QDate(2026, 12, 20);
         },
         {{semMulta + "},", semMulta +
                                R"(},"discounts":[{"value":5,"type":"FIXED_VALUE","dueDate":"2026-12-10"},)"
                                R"({"value":2,"type":"FIXED_VALUE","dueDate":"2026-12-20"}],)"}}},
        // Discounts 2 and 3 go only with a first discount.
        {"second discount without a first",
         TOperacao::tpInclui,
         [](TRUVeTitulo* t) {
             t->ValorDesconto2 = Currency(3);
             t->DataDesconto2 = QDate(2026, 12, 15);
         },
         {}},
    };
    for (const Caso& c : casos) {
        boleto.Cedente()->CedenteWS().IndicadorPix = false;
        enviarBTG(c.op, c.preparar, json(202, kRegistradoBTG));
        const std::string corpo = unica().body;
        // Both branches rest on the same stored file, so an edit to it shifts the expected body of
        // each case.
        if (c.trocas.empty())
            EXPECT_TRUE(confereGolden(QStringLiteral("btgpactual/registro.json"), corpo)) << c.nome << "\n"
                                                                                          << corpo;
        else
            EXPECT_EQ(corpo, trocar(golden(QStringLiteral("btgpactual/registro.json")), c.trocas)) << c.nome;
    }
    // The title keeps the instalment it was sent with.
    enviarBTG(
        TOperacao::tpInclui, [](TRUVeTitulo* t) { t->SetParcela(0); }, json(202, kRegistradoBTG));
    // Instalment 0 went in and 1 is read back, so sending writes the corrected number into the
    // title itself.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->Parcela(), 1);

    // A change carries the discounts of the set dates alone, an empty list when there is none.
    enviarBTG(
        TOperacao::tpAltera, [](TRUVeTitulo*) {}, json(200, "[]"));
    EXPECT_EQ(unica().body,
              R"({"amount":150.5,"dueDate":"2026-12-31","interests":{"arrears":{"value":0,)"
              R"("type":"NOT_APPLICABLE"},"value":"0.00","type":"PERCENTAGE"},"discounts":[]})");
    // Unlike a registration, a change accepts a second discount without a first one.
    enviarBTG(
        TOperacao::tpAltera,
        [](TRUVeTitulo* t) {
            t->ValorDesconto2 = Currency(3);
            t->DataDesconto2 = QDate(2026, 12, 15);
        },
        json(200, "[]"));
    EXPECT_NE(unica().body.find(R"("discounts":[{"value":3,"type":"FIXED_VALUE","dueDate":"2026-12-15"}])"),
              std::string::npos);
}

TEST_F(BTGPactualApiTest, RefusedBeforeAnyRequest) {
    recomecar();
    // No title has been added yet, which selects the refusal for list queries; the same operation
    // with a title gives the other message in the table below.
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("consulta em lista do BTG Pactual não é lida")));
    EXPECT_TRUE(sim->requisicoes().empty());

    // The last lambda restores the Convenio that the "no account" case clears; without it the
    // missing account would carry over to whatever runs next.
    conferirRecusasPrevias(
        {
            {"query with titles", TOperacao::tpConsulta, [](TRUVeTitulo*) {},
             "TBoletoW_BTGPactualOperação CONSULTA_BOLETO nao Implementado"},
            {"detail", TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, "TBoletoW_BTGPactualOperação"},
            {"change without the slip id", TOperacao::tpAltera,
             [](TRUVeTitulo* t) { t->NossoNumeroCorrespondente.clear(); }, "NossoNumeroCorrespondente"},
            {"no account", TOperacao::tpInclui, [this](TRUVeTitulo*) { boleto.Cedente()->Convenio.clear(); },
             "id da conta"},
        },
        [this] { return tituloBTG(); }, [this] { boleto.Cedente()->Convenio = QStringLiteral("778899"); });
}

TEST_F(BTGPactualApiTest, Answers) {
    const TRUVeBoletoRetornoWS& r = enviarBTG(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(202, kRegistradoBTG));
    const TRUVeBoletoDadosRet& d = r.DadosRet;
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    // Number and check digit are joined: "00000000042" followed by "7".
    EXPECT_EQ(d.TituloRet.NossoNumero, QStringLiteral("000000000427"));
    EXPECT_EQ(d.TituloRet.NossoNumeroCorrespondente, QStringLiteral("slip-1"));
    EXPECT_EQ(d.IDBoleto.IDBoleto, QStringLiteral("slip-1"));
    EXPECT_EQ(d.TituloRet.EMV, QStringLiteral("000201btg"));
    EXPECT_EQ(d.TituloRet.DataDocumento, QDate(2026, 12, 1));
    EXPECT_EQ(d.TituloRet.ValorDocumento, Currency(150.5));

    const TRUVeBoletoRetornoWS& e = enviarBTG(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        json(
            400,
            R"([{"_errorCode":"VAL","_message":"Dados inválidos","_errors":[{"_code":"E1","_field":"dueDate",)"
            R"("_message":"data no passado"},{"_code":"E2","_field":"payer.taxId","_message":"CPF"}]}])"));
    // Each entry of _errors becomes one rejection of its own. The outer _message does not show up
    // among them, and the outer _errorCode goes to CodRetorno.
    EXPECT_EQ(mensagens(e), QStringLiteral("E1|data no passado\nE2|CPF"));
    EXPECT_EQ(e.ListaRejeicao()[1]->Campo, QStringLiteral("payer.taxId"));
    EXPECT_EQ(e.CodRetorno, QStringLiteral("VAL"));

    // With an empty body the HTTP status alone supplies code and text. For 409 just the code is
    // fixed here.
    const std::pair<int, const char*> vazios[] = {
        {401, "401|Não autorizado/Autenticado"},
        {404, "404|Informação não encontrada"},
        {501, "501|O servidor não oferece suporte à funcionalidade necessária para atender à solicitação"},
        {409, "409|"},
    };
    for (const auto& [codigo, esperado] : vazios) {
        const TRUVeBoletoRetornoWS& v =
            enviarBTG(TOperacao::tpBaixa, [](TRUVeTitulo*) {}, {codigo, "application/json", ""});
        EXPECT_TRUE(mensagens(v).startsWith(QString::fromUtf8(esperado))) << mensagens(v).toStdString();
    }
    // An error may also come as a plain object instead of a list; the rejection then still carries
    // the HTTP status as its code.
    const TRUVeBoletoRetornoWS& o = enviarBTG(
        TOperacao::tpBaixa, [](TRUVeTitulo*) {}, json(403, R"({"message":"Forbidden"})"));
    EXPECT_TRUE(mensagens(o).startsWith(QStringLiteral("403|"))) << mensagens(o).toStdString();
}

TEST_F(BTGPactualApiTest, HostileAnswersRegisterNothing) {
    // A valid answer that comes 2500 ms late, past the limit of 1000 ms set below. The bank may
    // have registered the slip by then, so the message has to ask for a query before sending
    // again.
    BancoResposta lenta = json(202, kRegistradoBTG);
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
    // Each entry gives a name, an answer and a fragment of the expected message. The altered
    // answers differ from the good one in a single point, so the fragment shows which check caught
    // it.
    conferirHostis(kSlipsBTG,
                   {
                       {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
                       {"truncated json", json(202, kRegistradoBTG.substr(0, 60)), "incompleta"},
                       {"another title",
                        json(202, trocar(kRegistradoBTG,
                                         {{R"("referenceNumber":"ABC123")", R"("referenceNumber":"XYZ9")"}})),
                        "não pelo título"},
                       {"no id", json(202, trocar(kRegistradoBTG, {{R"("correlationId":"slip-1",)", ""}})),
                        "não devolveu o id"},
                       {"no barcode", json(202, trocar(kRegistradoBTG, {{R"("barCode")", R"("outro")"}})),
                        "código de barras"},
                       {"empty list", json(202, "[]"), "não trouxe o boleto"},
                       {"time-out after sending", lenta, "consulte antes de reenviar"},
                   },
                   [this] { return tituloBTG(); });
}

} // namespace
} // namespace talvex::test
