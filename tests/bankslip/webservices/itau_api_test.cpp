/*
 * Checks what is sent to the Itaú API: the method, path and exact body of registrations and
 * changes, the query strings, the token form and the client certificate. Most tests are tables
 * whose rows prepare a title, send it to a simulated bank and compare the recorded request as
 * text, so key order and number format count. Input the bank would not take has to be refused with
 * a given message, and some tests also check that no request was recorded. Environment, PIX flag
 * and filter live on the shared boleto object, so a test that changes them resets them before a
 * step that needs other values.
 */
#include "itau_api_test_support.h"

#include <QLocale>
#include <functional>

namespace talvex::test {
namespace {

// Body of the fixture's plain title, worth 150.50 and due on 2026-12-31. Amounts are cents padded
// with zeros, so 150.50 ends in 15050. The comparison is textual: adding, moving or reformatting a
// key in the sender means changing this text, and the replacements in the rows below must still
// find their fragments in it.
const std::string kCorpoItau =
    R"({"data":{"etapa_processo_boleto":"validacao","codigo_canal_operacao":"API",)"
    R"("beneficiario":{"id_beneficiario":"001200034567"},"dado_boleto":{"descricao_instrumento_cobranca":"boleto",)"
    R"("tipo_boleto":"a vista","codigo_carteira":109,"valor_total_titulo":"00000000000015050",)"
    R"("codigo_especie":"01","valor_abatimento":"00000000000000000","data_emissao":"2026-12-01",)"
    R"("indicador_pagamento_parcial":false,"quantidade_maximo_parcial":0,"desconto_expresso":"False",)"
    R"("pagador":{"pessoa":{"nome_pessoa":"Maria Silva","tipo_pessoa":{"codigo_tipo_pessoa":"F",)"
    R"("numero_cadastro_pessoa_fisica":"12345678909"}},"endereco":{"nome_logradouro":"Rua A 10",)"
    R"("nome_bairro":"Centro","nome_cidade":"Porto Alegre","sigla_UF":"RS","numero_CEP":"90000-000"}},)"
    R"("dados_individuais_boleto":[{"numero_nosso_numero":"00000001","data_vencimento":"2026-12-31",)"
    R"("valor_titulo":"00000000000015050","texto_uso_beneficiario":"0","texto_seu_numero":"00000001"}],)"
    R"("multa":{"codigo_tipo_multa":"03"},"recebimento_divergente":{"codigo_tipo_autorizacao":"03",)"
    R"("codigo_tipo_recebimento":"P"}}}})";

TEST_F(ItauApiTest, RegistrationBodies) {
    // A row states only how its title differs and which fragments of the plain body change;
    // everything it does not list must stay identical.
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    // The end of the individual entry including its closing brace, so that a row can slip in
    // another key after texto_seu_numero.
    const std::string individual = R"("texto_seu_numero":"00000001"})";
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"1500.75 in cents, lower-case species, a company payer",
         [](TRUVeTitulo* t) {
             // 1500.75 becomes 150075 cents and must change in both places that carry the amount.
             // The 14-digit document loses its punctuation and switches the payer to type "J",
             // which also changes the name of the key that holds it.
             t->SetValorDocumento(Currency(1500.75));
             t->EspecieDoc = QStringLiteral("dm");
             t->Sacado().CNPJCPF = QStringLiteral("12.345.678/0001-95");
         },
         {{R"("valor_total_titulo":"00000000000015050")", R"("valor_total_titulo":"00000000000150075")"},
          {R"("codigo_tipo_pessoa":"F","numero_cadastro_pessoa_fisica":"12345678909")",
           R"("codigo_tipo_pessoa":"J","numero_cadastro_nacional_pessoa_juridica":"12345678000195")"},
          {R"("valor_titulo":"00000000000015050")", R"("valor_titulo":"00000000000150075")"}}},
        {"CT gives 09",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("CT"); },
         {{R"("codigo_especie":"01")", R"("codigo_especie":"09")"}}},
        {"LC gives 09 too",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("lc"); },
         {{R"("codigo_especie":"01")", R"("codigo_especie":"09")"}}},
        {"any other species is 99",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("XYZ"); },
         {{R"("codigo_especie":"01")", R"("codigo_especie":"99")"}}},
        {"guarantor with an 11-character document goes",
         [](TRUVeTitulo* t) {
             // Once the guarantor is accepted, address parts that were not given are written as
             // empty texts instead of being left out. The street is a single space, which is what
             // joining an empty street and an empty number leaves.
             t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
             t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("98765432100");
             t->Sacado().SacadoAvalista.Cidade = QStringLiteral("Canoas");
         },
         {{R"("numero_CEP":"90000-000"}},)",
           R"("numero_CEP":"90000-000"}},"sacador_avalista":{"pessoa":{"nome_pessoa":"Avalista",)"
           R"("tipo_pessoa":{"codigo_tipo_pessoa":"F","numero_cadastro_pessoa_fisica":"98765432100"}},)"
           R"("endereco":{"nome_logradouro":" ","nome_bairro":"","nome_cidade":"Canoas","sigla_UF":"",)"
           R"("numero_CEP":""}},)"}}},
        {"guarantor with 10 characters is left out",
         [](TRUVeTitulo* t) {
             // The document is one character short of the 11 accepted above. The whole block
             // disappears and the registration still goes out, with no message.
             t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
             t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("9876543210");
         },
         {}},
        {"fine of 2 % from the 5th day, daily interest, limit date",
         [](TRUVeTitulo* t) {
             // Days count from the due date, 2026-12-31: the fine on 2027-01-05 gives 5 and the
             // interest on 2027-01-01 gives 1. Rates carry five decimals, so 2 % is written as
             // 200000 with leading zeros, whereas the daily interest is an amount and 0.33 becomes
             // 33 cents.
             t->PercentualMulta = 2;
             t->DataMulta = QDate(2027, 1, 5);
             t->ValorMoraJuros = 0.33;
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
             t->DataMoraJuros = QDate(2027, 1, 1);
             t->DataLimitePagto = QDate(2027, 1, 30);
         },
         {{individual, R"("texto_seu_numero":"00000001","data_limite_pagamento":"2027-01-30"})"},
          {R"("multa":{"codigo_tipo_multa":"03"})",
           R"("multa":{"codigo_tipo_multa":"02","percentual_multa":"000000200000","quantidade_dias_multa":5},)"
           R"("juros":{"codigo_tipo_juros":"93","quantidade_dias_juros":1,"valor_juros":"00000000000000033"})"}}},
        {"fixed fine and monthly rate 2.5",
         [](TRUVeTitulo* t) {
             // With MultaValorFixo the same property is an amount: 3 becomes 300 cents under type
             // 01 instead of a rate under type 02. A fine dated on the due date gives 0 days, and
             // so does interest without a date. The monthly rate 2.5 is written as 250000.
             t->PercentualMulta = 3;
             t->MultaValorFixo = true;
             t->DataMulta = QDate(2026, 12, 31);
             t->ValorMoraJuros = 2.5;
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
         },
         {{R"("multa":{"codigo_tipo_multa":"03"})",
           R"("multa":{"codigo_tipo_multa":"01","valor_multa":"00000000000000300","quantidade_dias_multa":0},)"
           R"("juros":{"codigo_tipo_juros":"90","quantidade_dias_juros":0,"percentual_juros":"000000250000"})"}}},
        {"two discounts, the second a rate",
         [](TRUVeTitulo* t) {
             // The type code of the block comes from the first discount alone. The second one
             // shows its kind only through its key: percentual_desconto with 1.5 as 150000, next
             // to valor_desconto with 5 as 500 cents.
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->DataDesconto = QDate(2026, 12, 20);
             t->ValorDesconto = Currency(5);
             t->TipoDesconto2 = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->DataDesconto2 = QDate(2026, 12, 25);
             t->ValorDesconto2 = Currency(1.5);
         },
         {{R"("multa":{"codigo_tipo_multa":"03"})",
           R"("multa":{"codigo_tipo_multa":"03"},"desconto":{"codigo_tipo_desconto":"01","descontos":[)"
           R"({"data_desconto":"2026-12-20","valor_desconto":"00000000000000500"},)"
           R"({"data_desconto":"2026-12-25","percentual_desconto":"000000150000"}]})"}}},
        {"partial payment between minimum and maximum",
         [](TRUVeTitulo* t) {
             // Allowing a range changes two separate places: the partial payment flag with its
             // count, and the block on divergent receipts, where the two limits take the place of
             // codigo_tipo_recebimento.
             t->TipoPagamento = TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo;
             t->QtdePagamentoParcial = 2;
             t->ValorMinPagamento = Currency(50);
             t->ValorMaxPagamento = Currency(150.5);
         },
         {{R"("indicador_pagamento_parcial":false,"quantidade_maximo_parcial":0)",
           R"("indicador_pagamento_parcial":true,"quantidade_maximo_parcial":2)"},
          {R"("recebimento_divergente":{"codigo_tipo_autorizacao":"03","codigo_tipo_recebimento":"P"})",
           R"("recebimento_divergente":{"codigo_tipo_autorizacao":"02","valor_minimo":"00000000000005000",)"
           R"("valor_maximo":"00000000000015050"})"}}},
        {"instructions 0105, 01 and 0300 with the protest ten days after the due date",
         [](TRUVeTitulo* t) {
             // An instruction is a two-digit code followed by optional days: "0105" is code 01
             // with 5 days. A bare "01" takes its days from the protest date, and 2027-01-10 is 10
             // days after the due date. "0300" is sent without day fields at all. The protest date
             // also adds a protesto block of its own.
             t->SetDataProtesto(QDate(2027, 1, 10));
             t->Instrucao1 = QStringLiteral("0105");
             t->Instrucao2 = QStringLiteral("01");
             t->Instrucao3 = QStringLiteral("0300");
         },
         {{R"("codigo_tipo_recebimento":"P"})",
           R"("codigo_tipo_recebimento":"P"},"instrucao_cobranca":[{"codigo_instrucao_cobranca":"01",)"
           R"("quantidade_dias_instrucao_cobranca":5,"dia_util":false},{"codigo_instrucao_cobranca":"01",)"
           R"("quantidade_dias_instrucao_cobranca":10,"dia_util":false},{"codigo_instrucao_cobranca":"03"}],)"
           R"("protesto":{"protesto":"True","quantidade_dias_protesto":10})"}}},
    };
    for (const Caso& c : casos) {
        // Every row is a complete registration with a successful answer, so the sender runs its
        // normal path to the end before the request is examined.
        const BancoRequisicao r =
            enviar(TOperacao::tpInclui, c.preparar, kRegistroItau, json(200, registradoItau()));
        EXPECT_EQ(r.method, "POST") << c.nome;
        EXPECT_EQ(r.path, kRegistroItau.toStdString()) << c.nome;
        EXPECT_EQ(r.body, trocar(kCorpoItau, c.trocas)) << c.nome;
    }

    // With PIX: no "data" wrapper and no channel, the QR-code key, its own service; "simulacao" outside
    // production, "efetivacao" in it (as without PIX).
    boleto.Cedente()->CedenteWS().IndicadorPix = true;
    // Removing the "data" wrapper at the start takes away one opening brace, so the end of the
    // body must lose one too. Of the four closing braces two remain before dados_qrcode, and the
    // two after it close the QR-code block and the root.
    const std::vector<std::pair<std::string, std::string>> pix = {
        {R"({"data":{"etapa_processo_boleto":"validacao","codigo_canal_operacao":"API",)",
         R"({"etapa_processo_boleto":"simulacao",)"},
        {R"("descricao_instrumento_cobranca":"boleto")", R"("descricao_instrumento_cobranca":"boleto_pix")"},
        {R"("codigo_tipo_recebimento":"P"}}}})",
         R"("codigo_tipo_recebimento":"P"}},"dados_qrcode":{"chave":"chave@empresa.com.br"}})"}};
    BancoRequisicao r = enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kRegistroPixItau, json(200, registradoItau()));
    EXPECT_EQ(r.path, kRegistroPixItau.toStdString());
    EXPECT_EQ(r.body, trocar(kCorpoItau, pix));
    // PIX goes off before the environment changes, so the last check sees the environment's effect
    // alone: one word of the body.
    boleto.Cedente()->CedenteWS().IndicadorPix = false;
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsProducao;
    r = enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kRegistroItau, json(200, registradoItau()));
    EXPECT_EQ(r.body, trocar(kCorpoItau, {{R"("validacao")", R"("efetivacao")"}}));
}

