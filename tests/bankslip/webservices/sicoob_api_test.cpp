/*
 * Runs the Sicoob collection API, versions 2 and 3, against the simulated bank and checks the
 * requests sent, the answers read and the refusals made before anything is sent. VersaoDF,
 * Operacao, Ambiente and the query filter in the WebService settings steer what Enviar() does;
 * they survive recomecar(), so a test that loops over cases sets them again. enviar() covers tests
 * that look at a request, while the reader tests supply an answer and inspect RetornoWeb() or
 * ListaConsultaRetornoWeb(). Registration bodies come from one case table for both versions,
 * compared with a golden file per version.
 */
#include "banco_api_test_support.h"
#include "bankslip/webservices/boleto_w_sicoob.h"
#include "corpo_golden.h"
#include "platform/base/protect.h"
#include "rotas_bradesco_sicoob.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <functional>

namespace talvex::test {
namespace {

// The sandbox token in clear text. SetUp stores it protected; it must come back as this text in
// the Authorization header and must not show up in the log.
const char* const kTokenSandbox = "1301865f-c6bc-38f3-9f49-666dbcfc59c3";
// Two scopes separated by a space, which the token request has to send as %20.
const char* const kEscopo = "cobranca_boletos_incluir cobranca_boletos_consultar";

// Fixture for a Sicoob beneficiary who starts in version 2 and in homologation, with a client
// certificate, a blank client secret, a fixed clock and pauses that are recorded instead of waited
// for.
class SicoobApiTest : public BancoApiTest {
protected:
    void SetUp() override {
        preparar(TRUVeTipoCobranca::cobBancoSicoob, QStringLiteral("TBoletoW_Sicoob"));
        // Keeps the installation key inside the test's own directory, and is set before
        // ProtectSetting is called below.
        SetInstallationKeyFile(dir.filePath(QStringLiteral("chave/talvex.key")));
        // Every Sicoob address demands the client certificate of the test authority.
        servico.api[0] = servico.api[1] = servico.token[0] = sim->url(QString(), true);
        // The protected value is bound to the section and key it is stored under, so both names
        // here must match the ones used for the lookup.
        servico.valores.insert(QStringLiteral("TokenSandbox"),
                               ProtectSetting(QString::fromLatin1(kTokenSandbox),
                                              TProtectBinding::Ini(QStringLiteral("TBoletoW_Sicoob"),
                                                                   QStringLiteral("TokenSandbox"))));
        // Puts the edited settings in force. It follows the changes to servico, here and again
        // where a test removes the token.
        definirServico();
        simularSicoob(*sim, "cliente-1", kEscopo);
        TRUVeCedente* c = boleto.Cedente();
        c->CodigoCedente = QStringLiteral("123456");
        c->Modalidade = QStringLiteral("01");
        // Sicoob identifies the client by its ID and certificate; the production test checks that
        // a blank secret adds no parameter to the token request.
        c->CedenteWS().SetClientSecret(QString());
        c->CedenteWS().SetScope(QString::fromLatin1(kEscopo));
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        ws.ArquivoKEY = escrever(QStringLiteral("tls.pem"), pki.clientKeyPem);
        ws.ArquivoCRT = escrever(QStringLiteral("cert.pem"), pki.clientCertPem);
        ws.UseCertificateHTTP = true;
        // The clock carries an explicit offset of three hours behind UTC, so the moment it names
        // does not depend on the time zone of the machine.
        boleto.Now = [] {
            return QDateTime(QDate(2026, 12, 17), QTime(10, 0), Qt::OffsetFromUTC, -3 * 3600);
        };
        // Stands in for the real wait: it notes the requested milliseconds and how many service
        // requests had been made by then, which lets the pause test check order without losing
        // time.
        boleto.Aguardar = [this](int ms) { pausas.push_back({ms, int(servicos().size())}); };
    }
    // The key file path is global to the process, so it is cleared for the tests that follow.
    void TearDown() override {
        BancoApiTest::TearDown();
        SetInstallationKeyFile(QString());
    }
    // Writes a file in the test's directory and returns its full path. The file is closed, and so
    // flushed, when f goes out of scope on return.
    QString escrever(const QString& nome, const QByteArray& dados) {
        QFile f(dir.filePath(nome));
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return f.fileName();
    }
    // Until this is called the requests go to the version 2 addresses.
    void versao3() { boleto.Configuracoes().WebService.VersaoDF = QStringLiteral("V3"); }
    void operacao(TOperacao op) { boleto.Configuracoes().WebService.Operacao = op; }
    // The requests made to the collection service, in order. Token requests are left out: rfind
    // with position 0 matches only at the start, so it works as a prefix test for "/auth/".
    std::vector<BancoRequisicao> servicos() const {
        std::vector<BancoRequisicao> r;
        for (const BancoRequisicao& x : sim->requisicoes())
            if (x.path.rfind("/auth/", 0) != 0)
                r.push_back(x);
        return r;
    }
    // One title sent with `preparar` applied, answered `{}` at any path; the one request it made.
    BancoRequisicao enviar(const std::function<void(TRUVeTitulo*)>& preparar, const QString& caminho) {
        // Clears what earlier sends left behind, so that the count of one below concerns this
        // title.
        recomecar();
        TRUVeTitulo* t = titulo();
        preparar(t);
        sim->responder(caminho, json(200, "{}"));
        // The result is ignored because an empty object is no real registration answer; what
        // matters here is the request.
        boleto.Enviar();
        const std::vector<BancoRequisicao> r = servicos();
        EXPECT_EQ(r.size(), 1u);
        return r.empty() ? BancoRequisicao() : r[0];
    }

