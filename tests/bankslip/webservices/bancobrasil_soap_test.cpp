/*
 * Sends a bank slip registration as a SOAP request to a simulated bank, then checks what arrived
 * there and what the answer left in the title. The fixture fills in the payee's settings and tells
 * the simulator the envelope and the element order; a test then adds a title to the shared boleto,
 * queues an answer on the route and calls Enviar. Requests are read back from the simulator by
 * route, so the answer has to be queued before the sending. Other tests cover sendings refused for
 * their settings and answers that must not count as a registration.
 */
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/webservices/boleto_w_bancobrasil_soap.h"
#include "soap_test_support.h"

#include <functional>
#include <optional>

namespace talvex::test {
namespace {

// The same path is the key for the envelope rules, the queued answers and the recorded requests,
// so the three have to agree.
const QString kRota = QStringLiteral("/registrarBoleto");

// The registration schema's sequence.
const std::vector<std::string> kRequisicao = {"numeroConvenio",
                                              "numeroCarteira",
                                              "numeroVariacaoCarteira",
                                              "codigoModalidadeTitulo",
                                              "dataEmissaoTitulo",
                                              "dataVencimentoTitulo",
                                              "valorOriginalTitulo",
                                              "codigoTipoDesconto",
                                              "dataDescontoTitulo",
                                              "percentualDescontoTitulo",
                                              "valorDescontoTitulo",
                                              "valorAbatimentoTitulo",
                                              "quantidadeDiaProtesto",
                                              "codigoTipoJuroMora",
                                              "percentualJuroMoraTitulo",
                                              "valorJuroMoraTitulo",
                                              "codigoTipoMulta",
                                              "dataMultaTitulo",
                                              "valorMultaTitulo",
                                              "percentualMultaTitulo",
                                              "codigoAceiteTitulo",
                                              "codigoTipoTitulo",
                                              "textoDescricaoTipoTitulo",
                                              "indicadorPermissaoRecebimentoParcial",
                                              "textoNumeroTituloBeneficiario",
                                              "textoCampoUtilizacaoBeneficiario",
                                              "codigoTipoContaCaucao",
                                              "textoNumeroTituloCliente",
                                              "textoMensagemBloquetoOcorrencia",
                                              "codigoTipoInscricaoPagador",
                                              "numeroInscricaoPagador",
                                              "nomePagador",
                                              "textoEnderecoPagador",
                                              "numeroCepPagador",
                                              "nomeMunicipioPagador",
                                              "nomeBairroPagador",
                                              "siglaUfPagador",
                                              "textoNumeroTelefonePagador",
                                              "codigoTipoInscricaoAvalista",
                                              "numeroInscricaoAvalista",
                                              "nomeAvalistaTitulo",
                                              "codigoChaveUsuario",
                                              "codigoTipoCanalSolicitacao"};

// The text of the first "sch:" element of that name in the request; nothing when it is absent.
std::optional<std::string> elemento(const std::string& corpo, const std::string& nome) {
    // The closing ">" is part of the search, so a longer name with the same beginning does not
    // match. A self-closed element or one with attributes does not match either and reads as
    // absent.
    const std::string ini = "<sch:" + nome + ">", fim = "</sch:" + nome + ">";
    const size_t a = corpo.find(ini);
    if (a == std::string::npos)
        return std::nullopt;
    // The length leaves out the opening tag: with "<sch:numeroConvenio>" (20 characters) at 100
    // and its closing tag at 127, 127 - 100 - 20 gives the 7 characters of the text.
    const size_t b = corpo.find(fim, a);
    return corpo.substr(a + ini.size(), b - a - ini.size());
}

// The bank's answer: the body's elements carry "ns0:" and their namespace is declared on them.
std::string resposta(const std::string& numeroTitulo, const std::string& codigo = "0") {
    // Only the title number and the return code vary. The client 932000, the contract 17777, the
    // digit line and the bar code are fixed, and the test that reads the answer expects these same
    // values, so a change here has to be made there too. The digit line and the bar code are split
    // over adjacent literals that the compiler joins without a gap.
    return "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"" + kSoapEnv +
           "\"><SOAP-ENV:Header/><SOAP-ENV:Body><ns0:resposta xmlns:ns0=\"" + kNsBB +
           "\"><ns0:siglaSistemaMensagem/><ns0:codigoRetornoPrograma>" + codigo +
           "</ns0:codigoRetornoPrograma><ns0:nomeProgramaErro/><ns0:textoMensagemErro/>"
           "<ns0:numeroPosicaoErroPrograma>0</ns0:numeroPosicaoErroPrograma><ns0:codigoTipoRetornoPrograma>0"
           "</ns0:codigoTipoRetornoPrograma><ns0:textoNumeroTITULOCobrancaBb>" +
           numeroTitulo +
           "</ns0:textoNumeroTITULOCobrancaBb><ns0:numeroCarteiraCobranca>17</ns0:numeroCarteiraCobranca>"
           "<ns0:codigoCliente>932000</ns0:codigoCliente><ns0:linhaDigitavel>00190000090123456700000000078179"
           "100000010050</ns0:linhaDigitavel><ns0:codigoBarraNumerico>00191100000010050000000001234567000000"
           "0078</ns0:codigoBarraNumerico><ns0:numeroContratoCobranca>17777</ns0:numeroContratoCobranca>"
           "</ns0:resposta></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// Fixture for a payee with a complete registration set-up; the tests below start from it and
// change one thing at a time.
class BancoBrasilSoapTest : public SoapBancoTest {
protected:
    void SetUp() override {
        // Has to come first, since the rest of the set-up works on the inherited boleto and sim.
        SoapBancoTest::SetUp();
        boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoDoBrasilWS);
        TRUVeCedente* c = boleto.Cedente();
        // These seven digits return inside the title number sent to the bank: "000", then 1234567,
        // then the title's own number padded to ten digits, which for 78 gives
        // 00012345670000000078.
        c->Convenio = QStringLiteral("1234567");
        c->Modalidade = QStringLiteral("19");
        c->CodigoCedente = QStringLiteral("932000");
        c->CedenteWS().SetClientID(QStringLiteral("cliente-bb"));
        c->CedenteWS().SetClientSecret(QStringLiteral("segredo-bb-XYZ"));
        c->CedenteWS().SetScope(QStringLiteral("cobranca.registro-boletos"));
        // Goes out as codigoChaveUsuario. The refusal test empties it to show that a registration
        // is not sent without a key.
        c->CedenteWS().SetKeyUser(QStringLiteral("J1234567"));
        // What the simulator holds for this route: the operation, the content type, the two
        // namespace prefixes, the token and the body's element. The token is the one the test of
        // the answer expects after "Bearer".
        BancoSoap s{"registrarBoleto",
                    "text/xml; charset=utf-8",
                    {{"soapenv", kSoapEnv}, {"sch", kNsBB}},
                    "tok-bb-123",
                    {{"Body", {"requisicao"}, {"requisicao"}}}};
        // The short list holds just three names besides the full sequence. Elements such as
        // dataDescontoTitulo stay out of it because a correct request may lack them.
        s.grupos.push_back(
            {"requisicao", kRequisicao, {"numeroConvenio", "codigoTipoDesconto", "codigoChaveUsuario"}});
        sim->soap(kRota, s);
    }
    // The 78 ends up as the last digits of textoNumeroTituloCliente.
    TRUVeTitulo* tituloBB() { return titulo(QStringLiteral("78"), QStringLiteral("17")); }
    // Builds the number with the program's own function, so an answer can carry exactly what the
    // request carried. It reads the first title of the list, so a title must have been added
    // before the call.
    std::string numeroDoTitulo() {
        TRUVeTitulo* t = boleto.ListadeBoletos()[0];
        return talvex::bankslip::ws::NumeroTituloClienteBB(boleto.Cedente()->Convenio, t->NossoNumero())
            .toStdString();
    }
    // The request of one title as it went to the bank.
    std::string enviar() {
        // The result of Enviar is ignored on purpose: callers look at the request alone, and the
        // number in this answer is not the one built from the agreement 1234567.
        sim->reiniciar();
        sim->responder(kRota, xml(resposta("00031234560000000078")));
        boleto.Enviar();
        const auto r = sim->requisicoes(kRota.toStdString());
        // An empty string tells the caller that no request reached the route.
        return r.empty() ? std::string() : r.back().body;
    }
};

// Each row prepares a fresh title and lists the elements it expects, with their exact text or
// their absence.
TEST_F(BancoBrasilSoapTest, BodyElementsAndTheirConditions) {
    struct Caso {
        const char* nome;
        std::function<void(TRUVeTitulo&)> preparar;
        std::vector<std::pair<std::string, std::optional<std::string>>> espera;
    };
    // Equals what elemento returns for a missing element. An element present but empty would give
    // "" and fail the comparison.
    const std::optional<std::string> ausente;
    const Caso casos[] = {
        {"sem desconto",
         [](TRUVeTitulo& t) { t.ValorDesconto = Currency(0); },
         {{"codigoTipoDesconto", "0"},
          {"dataDescontoTitulo", ausente},
          {"percentualDescontoTitulo", ausente},
          {"valorDescontoTitulo", ausente}}},
        {"desconto fixo até a data",
         [](TRUVeTitulo& t) {
             // The date leaves as day.month.year with leading zeros, so 1 April 2025 becomes
             // 01.04.2025.
             t.ValorDesconto = Currency(5);
             t.TipoDesconto = TRUVeTipoDesconto::tdValorFixoAteDataInformada;
             t.DataDesconto = QDate(2025, 4, 1);
         },
         {{"codigoTipoDesconto", "2"},
          {"dataDescontoTitulo", "01.04.2025"},
          {"percentualDescontoTitulo", "5.0000"},
          {"valorDescontoTitulo", ausente}}},
        {"desconto por antecipação",
         [](TRUVeTitulo& t) {
             // Here the amount travels in valorDescontoTitulo with two decimals and the percentage
             // element is left out, the reverse of the row above.
             t.ValorDesconto = Currency(1.25);
             t.TipoDesconto = TRUVeTipoDesconto::tdValorAntecipacaoDiaCorrido;
             t.DataDesconto = QDate(2025, 4, 1);
         },
         {{"codigoTipoDesconto", "3"},
          {"valorDescontoTitulo", "1.25"},
          {"percentualDescontoTitulo", ausente}}},
        {"multa sem data",
         [](TRUVeTitulo& t) {
             // A null QDate switches the fine off: the type falls to 0 and the 2 percent is not
             // sent, although it is set on the title.
             t.PercentualMulta = 2;
             t.DataMulta = QDate();
         },
         {{"codigoTipoMulta", "0"}, {"dataMultaTitulo", ausente}, {"percentualMultaTitulo", ausente}}},
        {"multa percentual com data",
         [](TRUVeTitulo& t) {
             // The same 2 percent with a valid date gives type 2 and the text "2.00".
             t.PercentualMulta = 2;
             t.DataMulta = QDate(2025, 4, 6);
         },
         {{"codigoTipoMulta", "2"}, {"dataMultaTitulo", "06.04.2025"}, {"percentualMultaTitulo", "2.00"}}},
        {"mensagem vazia, telefone vazio, avalista sem documento",
         [](TRUVeTitulo& t) {
             // A phone made of blanks counts as empty. A guarantor with a name but no document is
             // dropped as a whole, name included, so the three elements appear or vanish together.
             t.Mensagem.clear();
             t.Sacado().Fone = QStringLiteral("  ");
             t.Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
         },
         {{"textoMensagemBloquetoOcorrencia", ausente},
          {"textoNumeroTelefonePagador", ausente},
          {"codigoTipoInscricaoAvalista", ausente},
          {"numeroInscricaoAvalista", ausente},
          {"nomeAvalistaTitulo", ausente}}},
        {"mensagem, telefone e avalista",
         [](TRUVeTitulo& t) {
             // The accent is removed on the way out, so "até" arrives as "ate", and the document
             // 123.456.789-09 arrives as its 11 digits with type 1. The phone is not set here; the
             // expected one comes with the title.
             t.Mensagem = {QStringLiteral("Pagar até o vencimento")};
             t.Sacado().SacadoAvalista.NomeAvalista = QStringLiteral("Avalista");
             t.Sacado().SacadoAvalista.CNPJCPF = QStringLiteral("123.456.789-09");
         },
         {{"textoMensagemBloquetoOcorrencia", "Pagar ate o vencimento"},
          {"textoNumeroTelefonePagador", "4133334444"},
          {"codigoTipoInscricaoAvalista", "1"},
          {"numeroInscricaoAvalista", "12345678909"},
          {"nomeAvalistaTitulo", "Avalista"}}},
        {"espécie, juros e a chave do usuário",
         [](TRUVeTitulo& t) {
             // The species NPR is translated to code 13, and a monthly rate fills the percentage
             // element (1.5 becomes "1.50") while the amount element stays out.
             t.EspecieDoc = QStringLiteral("NPR");
             t.CodigoMoraJuros = TRUVeCodigoJuros::cjTaxaMensal;
             t.ValorMoraJuros = 1.5;
         },
         {{"codigoTipoTitulo", "13"},
          {"codigoTipoJuroMora", "2"},
          {"percentualJuroMoraTitulo", "1.50"},
          {"valorJuroMoraTitulo", ausente},
          {"codigoChaveUsuario", "J1234567"},
          {"textoNumeroTituloCliente", "00012345670000000078"},
          {"codigoTipoCanalSolicitacao", "5"}}},
    };
    tituloBB();
    for (const Caso& c : casos) {
        // Without this the titles of earlier rows would stay in the list and go out along with the
        // new one.
        boleto.ListadeBoletos().Clear();
        c.preparar(*tituloBB());
        const std::string corpo = enviar();
        // ASSERT rather than EXPECT, because the next check calls back() on the list of requests,
        // which must not be empty.
        ASSERT_FALSE(corpo.empty()) << c.nome;
        EXPECT_TRUE(sim->requisicoes(kRota.toStdString()).back().erro.empty())
            << c.nome << ": " << sim->requisicoes(kRota.toStdString()).back().erro;
        // An absent element and a wrong text both fail here, and the message names the row and the
        // element.
        for (const auto& [nome, valor] : c.espera)
            EXPECT_EQ(elemento(corpo, nome), valor) << c.nome << " / " << nome;
    }
}

TEST_F(BancoBrasilSoapTest, TheAnswerIsReadAndTheWireCarriesTheBearer) {
    tituloBB();
    // The title has to exist by now, since numeroDoTitulo reads it from the list. Its number in
    // the answer is what makes this a successful registration.
    sim->responder(kRota, xml(resposta(numeroDoTitulo())));
    EXPECT_TRUE(boleto.Enviar());
    const BancoRequisicao q = sim->requisicoes(kRota.toStdString()).at(0);
    EXPECT_EQ(q.header("Authorization"), "Bearer tok-bb-123");
    EXPECT_EQ(q.header("Content-Type"), "text/xml; charset=utf-8");
    EXPECT_EQ(q.header("SOAPAction"), "\"registrarBoleto\"");
    // rfind with position 0 tests the beginning of the text, so nothing, not even an XML
    // declaration, may precede the envelope.
    EXPECT_EQ(q.body.rfind("<soapenv:Envelope ", 0), 0u) << q.body;
    // Compares raw text, so the header must be self-closed and no white space may stand between
    // these tags.
    EXPECT_NE(q.body.find("<soapenv:Header/><soapenv:Body><sch:requisicao>"), std::string::npos);
    const TRUVeBoletoRetornoWS& r = boleto.ListadeBoletos()[0]->RetornoWeb();
    EXPECT_EQ(r.CodRetorno, QStringLiteral("0"));
    EXPECT_EQ(r.DadosRet.IDBoleto.CodBarras, QStringLiteral("001911000000100500000000012345670000000078"));
    EXPECT_EQ(r.DadosRet.IDBoleto.LinhaDig, QStringLiteral("00190000090123456700000000078179100000010050"));
    // The title receives the full 20-digit number from the answer, not the short 78 it was created
    // with.
    EXPECT_EQ(r.DadosRet.IDBoleto.NossoNum.toStdString(), numeroDoTitulo());
    // codigoCliente lands in OriRetorno and numeroContratoCobranca in this CodRetorno. The
    // CodRetorno checked above, directly on the result, is another field and holds
    // codigoRetornoPrograma.
    EXPECT_EQ(r.DadosRet.ControleNegocial.OriRetorno, QStringLiteral("932000"));
    EXPECT_EQ(r.DadosRet.ControleNegocial.CodRetorno, QStringLiteral("17777"));
    EXPECT_EQ(r.HTTPResultCode, 200);
    // The token goes over the wire but must not be written to the log.
    EXPECT_FALSE(lerLog().contains(QStringLiteral("tok-bb-123")));
}

// A body that comes with an XML declaration reaches the envelope without it.
class BancoBrasilComDeclaracao : public TBoletoW_BancoBrasil {
public:
    using TBoletoW_BancoBrasil::TBoletoW_BancoBrasil;
    // The base class has to build the body first; the declaration is then put in front of the
    // finished text.
    void GerarDados() override {
        TBoletoW_BancoBrasil::GerarDados();
        FGerador.ArquivoFormatoXML.prepend(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    }
};

TEST_F(BancoBrasilSoapTest, ADeclarationOfTheBodyDoesNotReachTheEnvelope) {
    // Registered before the sending so that Enviar works with the altered writer. It is kept in a
    // named variable, which lives until the end of the test.
    talvex::bankslip::ws::SubstituicaoPar par(QStringLiteral("TBoletoW_BancoBrasil"), [](TBoletoWS* ws) {
        talvex::bankslip::ws::ParCriado p;
        p.escritor = std::make_unique<BancoBrasilComDeclaracao>(ws);
        // The reader is the ordinary one; the writer alone differs.
        p.leitor = std::make_unique<TRetornoEnvio_BancoBrasil>(ws->Boleto());
        return p;
    });
    tituloBB();
    const std::string corpo = enviar();
    // Searches the whole request, so a declaration in the middle of the envelope would be found as
    // well as one at the start.
    EXPECT_EQ(corpo.find("<?xml"), std::string::npos) << corpo;
    EXPECT_TRUE(sim->requisicoes(kRota.toStdString()).back().erro.empty());
}

// Each row spoils one setting and names the text expected in the refusal.
TEST_F(BancoBrasilSoapTest, RefusedBeforeAnyRequest) {
    struct Caso {
        const char* nome;
        std::function<void()> preparar;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sandbox", [this] { boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsSandBox; },
         "não foi definida"},
        {"baixa", [this] { boleto.Configuracoes().WebService.Operacao = TOperacao::tpBaixa; },
         "TBoletoW_BancoBrasilOperação BAIXA_BOLETO nao Implementado para este Banco"},
        {"sem chave do usuário", [this] { boleto.Cedente()->CedenteWS().SetKeyUser(QString()); },
         "ChaveUsuarioPadrao"},
    };
    for (const Caso& c : casos) {
        boleto.ListadeBoletos().Clear();
        tituloBB();
        // A row's change would otherwise last into the next one: the sandbox of the first row
        // would still be set when the second tests the operation. The valid values must therefore
        // be restored before preparar runs.
        boleto.Configuracoes().WebService.Ambiente = TTipoAmbienteWS::tawsProducao;
        boleto.Configuracoes().WebService.Operacao = TOperacao::tpInclui;
        boleto.Cedente()->CedenteWS().SetKeyUser(QStringLiteral("J1234567"));
        c.preparar();
        recusado(c.nome, QString::fromUtf8(c.mensagem));
    }
    // The interface's default key, when there is one, stands in for an empty one.
    escreverIni(
        QString(ini).replace(QStringLiteral("[TBoletoW_BancoBrasil]\n"),
                             QStringLiteral("[TBoletoW_BancoBrasil]\nChaveUsuarioPadrao=J7654321\n")));
    // The last row changed nothing but the key, so environment and operation are still valid and
    // its title is still in the list. The key J7654321 in the request can then only come from the
    // settings file.
    boleto.Cedente()->CedenteWS().SetKeyUser(QString());
    EXPECT_EQ(elemento(enviar(), "codigoChaveUsuario"), "J7654321");
}

// An answer counts only if it is about the title that was sent.
TEST_F(BancoBrasilSoapTest, HostileAnswersRegisterNothing) {
    tituloBB();
    // The number ends in 79 while the title's own ends in 78; the rest of the answer is that of a
    // success.
    nenhumRegistro(kRota, resposta("00012345670000000079"));
    // An answer without "resposta" is no registration either.
    sim->reiniciar();
    sim->responder(kRota, xml(envelope("<outra/>", "SOAP-ENV")));
    // Either outcome is accepted: Enviar returns false, or it returns true and the title holds at
    // least one rejection. True with an empty rejection list is what fails.
    EXPECT_FALSE(boleto.Enviar() && boleto.ListadeBoletos()[0]->RetornoWeb().ListaRejeicao().Count() == 0);
    // Whichever way the failure is reported, no bar code may be left on the title.
    EXPECT_TRUE(boleto.ListadeBoletos()[0]->RetornoWeb().DadosRet.IDBoleto.CodBarras.isEmpty());
}

} // namespace
} // namespace talvex::test
