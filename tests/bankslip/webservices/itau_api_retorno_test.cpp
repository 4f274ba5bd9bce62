/*
 * Feeds canned answers of the Itaú API through a simulated bank and checks what ends up in the
 * return objects. Each test picks an operation, registers an answer for the path that operation
 * will call, sends, and then reads either the title's own return or the list of query entries.
 * Registration, detail, slip list and movement list are read by different rules, so the same kind
 * of answer, such as an empty body or an error with "campos", has a different expected result in
 * each. Most refusals are compared as "code|message" text, one line for each rejection.
 */
#include "itau_api_test_support.h"

namespace talvex::test {
namespace {

// Movements come from a service of their own, with the beneficiary id inside the path, whereas the
// slip list carries it in the query string.
const QString kMovimentoItau =
    QStringLiteral("/boletos/v3/francesas/") + kIdItau + QStringLiteral("/movimentacoes");

// Adds the two query routes to the shared fixture. Both hand back references into objects that
// boleto holds, so the tests finish reading one result before they send the next query.
class ItauApiRetornoTest : public ItauApiTest {
protected:
    // The list query of the filter answered by `resposta`; the entries it made.
    TListaRUVeBoletoRetornoWS& listar(TRUVeIndicadorSituacaoBoleto situacao, const BancoResposta& resposta) {
        // Starts from a clean record of requests; the settings made on boleto's configuration
        // outlive it and are therefore written again for each query.
        recomecar();
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        ws.Operacao = TOperacao::tpConsulta;
        ws.Filtro.indicadorSituacao = situacao;
        // Both start dates are filled whatever the situation, because each kind of query insists
        // on a different one: isbNenhum needs dataRegistro and isbBaixado needs dataMovimento.
        // Without its date the query would be refused before any request.
        ws.Filtro.dataRegistro()->DataInicio = QDate(2026, 12, 1);
        ws.Filtro.dataMovimento()->DataInicio = QDate(2026, 12, 15);
        // The answer has to wait at the path the filter leads to: isbNenhum asks the slip list,
        // the other situations used here ask the movement list.
        sim->responder(situacao == TRUVeIndicadorSituacaoBoleto::isbNenhum ? kConsultaItau : kMovimentoItau,
                       resposta);
        boleto.Enviar();
        return boleto.ListaConsultaRetornoWeb();
    }
    // A detail query goes to the same path as the slip list and differs only in its query string,
    // so the answer is registered under kConsultaItau here too. The empty lambda leaves the
    // fixture's title as it is, and the answer is matched against that title's number.
    TRUVeBoletoRetornoWS& detalhe(const std::string& corpo, int status = 200) {
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsultaDetalhe;
        enviar(
            TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, kConsultaItau, json(status, corpo));
        return retorno();
    }
};

TEST_F(ItauApiRetornoTest, RegistrationAnswerFillsTheReturn) {
    enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kRegistroItau, json(200, registradoItau()));
    const TRUVeBoletoRetornoWS& r = retorno();
    // On failure the rejection texts are printed as well, since they tell why the fields below
    // would be empty.
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("34191000000000000001090000000100123034567000"));
    EXPECT_EQ(r.DadosRet.TituloRet.LinhaDig,
              QStringLiteral("34191090080000000100123034567000100000000015050"));
    EXPECT_EQ(r.DadosRet.IDBoleto.IDBoleto, QStringLiteral("b1"));
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    EXPECT_EQ(t.NossoNumero, QStringLiteral("00000001"));
    EXPECT_EQ(t.ValorDocumento, Currency(150.5));
    EXPECT_EQ(t.Carteira, QStringLiteral("109"));
    EXPECT_EQ(t.Vencimento, QDate(2026, 12, 31));
    EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(t.Sacado.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(t.Mensagem, QStringList{QStringLiteral("PAGUE NO ITAU")});

    // A PIX slip's answer brings its QR code beside the slip data.
    boleto.Cedente()->CedenteWS().IndicadorPix = true;
    // The replaced text closes the slip's individual entry, its array, dado_boleto, data and the
    // root. The new text closes the first three, adds dados_qrcode and then closes data and the
    // root, so the QR code becomes a sibling of dado_boleto inside data.
    const std::string pix = trocar(
        registradoItau(),
        {{R"(}]}}})", R"(}]},"dados_qrcode":{"emv":"000201","txid":"TX1","location":"qr.itau/1"}}})"}});
    enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kRegistroPixItau, json(200, pix));
    EXPECT_EQ(retorno().DadosRet.TituloRet.EMV, QStringLiteral("000201"));
    EXPECT_EQ(retorno().DadosRet.TituloRet.TxId, QStringLiteral("TX1"));
    EXPECT_EQ(retorno().DadosRet.TituloRet.UrlPix, QStringLiteral("qr.itau/1"));
    // The barcode must still be read when the QR code is present; one does not replace the other.
    EXPECT_FALSE(retorno().DadosRet.IDBoleto.CodBarras.isEmpty());
}

