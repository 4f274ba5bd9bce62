// The client table: rows composed into bodies, the city's values (namespace, action prefix) taken from the
// environment's settings and refused when a declaration lacks one, the answer path walked, both SOAP
// envelopes byte for byte (and as the XML document writes them), the ABRASF batch, and the answer clean-up
// chains.

#include "transporte_nfse_fixture.h"

#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/abrasf/lote_rps.h"
#include "fiscal/nfse/providers/provedor_municipal.h"
#include "qstring_print.h"

#include <gtest/gtest.h>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;

namespace {

// A city's client over a transport, run by the table the test gives.
template <class Base> class ClienteTabela : public Base {
public:
    ClienteTabela(TRUVeDFe* o, TMetodo m, const QString& url, const TTabelaCliente& t)
        : Base(o, m, url), tabela(t) {}
    QString corpo(const QString& x) { return this->ExtrairBody(x); }

protected:
    const TTabelaCliente* Tabela() const override { return &tabela; }
    const TTabelaCliente& tabela;
};

const TTabelaCliente kClienteDeTeste{
    .declaracoes = {{"xmlns:ws", TValorCidade::vcNameSpace},
                    {"xmlns:nfse", TValorCidade::vcNenhum, "http://www.abrasf.org.br/nfse.xsd"}},
    .prefixoAcao = TValorCidade::vcSoapAction,
    .cabecalho = {"nfseCabecMsg", TEmbutir::emCDATA},
    .mensagem = {"nfseDadosMsg", TEmbutir::emCDATA},
    .operacoes = {
        {.metodo = TMetodo::tmRecepcionar,
         .elemento = "ws:RecepcionarLoteRpsRequest",
         .acao = "/RecepcionarLoteRps",
         .resposta = {"outputXML", "EnviarLoteRpsResposta"}},
        {.metodo = TMetodo::tmConsultarLote, .elemento = "ws:ConsultarLote", .acao = "ConsultarLote"},
    }};

const std::string kEnvelopeDoCliente =
    "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
    "<RecepcionarLoteRpsResponse xmlns=\"http://cidade\">%1</RecepcionarLoteRpsResponse></s:Body>"
    "</s:Envelope>";

NFSeResposta respostaDoCliente(const QString& dentro) {
    NFSeResposta r;
    r.body = QString::fromStdString(kEnvelopeDoCliente).arg(dentro).toStdString();
    return r;
}

} // namespace

