// The providers that carry several ABRASF layouts, Pronim (1.00, 2.02, 2.03), SilTecnologia (1.x, 2.03),
// SimplISS (1.00, 2.03) and Tiplan (1.00, 2.03), each in the simulated city of its fixture folder: the
// requests as their cities take them (action, header, how the message travels, signatures verified on the
// bytes received), the answers of each form and the bad ones, the writers' switches, and the cities of the
// shipped table.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"
#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_pronim.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_siltecnologia.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_simpliss.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_tiplan.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_pronim202.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siltecnologia203.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_simpliss203.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_tiplan203.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <QRegularExpression>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace varias_versoes {

const QString kNs1 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
const QString kNs2 = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
const QString kNsSimplISS = QStringLiteral("http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd");

// The first three values are the ways of issuing and the last two a query and a cancellation.
// executar turns them into calls, so a new value needs its own case there.
enum class Op { Lote, Sincrono, Unitario, PorRps, Cancelar };

// One request and what must be found in it. The members are in the order of the table's
// initialisers, so a new one belongs at the end or in every row. noCorpo is searched in the raw
// body, where an escaped message reads "&lt;EnviarLoteRpsEnvio"; naMensagem and foraDaMensagem are
// searched in the unwrapped message, where the same element reads "<EnviarLoteRpsEnvio".
struct Caso {
    const char* nome;
    const char* classe; // the provider, its fixture folder
    const char* pacote; // its schema package under resources/schemas
    Op operacao;
    const char* rota;
    const char* acao;
    std::vector<const char*> noCorpo;    // in the request body, as sent
    std::vector<const char*> naMensagem; // in the message the city found
    std::vector<const char*> foraDaMensagem;
    // The pointer and the text say different things. "" still runs the signature check, with an
    // empty namespace, while nullptr turns the test round and demands that no "Signature" appears.
    // Swapping one for the other changes what the row proves.
    const char* assinada; // the signatures verify with that namespace ("" none); null: nothing signed
};

// GoogleTest finds this function through the namespace of its argument, so it has to stay beside
// Caso. Without it a failing row would be shown as the bytes of the struct instead of its name.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

// One row for each request form. Texts are matched exactly, attribute order and prefixes included,
// and several span neighbouring elements on purpose: "</sis:EnviarLoteRpsEnvio><sis:pParam>" also
// proves that the credentials come straight after the message. An empty acao means the SOAPAction
// received must be empty.
const std::vector<Caso> kCasos = {
    {"Pronim 1.00: the header in the SOAP Header, the batch escaped and signed without a default namespace",
     "TRUVeNFSeProviderPronim",
     "nfse/PRONIN",
     Op::Lote,
     "Recepcionar",
     "http://tempuri.org/INFSEGeracao/RecepcionarLoteRps",
     {"<soapenv:Header><tem:cabecalho versao=\"1.00\"><tem:versaoDados>1.00</tem:versaoDados></tem:cabecalho>"
      "</soapenv:Header>",
      "<tem:RecepcionarLoteRps><tem:xmlEnvio>&lt;EnviarLoteRpsEnvio&gt;"},
     {"<LoteRps id=\"", "<ValorPis>0.00</ValorPis>", "<BaseCalculo>"},
     {"xmlns=\"http://www.abrasf.org.br"},
     ""},
    {"Pronim 1.00: a query by RPS, unsigned",
     "TRUVeNFSeProviderPronim",
     "nfse/PRONIN",
     Op::PorRps,
     "ConsultarNFSePorRps",
     "http://tempuri.org/INFSEConsultas/ConsultarNfsePorRps",
     {"<tem:ConsultarNfsePorRps><tem:xmlEnvio>&lt;ConsultarNfseRpsEnvio&gt;"},
     {"<IdentificacaoRps><Numero>15</Numero>"},
     {"xmlns=\"http://www.abrasf.org.br"},
     nullptr},
    {"Pronim 2.02: one RPS in CDATA, signed, header 202 / 2.02",
     "TRUVeNFSeProviderPronim202",
     "nfse/ABRASF/2.02",
     Op::Unitario,
     "GerarNFSe",
     "http://tempuri.org/INFSEGeracao/GerarNfse",
     {"<tem:cabecalho versao=\"202\"><tem:versaoDados>2.02</tem:versaoDados></tem:cabecalho>",
      "<tem:GerarNfse><tem:xmlEnvio><![CDATA[<GerarNfseEnvio><Rps>"},
     {"<InfDeclaracaoPrestacaoServico Id=\""},
     {"xmlns=\"http://www.abrasf.org.br"},
     ""},
    {"Pronim 2.03: the synchronous batch with the header 203 / 2.03",
     "TRUVeNFSeProviderPronim203",
     "nfse/ABRASF/2.03",
     Op::Sincrono,
     "RecepcionarSincrono",
     "http://tempuri.org/INFSEGeracao/EnviarLoteRpsSincrono",
     {"<tem:cabecalho versao=\"203\"><tem:versaoDados>2.03</tem:versaoDados></tem:cabecalho>",
      "<tem:EnviarLoteRpsSincrono><tem:xmlEnvio><![CDATA[<EnviarLoteRpsSincronoEnvio>"},
     {"<LoteRps Id=\""},
     {"xmlns=\"http://www.abrasf.org.br"},
     ""},
    {"SilTecnologia 1.x: the batch in CDATA under xml, no action, signed",
     "TRUVeNFSeProviderSilTecnologia",
     "nfse/ABRASF/1.00",
     Op::Lote,
     "Recepcionar",
     "",
     {"xmlns:ns2=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"",
      "<ns2:recepcionarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio"},
     {"<LoteRps id=\""},
     {},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"SilTecnologia 2.03: a signed query by RPS in CDATA, no action",
     "TRUVeNFSeProviderSilTecnologia203",
     "nfse/ABRASF/2.03",
     Op::PorRps,
     "ConsultarNFSePorRps",
     "",
     {"<nfse:consultarNfsePorRps><xml><![CDATA[<ConsultarNfseRpsEnvio"},
     {"<Signature"},
     {},
     "http://www.abrasf.org.br/nfse.xsd"},
    {"SimplISS 1.00: the batch as markup under sis:, its items, then the user and password",
     "TRUVeNFSeProviderSimplISS",
     "nfse/SIMPLISS",
     Op::Lote,
     "Recepcionar",
     "http://www.sistema.com.br/Sistema.Ws.Nfse/INfseService/RecepcionarLoteRps",
     {"xmlns:sis=\"http://www.sistema.com.br/Sistema.Ws.Nfse\" "
      "xmlns:sis1=\"http://www.sistema.com.br/Sistema.Ws.Nfse.Cn\" "
      "xmlns:nfse=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\"",
      "<sis:RecepcionarLoteRps><sis:EnviarLoteRpsEnvio><nfse:LoteRps",
      "</sis:EnviarLoteRpsEnvio><sis:pParam><sis1:P1>usuario</sis1:P1><sis1:P2>"},
     {"<nfse:ItensServico><nfse:Descricao>Mao de obra</nfse:Descricao><nfse:Quantidade>2.00</nfse:Quantidade>"
      "<nfse:ValorUnitario>50.00</nfse:ValorUnitario></nfse:ItensServico>"},
     {},
     nullptr},
    {"SimplISS 2.03: header and message escaped in the ABRASF request form",
     "TRUVeNFSeProviderSimplISS203",
     "nfse/ABRASF/2.03",
     Op::Lote,
     "Recepcionar",
     "http://nfse.abrasf.org.br/INfseService/RecepcionarLoteRps",
     {"<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho", "<nfseDadosMsg>&lt;EnviarLoteRpsEnvio"},
     {"<Rps Id=\"", "<Aliquota>5.00</Aliquota>"},
     {},
     "http://www.abrasf.org.br/nfse.xsd"},
    {"Tiplan 1.00: <Op>Request in the service's namespace, the batch escaped in inputXML, item 1401",
     "TRUVeNFSeProviderTiplan",
     "nfse/TIPLAN",
     Op::Lote,
     "Recepcionar",
     "http://www.nfe.com.br/RecepcionarLoteRps",
     {"<soapenv:Body><RecepcionarLoteRpsRequest "
      "xmlns=\"http://www.nfe.com.br/\"><inputXML>&lt;EnviarLoteRpsEnvio"},
     {"<ItemListaServico>1401</ItemListaServico>"},
     {},
     "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd"},
    {"Tiplan 2.03: the synchronous batch, the declaration in the ABRASF namespace",
     "TRUVeNFSeProviderTiplan203",
     "nfse/TIPLAN",
     Op::Sincrono,
     "RecepcionarSincrono",
     "http://nfse.abrasf.org.br/RecepcionarLoteRpsSincrono",
     {"xmlns:nfse=\"http://nfse.abrasf.org.br/\"", "<nfse:RecepcionarLoteRpsSincronoRequest><nfseCabecMsg>"},
     {"<InfDeclaracaoPrestacaoServico xmlns=\"http://www.abrasf.org.br/nfse.xsd\""},
     {},
     "http://www.abrasf.org.br/nfse.xsd"},
};

