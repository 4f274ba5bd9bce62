/*
 * Checks the Inter interface against a simulated bank: the JSON sent, the verb and path of each
 * operation, and what an answer leaves in the title or the query list. One flag of the account,
 * IndicadorPix, chooses between v2 and v3, which differ in paths, member names and the key that
 * identifies a title. Tests of a single answer go through enviarInter, which starts over, prepares
 * one title, queues the answer and sends. Expected bodies and altered answers are made from a few
 * constants by text replacement. In v3 a registration is two requests: a POST that yields a
 * request code, then a GET with that code for the barcode and line.
 */
#include "banco_api_test_support.h"
#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/webservices/boleto_w_inter_api.h"
#include "rotas_c6_inter_sicredi.h"

#include <functional>

namespace talvex::test {
namespace {

// The body expected for the fixture's plain title, the same in v2 and v3. A payer without a phone
// is sent with "0". The cases replace pieces of this text, so the order of its members matters:
// the comparison is by characters, not by parsed JSON.
const std::string kRegistroInter =
    R"({"seuNumero":"S1","valorNominal":150.5,"dataVencimento":"2026-12-31","numDiasAgenda":0,)"
    R"("pagador":{"cpfCnpj":"12345678909","tipoPessoa":"FISICA","nome":"Maria Silva","endereco":"Rua A",)"
    R"("numero":"10","complemento":"","bairro":"Centro","cep":"90000000","cidade":"Porto Alegre","uf":"RS",)"
    R"("telefone":"0","email":""}})";

// Its number is 1 padded to eleven digits, which agrees with the default title of tituloInter; a
// detail query for that title accepts this number and refuses another.
const std::string kRegistradoV2 =
    R"({"seuNumero":"S1","nossoNumero":"00000000001","codigoBarras":"07790000000000","linhaDigitavel":"07790.0001"})";

// In v3 the data comes in three groups: the charge with its request code, the boleto with barcode
// and line, and the pix with its copy-and-paste text.
const std::string kDetalheV3 =
    R"({"cobranca":{"codigoSolicitacao":"abc","seuNumero":"S1","dataEmissao":"2026-12-01",)"
    R"("dataVencimento":"2026-12-31","valorNominal":150.5,"valorTotalRecebido":0,"situacao":"A_RECEBER",)"
    R"("pagador":{"nome":"Maria Silva","cpfCnpj":"12345678909","endereco":"Rua A"}},)"
    R"("boleto":{"nossoNumero":"42","codigoBarras":"0779","linhaDigitavel":"07790"},)"
    R"("pix":{"txid":"tx1","pixCopiaECola":"000201pix"}})";

// Adds to the common bank fixture the Inter account, the v2 and v3 switch and a one-call send. It
// starts in v2 unless a test sets IndicadorPix.
class InterApiTest : public BancoApiTest {
protected:
    // The account and the simulated bank get the same scope, in the same words. The secret
    // contains & and = on purpose, so that a token request which did not encode it would be split
    // into wrong fields.
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoInter, QStringLiteral("TBoletoW_Inter_API"));
        boleto.Cedente()->CedenteWS().SetScope(QStringLiteral("boleto-cobranca.read boleto-cobranca.write"));
        simularInter(*sim, "cliente-1", "segredo&cliente=XYZ", "boleto-cobranca.read boleto-cobranca.write");
    }
    // The flag stays on the account until it is set again, so later sends in the same test are v3
    // too.
    void v3() { boleto.Cedente()->CedenteWS().IndicadorPix = true; }
    // S1 is the seuNumero found in the registration body and in the answers above.
    TRUVeTitulo* tituloInter(const QString& nosso = QStringLiteral("1")) {
        TRUVeTitulo* t = titulo(nosso);
        t->SeuNumero = QStringLiteral("S1");
        return t;
    }
    // One title prepared by `f`, sent under `op`; every path of the bank answers `resposta`.
    TRUVeBoletoRetornoWS& enviarInter(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                      const BancoResposta& resposta) {
        // Starting over comes before the title is added, so each call sends exactly one. The
        // callers finish reading the returned reference before they call again, since the next
        // call starts over.
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloInter());
        // The same answer goes on all these paths because a v3 registration asks twice, the second
        // time under the request code abc.
        for (const char* p : {"/cobranca/v2/boletos", "/cobranca/v3/cobrancas", "/cobranca/v3/cobrancas/abc",
                              "/cobranca/v2/boletos/00000000001", "/cobranca/v2/comandoInstrucao"})
            sim->responder(QString::fromLatin1(p), resposta);
        // Kept in a member because the function already returns the title's result, and some tests
        // need to know both.
        aceito = boleto.Enviar();
        return retorno();
    }
    bool aceito = false;
    // This name hides the base method, so the call must be qualified to reach it. The prefix
    // leaves token requests out of the count.
    BancoRequisicao unica() { return BancoApiTest::unica("/cobranca/"); }
};

