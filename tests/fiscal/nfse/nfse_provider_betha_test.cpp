// Betha on its ABRASF layouts in the simulated city of their fixture folders: the 2.02 requests as the city
// takes them (escaped in a "tns:" operation, plain actions, no client certificate, signed), what its writer
// puts in and leaves out, and its answers read below "return" with their entities decoded once.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf2/nfse_provider_betha202.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Both halves share this namespace: the 2.02 tests expect it on the "tns:" prefix and inside the
// escaped message, the 1.x tests on the request root, and the hand-made answers carry it too.
const QString kNsBetha = QStringLiteral("http://www.betha.com.br/e-nota-contribuinte-ws");

// Fixture for the 2.02 provider. It extends the common provider city with one schema, one provider
// class and a builder of answers wrapped the way the 2.02 reader expects them.
class CidadeBetha202 : public CidadeDoProvedor {
protected:
    void SetUp() override {
        // One XSD serves the requests and the answers. Both members are set before the base SetUp
        // runs, so the base already sees them; the provider is mounted last, on the city the base
        // has prepared.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/BETHA/nfse_v202.xsd"));
        CidadeDoProvedor::SetUp();
        montar<pv::TRUVeNFSeProviderBetha202>(QStringLiteral("TRUVeNFSeProviderBetha202"),
                                              QStringLiteral("nfse/BETHA"));
    }
    // The city's answer: the ABRASF answer in the system's namespace, escaped inside "return".
    static std::string retorno(const char* operacao, const char* elemento, const QString& conteudo) {
        // Only the inner answer is escaped, not the envelope around it. Content that already holds
        // "&amp;" therefore travels as "&amp;amp;": undoing the "return" text gives back "&amp;",
        // and parsing the XML found there gives "&". One decoding more or less changes the text.
        return envelopeSoap(
            QStringLiteral("<ns2:") + QLatin1String(operacao) + QStringLiteral("Response xmlns:ns2=\"") +
            kNsBetha + QStringLiteral("\"><return>") +
            respostaEm(kNsBetha, QLatin1String(elemento), conteudo).toHtmlEscaped() +
            QStringLiteral("</return></ns2:") + QLatin1String(operacao) + QStringLiteral("Response>"));
    }
};

} // namespace

// The batch and the cancellation: a "tns:" operation with the plain name as action, header and message
// escaped, the batch Id "lote" + number, the declaration Id "rps" + the RPS digits, RPS, batch and
// cancellation signed, over a connection without client certificate (aceita checks it).
TEST_F(CidadeBetha202, TheRequestsAsTheCityTakesThem) {
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // The 15 given here and the "7" given to Emitir come back in the checks below as the Ids
    // "rps15" and "lote7".
    preencherNota(n->NFSe(), 15);
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(q.soapAction, "RecepcionarLoteRpsEnvio");
    // The raw body shows what goes over the wire, while q.dados holds the message with its real
    // angle brackets. The envelope is checked on the first, the Ids and signatures on the second.
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral("xmlns:tns=\"") + kNsBetha + QLatin1Char('"'))) << q.body;
    EXPECT_TRUE(
        corpo.contains(QStringLiteral("<tns:RecepcionarLoteRps><nfseCabecMsg>&lt;cabecalho versao=\"2.02\" "
                                      "xmlns=\"") +
                       kNsBetha))
        << q.body;
    EXPECT_TRUE(corpo.contains(QStringLiteral("<nfseDadosMsg>&lt;EnviarLoteRpsEnvio xmlns="))) << q.body;
    // With the message escaped, the batch element appears in the body as "&lt;LoteRps". A literal
    // "<LoteRps" would mean that the XML was nested in the envelope unescaped; the operation tag
    // does not match, since its name follows "<tns:".
    EXPECT_FALSE(corpo.contains(QStringLiteral("<LoteRps"))) << q.body;
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<LoteRps Id=\"lote7\""))) << q.dados.toStdString();
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<InfDeclaracaoPrestacaoServico Id=\"rps15\">")))
        << q.dados.toStdString();
    // An empty text is the pass. Any other result is the verifier's complaint, which the failed
    // comparison prints.
    EXPECT_EQ(xmlsec(q.dados, kNsBetha), QString());

    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(c);
    // q is overwritten here, so the checks from this point on speak of the cancellation and no
    // longer of the batch.
    q = aceita(QStringLiteral("Cancelar"));
    EXPECT_EQ(q.soapAction, "CancelarNfseEnvio");
    EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral("<tns:CancelarNfse><nfseCabecMsg>")));
    EXPECT_EQ(xmlsec(q.dados, kNsBetha), QString());
}