TEST_F(ItauApiRetornoTest, RefusalsOfTheBank) {
    // rejeicoes holds the whole expected rejection list as text, while codRetorno is the code kept
    // on the return itself; the two can differ for one answer.
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        const char* rejeicoes;
        const char* codRetorno;
    };
    // A numeric codigo labels the first rejection, and the entry from campos follows with an empty
    // code. When codigo is "ABC", the rejection takes "12" from codigo_erro, yet CodRetorno still
    // keeps "ABC". Inside an error object the code is taken as it stands, so "E1" is accepted and
    // CodRetorno stays empty.
    const Caso casos[] = {
        {"codigo 400 with one object in campos",
         json(400, R"({"codigo":"400","mensagem":"Requisição inválida","campos":[{"campo":"cep",)"
                   R"("mensagem":"CEP inválido","valor":"9"}]})"),
         "400|Requisição inválida\n|CEP inválido", "400"},
        {"codigo not numeric, codigo_erro 12",
         json(422, R"({"codigo":"ABC","codigo_erro":"12","mensagem_erro":"Nosso número em uso"})"),
         "12|Nosso número em uso", "ABC"},
        {"error object", json(401, R"({"error":{"codigo":"E1","mensagem":"Token expirado"}})"),
         "E1|Token expirado", ""},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarTitulo(kRegistroItau, c.resposta);
        EXPECT_EQ(mensagens(r).toStdString(), c.rejeicoes) << c.nome;
        EXPECT_EQ(r.CodRetorno.toStdString(), c.codRetorno) << c.nome;
        // A refused registration must not leave a barcode behind, or the slip could be taken for a
        // registered one.
        EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
    }
    // An item of campos without a mensagem still makes a rejection of its own, so one general
    // message and one item give two entries.
    const TRUVeBoletoRetornoWS& r =
        enviarTitulo(kRegistroItau, json(400, R"({"codigo":"400","mensagem":"M",)"
                                              R"("campos":[{"campo":"cep","valor":"9",)"
                                              R"("versao":"v2","ocorrencia":"o"}]})"));
    // Asserted rather than expected, because the lines below index the second entry.
    ASSERT_EQ(r.ListaRejeicao().Count(), 2);
    EXPECT_EQ(r.MsgRetorno, QStringLiteral("M"));
    EXPECT_EQ(r.ListaRejeicao()[1]->Valor, QStringLiteral("9"));
    EXPECT_EQ(r.ListaRejeicao()[1]->Versao, QStringLiteral("v2"));
    // The bank's field name "cep" is not copied into Campo on this route; only the value, version
    // and the like are.
    EXPECT_TRUE(r.ListaRejeicao()[1]->Campo.isEmpty());
    // A refusal the bank does not explain is still one.
    EXPECT_TRUE(mensagens(enviarTitulo(kRegistroItau, json(500, R"({"outro":1})")))
                    .startsWith(QStringLiteral("500|HTTP_Code=500")));
}

