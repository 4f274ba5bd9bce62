#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_pensebank_api.h"
#include "corpo_golden.h"
#include "rotas_pensebank_cora_btg.h"

#include <functional>

namespace talvex::test {
namespace {

using bankslip::ws::TipoTituloPenseBank;

const std::string kBearerPense = "pense-bearer-7781";

const std::string kRegistradoPense =
    R"({"message":{"codigoBarraNumerico":"00191000000000150500000012345670000000001017",)"
    R"("linhaDigitavel":"00190.00009 01234.567004 00000.001017 1 00000000015050","numeroTituloCliente":)"
    R"("00012345670000000001","idboleto":987654,"url_boleto":"https://pb.example/b/987654",)"
    R"("url_pdf":"https://pb.example/p/987654","pixHash":"tx-77","pixQrCode":"000201pix","idexterno":"ABC123"}})";

class PenseBankApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobPenseBankAPI, QStringLiteral("TBoletoW_PenseBank_API"));
        TRUVeCedente* c = boleto.Cedente();
        c->Convenio = QStringLiteral("1234567");
        c->CedenteWS().SetClientID(QString::fromStdString(kBearerPense));
        c->CedenteWS().SetKeyUser(QStringLiteral("11222333000181"));
        simularPenseBank(*sim, kBearerPense);
    }
    TRUVeTitulo* tituloPense() {
        TRUVeTitulo* t = titulo();
        t->SeuNumero = QStringLiteral("ABC123");
        return t;
    }
    TRUVeBoletoRetornoWS& enviarPense(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                      const QString& caminho, const BancoResposta& resposta) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloPense());
        sim->responder(caminho, resposta);
        boleto.Enviar();
        return retorno();
    }
    BancoRequisicao unica() { return BancoApiTest::unica("/Boleto"); }
};

TEST_F(PenseBankApiTest, RegistrationBodies) {
    struct Caso {
        const char* golden;
        const char* seuNumero;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    const Caso casos[] = {
        // No optional date: "N", 0 and none of the discount, interest and fine objects.
        {"registro.json", "ABC123", [](TRUVeTitulo*) {}, {}},
        {"registro_completo.json",
         "seu-numero-longo-20x",
         [](TRUVeTitulo* t) {
             t->SetDataProtesto(QDate(2027, 1, 10));
             t->SetDiasDeNegativacao(15);
             t->OrgaoNegativador = QStringLiteral("2");
             t->DataLimitePagto = QDate(2027, 1, 30);
             t->Aceite = TRUVeAceiteTitulo::atSim;
             t->EspecieDoc = QStringLiteral("NP");
             t->TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
             t->NumeroDocumento = QStringLiteral("Açaí nº 7-b/ç.ñ 0123456789 abcdefghij");
             t->SeuNumero = QStringLiteral("seu-numero-longo-20x");
             t->Mensagem = {QStringLiteral("  não receber após 30 dias"), QStringLiteral("obrigado  ")};
             t->DataDesconto = QDate(2026, 12, 20);
             t->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->ValorDesconto = Currency(2.5);
             t->ValorMoraJuros = 0.33;
             t->SetCodigoMora(QStringLiteral("1"));
             t->DataMulta = QDate(2027, 1, 1);
             t->PercentualMulta = 2;
             TRUVeSacado& s = t->Sacado();
             s.CNPJCPF = QStringLiteral("11.222.333/0001-81");
             s.CEP = QStringLiteral("01310-100");
             s.Fone = QStringLiteral("11 3333-4444");
             s.Email = QStringLiteral("maria@example.com");
             s.SacadoAvalista.CNPJCPF = QStringLiteral("012.345.678-90");
             s.SacadoAvalista.NomeAvalista = QStringLiteral("João Avalista");
         },
         {}},
        // A fine date without a rate: type 3 alone; interest of an unknown code: type 3 without amounts.
        {"registro.json",
         "ABC123",
         [](TRUVeTitulo* t) {
             t->DataMulta = QDate(2027, 1, 1);
             t->ValorMoraJuros = 1;
         },
         {{R"("mensagemBloquetoOcorrencia":"",)",
           R"("mensagemBloquetoOcorrencia":"","jurosMora":{"tipo":3},"multa":{"tipo":3},)"}}},
    };
    for (const Caso& c : casos) {
        const std::string registrado =
            trocar(kRegistradoPense,
                   {{R"("idexterno":"ABC123")", R"("idexterno":")" + std::string(c.seuNumero) + "\""}});
        const TRUVeBoletoRetornoWS& r =
            enviarPense(TOperacao::tpInclui, c.preparar, QStringLiteral("/Boleto"), json(200, registrado));
        EXPECT_EQ(r.ListaRejeicao().Count(), 0) << c.golden << mensagens(r).toStdString();
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.target, "/Boleto");
        const QString nome = QStringLiteral("pensebank/") + QLatin1String(c.golden);
        if (c.trocas.empty())
            EXPECT_TRUE(confereGolden(nome, q.body)) << c.golden << "\n" << q.body;
        else
            EXPECT_EQ(q.body, trocar(golden(nome), c.trocas));
    }
}