TEST(ClienteTabelaCorpo, EachEmbeddingAndTheRowsOwnParts) {
    const QString msg = QStringLiteral("<Lote>Ana &amp; Cia ]]> fim</Lote>");
    struct Caso {
        const char* nome;
        TParteCorpo cabecalho, mensagem; // the row's parts (the table's: CDATA under tags)
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"the table's CDATA",
         {},
         {},
         "<op><c><![CDATA[<cab/>]]></c><m><![CDATA[<Lote>Ana &amp; Cia ]]]]><![CDATA[> "
         "fim</Lote>]]></m></op>"},
        {"escaped as XML text",
         {nullptr, TEmbutir::emOmitido},
         {"m", TEmbutir::emEscapado},
         "<op><m>&lt;Lote&gt;Ana &amp;amp; Cia ]]&gt; fim&lt;/Lote&gt;</m></op>"},
        {"raw without a tag",
         {nullptr, TEmbutir::emOmitido},
         {nullptr, TEmbutir::emCru},
         "<op>" + msg + "</op>"},
        {"header raw, message left out",
         {"h", TEmbutir::emCru},
         {nullptr, TEmbutir::emOmitido},
         "<op><h><cab/></h></op>"},
    };
    TTabelaCliente t{.cabecalho = {"c", TEmbutir::emCDATA}, .mensagem = {"m", TEmbutir::emCDATA}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const TOperacaoCliente l{.metodo = TMetodo::tmRecepcionar,
                                 .elemento = "op",
                                 .cabecalho = k.cabecalho,
                                 .mensagem = k.mensagem};
        EXPECT_EQ(ComporCorpo(t, l, QStringLiteral("<cab/>"), msg), k.esperado);
    }
    // An operation element that declares its namespace itself keeps the declaration out of its end tag.
    EXPECT_EQ(ComporCorpo(t,
                          {.metodo = TMetodo::tmRecepcionar,
                           .elemento = "ns1:op",
                           .cabecalho = {nullptr, TEmbutir::emOmitido},
                           .mensagem = {"inputXML", TEmbutir::emEscapado}},
                          QString(), QStringLiteral("<a/>"), {QStringLiteral("xmlns:ns1=\"urn:NFSE\"")}),
              "<ns1:op xmlns:ns1=\"urn:NFSE\"><inputXML>&lt;a/&gt;</inputXML></ns1:op>");
    // The message root taken off: its children as the parser read them; a message that is no XML is refused
    // before anything is sent. In homologation a row's own element name stands.
    const TOperacaoCliente filhos{.metodo = TMetodo::tmRecepcionar,
                                  .elemento = "op",
                                  .cabecalho = {nullptr, TEmbutir::emOmitido},
                                  .mensagem = {nullptr, TEmbutir::emFilhosDaRaiz},
                                  .elementoHomologacao = "hop"};
    const QString envio =
        QStringLiteral("<?xml version=\"1.0\"?><Envio xmlns=\"urn:a\"><Lote Id=\"L1\">A &amp; "
                       "&lt;B&gt;</Lote><Signature xmlns=\"urn:s\"/></Envio>");
    EXPECT_EQ(ComporCorpo(t, filhos, QString(), envio),
              "<op><Lote Id=\"L1\">A &amp; &lt;B&gt;</Lote><Signature xmlns=\"urn:s\"/></op>");
    EXPECT_TRUE(ComporCorpo(t, filhos, QString(), envio, {}, true).startsWith(QStringLiteral("<hop><Lote")));
    EXPECT_THROW(ComporCorpo(t, filhos, QString(), QStringLiteral("<Envio><Lote></Envio>")),
                 ERUVeDFeException);
    // What the city parses back out of a CDATA or escaped part is the message given.
    TRUVeXmlDocument d;
    d.LoadFromXml(ComporCorpo(t, {.metodo = TMetodo::tmRecepcionar, .elemento = "op"}, QString(), msg));
    EXPECT_EQ(d.Root()->Childrens()[1]->Content(), msg);
}

TEST_F(TransporteNFSe, TableRowsTakeTheEnvironmentsValuesAndEnvelopesAreExact) {
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    TWebserviceInfo& pro = provedor->webServices.Producao();
    TWebserviceInfo& hom = provedor->webServices.Homologacao();
    pro.NameSpace = QStringLiteral("http://pro.cidade/ws?a=1&b=\"2\"");
    pro.SoapAction = QStringLiteral("http://pro.cidade/acao");
    hom.NameSpace = QStringLiteral("http://hom.cidade/ws");
    hom.SoapAction.clear();
    const QString corpo = QStringLiteral("<ws:RecepcionarLoteRpsRequest><nfseCabecMsg><![CDATA[<cab/>]]>"
                                         "</nfseCabecMsg><nfseDadosMsg><![CDATA[<Lote/>]]></nfseDadosMsg>"
                                         "</ws:RecepcionarLoteRpsRequest>");
    const QString nsNfse = QStringLiteral(" xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\">");
    sim->responder(QStringLiteral("/ws/11"), respostaDoCliente(QStringLiteral(
                                                 "<outputXML><EnviarLoteRpsResposta><Protocolo>1</Protocolo>"
                                                 "</EnviarLoteRpsResposta></outputXML>")));
    ClienteTabela<TRUVeNFSeXWebserviceSoap11> c11(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/11"),
                                                  kClienteDeTeste);
    EXPECT_EQ(c11.Recepcionar(QStringLiteral("<cab/>"), QStringLiteral("<Lote/>")),
              "<EnviarLoteRpsResposta><Protocolo>1</Protocolo></EnviarLoteRpsResposta>");
    auto reqs = sim->requisicoes();
    ASSERT_EQ(reqs.size(), 1u);
    // The city's namespace is an attribute value, escaped as one.
    EXPECT_EQ(QString::fromStdString(reqs[0].body),
              "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
              "xmlns:ws=\"http://pro.cidade/ws?a=1&amp;b=&quot;2&quot;\"" +
                  nsNfse + "<soapenv:Header/><soapenv:Body>" + corpo + "</soapenv:Body></soapenv:Envelope>");
    EXPECT_EQ(reqs[0].soapAction, "http://pro.cidade/acao/RecepcionarLoteRps");
    EXPECT_EQ(reqs[0].contentType, "text/xml");

    // Homologation: its own namespace, and without an action prefix the bare suffix; SOAP 1.2 carries it
    // in the content type only.
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    sim->responder(QStringLiteral("/ws/12"), respostaDoCliente(QStringLiteral("<outputXML/>")));
    ClienteTabela<TRUVeNFSeXWebserviceSoap12> c12(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/12"),
                                                  kClienteDeTeste);
    c12.Recepcionar(QStringLiteral("<cab/>"), QStringLiteral("<Lote/>"));
    reqs = sim->requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(QString::fromStdString(reqs[1].body),
              "<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\" "
              "xmlns:ws=\"http://hom.cidade/ws\"" +
                  nsNfse + "<soapenv:Header/><soapenv:Body>" + corpo + "</soapenv:Body></soapenv:Envelope>");
    EXPECT_EQ(reqs[1].contentType, "application/soap+xml;action=\"/RecepcionarLoteRps\"");
    EXPECT_EQ(reqs[1].soapAction, "");

    // A declaration without its namespace is refused before anything goes out, naming the key to fill.
    hom.NameSpace.clear();
    const QString erro = erroDe([&] { c12.Recepcionar(QString(), QStringLiteral("<Lote/>")); });
    EXPECT_TRUE(erro.contains(QStringLiteral("HomNameSpace"))) << erro.toStdString();
    EXPECT_EQ(sim->requisicoes().size(), 2u);

    // An operation without a row keeps the base refusal.
    EXPECT_EQ(erroDe([&] { c12.Cancelar(QString(), QString()); }),
              "Serviço Cancelar não implementado para este provedor.");
}

