/*
 * Drives the Asaas client against a simulated server and checks both sides: the exact requests it
 * sends and what it makes of the answers. The fixture registers canned answers by path, sends one
 * title through boleto.Enviar() and then reads the recorded requests and the return object.
 * Answers must be registered before the send, and recomecar() comes before each new case so that
 * requests and titles do not carry over. An inclusion first looks up the customer and then posts
 * the payment, while operations on an existing payment go straight to it by id. Request bodies are
 * compared as text, so the order of the JSON members matters as much as their values.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_asaas.h"
#include "rotas_kobana_asaas.h"

#include <functional>

namespace talvex::test {
namespace {

const QString kPagamentosAsaas = QStringLiteral("/payments");
const QString kClientesAsaas = QStringLiteral("/customers");
const std::string kChaveAsaas = "$aact_chave-secreta-asaas";

const std::string kClienteAchadoAsaas =
    R"({"object":"list","hasMore":false,"data":[{"id":"cus_1","name":"Maria"}]})";
const std::string kClienteNenhumAsaas = R"({"object":"list","hasMore":false,"data":[]})";

// The base body from which the other expected bodies are derived by text replacement. Two
// positions matter: "customer" has to stay first, because the alteration test cuts it off by
// length, and "externalReference" has to stay last, because the inclusion cases append to it. The
// 31 days run from 31 December to 31 January.
const std::string kCobrancaAsaas =
    R"({"customer":"cus_1","billingType":"BOLETO","value":150.5,"dueDate":"2026-12-31","description":"",)"
    R"("daysAfterDueDateToRegistrationCancellation":31,"externalReference":"ABC123"})";

// Number, reference and id are repeated in the expectations below. Inside the raw string \n is a
// JSON escape, so the description only becomes two lines once it is parsed.
const std::string kCriadaAsaas =
    R"({"id":"pay_1","customer":"cus_1","value":150.5,"dueDate":"2026-12-31","nossoNumero":"12345",)"
    R"("bankSlipUrl":"https://boleto.exemplo/pay_1.pdf","externalReference":"ABC123","dateCreated":"2026-12-01",)"
    R"("description":"linha 1\nlinha 2"})";

class AsaasApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoAsaas, QStringLiteral("TBoletoW_Asaas"));
        boleto.Cedente()->CedenteWS().SetKeyUser(QString::fromStdString(kChaveAsaas));
        simularAsaas(*sim, kChaveAsaas);
    }
    // The title goes out without a number, since an inclusion that already has one is refused. Its
    // reference must equal the externalReference of kCriadaAsaas, or the answer is taken as
    // belonging to another title.
    TRUVeTitulo* tituloAsaas() {
        TRUVeTitulo* t = titulo(QString());
        t->SeuNumero = QStringLiteral("ABC123");
        return t;
    }
    // One title prepared by `f`, sent under `op`; the customer lookup answered by `cliente` and the payment
    // routes by `resposta`.
    TRUVeBoletoRetornoWS&
    enviarAsaas(TOperacao op, const std::function<void(TRUVeTitulo*)>& f, const BancoResposta& resposta,
                const BancoResposta& cliente = {200, "application/json", kClienteAchadoAsaas}) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloAsaas());
        sim->responder(kClientesAsaas, cliente);
        // One answer is put on every payment route, so the helper need not know which one an
        // operation uses; the tests check the target themselves. The customer answer is registered
        // for all operations too, even those that never ask for it.
        for (const QString& p : {kPagamentosAsaas, QStringLiteral("/payments/pay_1"),
                                 QStringLiteral("/payments/pay_1/billingInfo")})
            sim->responder(p, resposta);
        // Kept in a member because the helper already returns the return object, and some tests
        // need both.
        enviado = boleto.Enviar();
        return retorno();
    }
    static void comId(TRUVeTitulo* t) { t->NossoNumeroCorrespondente = QStringLiteral("pay_1"); }
    std::vector<BancoRequisicao> em(const std::string& caminho) { return sim->requisicoes(caminho); }
    bool enviado = false;
};

TEST_F(AsaasApiTest, InclusionBodies) {
    struct Caso {
        const char* nome;
        // `preparar` changes the title, and `trocas` lists the text replacements that turn the
        // base body into the one this change should produce.
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    // The last member of the base body. Replacing it with itself plus more text adds the optional
    // members just before the closing brace.
    const std::string semDesconto = R"("externalReference":"ABC123")";
    const Caso casos[] = {
        {"plain: a month to cancel the registration", [](TRUVeTitulo*) {}, {}},
        {"due 10 March without write-off date: 31 days",
         [](TRUVeTitulo* t) { t->SetVencimento(QDate(2027, 3, 10)); },
         {{R"("dueDate":"2026-12-31")", R"("dueDate":"2027-03-10")"}}},
        {"write-off date, message lines, fixed discount, percentage fine, interest",
         [](TRUVeTitulo* t) {
             // Both day counts are relative to the due date of 31 December 2026: the write-off on
             // 10 January gives 10 days after it, and the discount until 21 December gives 10 days
             // before it.
             t->DataBaixa = QDate(2027, 1, 10);
             // The message is trimmed as a whole and not line by line: the leading blank goes, but
             // the one after "10/01" stays in front of the line break.
             t->Mensagem = {QStringLiteral(" Não receber após 10/01 "), QStringLiteral("Juros de 1%")};
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto = Currency(5);
             t->DataDesconto = QDate(2026, 12, 21);
             t->PercentualMulta = 2;
             t->ValorMoraJuros = 0.05;
         },
         {{R"("description":"")", R"("description":"Não receber após 10/01 \r\nJuros de 1%")"},
          {R"(:31,)", R"(:10,)"},
          {semDesconto, semDesconto +
                            R"(,"discount":{"value":5,"dueDateLimitDays":10,"type":"FIXED"},)"
                            R"("fine":{"value":2,"type":"PERCENTAGE"},"interest":{"value":0.05})"}}},
        {"percentage discount without date, fixed fine",
         [](TRUVeTitulo* t) {
             t->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->ValorDesconto = Currency(2.5);
             t->PercentualMulta = 3;
             // With this flag PercentualMulta is taken as an amount, so 3 is sent as a FIXED fine.
             // No interest is set here, and the member is then left out instead of being sent as
             // zero.
             t->MultaValorFixo = true;
         },
         {{semDesconto, semDesconto + R"(,"discount":{"value":2.5,"dueDateLimitDays":0,"type":"PERCENTAGE"},)"
                                      R"("fine":{"value":3,"type":"FIXED"})"}}},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarAsaas(TOperacao::tpInclui, c.preparar, json(200, kCriadaAsaas));
        EXPECT_EQ(r.ListaRejeicao().Count(), 0) << c.nome << mensagens(r).toStdString();
        const BancoRequisicao q = unica("/payments");
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.target, "/payments");
        EXPECT_EQ(q.header("access_token"), kChaveAsaas);
        EXPECT_EQ(q.body, trocar(kCobrancaAsaas, c.trocas)) << c.nome;
    }
}

TEST_F(AsaasApiTest, RegisteredPaymentKeepsItsIdAndTheSlipOfItsNumber) {
    const TRUVeBoletoRetornoWS& r = enviarAsaas(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(200, kCriadaAsaas));
    EXPECT_TRUE(enviado);
    const TRUVeBoletoDadosRet& d = r.DadosRet;
    EXPECT_EQ(d.TituloRet.NossoNumeroCorrespondente, QStringLiteral("pay_1"));
    EXPECT_EQ(d.TituloRet.CodigoCliente, QStringLiteral("cus_1"));
    EXPECT_EQ(d.IDBoleto.URLPDF, QStringLiteral("https://boleto.exemplo/pay_1.pdf"));
    EXPECT_EQ(d.TituloRet.Mensagem, QStringList({QStringLiteral("linha 1"), QStringLiteral("linha 2")}));
    // The barcode holds the number Asaas gave, not the zeros the title was sent with.
    ASSERT_EQ(d.IDBoleto.CodBarras.size(), 44);
    EXPECT_TRUE(d.IDBoleto.CodBarras.startsWith(QStringLiteral("461"))) << d.IDBoleto.CodBarras.toStdString();
    // The number 12345 is padded to nine digits, 000012345, and the check also covers the two
    // digits that follow it in the barcode.
    EXPECT_TRUE(d.IDBoleto.CodBarras.contains(QStringLiteral("00001234517")))
        << d.IDBoleto.CodBarras.toStdString();
    EXPECT_EQ(d.IDBoleto.LinhaDig.size(), 47);
    EXPECT_EQ(d.TituloRet.LinhaDig, d.IDBoleto.LinhaDig);
    // The title in the list takes over the number as well, not just the return object. A failed
    // inclusion leaves its zeros in place.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("12345"));
}

TEST_F(AsaasApiTest, CustomerIsLookedUpBeforeItIsCreated) {
    struct Caso {
        const char* nome;
        BancoResposta busca;
        std::vector<BancoResposta> criacao; // empty: no creation expected
        const char* recusa;                 // null: the payment is sent
    };
    const Caso casos[] = {
        {"found", json(200, kClienteAchadoAsaas), {}, nullptr},
        {"none: created once", json(200, kClienteNenhumAsaas), {json(200, R"({"id":"cus_1"})")}, nullptr},
        {"creation refused",
         json(200, kClienteNenhumAsaas),
         {json(400, R"({"errors":[{"code":"invalid_cpfCnpj","description":"CPF inválido"}]})")},
         "A criação do cliente 12345678909 no Asaas falhou"},
        {"creation without id",
         json(200, kClienteNenhumAsaas),
         {json(200, R"({"object":"customer"})")},
         "A criação do cliente"},
        {"lookup failed: nothing created",
         json(500, R"({"errors":[]})"),
         {},
         "A consulta do cliente 12345678909 no Asaas falhou (HTTP 500"},
        {"lookup answered text with 200",
         {200, "text/html", "<html>manutenção</html>"},
         {},
         "respondeu sem a lista \"data\""},
    };
    for (const Caso& c : casos) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
        tituloAsaas()->Sacado().NomeSacado = QStringLiteral("Maria Conceição");
        // Answers on one path are served in the order they were registered. The lookup and the
        // creation share /customers, so the lookup's answer has to go in first.
        sim->responder(kClientesAsaas, c.busca);
        for (const BancoResposta& x : c.criacao)
            sim->responder(kClientesAsaas, x);
        sim->responder(kPagamentosAsaas, json(200, kCriadaAsaas));
        enviado = boleto.Enviar();
        const TRUVeBoletoRetornoWS& r = retorno();
        std::vector<BancoRequisicao> clientes = em("/customers");
        ASSERT_FALSE(clientes.empty()) << c.nome;
        EXPECT_EQ(clientes[0].method, "GET");
        EXPECT_EQ(clientes[0].target, "/customers?cpfCnpj=12345678909") << c.nome;
        // Counts the requests exactly: one lookup, plus one creation where the case expects it.
        // After a failed lookup there must be no creation, because the failure does not show that
        // the customer is missing and a second record could result.
        ASSERT_EQ(clientes.size(), 1 + c.criacao.size()) << c.nome;
        if (!c.criacao.empty()) {
            EXPECT_EQ(clientes[1].method, "POST");
            EXPECT_EQ(
                clientes[1].body,
                R"({"name":"Maria Conceição","cpfCnpj":"12345678909","email":"","phone":"","address":"Rua A",)"
                R"("addressNumber":"10","complement":"","province":"Centro","postalCode":"90000000"})");
        }
        if (!c.recusa) {
            EXPECT_TRUE(enviado) << c.nome << mensagens(r).toStdString();
            EXPECT_EQ(em("/payments").size(), 1u) << c.nome;
            // The checks below are for refusals only. There the payment route must stay untouched,
            // even though an answer was waiting on it.
            continue;
        }
        EXPECT_FALSE(enviado) << c.nome;
        EXPECT_TRUE(em("/payments").empty()) << c.nome;
        EXPECT_TRUE(r.DadosRet.TituloRet.NossoNumeroCorrespondente.isEmpty()) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.recusa)))
            << c.nome << ": " << mensagens(r).toStdString();
        EXPECT_TRUE(mensagens(r).contains(QStringLiteral("A cobrança não foi enviada."))) << c.nome;
    }
}

TEST_F(AsaasApiTest, RefusedBeforeAnyRequest) {
    struct Caso {
        const char* nome;
        TOperacao op;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* mensagem;
    };
    // Shared by the five operations that work on an existing payment and cannot build their route
    // without its id.
    const char* semId = "Id Asaas não informado na propriedade Nosso Número Correspondente";
    const Caso casos[] = {
        {"our-number assigned", TOperacao::tpInclui,
         [](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("42")); },
         "Campo NossoNumero é inválido obrigatoriamente deve ser informado valor 0!"},
        {"discount in advance", TOperacao::tpInclui,
         [](TRUVeTitulo* t) { t->TipoDesconto = TRUVeTipoDesconto::tdValorAntecipacaoDiaCorrido; },
         "Tipo de Desconto não permitido"},
        {"payment already made", TOperacao::tpInclui, comId, "já tem a cobrança pay_1 no Asaas"},
        {"no key", TOperacao::tpInclui,
         [this](TRUVeTitulo*) { boleto.Cedente()->CedenteWS().SetKeyUser(QString()); },
         "chave da API do Asaas"},
        {"alteration", TOperacao::tpAltera, [](TRUVeTitulo*) {}, semId},
        {"deletion", TOperacao::tpBaixa, [](TRUVeTitulo*) {}, semId},
        {"cancellation", TOperacao::tpCancelar, [](TRUVeTitulo*) {}, semId},
        {"detail", TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, semId},
        {"PIX", TOperacao::tpPIXConsultar, [](TRUVeTitulo*) {}, semId},
        {"not offered", TOperacao::tpPIXCriar, comId, "Operação"},
    };
    for (const Caso& c : casos) {
        recomecar();
        // The "no key" case empties the key, so it is set again for each case; otherwise a later
        // case could fail for the missing key and not for its own reason.
        boleto.Cedente()->CedenteWS().SetKeyUser(QString::fromStdString(kChaveAsaas));
        boleto.Configuracoes().WebService.Operacao = c.op;
        c.preparar(tituloAsaas());
        EXPECT_TRUE(falhaEnvio().contains(QString::fromUtf8(c.mensagem))) << c.nome;
        // Looks at requests on any path, so a customer lookup sent before the refusal would also
        // be caught.
        EXPECT_TRUE(sim->requisicoes().empty()) << c.nome;
    }
}

TEST_F(AsaasApiTest, OperationsAndTheirAnswers) {
    struct Caso {
        TOperacao op;
        const char* metodo;
        const char* alvo;
        std::string resposta;
        std::function<void(const TRUVeBoletoRetornoWS&)> conferir;
    };
    const Caso casos[] = {
        // A change answered without the slip's number is no refusal.
        {TOperacao::tpAltera, "PUT", "/payments/pay_1",
         trocar(kCriadaAsaas, {{R"("nossoNumero":"12345",)", ""}}),
         [](const TRUVeBoletoRetornoWS& r) {
             EXPECT_EQ(r.DadosRet.TituloRet.NossoNumeroCorrespondente, QStringLiteral("pay_1"));
         }},
        {TOperacao::tpBaixa, "DELETE", "/payments/pay_1", R"({"deleted":true,"id":"pay_1"})",
         [](const TRUVeBoletoRetornoWS& r) {
             // The answer's "deleted" flag is stored as text, "-1" for true and "0" for false,
             // next to the HTTP status.
             EXPECT_EQ(r.DadosRet.ControleNegocial.Retorno, QStringLiteral("-1"));
             EXPECT_EQ(r.DadosRet.ControleNegocial.CodRetorno, QStringLiteral("200"));
         }},
        {TOperacao::tpCancelar, "DELETE", "/payments/pay_1", R"({"deleted":false,"id":"pay_1"})",
         [](const TRUVeBoletoRetornoWS& r) {
             // A payment that was not deleted is reported only here. The loop below still expects
             // an empty rejection list, so callers have to read this field to learn the outcome.
             EXPECT_EQ(r.DadosRet.ControleNegocial.Retorno, QStringLiteral("0"));
         }},
        {TOperacao::tpConsultaDetalhe, "GET", "/payments/pay_1",
         R"({"id":"pay_1","status":"CONFIRMED","deleted":true,"value":150.5,"originalValue":0,"netValue":148.51,)"
         R"("fine":{"value":0},"interest":{"value":0.05},"discount":{"value":5,"type":"FIXED"},)"
         R"("dueDate":"2026-12-31","clientPaymentDate":"2027-01-02","nossoNumero":"12345"})",
         [](const TRUVeBoletoRetornoWS& r) {
             const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
             // A deleted payment is refunded whatever its status says.
             EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("REFUNDED"));
             EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("09"));
             // The answer carries an originalValue of 0, which must not win over the value of
             // 150.5.
             EXPECT_EQ(t.ValorDocumento, Currency(150.5));
             EXPECT_EQ(t.ValorRecebido, Currency(148.51));
             EXPECT_EQ(t.CodigoMoraJuros, TRUVeCodigoJuros::cjValorDia);
             EXPECT_EQ(t.CodigoDesconto, TRUVeCodigoDesconto::cdValorFixo);
             EXPECT_EQ(t.DataCredito, QDate(2027, 1, 2));
         }},
        {TOperacao::tpPIXConsultar, "GET", "/payments/pay_1/billingInfo",
         R"({"pix":{"payload":"000201EMV"},"bankSlip":{"barCode":"46191","identificationField":"46190.1"}})",
         [](const TRUVeBoletoRetornoWS& r) {
             EXPECT_EQ(r.DadosRet.TituloRet.EMV, QStringLiteral("000201EMV"));
             EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("46191"));
             EXPECT_EQ(r.DadosRet.TituloRet.LinhaDig, QStringLiteral("46190.1"));
         }},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarAsaas(c.op, comId, json(200, c.resposta));
        EXPECT_EQ(r.ListaRejeicao().Count(), 0) << c.alvo << mensagens(r).toStdString();
        // Asking for "/payments" also finds requests to the routes below it, such as
        // /payments/pay_1, so the exact target is checked separately.
        const BancoRequisicao q = unica("/payments");
        EXPECT_EQ(q.method, c.metodo);
        EXPECT_EQ(q.target, c.alvo);
        EXPECT_TRUE(em("/customers").empty());
        c.conferir(r);
        // An alteration sends the id where an inclusion sends the customer. The expected body is
        // the base body without its opening {"customer":"cus_1", and with {"id":"pay_1", in its
        // place. The other operations send no body.
        if (c.op == TOperacao::tpAltera)
            EXPECT_EQ(q.body, R"({"id":"pay_1",)" +
                                  kCobrancaAsaas.substr(std::string(R"({"customer":"cus_1",)").size()));
        else
            EXPECT_EQ(q.body, "");
    }
}

TEST_F(AsaasApiTest, ListPagesAndStatuses) {
    recomecar();
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.Operacao = TOperacao::tpConsulta;
    // The continuation index becomes the offset of the request. As the answer says there is more,
    // the next index is offset plus limit: 100 + 100 = 200.
    ws.Filtro.indiceContinuidade = 100;
    ws.Filtro.dataVencimento()->DataInicio = QDate(2026, 12, 1);
    ws.Filtro.dataVencimento()->DataFinal = QDate(2026, 12, 31);
    ws.Filtro.dataMovimento()->DataInicio = QDate(2027, 1, 1);
    ws.Filtro.dataMovimento()->DataFinal = QDate(2027, 1, 5);
    sim->responder(
        kPagamentosAsaas,
        json(200, R"({"hasMore":true,"offset":100,"limit":100,"data":[{"id":"pay_1","status":"pending",)"
                  R"("dateCreated":"2026-12-01","value":10},{"id":"pay_2","status":"RECEIVED"}]})"));
    boleto.Enviar();
    // Square brackets are percent-encoded, so dueDate[ge] travels as dueDate%5Bge%5D. The movement
    // dates of the filter go out as paymentDate.
    EXPECT_EQ(unica("/payments").target, "/payments?billingType=BOLETO&offset=100&limit=100&dueDate%5Bge%5D="
                                         "2026-12-01&dueDate%5Ble%5D=2026-12-31"
                                         "&paymentDate%5Bge%5D=2027-01-01&paymentDate%5Ble%5D=2027-01-05");
    TListaRUVeBoletoRetornoWS& l = boleto.ListaConsultaRetornoWeb();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_TRUE(l[0]->indicadorContinuidade);
    EXPECT_EQ(l[0]->proximoIndice, 200);
    // The status arrives in lower case here and must still be recognised.
    EXPECT_EQ(l[0]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("02"));
    EXPECT_EQ(l[0]->DadosRet.TituloRet.DataRegistro, QDate(2026, 12, 1));
    EXPECT_EQ(l[1]->DadosRet.TituloRet.NossoNumeroCorrespondente, QStringLiteral("pay_2"));
    EXPECT_EQ(l[1]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("99"));

    recomecar();
    // Without the filter the dates and the offset disappear from the query, while the limit stays.
    // The operation is not set again, as the restart leaves it in place.
    ws.Filtro.Clear();
    sim->responder(kPagamentosAsaas, json(200, R"({"hasMore":false,"offset":0,"limit":100,"data":[]})"));
    boleto.Enviar();
    EXPECT_EQ(unica("/payments").target, "/payments?billingType=BOLETO&limit=100");
    // An empty page still yields one return object, so a caller can read from it that there is
    // nothing more to fetch.
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1);
    EXPECT_FALSE(boleto.ListaConsultaRetornoWeb()[0]->indicadorContinuidade);
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[0]->proximoIndice, 0);
}

TEST_F(AsaasApiTest, HostileAnswersRegisterNothing) {
    // The delay is longer than the time-out set below and applies only to the payment, as the
    // customer lookup answers at once. By then the request has gone out and the payment may exist,
    // hence the advice to consult before sending again.
    BancoResposta lenta = json(200, kCriadaAsaas);
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    const Hostil casos[] = {
        {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
        {"truncated json", json(200, kCriadaAsaas.substr(0, 40)), "incompleta"},
        {"another title", json(200, trocar(kCriadaAsaas, {{R"("ABC123")", R"("XYZ999")"}})), "XYZ999"},
        {"no id", json(200, trocar(kCriadaAsaas, {{R"("id":"pay_1",)", ""}})), "id da cobrança"},
        {"no number for the slip", json(200, trocar(kCriadaAsaas, {{R"("nossoNumero":"12345",)", ""}})),
         "código de barras"},
        {"refused",
         json(400, R"({"errors":[{"code":"invalid_dueDate","description":"Vencimento inválido"}]})"),
         "invalid_dueDate|Vencimento inválido"},
        {"time-out after sending", lenta, "consulte antes de reenviar"},
    };
    for (const Hostil& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarAsaas(
            TOperacao::tpInclui, [](TRUVeTitulo*) {}, c.resposta);
        // A failure may show as a false result or as an entry in the rejection list, so only the
        // two signs of success together count as wrong.
        EXPECT_FALSE(enviado && r.ListaRejeicao().Count() == 0) << c.nome;
        EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        EXPECT_TRUE(r.DadosRet.TituloRet.LinhaDig.isEmpty()) << c.nome;
        // Several of these answers do contain pay_1. Keeping it would make the title look
        // registered, and a later inclusion would then be refused as already made.
        EXPECT_TRUE(r.DadosRet.TituloRet.NossoNumeroCorrespondente.isEmpty()) << c.nome;
        EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero(), QStringLiteral("000000000")) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << mensagens(r).toStdString();
    }
}

TEST_F(AsaasApiTest, KeyNeverReachesTheLog) {
    // An empty customer list makes the client go on to create the customer, so more than one kind
    // of request passes through the log. Whether the send succeeds is not checked.
    enviarAsaas(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(200, kCriadaAsaas), json(200, kClienteNenhumAsaas));
    const QString log = lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("/customers?cpfCnpj=12345678909")));
    EXPECT_TRUE(log.contains(QStringLiteral("access_token: ********")));
    // Searches for the key without its leading part, so a log that kept only the rest of it would
    // also fail the test.
    EXPECT_FALSE(log.contains(QStringLiteral("chave-secreta-asaas")));
}

} // namespace
} // namespace talvex::test
