// FISSLex, Thema and Tinus (1.00, 1.01, 1.02 and 2.03), each in the simulated city of its fixture folder:
// the requests in which each departs from its family, taken by the city (action, operation element,
// package, signatures verified), the answers each reads itself, and the RPS each writes.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_fisslex.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_thema.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_tinus.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_tinus203.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Namespace in which the ABRASF 1.00 answers for FISSLex and Thema are built below. It is the same
// URI under which the signatures of those two providers are verified in the request table.
const QString kLongoTinus = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
// The text that abrir looks for in the route files when Tinus 1.01 runs in production. It is also
// the namespace that the homologation rows of Tinus expect in the request.
const QString kHomTinus = QStringLiteral("http://127.0.0.1");

using FabricaTinus = std::function<IRUVeNFSeXProviderPtr(TRUVeNFSeX&)>;
// Wraps the creation of one provider class in a function of a common type, so that classes of
// unrelated types can sit in one map and be picked by name at run time.
template <class P> FabricaTinus fabricaTinus() {
    return [](TRUVeNFSeX& x) { return TRUVeNFSeXProvider::Criar<P>(x); };
}

// What abrir needs to know about a provider class beyond its name: how to create it and where its
// schemas are.
struct ClasseTinus {
    FabricaTinus criar;
    // Folder of the schema package, relative to the root that schemaPath resolves. Two versions of
    // one class share it: the Tinus row at 1.01 uses the same package as 1.00.
    const char* pacote;
};
// The key does two jobs: it picks the factory and it is the name of the fixture folder under
// nfse/provedores. A new provider therefore needs an entry here and a folder of exactly the same
// name.
const std::map<std::string, ClasseTinus> kClassesTinus = {
    {"TRUVeNFSeProviderFISSLex", {fabricaTinus<pv::TRUVeNFSeProviderFISSLex>(), "nfse/FISSLEX"}},
    {"TRUVeNFSeProviderThema", {fabricaTinus<pv::TRUVeNFSeProviderThema>(), "nfse/ABRASF/1.00"}},
    {"TRUVeNFSeProviderTinus", {fabricaTinus<pv::TRUVeNFSeProviderTinus>(), "nfse/TINUS"}},
    {"TRUVeNFSeProviderTinus102", {fabricaTinus<pv::TRUVeNFSeProviderTinus102>(), "nfse/BHISS"}},
    {"TRUVeNFSeProviderTinus203", {fabricaTinus<pv::TRUVeNFSeProviderTinus203>(), "nfse/ABRASF/2.03"}},
};