TEST_F(TransporteNFSe, TheAnswerPathWalk) {
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    provedor->webServices.Producao().NameSpace = QStringLiteral("http://cidade/ws");
    struct Caso {
        const char* nome;
        TMetodo metodo; // tmRecepcionar walks "outputXML"/"EnviarLoteRpsResposta"; tmConsultarLote none
        QString dentro, esperado;
    };
    const QString resposta = QStringLiteral("<EnviarLoteRpsResposta><Protocolo>1</Protocolo>"
                                            "</EnviarLoteRpsResposta>");
    const std::vector<Caso> casos = {
        {"the whole walk, any namespace", TMetodo::tmRecepcionar,
         QStringLiteral("<x:outputXML xmlns:x=\"http://o\">") + resposta + QStringLiteral("</x:outputXML>"),
         resposta},
        {"second step missing: the root's child named like the first entry", TMetodo::tmRecepcionar,
         QStringLiteral("<outputXML><Outra/></outputXML>"),
         QStringLiteral("<outputXML><Outra/></outputXML>")},
        {"nothing found: the root", TMetodo::tmRecepcionar, QStringLiteral("<Outra/>"),
         QStringLiteral("<RecepcionarLoteRpsResponse xmlns=\"http://cidade\"><Outra/>"
                        "</RecepcionarLoteRpsResponse>")},
        {"an empty path: the whole cleaned answer", TMetodo::tmConsultarLote, QStringLiteral("<Outra/>"),
         QStringLiteral("<RecepcionarLoteRpsResponse xmlns=\"http://cidade\"><Outra/>"
                        "</RecepcionarLoteRpsResponse>")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        sim->esquecerRespostas(QStringLiteral("/ws/c"));
        sim->responder(QStringLiteral("/ws/c"), respostaDoCliente(k.dentro));
        ClienteTabela<TRUVeNFSeXWebserviceSoap11> c(nfse.get(), k.metodo, sim->url("/ws/c"), kClienteDeTeste);
        const QString r = k.metodo == TMetodo::tmRecepcionar ? c.Recepcionar(QString(), QString())
                                                             : c.ConsultarLote(QString(), QString());
        EXPECT_EQ(r, k.esperado);
    }
    // A root named "a" is taken whole, without the walk.
    NFSeResposta a;
    a.body = "<a><outputXML><EnviarLoteRpsResposta/></outputXML></a>";
    sim->esquecerRespostas(QStringLiteral("/ws/c"));
    sim->responder(QStringLiteral("/ws/c"), a);
    ClienteTabela<TRUVeNFSeXWebserviceNoSoap> c(nfse.get(), TMetodo::tmRecepcionar, sim->url("/ws/c"),
                                                kClienteDeTeste);
    EXPECT_EQ(c.Recepcionar(QString(), QString()), QString::fromStdString(a.body));
}

TEST(ClienteTabelaLimpeza, Chains) {
    ClienteTabela<TRUVeNFSeXWebserviceSoap11> c(nullptr, TMetodo::tmRecepcionar, QString(), kClienteDeTeste);
    const auto body = [&c](const QString& x) { return c.corpo(x); };
    using L = TLimpeza;
    const std::vector<TPassoLimpeza> bhiss = {
        {L::lpUTF8ComDeclaracao},      {L::lpRemoverDeclaracao},    {L::lpBody},
        {L::lpRemoverQuebrasLinhaXml}, {L::lpDecodificarEntidades}, {L::lpRemoverDeclaracao}};
    const QString envelope = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><soap:Envelope xmlns:soap=\"http://s\"><soap:Body>%1"
        "</soap:Body></soap:Envelope>");
    struct Caso {
        const char* nome;
        QString entrada;
        std::vector<TPassoLimpeza> passos;
        QString saida;
    };
    const std::vector<Caso> casos = {
        {"no steps: the body", envelope.arg("<r>1</r>"), {}, "<r>1</r>"},
        {"no body: the whole text", "<r>1</r>", {{L::lpBody}}, "<r>1</r>"},
        {"escaped outputXML becomes elements, one level, an echoed end tag staying text",
         envelope.arg("<R><outputXML>&lt;?xml version='1.0'?&gt;&lt;Resp&gt;&lt;D&gt;a &amp;lt;/D&amp;gt; "
                      "S&amp;atilde;o&lt;/D&gt;&lt;/Resp&gt;</outputXML></R>"),
         {{L::lpBody}, {L::lpDecodificarEntidades}},
         QString::fromUtf8("<R><outputXML><Resp><D>a &lt;/D&gt; São</D></Resp></outputXML></R>")},
        {"the chain of the ABRASF 1.00 city: a doubly escaped mark removed before decoding",
         envelope.arg("<R>\n<outputXML>&lt;Resp&gt;&lt;D&gt;a&amp;lt;b&amp;gt;c&lt;/D&gt;&lt;/Resp&gt;"
                      "</outputXML></R>"),
         bhiss, "<R><outputXML><Resp><D>abc</D></Resp></outputXML></R>"},
        {"text that is no document: every entity in turn",
         "&amp;lt;b&amp;gt; &eacute; &#45; &apos;",
         {{L::lpDecodificarEntidades}},
         QString::fromUtf8("<b> é - '")},
        {"UTF-8 with declaration, markup only",
         "<?xml version=\"1.0\" encoding=\"latin1\"?><r/>",
         {{L::lpUTF8ComDeclaracao}},
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"},
        {"UTF-8 with declaration, plain text", "sem marcas", {{L::lpUTF8ComDeclaracao}}, "sem marcas"},
        {"drop declaration where it stands",
         "<r/><?xml version=\"1.0\"?>x",
         {{L::lpRemoverDeclaracao}},
         "<r/>x"},
        {"the document helpers by name",
         "<ns2:r> <![CDATA[a]]> &lt;b&gt; &quot;</ns2:r>",
         {{L::lpRemoverPrefixosNamespace},
          {L::lpRemoverCDATA},
          {L::lpDesescaparMenorMaiorAspas},
          {L::lpRemoverEspacosEntreTags}},
         "<r>a<b>\"</r>"},
        {"replace, every occurrence", "<r>x-x</r>", {{L::lpSubstituir, "x", "y"}}, "<r>y-y</r>"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(AplicarLimpeza(k.entrada, k.passos, body).toStdString(), k.saida.toStdString());
    }
}

TEST(MascararSegredos, TheFormsAProviderSends) {
    const QStringList segredos = {QStringLiteral("Chave\"AB/C"), QStringLiteral("s3nh@")};
    const QString texto = QStringLiteral("a Chave\"AB/C b chave\"ab/c c Chave\\\"AB\\/C d Chave\\\"AB/C e "
                                         "Chave&quot;AB/C f s3nh@");
    EXPECT_EQ(mascararSegredos(texto, segredos),
              "a ******** b chave\"ab/c c Chave\\\"AB\\/C d Chave\\\"AB/C e ******** f ********");
    EXPECT_EQ(mascararSegredos(texto, segredos, fsMinusculas | fsJson),
              "a ******** b ******** c ******** d ******** e ******** f ********");
}

namespace {

// An own-API variant over the national provider, made by the factories template.
class VarianteNacional
    : public providers::TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_PadraoNacional,
                                           TNFSeR_PadraoNacional, TRUVeNFSeXWebservicePadraoNacional> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& c) override {
        TProvedorMunicipal::DefinirConfiguracao(c);
        FMimeType = QStringLiteral("application/xml");
        FPath = QStringLiteral("/nfse/123");
        FMethod = QStringLiteral("GET");
    }
    std::unique_ptr<TRUVeNFSeXWebservice> cliente(TMetodo m) { return InstanciarClienteWebservice(m); }
};

} // namespace