    // The title's number in a path: its digits and check digit without leading zeros.
    std::string numeroCaminho(TRUVeTitulo* t) {
        QString n = t->NossoNumero() + boleto.Banco()->CalcularDigitoVerificador(t);
        // The size test keeps one digit when the number is nothing but zeros: "00123" becomes
        // "123" and "000" becomes "0".
        while (n.size() > 1 && n.startsWith(QLatin1Char('0')))
            n.remove(0, 1);
        return n.toStdString();
    }

public:
    // One registration case: its name, the change made to the plain title and the replacements, as
    // pairs of old and new text, that turn the golden body into the expected one. It is public
    // because the case table outside the class builds these.
    struct CasoCorpo {
        const char* nome;
        std::function<void(TRUVeTitulo*)> preparar;
        std::vector<std::pair<std::string, std::string>> trocas;
    };

protected:
    // The plain body against its golden file; every other case is the golden with its parts replaced. The
    // plain title has no code of interest: it leaves with the exempt code.
    void conferirCorpo(const QString& arquivo, const CasoCorpo& c, const std::string& corpo) {
        // No replacements means the body must equal the golden file as it stands. For a case that
        // does change the title, this states that the change must leave no trace in the request.
        if (c.trocas.empty())
            EXPECT_TRUE(confereGolden(arquivo, corpo)) << c.nome << "\n" << corpo;
        else
            EXPECT_EQ(corpo, trocar(golden(arquivo), c.trocas)) << c.nome;
        if (std::string(c.nome) == "plain")
            EXPECT_EQ(boleto.ListadeBoletos()[0]->CodigoMora(), QStringLiteral("3"));
    }