// Reads a whole file as UTF-8. A file that can't be opened gives an empty string and no failure
// here, so a wrong path shows up only later, as a failed expectation about the content.
QString lerArquivoTinus(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The fixture shared by the tests below. A test calls abrir first, since that configures the
// component, builds the provider and loads the city's routes; then it may fill the component with
// notas and script an answer with responderCom before calling an operation. GoogleTest makes a new
// instance for each test, so nothing carries over between tests, but cases looped inside one test
// do share the component.
class CidadesFTT : public CidadeDoProvedor {
protected:
    // The class in its folder's city, at the layout version given (the folder's when null), in the
    // environment given; the city's routes from the folder, with `de` made `para` in them (a city answering
    // in production where the folder's routes name the homologation namespace).
    IRUVeNFSeXProviderPtr abrir(const char* classe, const char* versao = nullptr, bool producao = false,
                                const QString& de = QString(), const QString& para = QString()) {
        // A name missing from the map makes at() throw, so a mistyped class ends the test at once
        // instead of running with an empty factory.
        const ClasseTinus& c = kClassesTinus.at(classe);
        // Set before the table is read, because the names given to arquivo() below are those of
        // files in this folder.
        pastaProvedor = talvex::test::fixturePath(QStringLiteral("nfse/provedores/") + QLatin1String(classe));
        // A wait that returns at once, so pauses requested through this hook cost the tests no
        // time.
        nfse->Aguardar = [](unsigned) {};
        TConfiguracoesNFSe& conf = nfse->Configuracoes();
        conf.Arquivos().SetPathSchemas(talvex::test::schemaPath(QString::fromLatin1(c.pacote)));
        conf.WebServices().Ambiente =
            producao ? TRUVeTipoAmbiente::taProducao : TRUVeTipoAmbiente::taHomologacao;
        QString tabela = lerArquivoTinus(arquivo(QStringLiteral("cidades.ini")));
        // Replaces the number in each Versao= entry of the table in memory, leaving the fixture
        // untouched: with "1.01", an entry Versao=1.00 becomes Versao=1.01. This is how one folder
        // serves two versions of the same class.
        if (versao)
            tabela.replace(QRegularExpression(QStringLiteral("Versao=[0-9.]+")),
                           QStringLiteral("Versao=") + QLatin1String(versao));
        IRUVeNFSeXProviderPtr prov;
        // The factory keeps the instance it creates in prov as well as returning it, so the caller
        // receives the very object that the component works with.
        nfse->SetFabricaProvider([&](TRUVeNFSeX& x) { return prov = c.criar(x); });
        // Fills the {{url}} placeholder with the simulator's address at kBase and hands the table
        // over line by line. It comes after the version change above, which has to act on the same
        // text.
        conf.WebServices().Params = tabela.replace(QStringLiteral("{{url}}"), sim->url(kBase)).split('\n');
        // The code of the simulated city. The cancellation request below carries the same number
        // as its municipality.
        conf.Geral().SetCodigoMunicipio(9999999);
        // An expectation, not an assertion: the function returns a value, and GoogleTest's ASSERT
        // macros can be used only in functions returning void.
        EXPECT_TRUE(nfse->SetProvider());
        QString rotasDe = pastaProvedor;
        // With nothing to replace, the routes are read from the fixture folder itself. Otherwise
        // its files are rewritten into the temporary folder and the routes are read from there, so
        // the fixtures on disk never change.
        if (!de.isEmpty()) {
            for (const QString& f : QDir(pastaProvedor).entryList(QDir::Files)) {
                QFile saida(QDir(copia.path()).filePath(f));
                saida.open(QIODevice::WriteOnly);
                saida.write(lerArquivoTinus(arquivo(f)).replace(de, para).toUtf8());
            }
            rotasDe = copia.path();
        }
        talvex::test::NFSeOpcoesRotas o;
        // Must be the base used for {{url}} above; otherwise the component would call one path
        // while the routes are registered under another.
        o.base = kBase;
        rotas = talvex::test::carregarRotas(*sim, rotasDe, o);
        return prov;
    }

    // `quantas` notes from RPS 15 on, in the component, the package's operation nature for Thema's.
    void notas(int quantas, const char* classe) {
        // Emptied first, so a call replaces the notes left by an earlier one. The tests that loop
        // over cases count on this for their expected totals.
        nfse->NotasFiscais().Clear();
        for (int i = 0; i < quantas; ++i) {
            TNFSe& n = nfse->NotasFiscais().New()->NFSe();
            preencherNotaAbrasf(n);
            // Set after the common filling so that each note has its own RPS number: three notes
            // are 15, 16 and 17. The answers below refer to these numbers.
            n.IdentificacaoRps.Numero = QString::number(15 + i);
            if (QLatin1String(classe) == QLatin1String("TRUVeNFSeProviderThema"))
                n.NaturezaOperacao = TnfseNaturezaOperacao::no50;
        }
    }

    // The SOAP answer of an operation whose body is the text given.
    static std::string corpoSoap(const QString& corpo) { return envelopeSoap(corpo); }

    // Holds the rewritten route files. As a member it lives as long as the test that uses them,
    // and Qt removes the folder when it is destroyed.
    QTemporaryDir copia;
};

// --- the requests -----------------------------------------------------------------------------------------

enum class OpTinus {
    // A send in asynchronous mode with one note. Lote3 and Lote4 use the same mode and differ only
    // in the number of notes.
    Lote,
    Sincrono,
    Unitario,
    // Four notes, one more than Thema's limited operation is expected to take. Lote3 covers the
    // other side of that limit.
    Lote4,
    Sincrono4,
    Lote3,
    Situacao,
    // The query of a batch, not a send. The trailing underscore keeps it apart from Lote.
    Lote_,
    PorRps,
    NFSe,
    Cancelar
};

// One request and what must be seen in it. The first fields say how to open the city and what to
// call, the others what to look for. The texts are matched as substrings, so a case pins only the
// part in which its provider differs.
struct CasoPedidoTinus {
    const char* nome;
    const char* classe;
    const char* versao; // null: the folder's
    bool producao;
    OpTinus operacao;
    // Name of the city's operation that must have received the request. It is what tells Thema's
    // limited operation from its plain one.
    const char* rota;
    // The SOAP action, compared whole and not as a substring.
    const char* acao;
    // Looked for in the raw SOAP body, so a message sent as escaped text has to be written here
    // with &lt; and not with <.
    std::vector<const char*> noCorpo;
    // Texts that the raw body must not contain, such as a root that the provider takes off or a
    // namespace of the other environment.
    std::vector<const char*> foraDoCorpo;
    // Looked for in the message taken out of its wrapper, where the markup is plain again. In the
    // first FISSLex case the body shows &lt;EnviarLoteRpsEnvio, while the message shows <LoteRps
    // id="Lote_7">.
    std::vector<const char*> naMensagem;
    const char* nsAssinado; // null: nothing signed
};

// GoogleTest finds this by argument lookup and uses it to print the parameter. Without it, a
// failing case would be shown as a dump of the structure's bytes instead of its name.
void PrintTo(const CasoPedidoTinus& c, std::ostream* os) {
    *os << c.nome;
}

const std::vector<CasoPedidoTinus> kPedidosFTT = {
    {"FISSLex: the batch escaped in its wrapper, the other information written and signed",
     "TRUVeNFSeProviderFISSLex",
     nullptr,
     false,
     OpTinus::Lote,
     "Recepcionar",
     "FISS-LEXaction/AWS_RECEPCIONARLOTERPS.Execute",
     {"xmlns:fiss=\"FISS-LEX\"",
      "<fiss:WS_RecepcionarLoteRps.Execute><fiss:Enviarloterpsenvio>&lt;EnviarLoteRpsEnvio"},
     {"<soapenv:Header><"},
     {"<LoteRps id=\"Lote_7\">", "<OutrasInformacoes>Obra &amp; reforma</OutrasInformacoes>"},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"FISSLex: the batch query's children straight in the wrapper, its root taken off",
     "TRUVeNFSeProviderFISSLex",
     nullptr,
     false,
     OpTinus::Lote_,
     "ConsultarLote",
     "FISS-LEXaction/AWS_CONSULTALOTERPS.Execute",
     {"<fiss:WS_ConsultaLoteRps.Execute><fiss:Consultarloterpsenvio><Prestador><Cnpj>12345678000195</Cnpj>",
      "</Prestador><Protocolo>PROT-7</Protocolo></fiss:Consultarloterpsenvio>"},
     {"ConsultarLoteRpsEnvio", "&lt;"},
     {},
     nullptr},
    {"FISSLex: the RPS query without its root too",
     "TRUVeNFSeProviderFISSLex",
     nullptr,
     false,
     OpTinus::PorRps,
     "ConsultarNFSePorRps",
     "FISS-LEXaction/AWS_CONSULTANFSEPORRPS.Execute",
     {"<fiss:Consultarnfserpsenvio><IdentificacaoRps><Numero>15</Numero>"},
     {"ConsultarNfseRpsEnvio"},
     {},
     nullptr},
    {"FISSLex: the cancellation escaped",
     "TRUVeNFSeProviderFISSLex",
     nullptr,
     false,
     OpTinus::Cancelar,
     "Cancelar",
     "FISS-LEXaction/AWS_CANCELARNFSE.Execute",
     {"<fiss:WS_CancelarNfse.Execute><fiss:Cancelarnfseenvio>&lt;CancelarNfseEnvio"},
     {},
     {},
     nullptr},
    {"Thema: a batch of 3 goes to the limited operation",
     "TRUVeNFSeProviderThema",
     nullptr,
     false,
     OpTinus::Lote3,
     "RecepcionarLimitado",
     "urn:recepcionarLoteRpsLimitado",
     {"<recepcionarLoteRpsLimitado "
      "xmlns=\"http://server.nfse.thema-teste.example\"><xml>&lt;EnviarLoteRpsEnvio"},
     {},
     {"<QuantidadeRps>3</QuantidadeRps>", "<ValorPis>0.00</ValorPis>", "<ValorCsll>0.00</ValorCsll>"},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"Thema: a batch of 4 to the plain one",
     "TRUVeNFSeProviderThema",
     nullptr,
     true,
     OpTinus::Lote4,
     "Recepcionar",
     "urn:recepcionarLoteRps",
     {"<recepcionarLoteRps xmlns=\"http://server.nfse.thema-teste.example\"><xml>"},
     {},
     {"<QuantidadeRps>4</QuantidadeRps>"},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"Thema: the synchronous batch, its Lote_ id, the construction group as the package spells it",
     "TRUVeNFSeProviderThema",
     nullptr,
     false,
     OpTinus::Sincrono,
     "RecepcionarLimitado",
     "urn:recepcionarLoteRpsLimitado",
     {},
     {},
     {"<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><LoteRps "
      "id=\"Lote_7\">"
      "<NumeroLote>7</NumeroLote>",
      "<ContrucaoCivil><CodigoObra>OB-1</CodigoObra><Art>ART-9</Art></ContrucaoCivil>"},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"Thema: a synchronous batch of 4 to the plain operation",
     "TRUVeNFSeProviderThema",
     nullptr,
     false,
     OpTinus::Sincrono4,
     "Recepcionar",
     "urn:recepcionarLoteRps",
     {},
     {},
     {"<QuantidadeRps>4</QuantidadeRps>"},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"Thema: the cancellation signed, its action",
     "TRUVeNFSeProviderThema",
     nullptr,
     false,
     OpTinus::Cancelar,
     "Cancelar",
     "urn:cancelarNfse",
     {"<cancelarNfse xmlns=\"http://server.nfse.thema-teste.example\"><xml>&lt;CancelarNfseEnvio"},
     {},
     {},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"Tinus 1.00 in homologation: the batch as Arg, the namespaces the homologation host's, the action not",
     "TRUVeNFSeProviderTinus",
     nullptr,
     false,
     OpTinus::Lote,
     "Recepcionar",
     "http://www.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps",
     {"xmlns:tin=\"http://127.0.0.1\"", "<tin:RecepcionarLoteRps><Arg xmlns=\"http://127.0.0.1\"><LoteRps",
      "</Arg></tin:RecepcionarLoteRps>"},
     {"EnviarLoteRpsEnvio", "www.tinus.com.br"},
     {"<ValorIss>5.00</ValorIss>"},
     "http://127.0.0.1"},
    {"Tinus 1.00: the cancellation as Arg too",
     "TRUVeNFSeProviderTinus",
     nullptr,
     false,
     OpTinus::Cancelar,
     "Cancelar",
     "http://www.tinus.com.br/WSNFSE.CancelarNfse.CancelarNfse",
     {"<tin:CancelarNfse><Arg xmlns=\"http://127.0.0.1\"><Pedido>"},
     {"CancelarNfseEnvio"},
     {},
     "http://127.0.0.1"},
    {"Tinus 1.01 in production: the element keeps its name, the production namespace",
     "TRUVeNFSeProviderTinus",
     "1.01",
     true,
     OpTinus::Lote,
     "Recepcionar",
     "http://www.tinus.com.br/WSNFSE.RecepcionarLoteRps.RecepcionarLoteRps",
     {"xmlns:tin=\"http://www.tinus.com.br\"",
      "<tin:RecepcionarLoteRps><EnviarLoteRpsEnvio xmlns=\"http://www.tinus.com.br\">"},
     {"<Arg"},
     {},
     "http://www.tinus.com.br"},
    {"Tinus 1.02: the ABRASF short namespace in tin and in the action of the batch query",
     "TRUVeNFSeProviderTinus102",
     nullptr,
     false,
     OpTinus::Lote_,
     "ConsultarLote",
     "http://www.abrasf.org.br/nfse.xsd/WSNFSE.ConsultarLoteRps.ConsultarLoteRps",
     {"xmlns:tin=\"http://www.abrasf.org.br/nfse.xsd\"",
      "<tin:ConsultarLoteRps><ConsultarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"},
     {"127.0.0.1\"", "tinus"},
     {},
     nullptr},
    {"Tinus 2.03: the batch is the body, no nfse declaration",
     "TRUVeNFSeProviderTinus203",
     nullptr,
     false,
     OpTinus::Lote,
     "Recepcionar",
     "http://nfse.abrasf.org.br/WSNFSE203.Service2.nfseSOAP.EnviarLoteRpsEnvio",
     {"<soapenv:Body><EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps"},
     {"xmlns:nfse="},
     {"</IncentivoFiscal><regApTribSN>1</regApTribSN>"},
     "http://www.abrasf.org.br/nfse.xsd"},
    {"Tinus 2.03: the synchronous batch declares nfse",
     "TRUVeNFSeProviderTinus203",
     nullptr,
     false,
     OpTinus::Sincrono,
     "RecepcionarSincrono",
     "http://nfse.abrasf.org.br/WSNFSE203.Service2.nfseSOAP.EnviarLoteRpsSincronoEnvio",
     {"xmlns:nfse=\"http://nfse.abrasf.org.br\"", "<soapenv:Body><EnviarLoteRpsSincronoEnvio"},
     {},
     {},
     "http://www.abrasf.org.br/nfse.xsd"},
    {"Tinus 2.03: one by one",
     "TRUVeNFSeProviderTinus203",
     nullptr,
     false,
     OpTinus::Unitario,
     "GerarNFSe",
     "http://nfse.abrasf.org.br/WSNFSE203.Service2.nfseSOAP.GerarNfseEnvio",
     {"<soapenv:Body><GerarNfseEnvio"},
     {},
     {},
     "http://www.abrasf.org.br/nfse.xsd"},
    {"Tinus 2.03: the cancellation code twice, the national values escaped",
     "TRUVeNFSeProviderTinus203",
     nullptr,
     false,
     OpTinus::Cancelar,
     "Cancelar",
     "http://nfse.abrasf.org.br/WSNFSE203.Service2.nfseSOAP.CancelarNfseEnvio",
     {"xmlns:nfse=\"http://nfse.abrasf.org.br\""},
     {"<ADNMotivo>Erro & <"},
     {"<CodigoCancelamento>2</CodigoCancelamento><ADNChave>26076082123456780001950000000000000000000000000017"
      "</ADNChave><ADNCodMotivo>2</ADNCodMotivo><ADNMotivo>Erro &amp; &lt;falha&gt;</ADNMotivo>",
      "<Pedido xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><InfPedidoCancelamento"},
     "http://www.abrasf.org.br/nfse.xsd"},
};

// Joins the city fixture to the table, so each row runs as a test of its own with a new component
// and simulator state.
class PedidosFTT : public CidadesFTT, public ::testing::WithParamInterface<CasoPedidoTinus> {};

} // namespace

