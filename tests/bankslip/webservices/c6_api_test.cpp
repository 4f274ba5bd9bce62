/*
 * Exercises the C6 slip client against a simulated bank: the bodies and paths it sends, the checks
 * it makes before sending, and how it reads registrations, details and errors. Most tests go
 * through enviarC6, which resets the fixture, prepares one title, sets the answer and sends; the
 * request is then read with unica and the outcome from the returned object. Expected bodies are
 * derived from one plain registration by text replacement, and day counts in them are relative to
 * the due date 2026-12-31. The last test needs no bank and splits a payment line into its parts.
 */
#include "banco_api_test_support.h"
#include "bankslip/bankslip_text.h"
#include "bankslip/webservices/boleto_w_c6.h"
#include "rotas_c6_inter_sicredi.h"

#include <functional>

namespace talvex::test {
namespace {

using bankslip::ws::LinhaDigitavelExplodeInfo;
using bankslip::ws::TLinhaDigitavelInfo;

// The trailing slash is part of the registration path, and the id of a slip is appended directly
// to it.
const QString kSlipsC6 = QStringLiteral("/v1/bank_slips/");

// Body expected for the sample title without extras. Other cases are made from it by replacing
// text, so the order of its fields matters as much as the values.
const std::string kRegistroC6 =
    R"({"external_reference_id":"ABC123","amount":150.5,"due_date":"2026-12-31","payer":{"name":"Maria Silva",)"
    R"("tax_id":"12345678909","address":{"street":"Rua A","number":10,"complement":"","city":"Porto Alegre",)"
    R"("state":"RS","zip_code":"90000000"}}})";

// bar_code and digitable_line carry dots and a space on purpose, to show that the reader keeps the
// digits alone. external_reference_id repeats the SeuNumero of tituloC6; a different value makes
// the client reject the answer.
const std::string kRegistradoC6 =
    R"({"id":"c6-abc","external_reference_id":"ABC123","our_number":"0000000042","billing_scheme":"3",)"
    R"("bar_code":"33691.0000","digitable_line":"33690.00001 00000.000042","due_date":"2026-12-31"})";

class C6ApiTest : public BancoApiTest {
protected:
    // The secret contains "&" and "=", characters that would split a form body if they were sent
    // unencoded; the token test depends on it.
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoC6, QStringLiteral("TBoletoW_C6"));
        simularC6(*sim, "cliente-1", "segredo&cliente=XYZ");
    }
    // Passes the checks made before sending: wallet 15 and a SeuNumero of six letters and digits.
    // Tests of a refusal break one of these values at a time, or two to show which check comes
    // first.
    TRUVeTitulo* tituloC6() {
        TRUVeTitulo* t = titulo(QString());
        t->SetCarteira(QStringLiteral("15"));
        t->SeuNumero = QStringLiteral("ABC123");
        t->NossoNumeroCorrespondente = QStringLiteral("c6-abc");
        return t;
    }
    // One title prepared by `f`, sent under `op` and answered by `resposta`.
    TRUVeBoletoRetornoWS& enviarC6(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                                   const BancoResposta& resposta) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        f(tituloC6());
        // Later operations use the path of the slip, write-off and cancellation its cancel path,
        // and registration the collection. The one answer is set on the three of them, so
        // whichever path `op` selects receives it.
        sim->responder(kSlipsC6 + QStringLiteral("c6-abc"), resposta);
        sim->responder(kSlipsC6 + QStringLiteral("c6-abc/cancel"), resposta);
        sim->responder(kSlipsC6, resposta);
        boleto.Enviar();
        return retorno();
    }
    // Leaves the token request out, as that goes to /v1/auth. The qualified call reaches the base
    // version, which this one hides.
    BancoRequisicao unica() { return BancoApiTest::unica("/v1/bank_slips"); }
};

