#include "banco_api_test_support.h"
#include "bankslip/banks/ruve_banco_banrisul.h"
#include "bankslip/webservices/boleto_w_banrisul.h"
#include "rotas_bancobrasil_banrisul_safra.h"

#include <functional>

namespace talvex::test {
namespace {

const QString kBoletosBanrisul = QStringLiteral("/cobranca/v1/boletos");

// The plain title's number: eight digits and the two check digits.
std::string numeroBanrisul(const char* oito) {
    return std::string(oito) +
           TRUVeBanrisul::CalculaDigitosChaveASBACE(QString::fromLatin1(oito)).toStdString();
}

class BanrisulApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBanrisul, QStringLiteral("TBoletoW_Banrisul"));
        simularBanrisul(*sim, "cliente-1", "segredo&cliente=XYZ", "0123456");
        boleto.Cedente()->Convenio = QStringLiteral(" 0123456 ");
        nn = numeroBanrisul("00000001");
        registro =
            R"({"ambiente":"T","titulo":{"nosso_numero":")" + nn +
            R"(","seu_numero":"NF 10","data_emissao":"2026-12-01","data_vencimento":"2026-12-31",)"
            R"("valor_nominal":"150.50","especie":"02","id_titulo_empresa":"","pagador":{"tipo_pessoa":"F",)"
            R"("cpf_cnpj":"12345678909","nome":"Maria Silva","endereco":"Rua A,10","cep":"90000000",)"
            R"("cidade":"Porto Alegre","uf":"RS","aceite":"N"},"instrucoes":{"juros":{"codigo":3},)"
            R"("protesto":{"codigo":3}},"pag_parcial":{"autoriza":1,"codigo":3}}})";
        registrado =
            R"({"titulo":{"nosso_numero":")" + nn +
            R"(","codigo_barras":"04191000000000","linha_digitavel":"04190000000000",)"
            R"("beneficiario":{"codigo":"0123456"},"hibrido":{"location":"pix.banrisul/qr","txid":"TX9",)"
            R"("copia_cola":"000201"}}})";
    }
    BancoRequisicao unica() { return BancoApiTest::unica("/cobranca/"); }
    void operacao(TOperacao op) { boleto.Configuracoes().WebService.Operacao = op; }
    std::string nn, registro, registrado;
};

TEST_F(BanrisulApiTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"species as a number",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("5"); },
         {{R"("especie":"02")", R"("especie":"05")"}}},
        {"unknown species",
         [](TRUVeTitulo* t) { t->EspecieDoc = QStringLiteral("XYZ"); },
         {{R"("especie":"02")", R"("especie":"00")"}}},
        {"amount with one decimal",
         [](TRUVeTitulo* t) { t->SetValorDocumento(Currency(1234.5)); },
         {{R"("valor_nominal":"150.50")", R"("valor_nominal":"1234.50")"}}},
        {"percentage fine",
         [](TRUVeTitulo* t) {
             t->DataMulta = QDate(2027, 1, 1);
             t->PercentualMulta = 2;
         },
         {{R"("juros":{"codigo":3},)",
           R"("juros":{"codigo":3},"multa":{"codigo":2,"data":"2027-01-01","taxa":"2.0"},)"}}},
        {"daily interest",
         [](TRUVeTitulo* t) {
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
             t->ValorMoraJuros = 1.5;
             t->DataMoraJuros = QDate(2027, 1, 1);
         },
         {{R"("juros":{"codigo":3})", R"("juros":{"codigo":1,"data":"2027-01-01","valor":"1.50"})"}}},
        {"discount and protest",
         [](TRUVeTitulo* t) {
             t->DataDesconto = QDate(2026, 12, 20);
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto = Currency(5);
             t->SetDiasDeProtesto(10);
         },
         {{R"("protesto":{"codigo":3})",
           R"("desconto":{"codigo":1,"data":"2026-12-20","valor":"5.00"},"protesto":{"prazo":10,"codigo":1})"}}},
        {"minimum without maximum",
         [](TRUVeTitulo* t) {
             t->TipoPagamento = TTipo_Pagamento::tpAceita_Valores_entre_Minimo_Maximo;
             t->ValorMinPagamento = Currency(10);
             t->QtdePagamentoParcial = 2;
         },
         {{R"("pag_parcial":{"autoriza":1,"codigo":3})",
           R"("pag_parcial":{"autoriza":2,"codigo":2,"tipo":1,"quantidade":2,"valor_min":"10.00","valor_max":"0.00"})"}}},
        {"pix",
         [this](TRUVeTitulo*) { boleto.Cedente()->CedenteWS().IndicadorPix = true; },
         {{R"("codigo":3}}})", R"("codigo":3},"hibrido":{"autoriza":"S"}}})"}}},
    };
    for (const Caso& c : casos) {
        recomecar();
        c.preparar(titulo());
        sim->responder(kBoletosBanrisul, json(201, registrado));
        EXPECT_TRUE(boleto.Enviar()) << c.nome;
        const BancoRequisicao r = unica();
        EXPECT_EQ(r.method, "POST") << c.nome;
        EXPECT_EQ(r.target, "/cobranca/v1/boletos");
        EXPECT_EQ(r.header("bergs-ambiente"), "") << c.nome;
        EXPECT_EQ(r.body, trocar(registro, c.trocas)) << c.nome;
    }
    const BancoRequisicao token = sim->requisicoes("/auth/oauth/v2/token").at(0);
    EXPECT_EQ(token.body, "grant_type=client_credentials&scope=boletos");
    EXPECT_EQ(token.erro, "");
}

