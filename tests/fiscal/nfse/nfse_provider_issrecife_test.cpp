// ISSRecife and ISSRio against the simulated cities of their fixture folders: every request escaped inside
// "inputXML" under the city's service namespace, the one-request generation of every RPS in the city's
// final namespaces (held to the city's package by the route, its signatures verified on the bytes the city
// received), and the generation answers stored whole or not at all.

#include "formas_resposta.h"
#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_dbseller.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issrecife.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_dbseller204.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// Serves both cities: the root namespace of most simulated answers, the ns2 declaration in
// Recife's generation, and the namespace redeclared on InfRps in Rio's. DBSeller204's answers use
// kNs2 instead.
const QString kNsAbrasf1 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");
// Recife's generation has this as the default namespace of its root, so the unprefixed InfRps
// inherits it. That is why the signature check for Recife is given this value and the one for Rio
// is given kNsAbrasf1.
const QString kNsRecife =
    QStringLiteral("http://nfse.recife-teste.example/WSNacional/XSD/1/nfse_recife_v01.xsd");
const QString kNsRio = QStringLiteral("http://notacarioca.rio.gov.br/WSNacional/XSD/1/nfse_pcrj_v01.xsd");
// The closing slash matters: the expected SOAP action is this string with the operation name
// appended directly, and the same string, slash included, is the xmlns of the request and answer
// elements.
const QString kServicoRecife = QStringLiteral("http://nfse.recife-teste.example/WSNacional/nfse.asmx/");
const QString kServicoRio = QStringLiteral("http://ws.rio-teste.example/nfse/");

// The city's answer: the ABRASF answer escaped once inside "outputXML".
std::string respostaInputXml(const QString& servico, const QString& operacao, const QString& abrasf) {
    // The whole ABRASF answer becomes text: toHtmlEscaped turns its "<" into "&lt;", so the outer
    // envelope holds one text node and the provider has to unescape before it can parse. With
    // operacao "GerarNfse" the wrapper element is GerarNfseResponse.
    return envelopeResposta(operacao + QStringLiteral("Response"), QStringLiteral("xmlns=\"") + servico + '"',
                            QStringLiteral("<outputXML>") + abrasf.toHtmlEscaped() +
                                QStringLiteral("</outputXML>"));
}

// Used for Rio's answers as well, despite the name: both cities answer in ABRASF's namespace, and
// what differs is the content passed in, a ListaNfse for Recife and a bare CompNfse for Rio.
QString gerarRespostaRecife(const QString& conteudo) {
    return QStringLiteral("<GerarNfseResposta xmlns=\"") + kNsAbrasf1 + QStringLiteral("\">") + conteudo +
           QStringLiteral("</GerarNfseResposta>");
}

// A returned NFS-e of the RPS given (none: the RPS block left out).
QString compNfseRecife(const QString& numero, const QString& rps) {
    // The number drives the rest of the note: "901" gives Id "nfse901" and verification code
    // "CV901", which nota901Lida looks for later. An empty rps leaves out the whole
    // IdentificacaoRps block, not just its number, which is how the cases build a note that can't
    // be tied to an RPS.
    return QStringLiteral("<CompNfse><Nfse><InfNfse Id=\"nfse") + numero + QStringLiteral("\"><Numero>") +
           numero + QStringLiteral("</Numero><CodigoVerificacao>CV") + numero +
           QStringLiteral("</CodigoVerificacao><DataEmissao>2024-03-06T08:00:00</DataEmissao>") +
           (rps.isEmpty()
                ? QString()
                : QStringLiteral("<IdentificacaoRps><Numero>") + rps +
                      QStringLiteral("</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>")) +
           QStringLiteral("<NaturezaOperacao>1</NaturezaOperacao><Servico><Valores><ValorServicos>100.00"
                          "</ValorServicos></Valores><ItemListaServico>1401</ItemListaServico><Discriminacao>"
                          "Conserto</Discriminacao><CodigoMunicipio>2611606</CodigoMunicipio></Servico>"
                          "</InfNfse></Nfse></CompNfse>");
}