TEST_P(PedidosFTT, TheRequestAsItsCityTakesIt) {
    const CasoPedidoTinus& k = GetParam();
    // The name is compared whole, so Tinus102 and Tinus203 don't qualify. Of the rows above only
    // the one at 1.01 does; Thema's batch of 4 also runs in production, but its routes need no
    // change.
    const bool tinusProducao =
        k.producao && QLatin1String(k.classe) == QLatin1String("TRUVeNFSeProviderTinus");
    // Empty strings leave the routes as they are. For Tinus in production, they have to name the
    // production namespace, or the city would expect the homologation one.
    abrir(k.classe, k.versao, k.producao, tinusProducao ? kHomTinus : QString(),
          tinusProducao ? QStringLiteral("http://www.tinus.com.br") : QString());
    std::string motivo; // what kept a request from the city, if anything
    switch (k.operacao) {
    case OpTinus::Lote:
    case OpTinus::Lote3:
    case OpTinus::Lote4:
    case OpTinus::Sincrono:
    case OpTinus::Sincrono4:
    case OpTinus::Unitario: {
        // The number of notes comes from the operation: 3 for Lote3, 4 for Lote4 and Sincrono4,
        // and 1 for Lote, Sincrono and Unitario.
        notas(k.operacao == OpTinus::Lote3                                         ? 3
              : (k.operacao == OpTinus::Lote4 || k.operacao == OpTinus::Sincrono4) ? 4
                                                                                   : 1,
              k.classe);
        // Only the first note gets the additional data, which is enough because the table looks
        // for a single occurrence. The ampersand in the text is there to show that the writer
        // escapes it.
        TNFSe& n = nfse->NotasFiscais()[0]->NFSe();
        n.OutrasInformacoes = QStringLiteral("Obra & reforma");
        n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1");
        n.ConstrucaoCivil.Art = QStringLiteral("ART-9");
        // Lote, Lote3 and Lote4 fall through to the asynchronous mode. The mode and the number of
        // notes vary separately, so Thema's limit is tried in both batch modes.
        const TmodoEnvio modo = k.operacao == OpTinus::Unitario ? TmodoEnvio::meUnitario
                                : k.operacao == OpTinus::Sincrono || k.operacao == OpTinus::Sincrono4
                                    ? TmodoEnvio::meLoteSincrono
                                    : TmodoEnvio::meLoteAssincrono;
        // The batch number 7 is what the rows expect back, both as the id Lote_7 and as NumeroLote
        // 7.
        nfse->Emitir(QStringLiteral("7"), modo, false);
        // An error found before sending leaves no request to inspect. Its text is kept here so the
        // failure further down can say why nothing arrived.
        motivo = textos(nfse->WebService().Emite().Erros());
        break;
    }
    case OpTinus::Situacao:
        nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
        break;
    case OpTinus::Lote_:
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
        break;
    case OpTinus::PorRps:
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        break;
    case OpTinus::NFSe:
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
        break;
    case OpTinus::Cancelar: {
        // One set of values serves the cancellation of each provider. The key and the reason are
        // expected only in the Tinus 2.03 row, which also expects the code 2 twice, as
        // CodigoCancelamento and as ADNCodMotivo.
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.CodCancelamento = QStringLiteral("2");
        c.ChaveNFSe = QStringLiteral("26076082123456780001950000000000000000000000000017");
        // Holds the characters that XML text must escape. The 2.03 row expects Erro &amp;
        // &lt;falha&gt; in the message and forbids the plain form in the body.
        c.MotCancelamento = QStringLiteral("Erro & <falha>");
        c.CodMunicipio = 9999999;
        nfse->CancelarNFSe(c);
        motivo = textos(nfse->WebService().CancelaNFSe().Erros());
        break;
    }
    }
    // Adds the component's own error text to any failure reported below. It stands before aceita,
    // which is where a request that never arrived would first be noticed.
    SCOPED_TRACE(motivo);
    // Fetches the request received on the expected route; the checks that follow compare its parts
    // with the row.
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(QString::fromStdString(q.soapAction), QString::fromLatin1(k.acao));
    const QString corpo = QString::fromStdString(q.body);
    for (const char* t : k.noCorpo)
        EXPECT_TRUE(corpo.contains(QString::fromUtf8(t))) << t << "\n" << q.body;
    for (const char* t : k.foraDoCorpo)
        EXPECT_FALSE(corpo.contains(QString::fromUtf8(t))) << t << "\n" << q.body;
    // Searches the message and not the body, so these texts are the same whether the provider
    // sends the message escaped or as elements.
    for (const char* t : k.naMensagem)
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    // An empty result from xmlsec means that the signatures verified; any other text is the reason
    // they didn't. The namespace is needed to find the signed elements, and a null one skips this
    // step.
    if (k.nsAssinado)
        EXPECT_EQ(xmlsec(q.dados, QString::fromLatin1(k.nsAssinado)), QString());
}

