/*
 * Checks the requests that the Santander client sends: bodies, headers, addresses and the token
 * form, together with the operations it refuses before sending. A test prepares a title or a
 * filter on the shared boleto, sends it to the simulator and compares the captured request as
 * exact text. Expected bodies are derived from one base body by replacing fragments, so a case
 * states just what differs. Settings on the Cedente and the web service outlast a single send, so
 * some tests reset them between steps.
 */
#include "santander_api_test_support.h"

namespace talvex::test {
namespace {

// Body expected for the unmodified title in the test environment. It is compared as text, so the
// order of the members and the number formats ("0.00", dates as year-month-day) belong to the
// expectation.
const std::string kCorpoSantander =
    R"({"nsuCode":"TST000000000001","environment":"TESTE","nsuDate":"2026-12-10","covenantCode":"1234567",)"
    R"("bankNumber":"000000000001","clientNumber":"NF 10","dueDate":"2026-12-31","issueDate":"2026-12-10",)"
    R"("nominalValue":"150.50","payer":{"name":"Maria Silva","documentType":"CPF","documentNumber":"12345678909",)"
    R"("address":"Rua A 10","neighborhood":"Centro","city":"Porto Alegre","state":"RS","zipCode":"90000-000"},)"
    R"("documentKind":"DUPLICATA_MERCANTIL","finePercentage":"0.00","fineQuantityDays":"0",)"
    R"("interestPercentage":"0.00","protestType":"SEM_PROTESTO","paymentType":"REGISTRO"})";

// Successful reply for title 000000000001, the number that the fixture's title carries; it has the
// bar code and digitable line that a registration answer needs to be accepted.
const std::string kRegistradoSantander =
    R"({"bankNumber":"000000000001","barCode":"03391000000000000001234567000000000001010101",)"
    R"("digitableLine":"03391234567000000000100101010100100000000015050","dueDate":"2026-12-31",)"
    R"("clientNumber":"NF 10","entryDate":"2026-12-10","issueDate":"2026-12-10","nominalValue":"150.50",)"
    R"("qrCodePix":"000201PIX","qrCodeUrl":"qr.santander/1","txId":"TX9",)"
    R"("payer":{"name":"MARIA SILVA","documentNumber":"12345678909","zipCode":"90000-000"}})";

// Each case alters a fresh title in one area and lists how the base body must change.
TEST_F(SantanderApiTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        // Pairs of old and new fragments applied to kCorpoSantander; an empty list expects it
        // unchanged. A new member is inserted by replacing its neighbour with the neighbour plus
        // the addition.
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"CEP of seven digits, name of 50 cut to 40",
         [](TRUVeTitulo* t) {
             // Seven digits are filled with a zero on the left and then hyphenated: 9000000
             // becomes 09000000 and goes out as "09000-000".
             t->Sacado().CEP = QStringLiteral("9000000");
             // The cut at 40 characters is made by length and not at a word, so the name ends in
             // the "S" of "Souza".
             t->Sacado().NomeSacado = QStringLiteral("Maria da Silva Pereira Santos Oliveira Souza Lima");
         },
         {{R"("name":"Maria Silva")", R"("name":"Maria da Silva Pereira Santos Oliveira S")"},
          {R"("zipCode":"90000-000")", R"("zipCode":"09000-000")"}}},
        {"fine without its date",
         [](TRUVeTitulo* t) { t->PercentualMulta = 2; },
         {{R"("finePercentage":"0.00")", R"("finePercentage":"2.00")"}}},
        {"fine from five days after the due date, monthly interest",
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2.5;
             // The body carries a number of days and not this date: from the due date, 31 December
             // 2026, to 5 January 2027 makes "5". The range crosses a year end, so subtracting day
             // numbers alone would fail.
             t->DataMulta = QDate(2027, 1, 5);
             t->ValorMoraJuros = 1.99;
             // Marks 1.99 as a monthly percentage, which goes out unchanged as
             // "interestPercentage"; a value per day is refused, as the next test shows.
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
         },
         {{R"("finePercentage":"0.00","fineQuantityDays":"0","interestPercentage":"0.00")",
           R"("finePercentage":"2.50","fineQuantityDays":"5","interestPercentage":"1.99")"}}},
        {"discounts: fixed value, the second not granted, the third without date of the first",
         [](TRUVeTitulo* t) {
             // The body has a single "type" for its discounts, taken here from the first one.
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->DataDesconto = QDate(2026, 12, 20);
             t->ValorDesconto = Currency(5);
             // The date alone is enough for "discountTwo" to appear. The third discount has no
             // date and is left out altogether.
             t->DataDesconto2 = QDate(2026, 12, 25);
             // This 3 must not reach the bank: no type is set for the second discount, so its
             // value goes out as "0.00".
             t->ValorDesconto2 = Currency(3);
         },
         {{R"("documentKind":"DUPLICATA_MERCANTIL",)",
           R"("documentKind":"DUPLICATA_MERCANTIL","discount":{"type":"VALOR_DATA_FIXA","discountOne":)"
           R"({"value":"5.00","limitDate":"2026-12-20"},"discountTwo":{"value":"0.00","limitDate":"2026-12-25"}},)"}}},
        {"guarantor, write-off days, protest, PIX key, txid and messages",
         [](TRUVeTitulo* t) {
             t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
             // Sent without punctuation, as the 14 digits 12345678000195 with document type
             // "CNPJ".
             t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("12.345.678/0001-95");
             // Turned into days after the due date: from 31 December 2026 to 30 January 2027 is
             // "30" in "writeOffQuantityDays".
             t->DataBaixa = QDate(2027, 1, 30);
             t->SetDiasDeProtesto(3);
             t->SetTipoDiasProtesto(TRUVeTipoDiasIntrucao::diUteis);
             // Lower case on purpose of the check: the document kind must still be recognised and
             // become "RECIBO".
             t->EspecieDoc = QStringLiteral("rc");
             t->ValorAbatimento = Currency(1.5);
             t->RetornoWeb().DadosRet.TituloRet.TxId = QStringLiteral("TX9"); // a charge made before
             t->Mensagem = QStringList{QStringLiteral("Linha 1"), QStringLiteral("Linha 2")};
             // The key belongs to the Cedente and not to the title, so it would stay for later
             // sends; the code after the loop switches it off again.
             t->RUVeBoleto()->Cedente()->PIX().TipoChavePIX = TRUVePIXTipoChave::tchAleatoria;
             t->RUVeBoleto()->Cedente()->PIX().Chave = QStringLiteral("6a7b");
         },
         {{R"("nominalValue":"150.50",)", R"("nominalValue":"150.50","writeOffQuantityDays":"30",)"},
          {R"("documentKind":"DUPLICATA_MERCANTIL")",
           R"("beneficiary":{"name":"Avalista SA","documentType":"CNPJ","documentNumber":"12345678000195"},)"
           R"("documentKind":"RECIBO")"},
          {R"("interestPercentage":"0.00","protestType":"SEM_PROTESTO","paymentType":"REGISTRO"})",
           R"("interestPercentage":"0.00","deductionValue":"1.50","protestType":"DIAS_UTEIS",)"
           R"("protestQuantityDays":"3","paymentType":"REGISTRO","key":{"type":"EVP","dictKey":"6a7b"},)"
           R"("txId":"TX9","messages":["Linha 1","Linha 2"]})"}}},
    };
    for (const Caso& c : casos) {
        // enviar() returns the request as the simulator received it, so the checks below look at
        // what really went over the wire.
        const BancoRequisicao r = enviar(TOperacao::tpInclui, c.preparar, json(201, kRegistradoSantander));
        EXPECT_EQ(r.method, "POST") << c.nome;
        EXPECT_EQ(r.path, kBoletosSantander.toStdString()) << c.nome;
        // The application key is the same client id that the token request carries.
        EXPECT_EQ(r.header("X-Application-Key"), "cliente-1");
        EXPECT_EQ(r.header("Authorization"), "Bearer tok-santander");
        // Comparing the whole text also catches a member that should not be there, which a search
        // for single members would miss.
        EXPECT_EQ(r.body, trocar(kCorpoSantander, c.trocas)) << c.nome;
    }
    // Undoes the PIX key of the last case; otherwise the body below would carry a "key" member
    // that the base body lacks.
    boleto.Cedente()->PIX().TipoChavePIX = TRUVePIXTipoChave::tchNenhuma;
    // In production the "TST" prefix of the request number disappears and the environment reads
    // "PRODUCAO"; the rest of the body is the same.
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsProducao;
    EXPECT_EQ(enviar(
                  TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(201, kRegistradoSantander))
                  .body,
              trocar(kCorpoSantander, {{"TST000000000001", "000000000001"}, {"TESTE", "PRODUCAO"}}));
}