TEST_F(C6ApiTest, RegistrationBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };
    // Optional groups are written after the due date and before the payer. This text marks that
    // place, and depoisVencimento puts it back in front of what it inserts.
    const std::string antesPagador = R"("due_date":"2026-12-31",)";
    auto depoisVencimento = [&](const std::string& s) {
        return std::vector<std::pair<std::string, std::string>>{{antesPagador, antesPagador + s}};
    };
    // Builds a preparation step for one kind of interest. The inner lambda captures by copy
    // because the parameters are gone once the outer one returns. Without a date the expected
    // dead_line is 1; with 2027-01-03 it is 3, the days after 2026-12-31.
    auto juros = [](TRUVeCodigoJuros c, double v, QDate data = QDate()) {
        return [=](TRUVeTitulo* t) {
            t->CodigoMoraJuros = c;
            t->ValorMoraJuros = v;
            t->DataMoraJuros = data;
        };
    };
    // Interest is converted to what the bank takes, a monthly percentage "P" or a daily value "V":
    // a daily rate of 1 becomes 1 x 30 = 30, and a monthly value of 30 becomes 30 / 30 = 1.
    const Caso casos[] = {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"six message lines, one of 100 characters",
         [](TRUVeTitulo* t) {
             // Four lines at most are sent, trimmed and cut to 80 characters. The long line has 95
             // "x" and 5 "y", so 80 "x" remain, and "cinco" and "seis" are dropped.
             t->Mensagem = {QStringLiteral("  um"),  QString(95, QLatin1Char('x')) + QStringLiteral("yyyyy"),
                            QStringLiteral("tres"),  QStringLiteral("quatro"),
                            QStringLiteral("cinco"), QStringLiteral("seis")};
         },
         depoisVencimento(R"("instructions":["um",")" + std::string(80, 'x') + R"(","tres","quatro"],)")},
        {"blank message",
         [](TRUVeTitulo* t) {
             // Lines that are blank or null leave out the whole instructions key instead of
             // sending an empty list.
             t->Mensagem = {QStringLiteral("  "), QString()};
         },
         {}},
        {"daily rate 1 is 30 a month", juros(TRUVeCodigoJuros::cjTaxaDiaria, 1),
         depoisVencimento(R"("interest":{"type":"P","value":30,"dead_line":1},)")},
        {"monthly value 30 is 1 a day", juros(TRUVeCodigoJuros::cjValorMensal, 30),
         depoisVencimento(R"("interest":{"type":"V","value":1,"dead_line":1},)")},
        {"daily value from the third day", juros(TRUVeCodigoJuros::cjValorDia, 0.5, QDate(2027, 1, 3)),
         depoisVencimento(R"("interest":{"type":"V","value":0.5,"dead_line":3},)")},
        {"fixed fine and discounts",
         [](TRUVeTitulo* t) {
             t->PercentualMulta = 2;
             t->MultaValorFixo = true;
             // Two days after the due date, which gives dead_line 2. For fines the count runs
             // forward from the due date.
             t->DataMulta = QDate(2027, 1, 2);
             t->CodigoDesconto = TRUVeCodigoDesconto::cdValorFixo;
             t->ValorDesconto = Currency(5);
             // For discounts the count runs backwards: the 21st is 10 days before the 31st, and
             // the 30th below is 1 day before it.
             t->DataDesconto = QDate(2026, 12, 21);
             // Discounts are sent under named keys, so a third one without a second keeps the name
             // "third" and does not move up.
             t->ValorDesconto3 = Currency(1.25);
             t->DataDesconto3 = QDate(2026, 12, 30);
         },
         depoisVencimento(
             R"("discount":{"discount_type":"V","first":{"value":5,"dead_line":10},)"
             R"("third":{"value":1.25,"dead_line":1}},"fine":{"type":"V","value":2,"dead_line":2},)")},
        {"number 12A, long name, e-mail",
         [](TRUVeTitulo* t) {
             // The number field is numeric, so a house number with a letter goes out as 0.
             t->Sacado().Numero = QStringLiteral("12A");
             // The leading blank is dropped and 33 of the 40 letters remain.
             t->Sacado().NomeSacado = QStringLiteral(" ") + QString(40, QLatin1Char('N'));
             t->Sacado().Email = QStringLiteral("maria@exemplo.com.br");
             // This case has to stay last: the check after the loop reads the latest request, and
             // it proves the upper-casing just while the title sent last had "rs".
             t->Sacado().UF = QStringLiteral("rs");
         },
         {{R"("name":"Maria Silva")", R"("name":")" + std::string(33, 'N') + R"(")"},
          {R"("number":10)", R"("number":0)"},
          {R"("zip_code":"90000000"}})", R"("zip_code":"90000000"},"email":"maria@exemplo.com.br"})"}}},
    };
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarC6(TOperacao::tpInclui, c.preparar, json(201, kRegistradoC6));
        EXPECT_EQ(r.ListaRejeicao().Count(), 0) << c.nome << mensagens(r).toStdString();
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, "POST");
        EXPECT_EQ(q.target, "/v1/bank_slips/");
        EXPECT_EQ(q.header("Authorization"), "Bearer tok-c6");
        // With an empty replacement list this compares against the plain body itself.
        EXPECT_EQ(q.body, trocar(kRegistroC6, c.trocas)) << c.nome;
    }
    // The state goes upper-cased.
    EXPECT_NE(unica().body.find(R"("state":"RS")"), std::string::npos);
}

