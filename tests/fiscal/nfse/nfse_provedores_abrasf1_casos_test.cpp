// The peculiar cases of ISSSalvador, ISSIntel, Horus, GovBr and MetropolisWeb side by side, each in the
// simulated city of its fixture folder: how a batch situation query travels (action, operation element,
// how the message is embedded) and is answered, and what the writer's switches make of a rate of 5% and
// an item code with a leading zero.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_govbr.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_horus.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issintel.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_isssalvador.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_metropolisweb.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using namespace talvex::nfse::providers;

namespace {

using Fabrica = std::function<IRUVeNFSeXProviderPtr(TRUVeNFSeX&)>;
// Wraps a provider class, known only at compile time, in a callable the table can store. Nothing
// is created until SetProvider runs the factory with the component it is given.
template <class P> Fabrica fabrica() {
    return [](TRUVeNFSeX& x) { return TRUVeNFSeXProvider::Criar<P>(x); };
}

// The two spellings of the ABRASF namespace in use here. They are different namespaces to an XML
// reader, so each row's answer is built with the same one its provider writes.
const QString kLongo = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kCurto = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");

struct Provedor {
    const char* classe;
    Fabrica criar;
    QString ns;               // the messages' namespace
    // Compared whole with the request's action; an empty string means that the action must be
    // empty.
    const char* acao;         // the situation query's action in homologation
    // Text as it stands in the body, which is why it shows the message opened by CDATA, by an
    // escaped "&lt;" or as plain markup.
    const char* corpo;        // how its body starts
    std::string resposta;     // the city's answer with situation 3
    const char* aliquota;     // the rate of 5% as written, no Params
    const char* item;         // item code "0107" as written, no Params
    // With nullptr the test expects the plain rate even when the switch is given, so the row also
    // proves that the switch changes nothing there.
    const char* naoDividir;   // the rate with "NaoDividir100" (nullptr: the switch is not the provider's)
    const char* naoFormatar;  // the item with "NaoFormatarItemServico" (nullptr: idem; the frame's otherwise)
};

// Builds the city's SOAP answer: the ABRASF response placed between the given wrappers. With
// escapar the response travels as text ("<" becomes "&lt;") and the client has to unescape it
// before parsing; without it, the response is child markup of the wrapper.
std::string situacao(const QString& ns, const QString& antes, const QString& depois, bool escapar) {
    const QString r = respostaEm(ns, QStringLiteral("ConsultarSituacaoLoteRpsResposta"),
                                 QStringLiteral("<NumeroLote>7</NumeroLote><Situacao>3</Situacao>"));
    return envelopeSoap(antes + (escapar ? r.toHtmlEscaped() : r) + depois);
}

// Adds nothing to the fixture; it only gives these cases a suite name of their own.
class CasosDasCidades : public CidadeAbrasf {};

} // namespace

