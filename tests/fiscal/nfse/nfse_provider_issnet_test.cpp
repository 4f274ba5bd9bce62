// ISSNet's two ABRASF layouts in the simulated city of their fixture folders: each request as the city
// takes it (operation element, action, how the message travels, the issuer inside CpfCnpj for a CNPJ and a
// CPF, the cancellation's shape, what is signed), the answers read, and the link query of 2.04.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issnet.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issnet204.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Base of the schema namespaces. The answers built further down append a file name to it, so
// kVsdISSNet + "tipos_complexos.xsd" is what the tc prefix is bound to.
const QString kVsdISSNet = QStringLiteral("http://www.issnetonline.com.br/webserviceabrasf/vsd/");

// Selects which call executar makes. A new value needs its own case there, because that switch has
// no default and would send nothing.
enum class OpISSNet { Lote, Situacao, PorRps, NFSe, Cancelar };

// Serves both as namespace of the operation element and as prefix of the SOAP action: for the
// batch the action is this text plus "/RecepcionarLoteRps".
const char* const kHostISSNet = "http://www.issnetonline.com.br/webservice/nfd";

// One row of the request table. The test changes the configuration, makes the call, then compares
// what the simulated city received with the remaining fields.
struct CasoISSNet {
    const char* nome;
    OpISSNet operacao;
    const char* rota;
    const char* operacaoCidade; // the operation element and the action's last segment
    // Runs before the provider is mounted; nullptr leaves the fixture's configuration as it is.
    std::function<void(TConfiguracoesNFSe&)> preparar;
    // Plain substrings, not paths: one that spans several elements also pins their order and that
    // nothing, not even white space, stands between them.
    std::vector<const char*> naMensagem; // in the message the city found
    std::vector<const char*> fora;       // nowhere in it
    // True asks for a signature that verifies; false asks that the word "Signature" appear nowhere
    // in the message.
    bool assinada;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoISSNet. With it a failing case is reported by its name instead of a dump of the struct's
// bytes.
void PrintTo(const CasoISSNet& c, std::ostream* os) {
    *os << c.nome;
}

const QString kCpfCnpjEmitente = QStringLiteral("<tc:CpfCnpj><tc:Cnpj>12345678000195</tc:Cnpj></tc:CpfCnpj>");

// The expected values follow from the fixture's data and from the fixed arguments in executar
// (batch 7, RPS 15/A/1, note 901), so a change there has to be carried over here. In the CPF row
// the formatted "123.456.789-09" must come out as the bare digits 12345678909 under Cpf, and the
// forbidden text catches the same digits placed under Cnpj.
const std::vector<CasoISSNet> kCasosISSNet = {
    {"the batch: the issuer in CpfCnpj in the batch and the RPS, the system's city elements, signed",
     OpISSNet::Lote,
     "Recepcionar",
     "RecepcionarLoteRps",
     nullptr,
     {"<LoteRps><tc:NumeroLote>7</tc:NumeroLote><tc:CpfCnpj><tc:Cnpj>12345678000195</tc:Cnpj></tc:CpfCnpj>"
      "<tc:InscricaoMunicipal>123</tc:InscricaoMunicipal>",
      "<tc:Prestador><tc:CpfCnpj><tc:Cnpj>12345678000195</tc:Cnpj></tc:CpfCnpj>",
      "<tc:MunicipioPrestacaoServico>3550308</tc:MunicipioPrestacaoServico>",
      "<tc:Cidade>3550308</tc:Cidade><tc:Estado>SP</tc:Estado>", "<tc:ValorPis>0.00</tc:ValorPis>",
      "<tc:Aliquota>0.0500</tc:Aliquota>", "<tc:ItemListaServico>1401</tc:ItemListaServico>"},
     {"<tc:Uf>", "<tc:CodigoMunicipio>"},
     true},
    {"a CPF issuer's batch: Cpf in both CpfCnpj groups",
     OpISSNet::Lote,
     "Recepcionar",
     "RecepcionarLoteRps",
     [](TConfiguracoesNFSe& c) { c.Geral().Emitente.CNPJ = QStringLiteral("123.456.789-09"); },
     {"<tc:NumeroLote>7</tc:NumeroLote><tc:CpfCnpj><tc:Cpf>12345678909</tc:Cpf></tc:CpfCnpj>"},
     {"<tc:Cnpj>12345678909"},
     true},
    {"the situation query: the issuer in CpfCnpj",
     OpISSNet::Situacao,
     "ConsultarSituacao",
     "ConsultaSituacaoLoteRPS",
     nullptr,
     {"<Prestador><tc:CpfCnpj><tc:Cnpj>12345678000195</tc:Cnpj></tc:CpfCnpj><tc:InscricaoMunicipal>123"},
     {},
     false},
    {"an issuer without municipal registration: the query's party is its CpfCnpj alone",
     OpISSNet::Situacao,
     "ConsultarSituacao",
     "ConsultaSituacaoLoteRPS",
     [](TConfiguracoesNFSe& c) { c.Geral().Emitente.InscMun.clear(); },
     {"<Prestador><tc:CpfCnpj><tc:Cnpj>12345678000195</tc:Cnpj></tc:CpfCnpj></Prestador>"},
     {"InscricaoMunicipal"},
     false},
    {"the RPS query",
     OpISSNet::PorRps,
     "ConsultarNFSePorRps",
     "ConsultarNFSePorRPS",
     nullptr,
     {"<tc:CpfCnpj><tc:Cnpj>12345678000195</tc:Cnpj></tc:CpfCnpj>"},
     {},
     false},
    {"the NFS-e query",
     OpISSNet::NFSe,
     "ConsultarNFSe",
     "ConsultarNfse",
     nullptr,
     {"<tc:CpfCnpj><tc:Cnpj>12345678000195</tc:Cnpj></tc:CpfCnpj>"},
     {},
     false},
    {"the cancellation: p1 root with the three declarations, the Pedido bare, the note by the bare Cnpj",
     OpISSNet::Cancelar,
     "Cancelar",
     "CancelarNfse",
     nullptr,
     {"<p1:CancelarNfseEnvio "
      "xmlns:ts=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_simples.xsd\" "
      "xmlns:tc=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/tipos_complexos.xsd\" "
      "xmlns:p1=\"http://www.issnetonline.com.br/webserviceabrasf/vsd/servico_cancelar_nfse_envio.xsd\">"
      "<Pedido><tc:InfPedidoCancelamento>",
      "<tc:IdentificacaoNfse><tc:Numero>901</tc:Numero><tc:Cnpj>12345678000195</tc:Cnpj>"
      "<tc:InscricaoMunicipal>123</tc:InscricaoMunicipal><tc:CodigoMunicipio>9999999</tc:CodigoMunicipio>",
      "<tc:CodigoCancelamento>1</tc:CodigoCancelamento></tc:InfPedidoCancelamento><Signature"},
     {"<Pedido xmlns", "CpfCnpj"},
     true},
};

// Shared by the request table and by the answers test. It adds no SetUp of its own: each test
// calls abrir when its configuration is ready.
class CidadeISSNet : public CidadeDoProvedor {
protected:
    // Separate from SetUp so that a parameterised case can alter the issuer first and have the
    // provider mounted on the altered configuration.
    void abrir(const QString& classe = QStringLiteral("TRUVeNFSeProviderISSNet")) {
        // Requests and answers of this layout are checked against the same schema folder; the 2.04
        // fixture names a single file instead.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ISSNET"));
        montar<pv::TRUVeNFSeProviderISSNet>(classe, QStringLiteral("nfse/ISSNET"));
    }
    // Makes the one call that belongs to the operation, with fixed arguments that the table's
    // expected fragments repeat.
    void executar(OpISSNet o) {
        switch (o) {
        case OpISSNet::Lote: {
            // Only the batch needs a note in the component's list; the queries and the
            // cancellation work from their arguments alone.
            TNotaFiscal* n = nfse->NotasFiscais().New();
            preencherNotaAbrasf(n->NFSe());
            nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
            break;
        }
        case OpISSNet::Situacao:
            nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
            break;
        case OpISSNet::PorRps:
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            break;
        case OpISSNet::NFSe:
            nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
            break;
        case OpISSNet::Cancelar: {
            // The number and the code reappear in the expected cancellation as tc:Numero 901 and
            // tc:CodigoCancelamento 1. The issuer's Cnpj and registration next to them are not
            // given here and have to come from the configuration.
            TInfCancelamento c;
            c.NumeroNFSe = QStringLiteral("901");
            c.CodCancelamento = QStringLiteral("1");
            nfse->CancelarNFSe(c);
            break;
        }
        }
    }
};

// Adds GetParam to the same fixture, which lets TEST_P run the table while the answers test uses
// the plain class with TEST_F.
class RequisicoesISSNet : public CidadeISSNet, public ::testing::WithParamInterface<CasoISSNet> {};

} // namespace

