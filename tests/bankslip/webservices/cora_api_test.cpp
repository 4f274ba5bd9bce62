/*
 * Sends bank slips through the component to a simulated bank and checks both directions: the
 * request that goes out and what is kept from the answer. Most tests go through enviarCora, which
 * restarts the round, sets the operation, builds a title, queues a canned answer and sends. The
 * test then reads the request with unica() and the outcome from the returned reference. The
 * configuration sits on the shared boleto object, so an operation or filter set once stays in
 * force over later rounds, as ListPages relies on.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_cora.h"
#include "corpo_golden.h"
#include "rotas_pensebank_cora_btg.h"

#include <functional>

namespace talvex::test {
namespace {

// A good creation answer, and the base for the bad ones. Tests edit it by exact text through
// trocar or cut it by length, so its spelling matters, down to the blanks around 12345. Its id and
// code match the values that tituloCora gives the title; a different code is refused as another
// title's.
const std::string kEmitidaCora =
    R"({"id":"inv_123","code":"ABC123","status":"OPEN","payment_options":{"bank_slip":{"barcode":"40391000",)"
    R"("digitable":"40390.00007","url":"https://cora.example/inv_123.pdf","our_number":" 12345 "}},)"
    R"("pix":{"emv":"000201cora"}})";

// Keeps the beneficiary, the client certificate and the title in step with kEmitidaCora, so that a
// test changes just the one thing it is about.
class CoraApiTest : public BancoApiTest {
protected:
    // preparar() comes first, since the simulator and the service settings used below are ready
    // after it. The routes are installed last, before any test sends.
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoCora, QStringLiteral("TBoletoW_Cora"));
        // Token and invoices only over the port that demands the test authority's client certificate.
        for (int i = 0; i < 3; ++i)
            servico.api[i] = servico.token[i] = sim->url(QString(), true);
        // Called once the addresses are in servico, because a later change to servico needs
        // another call to take effect.
        definirServico();
        boleto.Cedente()->SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        // Certificate and private key belong together as a PEM pair.
        // MutualTlsOnTheTokenAndTheService empties both to see the connection refused.
        ws.SetCertificado(pki.clientCertPem);
        ws.SetChavePrivada(pki.clientKeyPem);
        simularCora(*sim);
    }
    // The own number is "0" because a creation with any other, such as 42, is refused before
    // sending. SeuNumero is what the answer's code is compared with, and NossoNumeroCorrespondente
    // is the id that ends up in the path /invoices/inv_123.
    TRUVeTitulo* tituloCora() {
        TRUVeTitulo* t = titulo(QStringLiteral("0"));
        t->SetCarteira(QStringLiteral("01"));
        t->SeuNumero = QStringLiteral("ABC123");
        t->NossoNumeroCorrespondente = QStringLiteral("inv_123");
        return t;
    }
    // f runs on the finished title, so it can override or clear the defaults. The result of
    // Enviar() is dropped on purpose: refused answers take this path too and are judged by their
    // messages. Read the returned reference before the next call, which starts a new round.
    TRUVeBoletoRetornoWS& enviarCora(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                     const QString& caminho, const BancoResposta& resposta) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloCora());
        sim->responder(caminho, resposta);
        boleto.Enviar();
        return retorno();
    }
    // Hides the base method of the same name, hence the qualified call. "/invoices" also begins
    // the paths of single invoices and of list queries, so one helper serves all operations here.
    BancoRequisicao unica() { return BancoApiTest::unica("/invoices"); }
};

// The plain body is held against the golden file; the other rows expect that same file with a few
// texts replaced. Money goes out in cents, so 2.5 becomes 250 and 10 becomes 1000, while rates
// stay as they are.
TEST_F(CoraApiTest, InvoiceBodiesInCents) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        // Pairs of text to find in the golden body and text to put in its place. An empty list
        // means the body must equal the file itself.
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    // Anchor for the replacements: the optional terms are expected directly after the due date, so
    // each row replaces this text with itself plus the addition.
    const std::string vencimento = R"("due_date":"2026-12-31")";
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"fixed fine 2,50 and fixed discount 10,00",
         [](TRUVeTitulo* t) {
             t->DataMulta = QDate(2027, 1, 1);
             t->PercentualMulta = 2.5;
             // Decides what PercentualMulta means. With the flag 2.5 is money and goes out as
             // "amount":250; without it, as in the next row, 2 goes out as "rate":2.
             t->MultaValorFixo = true;
             // The discount's date travels under the key "data", the fine's under "date". The
             // detail answer further down uses the same two spellings.
             t->DataDesconto = QDate(2026, 12, 20);
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto = Currency(10);
         },
         {{vencimento, vencimento + R"(,"fine":{"date":"2027-01-01","amount":250},)"
                                    R"("discount":{"data":"2026-12-20","type":"FIXED","value":1000})"}}},
        {"fine rate, discount of 2 %, monthly interest rate",
         [](TRUVeTitulo* t) {
             t->DataMulta = QDate(2027, 1, 1);
             t->PercentualMulta = 2;
             t->DataDesconto = QDate(2026, 12, 20);
             t->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->ValorDesconto = Currency(2);
             // Interest is expected before fine and discount although it is set last here. The
             // comparison is byte for byte, so the order of members counts.
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
             t->ValorMoraJuros = 1.5;
         },
         {{vencimento, vencimento + R"(,"interest":{"rate":1.5},"fine":{"date":"2027-01-01","rate":2},)"
                                    R"("discount":{"data":"2026-12-20","type":"PERCENT","value":2})"}}},
        // Interest code 3 (exempt) with an amount: the empty object; a fine without rate: the empty object.
        {"exempt interest, PIX, no own number",
         [this](TRUVeTitulo* t) {
             t->ValorMoraJuros = 1;
             t->DataMulta = QDate(2027, 1, 1);
             // Without an own number the code member disappears from the body instead of being
             // sent empty.
             t->SeuNumero.clear();
             // This flag sits on the beneficiary, not on the title, so it outlives the title; that
             // is why the lambda needs the fixture and why the loop resets it.
             boleto.Cedente()->CedenteWS().IndicadorPix = true;
         },
         {{R"("code":"ABC123",)", ""},
          {vencimento, vencimento + R"(,"interest":{},"fine":{})"},
          {R"(["BANK_SLIP"])", R"(["BANK_SLIP","PIX"])"}}},
    };
    for (const Caso& c : casos) {
        // Reset for each row, so that rows can be added or reordered after the PIX one without
        // inheriting its setting.
        boleto.Cedente()->CedenteWS().IndicadorPix = false;
        const TRUVeBoletoRetornoWS& r =
            enviarCora(TOperacao::tpInclui, c.preparar, kInvoicesCora, json(200, kEmitidaCora));
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.erro, "") << c.nome;
        EXPECT_EQ(q.method, "POST");
        if (c.trocas.empty())
            EXPECT_TRUE(confereGolden(QStringLiteral("cora/fatura.json"), q.body)) << q.body;
        else
            EXPECT_EQ(q.body, trocar(golden(QStringLiteral("cora/fatura.json")), c.trocas)) << c.nome;
        // The answer's handling is checked for the plain row alone; the other rows are about the
        // request.
        if (std::string(c.nome) == "plain")
            EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    }
}

// A repeated creation must carry the same key, or the bank could issue a second slip for it. A
// different title or beneficiary must give a different key, or a new slip could be taken for the
// old one.
TEST_F(CoraApiTest, IdempotencyKeyFollowsTheBeneficiaryAndTheBody) {
    // Each call builds a new title and sends it in full, so equal keys show that the key comes
    // from the content and not from the object, the time or a counter.
    auto chave = [this](const std::function<void(TRUVeTitulo*)>& f) {
        enviarCora(TOperacao::tpInclui, f, kInvoicesCora, json(200, kEmitidaCora));
        return unica().header("Idempotency-Key");
    };
    const auto nada = [](TRUVeTitulo*) {};
    const std::string primeira = chave(nada);
    EXPECT_FALSE(primeira.empty());
    EXPECT_EQ(chave(nada), primeira); // sent again after a lost answer: the bank sees the same request
    EXPECT_NE(chave([](TRUVeTitulo* t) { t->SetValorDocumento(Currency(150.51)); }), primeira);
    // The title stays as it was; just the beneficiary changes. It is changed on the shared object,
    // so the comparisons for the first beneficiary have to come before.
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("12.345.678/0001-95"));
    EXPECT_NE(chave(nada), primeira);
    // Only the creation carries a key.
    enviarCora(TOperacao::tpConsultaDetalhe, nada, QStringLiteral("/invoices/inv_123"),
               json(200, kEmitidaCora));
    EXPECT_EQ(unica().header("Idempotency-Key"), "");
}

// First the good case, where both connections present the certificate, then the same creation
// without it.
TEST_F(CoraApiTest, MutualTlsOnTheTokenAndTheService) {
    enviarCora(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kInvoicesCora, json(200, kEmitidaCora));
    const BancoRequisicao t = sim->requisicoes(kTokenCora.toStdString()).at(0);
    EXPECT_EQ(t.erro, "");
    // The exact comparison also shows that no client secret is sent: the certificate proves who
    // the client is.
    EXPECT_EQ(t.body, "client_id=cliente-1&grant_type=client_credentials");
    EXPECT_FALSE(t.clientSubject.empty());
    EXPECT_FALSE(unica().clientSubject.empty());
    const QString log = lerLog();
    EXPECT_FALSE(log.contains(QStringLiteral("tok-cora")));
    // The first line of a PEM file is its BEGIN marker, the same for all keys of the kind. The
    // second is the first line of key data, which identifies this key.
    EXPECT_FALSE(log.contains(QString::fromLatin1(pki.clientKeyPem.split('\n').at(1))));

    // Without the client certificate the bank's port refuses the connection: nothing is issued.
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.SetCertificado({});
    ws.SetChavePrivada({});
    // Done step by step instead of with enviarCora, since this send is expected to fail. The good
    // answer is still queued, so an empty result can't be blamed on a missing answer.
    recomecar();
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
    tituloCora();
    sim->responder(kInvoicesCora, json(200, kEmitidaCora));
    const QString falha = falhaEnvio() + mensagens(retorno());
    EXPECT_TRUE(falha.contains(QStringLiteral("Falha na comunicação"))) << falha.toStdString();
    // No path is given, so this covers the token as well: the connection fails before any request
    // is received.
    EXPECT_TRUE(sim->requisicoes().empty());
    // The title itself carries inv_123 from tituloCora; the return must not, as nothing came back
    // from the bank.
    EXPECT_TRUE(retorno().DadosRet.TituloRet.NossoNumeroCorrespondente.isEmpty());
}

// Three groups: operations on one invoice, the list query by movement dates, and input that is
// refused without a request.
TEST_F(CoraApiTest, RequestsByOperationAndRefusalsBeforeSending) {
    struct Caso {
        TOperacao op;
        const char* metodo;
        const char* caminho;
    };
    // Write-off and cancellation are the same request for this bank, a DELETE on the invoice's id.
    const Caso casos[] = {
        {TOperacao::tpBaixa, "DELETE", "/invoices/inv_123"},
        {TOperacao::tpCancelar, "DELETE", "/invoices/inv_123"},
        {TOperacao::tpConsultaDetalhe, "GET", "/invoices/inv_123"},
    };
    for (const Caso& c : casos) {
        enviarCora(
            c.op, [](TRUVeTitulo*) {}, QString::fromLatin1(c.caminho), json(200, kEmitidaCora));
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.erro, "") << c.caminho;
        EXPECT_EQ(q.method, c.metodo) << c.caminho;
        EXPECT_EQ(q.target, c.caminho);
        EXPECT_EQ(q.body, "");
    }

    // Kept as a reference to the shared filter because the last refusal below changes it through
    // its lambda.
    TRUVeBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService.Filtro;
    const QDate inicio(2026, 12, 1), fim(2026, 12, 31);
    f.dataMovimento()->DataInicio = inicio;
    f.dataMovimento()->DataFinal = fim;
    // The settled state becomes state=PAID, and start and end are then taken from the movement
    // dates. ListPages sets no state and gets its range from the due dates.
    f.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    f.indiceContinuidade = 3;
    recomecar();
    // A list query needs no title, so none is built.
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    sim->responder(kInvoicesCora, json(200, R"({"items":[],"last":true})"));
    boleto.Enviar();
    EXPECT_EQ(unica().target, "/invoices?start=2026-12-01&end=2026-12-31&state=PAID&perPage=100&page=3");

    // Each row gives a name, the operation, the change to the title and a text the refusal must
    // contain. An id of two blanks counts as missing. The row for open titles is refused because
    // the filter still holds movement dates and no due dates.
    conferirRecusasPrevias(
        {
            {"own number", TOperacao::tpInclui,
             [](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("42")); },
             "Campo NossoNumero é inválido obrigatóriamente deve ser informado valor 0!"},
            {"cancel without id", TOperacao::tpCancelar,
             [](TRUVeTitulo* t) { t->NossoNumeroCorrespondente.clear(); }, "NossoNumeroCorrespondente"},
            {"detail without id", TOperacao::tpConsultaDetalhe,
             [](TRUVeTitulo* t) { t->NossoNumeroCorrespondente = QStringLiteral("  "); },
             "NossoNumeroCorrespondente"},
            {"change", TOperacao::tpAltera, [](TRUVeTitulo*) {},
             "TBoletoW_CoraOperação ALTERA_BOLETO nao Implementado para este Banco"},
            {"open titles without due dates", TOperacao::tpConsulta,
             [&f](TRUVeTitulo*) { f.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto; },
             "Para consulta isbAberto, utilizar no filtro:\r\ndataVencimento.DataInicio e "
             "dataVencimento.DataFinal"},
        },
        [this] { return tituloCora(); });
}

// Follows the answers into the return: the creation, then the richer detail answer, then the
// refusals in their various shapes.
TEST_F(CoraApiTest, InvoiceAndDetailAnswers) {
    const TRUVeBoletoRetornoWS& r = enviarCora(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kInvoicesCora, json(200, kEmitidaCora));
    const TRUVeBoletoDadosRet& d = r.DadosRet;
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(d.TituloRet.NossoNumeroCorrespondente, QStringLiteral("inv_123"));
    // The blanks around the number in the answer are trimmed off.
    EXPECT_EQ(d.IDBoleto.NossoNum, QStringLiteral("12345")); // shorter than ten: taken whole
    EXPECT_EQ(d.IDBoleto.URLPDF, QStringLiteral("https://cora.example/inv_123.pdf"));
    EXPECT_EQ(d.TituloRet.EMV, QStringLiteral("000201cora"));
    // Fourteen digits this time: the last ten are kept, so 99012345678901 loses its first four and
    // gives 2345678901.
    const TRUVeBoletoRetornoWS& longo = enviarCora(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kInvoicesCora,
        json(200, trocar(kEmitidaCora, {{R"(" 12345 ")", R"("99012345678901")"}})));
    EXPECT_EQ(longo.DadosRet.IDBoleto.NossoNum, QStringLiteral("2345678901"));

    // The detail answer is laid out differently from the creation's: bank_slip stands at the top
    // level, and terms and customer are included. Amounts are again in cents.
    const std::string detalhe =
        R"({"id":"inv_123","code":"ABC123","status":"PAID","created_at":"2026-12-01T10:00:00-03:00",)"
        R"("occurrence_date":"2026-12-28","total_amount":15050,"total_paid":15300,)"
        R"("payment_terms":{"due_date":"2026-12-31"},"fine":{"date":"2027-01-01","amount":250},)"
        R"("discount":{"type":"FIXED","value":1000,"data":"2026-12-20"},"interest":{"rate":0},)"
        R"("bank_slip":{"our_number":"0000012345","barcode":"4039","digitable":"40390"},)"
        R"("customer":{"name":"Maria Silva","document":{"identity":"12345678909"},"address":{"zip_code":"90000000"}}})";
    const TRUVeBoletoRetornoWS& x = enviarCora(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, QStringLiteral("/invoices/inv_123"),
        json(200, detalhe));
    const TRUVeBoletoTituloRet& t = x.DadosRet.TituloRet;
    EXPECT_EQ(x.ListaRejeicao().Count(), 0) << mensagens(x).toStdString();
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("06"));
    // Cents back to currency: 15050 gives 150.50 and, below, 15300 gives 153.
    EXPECT_EQ(t.ValorDocumento, Currency(150.5));
    EXPECT_EQ(t.ValorPago, Currency(153));
    EXPECT_EQ(t.ValorMulta, Currency(2.5));
    // Follows from the fine having an "amount"; 250 cents are then a fixed 2.50.
    EXPECT_TRUE(t.MultaValorFixo);
    EXPECT_EQ(t.ValorDesconto, Currency(10));
    // An interest object that is present but has rate 0 reads as exempt.
    EXPECT_EQ(t.CodigoMoraJuros, TRUVeCodigoJuros::cjIsento);
    EXPECT_EQ(t.DataBaixa, QDate(2026, 12, 28));
    // The date part of created_at; time and offset are dropped.
    EXPECT_EQ(t.DataRegistro, QDate(2026, 12, 1));
    EXPECT_EQ(t.Sacado.CEP, QStringLiteral("90000000"));

    struct Recusa {
        TOperacao op;
        BancoResposta resposta;
        const char* esperado;
    };
    // Rejections read as code|message, one a line, in the order of the answer's errors. If that
    // list has no usable entry, as with [{}] or ["x"], the outer code and message are used. An
    // empty object on a detail query counts as not found although the status is 200, and a 401
    // without a code is reported under its HTTP status.
    const Recusa recusas[] = {
        {TOperacao::tpConsultaDetalhe, json(200, "{}"), "404|Nenhum registro encontrado"},
        {TOperacao::tpInclui,
         json(400, R"({"errors":[{"code":"E1","message":"due_date"},{"code":"E2","message":"cep"}]})"),
         "E1|due_date\nE2|cep"},
        {TOperacao::tpConsultaDetalhe,
         json(404, R"({"code":"NF","message":"Fatura não encontrada","errors":[{}]})"),
         "NF|Fatura não encontrada"},
        {TOperacao::tpCancelar, json(422, R"({"code":"PG","message":"Fatura paga","errors":["x"]})"),
         "PG|Fatura paga"},
        {TOperacao::tpInclui, json(401, R"({"error":"unauthorized"})"), "401|"},
    };
    for (const Recusa& c : recusas) {
        const TRUVeBoletoRetornoWS& e = enviarCora(
            c.op, [](TRUVeTitulo*) {},
            c.op == TOperacao::tpInclui ? kInvoicesCora : QStringLiteral("/invoices/inv_123"), c.resposta);
        // A prefix is enough because the text after "401|" is left open.
        EXPECT_TRUE(mensagens(e).startsWith(QString::fromUtf8(c.esperado))) << mensagens(e).toStdString();
        EXPECT_TRUE(e.DadosRet.TituloRet.CodBarras.isEmpty());
    }
}

// Reads one page of a list with three ways of marking its end, then an error answer to the same
// query.
TEST_F(CoraApiTest, ListPages) {
    // Set once, ahead of the loop: each round must send the same query, which shows that a restart
    // leaves operation and filter alone.
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.Operacao = TOperacao::tpConsulta;
    ws.Filtro.dataVencimento()->DataInicio = QDate(2026, 12, 1);
    ws.Filtro.dataVencimento()->DataFinal = QDate(2026, 12, 31);
    ws.Filtro.indiceContinuidade = 2;
    // The second item has its status in lower case and carries the payment fields, so the two
    // items take different branches.
    const std::string itens =
        R"("items":[{"id":"inv_1","status":"OPEN","total_amount":1000,"due_date":"2026-12-10"},)"
        R"({"id":"inv_2","status":"paid","total_paid":2050,"paid_at":"2026-12-11T09:00:00Z","customer_name":"Ana"}])";
    struct Caso {
        std::string resposta;
        bool continua;
        int proximo;
    };
    // Page 2 was asked for, so "last":false gives 3 as the next index. A missing "last" is read as
    // the end, which keeps a caller from asking for pages without limit.
    const Caso casos[] = {{"{" + itens + R"(,"last":false})", true, 3},
                          {"{" + itens + R"(,"last":true})", false, 0},
                          {"{" + itens + "}", false, 0}};
    for (const Caso& c : casos) {
        recomecar();
        // Results are gathered in this list, so it is emptied to make the count that of one
        // answer.
        boleto.ListaConsultaRetornoWeb().Clear();
        sim->responder(kInvoicesCora, json(200, c.resposta));
        EXPECT_TRUE(boleto.Enviar());
        EXPECT_EQ(unica().target, "/invoices?start=2026-12-01&end=2026-12-31&perPage=100&page=2");
        TListaRUVeBoletoRetornoWS& l = boleto.ListaConsultaRetornoWeb();
        // ASSERT rather than EXPECT, because the lines below index both entries.
        ASSERT_EQ(l.Count(), 2);
        EXPECT_EQ(l[0]->indicadorContinuidade, c.continua) << c.resposta;
        EXPECT_EQ(l[0]->proximoIndice, c.proximo);
        EXPECT_EQ(l[0]->DadosRet.TituloRet.ValorDocumento, Currency(10));
        // "paid" gives the same state as "PAID" in the detail answer, so case doesn't matter.
        EXPECT_EQ(l[1]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("06"));
        // In a list the paid amount goes to ValorRecebido and the payment date to DataCredito;
        // 2050 cents are 20.50.
        EXPECT_EQ(l[1]->DadosRet.TituloRet.ValorRecebido, Currency(20.5));
        EXPECT_EQ(l[1]->DadosRet.TituloRet.DataCredito, QDate(2026, 12, 11));
    }
    recomecar();
    boleto.ListaConsultaRetornoWeb().Clear();
    sim->responder(kInvoicesCora,
                   json(400, R"({"codigo":"P1","parametro":"start","message":"data inválida"})"));
    boleto.Enviar();
    // There is no title to attach a failed list query to, so the list gets one entry that carries
    // the rejection.
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1);
    const TRUVeBoletoRejeicao* j = boleto.ListaConsultaRetornoWeb()[0]->ListaRejeicao()[0];
    // The name of the offending parameter is kept in Versao.
    EXPECT_EQ(j->Versao, QStringLiteral("start"));
    EXPECT_EQ(j->Mensagem, QStringLiteral("data inválida"));
}

// None of these answers may lead to an issued slip, even where the status is 200.
TEST_F(CoraApiTest, HostileAnswersIssueNothing) {
    // The content is good and comes 2500 ms late against a time-out of 1000 ms, so the delay alone
    // causes the failure.
    BancoResposta lenta = json(200, kEmitidaCora);
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
    // Each row gives a name, the answer and a text the failure must contain. The changed answers
    // differ from the good one in a single spot, so each points at one check. After a time-out the
    // slip may exist at the bank, hence the advice to query before sending again.
    conferirHostis(
        kInvoicesCora,
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(200, kEmitidaCora.substr(0, 50)), "incompleta"},
            {"another title", json(200, trocar(kEmitidaCora, {{R"("code":"ABC123")", R"("code":"XYZ9")"}})),
             "não pelo título"},
            {"no id", json(200, trocar(kEmitidaCora, {{R"("id":"inv_123",)", ""}})), "não devolveu o id"},
            {"no barcode", json(200, trocar(kEmitidaCora, {{R"("barcode")", R"("outro")"}})),
             "código de barras"},
            {"time-out after sending", lenta, "consulte antes de reenviar"},
        },
        [this] { return tituloCora(); });
}

} // namespace
} // namespace talvex::test
