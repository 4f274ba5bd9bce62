/*
 * Sends titles to Santander's SOAP collection service over the bank simulation and checks both
 * directions: the envelope that Enviar() posts and the fields its answer leaves in the title's
 * RetornoWeb(). SetUp gives the simulation one envelope description for registrations and one for
 * tickets, and the operation in the WebService settings decides which address is called. A title
 * must exist before nossoNumero() is read, since the accepted answer has to quote that title's own
 * number. The refusal and mismatch tests then start from the same valid state and change one thing
 * at a time.
 */
#include "bankslip/bankslip_exceptions.h"
#include "soap_test_support.h"

#include <functional>

namespace talvex::test {
namespace {

const QString kCobranca = QStringLiteral("/ymbsrv/CobrancaV3EndpointService");
const QString kTicket = QStringLiteral("/dl-ticket-services/TicketEndpointService");

// The answer to a registration, with the title number left open: the title's own number makes it
// acceptable, while "999999" turns the same text into an answer about another title. The return
// carries both nsu and NSU, which differ only in case.
std::string registrado(const std::string& nossoNumero) {
    return envelope(
        "<ns2:registraTituloResponse xmlns:ns2=\"" + kNsSantanderCobranca +
        "\"><return><codcede>123</codcede><descricaoErro>00000 - Título registrado em "
        "cobrança</descricaoErro>"
        "<dtNsu>05032025</dtNsu><estacao>ABCD</estacao><nsu>TST1232</nsu><situacao>00</situacao><titulo>"
        "<cdBarra>03391100000010050912345600000000007800000101</"
        "cdBarra><linDig>03399123456000000000078000001017"
        "110000010050</linDig><nossoNumero>" +
        nossoNumero + "</nossoNumero></titulo><NSU>TST1232</NSU></return></ns2:registraTituloResponse>");
}

class SantanderSoapTest : public SoapBancoTest {
protected:
    void SetUp() override {
        SoapBancoTest::SetUp();
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobSantander);
        // The client ID travels as the station: the registration test finds this ABCD in the
        // estacao element.
        boleto.Cedente()->CedenteWS().SetClientID(QStringLiteral("ABCD"));
        sim->soap(kCobranca, {"INCLUI_BOLETO",
                              "text/xml; charset=utf-8",
                              {{"soapenv", kSoapEnv}, {"impl", kNsSantanderCobranca}},
                              "",
                              {{"Body", {"registraTitulo"}, {"registraTitulo"}},
                               {"registraTitulo", {"dto"}, {"dto"}},
                               {"dto",
                                {"dtNsu", "estacao", "nsu", "ticket", "tpAmbiente"},
                                {"dtNsu", "estacao", "nsu", "ticket", "tpAmbiente"}}}});
        // The ticket request has an empty body.
        sim->soap(kTicket, {"GERA_TICKET",
                            "text/xml; charset=utf-8",
                            {{"soapenv", kSoapEnv}, {"impl", kNsSantanderTicket}},
                            "",
                            {{"Body", {}, {}}}});
    }
    // Reads the first title of the list, so titulo() must have been called before.
    std::string nossoNumero() { return boleto.ListadeBoletos()[0]->NossoNumero().toStdString(); }
};

TEST_F(SantanderSoapTest, RegistrationQuotesTheTicketAndReadsThePrefixedAnswer) {
    TRUVeTitulo* t = titulo();
    // The ticket for a registration is taken from the title's message text and goes out in the
    // ticket element.
    t->Mensagem = {QStringLiteral("TICKET-ABC123")};
    sim->responder(kCobranca, xml(registrado(nossoNumero())));
    EXPECT_TRUE(boleto.Enviar());
    const BancoRequisicao q = sim->requisicoes(kCobranca.toStdString()).at(0);
    EXPECT_TRUE(q.erro.empty()) << q.erro;
    for (const char* e : {"<dtNsu>05032025</dtNsu>", "<estacao>ABCD</estacao>", "<nsu>1232</nsu>",
                          "<ticket>TICKET-ABC123</ticket>", "<tpAmbiente>P</tpAmbiente>"})
        EXPECT_NE(q.body.find(e), std::string::npos) << e << " em " << q.body;
    // The envelope is posted without an XML declaration in front of it.
    EXPECT_EQ(q.body.find("<?xml"), std::string::npos);
    const TRUVeBoletoRetornoWS& r = t->RetornoWeb();
    EXPECT_EQ(r.DadosRet.ControleNegocial.NSU, QStringLiteral("TST1232"));
    EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("03391100000010050912345600000000007800000101"));
    EXPECT_EQ(r.DadosRet.IDBoleto.LinhaDig, QStringLiteral("03399123456000000000078000001017110000010050"));
    EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum.toStdString(), nossoNumero());
    EXPECT_EQ(r.DadosRet.Excecao, QStringLiteral("00000 - Título registrado em cobrança"));
}