TEST_F(C6ApiTest, ChecksRunInOrderBeforeAnyRequest) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* mensagem;
    };
    // Shared by three cases: 11 characters exceed the limit of 10, a hyphen is outside the allowed
    // set, and an empty value is below the minimum of 1.
    const char* const seu = "Campo SeuNumero [a-zA-Z0-9] é inválido min. 1 max. 10!";
    const Caso casos[] = {
        {"11 characters", [](TRUVeTitulo* t) { t->SeuNumero = QStringLiteral("ABCDEFGHIJK"); }, seu},
        {"hyphen", [](TRUVeTitulo* t) { t->SeuNumero = QStringLiteral("AB-1"); }, seu},
        {"empty, before a wrong nosso número",
         [](TRUVeTitulo* t) {
             // Both fields are invalid here, and the message must name SeuNumero, which shows that
             // it is checked before the nosso número.
             t->SeuNumero.clear();
             t->SetNossoNumero(QStringLiteral("5"));
         },
         seu},
        {"nosso número 5", [](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("5")); },
         "Campo NossoNumero é inválido obrigatóriamente deve ser informado valor 0!"},
        {"wallet 17", [](TRUVeTitulo* t) { t->SetCarteira(QStringLiteral("17")); },
         "Campo Carteira é inválido obrigatóriamente deve ser informado valor 15."},
        {"CPF", [](TRUVeTitulo* t) { t->Sacado().CNPJCPF = QStringLiteral("123.456.789-00"); },
         "Campo CNPJCPF (CPF) do Pagador é inválido!"},
        {"CNPJ", [](TRUVeTitulo* t) { t->Sacado().CNPJCPF = QStringLiteral("11.222.333/0001-00"); },
         "Campo CNPJCPF (CNPJ) do Pagador é inválido!"},
        {"e-mail", [](TRUVeTitulo* t) { t->Sacado().Email = QStringLiteral("maria@@exemplo"); },
         "Campo Email do Pagador é inválido!"},
    };
    for (const Caso& c : casos) {
        recomecar();
        c.preparar(tituloC6());
        const QString falha = falhaEnvio();
        EXPECT_TRUE(falha.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << falha.toStdString();
        // Counts slip requests alone; a token request would not show up in this list.
        EXPECT_TRUE(sim->requisicoes("/v1/bank_slips/").empty()) << c.nome;
    }
}