TEST_F(ItauApiRetornoTest, DetailAnswerReadsItsLastElement) {
    // Template of one paid slip. Its dates are all different (payment on the 4th, settlement on
    // the 5th, write-off on the 6th), so a date read from the wrong member shows up in the checks.
    const std::string elemento =
        R"({"id_boleto":"ID","dado_boleto":{"data_emissao":"2026-12-01","valor_abatimento":"1.25",)"
        R"("descricao_instrumento_cobranca":"boleto_pix","qrcode_pix":{"emv":"EMV3"},)"
        R"("dados_individuais_boleto":[{"situacao_geral_boleto":"Paga","numero_nosso_numero":"00000001",)"
        R"("data_vencimento":"2026-12-31","codigo_barras":"341","numero_linha_digitavel":"3419",)"
        R"("valor_titulo":100.00}],"pagamentos_cobranca":[{"data_inclusao_pagamento":"2027-01-04T10:15:00-03:00",)"
        R"("valor_pago_total_cobranca":"105.50","valor_pago_multa_cobranca":"2.00","valor_pago_juro_cobranca":"3.50"}],)"
        R"("historico":[{"operacao":"Titulo Liquidado","data":"2027-01-05"}],)"
        R"("baixa":{"data_inclusao_alteracao_baixa":"2027-01-06T08:00:00Z","motivo_baixa":"Baixa por ter sido liquidado"}}})";
    // Three copies under the ids A, B and C, with A still open. The quotes in the searched "ID"
    // keep the replacement to the value and away from the key id_boleto.
    const std::string tres =
        R"({"data":[)" + trocar(elemento, {{R"("ID")", R"("A")"}, {"Paga", "Em aberto"}}) + "," +
        trocar(elemento, {{R"("ID")", R"("B")"}}) + "," + trocar(elemento, {{R"("ID")", R"("C")"}}) + "]}";
    const TRUVeBoletoRetornoWS& r = detalhe(tres);
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(r.DadosRet.IDBoleto.IDBoleto, QStringLiteral("C"));
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    // The 105.50 paid is the face value of 100.00 plus a fine of 2.00 and interest of 3.50.
    // ValorOutrasDespesas gets both extras, 5.50, while ValorMoraJuros gets the interest alone, so
    // the two fields overlap and must not be added together.
    EXPECT_EQ(t.ValorPago, Currency(105.5));
    EXPECT_EQ(t.ValorDocumento, Currency(100));
    EXPECT_EQ(t.ValorOutrasDespesas, Currency(5.5));
    EXPECT_EQ(t.ValorMoraJuros, Currency(3.5));
    EXPECT_EQ(t.DataProcessamento, QDate(2027, 1, 4));
    EXPECT_EQ(t.DataMovimento, QDate(2027, 1, 4));
    EXPECT_EQ(t.DataCredito, QDate(2027, 1, 5));
    EXPECT_EQ(t.DataBaixa, QDate(2027, 1, 6));
    // The write-off reason, in upper case, wins over the general situation: "Paga" by itself would
    // give code 06, but the reason gives 10.
    EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("BAIXA POR TER SIDO LIQUIDADO"));
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("10"));
    EXPECT_EQ(t.EMV, QStringLiteral("EMV3"));
    EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("341"));

    // An empty array is an answer in its own right and is reported with code 00, not as an HTTP
    // failure.
    EXPECT_EQ(mensagens(detalhe(R"({"data":[]})")), QStringLiteral("00|Lista de retorno vazia!"));
    // A payment without a readable date stops the reading, and says which member.
    const std::pair<std::string, std::string> semData{"2027-01-04T10:15:00-03:00", "04/01/2027"};
    // The pair is listed three times, once for each element of the answer, so that no element
    // keeps a date in ISO form.
    const TRUVeBoletoRetornoWS& sem = detalhe(trocar(tres, {semData, semData, semData}));
    EXPECT_TRUE(mensagens(sem).contains(QStringLiteral("data_inclusao_pagamento")))
        << mensagens(sem).toStdString();
    // Another title's answer leaves nothing of it.
    const TRUVeBoletoRetornoWS& outro =
        detalhe(trocar(tres, {{"00000001", "00000777"}, {"00000001", "00000777"}, {"00000001", "00000777"}}));
    // The answer carries number 00000777 while the title has 00000001. Nothing may be copied in
    // that case, and the message names the number that came.
    EXPECT_TRUE(outro.DadosRet.IDBoleto.CodBarras.isEmpty());
    EXPECT_TRUE(mensagens(outro).contains(QStringLiteral("00000777")));
}