TEST_F(ItauApiTest, InterestCodeIsKeptOnlyWhenTheRequestWentOut) {
    // The lambda is used twice, first inside enviar and then directly on a fresh title, so both
    // halves of the test start from the same interest settings.
    auto juros = [](TRUVeTitulo* t) {
        t->ValorMoraJuros = 1;
        t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
    };
    enviar(TOperacao::tpInclui, juros, kRegistroItau, json(200, registradoItau()));
    // Sending has a side effect on the title: the bank's code for a monthly rate, "90", is kept on
    // it after the request went out.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->CodigoMora(), QStringLiteral("90"));

    // The token is refused: nothing went out and the title is as it was.
    sim->token(QStringLiteral("/api/oauth/token"), BancoToken{});
    // Also empties the record of requests. The first registration went to the same path, so the
    // closing check for no request would otherwise count it.
    recomecar();
    juros(tituloItau());
    const QString m = falhaEnvio();
    EXPECT_TRUE(m.startsWith(
        QStringLiteral("Erro: TBoletoW_Itau_APIErro ao gerar token de Autenticação: HTTP_Code=401")))
        << m.toStdString();
    EXPECT_TRUE(boleto.ListadeBoletos()[0]->CodigoMora().isEmpty());
    // Shows that the failure came at the token stage, before the registration service was
    // contacted.
    EXPECT_TRUE(sim->requisicoes(kRegistroItau.toStdString()).empty());
}