TEST_P(RequisicoesISSNet, TheRequestAsTheCityTakesIt) {
    const CasoISSNet& k = GetParam();
    // A std::function made from nullptr is empty and converts to false; calling it without this
    // check would throw std::bad_function_call.
    if (k.preparar)
        k.preparar(nfse->Configuracoes());
    // Has to come after preparar, so that the provider is mounted with the case's issuer.
    abrir();
    executar(k.operacao);
    // Two views of the request are used below: q.body is the raw SOAP text, where the message is
    // still escaped, and q.dados is the message itself with its tags readable.
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(q.soapAction, std::string(kHostISSNet) + "/" + k.operacaoCidade);
    // The operation element in the service namespace, the message behind its declaration, escaped.
    const QString corpo = QString::fromStdString(q.body);
    // Only the angle brackets are expected as entities; the quotes of the declaration stay plain,
    // as XML allows in text. The closing "&lt;" shows that the message's root follows the
    // declaration with nothing in between.
    EXPECT_TRUE(
        corpo.contains(QLatin1Char('<') + QLatin1String(k.operacaoCidade) + QStringLiteral(" xmlns=\"") +
                       QLatin1String(kHostISSNet) +
                       QStringLiteral("\"><xml>&lt;?xml version=\"1.0\" encoding=\"UTF-8\"?&gt;&lt;")))
        << q.body;
    for (const char* t : k.naMensagem)
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    // Catches what a wrong variant would add, such as tc:Uf where this city wants tc:Estado.
    for (const char* t : k.fora)
        EXPECT_FALSE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    // An empty result from xmlsec means the signature verified; otherwise the comparison prints
    // its complaint. The XML declaration is taken off before the message is handed over.
    if (k.assinada)
        EXPECT_EQ(xmlsec(RemoverDeclaracaoXml(q.dados)), QString());
    else
        EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature"))) << q.dados.toStdString();
}