class CidadeInputXml : public CidadeDoProvedor {
protected:
    // Mounts Recife and then points the schema folder at the one in its own fixture; rio() keeps
    // the folder montar leaves. Both set prov and servico together, since recebida() builds the
    // action and namespace it expects from servico.
    void recife() {
        prov = montar<pv::TRUVeNFSeProviderISSRecife>(QStringLiteral("TRUVeNFSeProviderISSRecife"),
                                                      QStringLiteral("nfse/CARIOCA"));
        nfse->Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderISSRecife/esquema")));
        servico = kServicoRecife;
    }
    void rio() {
        prov = montar<pv::TRUVeNFSeProviderISSRio>(QStringLiteral("TRUVeNFSeProviderISSRio"),
                                                   QStringLiteral("nfse/CARIOCA"));
        servico = kServicoRio;
    }
    // Adds a note to the list with the shared ABRASF data and then overrides its RPS number, so
    // several notes in one test differ by number and can be found again by it. The overrides must
    // follow preencherNotaAbrasf, which fills the same record.
    TNotaFiscal* nota(int numero) {
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        n->NFSe().IdentificacaoRps.Numero = QString::number(numero);
        n->NFSe().Servico.CodigoTributacaoMunicipio = QStringLiteral("140101");
        return n;
    }
    // meUnitario is what selects the generation operation instead of the batch; the batch half of
    // the Rio test uses meLoteAssincrono and reaches another route.
    TNFSeEmiteResponse& gerar() { return emitirLote(TmodoEnvio::meUnitario, QStringLiteral("12")); }
    // The generation as the city received it: its request element in the service namespace, the action
    // that namespace and "GerarNfse", the message escaped inside "inputXML".
    QString recebida() {
        // The route is keyed "GerarNFSe" while the action on the wire is "GerarNfse". The two
        // spellings are separate strings and neither can stand in for the other.
        const auto q = aceita(QStringLiteral("GerarNFSe"));
        EXPECT_EQ(QString::fromStdString(q.soapAction), servico + QStringLiteral("GerarNfse"));
        // Looks at the raw body, where the message is still escaped. Finding "&lt;GerarNfseEnvio"
        // right after the inputXML tag also shows that no XML declaration was put in front of it.
        EXPECT_TRUE(
            QString::fromStdString(q.body).contains(QStringLiteral("<GerarNfseRequest xmlns=\"") + servico +
                                                    QStringLiteral("\"><inputXML>&lt;GerarNfseEnvio")))
            << q.body;
        // Unlike the raw body, dados is the message already unescaped, so callers compare it with
        // plain XML and verify signatures on it.
        return q.dados;
    }
    // The provider mounted last. Tests change its configuration between mounting and sending, so a
    // change made before a second recife() or rio() is not carried over to the new provider.
    std::shared_ptr<TRUVeNFSeXProvider> prov;
    QString servico;
};

// Any of the five in the city of its fixture folder, by class name.
class CincoProvedores : public CidadeDoProvedor {
protected:
    // Chooses by the end of the class name. "DBSeller204" does not end in "DBSeller", so those two
    // tests can't catch each other's names. A name that matches none of the four falls through to
    // ISSRio, so a new class needs its own branch here or it would silently be tested as Rio.
    std::shared_ptr<TRUVeNFSeXProvider> montarClasse(const QString& c) {
        if (c.endsWith(QLatin1String("DBSeller204")))
            return montar<pv::TRUVeNFSeProviderDBSeller204>(c, QStringLiteral("nfse/ABRASF/2.04"));
        if (c.endsWith(QLatin1String("DBSeller")))
            return montar<pv::TRUVeNFSeProviderDBSeller>(c, QStringLiteral("nfse/ABRASF/1.00"));
        if (c.endsWith(QLatin1String("Contass")))
            return montar<pv::TRUVeNFSeProviderContass>(c, QStringLiteral("nfse/ABRASF/1.00"));
        if (c.endsWith(QLatin1String("ISSRecife")))
            return montar<pv::TRUVeNFSeProviderISSRecife>(c, QStringLiteral("nfse/CARIOCA"));
        return montar<pv::TRUVeNFSeProviderISSRio>(c, QStringLiteral("nfse/CARIOCA"));
    }
};

} // namespace

// Recife: three RPS in list order in one message, the city's layout namespace as the default and ABRASF's
// under ns2, no declarations or line breaks inside; every RPS signature verifies on what the city got.
TEST_F(CidadeInputXml, RecifeGeneratesThreeRpsInOneMessage) {
    recife();
    // Three notes are about to go in one message. With a limit of one the generation would be
    // refused with X003, as the Rio case in GenerationRefusedBeforeSending shows.
    prov->GetConfigGeral().NumMaxRpsGerar = 3;
    // Asks for a signature on the RPS of a generation; the xmlsec check at the end depends on it.
    prov->GetConfigAssinar().RpsGerarNFSe = true;
    // The CR LF inside the description is deliberate: it gives the later checks for line breaks
    // real data to catch, beyond any breaks between elements.
    for (int i = 15; i <= 17; ++i)
        nota(i)->NFSe().Servico.Discriminacao = QStringLiteral("Conserto\r\nde motor");
    gerar();
    const QString dados = recebida();
    // Pins the order of the two declarations as well as their values, and that InfRps carries no
    // xmlns of its own: its first attribute is already Id.
    EXPECT_TRUE(dados.startsWith(QStringLiteral("<GerarNfseEnvio xmlns:ns2=\"") + kNsAbrasf1 +
                                 QStringLiteral("\" xmlns=\"") + kNsRecife +
                                 QStringLiteral("\"><Rps><InfRps Id=")))
        << dados.toStdString();
    EXPECT_EQ(dados.count(QStringLiteral("<Rps>")), 3);
    // The trailing "<" closes the match on the full number, so 15 can't be mistaken for a longer
    // number that starts with the same digits.
    const qsizetype a = dados.indexOf(QStringLiteral("<Numero>15<")),
                    b = dados.indexOf(QStringLiteral("<Numero>16<")),
                    c = dados.indexOf(QStringLiteral("<Numero>17<"));
    // One condition covers absence and order. A missing number gives -1: for a it fails a > 0, and
    // for b or c it fails the comparison with the position before it.
    EXPECT_TRUE(a > 0 && a < b && b < c) << dados.toStdString();
    EXPECT_FALSE(dados.contains(QStringLiteral("<?xml")));
    EXPECT_FALSE(dados.contains(QLatin1Char('\n')));
    EXPECT_FALSE(dados.contains(QLatin1Char('\r')));
    // An empty string is the passing result; anything else is shown as the reason for failure. The
    // namespace is Recife's own because InfRps takes the default one from the root.
    EXPECT_EQ(xmlsec(dados, kNsRecife), QString());
}