    std::vector<std::pair<int, int>> pausas; // (ms, requests made so far)
};
using CasoCorpo = SicoobApiTest::CasoCorpo;

// The cases both versions' registration bodies answer alike; `data` is a date as the version writes it.
std::vector<CasoCorpo> casosRegistro(const std::function<std::string(const char*)>& data, bool v3) {
    // Dates go through `data` because version 2 writes a time and offset after the day and version
    // 3 the day alone. `v3` picks between the two shapes where the versions differ in structure,
    // namely the payer's e-mail and the instructions.
    return {
        {"plain", [](TRUVeTitulo*) {}, {}},
        {"instalment 0 goes as 1", [](TRUVeTitulo* t) { t->SetParcela(0); }, {}},
        {"no discount ignores later dates",
         [](TRUVeTitulo* t) {
             // With no discount type set, a second discount is dropped whole, date and value, and
             // the body stays plain.
             t->DataDesconto2 = QDate(2026, 12, 20);
             t->ValorDesconto2 = Currency(3);
         },
         {}},
        {"fine dated by the interest date",
         [](TRUVeTitulo* t) {
             // No date is set for the fine, so it takes the interest date. The percentage gives
             // type 2 with value 2, and dataMulta appears only now, as the plain body goes
             // straight from type to value.
             t->PercentualMulta = 2;
             t->DataMoraJuros = QDate(2027, 1, 1);
         },
         {{R"("tipoMulta":0,"valorMulta":0)",
           R"("tipoMulta":2,"dataMulta":")" + data("2027-01-01") + R"(","valorMulta":2)"}}},
        {"payer e-mail and instructions",
         [](TRUVeTitulo* t) {
             // Version 3 sends the e-mail as a string and the instructions as a flat list; version
             // 2 wraps the e-mail in a list and puts the instructions in an object with a type.
             // The second instruction is empty here and is skipped, so two messages go out with no
             // blank between them.
             t->Sacado().Email = QStringLiteral("maria@exemplo.com.br");
             t->Instrucao1 = QStringLiteral("Não receber após 30 dias");
             t->Instrucao3 = QStringLiteral("Multa de 2%");
         },
         {{R"("uf":"RS"})", v3 ? R"("uf":"RS","email":"maria@exemplo.com.br"})"
                               : R"("uf":"RS","email":["maria@exemplo.com.br"]})"},
          {R"(},"gerarPdf")",
           v3 ? R"(},"mensagensInstrucao":["Não receber após 30 dias","Multa de 2%"],"gerarPdf")"
              : R"(},"mensagensInstrucao":{"tipoInstrucao":1,"mensagens":["Não receber após 30 )"
                R"(dias","Multa de 2%"]},"gerarPdf")"}}},
        {"an empty first instruction leaves the others out",
         [](TRUVeTitulo* t) { t->Instrucao2 = QStringLiteral("x"); },
         {}},
        {"discount, abatement and daily interest",
         [](TRUVeTitulo* t) {
             // A fixed discount becomes type 1 and a daily interest amount type 1 as well,
             // replacing 0 for no discount and 3 for exempt interest. The abatement and both dates
             // are absent from the plain body and appear only when they have something to say.
             t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t->DataDesconto = QDate(2026, 12, 20);
             t->ValorDesconto = Currency(5);
             t->ValorAbatimento = Currency(1.5);
             t->CodigoMoraJuros = TRUVeCodigoJuros::cjValorDia;
             t->ValorMoraJuros = 0.25;
             t->DataMoraJuros = QDate(2027, 1, 1);
         },
         {{R"("tipoDesconto":0,"tipoJurosMora":3,"valorJurosMora":0)",
           R"("tipoDesconto":1,"dataPrimeiroDesconto":")" + data("2026-12-20") +
               R"(","valorPrimeiroDesconto":5,"valorAbatimento":1.5,"tipoJurosMora":1,"dataJurosMora":")" +
               data("2027-01-01") + R"(","valorJurosMora":0.25)"}}},
    };
}

TEST_F(SicoobApiTest, Version2RegistrationBodies) {
    // Version 2 writes a date as midnight with its offset: 2027-01-01 goes out as
    // 2027-01-01T00:00:00-03:00.
    auto data = [](const char* d) { return std::string(d) + "T00:00:00-03:00"; };
    for (const CasoCorpo& c : casosRegistro(data, false)) {
        const BancoRequisicao r =
            enviar(c.preparar, QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v2/boletos"));
        EXPECT_EQ(r.method, "POST") << c.nome;
        // The target includes any query string, so equality also shows that none was added.
        EXPECT_EQ(r.target, "/sicoob/sandbox/cobranca-bancaria/v2/boletos") << c.nome;
        conferirCorpo(QStringLiteral("sicoob/registro_v2.json"), c, r.body);
    }
}

TEST_F(SicoobApiTest, Version3RegistrationBodies) {
    versao3();
    boleto.Cedente()->CodigoTransmissao = QStringLiteral("987");
    // Version 3 takes the day as it is, without time or offset.
    auto data = [](const char* d) { return std::string(d); };
    for (const CasoCorpo& c : casosRegistro(data, true)) {
        const BancoRequisicao r =
            enviar(c.preparar, QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v3/boletos"));
        EXPECT_EQ(r.method, "POST") << c.nome;
        EXPECT_EQ(r.target, "/sicoob/sandbox/cobranca-bancaria/v3/boletos") << c.nome;
        conferirCorpo(QStringLiteral("sicoob/registro_v3.json"), c, r.body);
    }
}

// Follows the credentials through three stages: homologation with the stored token, production
// with a requested token, and settings that must be refused. The environment left by one stage is
// still in force in the next.
TEST_F(SicoobApiTest, TokensCertificatesAndEnvironments) {
    // Homologation: the sandbox token of the protected setting, no token request, the client certificate.
    BancoRequisicao r =
        enviar([](TRUVeTitulo*) {}, QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v2/boletos"));
    EXPECT_EQ(r.header("Authorization"), std::string("Bearer ") + kTokenSandbox);
    EXPECT_EQ(r.header("client_id"), "cliente-1");
    EXPECT_EQ(r.header("Accept"), "application/json");
    // A non-empty subject shows that the client certificate was presented on this connection.
    EXPECT_NE(r.clientSubject, "");
    EXPECT_TRUE(sim->requisicoes("/auth/realms/cooperado/protocol/openid-connect/token").empty());
    EXPECT_FALSE(lerLog().contains(QString::fromLatin1(kTokenSandbox)));

    // Production with a blank secret: a token asked with the client id alone.
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsProducao;
    // Production has no "/sicoob/sandbox" prefix, so the environment changes the path as well as
    // the way the token is obtained.
    r = enviar([](TRUVeTitulo*) {}, QStringLiteral("/cobranca-bancaria/v2/boletos"));
    EXPECT_EQ(r.target, "/cobranca-bancaria/v2/boletos");
    EXPECT_EQ(r.header("Authorization"), "Bearer tok-sicoob");
    const auto tokens = sim->requisicoes("/auth/realms/cooperado/protocol/openid-connect/token");
    // Stops the test unless there was exactly one token request, because the first is read next.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].erro, "");
    EXPECT_NE(tokens[0].clientSubject, "");
    // The body is compared whole: it has no client_secret parameter, and the space between the
    // scopes is escaped.
    EXPECT_EQ(tokens[0].body,
              "client_id=cliente-1&scope=cobranca_boletos_incluir%20cobranca_boletos_consultar&"
              "grant_type=client_credentials");

    struct Recusa {
        const char* nome;
        std::function<void()> preparar;
        const char* mensagem;
    };
    // The order matters. The first case keeps the production environment set above, the second and
    // third set their own, and the third removes the token setting without putting it back, so it
    // has to stay last.
    const Recusa recusas[] = {
        {"no client certificate",
         [this] {
             boleto.Configuracoes().WebService.ArquivoCRT.clear();
             boleto.Configuracoes().WebService.ArquivoKEY.clear();
         },
         "exige o certificado digital"},
        {"sandbox environment",
         [this] { boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsSandBox; },
         "não foi definida"},
        {"no sandbox token",
         [this] {
             boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsHomologacao;
             servico.valores.remove(QStringLiteral("TokenSandbox"));
             definirServico();
         },
         "informe o TokenSandbox"},
    };
    for (const Recusa& c : recusas) {
        recomecar();
        titulo();
        // Puts back the certificate paths that the first case clears. Otherwise the later cases
        // could be refused for the missing certificate and not for their own reason.
        boleto.Configuracoes().WebService.ArquivoKEY = dir.filePath(QStringLiteral("tls.pem"));
        boleto.Configuracoes().WebService.ArquivoCRT = dir.filePath(QStringLiteral("cert.pem"));
        c.preparar();
        EXPECT_TRUE(falhaEnvio().contains(QString::fromUtf8(c.mensagem)))
            << c.nome << ": " << falhaEnvio().toStdString();
        // The full request list is used here, not servicos(), so a token request made before the
        // refusal would fail the test too.
        EXPECT_TRUE(sim->requisicoes().empty()) << c.nome;
    }
}

TEST_F(SicoobApiTest, ChangesGoToTheirOwnPathsAndMethods) {
    using TOc = TRUVeTipoOcorrencia;
    // One change request: the version, operation and occurrence that go in, and the method, path
    // and optional body expected to come out.
    struct Caso {
        bool v3;
        TOperacao op;
        TOc ocorrencia;
        const char* metodo;
        const char* caminho; // after the service base
        const char* corpo;   // null: not checked
    };
    // The title's number in the path: its digits, the check digit, no leading zeros.
    recomecar();
    // Taken from a title created in advance. enviar() creates a new one for each case, and the
    // path still matches because titulo() without arguments gives the same number again.
    const std::string nn = numeroCaminho(titulo());
    // Version 2 names the change in the path and carries the title's number in the body. Version 3
    // puts the number in the path and sends several changes as a PATCH of the title itself, hence
    // the empty suffixes. Cancelling a protest is a DELETE in version 2 but a PATCH in version 3.
    // The tpBaixa rows show that this operation writes the title off even when its occurrence
    // still says register.
    const Caso casos[] = {
        {false, TOperacao::tpAltera, TOc::toRemessaBaixar, "PATCH", "/boletos/baixa", nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaConcederDesconto, "PATCH", "/boletos/descontos", nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaAlterarVencimento, "PATCH",
         "/boletos/prorrogacoes/data-vencimento", nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaProtestar, "POST", "/boletos/protestos", nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaSustarProtesto, "DELETE", "/boletos/protestos", nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaAlterarJurosMora, "PATCH", "/boletos/encargos/juros-mora",
         nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaAlterarMulta, "PATCH", "/boletos/encargos/multas",
         nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaAlterarValorAbatimento, "PATCH", "/boletos/abatimentos",
         nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaAlterarSeuNumero, "PATCH", "/boletos/seu-numero", nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaAlterarEspecieTitulo, "PATCH",
         "/boletos/especie-documento", nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaPedidoNegativacao, "POST", "/boletos/negativacoes",
         nullptr},
        {false, TOperacao::tpAltera, TOc::toRemessaExcluirNegativacaoSerasaBaixar, "DELETE",
         "/boletos/negativacoes", nullptr},
        {false, TOperacao::tpBaixa, TOc::toRemessaRegistrar, "PATCH", "/boletos/baixa", nullptr},
        {true, TOperacao::tpAltera, TOc::toRemessaBaixar, "POST", "/baixar",
         R"({"numeroCliente":123456,"codigoModalidade":1})"},
        {true, TOperacao::tpAltera, TOc::toRemessaAlterarValorAbatimento, "PATCH", "",
         R"({"numeroCliente":123456,"codigoModalidade":1,"abatimento":{"valorAbatimento":0}})"},
        {true, TOperacao::tpAltera, TOc::toRemessaConcederDesconto, "PATCH", "", nullptr},
        {true, TOperacao::tpAltera, TOc::toRemessaSustarProtesto, "PATCH", "/protestos", nullptr},
        {true, TOperacao::tpAltera, TOc::toRemessaExcluirNegativacaoSerasaBaixar, "DELETE", "/negativacoes",
         nullptr},
        {true, TOperacao::tpAltera, TOc::toRemessaCobrarJurosMora, "PATCH", "",
         R"({"numeroCliente":123456,"codigoModalidade":1,"jurosMora":{"tipoJurosMora":3,"valorJurosMora":0}})"},
        {true, TOperacao::tpBaixa, TOc::toRemessaRegistrar, "POST", "/baixar",
         R"({"numeroCliente":123456,"codigoModalidade":1})"},
    };
    for (const Caso& c : casos) {
        // Set for each row, because starting over with a new title does not reset the version or
        // the operation.
        boleto.Configuracoes().WebService.VersaoDF = c.v3 ? QStringLiteral("V3") : QStringLiteral("2");
        operacao(c.op);
        const std::string base = c.v3 ? "/sicoob/sandbox/cobranca-bancaria/v3/boletos/" + nn
                                      : "/sicoob/sandbox/cobranca-bancaria/v2";
        const std::string alvo = base + c.caminho;
        // The occurrence is set on the title that enviar() has just created, before it is sent.
        const BancoRequisicao r = enviar([&c](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = c.ocorrencia; },
                                         QString::fromStdString(alvo));
        EXPECT_EQ(r.method, c.metodo) << alvo;
        EXPECT_EQ(r.target, alvo);
        if (c.corpo)
            EXPECT_EQ(r.body, c.corpo) << alvo;
    }
    // A v2 change of the due date; a v3 discount change without its first date.
    operacao(TOperacao::tpAltera);
    boleto.Configuracoes().WebService.VersaoDF = QStringLiteral("2");
    BancoRequisicao r =
        enviar([](TRUVeTitulo* t) { t->OcorrenciaOriginal.Tipo = TOc::toRemessaAlterarVencimento; },
               QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v2/boletos/prorrogacoes/data-vencimento"));
    // The version 2 body is a list with one element. Its number is the printed field reduced to
    // digits and read as an integer, so a field such as "000123-4" would be expected as 1234.
    EXPECT_EQ(r.body, R"([{"numeroContrato":123456,"modalidade":1,"nossoNumero":)" +
                          std::to_string(boleto.Banco()
                                             ->MontarCampoNossoNumero(boleto.ListadeBoletos()[0])
                                             .remove(QRegularExpression(QStringLiteral("\\D")))
                                             .toLongLong()) +
                          R"(,"dataVencimento":"2026-12-31T00:00:00-03:00"}])");
    versao3();
    // The title asks for a fixed discount but has no first date, so the type goes out as 0 and the
    // first discount is left out. The second one, with its date and value, is still sent.
    r = enviar(
        [](TRUVeTitulo* t) {
            t->OcorrenciaOriginal.Tipo = TOc::toRemessaAlterarDesconto;
            t->TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
            t->DataDesconto2 = QDate(2026, 12, 20);
            t->ValorDesconto2 = Currency(2);
        },
        QString::fromStdString("/sicoob/sandbox/cobranca-bancaria/v3/boletos/" + nn));
    EXPECT_EQ(r.body, R"({"numeroCliente":123456,"codigoModalidade":1,"desconto":{"tipoDesconto":0,)"
                      R"("dataSegundoDesconto":"2026-12-20","valorSegundoDesconto":2}})");

    // An occurrence neither version offers is refused, named, before any request.
    for (const char* versao : {"2", "V3"}) {
        // Both versions must refuse the same occurrence, and the message has to name it so the
        // user knows which change is not available.
        boleto.Configuracoes().WebService.VersaoDF = QString::fromLatin1(versao);
        recomecar();
        titulo()->OcorrenciaOriginal.Tipo = TOc::toRemessaAlterarNomeEnderecoSacado;
        EXPECT_TRUE(falhaEnvio().contains(
            QStringLiteral("Operação toRemessaAlterarNomeEnderecoSacado nao Implementado para este Banco")))
            << versao << falhaEnvio().toStdString();
        EXPECT_TRUE(sim->requisicoes().empty());
    }
}

// Reads version 2 answers of four kinds: a registration, a rejection, an empty query result and a
// detailed query. The operation changes to tpConsultaDetalhe halfway and stays so to the end.
TEST_F(SicoobApiTest, Version2Readers) {
    const QString registro = QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v2/boletos");
    // The title data sits in the first element of a list, next to a status of its own. The qrCode
    // member ends up in EMV.
    TRUVeBoletoRetornoWS& r = enviarTitulo(
        registro,
        json(200,
             R"({"resultado":[{"status":{"codigo":200,"mensagem":"ok"},"boleto":{"nossoNumero":1,)"
             R"("codigoBarras":"75691000000001505","linhaDigitavel":"75690.00000","numeroContrato":123456,)"
             R"("dataVencimento":"2026-12-31T00:00:00-03:00","valor":150.5,"qrCode":"000201"}}]})"));
    EXPECT_EQ(r.ListaRejeicao().Count(), 0) << mensagens(r).toStdString();
    EXPECT_EQ(r.DadosRet.TituloRet.CodBarras, QStringLiteral("75691000000001505"));
    // The time and offset of the answer are dropped and the written day is kept.
    EXPECT_EQ(r.DadosRet.TituloRet.Vencimento, QDate(2026, 12, 31));
    EXPECT_EQ(r.DadosRet.TituloRet.EMV, QStringLiteral("000201"));

    const TRUVeBoletoRetornoWS& recusado = enviarTitulo(
        registro,
        json(400, R"({"resultado":[{"status":{"codigo":400,"mensagem":"Data de vencimento inválida"}}]})"));
    // The code and text come from the status inside the result list, joined here by a bar.
    EXPECT_EQ(mensagens(recusado), QStringLiteral("400|Data de vencimento inválida"));

    operacao(TOperacao::tpConsultaDetalhe);
    recomecar();
    titulo();
    // A query that finds nothing answers 204 with no body at all, so there is no JSON to read.
    sim->responder(QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v2/boletos"),
                   {204, "application/json", ""});
    boleto.Enviar();
    // The empty answer becomes one rejection with code 400, while the HTTP status 204 is kept as
    // its occurrence.
    ASSERT_EQ(retorno().ListaRejeicao().Count(), 1);
    EXPECT_EQ(retorno().ListaRejeicao()[0]->Codigo, QStringLiteral("400"));
    EXPECT_EQ(retorno().ListaRejeicao()[0]->Ocorrencia, QStringLiteral("204"));

    // In this query the answer holds the paid amount only inside the description of a history
    // entry.
    struct Caso {
        const char* descricao;
        Currency pago;
    };
    // "R$ 1.234,56" is read in Brazilian notation, with the point for thousands and the comma for
    // cents, giving 1234.56. A description without an amount leaves the paid value at zero and is
    // no obstacle to the rest.
    for (const Caso& c :
         {Caso{"Liquidação R$ 1.234,56", Currency(1234.56)}, Caso{"Liquidação", Currency()}}) {
        const TRUVeBoletoRetornoWS& d = enviarTitulo(
            QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v2/boletos"),
            json(
                200,
                std::string(
                    R"({"resultado":{"nossoNumero":1,"situacaoBoleto":"Liquidado","tipoMulta":2,)"
                    R"("valorMulta":2,"dataMulta":"2027-01-01T00:00:00-03:00","listaHistorico":[)"
                    R"({"tipoHistorico":6,"dataHistorico":"2026-12-30T00:00:00-03:00","descricaoHistorico":")") +
                    c.descricao + R"("}]}})"));
        EXPECT_EQ(d.DadosRet.TituloRet.ValorPago, c.pago) << c.descricao;
        // The settlement date is the date of the history entry, since the answer has no other
        // member for it.
        EXPECT_EQ(d.DadosRet.TituloRet.DataBaixa, QDate(2026, 12, 30));
        EXPECT_EQ(d.DadosRet.TituloRet.CodigoEstadoTituloCobranca, QStringLiteral("6"));
        // Type 2 in the answer maps to a percentage fine, the same number a registration sends for
        // one.
        EXPECT_EQ(d.DadosRet.TituloRet.CodigoMulta, TRUVeCodigoMulta::cmPercentual);
        EXPECT_EQ(d.DadosRet.TituloRet.DataMulta, QDate(2027, 1, 1));
    }
}

TEST_F(SicoobApiTest, Version3PausesAfterEverySecondTitle) {
    versao3();
    std::vector<std::pair<int, int>> enviando; // (title, requests made before it)
    // The callback gets a zero-based index and the size of the list. Noting the requests made so
    // far shows that it runs before its title is sent.
    boleto.OnEnviarTitulo = [&](int i, int total) {
        EXPECT_EQ(total, int(boleto.ListadeBoletos().Count()));
        enviando.push_back({i, int(servicos().size())});
    };
    // Two titles go through without a pause. With three there is a single pause of 1000 ms,
    // recorded once the third request has been made.
    for (int n : {2, 3}) {
        recomecar();
        // Both records start empty in each round, so the comparison after the loop sees the
        // three-title round alone.
        pausas.clear();
        enviando.clear();
        for (int i = 1; i <= n; ++i)
            titulo(QString::number(i));
        sim->responder(QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v3/boletos"), json(200, "{}"));
        boleto.Enviar();
        EXPECT_EQ(servicos().size(), size_t(n));
        if (n == 2)
            EXPECT_TRUE(pausas.empty());
        else
            EXPECT_EQ(pausas, (std::vector<std::pair<int, int>>{{1000, 3}}));
    }
    // Title 0 is announced after 0 requests, title 1 after 1 and title 2 after 2, so announcements
    // and sends alternate strictly.
    EXPECT_EQ(enviando, (std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}));

    // The program's own pause keeps the thread's events flowing while it waits.
    bool pintou = false;
    // A zero timer fires only when the event loop gets to run, so the flag can turn true only if
    // the wait below processes events. The static function is called directly, since SetUp
    // replaced the component's own pause.
    QTimer::singleShot(0, [&pintou] { pintou = true; });
    QElapsedTimer relogio;
    relogio.start();
    TRUVeBoleto::AguardarPintando(60);
    EXPECT_TRUE(pintou);
    EXPECT_GE(relogio.elapsed(), 60);
}

// The filter decides which step a send performs. With no request code it asks for a report, with
// NumeroProtocolo set it lists the report's files, and with Identificador set as well it downloads
// one. The values accumulate in the same filter, so the steps must run in this order.
TEST_F(SicoobApiTest, Version3MovementListInThreeSteps) {
    versao3();
    operacao(TOperacao::tpConsulta);
    TRUVeBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService.Filtro;
    // A reference into the component's settings: later changes made through f take effect at the
    // next Enviar().
    f.indicadorSituacao = TRUVeIndicadorSituacaoBoleto::isbAberto;
    f.boletoVencido = TRUVeIndicadorBoletoVencido::ibvSim;
    f.dataMovimento()->DataInicio = QDate(2026, 12, 1);
    f.dataMovimento()->DataFinal = QDate(2026, 12, 15);
    const QString base = QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v3/boletos/movimentacoes");

    // Step 1: the report is asked for; its request code comes back.
    sim->responder(
        base, json(200, R"({"resultado":{"mensagem":"Solicitação recebida","codigoSolicitacao":4455}})"));
    boleto.Enviar();
    BancoRequisicao r = unica("/sicoob/");
    EXPECT_EQ(r.method, "POST");
    // The open-title filter set above goes out as movement type 4, and the dates use the plain
    // version 3 form.
    EXPECT_EQ(
        r.body,
        R"({"numeroCliente":123456,"tipoMovimento":4,"dataInicial":"2026-12-01","dataFinal":"2026-12-15"})");
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1);
    // The request code is handed back in NossoNumeroCorrespondente; the caller has to copy it to
    // NumeroProtocolo for the next step.
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[0]->DadosRet.TituloRet.NossoNumeroCorrespondente,
              QStringLiteral("4455"));