// GoogleTest names these cases by their position in the table, so inserting a row in the middle
// renumbers those after it. The readable name comes from PrintTo.
INSTANTIATE_TEST_SUITE_P(Casos, PedidosFTT, ::testing::ValuesIn(kPedidosFTT));

// --- the answers ------------------------------------------------------------------------------------------

namespace {

// An ABRASF 1.00 returned NFS-e whose element is named `elemento` (CompNfse, ComplNfse, tcCompNfse).
QString notaComoTinus(const QString& elemento, const QString& numero, const QString& rps) {
    // The tags are replaced as literal text, first the opening and then the closing one. Asking
    // for CompNfse therefore returns the note unchanged, and the inner content stays the same for
    // each name.
    return compNfseCidade(numero, rps)
        .replace(QStringLiteral("<CompNfse>"), QLatin1Char('<') + elemento + QLatin1Char('>'))
        .replace(QStringLiteral("</CompNfse>"), QStringLiteral("</") + elemento + QLatin1Char('>'));
}

// A national NFS-e as a Tinus 2.03 answer carries it ("Nfse"), of number `numero` and, unless `rps` is
// empty, its DPS of that number.
QString nfseNacionalTinus(const QString& numero, const QString& rps) {
    QString x = lerArquivoTinus(talvex::test::fixturePath(QStringLiteral("nfse/nacional/nfse_v1.01.xml")));
    // Drops whatever comes before the root element. The note is going to be placed inside another
    // document, where XML doesn't allow a declaration.
    x = x.mid(x.indexOf(QStringLiteral("<NFSe ")));
    // The trailing space limits the match to the opening tag of the root with its attributes,
    // which are kept.
    x.replace(QStringLiteral("<NFSe "), QStringLiteral("<Nfse "))
        .replace(QStringLiteral("</NFSe>"), QStringLiteral("</Nfse>"));
    // Depends on the fixture having the number 23. With another number there, the replacement
    // would find nothing and the note would keep its own.
    x.replace(QStringLiteral("<nNFSe>23</nNFSe>"),
              QStringLiteral("<nNFSe>") + numero + QStringLiteral("</nNFSe>"));
    // The DPS spans several lines, so the dot has to match line breaks too. Without that option
    // the expression would find nothing and the note would still carry an RPS.
    if (rps.isEmpty())
        x.remove(QRegularExpression(QStringLiteral("<DPS .*</DPS>"),
                                    QRegularExpression::DotMatchesEverythingOption));
    else
        x.replace(QStringLiteral("<nDPS>23</nDPS>"),
                  QStringLiteral("<nDPS>") + rps + QStringLiteral("</nDPS>"));
    return x;
}

// An answer as it goes over HTTP. The defaults are those of a normal SOAP reply, so a case that
// changes only the text gives just the body, while the HTML page sets all three fields.
struct BrutoTinus {
    std::string corpo;
    int status = 200;
    std::string tipo = "text/xml; charset=utf-8";
};

// A gateway's error page in place of the SOAP answer. Being HTML with status 502, it must end as
// one error of the component and not be read as a result.
const BrutoTinus kHtmlTinus{"<html><head><title>502 Bad Gateway</title></head><body>Erro</body></html>", 502,
                            "text/html"};

} // namespace

TEST_F(CidadesFTT, FISSLexReadsItsThreeAnswersFromTheirWrappers) {
    abrir("TRUVeNFSeProviderFISSLex");
    // Builds the batch answer with the situation outside Consultarloterpsresposta, next to the
    // list and not within it. The provider therefore has to read the wrapper on two levels.
    const auto lote = [](const QString& lista) {
        return QStringLiteral("<WS_ConsultaLoteRps.ExecuteResponse xmlns=\"FISS-LEX\"><SituacaoLoteRps>3"
                              "</SituacaoLoteRps><Consultarloterpsresposta>") +
               lista + QStringLiteral("</Consultarloterpsresposta></WS_ConsultaLoteRps.ExecuteResponse>");
    };
    // Two items, the second holding two notes: three notes, the batch processed.
    responderCom(QStringLiteral("ConsultarLote"),
                 corpoSoap(lote(
                     QStringLiteral("<ListaNfse>") + notaComoTinus(QStringLiteral("CompNfse"), "901", "15") +
                     QStringLiteral("<CompNfse>") + notaComoTinus(QStringLiteral("tcCompNfse"), "902", "16") +
                     notaComoTinus(QStringLiteral("tcCompNfse"), "903", "17") +
                     QStringLiteral("</CompNfse></ListaNfse>"))));
    // The component starts with RPS 15 and 16, while the answer brings 15, 16 and 17. The first
    // two are to be matched and the third added, which makes the three notes expected below.
    notas(2, "TRUVeNFSeProviderFISSLex");
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(l.Erros().Count(), 0) << textos(l.Erros());
    // The answer says 3 and the result is expected to be 4, so the value in the wrapper isn't
    // simply passed on when the list holds notes.
    EXPECT_EQ(l.Situacao, "4");
    ASSERT_EQ(nfse->NotasFiscais().Count(), 3);
    EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->NFSe().Numero, "901");
    EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("16"))->NFSe().Numero, "902");
    // This note shared its CompNfse with another, so what is stored for it is its own tcCompNfse
    // and not the item around both.
    EXPECT_TRUE(nfse->NotasFiscais()[2]->XmlNfse().contains(QStringLiteral("<tcCompNfse")));

    // The NFS-e query: the list of ComplNfse items, one holding its note in a tcCompNfse; each item whole.
    const QString consulta =
        QStringLiteral("<WS_ConsultaNfse.ExecuteResponse><Consultarnfseresposta><ListaNfse>") +
        notaComoTinus(QStringLiteral("ComplNfse"), "904", "") + QStringLiteral("<ComplNfse>") +
        notaComoTinus(QStringLiteral("tcCompNfse"), "905", "") +
        QStringLiteral("</ComplNfse></ListaNfse></Consultarnfseresposta>"
                       "</WS_ConsultaNfse.ExecuteResponse>");
    responderCom(QStringLiteral("ConsultarNFSe"), corpoSoap(consulta));
    nfse->ConsultarNFSePorNumero(QStringLiteral("904"));
    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(c.Erros().Count(), 0) << textos(c.Erros());
    // The component held three notes before this query. Two are expected now, so the query
    // replaces its content instead of adding to it.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().Numero, "905");
    // Here the item holds a single note, and the outer ComplNfse is stored although the note
    // itself is in a tcCompNfse.
    EXPECT_TRUE(nfse->NotasFiscais()[1]->XmlNfse().contains(QStringLiteral("<ComplNfse")));

    // The RPS query answered with a tcCompNfse inside CompNfse: the outer element is stored.
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 corpoSoap(QStringLiteral("<WS_ConsultaNfsePorRps.ExecuteResponse><Consultarnfserpsresposta>"
                                          "<CompNfse>") +
                           notaComoTinus(QStringLiteral("tcCompNfse"), "906", "15") +
                           QStringLiteral("</CompNfse></Consultarnfserpsresposta>"
                                          "</WS_ConsultaNfsePorRps.ExecuteResponse>")));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    // The number and the code are expected in the response itself, apart from the note stored in
    // the component.
    EXPECT_EQ(r.NumeroNota, "906");
    EXPECT_EQ(r.CodigoVerificacao, "CV906");
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<CompNfse")));
}