// Each row becomes a test numbered by its position, from 0 to 6, so inserting a row in the middle
// renumbers those after it in any test filter.
INSTANTIATE_TEST_SUITE_P(Casos, RequisicoesISSNet, ::testing::ValuesIn(kCasosISSNet));

// The answers come as escaped text, behind a declaration, with the types prefix: the receipt, the city's
// refusal, the batch situation, the cancellation; the answers nobody scripts are one clear error each; the
// link query, which this layout's service lacks, is refused with the program's text, nothing sent.
TEST_F(CidadeISSNet, AnswersOfTheLayoutAndBadOnes) {
    abrir();
    // Builds an answer as this service sends it: operacao + "Response" around operacao + "Result",
    // whose text is the escaped document. The parentheses matter, since toHtmlEscaped must cover
    // the declaration and the document together but not the envelope's own tags.
    const auto resultado = [](const char* operacao, const QString& abrasf) {
        return envelopeSoap(
            QLatin1Char('<') + QLatin1String(operacao) + QStringLiteral("Response xmlns=\"") +
            QLatin1String(kHostISSNet) + QStringLiteral("\"><") + QLatin1String(operacao) +
            QStringLiteral("Result>") +
            (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + abrasf).toHtmlEscaped() +
            QStringLiteral("</") + QLatin1String(operacao) + QStringLiteral("Result></") +
            QLatin1String(operacao) + QStringLiteral("Response>"));
    };
    // Declared on the root of each answer, because the contents passed in use the tc prefix
    // without declaring it.
    const QString tc = QStringLiteral(" xmlns:tc=\"") + kVsdISSNet + QStringLiteral("tipos_complexos.xsd\"");
    // The root's default namespace changes with the service file, so unprefixed children such as
    // Protocolo belong to that service while the tc elements belong to the shared types.
    const auto resposta = [&](const char* elemento, const char* servico, const QString& conteudo) {
        return QLatin1Char('<') + QLatin1String(elemento) + QStringLiteral(" xmlns=\"") + kVsdISSNet +
               QLatin1String(servico) + QLatin1Char('"') + tc + QLatin1Char('>') + conteudo +
               QStringLiteral("</") + QLatin1String(elemento) + QLatin1Char('>');
    };
    // The list is in the service's namespace and its entries in that of the types. The accented
    // letters also show that the text survives the UTF-8 trip to Descricao and Correcao.
    const QString recusa =
        QStringLiteral("<ListaMensagemRetorno><tc:MensagemRetorno><tc:Codigo>E10</tc:Codigo>"
                       "<tc:Mensagem>RPS já informado</tc:Mensagem><tc:Correcao>Informe outro "
                       "número</tc:Correcao></tc:MensagemRetorno></ListaMensagemRetorno>");
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        // Three meanings: nullptr is an accepted answer, "" is one error whose code is not pinned,
        // and any other text is the exact code expected.
        const char* codigo; // the one error; none: accepted, with protocol "P-&-9"
    };
    // Kept in a variable because the cut envelope is made from it. The protocol is escaped twice
    // on the way: "P-&amp;-9" in the document turns into "P-&amp;amp;-9" in the envelope, and only
    // a reader that undoes both levels gets "P-&-9".
    const std::string recibo = resultado(
        "RecepcionarLoteRps",
        resposta(
            "EnviarLoteRpsResposta", "servico_enviar_lote_rps_resposta.xsd",
            QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00</DataRecebimento>"
                           "<Protocolo>P-&amp;-9</Protocolo>")));
    // The cut answer keeps the first half of the receipt, so it still arrives with status 200 but
    // its closing tags are gone. The refusal also has status 200, which means success cannot be
    // judged from the HTTP status alone.
    const std::vector<Caso> casos = {
        {"the receipt", recibo, 200, nullptr},
        {"the city's refusal",
         resultado("RecepcionarLoteRps",
                   resposta("EnviarLoteRpsResposta", "servico_enviar_lote_rps_resposta.xsd", recusa)),
         200, "E10"},
        {"a proxy's page", "<html><body><h1>502 Bad Gateway</h1></body></html>", 502, ""},
        {"a cut envelope", recibo.substr(0, recibo.size() / 2), 200, ""},
        {"an empty body", "", 200, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The component is shared by all the cases. Without this the batch would grow by one note
        // per case and index 0 below would be a note from an earlier one.
        nfse->NotasFiscais().Clear();
        preencherNotaAbrasf(nfse->NotasFiscais().New()->NFSe());
        // The answer has to be scripted before Emitir, which makes the exchange during the call.
        responderCom(QStringLiteral("Recepcionar"), c.corpo, c.status);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // Must be tested before the dereference of codigo further down, which a null pointer would
        // not survive.
        if (!c.codigo) {
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
            EXPECT_EQ(r.Protocolo, QStringLiteral("P-&-9"));
            continue;
        }
        // An ASSERT, because the lines below index the first error; a wrong count ends the whole
        // test, not just this case.
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        // Looks at the first character: it is the terminator for "", so only the case with a
        // pinned code compares the city's texts.
        if (*c.codigo) {
            EXPECT_EQ(r.Erros()[0]->Codigo, QString::fromLatin1(c.codigo));
            EXPECT_EQ(r.Erros()[0]->Descricao, QStringLiteral("RPS já informado"));
            EXPECT_EQ(r.Erros()[0]->Correcao, QStringLiteral("Informe outro número"));
        }
        // Matters for the proxy's page: the error has to describe the failure without carrying the
        // page's markup to the user.
        EXPECT_FALSE(r.Erros()[0]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        // A failed sending must leave no NFS-e XML on the note, or it would pass for an issued
        // one.
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), QString());
    }

    // The operation is spelled ConsultaSituacaoLoteRPS while the document inside is
    // ConsultarSituacaoLoteRpsResposta; both spellings are part of the exchange.
    responderCom(QStringLiteral("ConsultarSituacao"),
                 resultado("ConsultaSituacaoLoteRPS",
                           resposta("ConsultarSituacaoLoteRpsResposta",
                                    "servico_consultar_situacao_lote_rps_resposta.xsd",
                                    QStringLiteral("<NumeroLote>7</NumeroLote><Situacao>4</Situacao>"))));
    nfse->ConsultarSituacao(QStringLiteral("P-9"), QStringLiteral("7"));
    EXPECT_EQ(nfse->WebService().ConsultaSituacao().Situacao, "4")
        << textos(nfse->WebService().ConsultaSituacao().Erros());

    // Taken once, before the two refused queries. The comparison at the end of the test therefore
    // shows that neither of them reached the city.
    const size_t enviados = sim->requisicoes().size();
    TInfConsultaLinkNFSe link;
    link.NumeroNFSe = QStringLiteral("901");
    link.Pagina = 1;
    // The two refusals differ in form: the link query throws, while the range query below returns
    // normally and leaves code X001 in the response's errors. A caller has to handle both.
    try {
        nfse->ConsultarLinkNFSe(link);
        ADD_FAILURE() << "consulta de link aceita";
    } catch (const std::exception& e) {
        // what() holds UTF-8 bytes, and the message has accents, so it is decoded before the
        // comparison.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Serviço Consultar Link NFSe não implementado para este provedor."));
    }
    // A query the layout lacks (no schema of its own) is refused before anything is sent.
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("902"));
    auto& faixa = nfse->WebService().ConsultaNFSe().Erros();
    ASSERT_EQ(codigos(faixa), QStringList{QStringLiteral("X001")}) << textos(faixa);
    EXPECT_EQ(faixa[0]->Descricao, QStringLiteral("Serviço não implementado pelo Provedor."));
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// --- 2.04
// ----------------------------------------------------------------------------------------------------

