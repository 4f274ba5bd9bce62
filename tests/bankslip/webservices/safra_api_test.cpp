/*
 * Checks one bank's API client against a simulated gateway by comparing whole texts: JSON bodies,
 * token form, query targets and rejection messages. The fixture gives the client and the simulator
 * the same credentials and correlation id. The tests then alter a standard title, send it and
 * inspect the single request to the billing path. Expected bodies are derived from one base text
 * by replacing fragments, so a change in key order or number format shows up as a failure.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_safra.h"
#include "rotas_bancobrasil_banrisul_safra.h"

#include <functional>

namespace talvex::test {
namespace {

const QString kBoletosSafra = QStringLiteral("/gateway/cobrancas/v1/boletos");
const char* const kCorrelacao = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";

// Body expected for an unaltered title outside production, where the account goes without its
// digit. The comparison is on text, so the order of the keys and forms such as 150.5 count.
const std::string kRegistroSafra =
    R"({"agencia":"00001","conta":"12347","documento":{"numero":"000000001","numeroCliente":"","diasDevolucao":90,)"
    R"("especie":"01","dataVencimento":"2026-12-31","valor":150.5,"codigoMoeda":9,"quantidadeDiasProtesto":0,)"
    R"("campoLivre":"","fidc":0,"danfe":"","valorAbatimento":0,"pagador":{"nome":"Maria Silva","tipoPessoa":"F",)"
    R"("numeroDocumento":"12345678909","email":"","endereco":{"logradouro":"Rua A, 10, ","bairro":"Centro",)"
    R"("cidade":"Porto Alegre","uf":"RS","cep":"90000000"}},"mensagem":{"posicao":1,"mensagem":""}}})";

// The number must equal the one sent for the title, or the answer is refused as belonging to
// another.
const std::string kRegistradoSafra =
    R"({"data":{"numero":"000000001","numeroCliente":"S1","codigoBarras":"42291000000000"}})";

class SafraApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoSafra, QStringLiteral("TBoletoW_Safra"));
        // Changing valores is not enough by itself: definirServico follows each change in these
        // tests.
        servico.valores.insert(QStringLiteral("CorrelationIDSafra"), QString::fromLatin1(kCorrelacao));
        definirServico();
        boleto.Cedente()->CedenteWS().SetKeyUser(QStringLiteral("operador"));
        // The secret holds "&" and "=" on purpose, so a form sent without encoding would be split
        // in the wrong place.
        simularSafra(*sim, "cliente-1", "segredo&cliente=XYZ", "operador", "segredo&cliente=XYZ",
                     kCorrelacao);
    }
    // The prefix leaves out the token request, which goes to /gateway/v1/oauth2/token; otherwise a
    // send would show two requests. This overload hides the base one, hence the qualified call.
    BancoRequisicao unica() { return BancoApiTest::unica("/gateway/cobrancas/"); }
};

TEST_F(SafraApiTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        // Pairs of old and new fragments applied to kRegistroSafra. An empty list means that the
        // base body is expected as it is.
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    auto multa = [](double valor, bool fixa, double face) {
        // Captures by value, because the returned function runs after the parameters of multa are
        // gone.
        return [=](TRUVeTitulo* t) {
            t->SetValorDocumento(Currency(face));
            t->DataMulta = QDate(2027, 1, 1);
            // Holds an amount or a percentage, depending on MultaValorFixo.
            t->PercentualMulta = valor;
            t->MultaValorFixo = fixa;
        };
    };
    // A fine brings the interest keys along even when no interest is set, as an empty date and a
    // zero rate.
    auto comMulta = [](const char* valor, const char* taxa) {
        return std::vector<std::pair<std::string, std::string>>{
            {R"("valor":150.5)", std::string(R"("valor":)") + valor},
            {R"("valorAbatimento":0,)",
             std::string(R"("valorAbatimento":0,"multa":{"dataMulta":"2027-01-01",)"
                         R"("taxaMulta":)") +
                 taxa + R"(,"dataJuros":"","taxaJuros":0},)"}};
    };
    // The bank takes the fine as a rate, so a fixed amount is converted: 2.00 on 100.00 gives 2,
    // and 1.00 on 300.00 gives 0.333..., sent as 0.33. A percentage goes through unchanged.
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"fixed fine of 2.00 on 100.00", multa(2, true, 100), comMulta("100", "2")},
        {"fine of 2 %", multa(2, false, 100), comMulta("100", "2")},
        {"fixed fine of 1.00 on 300.00", multa(1, true, 300), comMulta("300", "0.33")},
        {"discounts without dates",
         [](TRUVeTitulo* t) {
             // Without their dates the amounts 5 and 1 are left out, and only the type remains in
             // the discount object. The space at the end of its key is part of the expected text.
             t->ValorDesconto = Currency(5);
             t->ValorDesconto3 = Currency(1);
         },
         {{R"("valorAbatimento":0,)", R"("valorAbatimento":0,"desconto":{"tipoDesconto ":1},)"}}},
        {"discounts with dates, rounded",
         [](TRUVeTitulo* t) {
             // Ties round to the even digit: 2.345 becomes 2.34 and 1.255 becomes 1.26. Rounding
             // halves up would give 2.35 for the first.
             t->DataDesconto = QDate(2026, 12, 20);
             t->ValorDesconto = Currency(2.345);
             t->DataDesconto2 = QDate(2026, 12, 25);
             t->ValorDesconto2 = Currency(1.255);
         },
         {{R"("valorAbatimento":0,)", R"("valorAbatimento":0,"desconto":{"data":"2026-12-20","valor":2.34,)"
                                      R"("data2":"2026-12-25","valor2":1.26,"tipoDesconto ":1},)"}}},
        {"interest without fine",
         [](TRUVeTitulo* t) {
             // Interest alone still travels inside the "multa" object, but here the two fine keys
             // are left out rather than sent empty.
             t->ValorMoraJuros = 0.5;
             t->DataMoraJuros = QDate(2027, 1, 1);
         },
         {{R"("valorAbatimento":0,)",
           R"("valorAbatimento":0,"multa":{"dataJuros":"2027-01-01","taxaJuros":0.5},)"}}},
    };
    for (const Caso& c : casos) {
        // Starts each case afresh, so that unica finds one request and no value from the previous
        // title remains.
        recomecar();
        c.preparar(titulo());
        sim->responder(kBoletosSafra, json(200, kRegistradoSafra));
        EXPECT_TRUE(boleto.Enviar()) << c.nome;
        const BancoRequisicao r = unica();
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.header("Safra-Correlation-ID"), kCorrelacao);
        EXPECT_EQ(r.body, trocar(kRegistroSafra, c.trocas)) << c.nome;
    }

    // Production sends the account with its digit.
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsProducao;
    recomecar();
    titulo();
    sim->responder(kBoletosSafra, json(200, kRegistradoSafra));
    boleto.Enviar();
    // Only the account differs from the base body: 12347 with the digit 5 appended.
    EXPECT_EQ(unica().body, trocar(kRegistroSafra, {{R"("conta":"12347")", R"("conta":"123475")"}}));
}

TEST_F(SafraApiTest, PasswordGrantEncodedAndKeptOutOfTheLog) {
    titulo();
    sim->responder(kBoletosSafra, json(200, kRegistradoSafra));
    boleto.Enviar();
    // The token request comes before the registration and is looked up by its own path, since
    // unica does not cover it.
    const BancoRequisicao t = sim->requisicoes("/gateway/v1/oauth2/token").at(0);
    EXPECT_EQ(t.erro, ""); // the bank read the whole password, "&" and "=" included
    // Here "&" becomes %26 and "=" becomes %3D. Left raw, the password field would end at
    // "segredo". The empty refresh_token is still sent.
    EXPECT_EQ(t.body, "client_id=cliente-1&username=operador&password=segredo%26cliente%3DXYZ&refresh_token=&"
                      "grant_type=password");
    EXPECT_EQ(unica().header("Authorization"), "Bearer tok-safra");
    const QString log = lerLog();
    // Shows that the token form did reach the log, so the absence checked next is not due to
    // nothing being logged. The word "segredo" opens both the raw and the encoded password, so one
    // search covers both.
    EXPECT_TRUE(log.contains(QStringLiteral("grant_type=password")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));
}

TEST_F(SafraApiTest, ListQueryAndItsAnswer) {
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    TRUVeTitulo* t = titulo();
    sim->responder(
        kBoletosSafra,
        json(200, R"({"content":[{"nossoNumero":"000000001","codigoBarras":"4229","linhaDigitavel":"42290",)"
                  R"("dataVencimento":"2026-12-31","valorNominal":150.5,"situacao":"PAGO",)"
                  R"("dataHoraSituacao":"2026-12-30T14:00:00","mora":{"valor":1.2},"multa":{"taxa":2},)"
                  R"("pagador":{"nome":"MARIA","cpfCnpj":"12345678909"}},)"
                  R"({"nossoNumero":"000000002","situacao":"EM ABERTO"},{"nossoNumero":"000000003"}]})"));
    EXPECT_TRUE(boleto.Enviar());
    // The query pads the account to eight digits, 12347 to 00012347, unlike the registration body.
    EXPECT_EQ(unica().target, "/gateway/cobrancas/v1/boletos?agencia=00001&conta=00012347&numero=000000001");
    TListaRUVeBoletoRetornoWS& lista = boleto.ListaConsultaRetornoWeb();
    ASSERT_EQ(lista.Count(), 3);
    const TRUVeBoletoTituloRet& p = lista[0]->DadosRet.TituloRet;
    // The answer has no separate paid amount: for the PAGO entry ValorPago comes from
    // valorNominal, and DataBaixa is the date part of dataHoraSituacao.
    EXPECT_EQ(p.ValorPago, Currency(150.5));
    EXPECT_EQ(p.DataBaixa, QDate(2026, 12, 30));
    EXPECT_EQ(p.Vencimento, QDate(2026, 12, 31));
    EXPECT_EQ(p.ValorMoraJuros, Currency(1.2));
    EXPECT_EQ(p.PercentualMulta, 2);
    EXPECT_EQ(p.Sacado.CNPJCPF, QStringLiteral("12345678909"));
    // An entry that carries nothing but its number still gets its own item, so the list keeps the
    // length and order of the answer.
    EXPECT_EQ(lista[2]->DadosRet.TituloRet.NossoNumero, QStringLiteral("000000003"));

    // The parameter numeroCliente appears only once the title has this value; the first query
    // above went without it.
    t->SeuNumero = QStringLiteral("S1");
    sim->reiniciar();
    boleto.Enviar();
    EXPECT_EQ(unica().target,
              "/gateway/cobrancas/v1/boletos?agencia=00001&conta=00012347&numero=000000001&numeroCliente=S1");

    // Without a title the query still names the beneficiary's account.
    boleto.ListadeBoletos().Clear();
    sim->reiniciar();
    boleto.Enviar();
    EXPECT_EQ(unica().target, "/gateway/cobrancas/v1/boletos?agencia=00001&conta=00012347");
}

TEST_F(SafraApiTest, RefusalsOfTheBankAndOfTheProgram) {
    titulo();
    sim->responder(
        kBoletosSafra,
        json(400, R"({"violacoes":[{"codigo":"V1","parametro":"p1","razao":"inválido","propriedade":"cep",)"
                  R"("valor":"9"},{"codigo":"V2","parametro":"p2","razao":"obrigatório",)"
                  R"("propriedade":"nome","valor":""}]})"));
    boleto.Enviar();
    // Each violation becomes one rejection built from codigo, razao, propriedade and valor. The
    // text "Valor :" stays even when the value is empty, and parametro goes to Versao instead of
    // the message.
    EXPECT_EQ(mensagens(retorno()),
              QStringLiteral("V1|inválido de cep Valor :9\nV2|obrigatório de nome Valor :"));
    EXPECT_EQ(retorno().ListaRejeicao()[1]->Versao, QStringLiteral("p2"));

    // Also drops the request recorded above, which the check for no requests at the end depends
    // on.
    sim->reiniciar();
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpBaixa;
    EXPECT_EQ(falhaEnvio().toStdString(),
              "Erro: TBoletoW_SafraOperação BAIXA_BOLETO nao Implementado para este Banco");
    // The operation is put back to a supported one, so the next failure can only come from the
    // environment.
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsSandBox;
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("não foi definida"))) << falhaEnvio().toStdString();
    // Back to an environment that has an address, which leaves the short correlation id as the one
    // thing to refuse.
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsHomologacao;
    servico.valores.insert(QStringLiteral("CorrelationIDSafra"), QStringLiteral("0A1B"));
    definirServico();
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("CorrelationIDSafra")));
    // None of the three refusals may get as far as the billing path: they are raised by the
    // program before the request.
    EXPECT_TRUE(sim->requisicoes(kBoletosSafra.toStdString()).empty());
}

TEST_F(SafraApiTest, HostileAnswersRegisterNothing) {
    // Each answer is paired with a text its refusal must contain. The truncated one stops after 30
    // characters, just past "000000001" and its comma, so the right number is there but the JSON
    // is not complete. The last one is valid and names the right title, yet is refused for lacking
    // the bar code.
    conferirHostis(
        kBoletosSafra,
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(200, kRegistradoSafra.substr(0, 30)), "incompleta"},
            {"another title", json(200, trocar(kRegistradoSafra, {{"000000001", "000000777"}})), "000000777"},
            {"no barcode", json(200, R"({"data":{"numero":"000000001"}})"), "código de barras"},
        });
}

} // namespace
} // namespace talvex::test
