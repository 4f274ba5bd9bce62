/*
 * Checks what the Santander client makes of the bank's replies: a test queues canned HTTP answers
 * in the simulator, sends one operation and inspects the return object that was filled. detalhar()
 * and listar() restart the fixture, set the operation, queue the replies and then call
 * boleto.Enviar(), whose result they keep in a shared field. alvos() then shows which requests
 * went out and in what order. The returned references point into the shared fixture, so the tests
 * finish reading one before they send again.
 */
#include "santander_api_test_support.h"

namespace talvex::test {
namespace {

// Both paths name the same title, but the PIX query takes its number without leading zeros and the
// settlement query takes it padded to 12 digits: number 1 becomes "1234567.1" in one and
// "1234567.000000000001" in the other.
const QString kPixSantander = kBillsSantander + QStringLiteral("/1234567.1");
const QString kLiquidacaoSantander = kBillsSantander + QStringLiteral("/1234567.000000000001");

const std::string kPixLiquidado =
    R"({"bankNumber":"000000000001","clientNumber":"NF 10","dueDate":"2026-12-31","issueDate":"2026-12-01",)"
    R"("nominalValue":"150.50","status":"LIQUIDADO","bankSlipData":{"processingDate":"2026-12-01",)"
    R"("entryDate":"2026-12-02","protestQuantityDays":0,"parcelsQuantity":"1","paidParcelsQuantity":1,)"
    R"("amountReceived":"150.50","interestPercentage":"0.00","digitableLine":"03399000000000001",)"
    R"("barCode":"0339900000"},"payerData":{"payerName":"MARIA SILVA","payerDocumentNumber":"12345678909",)"
    R"("payerCounty":"Porto Alegre"},"qrCodeData":{"qrCode":"000201PIX"}})";
// The discount of 2.00 and the paid value of 1.00 appear in no other canned answer, so an
// assertion on them tells whether this answer or another one was read.
const std::string kPorBeneficiario =
    R"({"_content":[{"bankNumber":"000000000001","clientNumber":"NF 10","dueDate":"2026-12-31",)"
    R"("nominalValue":"150.50","status":"ATIVO","discountValue":"2.00","paidValue":"1.00"}]})";
// The two dates differ by one day on purpose of the checks: the credit date must land in
// DataCredito and the settlement date in DataBaixa, and a swap would be seen.
const std::string kLiquidacao =
    R"({"settlementData":[{"settlementCreditDate":"2027-01-02","settlementDate":"2027-01-01",)"
    R"("settlementCreditedValue":"150.50","settlementDutyValue":"1.90","status":"LIQUIDADO"}]})";

class SantanderApiRetornoTest : public SantanderApiTest {
protected:
    // A detail query of the title with the answers of its three possible requests.
    TRUVeBoletoRetornoWS& detalhar(bool pix,
                                   const std::vector<std::pair<QString, BancoResposta>>& respostas) {
        recomecar();
        // Written on each call because it selects the first address; the tests also compare it
        // after Enviar() with the value given here.
        boleto.Cedente()->CedenteWS().IndicadorPix = pix;
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
        titulo();
        // Replies are keyed by path without the query string, so kBillsSantander answers
        // "/bills?beneficiaryCode=1234567&bankNumber=000000000001". They must be queued before
        // Enviar(), which makes the requests.
        for (const auto& [caminho, resposta] : respostas)
            sim->responder(caminho, resposta);
        resultado = boleto.Enviar();
        return retorno();
    }
    // Drops the common service prefix by length, without comparing it, so
    // "/collection_bill_management/v2/bills/1234567.1" becomes "/bills/1234567.1". A target
    // shorter than the prefix would make substr throw.
    std::vector<std::string> alvos() const {
        std::vector<std::string> r;
        for (const BancoRequisicao& x : servico())
            r.push_back(x.target.substr(std::string("/collection_bill_management/v2").size()));
        return r;
    }
    TListaRUVeBoletoRetornoWS& listar(const BancoResposta& resposta) {
        recomecar();
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        ws.Operacao = TOperacao::tpConsulta;
        // The list query needs this status and both movement dates; without them Enviar() refuses
        // before any request, as RefusalsBeforeAnyRequest shows.
        ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
        ws.Filtro.dataMovimento()->DataInicio = QDate(2026, 12, 1);
        ws.Filtro.dataMovimento()->DataFinal = QDate(2026, 12, 31);
        sim->responder(kBoletosSantander, resposta);
        resultado = boleto.Enviar();
        return boleto.ListaConsultaRetornoWeb();
    }
    // Result of the last Enviar() made by detalhar() or listar(). A test that sends through
    // enviar() or enviarTitulo() does not refresh it.
    bool resultado = false;
};

// A PIX slip whose first answer says "LIQUIDADO" leads to three requests, and their answers are
// merged into one title.
TEST_F(SantanderApiRetornoTest, SettledPixSlipAsksThreeTimesAndReadsEachAnswerInItsPlace) {
    const TRUVeBoletoRetornoWS& r = detalhar(true, {{kPixSantander, json(200, kPixLiquidado)},
                                                    {kBillsSantander, json(200, kPorBeneficiario)},
                                                    {kLiquidacaoSantander, json(200, kLiquidacao)}});
    EXPECT_TRUE(resultado);
    // Comparing the whole vector fixes the number of requests, their order and their query strings
    // at once.
    EXPECT_EQ(alvos(), (std::vector<std::string>{"/bills/1234567.1?tipoConsulta=bankslip",
                                                 "/bills?beneficiaryCode=1234567&bankNumber=000000000001",
                                                 "/bills/1234567.000000000001?tipoConsulta=settlement"}));
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    // The raw answers are kept as one JSON array in request order, so the text opens with the PIX
    // answer as element 0.
    EXPECT_TRUE(r.JSON.startsWith(QStringLiteral("[{\"bankNumber\"")));
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    EXPECT_EQ(t.EMV, QStringLiteral("000201PIX"));
    EXPECT_EQ(t.LinhaDig, QStringLiteral("03399000000000001"));
    // Comes from entryDate, 2 December; processingDate and issueDate are both 1 December and would
    // fail here.
    EXPECT_EQ(t.DataRegistro, QDate(2026, 12, 2));
    EXPECT_EQ(t.QtdePagamentoParcial, 1);
    EXPECT_EQ(t.ValorRecebido, Currency(150.5));
    EXPECT_EQ(t.Sacado.Cidade, QStringLiteral("Porto Alegre"));
    // The beneficiary-code answer (element 1) is not read; the settlement (element 2) is.
    EXPECT_EQ(t.ValorDesconto, Currency());
    EXPECT_EQ(t.ValorPago, Currency(150.5));
    EXPECT_EQ(t.DataCredito, QDate(2027, 1, 2));
    EXPECT_EQ(t.DataBaixa, QDate(2027, 1, 1));
    // 1.90 has no exact binary form, so this amount is compared with floating-point tolerance;
    // 150.5 is exact and needs none.
    EXPECT_DOUBLE_EQ(double(t.ValorTarifa), 1.9);
    EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("06"));
    // The PIX choice and the filter are as they were.
    EXPECT_TRUE(boleto.Cedente()->CedenteWS().IndicadorPix);
    // QueryAddresses shows that the PIX choice and this filter decide which address is asked. A
    // value left over from the extra requests would send the caller's next query to another
    // address.
    EXPECT_EQ(boleto.Configuracoes().WebService.Filtro.indicadorSituacao,
              TRUVeIndicadorSituacaoBoleto::isbNenhum);
}

// The status in the first answer decides whether the settlement is asked for: "ATIVO" ends after
// one request, "BAIXADO" leads to a second.
TEST_F(SantanderApiRetornoTest, PlainSlipAsksOnceAndReadsItsContent) {
    const TRUVeBoletoRetornoWS& r = detalhar(false, {{kBillsSantander, json(200, kPorBeneficiario)}});
    EXPECT_EQ(alvos().size(), 1u);
    // Even a single answer is wrapped in an array, so a reader of JSON finds the same shape for
    // one request or three.
    EXPECT_EQ(r.JSON, QString::fromStdString("[" + kPorBeneficiario + "]"));
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    EXPECT_EQ(t.NossoNumero, QStringLiteral("000000000001"));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("NF 10"));
    EXPECT_EQ(t.Vencimento, QDate(2026, 12, 31));
    EXPECT_EQ(t.ValorDocumento, Currency(150.5));
    // Here the beneficiary answer is element 0 and its discount is read; in the three-request test
    // the same text is element 1 and the discount stays empty.
    EXPECT_EQ(t.ValorDesconto, Currency(2));
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("02"));

    // Written off by a PIX payment: a settlement, "LIQUIDADO" and "06".
    const std::string baixado = trocar(kPorBeneficiario, {{"ATIVO", "BAIXADO"}});
    // The write-off description is what matters in this reply: the slip itself says "BAIXADO", yet
    // the title must end up as paid. This call sends again through the same fixture, so r is not
    // read after it.
    const TRUVeBoletoRetornoWS& b = detalhar(
        false, {{kBillsSantander, json(200, baixado)},
                {kLiquidacaoSantander,
                 json(200, R"({"writeOffData":[{"writeOffDate":"2027-01-03","writeOffValue":"150.50",)"
                           R"("writeOffDescription":"BAIXA DE PAGAMENTO VIA PIX"}]})")}});
    EXPECT_EQ(alvos().size(), 2u);
    EXPECT_EQ(b.DadosRet.TituloRet.EstadoTituloCobranca, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(b.DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("06"));
    EXPECT_EQ(b.DadosRet.TituloRet.DataBaixa, QDate(2027, 1, 3));
    EXPECT_EQ(b.DadosRet.TituloRet.ValorPago, Currency(1)); // the slip's paid value came first

    // A registration that reads "LIQUIDADO" asks nothing more.
    enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        json(
            201,
            R"({"bankNumber":"000000000001","barCode":"0339","digitableLine":"03390","status":"LIQUIDADO"})"));
    EXPECT_EQ(retorno().DadosRet.IDBoleto.CodBarras, QStringLiteral("0339"));
}