TEST_F(CidadesFTT, FISSLexBadAnswersAreOneErrorAndStoreNothing) {
    abrir("TRUVeNFSeProviderFISSLex");
    // The answer has its wrapper but no list at all. This is kept apart from a list that is
    // present and empty, because the two give different codes: X202 here and X203 there.
    const std::string semLista = corpoSoap(QStringLiteral(
        "<WS_ConsultaNfse.ExecuteResponse><Consultarnfseresposta/></WS_ConsultaNfse.ExecuteResponse>"));
    const std::string vazia =
        corpoSoap(QStringLiteral("<WS_ConsultaNfse.ExecuteResponse><Consultarnfseresposta>"
                                 "<ListaNfse/></Consultarnfseresposta>"
                                 "</WS_ConsultaNfse.ExecuteResponse>"));
    // A valid answer, used only to be cut. Without its last 80 bytes the closing tags of the
    // envelope are missing, so it is no longer well-formed XML.
    const std::string boa =
        corpoSoap(QStringLiteral("<WS_ConsultaNfse.ExecuteResponse><Consultarnfseresposta><ListaNfse>") +
                  notaComoTinus(QStringLiteral("CompNfse"), "904", "") +
                  QStringLiteral("</ListaNfse></Consultarnfseresposta></WS_ConsultaNfse.ExecuteResponse>"));
    const struct {
        const char* nome;
        BrutoTinus bruto;
        const char* codigo;
    } casos[] = {
        {"no list", {semLista}, "X202"},
        {"an empty list", {vazia}, "X203"},
        {"an HTML page", kHtmlTinus, "X999"},
        {"a cut answer", {boa.substr(0, boa.size() - 80)}, "X999"},
    };
    // The cases share one component that starts empty. Since none may store anything, a count of
    // zero holds from the first case to the last.
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        responderCom(QStringLiteral("ConsultarNFSe"), k.bruto.corpo, k.bruto.status, k.bruto.tipo);
        nfse->ConsultarNFSePorNumero(QStringLiteral("904"));
        TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
        // Compares the whole list of codes, so a second error added to the right one would also
        // fail.
        EXPECT_EQ(codigos(c.Erros()), QStringList{QString::fromLatin1(k.codigo)}) << textos(c.Erros());
        EXPECT_FALSE(c.Sucesso);
        EXPECT_EQ(nfse->NotasFiscais().Count(), 0);
    }
}

namespace {

// A FISSLex whose batch query comes out under another root: the city would find nothing in its wrapper.
class FISSLexComOutraRaiz : public pv::TRUVeNFSeProviderFISSLex {
public:
    using TRUVeNFSeProviderFISSLex::TRUVeNFSeProviderFISSLex;

protected:
    // The base class writes the message first and only the name is changed afterwards, in the
    // opening and the closing tag alike. The message is still well-formed, and the root's name is
    // the only thing wrong with it.
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& R, TNFSeParamsResponse& P) override {
        TRUVeNFSeProviderFISSLex::GerarMsgDadosConsultaLoteRps(R, P);
        R.ArquivoEnvio.replace(QStringLiteral("ConsultarLoteRpsEnvio"), QStringLiteral("ConsultaLote"));
    }
};

} // namespace

TEST_F(CidadesFTT, FISSLexRefusesAQueryWithoutItsRootBeforeSending) {
    abrir("TRUVeNFSeProviderFISSLex");
    // Replaces the factory that abrir installed and builds the provider again. The city table is
    // already configured, so only the class changes.
    nfse->SetFabricaProvider([](TRUVeNFSeX& x) { return TRUVeNFSeXProvider::Criar<FISSLexComOutraRaiz>(x); });
    ASSERT_TRUE(nfse->SetProvider());
    // Taken before the call, so that the comparison at the end shows whether the query itself sent
    // anything.
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    ASSERT_EQ(l.Erros().Count(), 1);
    // The error has to name the root that was expected, which is what tells this refusal from a
    // failure of the connection.
    EXPECT_TRUE(l.Erros()[0]->Descricao.contains(QStringLiteral("ConsultarLoteRpsEnvio")))
        << textos(l.Erros());
    // An unchanged count proves that the refusal came before the request went out, not from the
    // city's answer.
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

TEST_F(CidadesFTT, ThemaStoresTheSynchronousNotesOnTheirOwnRps) {
    abrir("TRUVeNFSeProviderThema");
    // Puts the ABRASF answer as escaped text inside <return>, so the provider has to take it out
    // and parse it as a second document. The receipt is the same in each case; only what follows
    // the protocol varies.
    const auto resposta = [](const QString& conteudo) {
        return envelopeResposta(QStringLiteral("ns:recepcionarLoteRpsLimitadoResponse"),
                                QStringLiteral("xmlns:ns=\"http://server.nfse.thema-teste.example\""),
                                QStringLiteral("<return>") +
                                    respostaEm(kLongoTinus, QStringLiteral("EnviarLoteRpsResposta"),
                                               QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>"
                                                              "2024-03-05T10:21:00-03:00</DataRecebimento>"
                                                              "<Protocolo>PROT-7</Protocolo>") +
                                                   conteudo)
                                        .toHtmlEscaped() +
                                    QStringLiteral("</return>"));
    };
    // The notes come in the reverse order of the RPS in the component, 16 before 15. Matching by
    // position would put 902 on RPS 15 and fail. The list is left open so that a case can add
    // another note before closing it.
    const QString duas =
        QStringLiteral("<ListaNfse>") + compNfseCidade("902", "16") + compNfseCidade("901", "15");
    // Has a number but names no RPS, so there is nothing to match it with. The provider has to
    // report it without losing the notes around it.
    const QString semRps =
        QStringLiteral("<CompNfse><Nfse><InfNfse><Numero>903</Numero></InfNfse></Nfse></CompNfse>");
    const std::string boa = resposta(duas + QStringLiteral("</ListaNfse>"));
    const struct {
        const char* nome;
        BrutoTinus bruto;
        // The codes in the order in which they must appear. The city's own E160 comes before X202,
        // which tells of the missing list.
        QStringList erros;
        // Says whether 901 and 902 must be on RPS 15 and 16. It is false for a note of RPS 99 even
        // though that answer brings no error, because neither of the two receives anything.
        bool armazenadas;
        int notas; // in the component afterwards
    } casos[] = {
        {"two notes, each on its RPS", {boa}, {}, true, 2},
        {"a note without its RPS: named, the others stored",
         {resposta(duas + semRps + QStringLiteral("</ListaNfse>"))},
         {"X203"},
         true,
         2},
        {"the batch's messages",
         {resposta(QStringLiteral("<ListaMensagemRetornoLote>") +
                   mensagem(QStringLiteral("E160"), QStringLiteral("Lote já recebido")) +
                   QStringLiteral("</ListaMensagemRetornoLote>"))},
         {"E160", "X202"},
         false,
         2},
        {"a note of another RPS: a note of its own",
         {resposta(QStringLiteral("<ListaNfse>") + compNfseCidade("950", "99") +
                   QStringLiteral("</ListaNfse>"))},
         {},
         false,
         3},
        {"an HTML page", kHtmlTinus, {"X999"}, false, 2},
        {"a cut answer", {boa.substr(0, boa.size() - 90)}, {"X999"}, false, 2},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        // Starts each case again with RPS 15 and 16 and no NFS-e numbers. Without this, numbers
        // stored by the first case would still be there when a later one expects none.
        notas(2, "TRUVeNFSeProviderThema");
        responderCom(QStringLiteral("RecepcionarLimitado"), k.bruto.corpo, k.bruto.status, k.bruto.tipo);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
        TNFSeEmiteResponse& e = nfse->WebService().Emite();
        EXPECT_EQ(codigos(e.Erros()), k.erros) << textos(e.Erros());
        // Any error makes the send unsuccessful, even when notes were stored: the second case ends
        // with X203 and still has 901 and 902 in place.
        EXPECT_EQ(e.Sucesso, k.erros.isEmpty());
        // The HTML page may be reported but not copied into the message that the user reads.
        for (int i = 0; i < e.Erros().Count(); ++i)
            EXPECT_FALSE(e.Erros()[i]->Descricao.contains(QStringLiteral("<html"))) << textos(e.Erros());
        // Stops the test when the total is wrong, before the lookups below. The note of RPS 99
        // makes it 3: the two that were sent and the one added.
        ASSERT_EQ(nfse->NotasFiscais().Count(), k.notas);
        // An empty number is how an RPS shows that no NFS-e was stored on it.
        EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->NFSe().Numero,
                  k.armazenadas ? QStringLiteral("901") : QString());
        EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("16"))->NFSe().Numero,
                  k.armazenadas ? QStringLiteral("902") : QString());
        if (k.armazenadas)
            EXPECT_EQ(e.Protocolo, "PROT-7");
    }
}