// The messages are compared in full, so both the rule that was broken and the wording shown to the
// user are fixed here.
TEST_F(SantanderApiTest, RefusalsBeforeAnyRequest) {
    using O = TOperacao;
    struct Caso {
        O op;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {O::tpInclui,
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2;
             // Makes the 2 an amount instead of a percentage, and the body has a fine member for
             // percentages alone.
             t->MultaValorFixo = true;
         },
         "Erro: Permitido multa apenas como percentual!"},
        {O::tpInclui,
         [](TRUVeTitulo* t) {
             t->ValorMoraJuros = 1;
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
         },
         "Erro: Permitido apenas taxa mensal de juros"},
        {O::tpInclui,
         [](TRUVeTitulo* t) {
             // The date and the value are filled in, so the percentage type is the one reason left
             // for the refusal.
             t->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->DataDesconto = QDate(2026, 12, 20);
             t->ValorDesconto = Currency(5);
         },
         "Erro: Modalidade de desconto não permitida"},
        {O::tpAltera,
         [](TRUVeTitulo* t) {
             // A change of the fine goes through the same rule as a registration and gives the
             // same message.
             t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaAlterarMulta;
             t->PercentualMulta = 2;
             t->MultaValorFixo = true;
         },
         "Erro: Permitido multa apenas como percentual!"},
        {O::tpAltera,
         [](TRUVeTitulo* t) {
             // An occurrence without a body of its own is refused, and the message names it so
             // that the user can tell which change failed.
             t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaAlterarNomeEnderecoSacado;
         },
         "Erro: TBoletoW_Santander_APIOperação ALTERA_BOLETO nao Implementado para este Banco (ocorrência "
         "toRemessaAlterarNomeEnderecoSacado)"},
        {O::tpPIXCancelar, [](TRUVeTitulo*) {},
         "Erro: TBoletoW_Santander_APIOperação PIX_CANCELAR nao Implementado para este Banco"},
        {O::tpConsulta, [](TRUVeTitulo*) {},
         "Erro: TBoletoW_Santander_APIOperação CONSULTA_BOLETO nao Implementado para este Banco"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(c.op, c.preparar).toStdString(), c.mensagem);

    // The list query, without a title.
    boleto.ListadeBoletos().Clear();
    // The empty title list makes the difference: with a title tpConsulta was refused above as not
    // implemented, and without one it is taken as the list query with its own conditions.
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.Operacao = O::tpConsulta;
    // The status is checked before the dates: neither is set for the query yet, and the message
    // speaks of the status.
    EXPECT_EQ(falhaEnvio().toStdString(),
              "Erro: TBoletoW_Santander_APIConsulta e Lista apenas para situação isbBaixado(Liquidados)");
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    // The end date is left out, and one missing date is enough for the refusal.
    ws.Filtro.dataMovimento()->DataInicio = QDate(2026, 12, 1);
    EXPECT_EQ(falhaEnvio().toStdString(),
              "Erro: TBoletoW_Santander_APIInforme a data inicial e final do MOVIMENTO");
    // Not even a token was requested, so the conditions are tested ahead of the login.
    EXPECT_TRUE(sim->requisicoes().empty());
}