// The PIX answer succeeds in both cases and one of the later requests fails. The failure is
// reported as a message while the data of the first answer stays in place.
TEST_F(SantanderApiRetornoTest, AFailedExtraRequestLeavesTheFirstAnswerRead) {
    struct Caso {
        const char* nome;
        BancoResposta segunda, terceira;
        // A fragment looked up with contains(), which is why the texts stop before their closing
        // parenthesis.
        const char* falha;
        // Expected result of Enviar(): a failed second request still gives true when the third
        // succeeds, while a failed third gives false.
        bool resultado;
    };
    const Caso casos[] = {
        {"second is an HTML page",
         {200, "text/html", "<html>erro</html>"},
         json(200, kLiquidacao),
         "A consulta pelo código do beneficiário (2ª requisição) falhou (HTTP 200: Resposta do banco não é "
         "JSON",
         true},
        {"third fails",
         json(200, kPorBeneficiario),
         {500, "text/plain", "Internal"},
         "A consulta da liquidação (3ª requisição) falhou (HTTP_Code=500",
         false},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = detalhar(true, {{kPixSantander, json(200, kPixLiquidado)},
                                                        {kBillsSantander, c.segunda},
                                                        {kLiquidacaoSantander, c.terceira}});
        // Three requests in both cases, so a failed second one does not keep the settlement from
        // being asked for.
        EXPECT_EQ(alvos().size(), 3u) << c.nome;
        EXPECT_EQ(resultado, c.resultado) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.falha)))
            << c.nome << ": " << mensagens(r).toStdString();
        EXPECT_EQ(r.DadosRet.TituloRet.EMV, QStringLiteral("000201PIX")) << c.nome;
        // The code stays that of the first answer, even in the case where the third request got a
        // 500.
        EXPECT_EQ(r.HTTPResultCode, 200) << c.nome;
        // The PIX choice must be put back after a failure as well as after a success.
        EXPECT_TRUE(boleto.Cedente()->CedenteWS().IndicadorPix);
    }
}