// What the writer does with the withholding party, the taker's country and the RPS number, one row each.
TEST_F(CidadeBetha202, TheWritersOccurrenceRules) {
    // One row: preparar changes a note that is already filled, presentes lists fragments the XML
    // must hold, and ausentes those it must not. A fragment that spans several tags also fixes
    // their order and that nothing stands between them.
    struct Caso {
        const char* nome;
        std::function<void(TNFSe&)> preparar;
        std::vector<const char*> presentes, ausentes;
        int paises = -1; // the country codes written, when it matters
    };
    // The two Id rows work as a pair: "A-123" becomes "rps123", so letters and dashes are dropped,
    // and "000123" becomes "rps000123", so the digits are kept as text. Turning the number into an
    // integer would pass the first row and fail the second.
    const std::vector<Caso> casos = {
        {"a withheld tax names its withholding party",
         [](TNFSe& n) {
             // The same withholding party is set in this row and the next, and only IssRetido
             // differs. That shows the tax situation decides whether the element is written, not
             // the mere presence of a party.
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
             n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
         },
         {"<ResponsavelRetencao>1</ResponsavelRetencao>"},
         {}},
        {"a tax not withheld has none",
         [](TNFSe& n) {
             n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
             n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
         },
         {},
         {"<ResponsavelRetencao>"}},
        {"a taker abroad gets its country, the service never",
         [](TNFSe& n) {
             // Taker and service both get country 1058, but the row expects one <CodigoPais>. The
             // fragment places it in the taker's address, between <Uf> and <Cep>, and the count
             // excludes a second one from the service.
             n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
             n.Tomador.Endereco.CodigoPais = 1058;
             n.Servico.CodigoPais = 1058;
         },
         {"<Uf>SP</Uf><CodigoPais>1058</CodigoPais><Cep>"},
         {},
         1},
        {"a taker at home never, even with a country in the model",
         [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 1058; },
         {},
         {"<CodigoPais>"}},
        {"the RPS A-123 gives the declaration Id rps123",
         [](TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("A-123"); },
         {"<InfDeclaracaoPrestacaoServico Id=\"rps123\">"},
         {}},
        {"the RPS 000123 keeps its zeros in the Id",
         [](TNFSe& n) { n.IdentificacaoRps.Numero = QStringLiteral("000123"); },
         {"<InfDeclaracaoPrestacaoServico Id=\"rps000123\">"},
         {}},
        {"the item code without formatting",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("1401"); },
         {"<ItemListaServico>1401</ItemListaServico>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each row starts from a fresh note, so no change made by an earlier preparar leaks in.
        // The XML is asked of the provider directly, without going through the sending of a batch.
        TNFSe n;
        preencherNota(n, 15);
        k.preparar(n);
        QString xml, alertas;
        ASSERT_TRUE(nfse->Provider()->GerarXml(n, xml, alertas)) << alertas.toStdString();
        for (const char* e : k.presentes)
            EXPECT_TRUE(xml.contains(QLatin1String(e))) << e << "\n" << xml.toStdString();
        for (const char* e : k.ausentes)
            EXPECT_FALSE(xml.contains(QLatin1String(e))) << e << "\n" << xml.toStdString();
        // The default of -1 skips the count. A row that wanted no country at all could give 0,
        // because the comparison lets zero through.
        if (k.paises >= 0)
            EXPECT_EQ(xml.count(QStringLiteral("<CodigoPais>")), k.paises) << xml.toStdString();
    }
}

// The answers below "return": an NFS-e whose text holds "&amp;" reads the ampersand once; the city's
// refusal with code, text and correction; the answers nobody scripts one clear error each, the note left
// as it was.
TEST_F(CidadeBetha202, AnswersBelowReturnAndBadOnes) {
    QString comp = compNfse(QStringLiteral("901"), rps15());
    // The fixture text is already XML, so the ampersand has to go in as an entity. If "Oficina
    // Teste" were not found, the replacement would do nothing and the check of the company name
    // below would fail.
    comp.replace(QStringLiteral("Oficina Teste"), QStringLiteral("Oficina A &amp; B"));
    const std::string boa = retorno("ConsultarNfsePorRps", "ConsultarNfseRpsResposta", comp);
    // The pointer codigo has three meanings: null expects the note to be stored, an empty text
    // expects exactly one error whose code does not matter, and any other text is the code the
    // first error must have.
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        const char* codigo; // the one error; none: the note stored
    };
    // The cut envelope is the first half of the good answer and comes with status 200, as does the
    // empty body. The HTTP status gives no hint in these two rows, so the error has to come from
    // reading the body.
    const std::vector<Caso> casos = {
        {"the note", boa, 200, nullptr},
        {"the city's refusal",
         retorno("ConsultarNfsePorRps", "ConsultarNfseRpsResposta",
                 QStringLiteral("<ListaMensagemRetorno>") +
                     mensagem(QStringLiteral("E92"), QStringLiteral("RPS não encontrado"),
                              QStringLiteral("Confira o número")) +
                     QStringLiteral("</ListaMensagemRetorno>")),
         200, "E92"},
        {"a proxy's page", "<html><body><h1>502 Bad Gateway</h1></body></html>", 502, ""},
        {"a cut envelope", boa.substr(0, boa.size() / 2), 200, ""},
        {"an empty body", "", 200, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is emptied and gets a single unsent note for each row. Otherwise the number and
        // XML stored by the first row would still be there when the later rows check that the note
        // was left alone.
        nfse->NotasFiscais().Clear();
        preencherNota(nfse->NotasFiscais().New()->NFSe(), 15);
        responderCom(QStringLiteral("ConsultarNFSePorRps"), c.corpo, c.status);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        if (!c.codigo) {
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
            // The count stays at one: the answer goes into the note already listed for RPS 15 and
            // does not add a second.
            ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Prestador.RazaoSocial, QStringLiteral("Oficina A & B"));
            continue;
        }
        EXPECT_FALSE(r.Sucesso);
        // This reads the first character to tell an empty code from a real one. Null has already
        // left through the continue above, so the pointer can be followed here.
        if (*c.codigo) {
            // The city's message first, with its correction; the missing list is named after it.
            ASSERT_GE(r.Erros().Count(), 1);
            EXPECT_EQ(r.Erros()[0]->Codigo, QString::fromLatin1(c.codigo));
            EXPECT_EQ(r.Erros()[0]->Correcao, QStringLiteral("Confira o número"));
        } else
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        // Both branches above have asserted at least one error, which makes index 0 valid. The
        // description must not repeat the proxy's page to the user.
        EXPECT_FALSE(r.Erros()[0]->Descricao.contains(QStringLiteral("<html>"))) << textos(r.Erros());
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), QString());
    }
}