// Rio: the city's layout namespace on the root, ABRASF's on InfRps, held to the city's package and signed as
// sent; the batch keeps the family's message.
TEST_F(CidadeInputXml, RioGeneratesOneRpsAndKeepsTheBatch) {
    rio();
    prov->GetConfigAssinar().RpsGerarNFSe = true;
    nota(15);
    gerar();
    const QString dados = recebida();
    // The mirror image of Recife: there is no ns2 prefix, and InfRps declares ABRASF's namespace
    // itself, so the elements below it leave the city's namespace.
    EXPECT_TRUE(dados.startsWith(QStringLiteral("<GerarNfseEnvio xmlns=\"") + kNsRio +
                                 QStringLiteral("\"><Rps><InfRps xmlns=\"") + kNsAbrasf1 +
                                 QStringLiteral("\" Id=")))
        << dados.toStdString();
    EXPECT_EQ(xmlsec(dados, kNsAbrasf1), QString());

    // Note 15 is still in the list after the generation and would otherwise go into the batch with
    // note 16.
    nfse->NotasFiscais().Clear();
    nota(16);
    nfse->Emitir(QStringLiteral("13"), TmodoEnvio::meLoteAssincrono, false);
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(QString::fromStdString(q.soapAction), kServicoRio + QStringLiteral("RecepcionarLoteRps"));
    // The batch puts ABRASF's namespace on the root, so InfRps needs no declaration of its own.
    // The two checks that follow make sure the namespace handling of the generation doesn't leak
    // into this message.
    EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<EnviarLoteRpsEnvio xmlns=\"") + kNsAbrasf1))
        << q.dados.toStdString();
    EXPECT_FALSE(q.dados.contains(QStringLiteral("<InfRps xmlns"))) << q.dados.toStdString();
    EXPECT_FALSE(q.dados.contains(kNsRio)) << q.dados.toStdString();
}

// What stops a generation before anything is written or sent: too many RPS, none, and (Recife) a city
// table without the city's layout namespace.
TEST_F(CidadeInputXml, GenerationRefusedBeforeSending) {
    // Rio's limit is left as mounted, one RPS, and two notes are added to exceed it. The full text
    // is compared because it carries both the limit, 1, and the current quantity, 2.
    rio();
    nota(15);
    nota(16);
    TNFSeEmiteResponse& dois = gerar();
    EXPECT_EQ(textos(dois.Erros()),
              "X003: Conjunto de RPS transmitidos (máximo de 1 RPS) excedido. Quantidade atual: 2");
    EXPECT_FALSE(dois.Sucesso);
    nfse->NotasFiscais().Clear();
    // With the list emptied, the same call must end in X002 alone instead of sending a message
    // without RPS.
    EXPECT_EQ(codigos(gerar().Erros()), QStringList{QStringLiteral("X002")});
    // Covers both refusals above at once: neither the excess nor the empty list may leave a
    // request in the simulator.
    EXPECT_TRUE(sim->requisicoes().empty());

    recife();
    // Cleared after mounting, since mounting is what provides the city's values. This is the
    // layout namespace for the message, distinct from the service namespace NameSpace that the
    // last test of the file clears.
    prov->GetConfigWebServices().Homologacao().XMLNameSpace.clear();
    nota(15);
    TNFSeEmiteResponse& semNs = gerar();
    // Fatal on purpose: the next line indexes the first error and must not run on an empty list.
    ASSERT_EQ(semNs.Erros().Count(), 1);
    EXPECT_TRUE(semNs.Erros()[0]->Descricao.contains(QStringLiteral("HomXMLNameSpace")))
        << textos(semNs.Erros());
    EXPECT_TRUE(sim->requisicoes().empty());
}

