/*
 * Tests the Kobana integrator against a simulated server, for a beneficiary whose bank is Itaú. A
 * title's exchange starts with a call that finds the integrator account; its answer supplies the
 * wallet id and uid used by the calls after it. An inclusion then asks whether the billet exists
 * before posting it, while changes, write-offs and details search for the billet's id and act on
 * that. Most tests queue the answers through enviarKobana, then compare the requests received, in
 * order, and the return filled in for the title. Tests that need no title, or want the failure
 * text, queue the answers themselves.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_kobana.h"
#include "rotas_kobana_asaas.h"

#include <functional>

namespace talvex::test {
namespace {

const QString kContaKobana = QStringLiteral("/v2/ruve/accounts/find_or_create");
// The search (GET) and the inclusion (POST) share this path, so answers queued on it must follow
// the order of the calls: first the one for the search, then the one for the inclusion.
const QString kBilletsKobana = QStringLiteral("/v1/bank_billets");
// The & and = would split a form or query string if the token were put there unescaped. The log
// test also searches for its first word, so changing this value means changing that test.
const std::string kTokenKobana = "segredo&cliente=XYZ";
// 123 and uid-abc are what the later calls must carry: 123 as bank_billet_account_id in queries
// and in the inclusion body, uid-abc in the X_ACCOUNT_UID header.
const std::string kContaAchadaKobana = R"({"data":{"bank_billet_account_id":123,"account_uid":"uid-abc"}})";
// Id 77 is the one that the routes answered in enviarKobana are built on.
const std::string kAchadoKobana = R"([{"id":77,"processed_our_number":"109/00000001-2"}])";

// Compared with the request as text, so member order, empty members and number formats all count.
// It has no PIX member because the default beneficiary has no key; the cases that set one append
// it after Operacao.
const std::string kContaPayloadKobana =
    R"({"payload":{"Banco":341,"Nome":"Empresa Teste","FantasiaCedente":"","CodigoCedente":"",)"
    R"("CodigoTransmissao":"","Agencia":"0001","AgenciaDigito":"9","Conta":"12347","ContaDigito":"5",)"
    R"("Modalidade":"","Convenio":"","TipoDocumento":1,"TipoCarteira":0,"ResponEmissao":0,"CaracTitulo":0,)"
    R"("CNPJCPF":"","TipoInscricao":1,"Logradouro":"","NumeroRes":"","Complemento":"","Bairro":"","Cidade":"",)"
    R"("UF":"","CEP":"","Telefone":"","DigitoVerificadorAgenciaConta":"","IdentDistribuicao":1,"Operacao":""}})";

// Also compared as text. The wallet id 123 comes from the account answer, not from the
// beneficiary's own setting, and our_number goes out with its eight digits, unlike in the id
// search, which drops the zeros.
const std::string kInclusaoKobana =
    R"({"bank_billet_account_id":123,"amount":150.5,"expire_at":"2026-12-31","customer_person_name":"Maria Silva",)"
    R"("customer_cnpj_cpf":"123.456.789-09","customer_state":"RS","customer_city_name":"Porto Alegre",)"
    R"("customer_zipcode":"90000-000","customer_address":"Rua A","customer_address_complement":"",)"
    R"("customer_address_number":"10","customer_email":"","customer_email_cc":"","customer_neighborhood":"Centro",)"
    R"("interest_type":0,"interest_days_type":0,"fine_type":0,"discount_type":0,"charge_type":1,)"
    R"("dispatch_type":1,"document_type":"02","acceptance":"N","our_number":"00000001",)"
    R"("prevent_registration":false,"ignore_email":false,"ignore_sms":false,"ignore_whatsapp":false,)"
    R"("pix_txid":"","prevent_pix":false,"instructions_mode":1,"interest_Percentage":0,"instructions":"",)"
    R"("document_date":"2026-12-01","document_number":"NF 10"})";

// The document number NF 10 must match the title's own, and the line must be present, for the
// answer to count as a registration. HostileAnswersRegisterNothing removes or changes one at a
// time.
const std::string kRegistradoKobana =
    R"({"id":77,"barcode":"34191000000000000000000000000000000000000000","line":"34190.00000 00000.000000",)"
    R"("processed_our_number":"109/00000001-2","expire_at":"2026-12-31","document_type_label":"DM",)"
    R"("document_date":"2026-12-01","amount":150.5,"discount_value":0,"document_number":"NF 10"})";

class KobanaApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobItau, QStringLiteral("TBoletoW_Kobana"));
        TRUVeCedente* c = boleto.Cedente();
        c->IntegradoraBoleto = TRUVeIntegradoraBoleto::tibKobana;
        // This value differs from the 123 of the account answer, so a test can tell whether the
        // beneficiary's own setting came back after the call.
        c->CedenteWS().SetKeyUser(QStringLiteral("999"));
        simularKobana(*sim, kTokenKobana);
    }
    TRUVeTitulo* tituloKobana() {
        TRUVeTitulo* t = titulo(QStringLiteral("1"));
        t->SetCarteira(QStringLiteral("109"));
        return t;
    }
    // `titulos` titles prepared by `f`, sent under `op`: the account answered by `conta`, then `billets`
    // answered in order on the billet list route and `resposta` on the billet's own routes.
    bool enviarKobana(TOperacao op, const std::function<void(TRUVeTitulo*)>& f,
                      const std::vector<BancoResposta>& billets,
                      const BancoResposta& resposta = json(200, "{}"), int titulos = 1,
                      const BancoResposta& conta = json(200, kContaAchadaKobana)) {
        // Starting over comes first, because tests that loop over cases count requests and read
        // the first return as if no earlier case had run. Beneficiary settings altered by a case
        // are another matter: the loops that change them put them back themselves.
        recomecar();
        boleto.Configuracoes().WebService.Operacao = op;
        // Titles made here are identical until the callback changes them, so two of them carry the
        // same number and produce the same existence query.
        for (int i = 0; i < titulos; ++i)
            f(tituloKobana());
        sim->responder(kContaKobana, conta);
        for (const BancoResposta& b : billets)
            sim->responder(kBilletsKobana, b);
        // The three routes get the same answer; which one was really called is for the test to
        // check through alvos.
        for (const char* p : {"/v1/bank_billets/77", "/v1/bank_billets/77/pay", "/v1/bank_billets/77/cancel"})
            sim->responder(QString::fromLatin1(p), resposta);
        return boleto.Enviar();
    }
    // Method and target of every request, in order.
    std::vector<std::string> alvos() {
        std::vector<std::string> r;
        for (const BancoRequisicao& q : sim->requisicoes())
            r.push_back(q.method + " " + q.target);
        // The target includes the query string, so the order and the escaping of parameters are
        // compared as well.
        return r;
    }
    // The number is the processed one without punctuation: 109/00000001-2 becomes 109000000012,
    // that is wallet, eight digits and check digit. Inclusions use this query.
    static constexpr const char* kExistencia =
        "GET /v1/bank_billets?bank_billet_account_id=123&processed_our_number_raw=109000000012";
    // The id search used by changes, write-off and detail. It goes by the bare number, 00000001
    // sent as 1, together with the payer's document.
    static constexpr const char* kBusca =
        "GET /v1/bank_billets?our_number=1&cnpj_cpf=123.456.789-09&bank_billet_account_id=123&per_page=50";
};

TEST_F(KobanaApiTest, RegistersASlipOfItsBankEndToEnd) {
    // The empty list says the billet does not exist yet, which is what lets the POST go ahead.
    EXPECT_TRUE(enviarKobana(TOperacao::tpInclui, [](TRUVeTitulo*) {},
                             {json(200, "[]"), json(201, kRegistradoKobana)}));
    EXPECT_EQ(alvos(), (std::vector<std::string>{"POST /v2/ruve/accounts/find_or_create", kExistencia,
                                                 "POST /v1/bank_billets"}));
    const std::vector<BancoRequisicao> q = sim->requisicoes();
    // A fatal check, since the lines below index up to q[2].
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].body, kContaPayloadKobana);
    for (const BancoRequisicao& x : q)
        EXPECT_EQ(x.header("authorization"), "Bearer " + kTokenKobana) << x.target;
    EXPECT_EQ(q[2].body, kInclusaoKobana);
    EXPECT_EQ(q[2].header("X_ACCOUNT_UID"), "uid-abc");
    EXPECT_EQ(q[2].header("Content-Type"), "application/json");
    const TRUVeBoletoRetornoWS& r = retorno();
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(r.DadosRet.TituloRet.LinhaDig, QStringLiteral("34190.00000 00000.000000"));
    EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum, QStringLiteral("109/00000001-2"));
    EXPECT_EQ(r.DadosRet.TituloRet.SeuNumero, QStringLiteral("NF 10"));
    // The account's wallet and uid served this call only.
    EXPECT_EQ(boleto.Cedente()->CedenteWS().KeyUser(), QStringLiteral("999"));
    // The uid went out in a header, yet the client id must still be cliente-1, not uid-abc.
    EXPECT_EQ(boleto.Cedente()->CedenteWS().ClientID(), QStringLiteral("cliente-1"));
}

TEST_F(KobanaApiTest, InclusionAndAccountBodies) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeBoleto&, TRUVeTitulo*)> preparar;
        // Pairs of a text in the expected body and what replaces it. An empty list means the body
        // equals the base constant unchanged, so a case states just its differences and any other
        // change in the body fails it.
        std::vector<std::pair<std::string, std::string>> billet, conta;
    };
    const Caso casos[] = {
        {"plain", [](TRUVeBoleto&, TRUVeTitulo*) {}, {}, {}},
        {"PIX key, homologation, accepted, lines, fine, vendor, e-mail by the bank, working days",
         [](TRUVeBoleto& b, TRUVeTitulo* t) {
             // Homologation shows up as prevent_registration true in the inclusion, not as a
             // different route.
             b.Homologacao = true;
             b.Cedente()->Nome = QStringLiteral("Padaria São João");
             // The indicator is what puts the key in pix_txid. The next case sets a key without
             // it: the account body still gains its PIX member, but pix_txid stays empty.
             b.Cedente()->CedenteWS().IndicadorPix = true;
             b.Cedente()->PIX().TipoChavePIX = TRUVePIXTipoChave::tchEmail;
             b.Cedente()->PIX().Chave = QStringLiteral("pix@empresa.com.br");
             t->Aceite = TRUVeAceiteTitulo::atSim;
             // Lower case on purpose: eci must still be recognised and give 45, whereas XX below
             // falls to 99.
             t->EspecieDoc = QStringLiteral("eci");
             // Lines are joined with a line break after every one, the last included, so two
             // messages give two \r\n.
             t->Mensagem = {QStringLiteral("Não receber após o vencimento"), QStringLiteral("Obrigado")};
             t->PercentualMulta = 2;
             t->CaracTitulo = TRUVeCaracTitulo::tcVendor;
             t->CarteiraEnvio = TRUVeCarteiraEnvio::tceBancoEmail;
             // One address fills both customer_email and customer_email_cc.
             t->Sacado().Email = QStringLiteral("maria@exemplo.com.br");
         },
         {{R"("customer_email":"","customer_email_cc":"")",
           R"("customer_email":"maria@exemplo.com.br","customer_email_cc":"maria@exemplo.com.br")"},
          {R"("fine_type":0)", R"("fine_type":2)"},
          {R"("charge_type":1,"dispatch_type":1,"document_type":"02","acceptance":"N")",
           R"("charge_type":5,"dispatch_type":3,"document_type":"45","acceptance":"A")"},
          {R"("prevent_registration":false)", R"("prevent_registration":true)"},
          {R"("pix_txid":"")", R"("pix_txid":"pix@empresa.com.br")"},
          {R"("instructions":"")", R"("instructions":"Não receber após o vencimento\r\nObrigado\r\n")"}},
         // UTF-8, as every other body.
         {{R"("Nome":"Empresa Teste")", R"("Nome":"Padaria São João")"},
          {R"("Operacao":""})", R"("Operacao":"","PIX":{"TipoChavePIX":1,"Chave":"pix@empresa.com.br"}})"}}},
        {"unknown species, key without the indicator",
         [](TRUVeBoleto& b, TRUVeTitulo* t) {
             b.Cedente()->PIX().Chave = QStringLiteral("chave-aleatoria");
             t->EspecieDoc = QStringLiteral("XX");
         },
         {{R"("document_type":"02")", R"("document_type":"99")"}},
         {{R"("Operacao":""})", R"("Operacao":"","PIX":{"TipoChavePIX":0,"Chave":"chave-aleatoria"}})"}}},
    };
    for (const Caso& c : casos) {
        // The callbacks change the shared beneficiary, not just the title, so name, environment,
        // indicator and key return to their defaults before each case. Otherwise the third case
        // would inherit the second one's indicator and send a pix_txid.
        boleto.Homologacao = false;
        boleto.Cedente()->Nome = QStringLiteral("Empresa Teste");
        boleto.Cedente()->CedenteWS().IndicadorPix = false;
        boleto.Cedente()->PIX() = TRUVeBoletoChavePIX();
        enviarKobana(TOperacao::tpInclui, [&](TRUVeTitulo* t) { c.preparar(boleto, t); },
                     {json(200, "[]"), json(201, kRegistradoKobana)});
        const std::vector<BancoRequisicao> q = sim->requisicoes();
        ASSERT_EQ(q.size(), 3u) << c.nome;
        EXPECT_EQ(q[0].body, trocar(kContaPayloadKobana, c.conta)) << c.nome;
        EXPECT_EQ(q[2].body, trocar(kInclusaoKobana, c.billet)) << c.nome;
    }
}

TEST_F(KobanaApiTest, EachTitleFindsItsAccountAndAnExistingBilletIsNotSentAgain) {
    // The answers are used in order: found for the first title, not found for the second, then its
    // registration. Enviar is false because one title was not sent, although the other succeeded,
    // so the result alone does not tell which one failed.
    EXPECT_FALSE(enviarKobana(
        TOperacao::tpInclui, [](TRUVeTitulo*) {},
        {json(200, kAchadoKobana), json(200, "[]"), json(201, kRegistradoKobana)}, json(200, "{}"), 2));
    EXPECT_EQ(alvos(), (std::vector<std::string>{"POST /v2/ruve/accounts/find_or_create", kExistencia,
                                                 "POST /v2/ruve/accounts/find_or_create", kExistencia,
                                                 "POST /v1/bank_billets"}));
    // The first title's return stays empty: nothing of the second one's exchange is carried to it.
    const TRUVeBoletoRetornoWS& r0 = retorno(0);
    // An existing billet is not a rejection: the list is empty and the HTTP code remains 0. The
    // caller can tell it from a registered title by the missing line.
    EXPECT_EQ(r0.ListaRejeicao().Count(), 0) << mensagens(r0).toStdString();
    EXPECT_EQ(r0.HTTPResultCode, 0);
    EXPECT_TRUE(r0.JSON.isEmpty());
    EXPECT_TRUE(r0.DadosRet.TituloRet.LinhaDig.isEmpty());
    EXPECT_EQ(retorno(1).DadosRet.TituloRet.LinhaDig, QStringLiteral("34190.00000 00000.000000"));
}

TEST_F(KobanaApiTest, ChangesWriteOffAndDetailFindTheIdFirst) {
    struct Caso {
        const char* nome;
        TOperacao op;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* alvo;
        std::string corpo;
    };
    const auto outras = [](TRUVeTitulo* t) {
        // The kind of occurrence picks the route under tpAltera: other changes go to the billet
        // itself, direct payment to its pay route.
        t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaOutrasAlteracoes;
    };
    const Caso casos[] = {
        {"other changes", TOperacao::tpAltera,
         [&](TRUVeTitulo* t) {
             outras(t);
             t->Instrucao1 = QStringLiteral("Protestar");
             // Five instruction slots are joined, each ending in \r\n even when blank. With slots
             // 1 and 3 filled, the text is Protestar, a blank line, Ligar and two more blank
             // lines.
             t->Instrucao3 = QStringLiteral("Ligar");
             t->ValorAbatimento = Currency(10);
         },
         "PUT /v1/bank_billets/77",
         R"({"amount":150.5,"expire_at":"2026-12-31","instructions":"Protestar\r\n\r\nLigar\r\n\r\n\r\n",)"
         R"("reduction_amount":10})"},
        {"other changes, all zero", TOperacao::tpAltera,
         [&](TRUVeTitulo* t) {
             outras(t);
             // A zero amount and a null date are left out of the body rather than sent as 0 or an
             // empty text, as is the zero reduction. The instructions still go, as five bare line
             // breaks.
             t->SetValorDocumento(Currency());
             t->SetVencimento(QDate());
         },
         "PUT /v1/bank_billets/77", R"({"instructions":"\r\n\r\n\r\n\r\n\r\n"})"},
        {"paid to the beneficiary", TOperacao::tpAltera,
         [](TRUVeTitulo* t) {
             t->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaBaixaporPagtoDiretoCedente;
             t->ValorPago = Currency(150.5);
             t->DataCredito = QDate(2027, 1, 3);
         },
         "PUT /v1/bank_billets/77/pay", R"({"paid_amount":150.5,"paid_at":"2027-01-03"})"},
        {"write-off", TOperacao::tpBaixa, [](TRUVeTitulo*) {}, "PUT /v1/bank_billets/77/cancel", ""},
        {"detail", TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, "GET /v1/bank_billets/77", ""},
    };
    for (const Caso& c : casos) {
        // One search answer is enough, because these operations use the list route once, to learn
        // the id 77 that ends up in the target.
        EXPECT_TRUE(enviarKobana(c.op, c.preparar, {json(200, kAchadoKobana)})) << c.nome;
        EXPECT_EQ(alvos(),
                  (std::vector<std::string>{"POST /v2/ruve/accounts/find_or_create", kBusca, c.alvo}))
            << c.nome;
        const BancoRequisicao q = sim->requisicoes().back();
        EXPECT_EQ(q.body, c.corpo) << c.nome;
        EXPECT_EQ(q.header("X_ACCOUNT_UID"), "uid-abc") << c.nome;
    }
}

TEST_F(KobanaApiTest, DetailAnswers) {
    // The answer mixes forms on purpose: paid_amount as text, id as a number, blanks around the
    // document number and a creation date with time and offset.
    const std::string detalhe =
        R"({"id":77,"barcode":"3419","line":"34190","processed_our_number":"109/00000001-2","status":"paid",)"
        R"("expire_at":"2026-12-31","amount":150.5,"paid_amount":"150.50","fine_type":2,"fine_value":3.5,)"
        R"("bank_billet_account_id":123,"document_number":" NF 10 ","created_at":"2026-12-01T10:00:00-03:00",)"
        R"("paid_at":"2027-01-03","customer_person_name":"Maria Silva","customer_cnpj_cpf":"123.456.789-09"})";
    enviarKobana(
        TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, {json(200, kAchadoKobana)}, json(200, detalhe));
    const TRUVeBoletoRetornoWS& r = retorno();
    ASSERT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    const TRUVeBoletoTituloRet& t = r.DadosRet.TituloRet;
    EXPECT_EQ(r.DadosRet.IDBoleto.IDBoleto, QStringLiteral("77"));
    // The word paid is turned into the code 6.
    EXPECT_EQ(t.CodigoEstadoTituloCobranca, QStringLiteral("6"));
    // In an answer, fine_type 2 means a fixed amount, so fine_value 3.5 is read as money and the
    // fixed-value flag is set.
    EXPECT_EQ(t.CodigoMulta, TRUVeCodigoMulta::cmValorFixo);
    EXPECT_EQ(t.ValorMulta, Currency(3.5));
    EXPECT_TRUE(t.MultaValorFixo);
    EXPECT_EQ(t.ValorPago, Currency(150.5));
    EXPECT_EQ(t.SeuNumero, QStringLiteral("NF 10"));
    // Just the date part of 2026-12-01T10:00:00-03:00 is kept.
    EXPECT_EQ(t.DataRegistro, QDate(2026, 12, 1));
    EXPECT_EQ(t.Contrato, QStringLiteral("123"));
    EXPECT_EQ(t.Sacado.CNPJCPF, QStringLiteral("123.456.789-09"));

    // No content on a detail is a rejection.
    enviarKobana(TOperacao::tpConsultaDetalhe, [](TRUVeTitulo*) {}, {json(200, kAchadoKobana)},
                 {204, "application/json", ""});
    const TRUVeBoletoRetornoWS& vazio = retorno();
    // Fatal, because the entry at index 0 is read next. The HTTP status 204 lands in Ocorrencia,
    // while Codigo holds 400.
    ASSERT_EQ(vazio.ListaRejeicao().Count(), 1);
    EXPECT_EQ(vazio.ListaRejeicao()[0]->Codigo, QStringLiteral("400"));
    EXPECT_EQ(vazio.ListaRejeicao()[0]->Ocorrencia, QStringLiteral("204"));
    EXPECT_EQ(vazio.ListaRejeicao()[0]->Mensagem,
              QStringLiteral("A requisição foi processada com êxito e não está retornando conteúdo."));
}

TEST_F(KobanaApiTest, ListQueryString) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        const char* alvo;
    };
    // The number is first padded to the bank's eight digits, then loses its leading zeros: 00042
    // goes as 42, and 0 becomes eight zeros, which drops the parameter. In the document the slash
    // is escaped as %2F while dots and hyphen stay; a document of just a hyphen is dropped.
    const Caso casos[] = {
        {"leading zeros dropped", [](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("00042")); },
         "GET /v1/bank_billets?our_number=42&cnpj_cpf=123.456.789-09&bank_billet_account_id=123&per_page=50"},
        {"eight zeros left out", [](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("0")); },
         "GET /v1/bank_billets?cnpj_cpf=123.456.789-09&bank_billet_account_id=123&per_page=50"},
        {"CNPJ with a slash, no document",
         [](TRUVeTitulo* t) { t->Sacado().CNPJCPF = QStringLiteral("11.222.333/0001-81"); },
         "GET "
         "/v1/"
         "bank_billets?our_number=1&cnpj_cpf=11.222.333%2F0001-81&bank_billet_account_id=123&per_page=50"},
        {"no payer document", [](TRUVeTitulo* t) { t->Sacado().CNPJCPF = QStringLiteral("-"); },
         "GET /v1/bank_billets?our_number=1&bank_billet_account_id=123&per_page=50"},
    };
    for (const Caso& c : casos) {
        enviarKobana(TOperacao::tpConsultaDetalhe, c.preparar, {json(200, kAchadoKobana)});
        ASSERT_GE(alvos().size(), 2u) << c.nome;
        // Index 0 is the account call, so the search is at index 1.
        EXPECT_EQ(alvos()[1], c.alvo) << c.nome;
    }
    // Ten zeros are not the unassigned eight: one zero is sent.
    boleto.Banco()->SetTamanhoMaximoNossoNum(10);
    enviarKobana(TOperacao::tpConsultaDetalhe, [](TRUVeTitulo* t) { t->SetNossoNumero(QStringLiteral("0")); },
                 {json(200, kAchadoKobana)});
    EXPECT_EQ(
        alvos().at(1),
        "GET /v1/bank_billets?our_number=0&cnpj_cpf=123.456.789-09&bank_billet_account_id=123&per_page=50");
}

TEST_F(KobanaApiTest, ListOfBilletsChangedSinceYesterday) {
    // The clock is fixed so that yesterday is known: 10 January 2027 gives
    // updated_from=2027-01-09.
    boleto.Now = [] { return QDateTime(QDate(2027, 1, 10), QTime(9, 0)); };
    const std::string lista =
        R"([{"id":77,"barcode":"3419","line":"34190","processed_our_number":"109/00000001-2","amount":150.5,)"
        R"("paid_amount":0,"document_number":"NF 10 ","issued_at":"2026-12-01T10:00:00-03:00",)"
        R"("expire_at":"2026-12-31","updated_at":"2027-01-09","customer_person_name":"Maria Silva"},)"
        R"({"id":78,"amount":"20.00","expire_at":"2027-01-31"}])";
    // The list operation works without any title, but the account must still be found first, as
    // the query filters by its wallet id.
    recomecar();
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpConsulta;
    sim->responder(kContaKobana, json(200, kContaAchadaKobana));
    sim->responder(kBilletsKobana, json(200, lista));
    EXPECT_TRUE(boleto.Enviar());
    EXPECT_EQ(alvos().at(1),
              "GET /v1/bank_billets?updated_from=2027-01-09&bank_billet_account_id=123&per_page=50");
    TListaRUVeBoletoRetornoWS& l = boleto.ListaConsultaRetornoWeb();
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0]->DadosRet.IDBoleto.IDBoleto, QStringLiteral("77"));
    EXPECT_EQ(l[0]->DadosRet.TituloRet.SeuNumero, QStringLiteral("NF 10"));
    EXPECT_EQ(l[0]->DadosRet.TituloRet.DataRegistro, QDate(2026, 12, 1));
    EXPECT_EQ(l[0]->DadosRet.TituloRet.DataMovimento, QDate(2027, 1, 9));
    // The second billet has three members and its amount is the text 20.00; absent members do not
    // make it fail.
    EXPECT_EQ(l[1]->DadosRet.TituloRet.ValorDocumento, Currency(20));

    // A member that cannot be read fails the list and says which.
    recomecar();
    sim->responder(kContaKobana, json(200, kContaAchadaKobana));
    // The date is not in year-month-day form. The operation is not set again, so this send relies
    // on it having stayed at tpConsulta.
    sim->responder(kBilletsKobana, json(200, R"([{"id":77,"expire_at":"31/12/2026"}])"));
    boleto.Enviar();
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1);
    EXPECT_TRUE(mensagens(*boleto.ListaConsultaRetornoWeb()[0]).contains(QStringLiteral("expire_at")));
}

TEST_F(KobanaApiTest, IdLookupFailuresSendNothingFurther) {
    // An empty list and an entry without an id end in the same message, while HTML, an object in
    // place of the list and an HTTP error each have their own. The texts are fragments, which is
    // why some stop before a closing parenthesis.
    const std::pair<BancoResposta, const char*> casos[] = {
        {json(200, "[]"), "Não foi possível encontrar o ID do boleto"},
        {json(200, R"([{"processed_our_number":"1"}])"), "Não foi possível encontrar o ID do boleto"},
        {{200, "text/html", "<html>ok</html>"}, "não é JSON"},
        {json(200, R"({"data":[]})"), "sem a lista de boletos"},
        {json(500, R"({"error":"falha"})"), "a busca do ID do boleto na integradora falhou (HTTP 500"},
    };
    for (const auto& [resposta, mensagem] : casos) {
        recomecar();
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpBaixa;
        tituloKobana();
        sim->responder(kContaKobana, json(200, kContaAchadaKobana));
        sim->responder(kBilletsKobana, resposta);
        EXPECT_TRUE(falhaEnvio().contains(QString::fromUtf8(mensagem))) << mensagem;
        // Two requests are the account and the search. A third would mean a cancel was attempted
        // without a known id.
        EXPECT_EQ(alvos().size(), 2u) << mensagem;
    }
}

TEST_F(KobanaApiTest, RefusedBeforeAnyRequest) {
    struct Caso {
        const char* nome;
        TOperacao op;
        std::function<void()> preparar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"a change the integrator has no resource for", TOperacao::tpAltera, [] {},
         "só a alteração de dados do boleto"},
        {"operation not offered", TOperacao::tpPIXCriar, [] {}, "Operação"},
        {"no token", TOperacao::tpInclui,
         [this] { boleto.Cedente()->CedenteWS().SetClientSecret(QString()); }, "token da API da integradora"},
        {"sandbox has no address", TOperacao::tpInclui,
         [this] { boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsSandBox; }, "URL"},
    };
    for (const Caso& c : casos) {
        recomecar();
        // Token and environment are restored before each case, since the callbacks below alter
        // them on the shared component.
        boleto.Cedente()->CedenteWS().SetClientSecret(QString::fromStdString(kTokenKobana));
        boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsHomologacao;
        boleto.Configuracoes().WebService.Operacao = c.op;
        // A protest request has no route at the integrator, and that is what makes the first case
        // fail. The other cases are refused for their own reasons.
        tituloKobana()->OcorrenciaOriginal.Tipo = TRUVeTipoOcorrencia::toRemessaProtestar;
        // Runs after the resets; earlier, the cleared token or the sandbox setting would be
        // overwritten and the case would test nothing.
        c.preparar();
        EXPECT_TRUE(falhaEnvio().contains(QString::fromUtf8(c.mensagem))) << c.nome;
        EXPECT_TRUE(sim->requisicoes().empty()) << c.nome;
    }
}

TEST_F(KobanaApiTest, AccountCallThatFailsStopsTheTitle) {
    // A 200 is not enough: the answer must be JSON and hold a numeric wallet id. The uid case
    // matters because the uid is sent as a header value; the escaped \r\n decodes to a real line
    // break, which would start a second header, X-Outro.
    const std::pair<BancoResposta, const char*> casos[] = {
        {json(500, R"({"error":"indisponível"})"),
         "A conta da integradora (find_or_create) falhou (HTTP 500"},
        {{200, "text/html", "<html>ok</html>"}, "não é JSON"},
        {json(200, R"({"errors":[]})"), "não devolveu a carteira da conta"},
        {json(200, R"({"data":{"bank_billet_account_id":123,"account_uid":"uid\r\nX-Outro: 1"}})"),
         "uid de conta inválido"},
        {json(200, R"({"data":{"bank_billet_account_id":"doze"}})"), "doze"},
    };
    for (const auto& [conta, mensagem] : casos) {
        // A good registration answer is queued although it must not be used, so a title that went
        // on after the failed account call would show up in the list of requests.
        EXPECT_FALSE(enviarKobana(
            TOperacao::tpInclui, [](TRUVeTitulo*) {}, {json(201, kRegistradoKobana)}, json(200, "{}"), 1,
            conta));
        EXPECT_EQ(alvos(), std::vector<std::string>{"POST /v2/ruve/accounts/find_or_create"}) << mensagem;
        const QString m = mensagens(retorno());
        EXPECT_TRUE(m.contains(QString::fromUtf8(mensagem))) << m.toStdString();
        EXPECT_TRUE(m.contains(QStringLiteral("O título não foi enviado."))) << m.toStdString();
    }
}

TEST_F(KobanaApiTest, HostileAnswersRegisterNothing) {
    BancoResposta lenta = json(201, kRegistradoKobana);
    // The delay of 2.5 seconds exceeds the one-second limit set next, so the request reaches the
    // server but its answer arrives too late. The billet may then exist, hence the message to
    // consult before sending again.
    lenta.atrasoMs = 2500;
    boleto.Configuracoes().WebService.TimeOut = 1000;
    struct Caso {
        const char* nome;
        std::vector<BancoResposta> billets;
        const char* motivo;
        size_t pedidos;
    };
    // The number at the end is how many requests are expected: 3 when the inclusion was posted and
    // its answer rejected, 2 when the existence check gave no usable answer and nothing was
    // posted. The truncated answer is cut after 40 characters, in the middle of the barcode. A
    // refusal with just a title is reported as the status and raw JSON; with code and detail,
    // those are used.
    const Caso casos[] = {
        {"html with 200", {json(200, "[]"), {200, "text/html", "<html>Manutenção</html>"}}, "HTML", 3},
        {"truncated json", {json(200, "[]"), json(201, kRegistradoKobana.substr(0, 40))}, "incompleta", 3},
        {"another title",
         {json(200, "[]"), json(201, trocar(kRegistradoKobana, {{R"("NF 10")", R"("NF 99")"}}))},
         "NF 99",
         3},
        {"no line",
         {json(200, "[]"),
          json(201, trocar(kRegistradoKobana, {{R"("line":"34190.00000 00000.000000",)", ""}}))},
         "linha digitável",
         3},
        {"refused", {json(200, "[]"), json(422, R"({"errors":[{"title":"x"}]})")}, "422|JSON: {", 3},
        {"refused with its reason",
         {json(200, "[]"),
          json(400, R"({"errors":[{"code":"E1","title":"Inválido","detail":"vencimento no passado"}]})")},
         "E1|vencimento no passado",
         3},
        {"time-out after sending", {json(200, "[]"), lenta}, "consulte antes de reenviar", 3},
        {"existence answered text", {{200, "text/plain", "ok"}}, "não é JSON", 2},
        {"existence failed", {json(503, "")}, "A consulta do boleto na integradora falhou (HTTP 503", 2},
    };
    for (const Caso& c : casos) {
        const bool enviado = enviarKobana(
            TOperacao::tpInclui, [](TRUVeTitulo*) {}, c.billets);
        EXPECT_EQ(sim->requisicoes().size(), c.pedidos) << c.nome;
        const TRUVeBoletoRetornoWS& r = retorno();
        // Either sign of failure is enough, a false result or a rejection in the list. What must
        // not happen is a success with no rejection.
        EXPECT_FALSE(enviado && r.ListaRejeicao().Count() == 0) << c.nome;
        // Barcode and line must stay empty even when the answer contained them, as in the NF 99
        // case, or a caller could print a slip that belongs to another title.
        EXPECT_TRUE(r.DadosRet.IDBoleto.CodBarras.isEmpty()) << c.nome;
        EXPECT_TRUE(r.DadosRet.TituloRet.LinhaDig.isEmpty()) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << mensagens(r).toStdString();
    }
}

TEST_F(KobanaApiTest, EveryCallIsLoggedWithTheTokenMasked) {
    enviarKobana(TOperacao::tpInclui, [](TRUVeTitulo*) {}, {json(200, "[]"), json(201, kRegistradoKobana)});
    const QString log = lerLog();
    // The comparison is case-sensitive, so both spellings of the header name must appear masked.
    // The account route and the existence query are listed to show that the preparatory calls are
    // logged too, not just the inclusion.
    for (const char* linha : {"URL: [POST] https://127.0.0.1", "/v2/ruve/accounts/find_or_create",
                              "processed_our_number_raw=109000000012", "URL: [POST]",
                              "authorization: ********", "Authorization: ********"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(linha))) << linha;
    // The token begins with this word, so finding it would mean the token was written unmasked
    // somewhere in the log.
    EXPECT_FALSE(log.contains(QStringLiteral("segredo")));
}

TEST_F(KobanaApiTest, SideCallsVerifyTheServerAsTheTitlesOwnDo) {
    // Without the authority that signed the simulation's certificate nothing reaches it.
    boleto.Configuracoes().WebService.ArquivoCA.clear();
    // Valid answers are queued, so the failure can come just from the connection. The account call
    // is the first to go out and already fails, which is why the message names it.
    EXPECT_FALSE(enviarKobana(TOperacao::tpInclui, [](TRUVeTitulo*) {},
                              {json(200, "[]"), json(201, kRegistradoKobana)}));
    EXPECT_TRUE(sim->requisicoes().empty());
    const QString m = mensagens(retorno());
    EXPECT_TRUE(m.contains(QStringLiteral("A conta da integradora (find_or_create) falhou")))
        << m.toStdString();
}

} // namespace
} // namespace talvex::test