TEST(ProvedorMunicipal, AnOwnApiVariantsClientAndAMissingAddress) {
    TRUVeNFSeX c;
    c.Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    auto p = TRUVeNFSeXProvider::Criar<VarianteNacional>(c);
    p->GetConfigWebServices().Producao().ConsultarNFSePorChave =
        QStringLiteral("https://api.cidade.example/v1");
    const auto cli = p->cliente(TMetodo::tmConsultarNFSePorChave);
    EXPECT_EQ(cli->URL(), "https://api.cidade.example/v1/nfse/123");
    EXPECT_EQ(cli->Method(), "GET");
    EXPECT_EQ(cli->MimeType(), "application/xml");
    TNFSe nota;
    EXPECT_TRUE(dynamic_cast<TNFSeW_PadraoNacional*>(p->InstanciarGravadorXml(nota).get()));

    p->GetConfigWebServices().Producao().ConsultarNFSePorChave.clear();
    try {
        p->cliente(TMetodo::tmConsultarNFSePorChave);
        ADD_FAILURE() << "sem endereço, sem cliente";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(),
                  QString::fromUtf8("Não informado a URL de Produção, favor entrar em contato com "
                                    "a Prefeitura ou Provedor."));
    }
}

TEST(EnvelopeSoap, EscritoPeloDocumentoComOsTextosDoPedidoComoEstao) {
    struct Caso {
        TVersaoSoap versao;
        std::vector<TDeclaracaoXml> declaracoes;
        QString cabecalho, corpo, esperado;
    };
    const QString corpo = QStringLiteral(
        "<ns1:Enviar><xml>&lt;Lote Id=\"l1\"&gt;&amp;&lt;/Lote&gt;</xml><a/><b></b></ns1:Enviar>");
    const std::vector<Caso> casos{
        {TVersaoSoap::Soap11,
         {{QStringLiteral("xmlns:ns1"), QStringLiteral("http://cidade")}},
         {},
         corpo,
         QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                        "xmlns:ns1=\"http://cidade\"><soapenv:Header/><soapenv:Body>") +
             corpo + QStringLiteral("</soapenv:Body></soapenv:Envelope>")},
        // Version 1.2, a header, and values the attribute must escape (the accented letter stays a letter).
        {TVersaoSoap::Soap12,
         {{QStringLiteral("xmlns:a"), QStringLiteral("urn:x?p=1&q=\"2\"<ção>")},
          {QStringLiteral("xmlns"), QStringLiteral("http://padrao")}},
         QStringLiteral("<a:Cab versao=\"1\"/>"),
         {},
         QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\" "
                        "xmlns:a=\"urn:x?p=1&amp;q=&quot;2&quot;&lt;ção&gt;\" xmlns=\"http://padrao\">"
                        "<soapenv:Header><a:Cab versao=\"1\"/></soapenv:Header><soapenv:Body></soapenv:Body>"
                        "</soapenv:Envelope>")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MontarEnvelopeSoap(c.versao, c.declaracoes, c.cabecalho, c.corpo), c.esperado)
            << c.esperado;
}