    // Step 2: the report's files.
    boleto.ListaConsultaRetornoWeb().Clear();
    // Restarting the simulation and clearing the list keeps the results of the previous step out
    // of the counts that follow.
    sim->reiniciar();
    f.NumeroProtocolo = 4455;
    sim->responder(base, json(200, R"({"resultado":{"quantidadeArquivo":3,"idArquivos":[71,72,73]}})"));
    boleto.Enviar();
    r = unica("/sicoob/");
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.target,
              (base + QStringLiteral("?numeroCliente=123456&codigoSolicitacao=4455")).toStdString());
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 3);
    // Each file gets an entry of its own, so the ids 71, 72 and 73 give three entries and the last
    // holds 73. The quantity message is checked on the first entry.
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[2]->DadosRet.TituloRet.NossoNumeroCorrespondente,
              QStringLiteral("73"));
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[0]->MsgRetorno, QStringLiteral("-Quantidade de arquivos :3"));

    // Step 3: one file, a zip of the movements in Base64.
    const std::string movimentos =
        R"([{"numeroTitulo":11,"siglaMovimento":"LIQUI","tipoOpFinanceira":"6","valorLiquido":150.5,)"
        R"("dataLiquidacao":"2026-12-10","dataPrevisaoCredito":"2026-12-11"},)"
        R"({"numeroTitulo":12,"siglaMovimento":"BAIX","tipoOpFinanceira":"9"},)"
        R"({"numeroTitulo":13,"siglaMovimento":"ENTR","tipoOpFinanceira":"1","dataVencimentoTitulo":"2027-01-05"}])";
    // The helper writes either container from the same text, which lets the gzip case further down
    // expect the same three movements.
    const std::string zip = BancoSimulador::gzip(movimentos, BancoCompressao::Zip);
    // Wraps the raw bytes as the bank's answer does: as Base64 text in the arquivo member.
    auto arquivo = [](const std::string& bytes) {
        return R"({"resultado":{"arquivo":")" + QByteArray::fromStdString(bytes).toBase64().toStdString() +
               R"("}})";
    };
    const QString download = base + QStringLiteral("/download");
    boleto.ListaConsultaRetornoWeb().Clear();
    sim->reiniciar();
    // The request code 4455 is still in the filter, and the download sends it along with the file
    // id.
    f.Identificador = QStringLiteral("72");
    sim->responder(download, json(200, arquivo(zip)));
    EXPECT_TRUE(boleto.Enviar());
    r = unica("/sicoob/");
    EXPECT_EQ(r.target,
              (download + QStringLiteral("?numeroCliente=123456&codigoSolicitacao=4455&idArquivo=72"))
                  .toStdString());
    ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 3);
    // LIQUI becomes LIQUIDADO with code 6 from tipoOpFinanceira. The paid value comes from
    // valorLiquido, and DataBaixa is the settlement day, 10 December, not the expected credit on
    // the 11th.
    const TRUVeBoletoTituloRet& liq = boleto.ListaConsultaRetornoWeb()[0]->DadosRet.TituloRet;
    EXPECT_EQ(liq.EstadoTituloCobranca, QStringLiteral("LIQUIDADO"));
    EXPECT_EQ(liq.CodigoEstadoTituloCobranca, QStringLiteral("6"));
    EXPECT_EQ(liq.ValorPago, Currency(150.5));
    EXPECT_EQ(liq.DataBaixa, QDate(2026, 12, 10));
    EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[1]->DadosRet.TituloRet.CodigoEstadoTituloCobranca,
              QStringLiteral("9"));
    const TRUVeBoletoTituloRet& entrada = boleto.ListaConsultaRetornoWeb()[2]->DadosRet.TituloRet;
    EXPECT_EQ(entrada.EstadoTituloCobranca, QStringLiteral("EM ABERTO"));
    // An entry movement leaves the title open, so the state code stays empty although the file
    // gives 1 for tipoOpFinanceira.
    EXPECT_EQ(entrada.CodigoEstadoTituloCobranca, QString());
    EXPECT_EQ(entrada.NossoNumero, QStringLiteral("13"));

    // The same movements as a gzip stream, and an empty file.
    struct Arquivo {
        const char* nome;
        std::string corpo;
        int entradas;
    };
    // An empty file is a valid answer: it yields one entry with no rejection and no title number.
    for (const Arquivo& a :
         {Arquivo{"gzip", arquivo(BancoSimulador::gzip(movimentos, BancoCompressao::Gzip)), 3},
          Arquivo{"empty", R"({"resultado":{"arquivo":""}})", 1}}) {
        boleto.ListaConsultaRetornoWeb().Clear();
        sim->reiniciar();
        sim->responder(download, json(200, a.corpo));
        EXPECT_TRUE(boleto.Enviar()) << a.nome;
        EXPECT_EQ(boleto.ListaConsultaRetornoWeb().Count(), a.entradas) << a.nome;
        EXPECT_EQ(boleto.ListaConsultaRetornoWeb()[0]->ListaRejeicao().Count(), 0) << a.nome;
    }
    // Relies on the empty file being the last case of the loop, as it reads what that send left in
    // the list.
    EXPECT_TRUE(boleto.ListaConsultaRetornoWeb()[0]->DadosRet.TituloRet.NossoNumero.isEmpty());

    // A file id without a request code is out of order: refused before any request.
    sim->reiniciar();
    // Identificador still holds 72 from the third step, so clearing the request code alone creates
    // the wrong order.
    f.NumeroProtocolo = 0;
    EXPECT_EQ(falhaEnvio(),
              QStringLiteral("Erro: Para sicoob seguir a ordem para o processo de consulta em lista"));
    EXPECT_TRUE(sim->requisicoes().empty());
}