TEST_F(C6ApiTest, LaterOperationsNameTheBanksId) {
    struct Caso {
        const char* nome;
        TOperacao op;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* metodo;
        const char* alvo;
        const char* corpo;
    };
    // Combines the kind of change with an optional extra step. `f` is empty by default and has to
    // be tested first, since calling an empty std::function throws.
    auto alterar = [](TRUVeTipoOcorrencia o, std::function<void(TRUVeTitulo*)> f = {}) {
        return [=](TRUVeTitulo* t) {
            t->OcorrenciaOriginal.Tipo = o;
            if (f)
                f(t);
        };
    };
    using O = TRUVeTipoOcorrencia;
    // For a change, the occurrence type of the title decides which part goes into the body: a new
    // due date sends due_date and nothing else, although the title has an amount too. With
    // interest of 0, or an occurrence such as a protest, an empty object is sent.
    const Caso casos[] = {
        {"due date", TOperacao::tpAltera, alterar(O::toRemessaAlterarVencimento), "PUT",
         "/v1/bank_slips/c6-abc", R"({"due_date":"2026-12-31"})"},
        {"amount", TOperacao::tpAltera, alterar(O::toRemessaAlterarValorTitulo), "PUT",
         "/v1/bank_slips/c6-abc", R"({"amount":150.5})"},
        {"interest of 0", TOperacao::tpAltera, alterar(O::toRemessaAlterarJurosMora), "PUT",
         "/v1/bank_slips/c6-abc", "{}"},
        {"fine", TOperacao::tpAltera,
         alterar(O::toRemessaAlterarMulta, [](TRUVeTitulo* t) { t->PercentualMulta = 2; }), "PUT",
         "/v1/bank_slips/c6-abc", R"({"fine":{"type":"P","value":2,"dead_line":1}})"},
        {"second discount alone", TOperacao::tpAltera,
         alterar(O::toRemessaAlterarDesconto,
                 [](TRUVeTitulo* t) {
                     t->CodigoDesconto = TRUVeCodigoDesconto::cdPercentual;
                     t->ValorDesconto2 = Currency(3);
                     // The 26th is 5 days before the due date of the 31st, hence dead_line 5.
                     t->DataDesconto2 = QDate(2026, 12, 26);
                 }),
         "PUT", "/v1/bank_slips/c6-abc",
         R"({"discount":{"discount_type":"P"},"second":{"value":3,"dead_line":5}})"},
        {"other occurrence", TOperacao::tpAltera, alterar(O::toRemessaProtestar), "PUT",
         "/v1/bank_slips/c6-abc", "{}"},
        {"write-off", TOperacao::tpBaixa, [](TRUVeTitulo*) {}, "PUT", "/v1/bank_slips/c6-abc/cancel", ""},
        {"cancel", TOperacao::tpCancelar, [](TRUVeTitulo*) {}, "PUT", "/v1/bank_slips/c6-abc/cancel", ""},
        {"detail", TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, "GET", "/v1/bank_slips/c6-abc", ""},
        {"id with a slash", TOperacao::tpConsultaDetalhe,
         [](TRUVeTitulo* t) { t->NossoNumeroCorrespondente = QStringLiteral("a/b"); }, "GET",
         "/v1/bank_slips/a%2Fb", ""},
    };
    for (const Caso& c : casos) {
        // The answer carries nothing but an id, because this loop looks at requests and not at
        // results. For the id "a/b" the slash must arrive as %2F; left as it is, it would split
        // the id into two path segments.
        enviarC6(c.op, c.preparar, json(200, R"({"id":"c6-abc"})"));
        const BancoRequisicao q = unica();
        EXPECT_EQ(q.method, c.metodo) << c.nome;
        EXPECT_EQ(q.target, c.alvo) << c.nome;
        EXPECT_EQ(q.body, c.corpo) << c.nome;
        // Checked for each operation in the table, the GET and the calls without a body included.
        EXPECT_EQ(q.header("partner-software-name"), "VavazarAVIz") << c.nome;
    }

    recomecar();
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    // The returned pointer is not needed: the call is made to put a title in the list, so that the
    // refusal comes from the operation and not from an empty list.
    tituloC6();
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("nao Implementado para este Banco")));
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpBaixa;
    // Works on the same title, as there has been no reset since the previous refusal. Without the
    // id of the bank there is no path to build, so the write-off stops before it is sent.
    boleto.ListadeBoletos()[0]->NossoNumeroCorrespondente.clear();
    EXPECT_TRUE(falhaEnvio().contains(QStringLiteral("NossoNumeroCorrespondente")));
    EXPECT_TRUE(sim->requisicoes("/v1/bank_slips/").empty());
}