TEST_F(BanrisulApiTest, WriteOffDetailAndListRequests) {
    struct Caso {
        TOperacao op;
        const char* metodo;
        std::string alvo;
        const char* ambiente; // the bergs-ambiente header
    };
    boleto.Configuracoes().WebService.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    TRUVeBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService.Filtro;
    f.codigoEstadoTituloCobranca = 2;
    f.cnpjCpfPagador = QStringLiteral("123.456.789-09");
    f.dataMovimento()->DataInicio = QDate(2026, 12, 1);
    f.dataVencimento()->DataFinal = QDate(2026, 12, 31);
    f.indiceContinuidade = 2;
    const Caso casos[] = {
        {TOperacao::tpBaixa, "POST", "/cobranca/v1/boletos/" + nn + "/baixar", "T"},
        {TOperacao::tpConsultaDetalhe, "GET", "/cobranca/v1/boletos/" + nn, ""},
        {TOperacao::tpConsulta, "GET",
         "/cobranca/v1/boletos?situacao_titulo=B&situacao_pagamento=2&pagador.cpf_cnpj=12345678909&"
         "data_baixa_inicial=01.12.2026&data_vencimento_final=31.12.2026&paginacao.pagina_atual=2",
         ""},
    };
    for (const Caso& c : casos) {
        recomecar();
        if (c.op != TOperacao::tpConsulta)
            titulo();
        operacao(c.op);
        boleto.Enviar();
        const BancoRequisicao r = unica();
        EXPECT_EQ(r.method, c.metodo);
        EXPECT_EQ(r.target, c.alvo);
        EXPECT_EQ(r.body, "");
        EXPECT_EQ(r.header("bergs-ambiente"), c.ambiente) << c.alvo;
        EXPECT_EQ(r.header("bergs-beneficiario"), "0123456");
    }
    // The refusals come before any traffic.
    sim->reiniciar();
    f.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbNenhum;
    EXPECT_EQ(falhaEnvio().toStdString(),
              "Erro: TBoletoW_Banrisul Obrigatório informar o indicadorSituacao diferente de isbNenhum. ");
    titulo();
    operacao(TOperacao::tpAltera);
    EXPECT_EQ(falhaEnvio().toStdString(),
              "Erro: TBoletoW_BanrisulOperação ALTERA_BOLETO nao Implementado para este Banco");
    operacao(TOperacao::tpInclui);
    boleto.Cedente()->Convenio = QStringLiteral("  ");
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("informe o convênio"))) << falhaEnvio().toStdString();
    EXPECT_TRUE(sim->requisicoes().empty());
}

TEST_F(BanrisulApiTest, HomologationGoesToTheDevelopmentHost) {
    // Only the development host (the sandbox slot) answers.
    for (int i = 0; i < 2; ++i)
        servico.api[i] = servico.token[i] = QStringLiteral("https://127.0.0.1:1");
    definirServico();
    titulo();
    sim->responder(kBoletosBanrisul, json(201, registrado));
    EXPECT_TRUE(boleto.Enviar());
    EXPECT_TRUE(unica().body.find(R"("ambiente":"T")") != std::string::npos);
    EXPECT_EQ(retorno().ListaRejeicao().Count(), 0);
    // Production uses its own host, and says "P".
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsProducao;
    servico.api[0] = servico.token[0] = sim->url(QString());
    servico.api[2] = servico.token[2] = QStringLiteral("https://127.0.0.1:1");
    definirServico();
    recomecar();
    titulo();
    sim->responder(kBoletosBanrisul, json(201, registrado));
    EXPECT_TRUE(boleto.Enviar());
    EXPECT_TRUE(unica().body.find(R"("ambiente":"P")") != std::string::npos);
}