TEST_F(PenseBankApiTest, RequestsByOperationCarryTheBearerAndTheSoftwareHouse) {
    using TO = TRUVeTipoOcorrencia;
    const std::string id = R"("idboleto":"NF 10","numeroTituloCliente":"00012345670000000001")";
    struct Caso {
        TOperacao op;
        TO ocorrencia;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* metodo;
        const char* alvo;
        std::string corpo;
    };
    const auto nada = [](TRUVeTitulo*) {};
    const Caso casos[] = {
        {TOperacao::tpAltera, TO::toRemessaAlterarVencimento, nada, "POST", "/BoletoProrrogacao",
         R"({"idboleto":"NF 10","dataVencimento":"31/12/2026","numeroTituloCliente":"00012345670000000001"})"},
        {TOperacao::tpAltera, TO::toRemessaProtestar, [](TRUVeTitulo* t) { t->SetDiasDeProtesto(5); }, "POST",
         "/BoletoProtesto", "{" + id + R"(,"quantidadeDiasProtesto":5})"},
        {TOperacao::tpAltera, TO::toRemessaNegativacaoSerasa,
         [](TRUVeTitulo* t) { t->SetDiasDeNegativacao(20); }, "POST", "/BoletoNegativacao",
         "{" + id + R"(,"quantidadeDiasNegativacao":20,"tipoNegativacao":2})"},
        {TOperacao::tpAltera, TO::toRemessaExcluirNegativacaoBaixar, nada, "POST", "/BoletoNegativacao",
         "{" + id + R"(,"tipoNegativacao":3})"},
        {TOperacao::tpBaixa, TO::toRemessaBaixar, nada, "POST", "/BoletoBaixa", "{" + id + "}"},
        {TOperacao::tpCancelar, TO::toRemessaBaixar, nada, "POST", "/BoletoCancelamento", "{" + id + "}"},
        // The bank numbered the slip: it is asked by its number; not yet numbered: by the own reference.
        {TOperacao::tpConsulta, TO::toRemessaBaixar, nada, "GET", "/BoletoConsulta",
         R"({"idboleto":"ABC123","numeroTituloCliente":"00012345670000000001"})"},
        {TOperacao::tpConsulta, TO::toRemessaBaixar,
         [](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("0")); }, "GET", "/BoletoConsulta",
         R"({"idexterno":"ABC123"})"},
        {TOperacao::tpConsulta, TO::toRemessaBaixar,
         [](TRUVeTitulo* t) {
             t->SetNossoNumero(QString());
             t->SeuNumero.clear();
         },
         "GET", "/BoletoConsulta", R"({"idexterno":"NF 10"})"},
        {TOperacao::tpConsultaDetalhe, TO::toRemessaBaixar, nada, "GET", "/BoletoConsultaLista", ""},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarPense(
            c.op,
            [&c](TRUVeTitulo* t) {
                t->OcorrenciaOriginal.Tipo = c.ocorrencia;
                c.preparar(t);
            },
            QString::fromLatin1(c.alvo), json(200, R"({"message":{}})"));
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.erro, "") << c.alvo;
        EXPECT_EQ(q.method, c.metodo) << c.alvo;
        EXPECT_EQ(q.target, c.alvo);
        // The simulation's server does not read a GET's body: the body sent is the one the return keeps.
        EXPECT_EQ(r.JSONEnvio.toStdString(), c.corpo) << c.alvo;
        if (q.method != "GET")
            EXPECT_EQ(q.body, c.corpo) << c.alvo;
        EXPECT_EQ(q.header("cnpjSh"), "11222333000181") << c.alvo;
    }
    // The fixed bearer and the software house's CNPJ stay out of the log.
    const QString log = lerLog();
    EXPECT_TRUE(log.contains(QStringLiteral("/BoletoConsultaLista")));
    EXPECT_FALSE(log.contains(QString::fromStdString(kBearerPense)));
    EXPECT_FALSE(log.contains(QStringLiteral("11222333000181")));
}