TEST_F(CidadesFTT, ThemaReadsTheCancellationConfirmation) {
    auto prov = abrir("TRUVeNFSeProviderThema");
    // The prefix ns is bound here to another URI than in the synchronous answers, so a reading
    // that depended on Thema's own namespace would not find the confirmation.
    responderCom(
        QStringLiteral("Cancelar"),
        envelopeResposta(QStringLiteral("ns:cancelarNfseResponse"), QStringLiteral("xmlns:ns=\"urn:x\""),
                         QStringLiteral("<return>") +
                             respostaEm(kLongoTinus, QStringLiteral("CancelarNfseResposta"),
                                        QStringLiteral("<Cancelamento><Confirmacao><Pedido>"
                                                       "<InfPedidoCancelamento id=\"Canc_1\">"
                                                       "<IdentificacaoNfse><Numero>901</Numero>"
                                                       "</IdentificacaoNfse><CodigoCancelamento>2"
                                                       "</CodigoCancelamento></InfPedidoCancelamento>"
                                                       "</Pedido><DataHoraCancelamento>2024-03-06T09:00:00"
                                                       "</DataHoraCancelamento></Confirmacao>"
                                                       "</Cancelamento>"))
                                 .toHtmlEscaped() +
                             QStringLiteral("</return>")));
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.CodCancelamento = QStringLiteral("2");
    nfse->CancelarNFSe(c);
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
    EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado");
    // The number is checked inside the returned request too, which shows that the confirmation was
    // read down to the note and not only recognised by its presence.
    EXPECT_EQ(r.RetCancelamento().Pedido().IdentificacaoNfse.Numero, "901");
    EXPECT_EQ(r.RetCancelamento().DataHora.date(), QDate(2024, 3, 6));
}

TEST_F(CidadesFTT, Tinus203ReadsTheNationalNotesOfItsAnswers) {
    abrir("TRUVeNFSeProviderTinus203");
    // Each Tinus 2.03 answer comes as escaped text in outputXML. The outer element and the root
    // inside it differ by operation, so both are parameters.
    const auto saida = [](const char* operacao, const char* elemento, const QString& conteudo) {
        return envelopeResposta(
            QLatin1String(operacao), QStringLiteral("xmlns=\"http://nfse.abrasf.org.br\""),
            QStringLiteral("<outputXML>") + resposta(QLatin1String(elemento), conteudo).toHtmlEscaped() +
                QStringLiteral("</outputXML>"));
    };
    const QString recebido =
        QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00-03:00"
                       "</DataRecebimento><Protocolo>PROT-7</Protocolo>");
    // The first matched by its RPS, the second (no DPS) by its number, the third without infNFSe named.
    responderCom(QStringLiteral("RecepcionarSincrono"),
                 saida("EnviarLoteRpsSincronoResponse", "EnviarLoteRpsSincronoResposta",
                       recebido + QStringLiteral("<ListaNfse><CompNfse>") + nfseNacionalTinus("901", "15") +
                           QStringLiteral("</CompNfse><CompNfse>") + nfseNacionalTinus("902", "") +
                           QStringLiteral("</CompNfse><CompNfse><Nfse/></CompNfse></ListaNfse>")));
    // Only RPS 15 is in the component. Of the three items in the answer, 901 goes to it and 902 is
    // added as a new note.
    notas(1, "TRUVeNFSeProviderTinus203");
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& e = nfse->WebService().Emite();
    ASSERT_EQ(codigos(e.Erros()), QStringList{QStringLiteral("X203")}) << textos(e.Erros());
    // The third item has no number to be named by, so the message uses its position in the list.
    EXPECT_TRUE(e.Erros()[0]->Descricao.contains(QStringLiteral("NFS-e 3"))) << textos(e.Erros());
    EXPECT_EQ(e.Protocolo, "PROT-7");
    // The status of the national notes, the same value as the cStat that the last case below
    // spoils.
    EXPECT_EQ(e.Status, 100);
    // A summary is expected for each note that could be read. The empty third item gives an error
    // and no summary, so there are two.
    ASSERT_EQ(e.Resumos().Count(), 2);
    EXPECT_EQ(e.Resumos()[0]->NumeroRps, "15");
    EXPECT_EQ(e.Resumos()[0]->SerieRps, "1");
    // The helper changes the names of the root tags and the two numbers, and nothing else. The key
    // is therefore the one in the fixture, whatever number the test asks for.
    EXPECT_EQ(e.Resumos()[0]->ChaveDFe, "35503081212345678000195000000000002326030000000239");
    EXPECT_EQ(e.Resumos()[1]->NumeroNota, "902");
    // Without a DPS there is nothing to take the RPS from. The fields must be empty and not repeat
    // those of the note before.
    EXPECT_EQ(e.Resumos()[1]->NumeroRps, "");
    EXPECT_EQ(e.Resumos()[1]->SerieRps, "");
    ASSERT_EQ(nfse->NotasFiscais().Count(), 2);
    EXPECT_EQ(nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->NFSe().infNFSe.nNFSe, "901");
    EXPECT_EQ(nfse->NotasFiscais()[1]->NFSe().infNFSe.nNFSe, "902");

    // The query by RPS: stored on the note of its DPS; without infNFSe, neither in the component nor with a
    // DPS, or with a situation that is no number, one error and nothing stored.
    const struct {
        const char* nome;
        QString nota;
        // Empty when the answer is to be accepted; otherwise the only code expected.
        QString erro;
        const char* numero;
    } casos[] = {
        {"its DPS", nfseNacionalTinus("903", "15"), QString(), "903"},
        {"no infNFSe", QStringLiteral("<Nfse xmlns=\"http://www.sped.fazenda.gov.br/nfse\"/>"),
         QStringLiteral("X203"), "901"},
        {"another note, no DPS", nfseNacionalTinus("904", ""), QStringLiteral("X203"), "901"},
        {"a situation that is no number",
         nfseNacionalTinus("903", "15")
             .replace(QStringLiteral("<cStat>100</cStat>"), QStringLiteral("<cStat>1O0</cStat>")),
         QStringLiteral("X999"), "901"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        notas(1, "TRUVeNFSeProviderTinus203");
        // A number set beforehand as a marker. If 901 is still there after the call, the answer
        // stored nothing; 903 shows that it was stored.
        nfse->NotasFiscais()[0]->NFSe().infNFSe.nNFSe = QStringLiteral("901");
        // The wrapper is the same in the four cases and only the note changes. In the last one,
        // 1O0 has a letter in the middle, so it looks like the status 100 but can't be read as a
        // number.
        responderCom(QStringLiteral("ConsultarNFSePorRps"),
                     saida("ConsultarNfseRpsResponse", "ConsultarNfseRpsResposta",
                           QStringLiteral("<CompNfse>") + k.nota + QStringLiteral("</CompNfse>")));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("1"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), k.erro.isEmpty() ? QStringList() : QStringList{k.erro})
            << textos(r.Erros());
        // A note that matches nothing isn't added here, unlike in the synchronous send above. The
        // single note of the component stays alone.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().infNFSe.nNFSe, QLatin1String(k.numero));
    }
}

