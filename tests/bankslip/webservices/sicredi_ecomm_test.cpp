/*
 * Sends titles to a simulated Sicredi ECOMM service, checks the exact JSON bodies and query
 * targets that leave, and then checks what the answers put into the return objects. SetUp() fills
 * in the beneficiary and works out the number the title will carry. enviarSicredi() resets the
 * state, scripts the answers, sends one title and returns its result; servico() then picks the one
 * request that did not ask for a key. Tests that script the simulator themselves must give the key
 * answer again after a reset, before they send.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_sicredi_ecomm.h"
#include "rotas_c6_inter_sicredi.h"

#include <functional>

namespace talvex::test {
namespace {

const std::string kChaveSicredi = R"({"chaveTransacao":"chave-123456"})";

class SicrediEcommTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobSicred, QStringLiteral("TBoletoW_Sicredi_APIECOMM"));
        TRUVeCedente* c = boleto.Cedente();
        c->SetAgencia(QStringLiteral("0100"));
        c->AgenciaDigito = QStringLiteral("02");
        c->CodigoCedente = QStringLiteral("12345");
        c->CedenteWS().SetClientID(QStringLiteral("acesso-xyz"));
        simularSicrediECOMM(*sim, "acesso-xyz", "chave-123456");
        // The number the service takes for the plain title.
        kNumero = bankslip::ws::NossoNumeroSicrediECOMM(&boleto, tituloSicredi()).toStdString();
        boleto.ListadeBoletos().Clear();
    }
    // Comes from the production function, so the tests prove that this number is sent and
    // compared, not how it is calculated.
    std::string kNumero;
    // Adds a title to the list that Enviar() sends, so two calls make two titles. Their data is
    // the same, which is why the number found in SetUp() fits them.
    TRUVeTitulo* tituloSicredi() {
        TRUVeTitulo* t = titulo(QStringLiteral("1"));
        t->SetCarteira(QStringLiteral("1"));
        return t;
    }
    static std::string caminho(const char* p) { return kBaseSicrediECOMM + p; }
    // One title prepared by `f`, sent under `op`; every route answers `resposta`.
    TRUVeBoletoRetornoWS& enviarSicredi(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                        const BancoResposta& resposta) {
        // Without the reset, titles and requests of an earlier case in a loop would pile up and
        // servico() would count more than one. The key answer and the title are therefore set
        // after it.
        recomecar();
        responderChaveSicredi(*sim, kChaveSicredi);
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloSicredi());
        for (const char* p : {"/emissao", "/comandoInstrucao", "/consulta"})
            sim->responder(QString::fromStdString(caminho(p)), resposta);
        boleto.Enviar();
        return retorno();
    }
    // Key requests are left out because one goes ahead of the service request. A wrong count fails
    // the test without stopping it, and the empty request returned then keeps front() from being
    // called on an empty vector.
    BancoRequisicao servico() {
        std::vector<BancoRequisicao> r;
        for (const BancoRequisicao& x : sim->requisicoes())
            if (x.path.find("/autenticacao") == std::string::npos)
                r.push_back(x);
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? BancoRequisicao() : r.front();
    }
    // A complete answer for the title. The returned number has to be the one sent, since an answer
    // for another number is rejected, as HostileAnswersRegisterNothing shows.
    std::string registrado() const {
        return R"({"codigoBarra":"74891","linhaDigitavel":"74891.1","nossoNumero":")" + numero() + R"("})";
    }
    std::string numero() const { return kNumero; }
};

TEST(SicrediEcommEspecie, LettersOfTheKinds) {
    const std::pair<const char*, const char*> casos[] = {{"DMI", "A"}, {"DR", "B"}, {"NP", "C"}, {"NS", "E"},
                                                         {"DSI", "J"}, {"OS", "K"}, {"DM", "A"}, {"", "A"}};
    for (const auto& [especie, letra] : casos)
        EXPECT_EQ(bankslip::ws::EspecieSicrediECOMM(QString::fromLatin1(especie)), QString::fromLatin1(letra))
            << especie;
}

// Compares whole bodies as text, so the order of the pairs, the number format and the absence of
// optional pairs are checked too. Each case states just how its body differs from the plain one.
TEST_F(SicrediEcommTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"long lower-case message",
         [](TRUVeTitulo* t) {
             // Both instructions are joined by a space and put in upper case. Of the 100 + 1 + 100
             // characters, 165 remain: the whole first text, the space and 64 of the second.
             t->Instrucao1 = QString(100, QLatin1Char('a'));
             t->Instrucao2 = QString(100, QLatin1Char('b'));
         },
         {{R"("mensagem":"")",
           R"("mensagem":")" + std::string(100, 'A') + " " + std::string(64, 'B') + R"(")"}}},
        {"CNPJ, phone, OS",
         [](TRUVeTitulo* t) {
             // A CNPJ is sent as its 14 digits without punctuation and with tipoPessoa 2, where
             // the CPF of the plain title goes with 1.
             t->Sacado().CNPJCPF = QStringLiteral("11.222.333/0001-81");
             t->Sacado().Fone = QStringLiteral("5133334444");
             t->EspecieDoc = QStringLiteral("OS");
         },
         {{R"("especieDocumento":"A")", R"("especieDocumento":"K")"},
          {R"("tipoPessoa":1,"cpfCnpj":"12345678909")", R"("tipoPessoa":2,"cpfCnpj":"11222333000181")"},
          {R"("telefone":"0")", R"("telefone":"5133334444")"}}},
        {"early-payment discount, not the abatement",
         [](TRUVeTitulo* t) {
             // The abatement of 9 must not show: if it were taken as the early-payment discount,
             // the body would have 9 instead of 0.5.
             t->ValorAbatimento = Currency(9);
             t->ValorDescontoAntDia = Currency(0.5);
         },
         {{R"("descontoAntecipado":0)", R"("descontoAntecipado":0.5)"}}},
        {"discounts with dates, fixed value",
         [](TRUVeTitulo* t) {
             // Slots 1 and 3 are filled and slot 2 is not: the third discount keeps its own number
             // in the pair names and does not move up. The fine comes as multas right after juros,
             // and is absent when no percentage is set.
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto = Currency(5);
             t->DataDesconto = QDate(2026, 12, 20);
             t->ValorDesconto3 = Currency(1);
             t->DataDesconto3 = QDate(2026, 12, 30);
             t->PercentualMulta = 2;
         },
         {{R"("tipoDesconto":"B")", R"("tipoDesconto":"A","valorDesconto1":5,"dataDesconto1":"20/12/2026",)"
                                    R"("valorDesconto3":1,"dataDesconto3":"30/12/2026")"},
          {R"("juros":0,)", R"("juros":0,"multas":2,)"}}},
        // The slip the bank issues prints the beneficiary's number: never the nosso número.
        {"own number over the document number",
         [](TRUVeTitulo* t) { t->SeuNumero = QStringLiteral("PED-77"); },
         {{R"("seuNumero":"NF 10")", R"("seuNumero":"PED-77")"}}},
        // The service needs the interest letter: a numeric code or the interest kind gives it.
        {"rate by its code", [](TRUVeTitulo* t) { t->SetCodigoMora(QStringLiteral("2")); },
         {{R"("tipoJuros":"A")", R"("tipoJuros":"B")"}}},
        {"rate by its kind",
         [](TRUVeTitulo* t) {
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
             t->ValorMoraJuros = 2;
         },
         {{R"("tipoJuros":"A","juros":0)", R"("tipoJuros":"B","juros":2)"}}},
        {"percent discount without dates",
         [](TRUVeTitulo* t) {
             // A discount value without its date is not sent: the body stays the plain one, with
             // no valorDesconto1.
             t->TipoDesconto = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->ValorDesconto = Currency(5);
         },
         {}},
    };
    for (const Caso& c : casos) {
        enviarSicredi(TOperacao::tpInclui, c.preparar, json(200, registrado()));
        const BancoRequisicao q = servico();
        EXPECT_EQ(q.erro, "") << c.nome;
        EXPECT_EQ(q.target, caminho("/emissao"));
        const std::string esperado =
            R"({"agencia":"0100","posto":"02","cedente":"12345","especieDocumento":"A","dataVencimento":"31/12/2026",)"
            R"("valor":150.5,"mensagem":"","descontoAntecipado":0,"tipoDesconto":"B","tipoJuros":"A","juros":0,)"
            R"("tipoPessoa":1,"cpfCnpj":"12345678909","nome":"Maria Silva","endereco":"Rua A 10","cep":"90000000",)"
            R"("cidade":"Porto Alegre","uf":"RS","telefone":"0","email":"","seuNumero":"NF 10","nossoNumero":")" +
            numero() + R"("})";
        EXPECT_EQ(q.body, trocar(esperado, c.trocas)) << c.nome;
    }
}

TEST_F(SicrediEcommTest, Instructions) {
    struct Caso {
        const char* nome;
        TOperacao op;
        TRUVeTipoOcorrencia ocorrencia;
        // Text between the four base pairs and the closing brace. It brings its own leading comma,
        // so an empty string leaves a body with just those pairs.
        std::string resto;
    };
    using O = TRUVeTipoOcorrencia;
    // complementoInstrucao is the boolean true for the write-off and the due date, but a string
    // naming the changed data for the deadline and the interest. The write-off has the occurrence
    // toRemessaRegistrar, so it is the operation tpBaixa that selects PEDIDO_BAIXA.
    const Caso casos[] = {
        {"write-off", TOperacao::tpBaixa, O::toRemessaRegistrar,
         R"(,"instrucaoComando":"PEDIDO_BAIXA","complementoInstrucao":true)"},
        {"due date with slashes", TOperacao::tpAltera, O::toRemessaAlterarVencimento,
         R"(,"instrucaoComando":"ALTERACAO_VENCIMENTO","complementoInstrucao":true,)"
         R"("tipoVencimento":"DATA_ESPECIFICA","data1":"31/12/2026")"},
        {"discount deadline with points", TOperacao::tpAltera, O::toRemessaNaoConcederDesconto,
         R"(,"instrucaoComando":"ALTERACAO_OUTROS_DADOS","complementoInstrucao":"DATA_LIMITE_CONCESSAO_DESCONTO",)"
         R"("data1":"20.12.2026")"},
        {"interest", TOperacao::tpAltera, O::toRemessaCobrarJurosMora,
         R"(,"instrucaoComando":"ALTERACAO_OUTROS_DADOS","complementoInstrucao":"JUROS_DIA","valor1":0.33)"},
        {"negative listing", TOperacao::tpAltera, O::toRemessaNegativacaoSemProtesto,
         R"(,"indicadorNegativar":"S")"},
        {"fine: the four base pairs", TOperacao::tpAltera, O::toRemessaAlterarMulta, ""},
    };
    for (const Caso& c : casos) {
        enviarSicredi(
            c.op,
            [&](TRUVeTitulo* t) {
                t->OcorrenciaOriginal.Tipo = c.ocorrencia;
                t->DataDesconto = QDate(2026, 12, 20);
                t->ValorMoraJuros = 0.33;
            },
            json(200, R"({"codigo":"","mensagem":"ok"})"));
        const BancoRequisicao q = servico();
        EXPECT_EQ(q.target, caminho("/comandoInstrucao")) << c.nome;
        EXPECT_EQ(q.body, R"({"agencia":"0100","posto":"02","cedente":"12345","nossoNumero":")" + numero() +
                              "\"" + c.resto + "}")
            << c.nome;
    }
}

TEST_F(SicrediEcommTest, QueriesAndTheirAnswers) {
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    const std::string lista =
        R"([{"nossoNumero":"261","dataVencimento":"2026-12-31","valor":150.5,"situacao":"LIQUIDADO",)"
        R"("valorLiquidado":150.5,"dataliquidacao":"2026-12-30 10:00:00","dataemissao":"2026-12-01T08:00:00",)"
        R"("seuNumero":"S1"},{"nossoNumero":"262","situacao":"EM CARTEIRA"}])";
    // The answer to a detail query is an array too, and its first item, number 261, fills the
    // title. dataliquidacao becomes DataCredito with the time dropped. dataemissao is not taken
    // here, although the list query below puts it into DataRegistro.
    const TRUVeBoletoTituloRet& t = enviarSicredi(
                                        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, lista))
                                        .DadosRet.TituloRet;
    EXPECT_EQ(servico().target,
              caminho("/consulta?agencia=0100&posto=02&cedente=12345&nossoNumero=") + numero());
    EXPECT_EQ(t.NossoNumero, QStringLiteral("261"));
    EXPECT_EQ(t.ValorPago, Currency(150.5));
    EXPECT_EQ(t.DataCredito, QDate(2026, 12, 30));
    EXPECT_FALSE(t.DataRegistro.isValid());

    // An empty array is a valid answer that found nothing: no rejection, and no number left over
    // from the send before.
    const TRUVeBoletoRetornoWS& vazio = enviarSicredi(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, "[]"));
    EXPECT_EQ(vazio.ListaRejeicao().Count(), 0);
    EXPECT_TRUE(vazio.DadosRet.TituloRet.NossoNumero.isEmpty());

    const TRUVeBoletoRetornoWS& nao = enviarSicredi(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {},
        json(404, R"({"codigo":"E404","mensagem":"Título não encontrado","parametro":"nossoNumero"})"));
    ASSERT_EQ(nao.ListaRejeicao().Count(), 1);
    EXPECT_EQ(nao.ListaRejeicao()[0]->Versao, QStringLiteral("nossoNumero"));

    // The list: open titles with no dates end in "&"; settled ones by their settlement dates.
    recomecar();
    responderChaveSicredi(*sim, kChaveSicredi);
    ws.Operacao = TOperacao::tpConsulta;
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto;
    sim->responder(QString::fromStdString(caminho("/consulta")), json(200, lista));
    boleto.Enviar();
    EXPECT_EQ(servico().target, caminho("/consulta?agencia=0100&posto=02&cedente=12345&"));
    TListaRUVeBoletoRetornoWS& l = boleto.ListaConsultaRetornoWeb();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0]->DadosRet.TituloRet.DataRegistro, QDate(2026, 12, 1));
    EXPECT_EQ(l[1]->DadosRet.TituloRet.EstadoTituloCobranca, QStringLiteral("EM CARTEIRA"));

    l.Clear();
    // The restart drops the recorded requests, so servico() again finds one. Just the key is
    // answered anew, because from here on the target is checked and not the result.
    sim->reiniciar();
    responderChaveSicredi(*sim, kChaveSicredi);
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    ws.Filtro.dataMovimento()->DataInicio = QDate(2026, 12, 1);
    ws.Filtro.dataMovimento()->DataFinal = QDate(2026, 12, 2);
    boleto.Enviar();
    EXPECT_EQ(servico().target,
              caminho("/consulta?agencia=0100&posto=02&cedente=12345&tipoData=DATA_LIQUIDACAO&"
                      "dataInicio=01%2F12%2F2026&dataFim=02%2F12%2F2026"));

    // Without the account the query is refused before it goes.
    sim->reiniciar();
    boleto.Cedente()->SetConta(QString());
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("Conta")));
    EXPECT_TRUE(sim->requisicoes(caminho("/consulta")).empty());
}

TEST_F(SicrediEcommTest, TransactionKeyPerRequestNeverLogged) {
    recomecar();
    responderChaveSicredi(*sim, kChaveSicredi);
    // Two titles make two key requests: a key serves one registration and is not kept for the next
    // title.
    tituloSicredi();
    tituloSicredi();
    sim->responder(QString::fromStdString(caminho("/emissao")), json(200, registrado()));
    boleto.Enviar();
    EXPECT_EQ(sim->requisicoes(caminho("/autenticacao")).size(), 2u);
    const BancoRequisicao a = sim->requisicoes(caminho("/autenticacao")).at(0);
    EXPECT_EQ(a.method, "POST");
    EXPECT_EQ(a.erro, "");
    EXPECT_EQ(sim->requisicoes(caminho("/emissao")).at(0).header("token"), "chave-123456");
    const QString log = lerLog();
    EXPECT_FALSE(log.contains(QStringLiteral("chave-123456")));
    EXPECT_FALSE(log.contains(QStringLiteral("acesso-xyz")));

    QString token;
    // Starts as a valid time, so the invalid one found afterwards proves that
    // NovoTokenAutenticacao() cleared it.
    QDateTime validade = QDateTime::currentDateTime();
    TBoletoWS ws(&boleto);
    // A new key, with no validity time.
    ASSERT_TRUE(ws.NovoTokenAutenticacao(token, validade));
    EXPECT_EQ(token, QStringLiteral("chave-123456"));
    EXPECT_FALSE(validade.isValid());
}

// The key answer carries an error and no chaveTransacao. The failure of the first title ends the
// whole send: with two titles queued there is one key request, and nothing reaches /emissao.
TEST_F(SicrediEcommTest, RefusedKeyStopsTheTitleAndTheOnesAfter) {
    recomecar();
    responderChaveSicredi(*sim, R"({"codigo":"0001","mensagem":"Token inválido","parametro":"token"})");
    tituloSicredi();
    tituloSicredi();
    const QString falha = falhaEnvio();
    EXPECT_TRUE(
        falha.contains(QStringLiteral("Erro ao gerar token de Autenticação: Código: -0001\rToken inválido\r"
                                      "Parametro: token")))
        << falha.toStdString();
    EXPECT_EQ(sim->requisicoes(caminho("/autenticacao")).size(), 1u);
    EXPECT_TRUE(sim->requisicoes(caminho("/emissao")).empty());
}

// Whatever the defect in the answer, the barcode and the typeable line stay empty and the message
// holds the reason, so that no title passes for registered.
TEST_F(SicrediEcommTest, HostileAnswersRegisterNothing) {
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        const char* motivo;
    };
    BancoResposta lenta = json(200, "{}");
    // The delay of 2500 ms exceeds the limit of 1000 ms. The request has already gone, so the bank
    // may have registered the title; hence the expected advice to query before sending again.
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    // The last case has both barcode and line but status 400, and the codes are still ignored. In
    // "another title" the codes are present, and the number 999 alone gives it away.
    const std::vector<Caso> casos = {
        {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
        {"truncated json", json(200, R"({"codigoBarra":"748)"), "incompleta"},
        {"time-out after sending", lenta, "consulte antes de reenviar"},
        {"another title", json(200, R"({"codigoBarra":"7","linhaDigitavel":"7","nossoNumero":"999"})"),
         "999"},
        {"no line", json(200, R"({"codigoBarra":"7"})"), "linha digitável"},
        {"refused with a barcode",
         json(400,
              R"({"codigo":"E1","mensagem":"erro","parametro":"x","codigoBarra":"7","linhaDigitavel":"7"})"),
         "erro"},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarSicredi(
            TOperacao::tpInclui, [](TRUVeTitulo*) {}, c.resposta);
        EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        EXPECT_TRUE(r.DadosRet.TituloRet.LinhaDig.isEmpty()) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << mensagens(r).toStdString();
    }
}

} // namespace
} // namespace talvex::test