TEST_F(C6ApiTest, RegistrationAnswerGivesTheBanksIdAndLine) {
    const TRUVeBoletoRetornoWS& r = enviarC6(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(201, kRegistradoC6));
    // An assertion that ends the test: after a rejection the fields below would be empty and their
    // failures would hide the cause.
    ASSERT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    EXPECT_EQ(t.NossoNumeroCorrespondente, QStringLiteral("c6-abc"));
    EXPECT_EQ(r.DadosRet.IDBoleto.IDBoleto, QStringLiteral("c6-abc"));
    // Reduced to digits: "33691.0000" loses its dot, and the payment line below loses two dots and
    // a space. The nosso número keeps its leading zeros because it is handled as text.
    EXPECT_EQ(t.CodBarras, QStringLiteral("336910000"));
    EXPECT_EQ(t.LinhaDig, QStringLiteral("336900000100000000042"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("0000000042"));
    // Derived from billing_scheme "3" in the answer.
    EXPECT_EQ(t.ResponsavelPelaEmissao, TRUVeResponEmissao::tbBancoEmite);
    EXPECT_EQ(t.Vencimento, QDate(2026, 12, 31));
}

TEST_F(C6ApiTest, DetailAnswerAndItsGroups) {
    // The due date here, 2027-05-10, differs from the one in the sample title. The dates expected
    // below can therefore come just from the answer and not from what was sent.
    const std::string detalhe =
        R"({"id":"c6-abc","bar_code":"3369","digitable_line":"33690","our_number":"42","billing_scheme":"1",)"
        R"("due_date":"2027-05-10","amount":150.5,"emission_date":"2027-04-01","status":"REGISTERED",)"
        R"("payments":[],"interest":{"type":"V","value":0.5,"dead_line":1},)"
        R"("fine":{"type":"V","value":2,"dead_line":3},)"
        R"("discount":{"discount_type":"V","first":{"value":5,"dead_line":10},"second":{"value":2,"dead_line":5}},)"
        R"("payer":{"name":"MARIA","tax_id":"12345678909","address":{"street":"Rua A","number":10,)"
        R"("city":"Porto Alegre","state":"RS","zip_code":"90000000"}}})";
    TRUVeBoletoRetornoWS& r = enviarC6(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, detalhe));
    ASSERT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    // An empty payments list means not paid: the amount is zero and the date stays invalid.
    EXPECT_EQ(t.ValorPago, Currency());
    EXPECT_FALSE(t.DataBaixa.isValid());
    EXPECT_EQ(t.DataRegistro, QDate(2027, 4, 1));
    EXPECT_EQ(t.EstadoTituloCobranca, QStringLiteral("REGISTERED"));
    EXPECT_TRUE(t.MultaValorFixo);
    EXPECT_EQ(t.ValorMulta, Currency(2));
    // Day counts are turned back into dates: 10 May plus 3 days for the fine, plus 1 day for the
    // interest.
    EXPECT_EQ(t.DataMulta, QDate(2027, 5, 13));
    // "V" is the daily value the writer sends.
    EXPECT_EQ(t.CodigoMoraJuros, TRUVeCodigoJuros::cjValorDia);
    EXPECT_EQ(t.ValorMoraJuros, Currency(0.5));
    EXPECT_EQ(t.DataMoraJuros, QDate(2027, 5, 11));
    EXPECT_EQ(t.CodigoDesconto, TRUVeCodigoDesconto::cdValorFixo);
    EXPECT_EQ(t.ValorDesconto, Currency(5));
    // Discount days are subtracted: 10 May minus 10 days is 30 April, and minus 5 days is 5 May
    // for the second one.
    EXPECT_EQ(t.DataDesconto, QDate(2027, 4, 30));
    EXPECT_EQ(t.ValorDesconto2, Currency(2));
    EXPECT_EQ(t.DataDesconto2, QDate(2027, 5, 5));
    EXPECT_EQ(t.Sacado.Numero, QStringLiteral("10"));
    EXPECT_EQ(t.ValorDocumento, Currency(150.5));

    const std::string pago =
        trocar(detalhe, {{R"("payments":[])", R"("payments":[{"date":"2027-05-09","amount":150.5}])"}});
    // Binding to a member of the result is valid because enviarC6 returns a reference to an object
    // that outlives the expression; returned by value, it would dangle.
    const TRUVeBoletoTituloRet& p = enviarC6(
                                        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, pago))
                                        .DadosRet.TituloRet;
    EXPECT_EQ(p.ValorPago, Currency(150.5));
    EXPECT_EQ(p.DataBaixa, QDate(2027, 5, 9));

    // A value that cannot be read is named, never taken as zero.
    const std::string torto = trocar(detalhe, {{R"("amount":150.5)", R"("amount":"cento")"}});
    EXPECT_TRUE(mensagens(enviarC6(
                              TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(200, torto)))
                    .contains(QStringLiteral("cento")));
}