// These checks run on the title and the operation alone, so the wrong input is reported with its
// own message instead of a refusal by the bank.
TEST_F(ItauApiTest, RegistrationRefusalsBeforeAnyRequest) {
    using O = TOperacao;
    struct Caso {
        const char* nome;
        O op;
        std::function<void(TRUVeTitulo*)> preparar;
        QString mensagem;
    };
    // The texts are compared in full, line breaks included, because callers see them as they
    // stand. The first row needs only a payment type that allows partial payment, since the
    // fixture's title has a count of 0.
    const Caso casos[] = {
        {"partial payment without a count", O::tpInclui,
         [](TRUVeTitulo* t) { t->TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor; },
         QStringLiteral(
             "Erro: TBoletoW_Itau_API\r\nQuando TipoPagamento aceitar pagamento parcial,\r\ninformar "
             "QtdePagamentoParcial maior que zero !")},
        {"monthly amount of interest", O::tpInclui,
         [](TRUVeTitulo* t) {
             t->ValorMoraJuros = 1;
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorMensal;
         },
         QStringLiteral("Erro: Não é permitido cjValorMensal na propriedade ValorMoraJuros para este Banco")},
        {"PIX creation", O::tpPIXCriar, [](TRUVeTitulo*) {},
         QStringLiteral("Erro: TBoletoW_Itau_APIOperação PIX_CRIAR nao Implementado para este Banco")},
    };
    // Both sides become standard strings, so a mismatch is printed as readable text.
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(c.op, c.preparar).toStdString(), c.mensagem.toStdString()) << c.nome;
}