namespace {

// Prefix of the SOAP action only; the requests are told apart by the operation name after the
// slash.
const char* const kServicoISSNet204 = "http://nfse.abrasf.org.br";

// Mounts its provider in SetUp, unlike the earlier fixture, so the tests here change the
// configuration on a provider that is already running.
class CidadeISSNet204 : public CidadeDoProvedor {
protected:
    void SetUp() override {
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/ISSNET/nfse_v2-04.xsd"));
        CidadeDoProvedor::SetUp();
        prov = montar<pv::TRUVeNFSeProviderISSNet204>(QStringLiteral("TRUVeNFSeProviderISSNet204"),
                                                      QStringLiteral("nfse/ISSNET"));
        // Pins the provider's idea of today. The link query closes the current month's period on
        // this date, so its expected text would otherwise change from day to day.
        prov->Hoje = [] { return QDate(2024, 3, 20); };
    }
    // The document goes in as markup directly under the response element, with no Result element
    // and no escaping, so "&amp;" in it is undone only once.
    std::string resposta(const char* operacao, const QString& abrasf) const {
        return envelopeSoap(QStringLiteral("<ns2:") + QLatin1String(operacao) +
                            QStringLiteral("Response xmlns:ns2=\"http://nfse.abrasf.org.br\">") + abrasf +
                            QStringLiteral("</ns2:") + QLatin1String(operacao) + QStringLiteral("Response>"));
    }
    // Keeps the concrete type at hand for what the component's interface is not used for here:
    // setting Hoje and calling GerarXml without sending.
    std::shared_ptr<pv::TRUVeNFSeProviderISSNet204> prov;
};

} // namespace