TEST_F(C6ApiTest, RefusalsOfTheBank) {
    TRUVeBoletoRetornoWS& r = enviarC6(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        json(422, R"({"status":422,"correlation_id":"cid-9","title":"Dados inválidos",)"
                  R"("type":"validation","detail":"due_date no passado"})"));
    // Has to stop the test when it fails, since the next line takes the first element.
    ASSERT_EQ(r.ListaRejeicao().Count(), 1);
    const TRUVeBoletoRejeicao* j = r.ListaRejeicao()[0];
    EXPECT_EQ(j->Codigo, QStringLiteral("422"));
    // The correlation id has no field of its own and is kept in Versao behind a prefix. The other
    // parts are spread the same way: title to Mensagem, type to Campo and detail to Ocorrencia.
    EXPECT_EQ(j->Versao, QStringLiteral("Correlation_id:cid-9"));
    EXPECT_EQ(j->Mensagem, QStringLiteral("Dados inválidos"));
    EXPECT_EQ(j->Campo, QStringLiteral("validation"));
    EXPECT_EQ(j->Ocorrencia, QStringLiteral("due_date no passado"));
    // The title that was sent does have the id c6-abc, so an empty value here shows that a refusal
    // does not copy it into the result.
    EXPECT_TRUE(r.DadosRet.TituloRet.NossoNumeroCorrespondente.isEmpty());

    // Without "status" an error still is one.
    const TRUVeBoletoRetornoWS& s = enviarC6(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, json(500, R"({"message":"falha"})"));
    ASSERT_EQ(s.ListaRejeicao().Count(), 1);
    // The body offers no code, so the HTTP status takes its place.
    EXPECT_EQ(s.ListaRejeicao()[0]->Codigo, QStringLiteral("500"));
    EXPECT_TRUE(s.DadosRet.TituloRet.CodBarras.isEmpty());
}