TEST_F(CasosDasCidades, EachProvidersWayAndSwitches) {
    // The same note yields different text by row. A rate of 5% is 0.0500 where the writer divides
    // by 100 and 5.0000 where it does not; item "0107" stays as it is, or becomes 1.07 without its
    // leading zero, or 01.07 with it.
    const std::vector<Provedor> provedores = {
        {"TRUVeNFSeProviderISSSalvador", fabrica<TRUVeNFSeProviderISSSalvador>(), kLongo,
         "http://tempuri.cidade-teste.example/IConsultaSituacaoLoteRPS/ConsultarSituacaoLoteRPS",
         "<tem:ConsultarSituacaoLoteRPS><tem:loteXML><![CDATA[<ConsultarSituacaoLoteRpsEnvio",
         situacao(kLongo, "<r xmlns=\"http://tempuri.cidade-teste.example/\"><ConsultarSituacaoLoteRPSResult>",
                  "</ConsultarSituacaoLoteRPSResult></r>", true),
         "<Aliquota>0.0500</Aliquota>", "<ItemListaServico>0107</ItemListaServico>", nullptr, nullptr},
        {"TRUVeNFSeProviderISSIntel", fabrica<TRUVeNFSeProviderISSIntel>(), kCurto,
         "urn:homologacao.issintel-teste.example#ConsultarSituacaoLoteRps",
         "<urn:ConsultarSituacaoLoteRps><ConsultarSituacaoLoteRpsEnvio",
         situacao(kCurto, "<ns1:r xmlns:ns1=\"urn:x\">", "</ns1:r>", false), "<Aliquota>0.0500</Aliquota>",
         "<ItemListaServico>1.07</ItemListaServico>", "<Aliquota>5.0000</Aliquota>",
         "<ItemListaServico>0107</ItemListaServico>"},
        {"TRUVeNFSeProviderHorus", fabrica<TRUVeNFSeProviderHorus>(), kCurto,
         "http://teste.horus-teste.example/service?wsdl#ConsultarSituacaoLoteRpsEnvio",
         "<ser:ConsultarSituacaoLoteRpsEnvio><xml>&lt;ConsultarSituacaoLoteRpsEnvio",
         situacao(kCurto, "<ns1:r xmlns:ns1=\"urn:x\"><return>", "</return></ns1:r>", true),
         "<Aliquota>5.0000</Aliquota>", "<ItemListaServico>01.07</ItemListaServico>", nullptr,
         "<ItemListaServico>0107</ItemListaServico>"},
        {"TRUVeNFSeProviderGovBr", fabrica<TRUVeNFSeProviderGovBr>(), kLongo,
         "http://tempuri.govbr-teste.example/INFSEConsultas/ConsultarSituacaoLoteRps",
         "<tem:ConsultarSituacaoLoteRps><tem:xmlEnvio>&lt;ConsultarSituacaoLoteRpsEnvio",
         situacao(kLongo, "<r xmlns=\"http://tempuri.govbr-teste.example/\"><outputXML>", "</outputXML></r>", false),
         "<Aliquota>5.0000</Aliquota>", "<ItemListaServico>01.07</ItemListaServico>", nullptr,
         "<ItemListaServico>0107</ItemListaServico>"},
        {"TRUVeNFSeProviderMetropolisWeb", fabrica<TRUVeNFSeProviderMetropolisWeb>(), kLongo, "",
         "<end:ConsultarSituacaoLoteRps><ConsultarSituacaoLoteRpsRequest><nfseCabecMsg>&lt;cabecalho",
         situacao(kLongo,
                  "<ns2:ConsultarSituacaoLoteRpsResponse xmlns:ns2=\"urn:x\"><ConsultarSituacaoLoteRpsResponse>"
                  "<outputXML>",
                  "</outputXML></ConsultarSituacaoLoteRpsResponse></ns2:ConsultarSituacaoLoteRpsResponse>", true),
         "<Aliquota>0.0500</Aliquota>", "<ItemListaServico>01.07</ItemListaServico>",
         "<Aliquota>5.0000</Aliquota>", "<ItemListaServico>0107</ItemListaServico>"},
    };
    // All rows share one component and one simulator, so each round sets the schema path, factory
    // and city parameters again. A failed ASSERT in this body ends the test, and the rows after it
    // do not run.
    for (const Provedor& p : provedores) {
        SCOPED_TRACE(p.classe);
        const QString classe = QString::fromLatin1(p.classe);
        const QString pasta = talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + classe);
        QFile f(QDir(pasta).filePath(QStringLiteral("cidades.ini")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString tabela = QString::fromUtf8(f.readAll());
        // The schema folder the folder's arguments name.
        QFile a(QDir(pasta).filePath(QStringLiteral("argumentos.ini")));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        // "Schemas=" is eight characters long, hence mid(8); trimming also removes a carriage
        // return left by the split.
        for (const QString& l : QString::fromUtf8(a.readAll()).split('\n'))
            if (l.startsWith(QLatin1String("Schemas=")))
                nfse->Configuracoes().Arquivos().SetPathSchemas(
                    talvex::test::caminhoEsquemas(l.mid(8).trimmed()) + QLatin1Char('/'));
        const QString base = QStringLiteral("/ws/") + classe;
        // Filled by the factory as a side effect, so the test can reach the provider that
        // SetProvider made for its settings and its writer.
        IRUVeNFSeXProviderPtr prov;
        nfse->SetFabricaProvider([&](TRUVeNFSeX& x) { return prov = p.criar(x); });
        // Sets up the row's city and has the provider created anew. The table is copied before the
        // replacement because replace() changes the string in place, and the "{{url}}" mark is
        // needed again on the second call.
        const auto cidade = [&](bool certificado) {
            nfse->Configuracoes().WebServices().Params =
                QString(tabela).replace(QStringLiteral("{{url}}"), sim->url(base, certificado)).split('\n');
            nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
            ASSERT_TRUE(nfse->SetProvider());
        };
        cidade(true);
        // Two passes, because only an existing provider can say whether it uses a certificate. The
        // first creates it with an assumed yes; the second writes the simulator address that fits
        // its answer and creates it again, so prov is then the provider actually used.
        cidade(prov->GetConfigGeral().UseCertificateHTTP);
        talvex::test::NFSeOpcoesRotas o;
        o.base = base;
        auto rotas = talvex::test::carregarRotas(*sim, pasta, o);
        NFSeResposta r;
        r.body = p.resposta;
        // Replaces the answer of this one route; the others stay as the fixture folder gives them.
        rotas.responder(QStringLiteral("ConsultarSituacao"), r);

        // The situation query: the city's action and body, its answer read.
        nfse->ConsultarSituacao(QStringLiteral("P-7"));
        // Copied as the latest request, the one the query above has just made.
        const auto q = sim->requisicoes().back();
        EXPECT_EQ(q.erro, QString()) << q.body;
        EXPECT_EQ(QString::fromStdString(q.soapAction), QString::fromLatin1(p.acao));
        EXPECT_TRUE(QString::fromStdString(q.body).contains(QString::fromLatin1(p.corpo))) << q.body;
        TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
        // Proves that the answer was unwrapped and read: the 3 exists nowhere but inside the
        // wrapped response.
        EXPECT_EQ(s.Situacao, "3") << textos(s.Erros());

        // The writer's switches.
        struct Chave {
            const char* params;
            const char* aliquota;
            const char* item;
        };
        // First no switch, then one at a time. The value a switch should leave alone is checked
        // along with the one it changes: with "NaoDividir100" ISSIntel's rate turns to 5.0000
        // while its item stays 1.07. A missing expectation falls back to the plain one.
        const Chave chaves[] = {{"", p.aliquota, p.item},
                                {"NaoDividir100:", p.naoDividir ? p.naoDividir : p.aliquota, p.item},
                                {"NaoFormatarItemServico:", p.aliquota, p.naoFormatar ? p.naoFormatar : p.item}};
        for (const Chave& c : chaves) {
            SCOPED_TRACE(c.params);
            // A fresh object replaces the whole set, so a switch from the previous round does not
            // linger.
            TRUVeNFSeXConfigParams params;
            params.SetAsString(QString::fromLatin1(c.params));
            prov->GetConfigGeral().Params() = params;
            TNFSe n;
            // The note is filled again for each switch, so nothing the writer may do to it carries
            // over; only the item code departs from the common note.
            preencherNotaAbrasf(n);
            n.Servico.ItemListaServico = QStringLiteral("0107");
            QString xml, alertas;
            ASSERT_TRUE(prov->GerarXml(n, xml, alertas));
            // The writer must declare the same namespace as the city's answer.
            EXPECT_TRUE(xml.contains(QStringLiteral("<Rps xmlns=\"") + p.ns));
            EXPECT_TRUE(xml.contains(QLatin1String(c.aliquota))) << xml.toStdString();
            EXPECT_TRUE(xml.contains(QLatin1String(c.item))) << xml.toStdString();
        }
    }
}