TEST_F(SantanderSoapTest, TicketCallHasAnEmptyBodyAndItsTicketIsKept) {
    titulo();
    boleto.Configuracoes().WebService.Operacao = TOperacao::tpTicket;
    // The answer nests an unprefixed TicketResponse inside a prefixed element of the same name;
    // retCode and ticket sit in the inner one.
    sim->responder(kTicket,
                   xml(envelope("<ns2:TicketResponse xmlns:ns2=\"" + kNsSantanderTicket +
                                "\"><TicketResponse><message/><retCode>0</retCode><ticket>"
                                "dGlja2V0LWRvLWJhbmNv</ticket></TicketResponse></ns2:TicketResponse>")));
    EXPECT_TRUE(boleto.Enviar());
    const BancoRequisicao q = sim->requisicoes(kTicket.toStdString()).at(0);
    EXPECT_TRUE(q.erro.empty()) << q.erro;
    EXPECT_NE(q.body.find("<soapenv:Body></soapenv:Body>"), std::string::npos) << q.body;
    const TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
    EXPECT_EQ(r.CodRetorno, QStringLiteral("0"));
    // The ticket is kept exactly as the answer spelled it, with no decoding.
    EXPECT_EQ(r.DadosRet.ControleNegocial.Retorno, QStringLiteral("dGlja2V0LWRvLWJhbmNv"));
}

TEST_F(SantanderSoapTest, RefusedBeforeAnyRequest) {
    const std::pair<std::function<void(TRUVeWebService&)>, const char*> casos[] = {
        {[](TRUVeWebService& ws) { ws.Ambiente = TTipoAmbienteWS::tawsHomologacao; }, "não foi definida"},
        {[](TRUVeWebService& ws) { ws.Operacao = TOperacao::tpBaixa; },
         "TBoletoW_SantanderOperação BAIXA_BOLETO nao Implementado para este Banco"},
        {[](TRUVeWebService& ws) { ws.Operacao = TOperacao::tpConsultaDetalhe; },
         "nao Implementado para este Banco"},
    };
    titulo();
    for (const auto& [preparar, mensagem] : casos) {
        TRUVeWebService& ws = boleto.Configuracoes().WebService;
        // The settings object is shared by the cases, so both values return to an accepted state
        // first. Without this, the homologation environment of the first case would still be set
        // when the unsupported operations are tried.
        ws.Ambiente = TTipoAmbienteWS::tawsProducao;
        ws.Operacao = TOperacao::tpInclui;
        preparar(ws);
        recusado(mensagem, QString::fromUtf8(mensagem));
    }
}

TEST_F(SantanderSoapTest, HostileAnswersRegisterNothing) {
    titulo();
    // Apart from the number, this is the answer the registration test accepts, so the mismatch
    // alone has to stop it.
    nenhumRegistro(kCobranca, registrado("999999"));
}

} // namespace
} // namespace talvex::test