// Each case changes the plain title and lists the replacements that turn kRegistroInter into the
// body it should give. An empty list says that the change must leave no trace in the JSON, as with
// a discount amount that has no date.
TEST_F(InterApiTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        bool pix;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    // The place where discount, fine and interest appear in the body. depois keeps this text and
    // adds the new member right after it.
    const std::string agenda = R"("numDiasAgenda":0,)";
    auto depois = [&](const std::string& s) {
        return std::vector<std::pair<std::string, std::string>>{{agenda, agenda + s}};
    };
    auto fone = [](const char* f) {
        return [=](TRUVeTitulo* t) { t->Sacado().Fone = QString::fromLatin1(f); };
    };
    // Sets the kind of interest and its text code separately, since they may disagree. The text
    // code decides where it is given: cjTaxaMensal with "1" goes out as VALORDIA in v2, and
    // cjValorDia with "0" goes out as an empty mora in v3. Left empty, the kind decides. An amount
    // of 0 sends no mora at all.
    auto mora = [](double v, TRUVeCodigoJuros tipo, const char* codigo = "") {
        return [=](TRUVeTitulo* t) {
            t->ValorMoraJuros = v;
            t->CodigoMoraJuros = tipo;
            t->SetCodigoMora(QString::fromLatin1(codigo));
            t->DataMoraJuros = QDate(2027, 1, 1);
        };
    };
    const Caso casos[] = {
        {"plain", false, [](TRUVeTitulo*) {}, {}},
        {"phone with area code",
         false,
         fone("(51) 3333-4444"),
         {{R"("telefone":"0")", R"("ddd":"51","telefone":"33334444")"}}},
        {"phone of 7 digits", false, fone("3333444"), {{R"("telefone":"0")", R"("telefone":"3333444")"}}},
        {"discount date without a kind", false, [](TRUVeTitulo* t) { t->DataDesconto = QDate(2026, 12, 21); },
         depois(R"("desconto":{},)")},
        {"discount of fixed value", false,
         [](TRUVeTitulo* t) {
             // 21 December is ten days before the due date of 31 December, which gives
             // quantidadeDias 10.
             t->DataDesconto = QDate(2026, 12, 21);
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto = Currency(5);
         },
         depois(R"("desconto":{"codigo":"VALORFIXODATAINFORMADA","valor":5,"quantidadeDias":10},)")},
        {"discount amount without date", false, [](TRUVeTitulo* t) { t->ValorDesconto = Currency(5); }, {}},
        {"mora 0 whatever its code", false, mora(0, TRUVeCodigoJuros::cjValorDia, "1"), {}},
        {"v2 daily mora", false, mora(0.5, TRUVeCodigoJuros::cjTaxaMensal, "1"),
         depois(R"("mora":{"codigoMora":"VALORDIA","data":"2027-01-01","valor":0.5,"taxa":0},)")},
        {"v2 exempt mora", false, mora(0.5, TRUVeCodigoJuros::cjIsento),
         depois(R"("mora":{"codigoMora":"ISENTO","taxa":0,"valor":0},)")},
        {"v3 monthly rate", true, mora(2.5, TRUVeCodigoJuros::cjTaxaMensal),
         depois(R"("mora":{"codigo":"TAXAMENSAL","taxa":2.5},)")},
        {"v3 code 3", true, mora(0.5, TRUVeCodigoJuros::cjIsento), depois(R"("mora":{},)")},
        {"v3 code 0", true, mora(0.5, TRUVeCodigoJuros::cjValorDia, "0"), depois(R"("mora":{},)")},
        {"v2 fine date without amount", false, [](TRUVeTitulo* t) { t->DataMulta = QDate(2027, 1, 1); },
         depois(R"("multa":{"codigoMulta":"NAOTEMMULTA","valor":0,"taxa":0},)")},
        {"v3 fixed fine", true,
         [](TRUVeTitulo* t) {
             t->DataMulta = QDate(2027, 1, 1);
             // With MultaValorFixo set, this number is an amount and not a percentage, so the body
             // carries "valor":2 and no taxa.
             t->PercentualMulta = 2;
             t->MultaValorFixo = true;
         },
         depois(R"("multa":{"codigo":"VALORFIXO","valor":2},)")},
        {"final beneficiary",
         false,
         [](TRUVeTitulo* t) {
             // The document loses its punctuation and its fourteen digits give JURIDICA, while the
             // CEP keeps its dash. The replacement closes the payer early and lets the last braces
             // of the plain body close the beneficiary.
             TRUVeSacadoAvalista& a = t->Sacado().SacadoAvalista;
             a.NomeAvalista = QStringLiteral("Loja X");
             a.CNPJCPF = QStringLiteral("11.222.333/0001-81");
             a.CEP = QStringLiteral("90000-000");
         },
         {{R"("email":""})",
           R"("email":""},"beneficiarioFinal":{"nome":"Loja X","cpfCnpj":"11222333000181",)"
           R"("tipoPessoa":"JURIDICA","cep":"90000-000","endereco":"","bairro":"","cidade":"","uf":""})"}}},
    };
    for (const Caso& c : casos) {
        // Set in each pass, to false as well, because the account keeps the value of the case
        // before.
        boleto.Cedente()->CedenteWS().IndicadorPix = c.pix;
        enviarInter(TOperacao::tpInclui, c.preparar, json(200, c.pix ? kDetalheV3 : kRegistradoV2));
        // Only the first request is compared, the POST; V3RegistrationIsPostThenGet covers the
        // query that follows it.
        const std::vector<BancoRequisicao> qs =
            sim->requisicoes(c.pix ? "/cobranca/v3/cobrancas" : "/cobranca/v2/boletos");
        ASSERT_FALSE(qs.empty()) << c.nome;
        EXPECT_EQ(qs[0].method, "POST") << c.nome;
        // Pins that the registration does not ask for application/json in its Accept header.
        EXPECT_NE(qs[0].header("Accept"), "application/json") << c.nome;
        EXPECT_EQ(qs[0].header("Authorization"), "Bearer tok-inter") << c.nome;
        EXPECT_EQ(qs[0].body, trocar(kRegistroInter, c.trocas)) << c.nome;
    }
}