using TOc = TRUVeTipoOcorrencia;

// A change is chosen by the title's occurrence, not by comparing values: each occurrence has its
// own path segment below the slip and a small body with just that piece of data.
TEST_F(ItauApiTest, ChangeRows) {
    // segmento is the last part of the path and corpo the entire body, not a difference against a
    // base as in the registration rows.
    struct Caso {
        TOc ocorrencia;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* segmento;
        std::string corpo;
    };
    auto nada = [](TRUVeTitulo*) {};
    // Changes write numbers differently from a registration: amounts have a decimal point and two
    // places ("10.50"), rates have five places ("2.50000"), and there is no padding. Cancelling a
    // rebate is the same request with 0.00. The title's own number is filled with zeros on the
    // left up to ten characters, so "A12" becomes "0000000A12".
    const Caso casos[] = {
        {TOc::toRemessaConcederAbatimento, [](TRUVeTitulo* t) { t->ValorAbatimento = Currency(10.5); },
         "abatimento", R"({"valor_abatimento":"10.50"})"},
        {TOc::toRemessaCancelarAbatimento, nada, "abatimento", R"({"valor_abatimento":"0.00"})"},
        {TOc::toRemessaConcederDesconto,
         [](TRUVeTitulo* t) {
             // Discounts are given in days before the due date rather than as dates: from
             // 2026-12-21 to 2026-12-31 are 10 days, from 2026-12-26 are 5. As in a registration,
             // the code of the block follows the first discount.
             t->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->DataDesconto = QDate(2026, 12, 21);
             t->ValorDesconto = Currency(2.5);
             t->DataDesconto2 = QDate(2026, 12, 26);
             t->TipoDesconto2 = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto2 = Currency(1);
         },
         "desconto",
         R"({"desconto":{"codigo_tipo_desconto":"02","descontos":[{"quantidade_dias_desconto":10,)"
         R"("percentual_desconto":"2.50000"},{"quantidade_dias_desconto":5,"valor_desconto":"1.00"}]}})"},
        {TOc::toRemessaAlterarDesconto,
         [](TRUVeTitulo* t) {
             // A discount for each day of early payment has no deadline to list. The array is sent
             // empty and the 0.1 does not appear in the body.
             t->TipoDesconto = TRUVeTipoDesconto::tdValorAntecipacaoDiaCorrido;
             t->ValorDesconto = Currency(0.1);
         },
         "desconto", R"({"desconto":{"codigo_tipo_desconto":"91","descontos":[]}})"},
        {TOc::toRemessaCancelarDesconto, nada, "desconto", R"({"desconto":{"codigo_tipo_desconto":"00"}})"},
        {TOc::toRemessaNaoConcederDesconto, nada, "desconto",
         R"({"desconto":{"codigo_tipo_desconto":"00"}})"},
        {TOc::toRemessaAlterarVencimento, nada, "data_vencimento", R"({"data_vencimento":"2026-12-31"})"},
        {TOc::toRemessaProtestar, [](TRUVeTitulo* t) { t->SetDiasDeProtesto(5); }, "protesto",
         R"({"protesto":{"codigo_tipo_protesto":1,"quantidade_dias_protesto":5}})"},
        {TOc::toRemessaSustarProtesto, nada, "protesto", R"({"protesto":{"codigo_tipo_protesto":4}})"},
        {TOc::toRemessaCancelarInstrucaoProtesto, nada, "protesto",
         R"({"protesto":{"codigo_tipo_protesto":9}})"},
        {TOc::toRemessaAlterarSeuNumero, [](TRUVeTitulo* t) { t->SeuNumero = QStringLiteral("A12"); },
         "seu_numero", R"({"texto_seu_numero":"0000000A12"})"},
        {TOc::toRemessaCobrarJurosMora,
         [](TRUVeTitulo* t) {
             // 2027-01-02 is 2 days after the due date. The next row uses the same occurrence
             // without any interest on the title: the request still goes out, with an empty object
             // as its body.
             t->ValorMoraJuros = 1.5;
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
             t->DataMoraJuros = QDate(2027, 1, 2);
         },
         "juros",
         R"({"juros":{"codigo_tipo_juros":"90","quantidade_dias_juros":2,"percentual_juros":"1.50000"}})"},
        {TOc::toRemessaCobrarJurosMora, nada, "juros", "{}"},
        {TOc::toRemessaAlteracaoValorNominal, [](TRUVeTitulo* t) { t->SetValorDocumento(Currency(1500.75)); },
         "valor_nominal", R"({"valor_titulo":"1500.75"})"},
        {TOc::toRemessaAlterarMulta,
         [](TRUVeTitulo* t) {
             // The fixed fine of 4.5 is written as an amount and 2027-01-03 counts as 3 days. The
             // row after it leaves MultaValorFixo unset, so its 2 is a rate with five places.
             t->PercentualMulta = 4.5;
             t->MultaValorFixo = true;
             t->DataMulta = QDate(2027, 1, 3);
         },
         "multa", R"({"multa":{"codigo_tipo_multa":"01","valor_multa":"4.50","quantidade_dias_multa":3}})"},
        {TOc::toRemessaAlterarMulta,
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2;
             t->DataMulta = QDate(2027, 1, 1);
         },
         "multa",
         R"({"multa":{"codigo_tipo_multa":"02","percentual_multa":"2.00000","quantidade_dias_multa":1}})"},
        {TOc::toRemessaDispensarMulta, nada, "multa", R"({"multa":{"codigo_tipo_multa":"03"}})"},
        {TOc::toRemessaAlterarPrazoLimiteRecebimento,
         [](TRUVeTitulo* t) { t->DataLimitePagto = QDate(2027, 2, 1); }, "data_limite_pagamento",
         R"({"data_limite_pagamento":"2027-02-01"})"},
    };
    // The amounts of a change do not follow a decimal-comma machine.
    const QLocale antes;
    // A default-built QLocale takes the default in force at that moment, so antes has to be
    // created before this call for the old setting to be restored later.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    for (const Caso& c : casos) {
        const BancoRequisicao r = enviar(
            TOperacao::tpAltera,
            [&](TRUVeTitulo* t) {
                // The occurrence is set before the row's own preparation, which can then add the
                // values that occurrence needs.
                t->OcorrenciaOriginal.Tipo = c.ocorrencia;
                c.preparar(t);
            },
            kSlipItau + QLatin1Char('/') + QLatin1String(c.segmento));
        EXPECT_EQ(r.method, "PATCH") << c.segmento;
        EXPECT_EQ(r.path, (kSlipItau + QLatin1Char('/') + QLatin1String(c.segmento)).toStdString());
        EXPECT_EQ(r.body, c.corpo) << c.segmento;
    }
    // The default locale belongs to the whole process, so leaving it in place would reach the
    // tests that run afterwards. The loop uses EXPECT and not ASSERT, which would return before
    // this line.
    QLocale::setDefault(antes);

    // A write-off is an operation of its own rather than an occurrence, but it uses the same PATCH
    // form, with an empty object as its body.
    const BancoRequisicao baixa = enviar(TOperacao::tpBaixa, nada, kSlipItau + QStringLiteral("/baixa"));
    EXPECT_EQ(baixa.method, "PATCH");
    EXPECT_EQ(baixa.body, "{}");
    // A wallet typed with a slash stays inside its segment of the path.
    const BancoRequisicao barra =
        enviar(TOperacao::tpBaixa, [](TRUVeTitulo* t) { t->SetCarteira(QStringLiteral("1/9")); });
    // The slip's id in the path is the beneficiary id, the wallet and the number run together. The
    // raw target is compared because the escaping is the point: a plain slash in "1/9" would split
    // the id into two segments.
    EXPECT_EQ(barra.target, "/cash_management/v2/boletos/" + kIdItau.toStdString() + "1%2F900000001/baixa");
}