TEST(EnvelopeSoap, DeclaracoesLidasDosTextosDosClientes) {
    const std::vector<TDeclaracaoXml> r =
        DeclaracoesDeAtributos({QStringLiteral("xmlns:ws=\"urn:a?x=1&amp;y=&quot;2&quot;&#233;&#x41;\""),
                                QStringLiteral(" xmlns:xsi='http://xsi'  xmlns:xsd=\"http://xsd\" ")});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].atributo, QStringLiteral("xmlns:ws"));
    EXPECT_EQ(r[0].valor, QStringLiteral("urn:a?x=1&y=\"2\"éA"));
    EXPECT_EQ(r[1].atributo, QStringLiteral("xmlns:xsi"));
    EXPECT_EQ(r[1].valor, QStringLiteral("http://xsi"));
    EXPECT_EQ(r[2].atributo, QStringLiteral("xmlns:xsd"));
    // Written back, the text is the one the client gave.
    EXPECT_EQ(MontarEnvelopeSoap(TVersaoSoap::Soap11, {r[0]}, {}, {}),
              QStringLiteral("<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                             "xmlns:ws=\"urn:a?x=1&amp;y=&quot;2&quot;éA\"><soapenv:Header/><soapenv:Body>"
                             "</soapenv:Body></soapenv:Envelope>"));

    for (const char* errado : {"", "xmlns:ws", "xmlns:ws=http://a", "xmlns:ws=\"http://a", "=\"http://a\"",
                               "xmlns:ws=\"a&b\"", "xmlns:ws=\"a&bogus;\"", "xmlns:a=\"x\"xmlns:b=\"y\"",
                               "xmlns:ws=\"&#0;\"", "x\"/><y a=\"1\"", "xmlns:ws=\"a<b\""})
        EXPECT_THROW(DeclaracoesDeAtributos({QString::fromLatin1(errado)}), ERUVeDFeException) << errado;
}