TEST_F(PenseBankApiTest, RefusedBeforeAnyRequest) {
    conferirRecusasPrevias(
        {
            {"other change", TOperacao::tpAltera,
             [](TRUVeTitulo* t) {
                 t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaAlterarValorTitulo;
             },
             "só a prorrogação do vencimento"},
            {"payer without CEP", TOperacao::tpInclui, [](TRUVeTitulo* t) { t->Sacado().CEP.clear(); },
             "corrija o cadastro do pagador"},
            {"no bearer", TOperacao::tpInclui,
             [this](TRUVeTitulo*) { boleto.Cedente()->CedenteWS().SetClientID(QString()); },
             "informe em ClientID"},
            {"unsupported", TOperacao::tpPIXCriar, [](TRUVeTitulo*) {},
             "TBoletoW_PenseBank_APIOperação PIX_CRIAR nao Implementado para este Banco"},
            {"sandbox", TOperacao::tpInclui,
             [this](TRUVeTitulo*) {
                 boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsSandBox;
             },
             "A URL"},
        },
        [this] { return tituloPense(); },
        [this] {
            boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsHomologacao;
            boleto.Cedente()->CedenteWS().SetClientID(QString::fromStdString(kBearerPense));
        });
}

TEST_F(PenseBankApiTest, TitleAnswersAndRefusals) {
    const TRUVeBoletoRetornoWS& r = enviarPense(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, QStringLiteral("/Boleto"), json(200, kRegistradoPense));
    const TRUVeBoletoDadosRet& d = r.DadosRet;
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(d.IDBoleto.IDBoleto, QStringLiteral("987654"));
    EXPECT_EQ(d.IDBoleto.NossoNum, QStringLiteral("0000000001")); // the last ten of a longer number
    EXPECT_EQ(d.TituloRet.NossoNumero, QStringLiteral("0000000001"));
    EXPECT_EQ(d.IDBoleto.URLPDF, QStringLiteral("https://pb.example/p/987654"));
    EXPECT_EQ(d.TituloRet.EMV, QStringLiteral("000201pix"));
    EXPECT_EQ(d.TituloRet.TxId, QStringLiteral("tx-77"));
    EXPECT_EQ(d.TituloRet.SeuNumero, QStringLiteral("ABC123"));

    const std::string consultado =
        R"({"message":{"idboleto":987654,"codigoBarraNumerico":"0019","codigoLinhaDigitavel":"00190.1",)"
        R"("numeroTituloCliente":"00012345670000000042","valorOriginalTituloCobranca":150.5,)"
        R"("situacaoEstadoTituloCobranca":"LIQUIDADO","valorPagoSacado":152.3,"dataMultaTitulo":"",)"
        R"("dataRecebimentoTitulo":"02/01/2027","dataVencimentoTituloCobranca":"31/12/2026","idExterno":"ABC123"}})";
    const TRUVeBoletoRetornoWS& c = enviarPense(
        TOperacao::tpConsulta, [](TRUVeTitulo*) {}, QStringLiteral("/BoletoConsulta"), json(200, consultado));
    EXPECT_EQ(c.ListaRejeicao().Count(), 0) << mensagens(c).toStdString();
    EXPECT_EQ(c.DadosRet.TituloRet.Vencimento, QDate(2026, 12, 31));
    EXPECT_EQ(c.DadosRet.TituloRet.DataBaixa, QDate(2027, 1, 2));
    EXPECT_FALSE(c.DadosRet.TituloRet.DataMulta.isValid());
    EXPECT_EQ(c.DadosRet.TituloRet.ValorPago, Currency(152.3));
    EXPECT_EQ(c.DadosRet.TituloRet.NossoNumero, QStringLiteral("0000000042"));
    EXPECT_TRUE(boleto.ListaConsultaRetornoWeb().Count() == 0); // a title's query is no list

    // A date in another form fails the reading, naming the member.
    const TRUVeBoletoRetornoWS& m = enviarPense(
        TOperacao::tpConsulta, [](TRUVeTitulo*) {}, QStringLiteral("/BoletoConsulta"),
        json(200, trocar(consultado, {{R"("31/12/2026")", R"("2026-12-31")"}})));
    EXPECT_TRUE(mensagens(m).contains(QStringLiteral("dataVencimentoTituloCobranca")))
        << mensagens(m).toStdString();

    struct Recusa {
        BancoResposta resposta;
        const char* esperado;
    };
    const Recusa recusas[] = {
        {json(400, R"({"message":"Data de vencimento inválida"})"), "400|Data de vencimento inválida"},
        {json(422, R"({"message":"","erros":[{"codigo":"E12","mensagem":"CEP inválido"}]})"),
         "E12|CEP inválido"},
        {json(400, R"({"erros":[],"errors":[{"code":"X1","message":"campo idexterno"}]})"),
         "X1|campo idexterno"},
        {json(401, R"({"statusCode":"401","error":"Unauthorized"})"), "401|Unauthorized"},
        {{400, "text/plain", R"(ERRO: {"message":"Título já registrado"})"}, "400|Título já registrado"},
    };
    for (const Recusa& x : recusas) {
        const TRUVeBoletoRetornoWS& e = enviarPense(
            TOperacao::tpInclui, [](TRUVeTitulo*) {}, QStringLiteral("/Boleto"), x.resposta);
        EXPECT_EQ(mensagens(e), QString::fromUtf8(x.esperado));
        EXPECT_TRUE(e.DadosRet.TituloRet.CodBarras.isEmpty());
    }
}