TEST_F(ItauApiRetornoTest, SlipListPagesAndEntries) {
    // The two entries are incomplete in opposite ways: A has individual data but no payment, B has
    // a payer, a payment and a write-off but no individual data. Neither gap may stop the reading.
    const std::string lista =
        R"({"page":{"page":2,"total_pages":3},"data":[{"id_boleto":"A","dado_boleto":{"data_emissao":"2026-12-01",)"
        R"("dados_individuais_boleto":[{"situacao_geral_boleto":"Em Aberto","numero_nosso_numero":"00000001",)"
        R"("valor_titulo":"150.50","data_processamento":"2026-12-02"}]}},{"id_boleto":"B","dado_boleto":{)"
        R"("pagador":{"pessoa":{"nome_razao_social_pagador":"EMPRESA X","tipo_pessoa":{"codigo_tipo_pessoa":"J",)"
        R"("numero_cadastro_nacional_pessoa_juridica":"12345678000195"}}},)"
        R"("pagamentos_cobranca":[{"data_inclusao_pagamento":"2026-12-20","valor_pago_total_cobranca":"99.90"}],)"
        R"("baixa":{"data_inclusao_alteracao_baixa":"2026-12-21","motivo_baixa":"Baixa por ter sido liquidado"}}}]})";
    TListaRUVeBoletoRetornoWS& l = listar(TRUVeIndicadorSituacaoBoleto::isbNenhum, json(200, lista));
    ASSERT_EQ(l.Count(), 2);
    // Pages count from 1 in this list: page 2 of 3 means there is more, and the next index is 3.
    // The movement list counts differently.
    EXPECT_TRUE(l[0]->indicadorContinuidade);
    EXPECT_EQ(l[0]->proximoIndice, 3);
    EXPECT_EQ(l[0]->DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("01"));
    EXPECT_EQ(l[0]->DadosRet.TituloRet.ValorDocumento, Currency(150.5));
    EXPECT_EQ(l[0]->DadosRet.IDBoleto.NossoNum, QStringLiteral("00000001"));
    const TRUVeBoletoTituloRet& b = l[1]->DadosRet.TituloRet;
    EXPECT_EQ(b.Sacado.NomeSacado, QStringLiteral("EMPRESA X"));
    EXPECT_EQ(b.Sacado.CNPJCPF, QStringLiteral("12345678000195"));
    EXPECT_EQ(b.ValorPago, Currency(99.9));
    EXPECT_EQ(b.DataMovimento, QDate(2026, 12, 20));
    // B brings no general situation, so its code 10 can only come from the write-off reason.
    EXPECT_EQ(b.CodigoEstadoTituloCobranca, QStringLiteral("10"));

    // Even an empty or refused query leaves one entry in the list, which carries the message; that
    // is why [0] can be read here.
    EXPECT_EQ(mensagens(*listar(TRUVeIndicadorSituacaoBoleto::isbNenhum, json(200, R"({"data":[]})"))[0]),
              QStringLiteral("00|Lista de retorno vazia!"));
    // A codigo that is not a number, here "x404", becomes "0" on this route.
    EXPECT_EQ(mensagens(*listar(TRUVeIndicadorSituacaoBoleto::isbNenhum,
                                json(404, R"({"codigo":"x404","mensagem":"Nada"})"))[0]),
              QStringLiteral("0|Nada"));
}