// Shared base of the parameterised fixtures and of the single cases further down. It adds to the
// simulated city the choice of a provider class by name, a standard note and the five operations,
// so that tables can hold plain text and enum values.
class VariasVersoes : public CidadeDoProvedor {
protected:
    // Turns a class name from a table into the matching template call, as a type can't be picked
    // at run time. The name is passed on to montar as well, and the provider built is returned for
    // the tests that call it directly.
    std::shared_ptr<TRUVeNFSeXProvider> montarClasse(const QString& classe, const QString& pacote) {
        // Requests and answers are held to the same package here. Both members are set before
        // montar runs, and again at each call, so a test that goes through several classes doesn't
        // keep the package of the one before.
        esquema = esquemaResposta = talvex::test::schemaPath(pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderPronim"))
            return montar<pv::TRUVeNFSeProviderPronim>(classe, pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderPronim202"))
            return montar<pv::TRUVeNFSeProviderPronim202>(classe, pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderPronim203"))
            return montar<pv::TRUVeNFSeProviderPronim203>(classe, pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderSilTecnologia"))
            return montar<pv::TRUVeNFSeProviderSilTecnologia>(classe, pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderSilTecnologia203"))
            return montar<pv::TRUVeNFSeProviderSilTecnologia203>(classe, pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderSimplISS"))
            return montar<pv::TRUVeNFSeProviderSimplISS>(classe, pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderSimplISS203"))
            return montar<pv::TRUVeNFSeProviderSimplISS203>(classe, pacote);
        if (classe == QLatin1String("TRUVeNFSeProviderTiplan"))
            return montar<pv::TRUVeNFSeProviderTiplan>(classe, pacote);
        // The last class has no test of its own: a name that matches none of the above, a misspelt
        // one included, also ends here and builds Tiplan 2.03. A new provider needs its branch
        // before this line.
        return montar<pv::TRUVeNFSeProviderTiplan203>(classe, pacote);
    }

    // Note 15 as the ABRASF fixtures fill it; SimplISS's package wants its items.
    void novaNota15() {
        // New adds to the list and doesn't replace what is there, so tests that issue more than
        // once clear NotasFiscais first. The common filling comes before the lines below, because
        // they overwrite part of it.
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no1;
        // The whole last part of the folder path is compared, so TRUVeNFSeProviderSilTecnologia203
        // doesn't match and keeps no1. This relies on the provider having been built before the
        // note is made.
        if (QFileInfo(pastaProvedor).fileName() == QLatin1String("TRUVeNFSeProviderSilTecnologia"))
            n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no50; // that package's table
        // Two units at 50 give the 100 that the filled note carries as its service value. The
        // SimplISS 1.00 row of kCasos expects this very item back, written as "2.00" and "50.00".
        TItemServicoCollectionItem* i = n->NFSe().Servico.ItemServico.New();
        i->Descricao = QStringLiteral("Mao de obra");
        i->Quantidade = 2;
        i->ValorUnitario = 50;
    }

    // Runs one operation against the simulated city and checks nothing itself; the caller then
    // picks up the request or the response. A note is added only for the issuing operations: the
    // query and the cancellation go out with the numbers given here.
    void executar(Op o) {
        switch (o) {
        case Op::Lote:
        case Op::Sincrono:
        case Op::Unitario:
            novaNota15();
            // Sending mode and route must agree with the row: Op::Lote goes with "Recepcionar",
            // Op::Sincrono with "RecepcionarSincrono" and Op::Unitario, the remaining case of this
            // chain, with "GerarNFSe".
            nfse->Emitir(QStringLiteral("7"),
                         o == Op::Lote       ? TmodoEnvio::meLoteAssincrono
                         : o == Op::Sincrono ? TmodoEnvio::meLoteSincrono
                                             : TmodoEnvio::meUnitario,
                         false);
            break;
        case Op::PorRps:
            // These are the values of note 15's own RPS; the Pronim 1.00 query row looks for
            // "<Numero>15</Numero>" inside IdentificacaoRps.
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            break;
        case Op::Cancelar: {
            TInfCancelamento c;
            c.NumeroNFSe = QStringLiteral("901");
            c.CodCancelamento = QStringLiteral("1");
            nfse->CancelarNFSe(c);
            break;
        }
        }
    }
};

// The parameter comes through WithParamInterface and not TestWithParam, because VariasVersoes
// already descends from the GoogleTest base class and a second copy of that base would make the
// fixture ambiguous.
class RequisicoesVariasVersoes : public VariasVersoes, public ::testing::WithParamInterface<Caso> {
protected:
    // GoogleTest sets the parameter before SetUp, so GetParam can be used here. The inherited
    // SetUp goes first, since montarClasse works with the members of that fixture.
    void SetUp() override {
        VariasVersoes::SetUp();
        montarClasse(QString::fromLatin1(GetParam().classe), QString::fromLatin1(GetParam().pacote));
    }
};

} // namespace varias_versoes

using varias_versoes::RequisicoesVariasVersoes;

// Sends the row's operation, takes the request the city accepted on the row's route and compares
// it in three layers: the SOAP action, the raw body and the message taken out of it. Failures
// print the text searched for and the whole body or message.
TEST_P(RequisicoesVariasVersoes, TheRequestAsItsCityTakesIt) {
    const varias_versoes::Caso& k = GetParam();
    executar(k.operacao);
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(QString::fromStdString(q.soapAction), QString::fromLatin1(k.acao));
    const QString corpo = QString::fromStdString(q.body);
    for (const char* t : k.noCorpo)
        EXPECT_TRUE(corpo.contains(QString::fromUtf8(t))) << t << "\n" << q.body;
    for (const char* t : k.naMensagem)
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    for (const char* t : k.foraDaMensagem)
        EXPECT_FALSE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    // Tests the pointer, not the text, so "" enters the first branch. xmlsec gives back an empty
    // string when the signatures verify and otherwise a text, which the comparison then shows. It
    // works on q.dados, the message as received, so a change made to it after signing would fail
    // here.
    if (k.assinada)
        EXPECT_EQ(xmlsec(q.dados, QString::fromUtf8(k.assinada)), QString());
    else
        EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature"))) << q.dados.toStdString();
}

// No name generator is given, so the tests are numbered by their position in the table, from 0. A
// row inserted in the middle shifts the numbers of those after it, which matters to anyone running
// one by filter.
INSTANTIATE_TEST_SUITE_P(Casos, RequisicoesVariasVersoes, ::testing::ValuesIn(varias_versoes::kCasos));

// --- answers ----------------------------------------------------------------------------------------------

namespace varias_versoes {

// Describes how one provider issues and in which form its city answers. rotaEmissao, emissao and
// respostaEmissao have to fit together: "GerarNFSe" goes with Op::Unitario and
// "GerarNfseResposta". abrasf2 picks the 2.0x forms of the note, the NFS-e query and the
// cancellation.
struct Variante {
    const char* classe;
    const char* pacote;
    const char* rotaEmissao; // the route of its issue
    Op emissao;
    const char* respostaEmissao; // the ABRASF answer element of that issue
    const char* ns;              // of its answers
    bool abrasf2;
};

void PrintTo(const Variante& v, std::ostream* os) {
    *os << v.classe;
}

// Plain character pointers, because the table's ns member is a const char* and can't be filled
// from a QString.
const char* const kNs1c = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
const char* const kNs2c = "http://www.abrasf.org.br/nfse.xsd";

// One row for each of the nine provider classes. The table also drives
// AMissingAddressIsNamedBeforeSending, so a row added here is tested there too. Between them the
// 2.0x rows cover both the synchronous batch and the single RPS.
const std::vector<Variante> kVariantes = {
    {"TRUVeNFSeProviderPronim", "nfse/PRONIN", "Recepcionar", Op::Lote, "EnviarLoteRpsResposta", kNs1c,
     false},
    {"TRUVeNFSeProviderPronim202", "nfse/ABRASF/2.02", "RecepcionarSincrono", Op::Sincrono,
     "EnviarLoteRpsSincronoResposta", kNs2c, true},
    {"TRUVeNFSeProviderPronim203", "nfse/ABRASF/2.03", "GerarNFSe", Op::Unitario, "GerarNfseResposta", kNs2c,
     true},
    {"TRUVeNFSeProviderSilTecnologia", "nfse/ABRASF/1.00", "Recepcionar", Op::Lote, "EnviarLoteRpsResposta",
     kNs1c, false},
    {"TRUVeNFSeProviderSilTecnologia203", "nfse/ABRASF/2.03", "RecepcionarSincrono", Op::Sincrono,
     "EnviarLoteRpsSincronoResposta", kNs2c, true},
    {"TRUVeNFSeProviderSimplISS", "nfse/SIMPLISS", "Recepcionar", Op::Lote, "EnviarLoteRpsResposta",
     "http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd", false},
    {"TRUVeNFSeProviderSimplISS203", "nfse/ABRASF/2.03", "GerarNFSe", Op::Unitario, "GerarNfseResposta",
     kNs2c, true},
    {"TRUVeNFSeProviderTiplan", "nfse/TIPLAN", "Recepcionar", Op::Lote, "EnviarLoteRpsResposta", kNs1c,
     false},
    {"TRUVeNFSeProviderTiplan203", "nfse/TIPLAN", "RecepcionarSincrono", Op::Sincrono,
     "EnviarLoteRpsSincronoResposta", kNs2c, true},
};

// Plays the city's side for each provider: daCidade puts an ABRASF content into the SOAP form of
// that class, and nfse901 supplies the note in the layout it reads. The test can thus state its
// contents once for all nine.
class RespostasVariasVersoes : public VariasVersoes, public ::testing::WithParamInterface<Variante> {
protected:
    void SetUp() override {
        VariasVersoes::SetUp();
        montarClasse(QString::fromLatin1(GetParam().classe), QString::fromLatin1(GetParam().pacote));
    }

    // The ABRASF answer element around the content, as the city of that class sends it for the route.
    std::string daCidade(const QString& rota, const QString& elementoAbrasf, const QString& conteudo) {
        // Builds the answer from the inside out: content, ABRASF element, result element, SOAP
        // operation element. The class decides on the last two, and whether the ABRASF part
        // travels as escaped text or as markup.
        const QString classe = QString::fromLatin1(GetParam().classe);
        // The operation name comes from the route's own definition, the element the request uses
        // in the SOAP body, so the answer's wrapper follows the request's and isn't written out
        // again for each route.
        const QString op = rotas.rota(rota).servico.elementoCorpo;
        // The default namespace on the outer element covers the whole content, so the pieces
        // passed in can be written without prefixes.
        const QString abrasf = QLatin1Char('<') + elementoAbrasf + QStringLiteral(" xmlns=\"") +
                               QString::fromLatin1(GetParam().ns) + QStringLiteral("\">") + conteudo +
                               QStringLiteral("</") + elementoAbrasf + QLatin1Char('>');
        // The tag may carry attributes. The closing tag takes only the part before the first
        // space: 'RecepcionarLoteRpsResult xmlns:nfse="..."' is closed by
        // "</RecepcionarLoteRpsResult>".
        const auto em = [](const QString& tag, const QString& dentro) {
            return QLatin1Char('<') + tag + QLatin1Char('>') + dentro + QStringLiteral("</") +
                   tag.section(QLatin1Char(' '), 0, 0) + QLatin1Char('>');
        };
        // A prefix test on purpose: it takes Pronim 1.00, 2.02 and 2.03 together, as all three
        // answer in the same form. The ABRASF element is escaped, so the client receives it as the
        // text of the result element and has to parse it a second time.
        if (classe.startsWith(QLatin1String("TRUVeNFSeProviderPronim")))
            // Its generation answers in "GerarNfseResponseResult", its range query in "ConsultarNfseResult".
            return envelopeResposta(
                op + QStringLiteral("Response"), QStringLiteral("xmlns=\"http://tempuri.org/\""),
                em(op == QLatin1String("GerarNfse")               ? QStringLiteral("GerarNfseResponseResult")
                   : op == QLatin1String("ConsultarNfsePorFaixa") ? QStringLiteral("ConsultarNfseResult")
                                                                  : op + QStringLiteral("Result"),
                   abrasf.toHtmlEscaped()));
        if (classe.startsWith(QLatin1String("TRUVeNFSeProviderSilTecnologia")))
            return envelopeResposta(QStringLiteral("ns2:") + op + QStringLiteral("Response"),
                                    QStringLiteral("xmlns:ns2=\"urn:sil\""),
                                    em(QStringLiteral("return"), abrasf.toHtmlEscaped()));
        // An exact comparison, unlike the two above, because SimplISS 2.03 answers in the form at
        // the end of this method. The ABRASF element is left out and the content gets the nfse
        // prefix: "<Numero>" becomes "<nfse:Numero>" and "</Numero>" becomes "</nfse:Numero>".
        // Content that already has prefixes would get a second one, so it must come without.
        if (classe == QLatin1String("TRUVeNFSeProviderSimplISS"))
            // The result typed as the answer: its elements under the result element itself.
            return envelopeResposta(
                op + QStringLiteral("Response"),
                QStringLiteral("xmlns=\"http://www.sistema.com.br/Sistema.Ws.Nfse\""),
                em(op + QStringLiteral("Result xmlns:nfse=\"") + QString::fromLatin1(GetParam().ns) +
                       QLatin1Char('"'),
                   QString(conteudo).replace(QRegularExpression(QStringLiteral("<(/?)(\\w)")),
                                             QStringLiteral("<\\1nfse:\\2"))));
        // What remains is SimplISS 2.03 and both Tiplan layouts, whose request elements end in
        // "Request": RecepcionarLoteRpsRequest is answered by RecepcionarLoteRpsResponse. The copy
        // is needed because replace changes the string in place and op is const.
        QString resposta = op;
        resposta.replace(QStringLiteral("Request"), QStringLiteral("Response"));
        return envelopeResposta(resposta, QStringLiteral("xmlns=\"urn:cidade\""),
                                em(QStringLiteral("outputXML"), abrasf.toHtmlEscaped()));
    }

    // Note 901 issued for RPS 15, in the 2.0x or the 1.00 layout. The numbers are those the
    // queries below ask for and compare, so they have to change together.
    QString nfse901() const {
        return GetParam().abrasf2 ? compNfse(QStringLiteral("901"), rps15())
                                  : compNfseCidade(QStringLiteral("901"), QStringLiteral("15"));
    }
};

} // namespace varias_versoes

using varias_versoes::RespostasVariasVersoes;

// Each variant's issue against its city's answers (the good one, the city's messages, a cut answer, an HTML
// page, an empty body and, synchronously, a note of another RPS); then the batch query, the RPS query and the
// cancellation answered in the same form.
TEST_P(RespostasVariasVersoes, EachOperationsAnswerInTheCitysForm) {
    // Goes through all operations of one variant on the same component, one after the other. What
    // an earlier step left in the note list would count in the next, hence the Clear before each
    // query.
    const varias_versoes::Variante& v = GetParam();
    const QString rota = QString::fromLatin1(v.rotaEmissao);
    // The helper gets the wrapping and the issuing as functions and runs them for its series of
    // answers. Its second argument is true for the 1.00 layouts, which in kVariantes are exactly
    // the rows issued with Op::Lote; a 2.0x row with Op::Lote would part the two.
    emitirContraRespostas(
        rota, !v.abrasf2,
        [&](const QString& conteudo) {
            return daCidade(rota, QString::fromLatin1(v.respostaEmissao), conteudo);
        },
        [&] {
            novaNota15();
            nfse->Emitir(QStringLiteral("7"),
                         v.emissao == varias_versoes::Op::Lote       ? TmodoEnvio::meLoteAssincrono
                         : v.emissao == varias_versoes::Op::Sincrono ? TmodoEnvio::meLoteSincrono
                                                                     : TmodoEnvio::meUnitario,
                         false);
        });

    // The batch query stores the note of RPS 15.
    nfse->NotasFiscais().Clear();
    // The note is loaded before the query on purpose. The answer's note belongs to the same RPS,
    // so it must be stored in the one already there: were it appended, the count checked below
    // would be 2.
    novaNota15();
    responderCom(QStringLiteral("ConsultarLote"),
                 daCidade(QStringLiteral("ConsultarLote"), QStringLiteral("ConsultarLoteRpsResposta"),
                          (v.abrasf2 ? QString() : QStringLiteral("<Situacao>4</Situacao>")) +
                              QStringLiteral("<ListaNfse>") + nfse901() + QStringLiteral("</ListaNfse>")));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
    EXPECT_EQ(l.Erros().Count(), 0) << textos(l.Erros());
    // An ASSERT and not an EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");

    // The RPS query: the note read.
    nfse->NotasFiscais().Clear();
    // This time the list is empty when the query runs, so the note checked below can come from
    // nowhere but the answer. Its own number and its RPS number are both compared, as mixing up
    // the two is the likely mistake when reading it.
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 daCidade(QStringLiteral("ConsultarNFSePorRps"), QStringLiteral("ConsultarNfseRpsResposta"),
                          nfse901()));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& p = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(p.Erros().Count(), 0) << textos(p.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().IdentificacaoRps.Numero, "15");

    // The NFS-e query (by number in 1.00, by range in 2.0x): the note read.
    nfse->NotasFiscais().Clear();
    // The two layouts take different routes and answer elements here, yet both end in the same
    // ConsultaNFSe response, so the checks after it are shared. The range 901 to 901 asks for the
    // same single note as the query by number.
    const QString rotaNFSe =
        v.abrasf2 ? QStringLiteral("ConsultarNFSePorFaixa") : QStringLiteral("ConsultarNFSe");
    responderCom(rotaNFSe,
                 daCidade(rotaNFSe,
                          v.abrasf2 ? QStringLiteral("ConsultarNfseFaixaResposta")
                                    : QStringLiteral("ConsultarNfseResposta"),
                          QStringLiteral("<ListaNfse>") + nfse901() + QStringLiteral("</ListaNfse>")));
    if (v.abrasf2)
        nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"));
    else
        nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
    TNFSeConsultaNFSeResponse& c = nfse->WebService().ConsultaNFSe();
    EXPECT_EQ(c.Erros().Count(), 0) << textos(c.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");

    // The cancellation: confirmed with its date, and a refusal as the city's error.
    const QString pedido = QStringLiteral(
        "<Pedido><InfPedidoCancelamento><IdentificacaoNfse><Numero>901</Numero><Cnpj>12345678000195</Cnpj>"
        "<InscricaoMunicipal>123</InscricaoMunicipal><CodigoMunicipio>3550308</CodigoMunicipio>"
        "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento></InfPedidoCancelamento></Pedido>");
    // The 2.0x form gives the date as DataHora under RetCancelamento, the 1.00 form as
    // DataHoraCancelamento under Cancelamento. Both must arrive in the same field,
    // RetCancelamento().DataHora, which is compared below.
    const QString confirmado =
        v.abrasf2
            ? QStringLiteral("<RetCancelamento><NfseCancelamento><Confirmacao>") + pedido +
                  QStringLiteral("<DataHora>2024-03-06T09:00:00-03:00</DataHora></Confirmacao>"
                                 "</NfseCancelamento></RetCancelamento>")
            : QStringLiteral("<Cancelamento><Confirmacao>") + pedido +
                  QStringLiteral("<DataHoraCancelamento>2024-03-06T09:00:00-03:00</DataHoraCancelamento>"
                                 "</Confirmacao></Cancelamento>");
    // erros holds the codes the response must begin with; an empty list stands for a confirmed
    // cancellation.
    struct Cancelamento {
        const char* nome;
        QString conteudo;
        QStringList erros;
    };
    const Cancelamento cancelamentos[] = {
        {"confirmed", confirmado, {}},
        {"refused",
         QStringLiteral("<ListaMensagemRetorno>") +
             mensagem(QStringLiteral("E79"), QStringLiteral("Nota já cancelada")) +
             QStringLiteral("</ListaMensagemRetorno>"),
         {QStringLiteral("E79")}},
    };
    // The confirmed case runs first and the refused one after it on the same response object, so
    // the refusal also has to turn Sucesso back to false.
    for (const Cancelamento& c : cancelamentos) {
        SCOPED_TRACE(c.nome);
        responderCom(
            QStringLiteral("Cancelar"),
            daCidade(QStringLiteral("Cancelar"), QStringLiteral("CancelarNfseResposta"), c.conteudo));
        TInfCancelamento i;
        i.NumeroNFSe = QStringLiteral("901");
        i.CodCancelamento = QStringLiteral("1");
        nfse->CancelarNFSe(i);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // A refusal may be followed by the family's note that no confirmation came.
        const QStringList erros = codigos(r.Erros());
        // Compares just the leading codes: with E79 expected, a response of E79 and one more code
        // gives mid(0, 1) = E79 and passes. With nothing expected mid(0, 0) is empty whatever the
        // response holds, so for the confirmed case it is the next line that notices an unwanted
        // error.
        EXPECT_EQ(erros.mid(0, c.erros.size()), c.erros) << textos(r.Erros());
        EXPECT_EQ(erros.isEmpty(), c.erros.isEmpty()) << textos(r.Erros());
        EXPECT_EQ(r.Sucesso, c.erros.isEmpty());
        // Only the confirmation carries a date. In ISO form Qt writes the offset just for times
        // that have one, so the "-03:00" shows that the zone was read and kept, and not turned
        // into local time.
        if (c.erros.isEmpty())
            EXPECT_EQ(r.RetCancelamento().DataHora.toString(Qt::ISODate), "2024-03-06T09:00:00-03:00");
    }
}

INSTANTIATE_TEST_SUITE_P(Variantes, RespostasVariasVersoes, ::testing::ValuesIn(varias_versoes::kVariantes));

// --- the writers' switches
// ----------------------------------------------------------------------------------

namespace varias_versoes {

// One writing case: a provider, its switches, a change to the standard note, and what the RPS must
// and must not contain. ajustar runs after the common filling, so it can also take values away.
struct Escrita {
    const char* nome;
    const char* classe;
    const char* pacote;
    const char* params; // the city's Params
    std::function<void(TNFSe&)> ajustar;
    // These are regular expressions and not plain texts: ".*" spans what lies between two
    // elements, "{3}" counts repeats, and the dot in "5.00" would match any character.
    QStringList presentes, ausentes; // patterns of the RPS written
};

void PrintTo(const Escrita& e, std::ostream* os) {
    *os << e.nome;
}

// Adds numbered items whose quantity equals their position: item 2 is "Item 2" with quantity 2. A
// swap or a loss of items therefore shows in the output, while the unit price stays at 10.5 to
// test the "10.50" format.
void itens(TNFSe& n, int quantos) {
    for (int i = 0; i < quantos; ++i) {
        TItemServicoCollectionItem* it = n.Servico.ItemServico.New();
        it->Descricao = QStringLiteral("Item %1").arg(i + 1);
        it->Quantidade = i + 1;
        it->ValorUnitario = 10.5;
    }
}

// Many rows come in pairs that differ in one condition, so that the second shows what the first
// depends on: the same provider with and without a switch, or with another city. The notes start
// from preencherNotaAbrasf and not novaNota15, so they have no items unless a row adds them.
const std::vector<Escrita> kEscritas = {
    {"Pronim 1.00: every value written, the rate only when set, the retained ISS after the net value",
     "TRUVeNFSeProviderPronim",
     "nfse/PRONIN",
     "",
     [](TNFSe& n) {
         // A zero rate must leave the Aliquota element out, while the other zero values are still
         // written as "0.00". The two amounts below are there to place ValorIssRetido: right after
         // the net value, and not after ValorIss.
         n.Servico.Valores.Aliquota = 0;
         n.Servico.Valores.ValorIssRetido = 3;
         n.Servico.Valores.ValorLiquidoNfse = 97;
     },
     {"<ValorPis>0.00</ValorPis>", "<ValorCsll>0.00</ValorCsll>", "<OutrasRetencoes>0.00</OutrasRetencoes>",
      "<BaseCalculo>0.00</BaseCalculo>", "</ValorLiquidoNfse><ValorIssRetido>3.00</ValorIssRetido>"},
     {"<Aliquota>", "</ValorIss><ValorIssRetido>"}},
    {"Pronim 2.02: an optant of the simplified regime without withheld ISS: the rate, no responsible party",
     "TRUVeNFSeProviderPronim202",
     "nfse/ABRASF/2.02",
     "",
     [](TNFSe& n) {
         // Sets the rate to zero and still expects it, as "0" because this layout drops empty
         // decimals. ResponsavelRetencao is filled although it must not appear: its absence then
         // proves that the writer left it out and not that it was empty.
         n.Servico.Valores.Aliquota = 0;
         n.OptanteSimplesNacional = TnfseSimNao::snSim;
         n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stNormal;
         n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
     },
     {"<Aliquota>0</Aliquota>"},
     {"<ResponsavelRetencao>"}},
    {"Pronim 2.02: a withheld ISS keeps the rate and its responsible party",
     "TRUVeNFSeProviderPronim202",
     "nfse/ABRASF/2.02",
     "",
     [](TNFSe& n) {
         // The opposite of the row before: the ISS is withheld, so the same rtTomador is now
         // written, as "1", and the rate comes from the standard filling.
         n.OptanteSimplesNacional = TnfseSimNao::snNao;
         n.Servico.Valores.IssRetido = TnfseSituacaoTributaria::stRetencao;
         n.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
     },
     {"<Aliquota>", "<ResponsavelRetencao>1</ResponsavelRetencao>"},
     {}},
    {"Pronim 2.02: a customer in the foreign city keeps its country",
     "TRUVeNFSeProviderPronim202",
     "nfse/ABRASF/2.02",
     "",
     [](TNFSe& n) {
         // This city code is what keeps the country in the output, and country 32 is written with
         // four digits, "0032". The next row sets the same country with the standard city and
         // expects no CodigoPais for the customer.
         n.Tomador.Endereco.CodigoMunicipio = QStringLiteral("9999999");
         n.Tomador.Endereco.CodigoPais = 32;
     },
     {"<Tomador>.*<CodigoPais>0032</CodigoPais>"},
     {}},
    {"Pronim 2.02: any other city suppresses the customer's country",
     "TRUVeNFSeProviderPronim202",
     "nfse/ABRASF/2.02",
     "",
     [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 32; },
     {},
     {"<Tomador>.*<CodigoPais>"}},
    {"Pronim 2.02: decimals suppressed",
     "TRUVeNFSeProviderPronim202",
     "nfse/ABRASF/2.02",
     "",
     [](TNFSe&) {},
     {"<ValorServicos>100</ValorServicos>"},
     {"<ValorServicos>100.00"}},
    {"Pronim 2.02: NaoSuprimirDecimais keeps them",
     "TRUVeNFSeProviderPronim202",
     "nfse/ABRASF/2.02",
     "NaoSuprimirDecimais:",
     [](TNFSe&) {},
     {"<ValorServicos>100.00</ValorServicos>"},
     {}},
    {"SimplISS 1.00: three items, three groups in order",
     "TRUVeNFSeProviderSimplISS",
     "nfse/SIMPLISS",
     "",
     [](TNFSe& n) { itens(n, 3); },
     {"(<nfse:ItensServico>.*){3}",
      "<nfse:Discriminacao>.*<nfse:ItensServico><nfse:Descricao>Item 1</nfse:Descricao><nfse:Quantidade>1.00"
      "</nfse:Quantidade><nfse:ValorUnitario>10.50</nfse:ValorUnitario></nfse:ItensServico>.*Item 2.*Item 3"},
     {"(<nfse:ItensServico>.*){4}"}},
    {"SimplISS 2.03: the rate with two decimals",
     "TRUVeNFSeProviderSimplISS203",
     "nfse/ABRASF/2.03",
     "",
     [](TNFSe&) {},
     {"<Aliquota>5.00</Aliquota>", "<ValorDeducoes>0.00</ValorDeducoes>"},
     {}},
    {"SimplISS 2.03: Aliquota4Casas, four",
     "TRUVeNFSeProviderSimplISS203",
     "nfse/ABRASF/2.03",
     "Aliquota4Casas:",
     [](TNFSe&) {},
     {"<Aliquota>5.0000</Aliquota>"},
     {}},
    {"Tiplan 1.00: item 1.05 as its digits",
     "TRUVeNFSeProviderTiplan",
     "nfse/TIPLAN",
     "",
     [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("1.05"); },
     {"<ItemListaServico>0105</ItemListaServico>"},
     {}},
    {"Tiplan 1.00: also with FormatarItemServicoNaoSeAplica",
     "TRUVeNFSeProviderTiplan",
     "nfse/TIPLAN",
     "FormatarItemServicoNaoSeAplica:",
     [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("1.05"); },
     {"<ItemListaServico>0105</ItemListaServico>"},
     {}},
    {"Tiplan 2.03: CST 01 with its rates after the values, the NBS code after the municipal tax code",
     "TRUVeNFSeProviderTiplan203",
     "nfse/TIPLAN",
     "",
     [](TNFSe& n) {
         // The rates are written with two decimals, so 7.6 becomes "7.60", and the NBS code loses
         // its dots: "1.2345.67.89" becomes "123456789". The municipal code is set because the
         // expected text places CodigoNbs directly after it. The "{2}" patterns make sure that no
         // element is written twice.
         n.Servico.Valores.tribFed.CST = TCST::cst01;
         n.Servico.Valores.AliquotaPis = 1.65;
         n.Servico.Valores.AliquotaCofins = 7.6;
         n.Servico.CodigoTributacaoMunicipio = QStringLiteral("1401");
         n.Servico.CodigoNBS = QStringLiteral("1.2345.67.89");
     },
     {"<SituacaoTributariaPISCOFINS>01</SituacaoTributariaPISCOFINS><AliquotaPis>1.65</AliquotaPis>"
      "<AliquotaCofins>7.60</AliquotaCofins></Valores>",
      "<CodigoTributacaoMunicipio>1401</CodigoTributacaoMunicipio><CodigoNbs>123456789</CodigoNbs>"
      "<Discriminacao>"},
     {"<IBSCBS>", "(<AliquotaPis>.*){2}", "(<CodigoNbs>.*){2}"}},
    {"Tiplan 2.03: CST 08 adds nothing",
     "TRUVeNFSeProviderTiplan203",
     "nfse/TIPLAN",
     "",
     [](TNFSe& n) {
         // The rate is filled although nothing may be written, so it is the CST that suppresses
         // the group. The row after this one shows the other side: with CST 01 and no rates the
         // situation stays and just the rates go.
         n.Servico.Valores.tribFed.CST = TCST::cst08;
         n.Servico.Valores.AliquotaPis = 1.65;
     },
     {},
     {"SituacaoTributariaPISCOFINS", "<AliquotaPis>", "<AliquotaCofins>"}},
    {"Tiplan 2.03: zero rates leave out the rates, not the situation",
     "TRUVeNFSeProviderTiplan203",
     "nfse/TIPLAN",
     "",
     [](TNFSe& n) { n.Servico.Valores.tribFed.CST = TCST::cst01; },
     {"<SituacaoTributariaPISCOFINS>01</SituacaoTributariaPISCOFINS></Valores>"},
     {"<AliquotaPis>", "<AliquotaCofins>"}},
    {"Tiplan 2.03: the IBS/CBS group once its classification is filled, at the end of the service",
     "TRUVeNFSeProviderTiplan203",
     "nfse/TIPLAN",
     "",
     [](TNFSe& n) {
         // The expected text fixes the whole group and its place, after ExigibilidadeISS and
         // before the end of Servico. The situation is set by its enum value, so the pattern asks
         // merely for three digits there; the indicator and the classification must come out as
         // given.
         n.IBSCBS.cIndOp = QStringLiteral("100301");
         n.IBSCBS.ConsumoPessoal = TIndicador::tiSim;
         n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS(1);
         n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
     },
     {"</ExigibilidadeISS><IBSCBS><OperacaoUsoConsumoPessoal>1</OperacaoUsoConsumoPessoal>"
      "<Operacao>100301</Operacao><ValoresTributos><SituacaoTributaria>[0-9]{3}</SituacaoTributaria>"
      "<ClassificacaoTributaria>000001</ClassificacaoTributaria></ValoresTributos></IBSCBS></Servico>"},
     {}},
};

// Has no SetUp of its own: the test builds the provider itself, because it needs the object
// returned to set its switches and to write with it.
class EscritaVariasVersoes : public VariasVersoes, public ::testing::WithParamInterface<Escrita> {};

} // namespace varias_versoes

using varias_versoes::EscritaVariasVersoes;

TEST_P(EscritaVariasVersoes, TheRpsWritten) {
    const varias_versoes::Escrita& e = GetParam();
    auto p = montarClasse(QString::fromLatin1(e.classe), QString::fromLatin1(e.pacote));
    // The row's switches replace all Params of the provider, so an empty text means that none is
    // on. They are set before anything is written, since the expected text depends on them.
    TRUVeNFSeXConfigParams params;
    params.SetAsString(QString::fromLatin1(e.params));
    p->GetConfigGeral().Params() = params;
    TNFSe n;
    preencherNotaAbrasf(n);
    e.ajustar(n);
    conferirRps(*p, n, e.presentes, e.ausentes);
}

INSTANTIATE_TEST_SUITE_P(Casos, EscritaVariasVersoes, ::testing::ValuesIn(varias_versoes::kEscritas));

// --- peculiar cases
// -------------------------------------------------------------------------------------------

using varias_versoes::VariasVersoes;

// Pronim sends its messages without a default namespace, so they are written and signed that way: the
// signature verifies on the text received. The package's check still runs, on a copy that declares the
// namespace: a message the package refuses is not sent.
TEST_F(VariasVersoes, PronimChecksTheNamespaceFreeMessageAgainstItsPackageBeforeSending) {
    // Covers one layout with the ABRASF 1 package and one with ABRASF 2, each by its batch
    // operation. The route name is used only to choose the sending mode.
    for (const auto& [classe, pacote, rota] :
         {std::tuple{"TRUVeNFSeProviderPronim", "nfse/PRONIN", "Recepcionar"},
          std::tuple{"TRUVeNFSeProviderPronim202", "nfse/ABRASF/2.02", "RecepcionarSincrono"}}) {
        SCOPED_TRACE(classe);
        montarClasse(QString::fromLatin1(classe), QString::fromLatin1(pacote));
        // Counted after the provider is built and right before the issue, so that the comparison
        // at the end of the loop concerns this attempt alone.
        const size_t antes = sim->requisicoes().size();
        nfse->NotasFiscais().Clear();
        novaNota15();
        nfse->NotasFiscais()[0]->NFSe().Servico.Discriminacao.clear(); // required by the package
        nfse->Emitir(QStringLiteral("7"),
                     QLatin1String(rota) == QLatin1String("Recepcionar") ? TmodoEnvio::meLoteAssincrono
                                                                         : TmodoEnvio::meLoteSincrono,
                     false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        // Exactly one error is accepted, the package's X800, and the next line asks that it name
        // the missing element. An ASSERT, since that line reads the first error.
        ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X800")}) << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("Discriminacao"))) << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// A description holding "]]>" reaches the city intact inside the CDATA body, and the RPS's signature holds.
TEST_F(VariasVersoes, ACdataEndInADescriptionArrivesIntact) {
    montarClasse(QStringLiteral("TRUVeNFSeProviderPronim202"), QStringLiteral("nfse/ABRASF/2.02"));
    novaNota15();
    // A literal "]]>" would close the CDATA section early and cut the message short. The writer
    // turns the ">" into "&gt;", so the city finds "Peca ]]&gt; fim", which an XML parser reads as
    // the original text.
    nfse->NotasFiscais()[0]->NFSe().Servico.Discriminacao = QStringLiteral("Peca ]]> fim");
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<Discriminacao>Peca ]]&gt; fim</Discriminacao>")))
        << q.dados.toStdString();
    // The empty namespace is right for Pronim, whose messages declare none; the escape is already
    // in the signed text, so it must not upset the digest.
    EXPECT_EQ(xmlsec(q.dados, QString()), QString());
}

// SimplISS 1.00's password travels escaped as element text in every request and is masked in every saved
// file and log line; without it nothing is sent.
TEST_F(VariasVersoes, SimplISSPasswordEscapedInTheBodyAndNowhereElse) {
    // Holds three characters that need escaping, so the raw and the escaped form differ: in the
    // body it must read "s&amp;nh&lt;a&quot;x".
    const QString senha = QStringLiteral("s&nh<a\"x");
    nfse->Configuracoes().Geral().Emitente.WSSenha = senha;
    montarClasse(QStringLiteral("TRUVeNFSeProviderSimplISS"), QStringLiteral("nfse/SIMPLISS"));
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    const auto q = aceita(QStringLiteral("ConsultarSituacao"));
    EXPECT_TRUE(QString::fromStdString(q.body).contains(QStringLiteral(
        "<sis:pParam><sis1:P1>usuario</sis1:P1><sis1:P2>s&amp;nh&lt;a&quot;x</sis1:P2></sis:pParam>")))
        << q.body;
    const auto salvos = arquivos();
    // Without this check the loop below would pass on an empty set of files and prove nothing.
    EXPECT_FALSE(salvos.isEmpty());
    // Looks for the raw password, its escaped form and the escaped beginning alone. The last one
    // catches a mask that covers only part of the value, for example one that starts at the second
    // special character.
    for (auto it = salvos.begin(); it != salvos.end(); ++it)
        for (const QString& forma : {senha, senha.toHtmlEscaped(), QStringLiteral("s&amp;nh")})
            EXPECT_FALSE(QString::fromUtf8(it.value()).contains(forma)) << it.key().toStdString();
    for (const QString& l : log)
        EXPECT_FALSE(l.contains(QStringLiteral("nh&lt;a")) || l.contains(senha)) << l.toStdString();

    // Second half of the test: with the password emptied the same query must end in X006 alone,
    // and the number of requests must not grow.
    nfse->Configuracoes().Geral().Emitente.WSSenha.clear();
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
    EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X006")}) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

// The service's wrapper is made from the message written: one whose root is not the operation's own element
// in the provider's namespace is refused, never sent as an empty wrapper.
TEST_F(VariasVersoes, SimplISSRefusesAMessageWithoutItsElement) {
    // The concrete class is needed because the test calls ValidarMensagemSchema directly, without
    // sending. The cast gives null if montarClasse built another type, which the ASSERT after it
    // reports.
    auto p = std::dynamic_pointer_cast<pv::TRUVeNFSeProviderSimplISS>(
        montarClasse(QStringLiteral("TRUVeNFSeProviderSimplISS"), QStringLiteral("nfse/SIMPLISS")));
    ASSERT_NE(p, nullptr);
    // With the package check off, the X800 expected below has to come from the wrapping step
    // itself, and the first message passes although it carries nothing but a Protocolo.
    p->GetConfigSchemas().Validar = false;
    struct Caso {
        const char* mensagem;
        const char* resultado; // null: refused
    };
    // The good message changes its root from nfse to sis and loses the namespace declaration,
    // which the SOAP envelope already makes for that prefix; the inner elements keep theirs. The
    // refused ones are another operation's element, the right name in the wrong namespace, and a
    // text that isn't XML.
    const Caso casos[] = {
        {"<nfse:ConsultarSituacaoLoteRpsEnvio "
         "xmlns:nfse=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\">"
         "<nfse:Protocolo>P</nfse:Protocolo></nfse:ConsultarSituacaoLoteRpsEnvio>",
         "<sis:ConsultarSituacaoLoteRpsEnvio><nfse:Protocolo>P</nfse:Protocolo></"
         "sis:ConsultarSituacaoLoteRpsEnvio>"},
        {"<nfse:ConsultarLoteRpsEnvio xmlns:nfse=\"http://www.sistema.com.br/Nfse/arquivos/nfse_3.xsd\"/>",
         nullptr},
        {"<ConsultarSituacaoLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"/>", nullptr},
        {"não é XML", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
        // The response object is the same in every round, so the X800 of one case would otherwise
        // still be there for the next.
        r.Erros().Clear();
        r.ArquivoEnvio = QString::fromUtf8(c.mensagem);
        // Works in place: it reads the message from ArquivoEnvio and leaves the wrapped one there.
        // A refused message may stay in the field as it was, but must not look like a finished sis
        // wrapper.
        p->ValidarMensagemSchema(r, TMetodo::tmConsultarSituacao);
        if (c.resultado) {
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
            EXPECT_EQ(r.ArquivoEnvio, QString::fromUtf8(c.resultado));
        } else {
            EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X800")});
            EXPECT_FALSE(r.ArquivoEnvio.startsWith(QStringLiteral("<sis:")));
        }
    }
}

// SilTecnologia 2.03: an issue answered with a plain text under "return" ends with that text as its error,
// without code, and stores nothing.
TEST_F(VariasVersoes, SilTecnologiaPlainReturnIsTheError) {
    montarClasse(QStringLiteral("TRUVeNFSeProviderSilTecnologia203"), QStringLiteral("nfse/ABRASF/2.03"));
    // The answer is built by hand because "return" holds a bare sentence here instead of an
    // escaped ABRASF element. It has to be set before the issue that receives it.
    responderCom(QStringLiteral("RecepcionarSincrono"),
                 envelopeResposta(QStringLiteral("ns2:recepcionarLoteRpsSincronoResponse"),
                                  QStringLiteral("xmlns:ns2=\"urn:sil\""),
                                  QStringLiteral("<return>Prestador não habilitado para emissão</return>")));
    novaNota15();
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    TNFSeEmiteResponse& r = nfse->WebService().Emite();
    EXPECT_FALSE(r.Sucesso);
    // The city's text may stand among other errors, so the whole list is searched for it. Where it
    // is found its code must be empty, as the city gave none.
    bool achou = false;
    for (int i = 0; i < r.Erros().Count(); ++i)
        if (r.Erros()[i]->Descricao == QStringLiteral("Prestador não habilitado para emissão")) {
            achou = true;
            EXPECT_EQ(r.Erros()[i]->Codigo, QString());
        }
    EXPECT_TRUE(achou) << textos(r.Erros());
    EXPECT_TRUE(nfse->NotasFiscais()[0]->XmlNfse().isEmpty());
}

// The special-regime table of both SimplISS layouts, both ways.
TEST_F(VariasVersoes, SimplISSRegimeTable) {
    for (const char* classe : {"TRUVeNFSeProviderSimplISS", "TRUVeNFSeProviderSimplISS203"}) {
        SCOPED_TRACE(classe);
        // Both classes get the 2.03 package: the test just converts codes, and no message is held
        // to it.
        auto p = montarClasse(QString::fromLatin1(classe), QStringLiteral("nfse/ABRASF/2.03"));
        // Starts as false so that the first conversion has to set it to true. The unknown code
        // "13" must then set it back to false and give retNenhum, and a regime outside the table,
        // retLucroReal, becomes an empty text.
        bool ok = false;
        EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, QStringLiteral("7")),
                  TnfseRegimeEspecialTributacao::retTribFaturamentoVariavel);
        EXPECT_TRUE(ok);
        EXPECT_EQ(p->RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retImune), "10");
        EXPECT_EQ(p->RegimeEspecialTributacaoDescricao(TnfseRegimeEspecialTributacao::retImune),
                  "10 - Imune");
        EXPECT_EQ(p->StrToRegimeEspecialTributacao(ok, QStringLiteral("13")),
                  TnfseRegimeEspecialTributacao::retNenhum);
        EXPECT_FALSE(ok);
        EXPECT_EQ(p->RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao::retLucroReal), QString());
    }
}

// SimplISS 1.00: 1000 items are all written with the alert naming the maximum; two items go to the INI form
// as Itens001 and Itens002 and come back.
TEST_F(VariasVersoes, SimplISSItemsLimitAndIniForm) {
    auto p = montarClasse(QStringLiteral("TRUVeNFSeProviderSimplISS"), QStringLiteral("nfse/SIMPLISS"));
    TNFSe n;
    preencherNotaAbrasf(n);
    // One more than the maximum of 999. The limit is a warning and not a cut: all 1000 groups must
    // be in the XML, and the excess shows in alertas alone.
    varias_versoes::itens(n, 1000);
    QString xml, alertas;
    p->GerarXml(n, xml, alertas);
    EXPECT_EQ(xml.count(QStringLiteral("<nfse:ItensServico>")), 1000);
    EXPECT_TRUE(
        alertas.contains(QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 999")))
        << alertas.toStdString();

    TNFSe dois;
    preencherNotaAbrasf(dois);
    varias_versoes::itens(dois, 2);
    const QString ini = p->GerarIni(dois);
    EXPECT_TRUE(ini.contains(QStringLiteral("[Itens001]")) && ini.contains(QStringLiteral("[Itens002]")));
    EXPECT_FALSE(ini.contains(QStringLiteral("[Itens003]")));
    // Starts empty, so both items found after LerIni must come from the INI text. The second one
    // is compared because it would be lost or wrong if the numbered sections were read over one
    // another.
    TNFSe lida;
    ASSERT_TRUE(p->LerIni(ini, lida));
    ASSERT_EQ(lida.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(lida.Servico.ItemServico[1]->Descricao, "Item 2");
    EXPECT_EQ(lida.Servico.ItemServico[1]->Quantidade, 2);
    EXPECT_EQ(lida.Servico.ItemServico[1]->ValorUnitario, 10.5);
}

// SimplISS 2.03: a note without other information of its own takes its service's, with the city's "<br>" as
// CR LF; one that has its own keeps it.
TEST_F(VariasVersoes, SimplISSOtherInformationFromTheService) {
    auto p = montarClasse(QStringLiteral("TRUVeNFSeProviderSimplISS203"), QStringLiteral("nfse/ABRASF/2.03"));
    // The line break is escaped, so it is part of the element's text and not a child element. The
    // reader turns this "<br>" into CR LF.
    const QString servico = QStringLiteral("<OutrasInformacoes>linha 1&lt;br&gt;linha 2</OutrasInformacoes>");
    // In the second pair both the note and its service carry a text, so that one shows which of
    // them wins; the first has just the service's.
    for (const auto& [propria, esperado] :
         {std::pair{QString(), QStringLiteral("linha 1\r\nlinha 2")},
          std::pair{QStringLiteral("<OutrasInformacoes>da nota</OutrasInformacoes>"),
                    QStringLiteral("da nota")}}) {
        QString xml = compNfse(QStringLiteral("901"), rps15());
        // Both insertions hang on texts of the fixture's note. If the first were no longer found,
        // replace would change nothing and the expected text would be missing.
        xml.replace(QStringLiteral("<ExigibilidadeISS>1</ExigibilidadeISS>"),
                    QStringLiteral("<ExigibilidadeISS>1</ExigibilidadeISS>") + servico);
        xml.replace(QStringLiteral("<ValoresNfse>"), propria + QStringLiteral("<ValoresNfse>"));
        TNFSe n;
        TtpXML tipo;
        QString tratado;
        ASSERT_TRUE(p->LerXML(xml, n, tipo, tratado));
        EXPECT_EQ(n.OutrasInformacoes, esperado);
    }
}

// SimplISS 2.03 writes the note's other information inside the service, after the ISS requirement, where
// its city reads it back; the ABRASF 2.03 package it validates against has no place for it, so a batch with
// it goes to the city unchecked, and one without it is held to the package.
TEST_F(VariasVersoes, SimplISS203OtherInformationInTheService) {
    montarClasse(QStringLiteral("TRUVeNFSeProviderSimplISS203"), QStringLiteral("nfse/ABRASF/2.03"));
    // The empty text runs first and shows that the element isn't written without content; the
    // second round is the one the package has no place for.
    for (const QString& outras : {QString(), QStringLiteral("Pedido 77")}) {
        SCOPED_TRACE(outras.toStdString());
        nfse->NotasFiscais().Clear();
        novaNota15();
        nfse->NotasFiscais()[0]->NFSe().OutrasInformacoes = outras;
        const auto antes = sim->requisicoes().size();
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        // Only the package's refusal is ruled out here. Other errors don't stop the test, as it is
        // about the request, and the next check demands that exactly one was sent.
        EXPECT_FALSE(codigos(nfse->WebService().Emite().Erros()).contains(QStringLiteral("X800")))
            << textos(nfse->WebService().Emite().Erros());
        ASSERT_EQ(sim->requisicoes().size(), antes + 1);
        if (outras.isEmpty()) {
            EXPECT_FALSE(
                aceita(QStringLiteral("Recepcionar")).dados.contains(QStringLiteral("OutrasInformacoes")));
            continue;
        }
        // The element must follow ExigibilidadeISS directly. What comes next is either
        // MunicipioIncidencia or the end of the service, as the former may be missing.
        EXPECT_TRUE(sim->requisicoes().back().dados.contains(QRegularExpression(
            QStringLiteral("</ExigibilidadeISS><OutrasInformacoes>Pedido 77</OutrasInformacoes>"
                           "(<MunicipioIncidencia>|</Servico>)"))))
            << sim->requisicoes().back().dados.toStdString();
    }
}

// Every variant names the missing address of the environment before anything is sent.
TEST_F(VariasVersoes, AMissingAddressIsNamedBeforeSending) {
    for (const varias_versoes::Variante& v : varias_versoes::kVariantes) {
        SCOPED_TRACE(v.classe);
        auto p = montarClasse(QString::fromLatin1(v.classe), QString::fromLatin1(v.pacote));
        // The addresses are cleared on the provider just built, so this has to be repeated in each
        // round, after montarClasse. The query needs ConsultarLote; the environment is switched to
        // production because that is where they were emptied.
        p->GetConfigWebServices().Producao().ConsultarLote.clear();
        p->GetConfigWebServices().Producao().Recepcionar.clear();
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        // Searches within all error texts together, since other errors may stand beside this one.
        EXPECT_NE(textos(r.Erros()).find(
                      "Não informado a URL de Produção, favor entrar em contato com a Prefeitura "
                      "ou Provedor."),
                  std::string::npos)
            << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
        // Puts the test environment back, so that the next provider is built under the same
        // setting as the first.
        nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    }
}

// The versions no class serves get the manager's message naming system and version.
TEST(VariasVersoesGerenciador, VersionsWithoutAClassAreNamed) {
    // Checks just the part naming system and version, so the rest of the manager's sentence can
    // change without breaking this test.
    EXPECT_TRUE(TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::proSilTecnologia,
                                                             TVersaoNFSe::ve201, false)
                    .contains(QStringLiteral("proSilTecnologia na versão 2.01")));
    EXPECT_TRUE(
        TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::proTiplan, TVersaoNFSe::ve101, false)
            .contains(QStringLiteral("proTiplan na versão 1.01")));
}

// The shipped table: the list's Pronim, SimplISS and Tiplan cities with their provider only (the sections
// send them to the own APIs, which do not answer at the list's SOAP services): no address, no version of
// their own.
TEST(VariasVersoesTabelaCidades, TheListsCitiesWithTheirProviderOnly) {
    const TabelaCidades& t = TabelaCidadesDoPrograma();
    QMap<QString, QStringList> por;
    // City sections are named by their numeric code, such as "2611606", while a provider section
    // such as "Tiplan" gives 0 in toInt and is passed over. Sections without a Provedor key are
    // left out as well.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    // Exact counts, so adding or moving a city of these providers in the shipped table means
    // updating them here. They also guarantee that the loop over the cities further down has
    // something to check.
    EXPECT_EQ(por.value("Pronim").size(), 38);
    EXPECT_EQ(por.value("SimplISS").size(), 12);
    EXPECT_EQ(por.value("Tiplan").size(), 6);
    EXPECT_TRUE(por.value("SilTecnologia").isEmpty());
    // The version and the "APIPropria:|" switch stand in the provider's section and apply to its
    // cities. A city may hold just its name, state and provider: any further key, such as an
    // address or a version, fails the test.
    for (const char* p : {"Pronim", "SimplISS", "Tiplan"}) {
        EXPECT_EQ(t.ReadString(QLatin1String(p), QStringLiteral("Versao")), QStringLiteral("1.01")) << p;
        EXPECT_TRUE(t.ReadString(QLatin1String(p), QStringLiteral("Params"))
                        .startsWith(QLatin1String("APIPropria:|")))
            << p;
        for (const QString& c : por.value(p))
            for (const QString& k : t.ReadSection(c))
                EXPECT_TRUE(k == QLatin1String("Nome") || k == QLatin1String("UF") ||
                            k == QLatin1String("Provedor"))
                    << c.toStdString() << " " << k.toStdString();
    }
    EXPECT_EQ(t.ReadString("2611606", "Provedor"), "Tiplan");
}

// Tiplan 2.03's package predates its PIS/COFINS and IBS/CBS elements: a note with them is held to the package
// without them and sent with them; a note the package refuses for anything else is still not sent.
TEST_F(VariasVersoes, TiplanSendsItsAdditionsHeldToThePackageWithoutThem) {
    montarClasse(QStringLiteral("TRUVeNFSeProviderTiplan203"), QStringLiteral("nfse/TIPLAN"));
    // Both rounds carry the same additions. The second also lacks the description, which shows
    // that leaving the additions out of the check doesn't turn the check off.
    for (const bool valida : {true, false}) {
        SCOPED_TRACE(valida ? "valid otherwise" : "no description");
        nfse->NotasFiscais().Clear();
        novaNota15();
        TNFSe& n = nfse->NotasFiscais()[0]->NFSe();
        // CST 01 with a PIS rate brings out the PIS/COFINS elements and the classification the
        // IBS/CBS group, as the Tiplan rows of kEscritas show. Both kinds must be present for the
        // package check to have something to set aside.
        n.Servico.Valores.tribFed.CST = TCST::cst01;
        n.Servico.Valores.AliquotaPis = 1.65;
        n.IBSCBS.cIndOp = QStringLiteral("100301");
        n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
        if (!valida)
            n.Servico.Discriminacao.clear();
        const size_t antes = sim->requisicoes().size();
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        if (!valida) {
            EXPECT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X800")}) << textos(r.Erros());
            EXPECT_EQ(sim->requisicoes().size(), antes);
            continue;
        }
        // An ASSERT because the next line takes the last request: without a new one it would read
        // an older message, or fail on an empty list.
        ASSERT_EQ(sim->requisicoes().size(), antes + 1) << textos(r.Erros());
        const QString dados = sim->requisicoes().back().dados;
        EXPECT_TRUE(
            dados.contains(QStringLiteral("<SituacaoTributariaPISCOFINS>01</SituacaoTributariaPISCOFINS>")))
            << dados.toStdString();
        EXPECT_TRUE(
            dados.contains(QStringLiteral("<ClassificacaoTributaria>000001</ClassificacaoTributaria>")));
    }
}