using TOc = TRUVeTipoOcorrencia;

// A change sends the two members that identify the title plus those of that one change, never the
// whole title.
TEST_F(SantanderApiTest, ChangeRowsAndWriteOff) {
    struct Caso {
        TOc ocorrencia;
        std::function<void(TRUVeTitulo*)> preparar;
        // What must follow the identifying members; empty when the change adds nothing.
        std::string membros;
    };
    auto nada = [](TRUVeTitulo*) {};
    // Fills the first and third discounts and leaves a gap, so "discountTwo" must be absent rather
    // than sent empty. The two types differ, and the type of the first is the one sent.
    auto descontos = [](TRUVeTitulo* t) {
        t->TipoDesconto = TRUVeTipoDesconto::tdValorAntecipacaoDiaCorrido;
        t->DataDesconto = QDate(2026, 12, 20);
        t->ValorDesconto = Currency(1.25);
        t->TipoDesconto3 = TRUVeTipoDesconto::tdValorAntecipacaoDiaUtil;
        t->DataDesconto3 = QDate(2026, 12, 28);
        t->ValorDesconto3 = Currency(0.5);
    };
    // Granting and cancelling use the same prepared discounts: cancelling keeps the dates but
    // sends "ISENTO" and "0.00". Without dates the object goes out empty. The two protest
    // occurrences also differ: toRemessaSustarProtesto sends "BAIXAR", while
    // toRemessaCancelarInstrucaoProtesto sends "CANCELAR_PROTESTO".
    const Caso casos[] = {
        {TOc::toRemessaConcederAbatimento, [](TRUVeTitulo* t) { t->ValorAbatimento = Currency(7); },
         R"("deductionValue":"7.00")"},
        {TOc::toRemessaCancelarAbatimento, nada, R"("deductionValue":"0.00")"},
        {TOc::toRemessaConcederDesconto, descontos,
         R"("discount":{"type":"VALOR_DIA_CORRIDO","discountOne":{"value":"1.25","limitDate":"2026-12-20"},)"
         R"("discountThree":{"value":"0.50","limitDate":"2026-12-28"}})"},
        {TOc::toRemessaAlterarDesconto, nada, R"("discount":{})"},
        {TOc::toRemessaCancelarDesconto, descontos,
         R"("discount":{"type":"ISENTO","discountOne":{"value":"0.00","limitDate":"2026-12-20"},)"
         R"("discountThree":{"value":"0.00","limitDate":"2026-12-28"}})"},
        {TOc::toRemessaNaoConcederDesconto, nada, R"("discount":{})"},
        {TOc::toRemessaAlterarVencimento, nada, R"("dueDate":"2026-12-31")"},
        {TOc::toRemessaProtestar, nada, R"("operation":"PROTESTAR")"},
        {TOc::toRemessaSustarProtesto, nada, R"("operation":"BAIXAR")"},
        {TOc::toRemessaCancelarInstrucaoProtesto, nada, R"("operation":"CANCELAR_PROTESTO")"},
        {TOc::toRemessaDispensarJuros, nada, R"("interestPercentage":"0.00")"},
        {TOc::toRemessaAlterarSeuNumero, nada, R"("clientNumber":"NF 10")"},
        {TOc::toRemessaAlterarNumeroDiasProtesto, [](TRUVeTitulo* t) { t->SetDiasDeProtesto(15); },
         R"("protestQuatilyDays":"15")"},
        {TOc::toRemessaAlterarMulta,
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2;
             // A change sends this date itself, unlike a registration, which sends a number of
             // days. The row after this one shows that without a percentage neither member is
             // sent.
             t->DataMulta = QDate(2027, 1, 1);
         },
         R"("finePercentage":"2.00","FineDate":"2027-01-01")"},
        {TOc::toRemessaAlterarMulta, nada, ""},
        {TOc::toRemessaDispensarMulta, nada, R"("finePercentage":"0.00")"},
    };
    // Left without its closing brace so that the members of a change can be appended.
    const std::string id = R"({"covenantCode":"1234567","bankNumber":"000000000001")";
    for (const Caso& c : casos) {
        const BancoRequisicao r = enviar(TOperacao::tpAltera, [&](TRUVeTitulo* t) {
            // The occurrence decides which members are written, so it is set on the title before
            // the send, together with the values of the case.
            t->OcorrenciaOriginal.Tipo = c.ocorrencia;
            c.preparar(t);
        });
        EXPECT_EQ(r.method, "PATCH");
        // The comma is added just when members follow, since an empty change must still be valid
        // JSON.
        EXPECT_EQ(r.body, id + (c.membros.empty() ? "" : "," + c.membros) + "}") << c.membros;
    }
    const BancoRequisicao baixa = enviar(TOperacao::tpBaixa, nada);
    EXPECT_EQ(baixa.method, "PATCH");
    // A write-off has its own operation, tpBaixa, but the same form as a change: a PATCH with the
    // identifying members and "BAIXAR".
    EXPECT_EQ(baixa.body, id + R"(,"operation":"BAIXAR"})");
    // A write-off answered with no content is done.
    enviar(TOperacao::tpBaixa, nada, {204, "application/json", ""});
    // The empty body of a 204 must not be taken for a broken answer, so no rejection may appear.
    EXPECT_EQ(retorno().ListaRejeicao().Count(), 0) << mensagens(retorno()).toStdString();
}