// The title carries both keys at once, number 123 and request code abc, so the target shows which
// one each interface uses: v2 pads the number to eleven digits, v3 puts the code in the path. The
// reason for a write-off is also worded differently in the two.
TEST_F(InterApiTest, PathsOfEachOperation) {
    struct Caso {
        const char* nome;
        bool pix;
        TOperacao op;
        const char* nosso;
        const char* metodo;
        const char* alvo;
        const char* corpo;
    };
    const Caso casos[] = {
        {"v2 detail", false, TOperacao::tpConsultaDetalhe, "123", "GET", "/cobranca/v2/boletos/00000000123",
         ""},
        {"v2 write-off", false, TOperacao::tpBaixa, "123", "POST",
         "/cobranca/v2/boletos/00000000123/cancelar", R"({"motivoCancelamento":"PAGODIRETOAOCLIENTE"})"},
        {"v3 write-off", true, TOperacao::tpBaixa, "123", "POST", "/cobranca/v3/cobrancas/abc/cancelar",
         R"({"motivoCancelamento":"Solicitado Pela Empresa"})"},
        {"v3 detail", true, TOperacao::tpConsultaDetalhe, "123", "GET", "/cobranca/v3/cobrancas/abc", ""},
        {"v2 change", false, TOperacao::tpAltera, "123", "PATCH", "/cobranca/v2/comandoInstrucao", "{}"},
    };
    for (const Caso& c : casos) {
        boleto.Cedente()->CedenteWS().IndicadorPix = c.pix;
        enviarInter(
            c.op,
            [&](TRUVeTitulo* t) {
                t->SetNossoNumero(QString::fromLatin1(c.nosso));
                t->NossoNumeroCorrespondente = QStringLiteral("abc");
            },
            json(200, "{}"));
        // Exactly one request is expected for each operation here, unlike a v3 registration.
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, c.metodo) << c.nome;
        EXPECT_EQ(q.target, c.alvo) << c.nome;
        EXPECT_EQ(q.body, c.corpo) << c.nome;
    }

    // A v3 title without its request code is refused before any request.
    v3();
    for (TOperacao op : {TOperacao::tpBaixa, TOperacao::tpConsultaDetalhe}) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        // This title has a number but no NossoNumeroCorrespondente. The number does not stand in
        // for the code, so no path can be built and the send fails first.
        tituloInter();
        EXPECT_TRUE(
            falhaEnvio().contains(QStringLiteral("Boleto PIX necessario informar codigoSolicitacao")));
        EXPECT_TRUE(sim->requisicoes("/cobranca/v3/cobrancas").empty());
    }
    // Still in v3 and with the title of the last pass in the list, so the refusal is about the
    // operation and not about an empty list.
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpCancelar;
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("nao Implementado para este Banco")));
}