// A successful registration fills both IDBoleto and TituloRet; a refused one turns the elements of
// "_errors" into rejections.
TEST_F(SantanderApiRetornoTest, RegistrationAnswerAndItsErrors) {
    enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        json(201,
             R"({"bankNumber":"000000000001","barCode":"03391","digitableLine":"033912","qrCodePix":"0002",)"
             R"("txId":"T1","nominalValue":"150.50","payer":{"name":"MARIA","zipCode":"90000-000"},)"
             R"("beneficiary":{"documentNumber":"12345678000195","name":"AVAL"}})"));
    const TRUVeBoletoRetornoWS& r = retorno();
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(r.DadosRet.IDBoleto.LinhaDig, QStringLiteral("033912"));
    EXPECT_EQ(r.DadosRet.TituloRet.TxId, QStringLiteral("T1"));
    EXPECT_EQ(r.DadosRet.TituloRet.ValorDocumento, Currency(150.5));
    // The bank's "beneficiary" member holds the guarantor here, matching the registration body,
    // which sends the guarantor under that same name.
    EXPECT_EQ(r.DadosRet.TituloRet.SacadoAvalista.NomeAvalista, QStringLiteral("AVAL"));

    const TRUVeBoletoRetornoWS& e = enviarTitulo(
        kBoletosSantander,
        json(
            400,
            R"({"_errorCode":400,"_message":"Bad Request","_errors":[{"_code":"E1","_field":"payer.zipCode",)"
            R"("_message":"CEP inválido"},{"_code":"E2","_field":"dueDate","_message":"Data inválida"}]})"));
    EXPECT_EQ(e.CodRetorno, QStringLiteral("400"));
    EXPECT_EQ(e.MsgRetorno, QStringLiteral("Bad Request"));
    // mensagens() gives one "code|message" line per rejection, so this comparison also proves that
    // there are two and that they keep the bank's order.
    EXPECT_EQ(mensagens(e).toStdString(), "E1|CEP inválido\nE2|Data inválida");
    EXPECT_EQ(e.ListaRejeicao()[1]->Campo, QStringLiteral("dueDate"));
    // A body with none of the known error members still yields a rejection, which then carries the
    // HTTP status as its code.
    EXPECT_TRUE(mensagens(enviarTitulo(kBoletosSantander, json(403, R"({"x":1})")))
                    .startsWith(QStringLiteral("403|")));
}