TEST(LoteRpsAbrasf, AtributosDosParametrosEFilhosDoLote) {
    TNFSeParamsResponse p;
    p.Prefixo = QStringLiteral("nfse:");
    p.Prefixo2 = QStringLiteral("tc:");
    p.TagEnvio = QStringLiteral("EnviarLoteRpsEnvio");
    p.NameSpace = QStringLiteral(" xmlns:nfse=\"http://a\" xmlns:tc=\"http://t\"");
    p.NameSpace2 = QString();
    p.IdAttr = QStringLiteral(" Id=\"lote&amp;1\"");
    p.Versao = QStringLiteral(" versao=\"2.02\"");
    p.Xml = QStringLiteral("<tc:Rps><tc:X>a&amp;b</tc:X></tc:Rps>");
    const QString emitente = QStringLiteral("<tc:Cnpj>06929383000163</tc:Cnpj>");
    const QString inicio =
        QStringLiteral("<nfse:EnviarLoteRpsEnvio xmlns:nfse=\"http://a\" xmlns:tc=\"http://t\">"
                       "<nfse:LoteRps Id=\"lote&amp;1\" versao=\"2.02\">"
                       "<tc:NumeroLote>1&lt;2</tc:NumeroLote>");
    const QString fim =
        QStringLiteral("<tc:QuantidadeRps>1</tc:QuantidadeRps><tc:ListaRps><tc:Rps><tc:X>a&amp;b</tc:X>"
                       "</tc:Rps></tc:ListaRps></nfse:LoteRps></nfse:EnviarLoteRpsEnvio>");
    EXPECT_EQ(abrasf::MontarLoteRps(p, QStringLiteral("1<2"), emitente, 1), inicio + emitente + fim);
    EXPECT_EQ(abrasf::MontarLoteRps(p, QStringLiteral("1<2"), emitente, 1, {.emitenteEmPrestador = true}),
              inicio + QStringLiteral("<tc:Prestador>") + emitente + QStringLiteral("</tc:Prestador>") + fim);
    // An attribute text the parameters got wrong is refused, never sent as broken markup.
    p.Versao = QStringLiteral(" versao=2.02");
    EXPECT_THROW(abrasf::MontarLoteRps(p, QStringLiteral("1"), emitente, 1), ERUVeDFeException);
}