TEST_F(ItauApiRetornoTest, MovementListFilterAndPages) {
    // Builds one movement. Amounts and date are the same for all of them, so the amount checks
    // further down hold whichever movement ends up first.
    auto mov = [](const char* nosso, const char* status) {
        return std::string(R"({"nosso_numero":")") + nosso + R"(","codigo_status":")" + status +
               R"(","data_movimentacao":"2026-12-15","valor_titulo":"100.00","valor_liquido_lancado":"98.50",)"
               R"("operacoes_cobranca":[{"descricao":"Tarifa de cobrança","valor":"-1.50"},)"
               R"({"descricao":"JUROS","valor":"0.30"}]})";
    };
    // The four statuses are an exact letter, a whole word, another letter and a lower-case code,
    // to show how each is filtered and described.
    const std::string dados = R"("data":[)" + mov("1", "L") + "," + mov("2", "BAIXADO") + "," +
                              mov("3", "B") + "," + mov("4", "tm") + "]}";
    struct Caso {
        TRUVeIndicadorSituacaoBoleto situacao;
        bool pix;
        int pagina;
        // Expected entries in order, each as number, description and code; what the filter drops
        // is simply absent.
        std::vector<std::string> mantidos; // nosso número, description and code
        bool continua;
        int proximo;
    };
    using S = TRUVeIndicadorSituacaoBoleto;
    // isbBaixado drops only movement 2, "BAIXADO". isbCancelado keeps 2 and 3 without PIX, but 1
    // and 4 with it. "BAIXADO" has a code and no description, hence "2||09". "tm" gets its
    // description although the table itself tells case apart, so the status is upper-cased before
    // the lookup. Pages count from 0 here: of 3 pages, 0 leads to 1, 1 leads to 2, and 2 is the
    // last, which gives false and 0.
    const Caso casos[] = {
        {S::isbBaixado,
         false,
         1,
         {"1|Liquidado|06", "3|Baixado|09", "4|Tarifa Manutenção Titulo Vencido|29"},
         true,
         2},
        {S::isbBaixado,
         true,
         2,
         {"1|Liquidado|06", "3|Baixado|09", "4|Tarifa Manutenção Titulo Vencido|29"},
         false,
         0},
        {S::isbCancelado, false, 0, {"2||09", "3|Baixado|09"}, true, 1},
        {S::isbCancelado, true, 0, {"1|Liquidado|06", "4|Tarifa Manutenção Titulo Vencido|29"}, true, 1},
    };
    for (const Caso& c : casos) {
        boleto.Cedente()->CedenteWS().IndicadorPix = c.pix;
        const std::string corpo =
            R"({"pagination":{"page":)" + std::to_string(c.pagina) + R"(,"total_pages":3},)" + dados;
        TListaRUVeBoletoRetornoWS& l = listar(c.situacao, json(200, corpo));
        std::vector<std::string> lidos;
        for (int i = 0; i < l.Count(); ++i) {
            const TRUVeBoletoTituloRet& t = l[i]->DadosRet.TituloRet;
            lidos.push_back((t.NossoNumero + QLatin1Char('|') + t.EstadoTituloCobranca + QLatin1Char('|') +
                             t.CodigoEstadoTituloCobranca)
                                .toStdString());
        }
        EXPECT_EQ(lidos, c.mantidos) << c.pagina;
        // The paging data is read from the first entry, as a caller would do to fetch the next
        // page.
        EXPECT_EQ(l[0]->indicadorContinuidade, c.continua) << c.pagina;
        EXPECT_EQ(l[0]->proximoIndice, c.proximo) << c.pagina;
        const TRUVeBoletoTituloRet& t = l[0]->DadosRet.TituloRet;
        EXPECT_EQ(t.ValorRecebido, Currency(98.5));
        // 98.50 net plus the fee of 1.50, whose minus sign is dropped, gives 100. The interest of
        // 0.30 goes to ValorMoraJuros and is not part of this sum.
        EXPECT_EQ(t.ValorPago, Currency(100)); // the net amount and the fee
        EXPECT_EQ(t.ValorMoraJuros, Currency(0.3));
        EXPECT_EQ(t.DataCredito, QDate(2026, 12, 15));
    }
    // The loop ends with PIX on, under which "L" would be kept. With it off, the only movement is
    // filtered out, and the result reads like an empty answer.
    boleto.Cedente()->CedenteWS().IndicadorPix = false;
    EXPECT_EQ(mensagens(*listar(S::isbCancelado, json(200, R"({"data":[)" + mov("1", "L") + "]}"))[0]),
              QStringLiteral("00|Lista de retorno vazia!"));
    // Here an item of campos repeats the general code and packs field, message and value into one
    // text, unlike a refused registration, where the item has no code and only its message.
    EXPECT_EQ(mensagens(*listar(S::isbBaixado,
                                json(400, R"({"codigo":"400","mensagem":"Erro","campos":[)"
                                          R"({"campo":"data","mensagem":"inválida","valor":"x"}]})"))[0])
                  .toStdString(),
              "400|Erro\n400|Campo: data, Mensagem inválida, Valor x");
}

TEST_F(ItauApiRetornoTest, EmptyListAnswersByStatus) {
    TListaRUVeBoletoRetornoWS& l =
        listar(TRUVeIndicadorSituacaoBoleto::isbNenhum, {503, "application/json", ""});
    // Both counts are asserted because the entry and its single rejection are dereferenced next.
    ASSERT_EQ(l.Count(), 1);
    ASSERT_EQ(l[0]->ListaRejeicao().Count(), 1);
    const TRUVeBoletoRejeicao& j = *l[0]->ListaRejeicao()[0];
    EXPECT_EQ(j.Codigo, QStringLiteral("503"));
    EXPECT_EQ(j.Mensagem,
              QStringLiteral("SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a "
                             "requisição no momento. Tente mais tarde."));
    EXPECT_EQ(j.Versao, QStringLiteral("ERRO INTERNO ITAU"));
    EXPECT_EQ(j.Ocorrencia, QStringLiteral("ERRO INTERNO nos servidores do Banco do Itaú."));
    // The table of status texts also serves the movement list, so the same kind of empty answer is
    // tried on the other path.
    EXPECT_EQ(mensagens(*listar(TRUVeIndicadorSituacaoBoleto::isbBaixado, {428, "application/json", ""})[0]),
              QStringLiteral("428|Pré-requisito necessário."));
    // A failure the table does not name is not an empty list; an empty success is.
    EXPECT_TRUE(mensagens(*listar(TRUVeIndicadorSituacaoBoleto::isbBaixado, {502, "text/plain", ""})[0])
                    .startsWith(QStringLiteral("502|HTTP_Code=502")));
    // An empty 200 still yields an entry to index, but with no rejection. That differs from an
    // empty data array, which is reported as "00".
    EXPECT_EQ(listar(TRUVeIndicadorSituacaoBoleto::isbBaixado, {200, "application/json", ""})[0]
                  ->ListaRejeicao()
                  .Count(),
              0);
    // An HTML page is no list either.
    EXPECT_TRUE(
        mensagens(*listar(TRUVeIndicadorSituacaoBoleto::isbNenhum, {200, "text/html", "<html>x</html>"})[0])
            .contains(QStringLiteral("HTML")));
}

