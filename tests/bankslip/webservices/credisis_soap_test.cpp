/*
 * Checks the SOAP registration of bank slips: the envelope that is built, the number computed for
 * each slip, and what is stored from the service's answer. The fixture describes to the simulator
 * which elements the envelope may hold, and enviar() sends the current titles against one canned
 * answer and returns the body that was sent. That answer belongs to agreement 345 and title 78, so
 * a test that changes either must expect nothing to be stored. The number's check digit is tested
 * without the simulator.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/webservices/boleto_w_credisis.h"
#include "soap_test_support.h"

#include <functional>

namespace talvex::test {
namespace {

const QString kServico = QStringLiteral("/v2/ws");
// The request uses both namespaces: this one for the Chave header, the next for the gerarBoletos
// body. The answer uses the second.
const std::string kUrnInterface = "urn:CredisisBoletoInterface";
const std::string kUrnServico = "urn:CredisisBoletoInterface-CredisisWebService";

// The children a boleto element may have. SetUp names the four that must be there: pagador, valor,
// nossonumero and protesto.
const std::vector<std::string> kBoleto = {"avalista",
                                          "pagador",
                                          "documento",
                                          "dataEmissao",
                                          "dataVencimento",
                                          "dataLimitePagamento",
                                          "valor",
                                          "nossonumero",
                                          "quantidadeParcelas",
                                          "intervaloParcela",
                                          "codigoEspecie",
                                          "protesto",
                                          "instrucao",
                                          "multa",
                                          "juros",
                                          "desconto1",
                                          "desconto2",
                                          "desconto3"};

// The service's answer as it writes it: "SOAP-ENV:Envelope" and "ns1:".
std::string gerado(const std::string& nossoNumero) {
    // Just the slip number varies. It is inserted without escaping, so pass plain digits.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + kSoapEnv +
           "\" xmlns:ns1=\"" + kUrnServico +
           "\"><SOAP-ENV:Body><ns1:gerarBoletosResponse><return><item><idWeb>98765</"
           "idWeb><numeroSequencial>42"
           "</numeroSequencial><nossonumero>" +
           nossoNumero +
           "</nossonumero><linhaDigitavel>09790012030034500007880000000001110000010050</linhaDigitavel>"
           "<codigoBarras>09791110000001005000120300345000078000000000</codigoBarras><dataLimitePagamento>"
           "2025-05-05</dataLimitePagamento><code>200</code><message>Boleto gerado</message></item></return>"
           "</ns1:gerarBoletosResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Adds this bank's agreement, token and envelope description to the common SOAP fixture.
class CredisisSoapTest : public SoapBancoTest {
protected:
    void SetUp() override {
        // Runs first; the settings below go on top of the common ones.
        SoapBancoTest::SetUp();
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobCrediSIS);
        TRUVeCedente* c = boleto.Cedente();
        // The agreement appears twice in the request: as convenio in the header and, padded to
        // 000345, inside the slip number.
        c->Convenio = QStringLiteral("345");
        c->CedenteWS().SetClientSecret(QStringLiteral("token-credisis-123"));
        // After the operation, the content type and the namespaces come the elements, each with
        // the children it may have and then those it must have. Optional parts such as multa or
        // desconto2 can therefore be left out without a complaint from the simulator.
        sim->soap(kServico, {"INCLUSAO",
                             "application/soap+xml; charset=utf-8",
                             {{"soapenv", kSoapEnv}, {"urn", kUrnInterface}, {"urn1", kUrnServico}},
                             "",
                             {{"Header", {"Chave"}, {"Chave"}},
                              {"Chave", {"token", "convenio"}, {"token", "convenio"}},
                              {"Body", {"gerarBoletos"}, {"gerarBoletos"}},
                              {"gerarBoletos", {"layout", "boletos"}, {"layout", "boletos"}},
                              {"boletos", {"boleto"}, {"boleto"}},
                              {"boleto", kBoleto, {"pagador", "valor", "nossonumero", "protesto"}}}});
    }
    // `registra`: the answer is this title's, so the send stores it.
    std::string enviar(bool registra = true) {
        // Forgets earlier requests, so that the last one seen below comes from this send.
        sim->reiniciar();
        // Matches the title from titulo() under agreement 345. With another agreement the numbers
        // differ and the answer isn't stored.
        sim->responder(kServico, xml(gerado("09770012000345000078")));
        EXPECT_EQ(boleto.Enviar(), registra);
        const auto r = sim->requisicoes(kServico.toStdString());
        // With no request there is no last element to read. The empty text makes a caller that
        // looks for an element fail with a normal message.
        if (r.empty())
            return std::string();
        EXPECT_TRUE(r.back().erro.empty()) << r.back().erro;
        return r.back().body;
    }
};

// The twenty digits are 097, the check digit, the first argument padded to four, the agreement to
// six and the title to six. The check digit is 11 minus the remainder, 11 - 4 = 7. Remainders 0
// and 1 would give 11 and 10, which don't fit one digit, and become 1 and 0.
TEST(CredisisNossoNumero, CheckDigitAndFields) {
    using talvex::bankslip::ws::NossoNumeroCredisis;
    // 8x2 + 7x3 = 37, remainder 4: digit 7; 4x2 + 1x3 = 11, remainder 0: "1"; 0x2 + 4x3 = 12, remainder 1:
    // "0".
    EXPECT_EQ(NossoNumeroCredisis(QStringLiteral("12"), QStringLiteral("345"), QStringLiteral("78")),
              QStringLiteral("09770012000345000078"));
    EXPECT_EQ(NossoNumeroCredisis(QStringLiteral("12"), QStringLiteral("345"), QStringLiteral("14")),
              QStringLiteral("09710012000345000014"));
    EXPECT_EQ(NossoNumeroCredisis(QStringLiteral("12"), QStringLiteral("345"), QStringLiteral("40")),
              QStringLiteral("09700012000345000040"));
}

// One registration followed from the envelope to the fields of the return.
TEST_F(CredisisSoapTest, RegistrationEnvelopeAndItsAnswer) {
    TRUVeTitulo* t = titulo();
    const std::string corpo = enviar();
    // The runs of blanks are part of the expected text, so a change in the envelope's layout fails
    // here even if the XML means the same.
    EXPECT_NE(
        corpo.find("<soapenv:Header>    <urn:Chave>      <token>token-credisis-123</token>      <convenio>345"
                   "</convenio>    </urn:Chave>  </soapenv:Header><soapenv:Body>  <urn1:gerarBoletos>     "
                   "<layout>default</layout><boletos><boleto>"),
        std::string::npos)
        << corpo;
    EXPECT_NE(corpo.find("<nossonumero>09770012000345000078</nossonumero>"), std::string::npos) << corpo;
    // This element depends on the payer's phone; BodyConditions covers the payer without one.
    EXPECT_NE(corpo.find("<contatos><item><contato>4133334444</contato><tipoContato>1</tipoContato></item>"),
              std::string::npos);
    // The outcome is kept on the title that was sent.
    const TRUVeBoletoRetornoWS& r = t->RetornoWeb();
    EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum, QStringLiteral("09770012000345000078"));
    EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("09791110000001005000120300345000078000000000"));
    // The service's idWeb goes to OriRetorno and its numeroSequencial to NSU.
    EXPECT_EQ(r.DadosRet.ControleNegocial.OriRetorno, QStringLiteral("98765"));
    EXPECT_EQ(r.DadosRet.ControleNegocial.NSU, QStringLiteral("42"));
    EXPECT_EQ(r.DadosRet.TituloRet.DataLimitePagto, QDate(2025, 5, 5));
    EXPECT_EQ(r.CodRetorno, QStringLiteral("200"));
    // The service's message is kept here on success too, so a filled Excecao doesn't by itself
    // mean a failure.
    EXPECT_EQ(r.DadosRet.Excecao, QStringLiteral("Boleto gerado"));
}

// Each row changes one thing on the title and names the fragments that must and must not be in the
// body.
TEST_F(CredisisSoapTest, BodyConditions) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo&)> preparar;
        std::vector<const char*> tem, naoTem;
    };
    // The kind is compared with case: "DMI" gives code 03, while "dmi" and "DM" leave the element
    // out.
    const Caso casos[] = {
        {"DM", [](TRUVeTitulo& t) { t.EspecieDoc = QStringLiteral("DM"); }, {}, {"<codigoEspecie>"}},
        {"dmi em minúsculas",
         [](TRUVeTitulo& t) { t.EspecieDoc = QStringLiteral("dmi"); },
         {},
         {"<codigoEspecie>"}},
        {"DMI",
         [](TRUVeTitulo& t) { t.EspecieDoc = QStringLiteral("DMI"); },
         {"<codigoEspecie>03</codigoEspecie>"},
         {}},
        {"sem telefone", [](TRUVeTitulo& t) { t.Sacado().Fone.clear(); }, {}, {"<contatos>"}},
        {"só o segundo desconto",
         [](TRUVeTitulo& t) {
             // A second discount without a first stays in desconto2; it isn't moved up to
             // desconto1.
             t.ValorDesconto2 = Currency(5);
             t.DataDesconto2 = QDate(2025, 4, 1);
             t.CodigoDesconto = TRUVeCodigoDesconto::cdValorFixo;
         },
         {"<desconto2><valor>5.00</valor><data>2025-04-01</data><tipo>2</tipo></desconto2>"},
         {"<desconto1>", "<desconto3>"}},
        {"multa de 2% dez dias depois",
         [](TRUVeTitulo& t) {
             t.PercentualMulta = 2;
             // The fine's date isn't sent. It becomes a grace period in days, here 10, which puts
             // the title's due date on 5 April.
             t.DataMulta = QDate(2025, 4, 15);
             t.CodigoMulta = TRUVeCodigoMulta::cmPercentual;
         },
         {"<multa><valor>2.00</valor><carencia><dias>10</dias><tipo>2</tipo></carencia><tipo>2</tipo></"
          "multa>"},
         {"<juros>"}},
    };
    for (const Caso& c : casos) {
        // Without this the titles of earlier rows would still be in the list.
        boleto.ListadeBoletos().Clear();
        c.preparar(*titulo());
        const std::string corpo = enviar();
        for (const char* e : c.tem)
            EXPECT_NE(corpo.find(e), std::string::npos) << c.nome << ": " << e;
        for (const char* e : c.naoTem)
            EXPECT_EQ(corpo.find(e), std::string::npos) << c.nome << ": " << e;
    }
}

TEST_F(CredisisSoapTest, TheTokenTravelsEscapedAndNeverReachesTheLog) {
    // Both values contain characters that are special in XML; sent raw they would break the
    // header.
    boleto.Cedente()->CedenteWS().SetClientSecret(QStringLiteral("a<b&c-segredo"));
    boleto.Cedente()->Convenio = QStringLiteral("3&5");
    titulo();
    // The canned answer is for agreement 345, not "3&5": another title's, stored nothing.
    const std::string corpo = enviar(false);
    EXPECT_NE(corpo.find("<token>a&lt;b&amp;c-segredo</token>"), std::string::npos) << corpo;
    EXPECT_NE(corpo.find("<convenio>3&amp;5</convenio>"), std::string::npos);
    const QString log = lerLog();
    // Proves that the envelope is logged at all; otherwise the two checks that follow would pass
    // on an empty log. They look for the secret in its escaped and in its raw form.
    EXPECT_TRUE(log.contains(QStringLiteral("<soapenv:Header>")));
    EXPECT_FALSE(log.contains(QStringLiteral("a&lt;b&amp;c-segredo")));
    EXPECT_FALSE(log.contains(QStringLiteral("a<b&c-segredo")));
}

// Two refusals, one for the operation and one for the environment.
TEST_F(CredisisSoapTest, OnlyRegistrationInProduction) {
    titulo();
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpBaixa;
    recusado("baixa",
             QStringLiteral("TBoletoW_CredisisOperação BAIXA_BOLETO nao Implementado para este Banco"));
    // Back to the supported operation, so that the next refusal can come from the environment
    // alone.
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
    boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsHomologacao;
    recusado("homologação", QStringLiteral("não foi definida"));
}

// The answer is well formed and reports success, but its number ends in 79 where the title's ends
// in 78. It must not be stored on this title.
TEST_F(CredisisSoapTest, HostileAnswersRegisterNothing) {
    titulo();
    nenhumRegistro(kServico, gerado("09770012000345000079"));
}

} // namespace
} // namespace talvex::test