// Shorter numbers are filled with zeros on the left. Longer ones keep their first eleven
// characters, so 1234567890123 loses its final 23.
TEST(InterNumero, ElevenCharacters) {
    EXPECT_EQ(bankslip::ws::NumeroInter(QStringLiteral("123")), QStringLiteral("00000000123"));
    EXPECT_EQ(bankslip::ws::NumeroInter(QStringLiteral("1234567890123")), QStringLiteral("12345678901"));
}

TEST_F(InterApiTest, HomologationGoesToTheSandboxHost) {
    // Port 9 of this machine is not where the simulator listens. A send that used this entry would
    // leave no request for unica() to find.
    servico.api[0] = QStringLiteral("https://127.0.0.1:9");
    definirServico();
    const TRUVeBoletoRetornoWS& r = enviarInter(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(200, kRegistradoV2));
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(unica().path, "/cobranca/v2/boletos");
}

// The POST answer holds nothing but the request code, so barcode, line and pix text can only come
// from the GET. The first half follows both requests to the end; the second lets the GET fail.
TEST_F(InterApiTest, V3RegistrationIsPostThenGet) {
    v3();
    recomecar();
    TRUVeTitulo* t = tituloInter();
    sim->responder(QStringLiteral("/cobranca/v3/cobrancas"), json(200, R"({"codigoSolicitacao":"abc"})"));
    sim->responder(QStringLiteral("/cobranca/v3/cobrancas/abc"), json(200, kDetalheV3));
    boleto.Enviar();
    const std::vector<BancoRequisicao> qs = sim->requisicoes();
    std::vector<std::string> alvos;
    // Leaves out the token request and keeps the order of the rest. rfind with position 0 matches
    // at the start of the path only.
    for (const BancoRequisicao& q : qs)
        if (q.path.rfind("/cobranca/", 0) == 0)
            alvos.push_back(q.method + " " + q.target);
    EXPECT_EQ(alvos,
              (std::vector<std::string>{"POST /cobranca/v3/cobrancas", "GET /cobranca/v3/cobrancas/abc"}));
    // The code is written to the title itself as well as to its result, because later v3
    // operations build their path from it.
    EXPECT_EQ(t->NossoNumeroCorrespondente, QStringLiteral("abc"));
    // The GET is a detail query made within a registration; the caller must still find the
    // operation it had set.
    EXPECT_EQ(boleto.Configuracoes().WebService.Operacao, TOperacao::tpInclui);
    const TRUVeBoletoRetornoWS& r = retorno();
    ASSERT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(r.DadosRet.TituloRet.LinhaDig, QStringLiteral("07790"));
    EXPECT_EQ(r.DadosRet.TituloRet.EMV, QStringLiteral("000201pix"));
    EXPECT_EQ(r.DadosRet.TituloRet.NossoNumeroCorrespondente, QStringLiteral("abc"));

    // The GET fails: the code stays with the title, the operation is back, nothing reads as registered.
    recomecar();
    t = tituloInter();
    sim->responder(QStringLiteral("/cobranca/v3/cobrancas"), json(200, R"({"codigoSolicitacao":"abc"})"));
    sim->responder(QStringLiteral("/cobranca/v3/cobrancas/abc"), {503, "text/plain", ""});
    boleto.Enviar();
    // The POST went through, so the bank has the charge. Keeping abc lets a later
    // tpConsultaDetalhe ask for /cobranca/v3/cobrancas/abc instead of registering the title again.
    EXPECT_EQ(t->NossoNumeroCorrespondente, QStringLiteral("abc"));
    EXPECT_EQ(boleto.Configuracoes().WebService.Operacao, TOperacao::tpInclui);
    // An empty line and at least one rejection tell the caller that the registration is not
    // complete, though the POST was answered with 200.
    EXPECT_TRUE(retorno().DadosRet.TituloRet.LinhaDig.isEmpty());
    EXPECT_GT(retorno().ListaRejeicao().Count(), 0);
}