// Header and message as markup in a "nfse:" operation; the party inside a Pedido where the system wants
// it; the homologation cancellation names the test service's city; batch, RPS and cancellation signed.
TEST_F(CidadeISSNet204, TheRequestsAsTheCityTakesThem) {
    struct Caso {
        const char* nome;
        // The lambdas capture by reference and run inside the same test, in table order, on one
        // shared component.
        std::function<void()> chamar;
        const char* rota;
        const char* operacao;
        std::vector<const char*> naMensagem;
        // False only skips the verification and does not say the message is unsigned: the batch
        // row is false and yet its fragments require two Signature elements.
        bool assinada;
    };
    const std::vector<Caso> casos = {
        {"the batch",
         [&] {
             // The expected rate is 5.00 in this layout, where the batch of the earlier one
             // expects 0.0500.
             preencherNota(nfse->NotasFiscais().New()->NFSe(), 15);
             nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
         },
         "Recepcionar",
         "RecepcionarLoteRps",
         // The RPS and the batch signed; with no URI in their references (the system's setting) the RPS's
         // signature covers the RPS as signed, which a verifier of the whole batch cannot check.
         {"<TomadorServico>", "<Aliquota>5.00</Aliquota>", "</InfDeclaracaoPrestacaoServico><Signature",
          "</LoteRps><Signature"},
         false},
        {"the RPS query",
         [&] { nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1")); },
         "ConsultarNFSePorRps",
         "ConsultarNfsePorRps",
         {"><Pedido><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
          "<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123</"
          "InscricaoMunicipal>"
          "</Prestador></Pedido>"},
         true},
        {"the range query",
         [&] { nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("905"), 2); },
         "ConsultarNFSePorFaixa",
         "ConsultarNfsePorFaixa",
         {"<ConsultarNfseFaixaEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Pedido><Prestador><CpfCnpj>",
          "</Prestador><Faixa><NumeroNfseInicial>901</NumeroNfseInicial><NumeroNfseFinal>905</"
          "NumeroNfseFinal>"
          "</Faixa><Pagina>2</Pagina></Pedido>"},
         true},
        {"the services taken, asked by the taker",
         [&] {
             // Both dates are left empty, so the period type has nothing to apply to. The expected
             // text has NumeroNfse directly after Consulente, which leaves no room for a period
             // element.
             nfse->ConsultarNFSeServicoTomadoPorNumero(QStringLiteral("901"), 4, {}, {},
                                                       TtpPeriodo::tpEmissao);
         },
         "ConsultarNFSeServicoTomado",
         "ConsultarNfseServicoTomado",
         {"<Pedido><Consulente><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123"
          "</InscricaoMunicipal></Consulente><NumeroNfse>901</NumeroNfse><Pagina>4</Pagina></Pedido>"},
         false},
        {"the cancellation in homologation",
         [&] {
             TInfCancelamento c;
             c.NumeroNFSe = QStringLiteral("901");
             c.CodCancelamento = QStringLiteral("1");
             nfse->CancelarNFSe(c);
         },
         "Cancelar",
         "CancelarNfse",
         {"<Pedido><InfPedidoCancelamento", "<CodigoMunicipio>5002704</CodigoMunicipio>"},
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        k.chamar();
        const auto q = aceita(QString::fromLatin1(k.rota));
        EXPECT_EQ(q.soapAction, std::string(kServicoISSNet204) + "/" + k.operacao);
        const QString corpo = QString::fromStdString(q.body);
        // The operation's name is followed at once by ">", so it carries no attributes, and the
        // header opens as plain markup; an escaped header would read "&lt;cabecalho" and fail
        // here.
        EXPECT_TRUE(corpo.contains(QStringLiteral("<nfse:") + QLatin1String(k.operacao) +
                                   QStringLiteral("><nfseCabecMsg><cabecalho versao=\"1.00\"")))
            << q.body;
        for (const char* t : k.naMensagem)
            EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
        // The complaint is turned into a std::string so that a mismatch prints it as readable
        // text.
        if (k.assinada)
            EXPECT_EQ(xmlsec(q.dados, QStringLiteral("http://www.abrasf.org.br/nfse.xsd"),
                             {QStringLiteral("http://www.abrasf.org.br/nfse.xsd:ConsultarNfseRpsEnvio")})
                          .toStdString(),
                      "");
    }
}

// The service's country only for a foreign taker of a taxable or exported service.
TEST_F(CidadeISSNet204, TheForeignTakersCountry) {
    struct Caso {
        const char* uf;
        TnfseExigibilidadeISS exigibilidade;
        bool pais;
    };
    // The first two rows meet both conditions, and each of the others breaks one: EX with an
    // exempt service, and an exported service with a taker in SP.
    for (const Caso& c : {Caso{"EX", TnfseExigibilidadeISS::exiExportacao, true},
                          Caso{"EX", TnfseExigibilidadeISS::exiExigivel, true},
                          Caso{"EX", TnfseExigibilidadeISS::exiIsencao, false},
                          Caso{"SP", TnfseExigibilidadeISS::exiExportacao, false}}) {
        SCOPED_TRACE(c.uf);
        TNFSe n;
        preencherNota(n, 15);
        n.Tomador.Endereco.UF = QLatin1String(c.uf);
        n.Servico.ExigibilidadeISS = c.exigibilidade;
        // Set in every row, so a missing CodigoPais comes from the rule and not from an empty
        // field.
        n.Servico.CodigoPais = 1058;
        QString xml, alertas;
        // The provider is called directly on a note outside the component's list; the XML is built
        // and nothing is sent.
        ASSERT_TRUE(prov->GerarXml(n, xml, alertas)) << alertas.toStdString();
        EXPECT_EQ(xml.contains(QStringLiteral("<CodigoPais>1058</CodigoPais>")), c.pais) << xml.toStdString();
    }
}

// The link query: its checks before anything is sent, the one selector that applies, the current month's
// competence ending today, and an answer with two links read into two summaries.
TEST_F(CidadeISSNet204, TheLinkQuery) {
    // Each check starts from a valid query and configuration, and preparar spoils one thing, so
    // exactly one code is expected.
    struct Checagem {
        const char* nome;
        std::function<void(TInfConsultaLinkNFSe&)> preparar;
        const char* codigo;
    };
    const std::vector<Checagem> checagens = {
        {"no issuer CNPJ",
         [&](TInfConsultaLinkNFSe&) { nfse->Configuracoes().Geral().Emitente.CNPJ.clear(); }, "X130"},
        {"no municipal registration",
         [&](TInfConsultaLinkNFSe&) { nfse->Configuracoes().Geral().Emitente.InscMun.clear(); }, "X129"},
        {"nothing to look for", [](TInfConsultaLinkNFSe& i) { i.NumeroNFSe.clear(); }, "X108"},
        {"an RPS without series",
         [](TInfConsultaLinkNFSe& i) {
             // The note's number must go first, since a number takes precedence over the RPS. With
             // RPS 15 and type 1 given, the missing series is the only thing left to complain
             // about.
             i.NumeroNFSe.clear();
             i.NumeroRps = 15;
             i.TipoRps = QStringLiteral("1");
         },
         "X103"},
        {"no page", [](TInfConsultaLinkNFSe& i) { i.Pagina = 0; }, "X132"},
    };
    for (const Checagem& c : checagens) {
        SCOPED_TRACE(c.nome);
        // Restored on each turn because the first two rows clear issuer fields in the shared
        // configuration; otherwise their errors would show up in the rows that follow.
        TConfiguracoesNFSe& conf = nfse->Configuracoes();
        conf.Geral().Emitente.CNPJ = QStringLiteral("12.345.678/0001-95");
        conf.Geral().Emitente.InscMun = QStringLiteral("123");
        TInfConsultaLinkNFSe i;
        i.NumeroNFSe = QStringLiteral("901");
        i.Pagina = 1;
        c.preparar(i);
        const size_t enviados = sim->requisicoes().size();
        nfse->ConsultarLinkNFSe(i);
        // The whole list is compared, so a second error fails the case just as a wrong code does.
        EXPECT_EQ(codigos(nfse->WebService().ConsultaLinkNFSe().Erros()),
                  QStringList{QLatin1String(c.codigo)});
        EXPECT_EQ(sim->requisicoes().size(), enviados);
    }
    // The exchanges below need a complete issuer whichever row of the table ran last.
    nfse->Configuracoes().Geral().Emitente.CNPJ = QStringLiteral("12.345.678/0001-95");
    nfse->Configuracoes().Geral().Emitente.InscMun = QStringLiteral("123");

    // The second link is deliberately sparse: no RPS and an empty address. It must still give a
    // summary of its own and must not replace the values taken from the first.
    const QString links = QStringLiteral(
        "<ConsultarUrlNfseResposta xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><ListaLinks>"
        "<Links><IdentificacaoNfse><Numero>901</Numero></IdentificacaoNfse><IdentificacaoRps><Numero>15</"
        "Numero>"
        "<Serie>A</Serie></IdentificacaoRps><UrlVisualizacaoNfse>https://nfse.exemplo/v?n=901&amp;c=1"
        "</UrlVisualizacaoNfse><UrlVerificaAutenticidade>https://nfse.exemplo/a?n=901</"
        "UrlVerificaAutenticidade>"
        "</Links><Links><IdentificacaoNfse><Numero>902</Numero></IdentificacaoNfse><UrlVisualizacaoNfse>"
        "</UrlVisualizacaoNfse></Links></ListaLinks></ConsultarUrlNfseResposta>");
    responderCom(QStringLiteral("ConsultarLinkNFSe"), resposta("ConsultarUrlNfse", links));
    // Number and RPS are both filled in. The number wins: NumeroNfse follows Prestador directly
    // and IdentificacaoRps is absent from the message.
    TInfConsultaLinkNFSe i;
    i.NumeroNFSe = QStringLiteral("901");
    i.NumeroRps = 15;
    i.SerieRps = QStringLiteral("A");
    i.TipoRps = QStringLiteral("1");
    i.Pagina = 1;
    nfse->ConsultarLinkNFSe(i);
    auto q = aceita(QStringLiteral("ConsultarLinkNFSe"));
    EXPECT_TRUE(
        q.dados.contains(QStringLiteral("</Prestador><NumeroNfse>901</NumeroNfse><Pagina>1</Pagina>")))
        << q.dados.toStdString();
    EXPECT_FALSE(q.dados.contains(QStringLiteral("IdentificacaoRps"))) << q.dados.toStdString();
    TNFSeConsultaLinkNFSeResponse& r = nfse->WebService().ConsultaLinkNFSe();
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    // An ASSERT, because the next line reads the second summary.
    ASSERT_EQ(r.Resumos().Count(), 2);
    EXPECT_EQ(r.Resumos()[1]->NumeroNota, "902");
    // The response's own fields repeat the first link, so they show 901 and its addresses although
    // 902 was read after it. The "&amp;" of the answer arrives here as "&".
    EXPECT_EQ(r.Link, QStringLiteral("https://nfse.exemplo/v?n=901&c=1"));
    EXPECT_EQ(r.LinkVerificacao, QStringLiteral("https://nfse.exemplo/a?n=901"));
    EXPECT_EQ(r.NumeroNota, "901");
    EXPECT_EQ(r.SerieRps, "A");

    // With neither number nor RPS the competence becomes the selector. Any day would do to name
    // the month; for March 2024 the period starts on 2024-03-01 and ends on the pinned 2024-03-20
    // instead of on the 31st.
    TInfConsultaLinkNFSe competencia;
    competencia.Competencia = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    competencia.Pagina = 1;
    nfse->ConsultarLinkNFSe(competencia);
    q = aceita(QStringLiteral("ConsultarLinkNFSe"));
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<PeriodoCompetencia><DataInicial>2024-03-01</DataInicial>"
                                                "<DataFinal>2024-03-20</DataFinal></PeriodoCompetencia>")))
        << q.dados.toStdString();
}