// Data a change depends on is checked before sending, and the user gets a message about the
// missing or unsupported property.
TEST_F(ItauApiTest, ChangeRefusals) {
    struct Caso {
        TOc ocorrencia;
        std::function<void(TRUVeTitulo*)> preparar;
        QString mensagem;
    };
    auto nada = [](TRUVeTitulo*) {};
    // The rows pair with ChangeRows: a segment that works there is refused here once its value is
    // absent or of a kind the bank has no code for. The day-count discount passes for calendar
    // days but not for working days, and a fine needs its date as well as its percentage.
    const Caso casos[] = {
        {TOc::toRemessaAlterarSeuNumero, nada,
         QStringLiteral("Erro: Seu número é a identificação do boleto que poderá \r\n ter letras e números e "
                        "OBRIGATÓRIAMENTE 10 posições\r\n")},
        {TOc::toRemessaConcederDesconto, nada, QStringLiteral("Erro: Valor do desconto é obrigatório\r\n")},
        {TOc::toRemessaAlterarDesconto,
         [](TRUVeTitulo* t) {
             t->ValorDesconto = Currency(1);
             t->TipoDesconto = TRUVeTipoDesconto::tdValorAntecipacaoDiaUtil;
         },
         QStringLiteral("Erro: TipoDesconto não é válido para este banco\r\n")},
        {TOc::toRemessaProtestar, nada, QStringLiteral("Erro: DiasDeProtesto obrigatório !")},
        {TOc::toRemessaCobrarJurosMora,
         [](TRUVeTitulo* t) {
             // Interest must be one of the two kinds the message names. Having no interest value
             // at all is a different case, which sends an empty object.
             t->ValorMoraJuros = 1;
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjIsento;
         },
         QStringLiteral("Erro: CodigoMoraJuros permitido somente \r\n cjValorDia ou cjTaxaMensal !\r\n")},
        {TOc::toRemessaAlterarMulta, [](TRUVeTitulo* t) { t->PercentualMulta = 2; },
         QStringLiteral(
             "Erro: A propriedade do titulo DataMulta ou PercentualMulta não foi informada ! \r\n")},
        // Occurrences without a segment of their own are not sent to the slip's bare path.
        {TOc::toRemessaAlterarValorTitulo, nada,
         QStringLiteral("Erro: TBoletoW_Itau_APIOperação ALTERA_BOLETO nao Implementado para este Banco "
                        "(ocorrência toRemessaAlterarValorTitulo)")},
        {TOc::toRemessaAlterarNomeEnderecoSacado, nada,
         QStringLiteral("Erro: TBoletoW_Itau_APIOperação ALTERA_BOLETO nao Implementado para este Banco "
                        "(ocorrência toRemessaAlterarNomeEnderecoSacado)")},
    };
    // The row is set up as in ChangeRows, but recusa returns the error text instead of a request.
    for (const Caso& c : casos)
        EXPECT_EQ(recusa(TOperacao::tpAltera,
                         [&](TRUVeTitulo* t) {
                             t->OcorrenciaOriginal.Tipo = c.ocorrencia;
                             c.preparar(t);
                         })
                      .toStdString(),
                  c.mensagem.toStdString());
    // A change of interest reads the title's code and leaves it as it was.
    enviar(
        TOperacao::tpAltera,
        [](TRUVeTitulo* t) {
            t->OcorrenciaOriginal.Tipo = TOc::toRemessaCobrarJurosMora;
            t->ValorMoraJuros = 1;
            t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
        },
        kSlipItau + QStringLiteral("/juros"));
    // Contrast with a registration, which keeps the code on the title after a successful send.
    EXPECT_TRUE(boleto.ListadeBoletos()[0]->CodigoMora().isEmpty());
}