// --- the RPS written and the configuration ----------------------------------------------------------------

TEST_F(CidadesFTT, EachWriterDepartsFromItsFamily) {
    struct Caso {
        const char* nome;
        const char* classe;
        // Changes the common note just enough to bring out the difference under test. It runs
        // after the common filling, so it has the last word.
        std::function<void(TNFSe&)> nota;
        // Regular expressions, not plain texts. The Thema row, for instance, accepts an empty Art
        // written either as <Art/> or as <Art></Art>.
        QStringList presentes, ausentes;
    };
    // Several rows work in pairs. For Thema, a work code brings the group even without an ART,
    // while an ART without a code brings none. For Tinus, an optant writes the rate and leaves out
    // the ISS value, and any other note writes the ISS value; both use zero, because a writer that
    // skips zeros would omit the element. For Tinus 2.03, the IBS/CBS group is absent until a
    // recipient is given.
    const std::vector<Caso> casos = {
        {"Thema: a code without ART keeps both children",
         "TRUVeNFSeProviderThema",
         [](TNFSe& n) { n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB-1"); },
         {"<ContrucaoCivil><CodigoObra>OB-1</CodigoObra><Art(/>|></Art>)</ContrucaoCivil>"},
         {"ConstrucaoCivil"}},
        {"Thema: no code, no group",
         "TRUVeNFSeProviderThema",
         [](TNFSe& n) { n.ConstrucaoCivil.Art = QStringLiteral("A"); },
         {},
         {"ContrucaoCivil", "ConstrucaoCivil"}},
        {"Tinus: an optant's rate even at zero, never the ISS value",
         "TRUVeNFSeProviderTinus",
         [](TNFSe& n) {
             // The rate is set to zero together with the option, so its presence in the text can
             // come only from the rule for optants.
             n.OptanteSimplesNacional = TnfseSimNao::snSim;
             n.Servico.Valores.Aliquota = 0;
         },
         {"<Aliquota>0"},
         {"ValorIss"}},
        {"Tinus: any other note the ISS value even at zero",
         "TRUVeNFSeProviderTinus",
         [](TNFSe& n) { n.Servico.Valores.ValorIss = 0; },
         {"<ValorIss>0.00</ValorIss>"},
         {}},
        {"Tinus 2.03: description and city after the NBS code, the regime after IncentivoFiscal, no IBS/CBS",
         "TRUVeNFSeProviderTinus203",
         [](TNFSe& n) {
             n.Servico.CodigoNBS = QStringLiteral("123456789");
             // Both texts are filled in on purpose. Their elements are expected to be absent, and
             // with empty values that would prove nothing about the writer.
             n.OutrasInformacoes = n.InformacoesComplementares = QStringLiteral("nada");
         },
         {"<CodigoNbs>123456789</CodigoNbs><Discriminacao>[^<]*</Discriminacao><CodigoMunicipio>3550308",
          "</IncentivoFiscal><regApTribSN>1</regApTribSN></InfDeclaracaoPrestacaoServico>"},
         {"IBSCBS", "NaturezaOperacao", "OutrasInformacoes", "InformacoesComplementares", "<Id>",
          "<ItemListaServico>[^<]*</ItemListaServico><Discriminacao>"}},
        {"Tinus 2.03: a recipient brings the IBS/CBS group, the incidence place that of the NFS-e",
         "TRUVeNFSeProviderTinus203",
         [](TNFSe& n) {
             // The name of the recipient alone is enough to bring the group. It is expected twice:
             // within the declaration after regApTribSN, and again right after the declaration
             // closes.
             n.IBSCBS.dest.xNome = QStringLiteral("Destinatário");
             n.infNFSe.IBSCBS.cLocalidadeIncid = 3550308;
         },
         {"</regApTribSN><IBSCBS>", "</InfDeclaracaoPrestacaoServico><IBSCBS>"},
         {}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Opens the city again for each row, because the provider class changes from one to the
        // next.
        auto prov = abrir(k.classe);
        TNFSe n;
        preencherNotaAbrasf(n);
        // Gives the municipality that the Tinus 2.03 order check expects right after the
        // description.
        n.Servico.CodigoMunicipio = QStringLiteral("3550308");
        k.nota(n);
        // The check needs the concrete base class and the component hands out the interface. A
        // cast to a reference throws if the object isn't of that class, so a wrong provider can't
        // pass unnoticed.
        conferirRps(dynamic_cast<TRUVeNFSeXProvider&>(*nfse->Provider()), n, k.presentes, k.ausentes);
    }
    // Thema's own natures; another value is the base's.
    auto thema = abrir("TRUVeNFSeProviderThema");
    // The name of this nature is empty, so the text ends with the separator and its space.
    // Trimming it would break the comparison.
    EXPECT_EQ(thema->NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no59), "5.9 - ");
    EXPECT_EQ(thema->NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no66), "6.6 - Imune");
    // Only the start is checked, since the wording for this value belongs to the base class; here
    // it matters that Thema's own texts don't take it over.
    EXPECT_FALSE(
        thema->NaturezaOperacaoDescricao(TnfseNaturezaOperacao::no1).startsWith(QStringLiteral("5.")));
}

TEST_F(CidadesFTT, TinusHasNoProviderBeyondItsVersions) {
    // A component of its own, without the city table or the factory that abrir installs, so the
    // choice is left to the manager.
    TRUVeNFSeX c;
    QStringList log;
    // Keeps the log lines in a list, because the reason for the refusal is expected there and not
    // in an exception.
    c.OnGerarLog = [&log](const QString& l, bool&) { log << l; };
    c.Configuracoes().Geral().Provedor = TnfseProvedor::proTinus;
    // A version between Tinus's 1.02 and 2.03, which shows that the manager doesn't fall back to a
    // neighbouring one.
    c.Configuracoes().Geral().SetVersao(TVersaoNFSe::ve201);
    // The provider comes back null, and callers have to check for that before using it.
    EXPECT_FALSE(TRUVeNFSeXProviderManager::GetProvider(c));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QStringLiteral("proTinus na versão 2.01"))) << log[0].toStdString();
}