TEST_F(BanrisulApiTest, AnswersOfOneTitle) {
    // Registration.
    titulo();
    sim->responder(kBoletosBanrisul, json(201, registrado));
    boleto.Enviar();
    const TRUVeBoletoTituloRet& t = retorno().DadosRet.TituloRet;
    EXPECT_EQ(mensagens(retorno()), QString());
    EXPECT_EQ(t.CodBarras, QStringLiteral("04191000000000"));
    EXPECT_EQ(t.LinhaDig, QStringLiteral("04190000000000"));
    EXPECT_EQ(t.NossoNumeroCorrespondente.toStdString(), nn);
    EXPECT_EQ(t.Contrato, QStringLiteral("0123456"));
    EXPECT_EQ(t.UrlPix + t.TxId + t.EMV, QStringLiteral("pix.banrisul/qrTX9000201"));

    // A settled title's detail: the discount is what the bank kept back.
    operacao(TOperacao::tpConsultaDetalhe);
    sim->responder(
        kBoletosBanrisul + QLatin1Char('/') + QString::fromStdString(nn),
        json(200,
             R"({"titulo":{"nosso_numero":"123","situacao_banrisul":"L","valor_nominal":"100.00",)"
             R"("data_vencimento":"2026-12-31","data_emissao":"2026-12-01","beneficiario":{"codigo":"9"},)"
             R"("operacoes":{"data_pagamento":"2026-12-30T10:00:00","valor_creditado_debitado":95,)"
             R"("valor_desconto_utilizado":0},"pagador":{"nome":"MARIA","cpf_cnpj":"12345678909"}}})"));
    boleto.Enviar();
    const TRUVeBoletoTituloRet& d = retorno().DadosRet.TituloRet;
    EXPECT_EQ(mensagens(retorno()), QString());
    EXPECT_EQ(d.NossoNumeroCorrespondente, QStringLiteral("0000000123"));
    EXPECT_EQ(d.EstadoTituloCobranca, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(d.ValorDesconto, Currency(5));
    EXPECT_EQ(d.DataBaixa, QDate(2026, 12, 30));
    EXPECT_EQ(d.Contrato, QStringLiteral("9"));
    EXPECT_EQ(d.Sacado.NomeSacado, QStringLiteral("MARIA"));

    // A refusal.
    operacao(TOperacao::tpBaixa);
    sim->responder(
        kBoletosBanrisul + QLatin1Char('/') + QString::fromStdString(nn) + QStringLiteral("/baixar"),
        json(400, R"({"ocorrencias":[{"codigo":"T01","mensagem":"Título já baixado","complemento":"x"}]})"));
    boleto.Enviar();
    EXPECT_EQ(mensagens(retorno()), QStringLiteral("T01|Título já baixado"));
    EXPECT_EQ(retorno().ListaRejeicao()[0]->Ocorrencia, QStringLiteral("x"));
}

TEST_F(BanrisulApiTest, ListAnswers) {
    operacao(TOperacao::tpConsulta);
    boleto.Configuracoes().WebService.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto;
    sim->responder(kBoletosBanrisul,
                   json(200,
                        R"({"boletos":[{"nosso_numero":"12","situacao_banrisul":"B","valor_nominal":"80.00",)"
                        R"("operacoes":{"valor_pagamento":0,"data_baixa":"2026-12-10"}},)"
                        R"({"nosso_numero":"13","situacao_banrisul":"L","valor_nominal":"80.00",)"
                        R"("operacoes":{"valor_pagamento":"82.50","data_pagamento":"2026-12-11"}},)"
                        R"({"nosso_numero":"14","situacao_banrisul":"A"}]})"));
    EXPECT_TRUE(boleto.Enviar());
    TListaRUVeBoletoRetornoWS& lista = boleto.ListaConsultaRetornoWeb();
    ASSERT_EQ(lista.Count(), 3);
    const TRUVeBoletoTituloRet& b = lista[0]->DadosRet.TituloRet;
    EXPECT_EQ(b.ValorPago, Currency(80));
    EXPECT_EQ(b.DataBaixa, QDate(2026, 12, 10));
    EXPECT_EQ(b.EstadoTituloCobranca, QStringLiteral("BAIXADO POR PAGAMENTO"));
    EXPECT_EQ(lista[1]->DadosRet.TituloRet.ValorMoraJuros, Currency(2.5));
    EXPECT_EQ(lista[2]->DadosRet.TituloRet.NossoNumeroCorrespondente, QStringLiteral("0000000014"));

    // Errors named in a 200 answer: the query failed.
    boleto.ListaConsultaRetornoWeb().Clear();
    sim->reiniciar();
    sim->responder(kBoletosBanrisul,
                   json(200, R"({"erros":[{"codigo":"E1","mensagem":"Filtro inválido"}],"boletos":[{}]})"));
    boleto.Enviar();
    ASSERT_EQ(lista.Count(), 1);
    EXPECT_EQ(mensagens(*lista[0]), QStringLiteral("E1|Filtro inválido"));
}

TEST_F(BanrisulApiTest, HostileAnswersRegisterNothing) {
    conferirHostis(
        kBoletosBanrisul,
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(201, registrado.substr(0, 60)), "incompleta"},
            {"another title",
             json(201, trocar(registrado, {{R"("nosso_numero":")" + nn, R"("nosso_numero":"0000009999)"}})),
             "0000009999"},
            {"no digitable line",
             json(201, R"({"titulo":{"nosso_numero":")" + nn + R"(","codigo_barras":"0419"}})"),
             "código de barras"},
            {"empty 503", {503, "application/json", ""}, "SERVIÇO INDISPONÍVEL"},
        });
}

} // namespace
} // namespace talvex::test