// The generation answers: each one the right notes or one clear error, nothing half-stored.
TEST_F(CidadeInputXml, GenerationAnswers) {
    // One answer of the city and the state expected after it. The counts in notas include the
    // notes the loop adds first, two for Recife and one for Rio, so an answer for an unknown RPS
    // 99 is expected to give 3 and 2.
    struct Caso {
        const char* nome;
        bool recife;
        QString abrasf; // the ABRASF answer; empty: `bruto` is the whole body
        std::string bruto;
        // Expected codes in order. When X999 is the sole entry, the loop checks that there is
        // exactly one error and leaves its code uncompared; descricao, where filled, then pins the
        // text.
        QStringList erros;
        int notas;             // notes in the list afterwards
        bool nota15;           // note 15 holds its NFS-e
        const char* descricao; // the first error's text contains it
    };
    const QString dois = QStringLiteral("<ListaNfse>") + compNfseRecife("901", "15") +
                         compNfseRecife("902", "16") + QStringLiteral("</ListaNfse>");
    // A complete two-note answer from which the cut case drops the last 80 bytes. The closing tag
    // of the envelope goes with them, so the XML is no longer well formed, although it still
    // starts like a good answer.
    const std::string cortada = respostaInputXml(kServicoRecife, "GerarNfse", gerarRespostaRecife(dois));
    const std::vector<Caso> casos = {
        {"Recife: two notes stored", true, gerarRespostaRecife(dois), {}, {}, 2, true, ""},
        {"Recife: no list",
         true,
         gerarRespostaRecife("<Protocolo>P1</Protocolo>"),
         {},
         {"X202"},
         2,
         false,
         "Lista de NFSe não encontrada"},
        {"Recife: an empty list", true, gerarRespostaRecife("<ListaNfse/>"), {}, {"X203"}, 2, false, ""},
        {"Recife: the city's refusal",
         true,
         gerarRespostaRecife(QStringLiteral("<ListaMensagemRetorno>") + mensagem("E10", "RPS já informado") +
                             QStringLiteral("</ListaMensagemRetorno>")),
         {},
         {"E10", "X202"},
         2,
         false,
         "RPS já informado"},
        {"Recife: an NFS-e without its RPS number stores nothing",
         true,
         gerarRespostaRecife(QStringLiteral("<ListaNfse>") + compNfseRecife("901", "15") +
                             compNfseRecife("902", QString()) + QStringLiteral("</ListaNfse>")),
         {},
         {"X999"},
         2,
         false,
         "Numero"},
        {"Recife: another RPS becomes its own note",
         true,
         gerarRespostaRecife(QStringLiteral("<ListaNfse>") + compNfseRecife("950", "99") +
                             QStringLiteral("</ListaNfse>")),
         {},
         {},
         3,
         false,
         ""},
        {"Recife: a cut answer",
         true,
         QString(),
         cortada.substr(0, cortada.size() - 80),
         {"X999"},
         2,
         false,
         "não pôde ser lida"},
        {"Recife: a proxy's page",
         true,
         QString(),
         "<html><body>Bad gateway</body></html>",
         {"X999"},
         2,
         false,
         ""},
        {"Recife: both message lists, each message once",
         true,
         gerarRespostaRecife(QStringLiteral("<ListaMensagemRetorno>") + mensagem("E10", "RPS já informado") +
                             QStringLiteral("</ListaMensagemRetorno><ListaMensagemRetornoLote>") +
                             mensagem("E11", "Lote recusado") +
                             QStringLiteral("</ListaMensagemRetornoLote>")),
         {},
         {"E10", "E11", "X202"},
         2,
         false,
         ""},
        {"Rio: its one note", false, gerarRespostaRecife(compNfseRecife("901", "15")), {}, {}, 1, true, ""},
        {"Rio: no note",
         false,
         gerarRespostaRecife(QStringLiteral("<ListaMensagemRetorno>") + mensagem("E4", "RPS inválido") +
                             QStringLiteral("</ListaMensagemRetorno>")),
         {},
         {"E4", "X203"},
         1,
         false,
         ""},
        {"Rio: a note without its RPS number",
         false,
         gerarRespostaRecife(compNfseRecife("901", QString())),
         {},
         {"X999"},
         1,
         false,
         "IdentificacaoRps"},
        {"Rio: another RPS becomes its own note",
         false,
         gerarRespostaRecife(compNfseRecife("950", "99")),
         {},
         {},
         2,
         false,
         ""},
    };
    // Each city set up once (the Recife cases come first): its routes then serve the answers given.
    int cidade = -1;
    // Each round goes through the same steps: mount the city if it changed, refill the list, set
    // the answer, generate, then compare errors, success, list size and stored XML.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Starting from -1 makes the first case always mount its city. After that recife() or
        // rio() runs only when the flag changes from 1 to 0 or back.
        if (cidade != int(k.recife)) {
            cidade = int(k.recife);
            if (k.recife)
                recife();
            else
                rio();
        }
        // Recife's answers carry two notes; Rio's package takes one RPS.
        prov->GetConfigGeral().NumMaxRpsGerar = 2;
        // Starts from a fresh list, so notes added or filled by the case before can't affect the
        // count or the stored XML.
        nfse->NotasFiscais().Clear();
        nota(15);
        if (k.recife)
            nota(16);
        const QString& s = k.recife ? kServicoRecife : kServicoRio;
        // An empty abrasf selects the raw body, which is how the cut answer and the proxy's page
        // reach the provider without being wrapped. The answer must be in place before gerar()
        // sends the request.
        responderCom(QStringLiteral("GerarNFSe"),
                     k.abrasf.isEmpty() ? k.bruto
                                        : respostaInputXml(s, QStringLiteral("GerarNfse"), k.abrasf));
        TNFSeEmiteResponse& g = gerar();
        // Codes are compared exactly, order included, except where X999 is the only one expected.
        // "E10" followed by "X202" takes the exact path; a lone "X999" takes the count of one.
        if (k.erros.isEmpty() || k.erros.last() != QLatin1String("X999") || k.erros.size() > 1)
            EXPECT_EQ(codigos(g.Erros()), k.erros) << textos(g.Erros());
        else
            EXPECT_EQ(g.Erros().Count(), 1) << textos(g.Erros());
        EXPECT_EQ(g.Sucesso, k.erros.isEmpty());
        // Skipped when the case gives no text, and also when there are no errors, so a case that
        // fails the check above doesn't go on to index an empty list.
        if (*k.descricao && g.Erros().Count() > 0)
            EXPECT_TRUE(g.Erros()[0]->Descricao.contains(QString::fromUtf8(k.descricao)))
                << textos(g.Erros());
        EXPECT_EQ(nfse->NotasFiscais().Count(), k.notas);
        // Note 15 was added at the top of the round, and the lookup is by RPS number, so a note
        // added for RPS 99 doesn't disturb it.
        const QString xml15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->XmlNfse();
        // Compares two booleans so that it works both ways: with nota15 true the NFS-e must be
        // there, with false it must not. A note left filled by a rejected answer fails as surely
        // as one left empty by a good answer.
        EXPECT_EQ(xml15.contains(QStringLiteral("<Numero>901</Numero>")), k.nota15) << xml15.toStdString();
        // Note 16 exists only in the Recife rounds. In the case where 902 has no RPS number, 901
        // is complete and comes first, yet neither note may keep anything, so the provider has to
        // check the whole list before it stores.
        if (!k.nota15 && k.recife)
            EXPECT_FALSE(
                nfse->NotasFiscais().FindByRps(QStringLiteral("16"))->XmlNfse().contains("CompNfse"));
    }
}