// Three answers through the same reader: a paid title, a 422 with a list of violations, and a 400
// with only a title and a detail.
TEST_F(InterApiTest, DetailAndRefusals) {
    const std::string detalhe =
        R"({"nossoNumero":"00000000001","codigoBarras":"0779","linhaDigitavel":"07790","seuNumero":"S1",)"
        R"("dataVencimento":"2026-12-31","valorNominal":150.5,"valorTotalRecebimento":150.5,"situacao":"pago",)"
        R"("dataHoraSituacao":"2026-12-30T10:00:00-03:00","dataEmissao":"2026-12-01",)"
        R"("mora":{"codigo":"TAXAMENSAL","taxa":2.5,"data":"2027-01-01"},)"
        R"("multa":{"codigo":"VALORFIXO","valor":2,"data":"2027-01-01"},"pagador":{"nome":"MARIA"}})";
    const TRUVeBoletoTituloRet& t = enviarInter(
                                        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, detalhe))
                                        .DadosRet.TituloRet;
    // The names of the bank become fields of the title: TAXAMENSAL sets the kind of interest, and
    // VALORFIXO marks the fine as an amount, so its 2 is money and not a percentage.
    EXPECT_EQ(t.CodigoMoraJuros, TRUVeCodigoJuros::cjTaxaMensal);
    EXPECT_EQ(t.ValorMoraJuros, Currency(2.5));
    EXPECT_TRUE(t.MultaValorFixo);
    EXPECT_EQ(t.ValorMulta, Currency(2));
    // The answer says "pago" in lower case, and the paid amount and date are still taken.
    EXPECT_EQ(t.ValorPago, Currency(150.5));
    // Taken from dataHoraSituacao, of which only the day is kept: 2026-12-30T10:00:00-03:00 gives
    // 30 December.
    EXPECT_EQ(t.DataBaixa, QDate(2026, 12, 30));
    EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("MARIA"));

    const TRUVeBoletoRetornoWS& r = enviarInter(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        json(
            422,
            R"({"title":"t","detail":"d","violacoes":[{"codigo":"V1","parametro":"p1","razao":"inválido",)"
            R"("propriedade":"cep","valor":"9"},{"codigo":"V2","razao":"obrigatório","propriedade":"nome"}]})"));
    // Each violation becomes one rejection, code first, then reason, property and value. The
    // second has no valor, and its text simply ends after the colon.
    EXPECT_EQ(mensagens(r), QStringLiteral("V1|inválido de cep Valor :9\nV2|obrigatório de nome Valor :"));
    EXPECT_TRUE(r.DadosRet.TituloRet.CodBarras.isEmpty());
    EXPECT_FALSE(aceito) << "nothing was stored";

    const TRUVeBoletoRetornoWS& s = enviarInter(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {},
        json(400, R"({"title":"Requisição inválida","detail":"campo x","timestamp":"2026-12-01T10:00"})"));
    // Without violations, the title of the answer takes the place of the code, and the timestamp
    // is added to the detail.
    EXPECT_EQ(mensagens(s), QStringLiteral("Requisição inválida|campo x Data e Hora: 2026-12-01T10:00"));
}