TEST_F(ItauApiRetornoTest, StatusTables) {
    // Letters and whole words share one table and case does not matter, as "e" and "paga" show.
    // Anything unknown, the empty text included, falls to 99. "EA" also gives 99, although it has
    // a description below.
    const std::pair<const char*, const char*> codigos[] = {{"EM ABERTO", "01"},
                                                           {"e", "01"},
                                                           {"Aguardando Pagamento", "02"},
                                                           {"PAGO", "06"},
                                                           {"paga", "06"},
                                                           {"L", "06"},
                                                           {"LC", "06"},
                                                           {"BAIXA POR TER SIDO LIQUIDADO", "10"},
                                                           {"BL", "10"},
                                                           {"PAGAMENTO DEVOLVIDO", "08"},
                                                           {"EA", "99"},
                                                           {"TM", "29"},
                                                           {"BC", "32"},
                                                           {"TS", "34"},
                                                           {"BAIXADO", "09"},
                                                           {"B", "09"},
                                                           {"BA", "09"},
                                                           {"Baixada", "09"},
                                                           {"VENCIDO", "99"},
                                                           {"", "99"}};
    for (const auto& [texto, codigo] : codigos)
        EXPECT_EQ(bankslip::ws::CodigoSituacaoItau(QString::fromUtf8(texto)), QLatin1String(codigo)) << texto;
    // Descriptions exist only for the upper-case letter codes: "l" and the word "BAIXADO" give an
    // empty text. Callers must bring the code into upper case first.
    const std::pair<const char*, const char*> descricoes[] = {
        {"L", "Liquidado"},
        {"LC", "Liquidado em Cartório"},
        {"B", "Baixado"},
        {"E", "Entrada. Titulo Registrado"},
        {"EA", "Entrada por acerto.Alterado p desconto garantia"},
        {"BA", "Baixa Para Acerto"},
        {"BC", "Baixa por ter sido protestado"},
        {"BL", "Liquidado Bolecode"},
        {"TM", "Tarifa Manutenção Titulo Vencido"},
        {"TS", "Tarifa Sustação Protesto"},
        {"l", ""},
        {"BAIXADO", ""}};
    for (const auto& [codigo, texto] : descricoes)
        EXPECT_EQ(bankslip::ws::DescricaoSituacaoItau(QLatin1String(codigo)), QString::fromUtf8(texto))
            << codigo;
}

TEST_F(ItauApiRetornoTest, HostileAnswersRegisterNothing) {
    // Each row gives a name, the answer and a piece of text the resulting message must contain. An
    // empty 200 is a failure for a registration, which needs a barcode, while the movement list
    // accepts it. The mismatch message quotes the number without its leading zeros, so 00000777
    // appears as "777".
    conferirHostis(kRegistroItau,
                   {
                       {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
                       {"truncated json", json(200, registradoItau().substr(0, 120)), "incompleta"},
                       {"another title", json(200, registradoItau("00000777")), "\"777\""},
                       {"no barcode", json(200, R"({"data":{"dado_boleto":{"codigo_carteira":"109"}}})"),
                        "código de barras"},
                       {"empty 200", {200, "application/json", ""}, "código de barras"},
                       {"data of the wrong kind", json(200, R"({"data":[1,2]})"), "formato inesperado"},
                   });
}

} // namespace
} // namespace talvex::test