// --- the five providers' peculiar requests ----------------------------------------------------------------

namespace {

// Cancels by NFS-e number and code without adding a note to the list, so it can be used on a
// freshly mounted provider. The 901 matches the number inside kPedido.
void cancelar901(TRUVeNFSeX& x) {
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("901");
    c.CodCancelamento = QStringLiteral("1");
    x.CancelarNFSe(c);
}
// Passes the protocol first and the batch number second. Some providers send this and DBSeller204
// refuses it, which gives the table both outcomes from one request.
void situacao7(TRUVeNFSeX& x) {
    x.ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
}

// One request of one provider and how it must look on the wire. An empty rota turns the row into a
// refusal: acao, corpo and assinado are then ignored and erro is compared.
struct CasoPeculiar {
    const char* classe;
    void (*pedido)(TRUVeNFSeX&);
    const char* rota;  // the route that takes it; empty: refused before sending
    // Compared exactly, so an empty string here means the provider must send an empty action; it
    // does not skip the check.
    const char* acao;  // the SOAP action sent
    const char* corpo; // in the body, as sent
    // False is also a check: the message must then not contain the word "Signature" at all.
    bool assinado;     // the message's signature verifies
    const char* erro;  // refused: the error's text
};

// GoogleTest finds this through the parameter's type and uses it to print the row; without it the
// output would be a dump of the struct's bytes. A refusal row has no route, so its error text is
// printed instead.
void PrintTo(const CasoPeculiar& c, std::ostream* os) {
    *os << c.classe << " " << (*c.rota ? c.rota : c.erro);
}

// The rows differ in how the message is embedded: CDATA inside xml for DBSeller and Contass,
// escaped text inside xml for DBSeller204, escaped text inside inputXML for the two cities. Rio's
// cancellation is the one row that expects a signature.
const CasoPeculiar kPeculiares[] = {
    {"TRUVeNFSeProviderDBSeller", &cancelar901, "Cancelar", "",
     "<e:CancelarNfse><xml><![CDATA[<CancelarNfseEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/"
     "nfse.xsd\"><Pedido><InfPedidoCancelamento>",
     false, ""},
    {"TRUVeNFSeProviderContass", &situacao7, "ConsultarSituacao", "",
     "<e:ConsultarSituacaoLoteRps><xml><![CDATA[<ConsultarSituacaoLoteRpsEnvio", false, ""},
    {"TRUVeNFSeProviderDBSeller204", &cancelar901, "Cancelar", "",
     "<e:CancelarNfse><xml>&lt;CancelarNfseEnvio", false, ""},
    {"TRUVeNFSeProviderDBSeller204", &situacao7, "", "", "", false,
     "Serviço Consultar Situação não implementado para este provedor."},
    {"TRUVeNFSeProviderISSRecife", &situacao7, "ConsultarSituacao",
     "http://nfse.recife-teste.example/WSNacional/nfse.asmx/ConsultarSituacaoLoteRps",
     "<ConsultarSituacaoLoteRpsRequest xmlns=\"http://nfse.recife-teste.example/WSNacional/nfse.asmx/\">"
     "<inputXML>&lt;ConsultarSituacaoLoteRpsEnvio",
     false, ""},
    {"TRUVeNFSeProviderISSRio", &cancelar901, "Cancelar", "http://ws.rio-teste.example/nfse/CancelarNfse",
     "<CancelarNfseRequest xmlns=\"http://ws.rio-teste.example/nfse/\"><inputXML>&lt;CancelarNfseEnvio", true,
     ""},
};

// Takes WithParamInterface and not TestWithParam because CincoProvedores already brings the
// GoogleTest base class; a second one would make the fixture ambiguous.
class ProvedorPeculiar : public CincoProvedores, public ::testing::WithParamInterface<CasoPeculiar> {
protected:
    // The base set-up runs first and the provider is mounted on top of it, so the test body starts
    // with nfse ready for the row's class.
    void SetUp() override {
        CincoProvedores::SetUp();
        montarClasse(QString::fromLatin1(GetParam().classe));
    }
};

} // namespace