// A detail whose amount the title cannot take is a rejection naming the member, and the send raises no error
// of its own (1e15 once overflowed into "Erro: 200").
TEST_F(InterApiTest, AnAmountOutOfRangeIsARejectionNamingTheMember) {
    // A negative amount, one beyond the range of Currency, one smaller than a cent and a text.
    // Currency counts ten-thousandths in 64 bits, so it ends near 9.22e14 and 1e15 does not fit.
    for (const char* valor : {"-150.5", "1e15", "0.001", R"("NaN")"}) {
        SCOPED_TRACE(valor);
        const std::string detalhe =
            R"({"nossoNumero":"00000000001","codigoBarras":"0779","linhaDigitavel":"07790","seuNumero":"S1",)"
            R"("dataVencimento":"2026-12-31","valorNominal":150.5,)"
            R"("valorTotalRecebimento":)" +
            std::string(valor) + R"(,"situacao":"pago","dataHoraSituacao":"2026-12-30T10:00:00-03:00"})";
        const TRUVeBoletoRetornoWS& r = enviarInter(
            TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, detalhe));
        // The bad member costs only itself: valorNominal of the same answer is still read.
        EXPECT_EQ(r.DadosRet.TituloRet.ValorDocumento, Currency(150.5));
        bool nomeado = false;
        // Searches the whole list, so the test does not depend on how many rejections there are or
        // on their order.
        for (int i = 0; i < r.ListaRejeicao().Count(); ++i)
            nomeado = nomeado || r.ListaRejeicao()[i]->Campo == QStringLiteral("valorTotalRecebimento");
        EXPECT_TRUE(nomeado) << mensagens(r).toStdString();
    }
}

TEST_F(InterApiTest, ListQueryAndPages) {
    TRUVeWebService& ws = boleto.Configuracoes().WebService;
    ws.Operacao = TOperacao::tpConsulta;
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto;
    // Open and overdue together give situacao=VENCIDO in the query.
    ws.Filtro.boletoVencido = TRUVeIndicadorBoletoVencido::ibvSim;
    ws.Filtro.dataVencimento()->DataInicio = QDate(2026, 12, 1);
    ws.Filtro.dataVencimento()->DataFinal = QDate(2026, 12, 31);
    // The page asked for goes out as paginaAtual=3. As the answer says "last":false, the next
    // index is 4.
    ws.Filtro.indiceContinuidade = 3;
    sim->responder(
        QStringLiteral("/cobranca/v2/boletos"),
        json(200, R"({"last":false,"content":[{"nossoNumero":"1","situacao":"PAGO",)"
                  R"("valorTotalRecebimento":10,"dataHoraSituacao":"2026-12-02"},{"nossoNumero":"2"}]})"));
    EXPECT_TRUE(boleto.Enviar());
    EXPECT_EQ(unica().target,
              "/cobranca/v2/boletos?itensPorPagina=1000&paginaAtual=3&filtrarDataPor=VENCIMENTO&"
              "situacao=VENCIDO&dataInicial=2026-12-01&dataFinal=2026-12-31&ordenarPor=DATAVENCIMENTO");
    TListaRUVeBoletoRetornoWS& lista = boleto.ListaConsultaRetornoWeb();
    ASSERT_EQ(lista.Count(), 2);
    EXPECT_TRUE(lista[0]->indicadorContinuidade);
    EXPECT_EQ(lista[0]->proximoIndice, 4);
    EXPECT_EQ(lista[0]->DadosRet.TituloRet.ValorRecebido, Currency(10));
    EXPECT_EQ(lista[0]->DadosRet.TituloRet.DataBaixa, QDate(2026, 12, 2));
    EXPECT_EQ(lista[1]->DadosRet.TituloRet.NossoNumero, QStringLiteral("2"));

    v3();
    // Empties the list of the v2 query, so that the count of 1 below belongs to the v3 answer
    // alone.
    lista.Clear();
    sim->reiniciar();
    ws.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    // With index 0 the v3 address carries no page number at all, only the page size.
    ws.Filtro.indiceContinuidade = 0;
    // The due dates set above are still in the filter. For settled titles the period comes from
    // dataMovimento instead, so the address ends on 2 December and not on the 31st.
    ws.Filtro.dataMovimento()->DataInicio = QDate(2026, 12, 1);
    ws.Filtro.dataMovimento()->DataFinal = QDate(2026, 12, 2);
    sim->responder(QStringLiteral("/cobranca/v3/cobrancas"),
                   json(200, R"({"ultimaPagina":true,"cobrancas":[{"cobranca":{"codigoSolicitacao":"abc",)"
                             R"("situacao":"RECEBIDO","valorTotalRecebido":150.5,"origemRecebimento":"PIX",)"
                             R"("dataSituacao":"2026-12-02"},"pix":{"txid":"tx1"}}]})"));
    boleto.Enviar();
    EXPECT_EQ(unica().target,
              "/cobranca/v3/cobrancas?paginacao.itensPorPagina=1000&filtrarDataPor=PAGAMENTO&"
              "situacao=RECEBIDO&dataInicial=2026-12-01&dataFinal=2026-12-02&ordenarPor=DATA_VENCIMENTO");
    ASSERT_EQ(lista.Count(), 1);
    // ultimaPagina is the v3 counterpart of last; true means that no further page has to be asked
    // for.
    EXPECT_FALSE(lista[0]->indicadorContinuidade);
    const TRUVeBoletoTituloRet& p = lista[0]->DadosRet.TituloRet;
    EXPECT_EQ(p.NossoNumeroCorrespondente, QStringLiteral("abc"));
    // Holds the way the title was paid, from origemRecebimento, and not the situacao RECEBIDO.
    EXPECT_EQ(p.CodigoEstadoTituloCobranca, QStringLiteral("PIX"));
    EXPECT_EQ(p.ValorRecebido, Currency(150.5));
    EXPECT_EQ(p.TxId, QStringLiteral("tx1"));
}

