/*
 * Runs the component against a local simulation of the bank and compares the requests that reach
 * it, and the data read back from its answers, with texts written out here. A typical pass clears
 * the titles and the simulation, builds a title, sets the operation, registers an answer, sends,
 * then looks at the recorded request or the title's return. The answer has to be registered after
 * the clearing, which forgets it. Operation, filter and beneficiary settings are not cleared, so
 * they carry over from one send to the next within a test. The tests of refused input expect a
 * message and no recorded request, while one parser function is called directly, without the
 * simulation.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_bancobrasil_api.h"
#include "rotas_bancobrasil_banrisul_safra.h"

#include <functional>

namespace talvex::test {
namespace {

using TO = TRUVeTipoOcorrencia;

// Travels in the URL as gw-dev-app-key, so expected targets hold it in clear while logs and
// failure messages must not.
const char* const kChave = "chave-dev-XYZ";
// The plain title's number as the bank gets it: agreement 1234567 padded to ten digits
// (0001234567) followed by title number 1 padded to ten (0000000001), twenty characters in all.
const QString kNumero = QStringLiteral("00012345670000000001");
// Path without the query string. It serves both to register answers and, with the number appended,
// to reach a single title.
const QString kBoletos = QStringLiteral("/cobrancas/v2/boletos");

// The registration of the plain title.
const std::string kRegistro =
    R"({"numeroConvenio":1234567,"numeroCarteira":17,"numeroVariacaoCarteira":19,"codigoModalidade":1,)"
    R"("dataEmissao":"01.12.2026","dataVencimento":"31.12.2026","valorOriginal":150.5,"valorAbatimento":0,)"
    R"("quantidadeDiasProtesto":0,"codigoAceite":"N","codigoTipoTitulo":2,"descricaoTipoTitulo":"DM",)"
    R"("indicadorPermissaoRecebimentoParcial":"N","campoUtilizacaoBeneficiario":"NF 10",)"
    R"("numeroTituloBeneficiario":"NF 10","numeroTituloCliente":"00012345670000000001",)"
    R"("mensagemBloquetoOcorrencia":"","pagador":{"tipoInscricao":1,"numeroInscricao":12345678909,)"
    R"("nome":"Maria Silva","endereco":"Rua A 10","cep":90000000,"cidade":"Porto Alegre","bairro":"Centro",)"
    R"("uf":"RS"},"indicadorPix":"N"})";

// The answer that accepts the plain title. Its numero has to equal the number sent, or the answer
// is rejected as being for another title. The leading zeros of codigoCliente are there to be
// dropped on reading, and other tests cut or alter this text to make bad answers.
const std::string kRegistrado =
    R"({"numero":"00012345670000000001","numeroCarteira":17,"numeroVariacaoCarteira":19,)"
    R"("codigoCliente":"000123","linhaDigitavel":"00190000090123456700000000117814800000015050",)"
    R"("codigoBarraNumerico":"00198148000000150500000001234567000000000117","numeroContratoCobranca":"1999",)"
    R"("urlImagemBoleto":"https://bb/img","qrCode":{"url":"pix.bb/qr","txId":"TX1","emv":"000201"}})";

// Adds the bank's own credentials, agreement and routes to the shared fixture. The test framework
// builds a new object for each test, so settings changed in one test do not reach the next.
class BancoBrasilApiTest : public BancoApiTest {
protected:
    // The shared setup has to run first because it creates the simulation that the routes are
    // added to. The client id and secret given to the routes are the same ones the setup stores in
    // the beneficiary. The secret holds & and =, which have a meaning of their own in form and
    // query text.
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoDoBrasilAPI, QStringLiteral("TBoletoW_BancoBrasil_API"));
        simularBancoBrasil(*sim, "cliente-1", "segredo&cliente=XYZ", kChave);
        TRUVeCedente* c = boleto.Cedente();
        c->Convenio = QStringLiteral("1234567");
        c->Modalidade = QStringLiteral("19");
        c->CedenteWS().SetKeyUser(QString::fromLatin1(kChave));
        c->CedenteWS().SetScope(QStringLiteral("cobrancas.boletos-requisicao"));
    }
    // Hides the base version and fixes its prefix, so the token request under /oauth/ does not
    // count as a second request.
    BancoRequisicao unica() { return BancoApiTest::unica("/cobrancas/"); }
    // The operation stays set until the next call; clearing the titles and the simulation does not
    // bring back the earlier one.
    void operacao(TOperacao op) { boleto.Configuracoes().WebService.Operacao = op; }
    // The one request the send made to the collection routes.
};

// Each case changes the plain title a little and names the parts of the golden body that must
// change with it. Anything not named has to stay exactly as in the plain registration, so a field
// that appears by accident fails too.
TEST_F(BancoBrasilApiTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        // Pairs of old and new text, applied in order to the first match. Old text that is not
        // found fails the test, so a pair cannot silently stop having an effect when the golden
        // body changes.
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    // Rising dates before the due date of 31.12.2026, one for each discount.
    const QDate d1(2026, 12, 20), d2(2026, 12, 25), d3(2026, 12, 28);
    // Captures type and days by value, because the returned function runs long after this call has
    // ended.
    auto protesto = [](TRUVeTipoDiasIntrucao tipo, int dias) {
        return [=](TRUVeTitulo* t) {
            t->SetTipoDiasProtesto(tipo);
            t->SetDiasDeProtesto(dias);
        };
    };
    // The order of the rows matters twice. The monthly interest row is picked again by its index
    // after the loop, and the last row changes the beneficiary, which nothing resets, so a row
    // placed after it would be sent with PIX and the bound title setting still on.
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"4 working days",
         protesto(TRUVeTipoDiasIntrucao::diUteis, 4),
         {{R"("quantidadeDiasProtesto":0)", R"("quantidadeDiasProtesto":4)"}}},
        {"35 calendar days",
         protesto(TRUVeTipoDiasIntrucao::diCorridos, 35),
         {{R"("quantidadeDiasProtesto":0)", R"("quantidadeDiasProtesto":35)"}}},
        {"days without a protest date",
         [](TRUVeTitulo* t) {
             // Without a due date the days derive no protest date.
             t->SetVencimento(QDate());
             t->SetDiasDeProtesto(10);
             // With no protest date the ten days are not sent: quantidadeDiasProtesto stays 0 in
             // the expected body and only the due date becomes empty.
             EXPECT_FALSE(t->DataProtesto().isValid());
         },
         {{R"("dataVencimento":"31.12.2026")", R"("dataVencimento":"")"}}},
        {"free field keeps letters, digits and hyphen",
         [](TRUVeTitulo* t) { t->NumeroDocumento = QStringLiteral("nf-123/ç"); },
         {{R"("campoUtilizacaoBeneficiario":"NF 10","numeroTituloBeneficiario":"NF 10")",
           R"("campoUtilizacaoBeneficiario":"NF-123","numeroTituloBeneficiario":"NF-123/Ç")"}}},
        {"document number when there is no own number",
         [](TRUVeTitulo* t) { t->NumeroDocumento = QStringLiteral("abc"); },
         {{R"("campoUtilizacaoBeneficiario":"NF 10","numeroTituloBeneficiario":"NF 10")",
           R"("campoUtilizacaoBeneficiario":"ABC","numeroTituloBeneficiario":"ABC")"}}},
        {"three discounts",
         [&](TRUVeTitulo* t) {
             // A fixed discount goes out as tipo 1 with its figure under valor.
             t->DataDesconto = d1, t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto = Currency(5);
             // A percentage goes out as tipo 2 with its figure under porcentagem, so mixing both
             // kinds shows that type and key are chosen for each discount by itself.
             t->DataDesconto2 = d2, t->TipoDesconto2 = TRUVeTipoDesconto::tdPercentualAteDataInformada;
             t->ValorDesconto2 = Currency(1.5);
             t->DataDesconto3 = d3, t->TipoDesconto3 = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->ValorDesconto3 = Currency(2.25);
         },
         {{R"("mensagemBloquetoOcorrencia":"",)",
           R"("mensagemBloquetoOcorrencia":"","desconto":{"tipo":1,"dataExpiracao":"20.12.2026","valor":5},)"
           R"("segundoDesconto":{"tipo":2,"dataExpiracao":"25.12.2026","porcentagem":1.5},)"
           R"("terceiroDesconto":{"tipo":1,"dataExpiracao":"28.12.2026","valor":2.25},)"}}},
        {"monthly interest rate without a code",
         [](TRUVeTitulo* t) {
             // Only the enumerated kind is set and the text code is left empty. The send derives
             // type 2 from the kind and also writes "2" back into the title, which is checked
             // after the loop.
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
             t->ValorMoraJuros = 2;
         },
         {{R"("mensagemBloquetoOcorrencia":"",)",
           R"("mensagemBloquetoOcorrencia":"","jurosMora":{"tipo":2,"porcentagem":2},)"}}},
        {"fixed fine",
         [](TRUVeTitulo* t) {
             t->DataMulta = QDate(2027, 1, 1);
             t->PercentualMulta = 3.5;
             // Turns the 3.5 held in PercentualMulta into an amount: it is sent as tipo 1 with
             // valor. Without this flag the figure is a rate, as the alteration of the fine shows
             // with type 2.
             t->MultaValorFixo = true;
         },
         {{R"("mensagemBloquetoOcorrencia":"",)",
           R"("mensagemBloquetoOcorrencia":"","multa":{"tipo":1,"data":"01.01.2027","valor":3.5},)"}}},
        {"guarantor",
         [](TRUVeTitulo* t) {
             // The punctuation is dropped and the document goes out as the number 11222333000181
             // with tipoInscricao 2, where the payer's eleven-digit document gets 1.
             t->Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("11.222.333/0001-81");
             t->Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista SA");
         },
         {{R"("uf":"RS"},)",
           R"("uf":"RS"},"beneficiarioFinal":{"tipoInscricao":2,"numeroInscricao":11222333000181,)"
           R"("nome":"Avalista SA"},)"}}},
        {"negativation",
         [](TRUVeTitulo* t) {
             t->SetDiasDeNegativacao(30);
             // Held as text but sent as the bare number 10, without quotes.
             t->OrgaoNegativador = QStringLiteral("10");
         },
         {{R"("indicadorPix")", R"("quantidadeDiasNegativacao":30,"orgaoNegativador":10,"indicadorPix")"}}},
        {"pix, accepted late, any amount, bound title",
         [this](TRUVeTitulo* t) {
             // These two settings belong to the beneficiary and not to the title, so they outlive
             // the clearing of the list.
             boleto.Cedente()->CedenteWS().IndicadorPix = true;
             boleto.Cedente()->CaracTitulo = TRUVeCaracTitulo::tcVinculada;
             // The limit is sent as days after the due date: from 31.12.2026 to 30.01.2027 is 30,
             // the expected numeroDiasLimiteRecebimento.
             t->DataLimitePagto = QDate(2027, 1, 30);
             t->TipoPagamento = TTipo_Pagamento::tpAceita_Qualquer_Valor;
             t->Aceite = TRUVeAceiteTitulo::atSim;
         },
         {{R"("codigoModalidade":1)", R"("codigoModalidade":4)"},
          {R"("quantidadeDiasProtesto":0,"codigoAceite":"N")",
           R"("quantidadeDiasProtesto":0,"indicadorAceiteTituloVencido":"S","numeroDiasLimiteRecebimento":30,)"
           R"("codigoAceite":"A")"},
          {R"("indicadorPermissaoRecebimentoParcial":"N")", R"("indicadorPermissaoRecebimentoParcial":"S")"},
          {R"("indicadorPix":"N")", R"("indicadorPix":"S")"}}},
    };
    for (const Caso& c : casos) {
        // Comes before the answer is registered, since it also wipes the simulation's answers. It
        // leaves one title and one recorded request for each case.
        recomecar();
        c.preparar(titulo());
        sim->responder(kBoletos, json(201, kRegistrado));
        EXPECT_TRUE(boleto.Enviar()) << c.nome;
        const BancoRequisicao r = unica();
        EXPECT_EQ(r.method, "POST") << c.nome;
        EXPECT_EQ(r.target, "/cobrancas/v2/boletos?gw-dev-app-key=chave-dev-XYZ") << c.nome;
        // Compares the body as text, so the order of the fields, the way numbers are written and
        // the absence of optional objects are all part of the check.
        EXPECT_EQ(r.body, trocar(kRegistro, c.trocas)) << c.nome;
    }
    // The list now holds just the title of the last row, which sets no interest.
    EXPECT_TRUE(boleto.ListadeBoletos()[0]->CodigoMora().isEmpty()); // untouched without interest
    recomecar();
    // Index 7 is the monthly interest row; a row inserted before it would shift this index. The
    // beneficiary still has the last row's settings here, which does not matter because the body
    // is not compared.
    casos[7].preparar(titulo());
    sim->responder(kBoletos, json(201, kRegistrado));
    boleto.Enviar();
    EXPECT_EQ(boleto.ListadeBoletos()[0]->CodigoMora(), QStringLiteral("2"));
}

// The values sit outside the accepted periods on different sides. Working days run from 3 to 5, so
// 2 is too few and 10 too many. Calendar days are 6 to 29, 35, 40 or 45, so 4 is too few and 30
// falls in the gap. The same 4 is accepted as working days in the registration test, so the type
// has to be looked at together with the number.
TEST_F(BancoBrasilApiTest, ProtestPeriodsTheBankRefusesAreNotSent) {
    const std::pair<TRUVeTipoDiasIntrucao, int> recusados[] = {{TRUVeTipoDiasIntrucao::diCorridos, 4},
                                                               {TRUVeTipoDiasIntrucao::diUteis, 2},
                                                               {TRUVeTipoDiasIntrucao::diUteis, 10},
                                                               {TRUVeTipoDiasIntrucao::diCorridos, 30}};
    for (const auto& [tipo, dias] : recusados) {
        recomecar();
        TRUVeTitulo* t = titulo();
        t->SetTipoDiasProtesto(tipo);
        t->SetDiasDeProtesto(dias);
        // The whole message is compared, its CRLF line ends included, so a change of wording in
        // the component has to be repeated here.
        EXPECT_EQ(falhaEnvio().toStdString(),
                  std::string("Erro: TBoletoW_BancoBrasil_API TipoDiasProtesto ou DataProtesto inválido.\r\n"
                              "Para DiasUteis: deve ser entre 3 e 5.\r\n"
                              "Para DiasCorridos: deve ser 6..29, 35, 40 ou 45.\r\n"
                              "https://developers.bb.com.br"))
            << dias;
        // Asks for requests on any path: the refusal has to come before a token is fetched.
        EXPECT_TRUE(sim->requisicoes().empty()) << dias;
    }
}

// Two titles in one send show what is repeated for each request and what is shared: the partner
// header and the bearer token go with both, while the token itself is fetched once.
TEST_F(BancoBrasilApiTest, PartnerHeaderOncePerRequestAndTheKeyNeverShown) {
    // The source of the partner header's value.
    boleto.KeySoftwareHouse = QStringLiteral("12345678000199");
    titulo(QStringLiteral("1"));
    titulo(QStringLiteral("2"));
    sim->responder(kBoletos, json(201, kRegistrado));
    boleto.Enviar();
    const std::vector<BancoRequisicao> r = sim->requisicoes(kBoletos.toStdString());
    ASSERT_EQ(r.size(), 2u);
    for (const BancoRequisicao& x : r) {
        // Counted by walking the headers, since a lookup by name gives a single value and would
        // not reveal a header sent twice.
        int vezes = 0;
        for (const auto& [nome, valor] : x.headers)
            if (nome == "x-bb-portal-devx-cnpj-parceiro") {
                ++vezes;
                EXPECT_EQ(valor, "12345678000199");
            }
        EXPECT_EQ(vezes, 1);
        EXPECT_EQ(x.header("Authorization"), "Bearer tok-bb");
    }
    EXPECT_EQ(sim->requisicoes("/oauth/token").size(), 1u); // one token for both
    // The next check makes this one meaningful: the parameter's name is in the log, so the URL was
    // written there and only the key's value was left out.
    EXPECT_FALSE(lerLog().contains(QString::fromLatin1(kChave)));
    EXPECT_TRUE(lerLog().contains(QStringLiteral("gw-dev-app-key=")));

    // Nowhere to send to: the failure names no key either.
    boleto.ListadeBoletos().Clear();
    titulo();
    // A local port where no server is expected, so the connection itself fails. The change is made
    // in the fixture's copy and takes effect when that copy is registered again on the next line.
    servico.api[1] = QStringLiteral("https://127.0.0.1:1");
    definirServico();
    // A failure can surface as an exception, as the return's message or in its JSON, so the three
    // are joined and searched together.
    const QString falha = falhaEnvio() + retorno().MsgRetorno + boleto.ListadeBoletos()[0]->RetornoWeb().JSON;
    EXPECT_FALSE(falha.contains(QString::fromLatin1(kChave))) << falha.toStdString();
    // The log is searched again because the failed send has added to it.
    EXPECT_FALSE(lerLog().contains(QString::fromLatin1(kChave)));
}

// Each row is sent with its object due and, where the row allows it, once more with the object not
// due. An allowance of 10 gives the indicator followed by abatimento, while a title without
// allowance gives the indicator alone. For rows marked sempre the roles are swapped: the plain
// title already yields the object and the condition takes it away.
TEST_F(BancoBrasilApiTest, EachAlterationSendsItsIndicatorAndObject) {
    struct Caso {
        TO ocorrencia;
        const char* indicador;
        std::function<void(TRUVeTitulo*)>
            condicao;        // makes the object due (or, for the last rows, removes it)
        std::string objeto;  // what follows the indicator when due
        bool sempre = false; // the object goes with the plain title already
    };
    const QDate d1(2026, 12, 20), d2(2026, 12, 25), d3(2026, 12, 28);
    // Shared by the granting and the changing of discounts: the same title data has to come out
    // under different key names. The third discount is left unset and must not appear.
    auto doisDescontos = [=](TRUVeTitulo* t) {
        t->DataDesconto = d1, t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
        t->ValorDesconto = Currency(5);
        t->DataDesconto2 = d2, t->TipoDesconto2 = TRUVeTipoDesconto::tdPercentualAteDataInformada;
        t->ValorDesconto2 = Currency(2);
    };
    // A row with neither condition nor object stands for an instruction made of its indicator
    // alone. Cancelling and changing an allowance expect the same indicator and object, and the
    // discount date row sets the first and third dates to show that the missing second one is
    // skipped.
    const Caso casos[] = {
        {TO::toRemessaConcederAbatimento, "indicadorIncluirAbatimento",
         [](TRUVeTitulo* t) { t->ValorAbatimento = Currency(10); },
         R"(,"abatimento":{"valorAbatimento":10})"},
        {TO::toRemessaCancelarAbatimento, "indicadorAlterarAbatimento",
         [](TRUVeTitulo* t) { t->ValorAbatimento = Currency(7.25); },
         R"(,"alteracaoAbatimento":{"novoValorAbatimento":7.25})"},
        {TO::toRemessaAlterarValorAbatimento, "indicadorAlterarAbatimento",
         [](TRUVeTitulo* t) { t->ValorAbatimento = Currency(7.25); },
         R"(,"alteracaoAbatimento":{"novoValorAbatimento":7.25})"},
        {TO::toRemessaConcederDesconto, "indicadorAtribuirDesconto", doisDescontos,
         R"(,"desconto":{"tipoPrimeiroDesconto":1,"valorPrimeiroDesconto":5,"dataPrimeiroDesconto":"20.12.2026",)"
         R"("tipoSegundoDesconto":2,"percentualSegundoDesconto":2,"dataSegundoDesconto":"25.12.2026"})"},
        {TO::toRemessaAlterarDesconto, "indicadorAlterarDesconto", doisDescontos,
         R"(,"alteracaoDesconto":{"tipoPrimeiroDesconto":1,"novoValorPrimeiroDesconto":5,)"
         R"("novaDataLimitePrimeiroDesconto":"20.12.2026","tipoSegundoDesconto":2,"novoPercentualSegundoDesconto":2,)"
         R"("novaDataLimiteSegundoDesconto":"25.12.2026"})"},
        {TO::toRemessaNaoConcederDesconto, "indicadorAlterarDataDesconto",
         [=](TRUVeTitulo* t) { t->DataDesconto = d1, t->DataDesconto3 = d3; },
         R"(,"alteracaoDataDesconto":{"novaDataLimitePrimeiroDesconto":"20.12.2026",)"
         R"("novaDataLimiteTerceiroDesconto":"28.12.2026"})"},
        {TO::toRemessaAlterarVencimento, "indicadorNovaDataVencimento",
         [](TRUVeTitulo* t) { t->SetVencimento(QDate()); },
         R"(,"alteracaoData":{"novaDataVencimento":"31.12.2026"})", true},
        {TO::toRemessaProtestar, "indicadorProtestar", [](TRUVeTitulo* t) { t->SetDiasDeProtesto(5); },
         R"(,"protesto":{"quantidadeDiasProtesto":5})"},
        {TO::toRemessaSustarProtesto, "indicadorSustacaoProtesto", nullptr, ""},
        {TO::toRemessaCancelarInstrucaoProtesto, "indicadorCancelarProtesto", nullptr, ""},
        {TO::toRemessaDispensarJuros, "indicadorDispensarJuros", nullptr, ""},
        {TO::toRemessaAlterarNomeEnderecoSacado, "indicadorAlterarEnderecoPagador", nullptr,
         R"(,"alteracaoEndereco":{"enderecoPagador":"Rua A","bairroPagador":"Centro","cidadePagador":"Porto Alegre",)"
         R"("UFPagador":"RS","CEPPagador":"90000-000"})",
         true},
        {TO::toRemessaAlterarSeuNumero, "indicadorAlterarSeuNumero",
         [](TRUVeTitulo* t) { t->SeuNumero = QStringLiteral("S-1"); },
         R"(,"alteracaoSeuNumero":{"codigoSeuNumero":"S-1"})"},
        {TO::toRemessaCobrarJurosMora, "indicadorCobrarJuros",
         [](TRUVeTitulo* t) {
             // Here the text code is given directly and decides both the type and the key: "1"
             // becomes tipoJuros 1 with valorJuros.
             t->SetCodigoMora(QStringLiteral("1"));
             t->ValorMoraJuros = 0.5;
         },
         R"(,"juros":{"tipoJuros":1,"valorJuros":0.5})"},
        {TO::toRemessaAlterarMulta, "indicadorCobrarMulta",
         [](TRUVeTitulo* t) {
             // MultaValorFixo is left alone, so the 2 is sent as a rate: tipoMulta 2 with
             // taxaMulta.
             t->DataMulta = QDate(2027, 1, 1);
             t->PercentualMulta = 2;
         },
         R"(,"multa":{"tipoMulta":2,"dataInicioMulta":"01.01.2027","taxaMulta":2})"},
        {TO::toRemessaDispensarMulta, "indicadorDispensarMulta", nullptr, ""},
        {TO::toRemessaAlterarPrazoLimiteRecebimento, "indicadorAlterarPrazoBoletoVencido",
         [](TRUVeTitulo* t) { t->DataLimitePagto = QDate(2027, 1, 10); },
         R"(,"alteracaoPrazo":{"quantidadeDiasAceite":10})"},
        {TO::toRemessaNegativacaoSemProtesto, "indicadorNegativar",
         [](TRUVeTitulo* t) { t->SetDiasDeNegativacao(15); },
         R"(,"negativacao":{"quantidadeDiasNegativacao":15,"tipoNegativacao":1})"},
        {TO::toRemessaAlteracaoValorNominal, "indicadorNovoValorNominal",
         [](TRUVeTitulo* t) { t->SetValorDocumento(Currency()); },
         R"(,"alteracaoValor":{"novoValorNominal":150.5})", true},
    };
    // Set once for the whole test, as the clearing between sends keeps it.
    operacao(TOperacao::tpAltera);
    // Builds a new plain title, gives it the occurrence, applies the optional change and returns
    // the one request recorded. The request is returned by value, so it stays usable after the
    // next send clears the simulation.
    auto enviar = [&](TO ocorrencia, const std::function<void(TRUVeTitulo*)>& preparar) {
        recomecar();
        TRUVeTitulo* t = titulo();
        t->OcorrenciaOriginal.Tipo = ocorrencia;
        // Calling an empty std::function throws, and rows or sends without a change pass an empty
        // one.
        if (preparar)
            preparar(t);
        // An alteration goes to the title's own path, with the full twenty-character number
        // appended. The query with the key is not part of the registered path.
        sim->responder(kBoletos + QLatin1Char('/') + kNumero,
                       json(200, R"({"numeroContratoCobranca":"1999"})"));
        boleto.Enviar();
        return unica();
    };
    for (const Caso& c : casos) {
        // The fixed start of the alteration bodies: the agreement, then the indicator. What
        // follows is either the object or the closing brace.
        const std::string inicio = std::string(R"({"numeroConvenio":1234567,")") + c.indicador + R"(":"S")";
        // The form with the object: the change is applied unless the plain title is enough for it.
        const BancoRequisicao com = enviar(c.ocorrencia, c.sempre ? nullptr : c.condicao);
        EXPECT_EQ(com.method, "PATCH") << c.indicador;
        EXPECT_EQ(com.target, "/cobrancas/v2/boletos/00012345670000000001?gw-dev-app-key=chave-dev-XYZ");
        EXPECT_EQ(com.body, inicio + c.objeto + "}") << c.indicador;
        // Nothing to compare a second time when the row has no object, or when it gives no way of
        // removing it, as with the payer's address.
        if (c.objeto.empty() || !c.condicao)
            continue;
        // The opposite form: the object has to vanish completely and leave no empty braces or
        // stray comma behind.
        const BancoRequisicao sem = enviar(c.ocorrencia, c.sempre ? c.condicao : nullptr);
        EXPECT_EQ(sem.body, inicio + "}") << c.indicador;
    }
    // A write-off sent as an alteration has no indicator, so the body holds the agreement alone.
    EXPECT_EQ(enviar(TO::toRemessaBaixar, nullptr).body, R"({"numeroConvenio":1234567})");
}

// Checks only what is sent, so no answer is registered for these routes. The POST operations carry
// the agreement in the body, while the GET ones carry it in the query after the key and have no
// body.
TEST_F(BancoBrasilApiTest, WriteOffPixAndQueriesOfOneTitle) {
    struct Caso {
        TOperacao op;
        const char* metodo;
        std::string alvo;
        std::string corpo;
    };
    const std::string k = "?gw-dev-app-key=chave-dev-XYZ";
    const std::string n = "/cobrancas/v2/boletos/00012345670000000001";
    const Caso casos[] = {
        {TOperacao::tpBaixa, "POST", n + "/baixar" + k, R"({"numeroConvenio":1234567})"},
        {TOperacao::tpPIXCriar, "POST", n + "/gerar-pix" + k, R"({"numeroConvenio":1234567})"},
        {TOperacao::tpPIXCancelar, "POST", n + "/cancelar-pix" + k, R"({"numeroConvenio":1234567})"},
        {TOperacao::tpPIXConsultar, "GET", n + "/pix" + k + "&numeroConvenio=1234567", ""},
        {TOperacao::tpConsultaDetalhe, "GET", n + k + "&numeroConvenio=1234567", ""},
    };
    for (const Caso& c : casos) {
        recomecar();
        titulo();
        operacao(c.op);
        boleto.Enviar();
        const BancoRequisicao r = unica();
        EXPECT_EQ(r.method, c.metodo) << c.alvo;
        EXPECT_EQ(r.target, c.alvo);
        EXPECT_EQ(r.body, c.corpo) << c.alvo;
    }
    // A four-digit agreement: the number holds blanks, sent encoded.
    recomecar();
    // The number keeps its twenty characters: 4321 padded to ten digits, three blanks, then the
    // title number in seven digits. Each blank has to become %20 to be valid in the path.
    boleto.Cedente()->Convenio = QStringLiteral("4321");
    titulo();
    operacao(TOperacao::tpBaixa);
    boleto.Enviar();
    EXPECT_EQ(unica().target, "/cobrancas/v2/boletos/0000004321%20%20%200000001/baixar" + k);
}

TEST_F(BancoBrasilApiTest, RequestsRefusedBeforeAnythingIsSent) {
    struct Caso {
        TOperacao op;
        std::function<void()> preparar;
        QString mensagem;
    };
    // A reference into the component's settings, so what a row changes through it is what the next
    // send reads.
    TRUVeBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService.Filtro;
    const Caso casos[] = {
        {TOperacao::tpCancelar, nullptr,
         QStringLiteral("TBoletoW_BancoBrasil_APIOperação CANCELAR_BOLETO nao Implementado para este Banco")},
        {TOperacao::tpTicket, nullptr,
         QStringLiteral("TBoletoW_BancoBrasil_APIOperação GERA_TICKET nao Implementado para este Banco")},
        {TOperacao::tpConsulta, [&] { f.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbNenhum; },
         QStringLiteral(
             "TBoletoW_BancoBrasil_API Obrigatório informar o indicadorSituacao diferente de isbNenhum. ")},
    };
    for (const Caso& c : casos) {
        boleto.ListadeBoletos().Clear();
        // The list query works from the filter alone, so it is refused here with no title present.
        if (c.op != TOperacao::tpConsulta)
            titulo();
        operacao(c.op);
        if (c.preparar)
            c.preparar();
        // The message is compared in full, with the "Erro: " prefix added in front of the row's
        // text.
        EXPECT_EQ(falhaEnvio().toStdString(), "Erro: " + c.mensagem.toStdString());
    }
    // The simulation is not cleared in this loop, so one check at the end covers the rows
    // together.
    EXPECT_TRUE(sim->requisicoes().empty());
}

// Fills nearly the whole filter and compares the full target, which fixes the order of the
// parameters, the day.month.year dates and the letters sent for the enumerated values.
TEST_F(BancoBrasilApiTest, ListQueryParameters) {
    operacao(TOperacao::tpConsulta);
    TRUVeBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService.Filtro;
    f.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbBaixado;
    f.contaCaucao = 3;
    f.carteira = 17;
    f.carteiraVariacao = 19;
    f.modalidadeCobranca = 1;
    f.dataVencimento()->DataInicio = QDate(2026, 12, 1);
    f.dataVencimento()->DataFinal = QDate(2026, 12, 31);
    // Only the start of the registration range and only the end of the movement range are given. A
    // missing end is left out of the query instead of being sent empty.
    f.dataRegistro()->DataInicio = QDate(2026, 11, 2);
    f.dataMovimento()->DataFinal = QDate(2026, 12, 3);
    f.codigoEstadoTituloCobranca = 6;
    f.boletoVencido = TRUVeIndicadorBoletoVencido::ibvNao;
    f.indiceContinuidade = 300;
    // The payer's document is split before its last two digits: 11222333000181 gives 112223330001
    // and 81, and 12345678909 gives 123456789 and 09. The length selects the parameter names, and
    // the zero of 09 has to survive.
    const std::pair<QString, std::string> pagadores[] = {
        {QStringLiteral("11.222.333/0001-81"), "cnpjPagador=112223330001&digitoCNPJPagador=81"},
        {QStringLiteral("123.456.789-09"), "cpfPagador=123456789&digitoCPFPagador=09"}};
    for (const auto& [documento, pagador] : pagadores) {
        // Forgets the previous request, as the check below accepts one only. The filter stays as
        // it was apart from the payer.
        sim->reiniciar();
        f.cnpjCpfPagador = documento;
        boleto.Enviar();
        // Agency 0001 and account 00012347 lose their leading zeros and go out as 1 and 12347.
        EXPECT_EQ(
            unica().target,
            "/cobrancas/v2/boletos?gw-dev-app-key=chave-dev-XYZ&indicadorSituacao=B&contaCaucao=3&"
            "agenciaBeneficiario=1&contaBeneficiario=12347&carteiraConvenio=17&variacaoCarteiraConvenio=19&"
            "modalidadeCobranca=1&" +
                pagador +
                "&dataInicioVencimento=01.12.2026&dataFimVencimento=31.12.2026&dataInicioRegistro=02.11.2026&"
                "dataFimMovimento=03.12.2026&codigoEstadoTituloCobranca=6&boletoVencido=N&indice=300");
    }
}

// Covers the different error shapes the component has to bring into one list of rejections. In the
// single error object statusCode becomes the code, message the text and error the version. An
// empty body leaves the HTTP status as the code, with a fixed text for it.
TEST_F(BancoBrasilApiTest, ErrorAnswersBecomeRejections) {
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        QString rejeicoes; // "Codigo|Mensagem" a line
        QString versao;    // of the first rejection
        // When empty, the return's message is not checked for that row.
        QString msgRetorno;
    };
    const Caso casos[] = {
        {"erros with the message triple",
         json(
             400,
             R"({"erros":[{"codigoMensagem":"4874915","versaoMensagem":"1","textoMensagem":"Convênio inválido"}]})"),
         QStringLiteral("4874915|Convênio inválido"), QStringLiteral("1"), QString()},
        {"errors joined",
         json(
             401,
             R"({"errors":[{"code":"401","message":"Token expirado"},{"code":"403","message":"Sem acesso"}]})"),
         QStringLiteral("401|Token expirado\n403|Sem acesso"), QString(),
         QStringLiteral("Token expirado, Sem acesso")},
        {"error alone", json(500, R"({"statusCode":500,"error":"Internal","message":"falhou"})"),
         QStringLiteral("500|falhou"), QStringLiteral("Internal"), QString()},
        {"empty 404",
         {404, "application/json", ""},
         QStringLiteral("404|NÃO ENCONTRADO. O servidor não conseguiu encontrar o recurso solicitado."),
         QString(),
         QString()},
        {"empty 503",
         {503, "application/json", ""},
         QStringLiteral(
             "503|SERVIÇO INDISPONÍVEL. O servidor está impossibilitado de lidar com a requisição no "
             "momento. Tente mais tarde."),
         QStringLiteral("ERRO INTERNO BB"),
         QString()},
    };
    for (const Caso& c : casos) {
        // The reference points into the title list and is good until the next pass clears it.
        const TRUVeBoletoRetornoWS& r = enviarTitulo(kBoletos, c.resposta);
        EXPECT_EQ(mensagens(r), c.rejeicoes) << c.nome;
        // Only the first rejection is checked, also for the row that produces two.
        EXPECT_EQ(r.ListaRejeicao()[0]->Versao, c.versao) << c.nome;
        EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        if (!c.msgRetorno.isEmpty())
            EXPECT_EQ(r.MsgRetorno, c.msgRetorno);
    }
}

TEST_F(BancoBrasilApiTest, RegistrationAndPixAnswers) {
    titulo();
    sim->responder(kBoletos, json(201, kRegistrado));
    boleto.Enviar();
    // A reference to the title's return, so the lines below read what the send has stored there.
    const TRUVeBoletoDadosRet& d = retorno().DadosRet;
    EXPECT_EQ(retorno().ListaRejeicao().Count(), 0);
    EXPECT_EQ(d.IDBoleto.CodBarras, QStringLiteral("00198148000000150500000001234567000000000117"));
    EXPECT_EQ(d.TituloRet.LinhaDig, QStringLiteral("00190000090123456700000000117814800000015050"));
    EXPECT_EQ(d.TituloRet.NossoNumero, kNumero);
    // The last ten characters of the bank's number without their leading zeros: 0000000001 gives
    // 1.
    EXPECT_EQ(d.TituloRet.NossoNumeroCorrespondente, QStringLiteral("1"));
    // The answer holds "000123"; the leading zeros are dropped.
    EXPECT_EQ(d.TituloRet.CodigoCliente, QStringLiteral("123"));
    EXPECT_EQ(d.TituloRet.Modalidade, 19);
    EXPECT_EQ(d.TituloRet.Contrato, QStringLiteral("1999"));
    // Joined so that one comparison covers the address, the transaction id and the payload.
    EXPECT_EQ(d.TituloRet.UrlPix + d.TituloRet.TxId + d.TituloRet.EMV, QStringLiteral("pix.bb/qrTX1000201"));

    // The PIX answers come in both forms.
    operacao(TOperacao::tpPIXCriar);
    // One form has flat keys with a dot in their names, the other a nested object; both have to
    // fill the same three fields.
    const std::string formas[] = {R"({"qrCode.url":"u1","qrCode.txId":"t1","qrCode.emv":"e1"})",
                                  R"({"qrCode":{"url":"u1","txId":"t1","emv":"e1"}})"};
    for (const std::string& f : formas) {
        // Clears the simulation but keeps the title, so the PIX answers are read into the return
        // of the title registered above.
        sim->reiniciar();
        sim->responder(kBoletos + QLatin1Char('/') + kNumero + QStringLiteral("/gerar-pix"), json(200, f));
        boleto.Enviar();
        const TRUVeBoletoTituloRet& t = retorno().DadosRet.TituloRet;
        EXPECT_EQ(t.UrlPix + t.TxId + t.EMV, QStringLiteral("u1t1e1")) << f;
    }
}

// Sends the same title once for each pair of codes and checks the state's text inside the loop.
// The remaining fields are the same in the answers, so they are checked once afterwards.
TEST_F(BancoBrasilApiTest, DetailAnswerWithItsStateTables) {
    operacao(TOperacao::tpConsultaDetalhe);
    titulo();
    const QString caminho = kBoletos + QLatin1Char('/') + kNumero;
    // A template for QString::arg, with %1 for the state and %2 for the write-off type. Amounts
    // come both as numbers and as text, as in "152.75", and both forms have to be read.
    const std::string detalhe =
        R"({"id":"00012345670000000001","textoCodigoBarrasTituloCobranca":"00198148000000150500000001234567000000000117",)"
        R"("codigoLinhaDigitavel":"0019","numeroCarteiraCobranca":17,"numeroVariacaoCarteiraCobranca":19,)"
        R"("dataRegistroTituloCobranca":"02.12.2026","dataVencimentoTituloCobranca":"31.12.2026",)"
        R"("dataRecebimentoTitulo":"30.12.2026","valorOriginalTituloCobranca":150.5,"valorPagoSacado":"152.75",)"
        R"("valorMultaRecebido":2.25,"codigoEstadoTituloCobranca":%1,"codigoTipoBaixaTitulo":%2,)"
        R"("codigoOcorrenciaCartorio":"007","nomeSacadoCobranca":"MARIA SILVA"})";
    struct Caso {
        int estado, baixa;
        QString texto;
    };
    // The last pair has no text to show, yet its code must still be kept, so an unknown state is
    // not lost.
    const Caso casos[] = {{6, 0, QStringLiteral("LIQUIDADO")},
                          {7, 11, QStringLiteral("COMANDADA CLIENTE - ON-LINE")},
                          {80, 0, QStringLiteral("EM PROCESSAMENTO (ESTADO TRANSITÓRIO")},
                          {20, 3, QString()}};
    for (const Caso& c : casos) {
        sim->reiniciar();
        // The title is reused, so a text left over from the previous pair could otherwise be taken
        // for this answer's.
        retorno().DadosRet.TituloRet.EstadoTituloCobranca.clear();
        // Each arg call fills the lowest marker left, so the state has to be given before the
        // write-off type.
        sim->responder(caminho,
                       json(200, QString::fromStdString(detalhe).arg(c.estado).arg(c.baixa).toStdString()));
        boleto.Enviar();
        const TRUVeBoletoTituloRet& t = retorno().DadosRet.TituloRet;
        EXPECT_EQ(t.EstadoTituloCobranca, c.texto) << c.estado;
        EXPECT_EQ(t.CodigoEstadoTituloCobranca, QString::number(c.estado));
    }
    // The return still holds the last pair's answer.
    const TRUVeBoletoTituloRet& t = retorno().DadosRet.TituloRet;
    EXPECT_EQ(t.NossoNumeroCorrespondente, QStringLiteral("1"));
    EXPECT_EQ(t.Carteira, QStringLiteral("17"));
    EXPECT_EQ(t.DataRegistro, QDate(2026, 12, 2));
    // The answer has no movement date of its own; the registration date of 02.12.2026 fills both
    // fields.
    EXPECT_EQ(t.DataMovimento, QDate(2026, 12, 2));
    EXPECT_EQ(t.Vencimento, QDate(2026, 12, 31));
    // Comes from dataRecebimentoTitulo, the one field in the answer with 30.12.2026.
    EXPECT_EQ(t.DataBaixa, QDate(2026, 12, 30));
    EXPECT_EQ(t.ValorDocumento, Currency(150.5));
    EXPECT_EQ(t.ValorPago, Currency(152.75));
    // The answer gives the fine as an amount received, so the flag has to say that the 2.25 in
    // PercentualMulta is money and not a rate.
    EXPECT_TRUE(t.MultaValorFixo);
    EXPECT_EQ(t.PercentualMulta, 2.25);
    // Read from "007", with the leading zeros dropped.
    EXPECT_EQ(t.CodigoOcorrenciaCartorio, QStringLiteral("7"));
    EXPECT_EQ(t.Sacado.NomeSacado, QStringLiteral("MARIA SILVA"));

    // A date in another form is named, not read as none.
    sim->reiniciar();
    sim->responder(caminho,
                   json(200, R"({"id":"00012345670000000001","dataVencimentoTituloCobranca":"2026-12-31"})"));
    boleto.Enviar();
    // The rejection has to contain the name of the field, so a reader can tell which date was not
    // understood.
    EXPECT_TRUE(mensagens(retorno()).contains(QStringLiteral("dataVencimentoTituloCobranca")));
}

// The three records carry different fields, so the reading must cope with missing ones. The
// continuation data stands once in the answer, outside the records, and has to be copied to each
// of them.
TEST_F(BancoBrasilApiTest, ListAnswerWithThreeTitles) {
    operacao(TOperacao::tpConsulta);
    // A query needs a situation other than isbNenhum, or it is refused before it is sent.
    boleto.Configuracoes().WebService.Filtro.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto;
    sim->responder(kBoletos,
                   json(200,
                        R"({"indicadorContinuidade":"S","proximoIndice":300,"boletos":[)"
                        R"({"numeroBoletoBB":"00012345670000000001","dataVencimento":"31.12.2026",)"
                        R"("valorOriginal":150.5,"carteiraConvenio":"17","codigoEstadoTituloCobranca":"01",)"
                        R"("estadoTituloCobranca":"Normal"},)"
                        R"({"numeroBoletoBB":"00012345670000000022","valorOriginal":10},)"
                        R"({"numeroBoletoBB":"00012345670000000333","valorAtual":"20.10"}]})"));
    EXPECT_TRUE(boleto.Enviar());
    // Query results go to this separate list and not to the returns of titles, of which there are
    // none here.
    TListaRUVeBoletoRetornoWS& lista = boleto.ListaConsultaRetornoWeb();
    // Stops the test when the count differs, as the lines below index up to the third entry.
    ASSERT_EQ(lista.Count(), 3);
    const QString numeros[] = {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("333")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lista[i]->indicadorContinuidade);
        EXPECT_EQ(lista[i]->proximoIndice, 300);
        EXPECT_EQ(lista[i]->DadosRet.TituloRet.NossoNumeroCorrespondente, numeros[i]);
    }
    const TRUVeBoletoTituloRet& t = lista[0]->DadosRet.TituloRet;
    EXPECT_EQ(t.Vencimento, QDate(2026, 12, 31));
    // Kept as the text received, with its leading zero, unlike the registry office code of the
    // detail answer.
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("01"));
    EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("Normal"));
    // Compared with the framework's small tolerance for doubles, since 20.1 has no exact binary
    // form.
    EXPECT_DOUBLE_EQ(double(lista[2]->DadosRet.TituloRet.ValorAtual), 20.1);
}

// Needs no fixture because the function is static and works on text alone.
TEST(BancoBrasilApiNumero, TwentyCharactersGiveTheTitleNumber) {
    // Twenty characters lose the first ten and then the leading zeros, but ten zeros still give
    // "0" and not an empty text. Any other length shown here, nineteen or none, gives an empty
    // result instead of a number cut at the wrong place.
    const std::pair<const char*, const char*> casos[] = {{"00012345670000000001", "1"},
                                                         {"00012345670000000000", "0"},
                                                         {"00012345671234567890", "1234567890"},
                                                         {"0001234567000000001", ""},
                                                         {"", ""}};
    for (const auto& [numero, esperado] : casos)
        EXPECT_EQ(TRetornoEnvio_BancoBrasil_API::TrataNossoNumero(QString::fromLatin1(numero)),
                  QString::fromLatin1(esperado))
            << numero;
}

// The rows fail at different stages: a page that is not JSON despite its status 200, JSON cut
// after 80 bytes, a whole answer for number 99 when 1 was sent, and the right number without its
// digitable line. The last text of each row has to appear among the rejections, so an answer
// refused for another reason fails as well.
TEST_F(BancoBrasilApiTest, HostileAnswersRegisterNothing) {
    conferirHostis(kBoletos,
                   {
                       {"html with 200", {200, "text/html", "<html><body>Manutenção</body></html>"}, "HTML"},
                       {"truncated json", json(201, kRegistrado.substr(0, 80)), "incompleta"},
                       {"another title",
                        json(201, trocar(kRegistrado, {{R"("numero":"00012345670000000001")",
                                                        R"("numero":"00012345670000000099")"}})),
                        "00012345670000000099"},
                       {"no digitable line",
                        json(201, R"({"numero":"00012345670000000001","codigoBarraNumerico":"0019"})"),
                        "código de barras"},
                   });
}

// The bank's addresses come from the settings only: an environment without its API or token host sends
// nothing, the token request included, and the failure names the file, section and keys to fill in.
TEST_F(BancoBrasilApiTest, WithoutTheBanksAddressesNothingIsSent) {
    // The first pass lacks the API hosts and the second the token hosts, so each kind is shown to
    // be required by itself.
    for (const bool semToken : {false, true}) {
        SCOPED_TRACE(semToken ? "no token host" : "no API host");
        recomecar();
        // The three entries are emptied together, so the outcome does not depend on which of them
        // the current settings select.
        for (int i = 0; i < 3; ++i)
            (semToken ? servico.token[i] : servico.api[i]).clear();
        // The emptied hosts exist only in the fixture's copy until they are registered here.
        definirServico();
        titulo();
        // The failure may be raised or stored in the title's return, so both texts are searched.
        const QString falha = falhaEnvio() + retorno().MsgRetorno;
        EXPECT_TRUE(falha.contains(QStringLiteral("RUVeBoletoServicos.ini, seção TBoletoW_BancoBrasil_API")))
            << falha.toStdString();
        EXPECT_TRUE(falha.contains(QStringLiteral("(chaves Api"))) << falha.toStdString();
        // With only the API host missing the token host could still be reached, so this shows that
        // no token is requested for a send that cannot be completed.
        EXPECT_TRUE(sim->requisicoes().empty());
        // Puts the hosts back in the copy so that the next pass lacks one kind only. The entry
        // that was registered before the test is restored by the base fixture at the end.
        for (int i = 0; i < 3; ++i)
            servico.api[i] = servico.token[i] = sim->url(QString());
    }
}

} // namespace
} // namespace talvex::test