TEST_F(C6ApiTest, HostileAnswersRegisterNothing) {
    struct Caso {
        const char* nome;
        BancoResposta resposta;
        const char* motivo;
    };
    // A complete and valid answer, held back for 2500 ms against a limit of 1000 ms. What is
    // tested is the wording: the request did go out, so a blind repeat could register the slip
    // twice.
    BancoResposta lenta = json(201, kRegistradoC6);
    lenta.atrasoMs = 2500;
    // Except for the page, the cut text and the delay, the entries change one field of a good
    // answer. The third column is the part of the message that names the cause.
    const Caso casos[] = {
        {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
        {"truncated json", json(201, kRegistradoC6.substr(0, 40)), "incompleta"},
        {"time-out after sending", lenta, "consulte antes de reenviar"},
        {"another title",
         json(201, trocar(kRegistradoC6,
                          {{R"("external_reference_id":"ABC123")", R"("external_reference_id":"XYZ9")"}})),
         "XYZ9"},
        {"no line",
         json(201, trocar(kRegistradoC6, {{R"("digitable_line":"33690.00001 00000.000042",)", ""}})),
         "linha digitável"},
        {"no id", json(201, trocar(kRegistradoC6, {{R"("id":"c6-abc",)", ""}})), "identificador"},
    };
    boleto.Configuracoes().WebService.TimeOut = 1000;
    for (const Caso& c : casos) {
        const TRUVeBoletoRetornoWS& r = enviarC6(
            TOperacao::tpInclui, [](TRUVeTitulo*) {}, c.resposta);
        // Nothing from a rejected answer may reach the result, not even fields that were readable:
        // the answer without an id still has a valid barcode and payment line, and both must stay
        // empty.
        EXPECT_TRUE(r.DadosRet.TituloRet.CodBarras.isEmpty()) << c.nome;
        EXPECT_TRUE(r.DadosRet.TituloRet.LinhaDig.isEmpty()) << c.nome;
        EXPECT_TRUE(r.DadosRet.TituloRet.NossoNumeroCorrespondente.isEmpty()) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << mensagens(r).toStdString();
    }
}

TEST_F(C6ApiTest, TokenSecretEncodedAndKeptOutOfTheLog) {
    enviarC6(
        TOperacao::tpInclui, [](TRUVeTitulo*) {}, json(201, kRegistradoC6));
    const BancoRequisicao t = sim->requisicoes("/v1/auth").at(0);
    EXPECT_EQ(t.erro, "");
    // "&" becomes %26 and "=" becomes %3D. Unencoded, the bank would read a shorter secret and an
    // extra field named cliente.
    EXPECT_EQ(t.body,
              "client_id=cliente-1&client_secret=segredo%26cliente%3DXYZ&grant_type=client_credentials");
    const QString log = lerLog();
    // Proves that the token request was logged at all; with an empty log the two checks below
    // would pass without showing anything.
    EXPECT_TRUE(log.contains(QStringLiteral("grant_type=client_credentials")));
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));
    EXPECT_FALSE(log.contains(QStringLiteral("tok-c6")));
}

TEST(C6LinhaDigitavel, PartsOfTheLine) {
    // Distinct digits make a wrong offset visible. The last digit of each of the first three
    // groups (4, 5 and 6) is a check digit and is skipped. After 3369, the remaining digits join
    // to 00123 5678901234 6789012345: 12 for the beneficiary code, 10 for the nosso número, 2 for
    // the wallet (34) and 1 for the layout (5). The final group gives the due date factor 8901 and
    // then 0000015050, in cents, which is 150.5.
    const QString linha = QStringLiteral("33690.01234 56789.012345 67890.123456 7 89010000015050");
    // Guards the sample itself: a mistyped digit would shift the parts and make the failures below
    // misleading.
    ASSERT_EQ(bankslip::onlyDigits(linha).size(), 47);
    const std::pair<TLinhaDigitavelInfo, const char*> casos[] = {
        {TLinhaDigitavelInfo::TLDValorDocumento, "150.5"},
        {TLinhaDigitavelInfo::TLDFatorVencimento, "8901"},
        {TLinhaDigitavelInfo::TLDCodigoCarteira, "34"},
        {TLinhaDigitavelInfo::TLDIdentificacaoLayout, "5"},
        {TLinhaDigitavelInfo::TLDCodigoCedente, "001235678901"},
        {TLinhaDigitavelInfo::TLDNossoNumero, "2346789012"},
    };
    for (const auto& [info, esperado] : casos)
        EXPECT_EQ(LinhaDigitavelExplodeInfo(linha, info), QString::fromLatin1(esperado)) << int(info);
    // A line that is too short yields an empty string, not a partial value.
    EXPECT_EQ(LinhaDigitavelExplodeInfo(QStringLiteral("3369"), TLinhaDigitavelInfo::TLDValorDocumento),
              QString());
}

} // namespace
} // namespace talvex::test