TEST_F(CidadesFTT, Tinus203BatchHoldsToThePackageWithItsRegimeElement) {
    // The 2.03 package predates the city's regApTribSN: held to a copy made for the test with that one
    // element declared after IncentivoFiscal, never shipped.
    QTemporaryDir pacote;
    const QDir origem(talvex::test::fixturePath(QStringLiteral("nfse/abrasf")));
    // The signature schema goes next to the edited one under its original name, so that references
    // by relative path between them still resolve.
    QFile::copy(origem.filePath(QStringLiteral("xmldsig-core-schema20020212.xsd")),
                pacote.filePath(QStringLiteral("xmldsig-core-schema20020212.xsd")));
    QString xsd = lerArquivoTinus(origem.filePath(QStringLiteral("nfse_v2-03.xsd")));
    const qsizetype tipo = xsd.indexOf(QLatin1String("name=\"tcInfDeclaracaoPrestacaoServico\""));
    // The search starts at the type found above, because an element of this name may also be
    // declared in an earlier part of the schema. The next line in turn looks for the end of that
    // element only.
    const qsizetype incentivo = xsd.indexOf(QLatin1String("name=\"IncentivoFiscal\""), tipo);
    const qsizetype fim = xsd.indexOf(QLatin1String("/>"), incentivo);
    // indexOf gives -1 when it finds nothing. Checking the three positions and their order stops
    // the test before the insertion could damage the schema.
    ASSERT_TRUE(tipo > 0 && incentivo > tipo && fim > incentivo);
    // Adding 2 skips the "/>" itself, so the new element comes right after IncentivoFiscal. In a
    // sequence the order counts, and this is the place where the writer puts regApTribSN.
    xsd.insert(fim + 2, QStringLiteral("<xsd:element name=\"regApTribSN\" type=\"xsd:string\"/>"));
    QFile f(pacote.filePath(QStringLiteral("nfse_v2-03.xsd")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xsd.toUtf8());
    // Closed before the validation, which opens the file by name and would otherwise miss what is
    // still in the buffer.
    f.close();

    abrir("TRUVeNFSeProviderTinus203");
    notas(1, "TRUVeNFSeProviderTinus203");
    nfse->NotasFiscais()[0]->NFSe().Servico.CodigoNBS = QStringLiteral("123456789");
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    // The batch is read from the response object, where the component keeps the message it
    // composed, so the test doesn't depend on what the city answers.
    const QString mensagem = nfse->WebService().Emite().ArquivoEnvio;
    // Makes sure that the element is in the message. The validation that follows is then about its
    // place as well as its presence.
    ASSERT_TRUE(mensagem.contains(QStringLiteral("<regApTribSN>"))) << mensagem.toStdString();
    // An empty text means that the message is valid; otherwise it holds the complaints of the
    // validator.
    EXPECT_EQ(talvex::test::SefazSimulador::validar(f.fileName(), mensagem), QString())
        << mensagem.toStdString();
}

TEST_F(CidadesFTT, TheReceiptAndTheCitysMessagesOutOfEachWrapping) {
    const QString recebido =
        QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:21:00-03:00"
                       "</DataRecebimento><Protocolo>PROT-12</Protocolo>");
    // The refusal by the city, which goes through the same wrappers as the receipt. Each provider
    // has to find the two in the same place.
    const QString erros = QStringLiteral("<ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("E10"), QStringLiteral("RPS já informado")) +
                          QStringLiteral("</ListaMensagemRetorno>");
    using Embrulho = std::function<std::string(const QString&)>;
    // One row for each way of carrying the answer: escaped in FISSLex's own element, escaped in
    // <return>, as prefixed elements without a root, and escaped in outputXML.
    const struct {
        const char* classe;
        const char* rota;
        Embrulho embrulho; // the city's answer around the ABRASF answer's content
    } casos[] = {
        {"TRUVeNFSeProviderFISSLex", "Recepcionar",
         [](const QString& c) {
             // The answer to a batch is escaped text, while the FISSLex queries above are answered
             // with plain elements. Both forms have to be read.
             return corpoSoap(
                 QStringLiteral("<WS_RecepcionarLoteRps.ExecuteResponse xmlns=\"FISS-LEX\">"
                                "<Enviarloterpsresposta>") +
                 respostaEm(kLongoTinus, QStringLiteral("EnviarLoteRpsResposta"), c).toHtmlEscaped() +
                 QStringLiteral("</Enviarloterpsresposta></WS_RecepcionarLoteRps.ExecuteResponse>"));
         }},
        {"TRUVeNFSeProviderThema", "RecepcionarLimitado",
         [](const QString& c) {
             // The escaped text starts with an XML declaration of its own. It is valid only once
             // the text is taken out and parsed as a separate document.
             return envelopeResposta(QStringLiteral("ns:recepcionarLoteRpsLimitadoResponse"),
                                     QStringLiteral("xmlns:ns=\"urn:x\""),
                                     QStringLiteral("<return>") +
                                         (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                                          respostaEm(kLongoTinus, QStringLiteral("EnviarLoteRpsResposta"), c))
                                             .toHtmlEscaped() +
                                         QStringLiteral("</return>"));
         }},
        {"TRUVeNFSeProviderTinus", "Recepcionar",
         [](const QString& c) {
             QString prefixado = c;
             // Puts the prefix on both opening and closing tags: <NumeroLote> becomes
             // <t:NumeroLote> and </NumeroLote> becomes </t:NumeroLote>. The first group keeps the
             // slash and the second the first letter of the name, so text between tags isn't
             // touched.
             prefixado.replace(QRegularExpression(QStringLiteral("<(/?)(\\w)")), QStringLiteral("<\\1t:\\2"));
             return envelopeResposta(QStringLiteral("t:RecepcionarLoteRpsResponse"),
                                     QStringLiteral("xmlns:t=\"http://127.0.0.1\""),
                                     QStringLiteral("<t:RecepcionarLoteRpsResult>") + prefixado +
                                         QStringLiteral("</t:RecepcionarLoteRpsResult>"));
         }},
        {"TRUVeNFSeProviderTinus203", "Recepcionar",
         [](const QString& c) {
             return envelopeResposta(
                 QStringLiteral("EnviarLoteRpsResponse"),
                 QStringLiteral("xmlns=\"http://nfse.abrasf.org.br\""),
                 QStringLiteral("<outputXML>") +
                     resposta(QStringLiteral("EnviarLoteRpsResposta"), c).toHtmlEscaped() +
                     QStringLiteral("</outputXML>"));
         }},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.classe);
        abrir(k.classe);
        // Accepted first and refused afterwards, on the same component and provider. The order
        // matters for the check of the protocol below.
        for (const bool aceito : {true, false}) {
            notas(1, k.classe);
            // With a single note Thema stays within its limited operation, which is why its row
            // answers on RecepcionarLimitado.
            responderCom(QLatin1String(k.rota), k.embrulho(aceito ? recebido : erros));
            nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
            TNFSeEmiteResponse& e = nfse->WebService().Emite();
            EXPECT_EQ(codigos(e.Erros()), aceito ? QStringList() : QStringList{QStringLiteral("E10")})
                << textos(e.Erros());
            // In the second round the protocol must be empty again. PROT-12 left over from the
            // first would mean that the response isn't cleared between sends.
            EXPECT_EQ(e.Protocolo, aceito ? QStringLiteral("PROT-12") : QString());
        }
    }
}