TEST_F(PenseBankApiTest, ListAnswers) {
    auto consultar = [this](const BancoResposta& resposta) {
        recomecar();
        boleto.ListaConsultaRetornoWeb().Clear();
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
        sim->responder(QStringLiteral("/BoletoConsulta"), resposta);
        boleto.Enviar();
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, "GET");
        EXPECT_EQ(q.body, "");
        EXPECT_EQ(q.header("cnpjSh"), "11222333000181");
        return &boleto.ListaConsultaRetornoWeb();
    };
    // An empty 404: one refusal "404", the reading succeeds.
    TListaRUVeBoletoRetornoWS* l = consultar({404, "application/json", ""});
    ASSERT_EQ(l->Count(), 1);
    EXPECT_EQ(mensagens(*(*l)[0]).left(4), QStringLiteral("404|"));
    l = consultar({503, "application/json", ""});
    ASSERT_EQ(l->Count(), 1);
    EXPECT_EQ((*l)[0]->ListaRejeicao()[0]->Versao, QStringLiteral("ERRO INTERNO BB"));

    l = consultar(json(
        200,
        R"({"boletos":[{"idboleto":1,"codigoLinhaDigitavel":"111","dataVencimentoTituloCobranca":"10/01/2027",)"
        R"("valorOriginalTituloCobranca":10,"situacaoEstadoTituloCobranca":"LIQUIDADO","valor":10.5},)"
        R"({"idboleto":2,"codigoLinhaDigitavel":"222","dataVencimentoTituloCobranca":"11/01/2027",)"
        R"("valorOriginalTituloCobranca":20,"situacaoEstadoTituloCobranca":"NORMAL","valor":20}]})"));
    ASSERT_EQ(l->Count(), 2);
    EXPECT_EQ((*l)[0]->DadosRet.TituloRet.ValorPago, Currency(10.5));
    EXPECT_EQ((*l)[1]->DadosRet.TituloRet.ValorPago, Currency());
    EXPECT_EQ((*l)[1]->DadosRet.IDBoleto.IDBoleto, QStringLiteral("2"));
    EXPECT_EQ((*l)[1]->DadosRet.TituloRet.Vencimento, QDate(2027, 1, 11));

    l = consultar(json(500, R"({"erros":[{"codigo":"99","mensagem":"fora do ar"}]})"));
    ASSERT_EQ(l->Count(), 1);
    EXPECT_EQ(mensagens(*(*l)[0]), QStringLiteral("99|fora do ar"));
}

TEST_F(PenseBankApiTest, HostileAnswersRegisterNothing) {
    BancoResposta lenta = json(200, kRegistradoPense);
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
    conferirHostis(
        QStringLiteral("/Boleto"),
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(200, kRegistradoPense.substr(0, 40)), "incompleta"},
            {"no barcode", json(200, trocar(kRegistradoPense, {{R"("codigoBarraNumerico")", R"("outro")"}})),
             "código de barras"},
            {"no title object", json(200, R"({"status":"ok"})"), "não trouxe o título"},
            {"another title",
             json(200, trocar(kRegistradoPense, {{R"("idexterno":"ABC123")", R"("idexterno":"XYZ9")"}})),
             "não pelo título"},
            {"time-out after sending", lenta, "consulte antes de reenviar"},
        },
        [this] { return tituloPense(); });
}

TEST(PenseBankTipoTitulo, SpeciesCodes) {
    const std::pair<const char*, int> casos[] = {{"CH", 1},  {"DM", 2}, {"NCE", 9}, {"FAT", 18},
                                                 {"PC", 22}, {"dm", 0}, {"07", 7},  {"XX", 0}};
    for (const auto& [especie, codigo] : casos)
        EXPECT_EQ(TipoTituloPenseBank(QString::fromLatin1(especie)), codigo) << especie;
}

} // namespace
} // namespace talvex::test