TEST_F(ItauApiTest, QueryAddresses) {
    TRUVeBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService.Filtro;
    // alvo is the full request target including the query string, so the order of the parameters
    // is part of the check.
    struct Caso {
        TRUVeIndicadorSituacaoBoleto situacao;
        bool pix;
        // The continuation index is a floating-point value: 0 means no page parameter, and a
        // fraction is cut off, so 3.7 asks for page 3.
        long double indice;
        std::string alvo;
    };
    using S = TRUVeIndicadorSituacaoBoleto;
    const std::string id = kIdItau.toStdString();
    // Without PIX, isbBaixado asks for settlements (liquidacoes). With PIX it asks for write-offs
    // (baixas) limited to bolecode. isbCancelado asks for baixas in both cases and gets no
    // tipo_cobranca even with PIX.
    const Caso casos[] = {
        {S::isbNenhum, false, 0,
         "/boletoscash/v2/boletos?id_beneficiario=" + id + "&data_inclusao=2026-12-01&view=full"},
        {S::isbNenhum, false, 3.7,
         "/boletoscash/v2/boletos?id_beneficiario=" + id + "&data_inclusao=2026-12-01&view=full&page=3"},
        {S::isbBaixado, false, 0,
         "/boletos/v3/francesas/" + id + "/movimentacoes?data=2026-12-15&tipo_movimentacao=liquidacoes"},
        {S::isbBaixado, true, 0,
         "/boletos/v3/francesas/" + id +
             "/movimentacoes?data=2026-12-15&tipo_cobranca=bolecode&tipo_movimentacao=baixas"},
        {S::isbCancelado, true, 2,
         "/boletos/v3/francesas/" + id + "/movimentacoes?data=2026-12-15&tipo_movimentacao=baixas&page=2"},
    };
    // Set once before the loop: the operation and both dates survive recomecar, and each row
    // changes only the situation, the index and the PIX flag.
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    f.dataRegistro()->DataInicio = QDate(2026, 12, 1);
    f.dataMovimento()->DataInicio = QDate(2026, 12, 15);
    for (const Caso& c : casos) {
        recomecar();
        f.indicadorSituacao = c.situacao;
        f.indiceContinuidade = c.indice;
        boleto.Cedente()->CedenteWS().IndicadorPix = c.pix;
        boleto.Enviar();
        // Asserted because the query is read at index 1, after the token request at index 0.
        ASSERT_EQ(sim->requisicoes().size(), 2u) << c.alvo; // token and query
        EXPECT_EQ(sim->requisicoes()[1].method, "GET");
        EXPECT_EQ(sim->requisicoes()[1].target, c.alvo);
    }
    // A title's wallet narrows the movement list.
    f.indicadorSituacao = S::isbCancelado;
    // Back to 0, since the last row left page 2 behind and the expected target has no page.
    f.indiceContinuidade = 0;
    boleto.Cedente()->CedenteWS().IndicadorPix = false;
    EXPECT_EQ(enviar(TOperacao::tpConsulta, [](TRUVeTitulo*) {}).target,
              "/boletos/v3/francesas/" + id +
                  "/movimentacoes?data=2026-12-15&numero_carteira=109&tipo_movimentacao=baixas");
    // The detail query ignores the situation filter, still isbCancelado here. It goes to the slip
    // service and names one slip by wallet and number, with view=specific instead of view=full.
    EXPECT_EQ(enviar(TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}).target,
              "/boletoscash/v2/boletos?id_beneficiario=" + id +
                  "&codigo_carteira=109&nosso_numero=00000001&view=specific");

    // Refused before anything is asked.
    boleto.ListadeBoletos().Clear();
    // Clears the requests recorded so far, so the closing check for an empty record speaks only of
    // the refusals below.
    sim->reiniciar();
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    // Open titles are refused although both dates are still set, so the situation itself is the
    // reason and not a missing date.
    f.indicadorSituacao = S::isbAberto;
    EXPECT_TRUE(falhaEnvio().startsWith(QStringLiteral("Erro: Desabilitado consulta titulos Abertos \r\n")));
    f.indicadorSituacao = S::isbBaixado;
    // A default-built QDate is null and stands for a filter that was not filled in. dataRegistro
    // still has its date here, which shows that one date does not make up for the other.
    f.dataMovimento()->DataInicio = QDate();
    EXPECT_EQ(
        falhaEnvio(),
        QStringLiteral("Erro: Para consultas isbBaixado, utilizar filtro: \r\ndataMovimento DataInicio"));
    f.indicadorSituacao = S::isbNenhum;
    f.dataRegistro()->DataInicio = QDate();
    EXPECT_EQ(falhaEnvio(),
              QStringLiteral("Erro: Para consultas isbNenhum, utilizar filtro: \r\ndataRegistro DataInicio"));
    // None of the three refusals asked even for a token: the filter is checked before
    // authentication.
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(ItauApiTest, TokenFormEncodedAndSecretsMasked) {
    enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kRegistroItau, json(200, registradoItau()));
    // at(0) throws when no token was requested, which fails the test instead of reading past the
    // end.
    const BancoRequisicao t = sim->requisicoes("/api/oauth/token").at(0);
    EXPECT_EQ(t.erro, "");
    // The secret contains "&" and "=", which must arrive as %26 and %3D. Unescaped, they would end
    // the field early and start another one.
    EXPECT_EQ(t.body,
              "grant_type=client_credentials&client_id=cliente-1&client_secret=segredo%26cliente%3DXYZ");
    EXPECT_EQ(sim->requisicoes(kRegistroItau.toStdString()).at(0).header("Authorization"), "Bearer tok-itau");
    const QString log = lerLog();
    // The mask must be present as well as the secret absent: the two negative checks alone would
    // also pass on an empty log.
    EXPECT_TRUE(log.contains(QStringLiteral("client_secret=********")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-itau")));
}

TEST_F(ItauApiTest, ClientCertificateOnTheTokenAndTheService) {
    // Token and service both move to the address that demands a certificate, in all three slots,
    // so it does not matter which one the settings select.
    for (int i = 0; i < 3; ++i)
        servico.api[i] = servico.token[i] = sim->url(QString(), true); // both demand the client certificate
    // Comes after the loop so that the changed addresses are the ones put into use.
    definirServico();
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    // The certificate and its private key are given as PEM text, and both are needed for the TLS
    // handshake with a client certificate.
    ws.UseCertificateHTTP = true;
    ws.SetCertificado(pki.clientCertPem);
    ws.SetChavePrivada(pki.clientKeyPem);
    enviar(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, kRegistroItau, json(200, registradoItau()));
    // The simulator notes the subject of the certificate it was shown. It is checked on both
    // requests because they are separate calls, and one could go out without it.
    EXPECT_FALSE(sim->requisicoes("/api/oauth/token").at(0).clientSubject.empty());
    EXPECT_FALSE(sim->requisicoes(kRegistroItau.toStdString()).at(0).clientSubject.empty());
    EXPECT_FALSE(retorno().DadosRet.IDBoleto.CodBarras.isEmpty());
    // The first line of a PEM text is its header, which is the same for every key of that kind.
    // The second line holds key data, so finding it in the log would mean that the key was written
    // there.
    const QByteArray chave = pki.clientKeyPem.split('\n').at(1);
    EXPECT_FALSE(lerLog().contains(QString::fromLatin1(chave)));
}

} // namespace
} // namespace talvex::test