TEST_P(ProvedorPeculiar, TheRequestAsItsServiceTakesIt) {
    const CasoPeculiar& k = GetParam();
    if (!*k.rota) {
        // The client's own refusal reaches the caller, naming the service; nothing is sent.
        try {
            // The call has to throw. If it returns, ADD_FAILURE records the failure, and the
            // request check below still runs.
            k.pedido(*nfse);
            ADD_FAILURE() << "sem recusa";
        } catch (const ERUVeDFeException& e) {
            // The whole message is compared, not a part of it, so a changed service name in the
            // text is noticed.
            EXPECT_EQ(e.Message(), QString::fromUtf8(k.erro));
        }
        EXPECT_TRUE(sim->requisicoes().empty());
        return;
    }
    k.pedido(*nfse);
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(q.soapAction, k.acao);
    EXPECT_TRUE(QString::fromStdString(q.body).contains(QString::fromUtf8(k.corpo))) << q.body;
    // The signature is verified on the message the city received, not on what the provider kept,
    // so a change made after signing would show up.
    if (k.assinado)
        EXPECT_EQ(xmlsec(q.dados, kNsAbrasf1), QString());
    else
        EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature"))) << q.dados.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, ProvedorPeculiar, ::testing::ValuesIn(kPeculiares));

// --- the other operations' answers of DBSeller204, ISSRecife and ISSRio ------------------------------------

namespace {

// Sends what is in the list as batch 7, so the test must add a note first. The number agrees with
// the NumeroLote in kRecebido.
void lote7(TRUVeNFSeX& x) {
    x.Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
}
// Asks for the batch by the protocol that kRecebido hands out and by its number.
void consultarLote7(TRUVeNFSeX& x) {
    x.ConsultarLoteRps(QStringLiteral("P77"), QStringLiteral("7"));
}
// Number, series and type match the IdentificacaoRps that compNfseRecife writes for RPS 15: series
// A, type 1.
void consultarRps15(TRUVeNFSeX& x) {
    x.ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
}

// One operation, the answer given to it and the state it must leave. The requests return nothing,
// so resposta picks the response object to check afterwards, and conferir looks at what the errors
// alone can't show.
struct CasoResposta {
    const char* classe;
    const char* nome;
    void (*pedido)(TRUVeNFSeX&);
    const char* rota;
    QString abrasf;        // the ABRASF answer the service wraps
    QStringList erros;     // the answer's errors
    const char* descricao; // the first error's text contains it
    // Returns the common base type, which lets one test body read errors and success from the
    // different response classes.
    TNFSeWebserviceResponse& (*resposta)(TRUVeNFSeX&);
    bool (*conferir)(TRUVeNFSeX&); // what the operation kept
};

void PrintTo(const CasoResposta& c, std::ostream* os) {
    *os << c.classe << " " << c.nome;
}

TNFSeWebserviceResponse& emite(TRUVeNFSeX& x) {
    return x.WebService().Emite();
}
TNFSeWebserviceResponse& cancela(TRUVeNFSeX& x) {
    return x.WebService().CancelaNFSe();
}
TNFSeWebserviceResponse& lote(TRUVeNFSeX& x) {
    return x.WebService().ConsultaLoteRps();
}
TNFSeWebserviceResponse& porRps(TRUVeNFSeX& x) {
    return x.WebService().ConsultaNFSeporRps();
}
// The protocol is needed later to query the batch, so it must be copied out of the answer and not
// merely accepted.
bool protocolo(TRUVeNFSeX& x) {
    return x.WebService().Emite().Protocolo == QLatin1String("P77");
}
// A refused batch must not leave a protocol behind, or a caller could go on to query a batch the
// city never took.
bool semProtocolo(TRUVeNFSeX& x) {
    return x.WebService().Emite().Protocolo.isEmpty();
}
// DBSeller204's answer names the element DataHora and the two cities' answers
// DataHoraCancelamento; both must end up in this one field. Only the day is compared.
bool cancelada(TRUVeNFSeX& x) {
    return x.WebService().CancelaNFSe().RetCancelamento().DataHora.date() == QDate(2024, 3, 6);
}
// Checks the stored XML as text, with the element unprefixed, and that the list holds exactly that
// one note.
bool nota901(TRUVeNFSeX& x) {
    return x.NotasFiscais().Count() == 1 &&
           x.NotasFiscais()[0]->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>"));
}

// Reads the parsed fields in place of the XML text. In the row with prefixed elements a literal
// search for the unprefixed Numero would not fit, while the values must come out the same.
bool nota901Lida(TRUVeNFSeX& x) {
    return x.NotasFiscais().Count() == 1 && x.NotasFiscais()[0]->NFSe().Numero == QLatin1String("901") &&
           x.NotasFiscais()[0]->NFSe().CodigoVerificacao == QLatin1String("CV901");
}
// Builds on nota901Lida: the note must still be read in full, and its status and cancellation date
// must come from the block that follows it.
bool nota901Cancelada(TRUVeNFSeX& x) {
    return nota901Lida(x) && x.NotasFiscais()[0]->NFSe().SituacaoNfse == TStatusNFSe::snCancelado &&
           x.NotasFiscais()[0]->NFSe().NfseCancelamento.DataHora.date() == QDate(2024, 3, 6);
}

// Wraps conteudo in a root element with a default namespace. The content goes in unescaped, so it
// must already be well-formed XML; the escaping for transport happens once, later, in the test.
QString em(const char* elemento, const QString& ns, const QString& conteudo) {
    const QString e = QString::fromLatin1(elemento);
    return QLatin1Char('<') + e + QStringLiteral(" xmlns=\"") + ns + QStringLiteral("\">") + conteudo +
           QStringLiteral("</") + e + QLatin1Char('>');
}

// The namespace for DBSeller204's answers, which follow the 2.04 layout; the two cities' answers
// use kNsAbrasf1.
const QString kNs2 = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
const QString kRecebido = QStringLiteral("<NumeroLote>7</NumeroLote><DataRecebimento>2024-03-05T10:00:00"
                                         "</DataRecebimento><Protocolo>P77</Protocolo>");
// The cancellation request as the city echoes it inside Confirmacao. Its NFS-e number is the one
// cancelar901 asks for and the one compNfseRecife("901", ...) writes.
const QString kPedido =
    QStringLiteral("<Pedido><InfPedidoCancelamento Id=\"C1\"><IdentificacaoNfse><Numero>901"
                   "</Numero></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                   "</InfPedidoCancelamento></Pedido>");

// Built by a function because the rows for the two cities are the same apart from the class name
// and are added in a loop.
std::vector<CasoResposta> casosResposta() {
    std::vector<CasoResposta> r;
    const QString lista = QStringLiteral("<ListaMensagemRetorno>") + mensagem("E5", "CNPJ não autorizado") +
                          QStringLiteral("</ListaMensagemRetorno>");
    r.push_back({"TRUVeNFSeProviderDBSeller204",
                 "batch received",
                 &lote7,
                 "Recepcionar",
                 em("EnviarLoteRpsResposta", kNs2, kRecebido),
                 {},
                 "",
                 &emite,
                 &protocolo});
    r.push_back({"TRUVeNFSeProviderDBSeller204",
                 "batch refused",
                 &lote7,
                 "Recepcionar",
                 em("EnviarLoteRpsResposta", kNs2, lista),
                 {"E5"},
                 "CNPJ não autorizado",
                 &emite,
                 &semProtocolo});
    // The service's own failure block: no ABRASF root, no namespace, and an empty MensagemErro.
    // The code must still arrive, and the caller must get a readable text instead of an empty one.
    r.push_back({"TRUVeNFSeProviderDBSeller204",
                 "the service's error block without text",
                 &lote7,
                 "Recepcionar",
                 QStringLiteral("<ErroWebServiceResposta><CodigoErro>500</CodigoErro><MensagemErro/>"
                                "</ErroWebServiceResposta>"),
                 {"500"},
                 "sem informar o motivo",
                 &emite,
                 &semProtocolo});
    // Here the confirmation sits inside RetCancelamento and NfseCancelamento, whereas the two
    // cities put it straight under Cancelamento.
    r.push_back(
        {"TRUVeNFSeProviderDBSeller204",
         "cancelled",
         &cancelar901,
         "Cancelar",
         em("CancelarNfseResposta", kNs2,
            QStringLiteral("<RetCancelamento><NfseCancelamento><Confirmacao>") + kPedido +
                QStringLiteral("<DataHora>2024-03-06T09:00:00</DataHora></Confirmacao></NfseCancelamento>"
                               "</RetCancelamento>")),
         {},
         "",
         &cancela,
         &cancelada});
    r.push_back({"TRUVeNFSeProviderDBSeller204",
                 "the RPS's note",
                 &consultarRps15,
                 "ConsultarNFSePorRps",
                 em("ConsultarNfseRpsResposta", kNs2,
                    talvex::nfse::teste::compNfse("901", talvex::nfse::teste::rps15())),
                 {},
                 "",
                 &porRps,
                 &nota901});
    // Each class gets the same seven answers. A row added here runs for both cities, so its answer
    // has to be valid for either.
    for (const char* c : {"TRUVeNFSeProviderISSRecife", "TRUVeNFSeProviderISSRio"}) {
        r.push_back({c,
                     "batch received",
                     &lote7,
                     "Recepcionar",
                     em("EnviarLoteRpsResposta", kNsAbrasf1, kRecebido),
                     {},
                     "",
                     &emite,
                     &protocolo});
        r.push_back({c,
                     "batch refused",
                     &lote7,
                     "Recepcionar",
                     em("EnviarLoteRpsResposta", kNsAbrasf1, lista),
                     {"E5"},
                     "CNPJ não autorizado",
                     &emite,
                     &semProtocolo});
        r.push_back({c,
                     "cancelled",
                     &cancelar901,
                     "Cancelar",
                     em("CancelarNfseResposta", kNsAbrasf1,
                        QStringLiteral("<Cancelamento><Confirmacao>") + kPedido +
                            QStringLiteral("<DataHoraCancelamento>2024-03-06T09:00:00</DataHoraCancelamento>"
                                           "</Confirmacao></Cancelamento>")),
                     {},
                     "",
                     &cancela,
                     &cancelada});
        r.push_back({c,
                     "the RPS's note",
                     &consultarRps15,
                     "ConsultarNFSePorRps",
                     em("ConsultarNfseRpsResposta", kNsAbrasf1, compNfseRecife("901", "15")),
                     {},
                     "",
                     &porRps,
                     &nota901});
        // The same answer as the row before with its element names prefixed, so that the reader
        // has to go by local name and not by the literal tag.
        r.push_back({c,
                     "the RPS's note, every element prefixed",
                     &consultarRps15,
                     "ConsultarNFSePorRps",
                     comPrefixos(em("ConsultarNfseRpsResposta", kNsAbrasf1, compNfseRecife("901", "15"))),
                     {},
                     "",
                     &porRps,
                     &nota901Lida});
        // From here to the end of the loop body this string hides the function of the same name.
        // The "cancelled" row takes &cancelada as its check and must therefore stay above this
        // line; below it the name would give a pointer to the string.
        QString cancelada = compNfseRecife("901", "15");
        // Puts the cancellation just before the closing tag, which makes it a sibling of Nfse
        // inside the same CompNfse. The closing tag occurs once in the text, so the replacement
        // happens once.
        cancelada.replace(
            QStringLiteral("</CompNfse>"),
            QStringLiteral("<NfseCancelamento><Confirmacao>") + kPedido +
                QStringLiteral("<DataHoraCancelamento>2024-03-06T09:00:00</DataHoraCancelamento>"
                               "</Confirmacao></NfseCancelamento></CompNfse>"));
        r.push_back({c,
                     "the RPS's note with its cancellation",
                     &consultarRps15,
                     "ConsultarNFSePorRps",
                     em("ConsultarNfseRpsResposta", kNsAbrasf1, cancelada),
                     {},
                     "",
                     &porRps,
                     &nota901Cancelada});
        // The same cancelled note inside a ListaNfse. This row keeps the note the test adds first,
        // so the check for a single note also shows that the answer didn't add a second one.
        r.push_back({c,
                     "the batch's note with its cancellation",
                     &consultarLote7,
                     "ConsultarLote",
                     em("ConsultarLoteRpsResposta", kNsAbrasf1,
                        QStringLiteral("<ListaNfse>") + cancelada + QStringLiteral("</ListaNfse>")),
                     {},
                     "",
                     &lote,
                     &nota901Cancelada});
    }
    return r;
}

// Same arrangement as ProvedorPeculiar: the row's provider is mounted in SetUp, after the base
// set-up.
class RespostaDoProvedor : public CincoProvedores, public ::testing::WithParamInterface<CasoResposta> {
protected:
    void SetUp() override {
        CincoProvedores::SetUp();
        montarClasse(QString::fromLatin1(GetParam().classe));
    }
};

} // namespace

TEST_P(RespostaDoProvedor, ReadIntoTheResponse) {
    const CasoResposta& k = GetParam();
    const QString c = QString::fromLatin1(k.classe);
    TNotaFiscal* n = nfse->NotasFiscais().New();
    // The two layouts have separate fillers: preencherNota for the 2.04 provider and
    // preencherNotaAbrasf for the two cities.
    if (c.endsWith(QLatin1String("DBSeller204")))
        preencherNota(n->NFSe(), 15);
    else
        preencherNotaAbrasf(n->NFSe());
    n->NFSe().Servico.CodigoTributacaoMunicipio = QStringLiteral("140101");
    const QString operacao = QString::fromLatin1(k.rota);
    // The name of the answer element is derived from the route's own request element, so the table
    // doesn't have to repeat it for each operation.
    const QString elemento = rotas.rota(operacao).servico.elementoCorpo;
    // For the two cities the request element ends in "Request", and seven characters are chopped
    // before "Response" is added: "CancelarNfseRequest" becomes "CancelarNfse" and then
    // "CancelarNfseResponse". DBSeller204's element has no such ending, so it is used whole behind
    // the ns1 prefix, with the answer in return.
    responderCom(operacao,
                 c.endsWith(QLatin1String("DBSeller204"))
                     ? envelopeResposta(QStringLiteral("ns1:") + elemento + QStringLiteral("Response"),
                                        QStringLiteral("xmlns:ns1=\"http://ws.dbseller-teste.example/\""),
                                        QStringLiteral("<return>") + k.abrasf.toHtmlEscaped() +
                                            QStringLiteral("</return>"))
                     : respostaInputXml(c.endsWith(QLatin1String("ISSRecife")) ? kServicoRecife : kServicoRio,
                                        elemento.chopped(int(qstrlen("Request"))), k.abrasf));
    // The query by RPS starts from an empty list, so the single note found afterwards can only
    // have come from the answer. The batch rows need the note to have something to send. The
    // pointer n must not be used past this point.
    if (k.pedido == &consultarRps15)
        nfse->NotasFiscais().Clear();
    k.pedido(*nfse);
    aceita(operacao);
    // Fetched after the request, through the row's own accessor, since the operation fills its
    // response while it runs.
    TNFSeWebserviceResponse& r = k.resposta(*nfse);
    EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
    EXPECT_EQ(r.Sucesso, k.erros.isEmpty()) << textos(r.Erros());
    if (*k.descricao && r.Erros().Count() > 0)
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.descricao))) << textos(r.Erros());
    // Runs for refused rows too, where it checks that nothing was kept.
    EXPECT_TRUE(k.conferir(*nfse));
}