// --- ABRASF 1.x
// ----------------------------------------------------------------------------------------------

#include "fiscal/nfse/providers/abrasf1/nfse_provider_betha.h"

namespace {

// The fixture folder's city with the "Params" given, its routes, the system's package.
class CidadeBetha : public CidadeAbrasf {
protected:
    // This is a method and not SetUp because each test chooses its Params, and one test opens the
    // city three times. Each call rebuilds the table, the provider and the routes on the same
    // simulator.
    void abrir(const QString& params) {
        const QString pasta =
            talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderBetha"));
        QFile f(QDir(pasta).filePath(QStringLiteral("cidades.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString tabela = QString::fromUtf8(f.readAll());
        // With "SubVersao:2" the table gets the line "Params=SubVersao:2" right after
        // "Versao=1.00". Empty params leave the table as it is, which is how the tests get a city
        // without any SubVersao.
        if (!params.isEmpty())
            tabela.replace(QStringLiteral("Versao=1.00\n"),
                           QStringLiteral("Versao=1.00\nParams=") + params + '\n');
        // The waiting hook is replaced by one that returns at once, so the pauses that go through
        // it do not slow the tests.
        nfse->Aguardar = [](unsigned) {};
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::schemaPath(QStringLiteral("nfse/BETHA")));
        // The factory keeps the provider it creates in prov as well as handing it over. The tests
        // can then ask the very instance in use for its schemas, XML and INI. It must be set
        // before SetProvider, and each call of abrir puts a new instance in prov.
        nfse->SetFabricaProvider([this](TRUVeNFSeX& x) {
            return prov = TRUVeNFSeXProvider::Criar<pv::TRUVeNFSeProviderBetha>(x);
        });
        const QString base = QStringLiteral("/ws/betha");
        // The placeholder is filled with the simulator's address under the same base that the
        // routes are loaded with below, so the provider's requests land on those routes. The
        // table, the schema path and the city code must all be in place before SetProvider is
        // called.
        nfse->Configuracoes().WebServices().Params =
            QString(tabela).replace(QStringLiteral("{{url}}"), sim->url(base, true)).split('\n');
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        ASSERT_TRUE(nfse->SetProvider());
        talvex::test::NFSeOpcoesRotas o;
        o.base = base;
        rotas = talvex::test::carregarRotas(*sim, pasta, o);
    }
    // Shared with the component under test; valid once abrir has run.
    std::shared_ptr<pv::TRUVeNFSeProviderBetha> prov;
    talvex::test::NFSeRotasProvedor rotas;
};

} // namespace

// SubVersao absent, 1 and 2 for every operation: the envelope sent, the schema it was held to (checked
// before sending, so a message the schema refuses is never sent; the SubVersao 1 batch goes unchecked), and
// where the answer is found.
TEST_F(CidadeBetha, TheSubVersionDecidesEnvelopeSchemaAndAnswerPath) {
    // One row per operation. The pointer to member names the field of TConfigSchemas that belongs
    // to the operation, so a single loop can check all five. The two root names are separate
    // fields because they are not equal for every operation.
    struct Operacao {
        const char* nome;
        std::function<void(TRUVeNFSeX&)> chamar;
        QString TConfigSchemas::*esquema;
        const char* raiz1;   // the root with SubVersao 1 (default namespace)
        const char* raizNs3; // otherwise, under ns3
    };
    // The RPS query is the row where the roots differ: "ConsultarNfseRpsEnvio" with SubVersao 1
    // and "ConsultarNfsePorRpsEnvio" otherwise. The other rows carry the same name twice.
    const std::vector<Operacao> operacoes = {
        {"batch",
         [](TRUVeNFSeX& x) {
             preencherNotaAbrasf(x.NotasFiscais().New()->NFSe());
             x.Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
         },
         &TConfigSchemas::Recepcionar, "EnviarLoteRpsEnvio", "EnviarLoteRpsEnvio"},
        {"situation", [](TRUVeNFSeX& x) { x.ConsultarSituacao(QStringLiteral("7001"), QStringLiteral("7")); },
         &TConfigSchemas::ConsultarSituacao, "ConsultarSituacaoLoteRpsEnvio",
         "ConsultarSituacaoLoteRpsEnvio"},
        {"batch query",
         [](TRUVeNFSeX& x) { x.ConsultarLoteRps(QStringLiteral("7001"), QStringLiteral("7")); },
         &TConfigSchemas::ConsultarLote, "ConsultarLoteRpsEnvio", "ConsultarLoteRpsEnvio"},
        {"RPS query",
         [](TRUVeNFSeX& x) {
             x.ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
         },
         &TConfigSchemas::ConsultarNFSeRps, "ConsultarNfseRpsEnvio", "ConsultarNfsePorRpsEnvio"},
        {"cancellation",
         [](TRUVeNFSeX& x) {
             TInfCancelamento c;
             c.NumeroNFSe = QStringLiteral("901");
             c.CodCancelamento = QStringLiteral("1");
             x.CancelarNFSe(c);
         },
         &TConfigSchemas::CancelarNFSe, "CancelarNfseEnvio", "CancelarNfseEnvio"},
    };
    const QString ns = kNsBetha;
    for (const char* params : {"", "SubVersao:1", "SubVersao:2"}) {
        SCOPED_TRACE(params);
        abrir(QString::fromLatin1(params));
        // SubVersao absent and SubVersao 2 share one set of expectations; 1 alone takes the other
        // branch throughout the loop.
        const bool um = QLatin1String(params) == QLatin1String("SubVersao:1");
        for (const Operacao& o : operacoes) {
            SCOPED_TRACE(o.nome);
            nfse->NotasFiscais().Clear();
            // The simulator's record keeps growing over all operations and all three openings.
            // Remembering its size limits the search below to what this call has sent.
            const size_t antes = sim->requisicoes().size();
            o.chamar(*nfse);
            ASSERT_GT(sim->requisicoes().size(), antes)
                << textos(nfse->WebService().Emite().Erros()) << " / "
                << textos(nfse->WebService().ConsultaSituacao().Erros()) << " / "
                << textos(nfse->WebService().CancelaNFSe().Erros());
            // The root must end right after its namespace declaration, so an additional attribute
            // would break the match. For the batch it is <EnviarLoteRpsEnvio xmlns="..."> with
            // SubVersao 1 and <ns3:EnviarLoteRpsEnvio xmlns:ns3="..."> otherwise.
            const QString raiz =
                um ? QLatin1Char('<') + QLatin1String(o.raiz1) + QStringLiteral(" xmlns=\"") + ns + "\">"
                   : QStringLiteral("<ns3:") + QLatin1String(o.raizNs3) + QStringLiteral(" xmlns:ns3=\"") +
                         ns + "\">";
            // The operation's own request (a cancellation is followed by a query of the note).
            QString corpo;
            for (size_t i = antes; i < sim->requisicoes().size() && corpo.isEmpty(); ++i) {
                const QString c = QString::fromStdString(sim->requisicoes()[i].body);
                // Joining "Body>" to the root demands that the message be the first thing in the
                // SOAP body, as plain XML: no operation element around it and no escaping. The
                // loop stops at the first request that fits.
                if (c.contains(QStringLiteral("Body>") + raiz)) {
                    corpo = c;
                    EXPECT_EQ(sim->requisicoes()[i].soapAction, "");
                }
            }
            ASSERT_FALSE(corpo.isEmpty()) << raiz.toStdString() << "\n" << sim->requisicoes().back().body;
            if (!um)
                // The content unprefixed, no default namespace left inside.
                EXPECT_FALSE(corpo.contains(QStringLiteral(" xmlns=\"") + ns)) << corpo.toStdString();
            // The schema field is read through the row's pointer to member. The parentheses in the
            // other branch are needed because the call of startsWith would otherwise bind before
            // ".*".
            if (um)
                EXPECT_EQ(prov->GetConfigSchemas().*o.esquema, QStringLiteral("nfse_betha_v01.xsd"));
            else
                EXPECT_TRUE((prov->GetConfigSchemas().*o.esquema).startsWith(QStringLiteral("servico_")));
        }
        // The situation's answer: below "return" with SubVersao 1, the element itself otherwise.
        const QString situacao =
            respostaEm(ns, QStringLiteral("ConsultarSituacaoLoteRpsResposta"),
                       QStringLiteral("<NumeroLote>7</NumeroLote><Situacao>4</Situacao>"));
        NFSeResposta r;
        // With SubVersao 1 the answer is escaped text in "return"; otherwise it stands as XML
        // directly in the body. The wrapper's name and namespace are invented, so the reading
        // cannot depend on them.
        r.body = envelopeSoap(um ? QStringLiteral("<ns2:r xmlns:ns2=\"urn:x\"><return>") +
                                       situacao.toHtmlEscaped() + QStringLiteral("</return></ns2:r>")
                                 : situacao);
        // This operation has already been answered in the loop above, so its route is reset before
        // the new answer is given.
        rotas.esquecer(QStringLiteral("ConsultarSituacao"));
        rotas.responder(QStringLiteral("ConsultarSituacao"), r);
        nfse->ConsultarSituacao(QStringLiteral("7001"), QStringLiteral("7"));
        EXPECT_EQ(nfse->WebService().ConsultaSituacao().Situacao, "4")
            << textos(nfse->WebService().ConsultaSituacao().Erros());
    }
}

// The payment condition as written, in XML and INI, one row each; the withheld amount after the net one.
TEST_F(CidadeBetha, ThePaymentCondition) {
    abrir(QString());
    // The dates stay valid for any count because the month is 3 + i % 9, always from 3 to 11:
    // instalment 1 falls on 10/04/2024, 2 on 10/05, 9 on 10/03 and 11 on 10/05 again.
    const auto parcelas = [](TNFSe& n, int quantas) {
        for (int i = 1; i <= quantas; ++i) {
            TParcelasCollectionItem* p = n.CondicaoPagamento.Parcelas.New();
            p->Parcela = QString::number(i);
            p->DataVencimento = QDateTime(QDate(2024, 3 + i % 9, 10), QTime(0, 0));
            p->Valor = 33.33;
        }
        n.CondicaoPagamento.QtdParcela = quantas;
    };
    struct Caso {
        const char* nome;
        TnfseCondicaoPagamento condicao;
        int parcelas;
        int qtdParcela; // -1: as many as the instalments
        std::vector<const char*> xml, ini;
        bool alerta;
    };
    // The instalments decide together with the condition. Credit with none of them is written as
    // A_VISTA, and so is PIX even with two. In those rows the fragment includes the closing tag,
    // which proves that no quantity or instalment follows the condition.
    const std::vector<Caso> casos = {
        {"on credit without instalments: cash alone",
         TnfseCondicaoPagamento::cpAPrazo,
         0,
         -1,
         {"<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>"},
         {},
         false},
        {"on credit in three",
         TnfseCondicaoPagamento::cpAPrazo,
         3,
         -1,
         {"<CondicaoPagamento><Condicao>A_PRAZO</Condicao><QtdParcela>3</QtdParcela><Parcelas><Parcela>1"
          "</Parcela><DataVencimento>10/04/2024</DataVencimento><Valor>33.33</Valor></Parcelas>",
          "<Parcela>3</Parcela>"},
         {"[CondicaoPagamento]", "Condicao=A_PRAZO", "[Parcelas03]"},
         false},
        {"PIX with instalments: cash in the XML, no text in the INI",
         TnfseCondicaoPagamento::cpPIX,
         2,
         -1,
         {"<CondicaoPagamento><Condicao>A_VISTA</Condicao></CondicaoPagamento>"},
         {"Condicao="},
         false},
        {"eleven instalments: all written, the alert given",
         TnfseCondicaoPagamento::cpAPrazo,
         11,
         -1,
         {"<Parcela>11</Parcela>"},
         {},
         true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFSe n;
        preencherNotaAbrasf(n);
        // Two different amounts, 5 and 95, make an exchange of the two elements visible in the
        // adjacent pair checked below.
        n.Servico.Valores.ValorIssRetido = 5;
        n.Servico.Valores.ValorLiquidoNfse = 95;
        n.CondicaoPagamento.Condicao = c.condicao;
        parcelas(n, c.parcelas);
        QString xml, alertas;
        ASSERT_TRUE(prov->GerarXml(n, xml, alertas));
        for (const char* t : c.xml)
            EXPECT_TRUE(xml.contains(QLatin1String(t))) << t << "\n" << xml.toStdString();
        EXPECT_TRUE(
            xml.contains(QStringLiteral("<ValorLiquidoNfse>95.00</ValorLiquidoNfse><ValorIssRetido>5.00"
                                        "</ValorIssRetido>")))
            << xml.toStdString();
        // The comparison works both ways: eleven instalments must give the alert, and zero, two or
        // three must not. It remains an alert, since GerarXml has returned true in every row that
        // gets here.
        EXPECT_EQ(alertas.contains(
                      QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10")),
                  c.alerta)
            << alertas.toStdString();
        const QString ini = prov->GerarIni(n);
        // The INI is cut into lines because contains on a string list compares whole entries.
        // "Condicao=" thus matches only a line with no value and not "Condicao=A_PRAZO", which a
        // search in the full text would accept.
        const QStringList linhas = ini.split(QRegularExpression(QStringLiteral("\r?\n")));
        for (const char* t : c.ini)
            EXPECT_TRUE(linhas.contains(QLatin1String(t))) << t << "\n" << ini.toStdString();
    }

    // Read back: the XML's condition and instalments; the INI's sections up to the first gap.
    TNFSe n;
    preencherNotaAbrasf(n);
    n.CondicaoPagamento.Condicao = TnfseCondicaoPagamento::cpAPrazo;
    parcelas(n, 2);
    QString xml, alertas;
    ASSERT_TRUE(prov->GerarXml(n, xml, alertas));
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    lida->LerXML(xml);
    EXPECT_EQ(lida->NFSe().CondicaoPagamento.Condicao, TnfseCondicaoPagamento::cpAPrazo);
    ASSERT_EQ(lida->NFSe().CondicaoPagamento.Parcelas.Count(), 2);
    // Index 1 is the second instalment, month 3 + 2 = 5. Day 10 and month 5 differ, so a reader
    // that swapped them would return 5 October and fail.
    EXPECT_EQ(lida->NFSe().CondicaoPagamento.Parcelas[1]->DataVencimento.date(), QDate(2024, 5, 10));
    EXPECT_DOUBLE_EQ(lida->NFSe().CondicaoPagamento.Parcelas[1]->Valor, 33.33);

    QString ini = prov->GerarIni(n);
    // The generated INI has sections 01 and 02, and the one added is 04. With 03 absent the
    // reading ends after two, so the fourth is ignored and the quantity stays at 2.
    ini += QStringLiteral("\n[Parcelas04]\nParcela=4\nDataVencimento=10/08/2024\nValor=10\n");
    TNotaFiscal* doIni = nfse->NotasFiscais().New();
    ASSERT_TRUE(doIni->LerArqIni(ini));
    EXPECT_EQ(doIni->NFSe().CondicaoPagamento.QtdParcela, 2);
    EXPECT_EQ(doIni->NFSe().CondicaoPagamento.Parcelas.Count(), 2);
}

// An answer's "&amp;" reads as one ampersand; the misspelt cancellation answer is read.
TEST_F(CidadeBetha, AnswersDecodedOnce) {
    // Without SubVersao the answer is read as plain XML in the body, so "&amp;" is escaped once on
    // the wire, unlike the 2.02 answers, where the escaping of "return" comes on top.
    abrir(QString());
    QString comp = compNfseCidade(QStringLiteral("901"), QStringLiteral("15"));
    comp.replace(QStringLiteral("<RazaoSocial>Oficina</RazaoSocial>"),
                 QStringLiteral("<RazaoSocial>Oficina A &amp; B</RazaoSocial>"));
    NFSeResposta r;
    r.body = envelopeSoap(respostaEm(kNsBetha, QStringLiteral("ConsultarNfseResposta"),
                                     QStringLiteral("<ListaNfse>") + comp + QStringLiteral("</ListaNfse>")));
    rotas.responder(QStringLiteral("ConsultarNFSe"), r);
    preencherNotaAbrasf(nfse->NotasFiscais().New()->NFSe());
    nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSe().Erros().Count(), 0)
        << textos(nfse->WebService().ConsultaNFSe().Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Prestador.RazaoSocial, QStringLiteral("Oficina A & B"));

    NFSeResposta c;
    // The spelling "CancelarNfseReposta" is what this step exercises; correcting it would leave
    // that reading path untested.
    c.body =
        envelopeSoap(respostaEm(kNsBetha, QStringLiteral("CancelarNfseReposta"),
                                QStringLiteral("<ListaMensagemRetorno>") +
                                    mensagem(QStringLiteral("E79"), QStringLiteral("NFS-e já cancelada")) +
                                    QStringLiteral("</ListaMensagemRetorno>")));
    rotas.responder(QStringLiteral("Cancelar"), c);
    TInfCancelamento i;
    i.NumeroNFSe = QStringLiteral("901");
    i.CodCancelamento = QStringLiteral("1");
    nfse->CancelarNFSe(i);
    // The check asks for E79 among the codes and not as the only one, so further errors may stand
    // beside the city's message.
    EXPECT_TRUE(codigos(nfse->WebService().CancelaNFSe().Erros()).contains(QStringLiteral("E79")))
        << textos(nfse->WebService().CancelaNFSe().Erros());
}

// Hand-made bad answers to the number query: one plain error each, no page text in it, the note untouched.
TEST_F(CidadeBetha, BadAnswersNamedAndTheNoteLeft) {
    abrir(QString());
    // The complete answer serves only as material for the cut row; it is never sent whole in this
    // test.
    const std::string boa = envelopeSoap(respostaEm(
        kNsBetha, QStringLiteral("ConsultarNfseResposta"),
        QStringLiteral("<ListaNfse>") + compNfseCidade(QStringLiteral("901"), QStringLiteral("15")) +
            QStringLiteral("</ListaNfse>")));
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
    };
    const std::vector<Caso> casos = {
        {"a proxy's page", "<html><body><h1>502 Bad Gateway</h1></body></html>", 502},
        {"a cut envelope", boa.substr(0, boa.size() / 2), 200},
        {"an empty body", "", 200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        nfse->NotasFiscais().Clear();
        preencherNotaAbrasf(nfse->NotasFiscais().New()->NFSe());
        NFSeResposta r;
        r.body = c.corpo;
        r.status = c.status;
        // The previous row's answer is dropped first, so that each row is judged on its own body
        // and status.
        rotas.esquecer(QStringLiteral("ConsultarNFSe"));
        rotas.responder(QStringLiteral("ConsultarNFSe"), r);
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        auto& erros = nfse->WebService().ConsultaNFSe().Erros();
        EXPECT_FALSE(nfse->WebService().ConsultaNFSe().Sucesso);
        // The count is asserted before index 0 is read, and it also rules out a second error piled
        // on the first for the same bad answer.
        ASSERT_EQ(erros.Count(), 1) << textos(erros);
        EXPECT_FALSE(erros[0]->Descricao.contains(QStringLiteral("<html>"))) << textos(erros);
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        // No XML has been attached: the note is still the unsent one put in at the start of the
        // row.
        EXPECT_EQ(nfse->NotasFiscais()[0]->XmlNfse(), QString());
    }
}