// The registration sends no nosso número: the one the bank assigned is stored with its barcode and line,
// and becomes the title's. An answer without a barcode stored nothing, and the send says so.
TEST_F(InterApiTest, TheNumberTheBankAssignedIsStored) {
    // The title starts with number 1 and the bank answers 777. In a registration the difference is
    // accepted and the bank's number wins.
    const TRUVeBoletoRetornoWS& r = enviarInter(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        json(200, trocar(kRegistradoV2, {{"00000000001", "00000000777"}})));
    EXPECT_TRUE(aceito);
    EXPECT_EQ(mensagens(r), QString());
    EXPECT_EQ(r.DadosRet.TituloRet.NossoNumero, QStringLiteral("00000000777"));
    EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("07790000000000"));
    EXPECT_EQ(r.DadosRet.IDBoleto.LinhaDig, QStringLiteral("07790.0001"));
    // Compared as a number, so that leading zeros do not matter.
    EXPECT_EQ(boleto.ListadeBoletos()[0]->NossoNumero().toLongLong(), 777);

    enviarInter(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        json(200, trocar(kRegistradoV2, {{R"(,"codigoBarras":"07790000000000")", ""}})));
    EXPECT_FALSE(aceito);
    // A query names the title by its number: another title's answer is still refused.
    const TRUVeBoletoRetornoWS& q = enviarInter(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {},
        json(200, trocar(kRegistradoV2, {{"00000000001", "00000000777"}})));
    EXPECT_TRUE(mensagens(q).contains(QStringLiteral("00000000777"))) << mensagens(q).toStdString();
}

TEST_F(InterApiTest, HostileAnswersRegisterNothing) {
    // The content is good but arrives after 2500 ms, against a time-out of 1000 ms. The request
    // has left by then and the bank may have registered the title, which is why the expected text
    // tells the user to query before sending again.
    BancoResposta lenta = json(200, kRegistradoV2);
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    // Each row gives a name, an answer and a piece of the expected message. The cut at 30
    // characters falls inside the name nossoNumero, so that JSON cannot be read. The last row is
    // readable but lacks the line, and that alone is enough to refuse it.
    conferirHostis(
        QStringLiteral("/cobranca/v2/boletos"),
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(200, kRegistradoV2.substr(0, 30)), "incompleta"},
            {"time-out after sending", lenta, "consulte antes de reenviar"},
            {"no line", json(200, trocar(kRegistradoV2, {{R"(,"linhaDigitavel":"07790.0001")", ""}})),
             "linha digitável"},
        });
}

TEST_F(InterApiTest, TokenScopeEncodedAndSecretKeptOutOfTheLog) {
    enviarInter(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(200, kRegistradoV2));
    // at(0) throws if no token was requested, so the test fails there instead of reading past the
    // end.
    const BancoRequisicao t = sim->requisicoes("/oauth/v2/token").at(0);
    EXPECT_EQ(t.erro, "");
    // Inside the secret, & becomes %26 and = becomes %3D; left as they are, cliente=XYZ would
    // arrive as a field of its own. The space in the scope becomes %20, not a plus sign.
    EXPECT_EQ(t.body, "client_id=cliente-1&client_secret=segredo%26cliente%3DXYZ&"
                      "scope=boleto-cobranca.read%20boleto-cobranca.write&grant_type=client_credentials");
    // Encoding leaves this part of the secret unchanged, so the check catches both the plain and
    // the encoded form.
    EXPECT_FALSE(lerLog().contains(QStringLiteral("segredo")));
}

} // namespace
} // namespace talvex::test