INSTANTIATE_TEST_SUITE_P(Casos, RespostaDoProvedor, ::testing::ValuesIn(casosResposta()));

// A namespace the city table must give (DBSeller204's per environment, the inputXML cities' service
// namespace) refuses the call before anything is sent when it is missing, naming the key to fill.
TEST_F(CincoProvedores, ACitysMissingNamespaceRefusesTheCall) {
    // The three classes run in one test, each mounted anew, so the value cleared for one doesn't
    // carry over to the next.
    for (const char* classe :
         {"TRUVeNFSeProviderDBSeller204", "TRUVeNFSeProviderISSRecife", "TRUVeNFSeProviderISSRio"}) {
        SCOPED_TRACE(classe);
        const QString c = QString::fromLatin1(classe);
        const std::shared_ptr<TRUVeNFSeXProvider> p = montarClasse(c);
        p->GetConfigWebServices().Homologacao().NameSpace.clear();
        // The count is taken before the call and compared afterwards, so the check stays correct
        // whatever the simulator has recorded up to that point in the loop.
        const size_t antes = sim->requisicoes().size();
        // No try block here: a missing namespace is reported as an error in the response, unlike a
        // service the provider doesn't implement, which throws.
        cancelar901(*nfse);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // A failure here ends the whole test, so the remaining classes are not tried; the next
        // line needs the error to exist.
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        // The text can't be satisfied by the other key: "HomXMLNameSpace" does not contain
        // "HomNameSpace", so the message has to name the service namespace itself.
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("HomNameSpace"))) << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}