// Looks at the addresses alone; no replies are queued, and the results of Enviar() are not
// examined.
TEST_F(SantanderApiTest, QueryAddresses) {
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    // The settled list, page by page.
    ws.Operacao = TOperacao::tpConsulta;
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    ws.Filtro.dataMovimento()->DataInicio = QDate(2026, 12, 1);
    ws.Filtro.dataMovimento()->DataFinal = QDate(2026, 12, 31);
    // The index counts pages of 1000, so index 2 gives "_offset=2000"; index 0 leaves the
    // parameter out.
    for (const auto& [indice, offset] : {std::pair{0.0L, ""}, std::pair{2.0L, "&_offset=2000"}}) {
        // Clears the requests of the round before, so that servico()[0] is the one just sent.
        sim->reiniciar();
        ws.Filtro.indiceContinuidade = indice;
        boleto.Enviar();
        ASSERT_EQ(servico().size(), 1u);
        EXPECT_EQ(servico()[0].target,
                  "/collection_bill_management/v2/workspaces/ws-9f2c/bank_slips?_limit=1000" +
                      std::string(offset) +
                      "&paymentDateInitial=2026-12-01&paymentDateFinal=2026-12-31&status=LIQUIDADO");
    }
    // Puts the page index back so that the detail queries below start without one.
    ws.Filtro.indiceContinuidade = 0;

    struct Caso {
        TTipoAmbienteWS ambiente;
        bool pix;
        TRUVeIndicadorSituacaoBoleto situacao;
        std::string alvo;
    };
    using S = TRUVeIndicadorSituacaoBoleto;
    const auto P = TTipoAmbienteWS::tawsProducao, SB = TTipoAmbienteWS::tawsSandBox;
    // The same title number 123 is written in three ways: without padding for PIX, with 12 digits
    // in production and with 8 in the sandbox. The sandbox also asks for "bankslips" where
    // production asks for "bankslip". Without PIX, the filter isbBaixado switches the address from
    // the beneficiary query to the settlement.
    const Caso casos[] = {
        {P, false, S::isbNenhum, "/bills?beneficiaryCode=1234567&bankNumber=000000000123"},
        {P, false, S::isbBaixado, "/bills/1234567.000000000123?tipoConsulta=settlement"},
        {P, true, S::isbNenhum, "/bills/1234567.123?tipoConsulta=bankslip"},
        {SB, true, S::isbNenhum, "/bills/1234567.123?tipoConsulta=bankslips"},
        {SB, false, S::isbNenhum, "/bills?beneficiaryCode=1234567&bankNumber=00000123"},
    };
    for (const Caso& c : casos) {
        ws.Ambiente = c.ambiente;
        ws.Filtro.indicadorSituacao = c.situacao;
        boleto.Cedente()->CedenteWS().IndicadorPix = c.pix;
        recomecar();
        // Set after recomecar(), like the title, in the same order that detalhar() uses in the
        // return tests.
        ws.Operacao = TOperacao::tpConsultaDetalhe;
        titulo(QStringLiteral("123"));
        boleto.Enviar();
        // Asks for at least one request and not exactly one, since a detail query may go on to
        // further requests; the first is the one compared.
        ASSERT_FALSE(servico().empty()) << c.alvo;
        EXPECT_EQ(servico()[0].method, "GET");
        EXPECT_EQ(servico()[0].target, "/collection_bill_management/v2" + c.alvo);
    }
}

// Covers the login request and the log that the send leaves behind.
TEST_F(SantanderApiTest, TokenFormEncodedAndSecretsMasked) {
    enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(201, kRegistradoSantander));
    // at(0) throws if no token request was made, so the test fails here instead of reading past
    // the end.
    const BancoRequisicao t = sim->requisicoes("/auth/oauth/v2/token").at(0);
    EXPECT_EQ(t.erro, "");
    // The "&" and "=" inside the client secret must go out as %26 and %3D; sent raw, they would
    // split the form into extra fields.
    EXPECT_EQ(t.body,
              "grant_type=client_credentials&client_id=cliente-1&client_secret=segredo%26cliente%3DXYZ");
    const QString log = lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("client_secret=********")));
    // The first word is the part of the client secret before its encoded characters, so it would
    // be found in the log in raw or encoded form. The access token and the workspace id must be
    // absent as well.
    for (const char* segredo : {"segredo", "tok-santander", "ws-9f2c"})
        EXPECT_FALSE(log.contains(QLatin1String(segredo))) << segredo;
    EXPECT_TRUE(servico()[0].header("Accept-Encoding").find("gzip") != std::string::npos);
}

} // namespace
} // namespace talvex::test