// The paging data comes from "_pageable" and not from the number of elements received: the first
// reply claims 1000 elements but carries one.
TEST_F(SantanderApiRetornoTest, SettledListPagesAndStops) {
    const std::string item =
        R"({"bankNumber":"000000000001","covenantCode":"1234567","status":"LIQUIDADO","statusComplement":"PIX",)"
        R"("barcode":"0339","digitableLine":"03390","clientNumber":"NF 10","dueDate":"2026-12-31",)"
        R"("issueDate":"2026-12-01","nominalValue":"150.50","payment":{"date":"2026-12-30","paidValue":"151.00",)"
        R"("fineValue":"0.50","interestValue":"0.00","bankCode":"033"},"payer":{"name":"MARIA"}})";
    TListaRUVeBoletoRetornoWS& l = listar(
        json(200, R"({"_pageable":{"_offset":0,"_pageElements":1000,"_totalElements":2500},"_content":[)" +
                      item + "]}"));
    EXPECT_TRUE(resultado);
    ASSERT_EQ(l.Count(), 1);
    // Offset 0 plus 1000 elements is below the total of 2500, so more pages remain and the next
    // index is 1.
    EXPECT_TRUE(l[0]->indicadorContinuidade);
    EXPECT_EQ(l[0]->proximoIndice, 1);
    const TRUVeBoletoTituloRet& t = l[0]->DadosRet.TituloRet;
    // The status and its complement are joined with " - ", but the code remains the plain settled
    // one.
    EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("LIQUIDADO - PIX"));
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("06"));
    // The bank code arrives as the text "033" and is stored as a number, which loses the zero.
    EXPECT_EQ(t.LiquidadoBanco, 33);
    // The paid value of 151.00 differs from the nominal 150.50, so mixing up the two would show.
    EXPECT_EQ(t.ValorPago, Currency(151));
    EXPECT_EQ(t.DataCredito, QDate(2026, 12, 30));
    EXPECT_EQ(t.Contrato, QStringLiteral("1234567"));

    // The last page; an element without the paying bank stops the reading after the ones before it.
    TListaRUVeBoletoRetornoWS& u = listar(
        json(200, R"({"_pageable":{"_offset":2000,"_pageElements":500,"_totalElements":2500},"_content":[)" +
                      item + "," +
                      trocar(item, {{R"(,"bankCode":"033")", ""}, {"000000000001", "000000000002"}}) + "]}"));
    // The element that could not be read still gets an entry, which carries the message; the one
    // before it keeps its data.
    ASSERT_EQ(u.Count(), 2);
    // Offset 2000 plus 500 elements reaches the total of 2500, so this is the last page.
    EXPECT_FALSE(u[0]->indicadorContinuidade);
    EXPECT_EQ(u[0]->DadosRet.TituloRet.LiquidadoBanco, 33);
    EXPECT_TRUE(mensagens(*u[1]).contains(QStringLiteral("payment.bankCode")))
        << mensagens(*u[1]).toStdString();
}