// Two groups of bad answers: registrations that must not be stored, and downloaded movement files
// that must not be listed. In both, the return has to explain the reason in its messages.
TEST_F(SicoobApiTest, Version3HostileAnswersStoreNothing) {
    versao3();
    const std::string registrado =
        R"({"resultado":{"nossoNumero":1,"codigoBarras":"75691000000001505","linhaDigitavel":"75690000000"}})";
    // Each row gives a name, the answer and a fragment the message must contain. The last three
    // rows derive from the valid answer above: cut after 40 characters, given another title's
    // number, or with linhaDigitavel renamed so that the member is missing.
    conferirHostis(
        QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v3/boletos"),
        {
            {"html with 200", {200, "text/html", "<html>Manutenção</html>"}, "HTML"},
            {"truncated json", json(200, registrado.substr(0, 40)), "incompleta"},
            {"another title",
             json(200, trocar(registrado, {{R"("nossoNumero":1)", R"("nossoNumero":9999)"}})), "9999"},
            {"no digitable line", json(200, trocar(registrado, {{"linhaDigitavel", "outra"}})),
             "linha digitável"},
        });

    // Movement files that cannot stand: nothing is listed, the return says why.
    operacao(TOperacao::tpConsulta);
    TRUVeBoletoWSFiltroConsulta& f = boleto.Configuracoes().WebService.Filtro;
    f.NumeroProtocolo = 4455;
    f.Identificador = QStringLiteral("72");
    // Both pieces are built with explicit lengths, 18 and 12, because they contain zero bytes at
    // which a plain C string would end. The whole file has just 40 bytes, so a refusal for passing
    // the limit must come from the size it claims, not from the data received.
    std::string enorme("PK\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 18);
    enorme += std::string("\xff\xff\xff\xff\xff\xff\xff\xff\x06\x00\x00\x00", 12) + "m.json[{}]";
    struct Caso {
        const char* nome;
        std::string arquivo;
        const char* motivo;
    };
    // The cases fail at different stages: the text is no Base64, the decoded bytes are no archive,
    // or the archive claims too much. Each has its own message, so the test can tell which stage
    // refused it.
    const Caso casos[] = {
        {"a zip claiming 4 GB", QByteArray::fromStdString(enorme).toBase64().toStdString(),
         "passa do limite"},
        {"Base64 of no zip", QByteArray("[{\"numeroTitulo\":1}]").toBase64().toStdString(),
         "não é um arquivo compactado"},
        {"not Base64", "@@@ isto não é base64 @@@", "não está em Base64"},
    };
    for (const Caso& c : casos) {
        boleto.ListaConsultaRetornoWeb().Clear();
        sim->reiniciar();
        sim->responder(QStringLiteral("/sicoob/sandbox/cobranca-bancaria/v3/boletos/movimentacoes/download"),
                       json(200, R"({"resultado":{"arquivo":")" + c.arquivo + R"("}})"));
        boleto.Enviar();
        // A refused file still leaves one entry in the list, which carries the reason; the test
        // must stop here if it is missing, because it is dereferenced next.
        ASSERT_EQ(boleto.ListaConsultaRetornoWeb().Count(), 1) << c.nome;
        const TRUVeBoletoRetornoWS& r = *boleto.ListaConsultaRetornoWeb()[0];
        // The entry that carries the reason must not look like a title, so its number stays empty.
        EXPECT_TRUE(r.DadosRet.TituloRet.NossoNumero.isEmpty()) << c.nome;
        EXPECT_TRUE(mensagens(r).contains(QString::fromUtf8(c.motivo)))
            << c.nome << ": " << mensagens(r).toStdString();
    }
}

} // namespace
} // namespace talvex::test