// A refused list query still returns a list with an entry at index 0, and the rejection hangs on
// that entry.
TEST_F(SantanderApiRetornoTest, ListRefusals) {
    struct Caso {
        BancoResposta resposta;
        const char* rejeicoes;
    };
    // The error text has several sources: the "_errors" array, an object whose sole member holds
    // the message, a fixed text per HTTP status when the body is empty, and a check that catches
    // HTML sent with status 200.
    const Caso casos[] = {
        {json(400, R"({"_errors":[{"_code":"X1","_field":"paymentDateInitial","_message":"inválida"}]})"),
         "X1|inválida"},
        {json(401, R"({"Unauthorized":"Token inválido"})"), "401|Token inválido"},
        {json(406, R"({"Not Acceptable":"Formato"})"), "406|Formato"},
        {{404, "application/json", ""},
         "404|NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado."},
        {{503, "application/json", ""},
         "503|SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no momento. "
         "Tente mais "
         "tarde."},
        {{200, "text/html", "<html>x</html>"}, "200|Resposta do banco não é JSON (página HTML ou XML)"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(mensagens(*listar(c.resposta)[0]).toStdString(), c.rejeicoes);
    // In a list answer "_field" goes to Ocorrencia, whereas the registration test finds it in
    // Campo.
    EXPECT_EQ(listar(json(400, R"({"_errors":[{"_code":"X1","_field":"f","_message":"m"}]})"))[0]
                  ->ListaRejeicao()[0]
                  ->Ocorrencia,
              QStringLiteral("f"));
    // An empty 400 has no fixed text of its own as 404 and 503 do, so the message falls back to
    // one that starts with the HTTP code.
    EXPECT_TRUE(
        mensagens(*listar({400, "application/json", ""})[0]).startsWith(QStringLiteral("400|HTTP_Code=400")));
}

TEST_F(SantanderApiRetornoTest, HostileAnswersRegisterNothing) {
    // A minimal complete registration; cases below spoil it in one respect each, by cutting it,
    // changing the number or leaving out a member.
    const std::string registrado =
        R"({"bankNumber":"000000000001","barCode":"03391","digitableLine":"033912"})";
    // The cut at 30 characters falls just after the quote that opens "barCode", so the title
    // number is whole but the object never closes. The foreign number 000000000777 is quoted in
    // the message without its zeros, and "[1]" is valid JSON that holds a number where an object
    // is expected.
    conferirHostis(
        kBoletosSantander,
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(201, registrado.substr(0, 30)), "incompleta"},
            {"another title", json(201, trocar(registrado, {{"000000000001", "000000000777"}})), "\"777\""},
            {"no digitable line", json(201, R"({"bankNumber":"000000000001","barCode":"03391"})"),
             "código de barras"},
            {"an array of the wrong kind", json(201, "[1]"), "formato inesperado"},
        });
}

} // namespace
} // namespace talvex::test
