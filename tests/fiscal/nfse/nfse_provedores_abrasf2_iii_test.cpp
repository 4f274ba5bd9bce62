// DSF, Etherium, Fisco and fintelISS against the simulated city of each fixture folder: the answers of
// every class in its own wire form (a note, the city's messages, a note of another RPS, hand-made bad
// answers, the query by RPS, the cancellation), the request each version sends, and the cases peculiar to
// each writer, reader and message.

#include "provedor_abrasf2_iii_fixture.h"

#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/base/ini_file.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;

namespace {

// Goes into the E10 message beside its code and description; the checks below compare only the
// code and the description, so this text can change without touching them.
const QString kRecebidoSeguro = QStringLiteral("Use outro número");

} // namespace

// Each class's city: a note is stored, the city's messages come as they were, a note of another RPS is not
// taken for this one, a cut answer, an HTML page and the city's SOAP fault are clear errors with nothing
// stored; the query by RPS and the cancellation are read. DSF 1.00 has no single issue: its query by RPS
// goes through the ABRASF 1.00 reader.
class RespostasAbrasf2III : public MunicipaisAbrasf2III, public ::testing::WithParamInterface<ClasseIII> {};

INSTANTIATE_TEST_SUITE_P(Classes, RespostasAbrasf2III, ::testing::ValuesIn(kClassesIII),
                         [](const ::testing::TestParamInfo<ClasseIII>& i) {
                             // The class name becomes the name of the run, so a failure tells at
                             // once which city it was. GoogleTest accepts only letters, digits and
                             // underscores here and wants each name once, which a new entry of
                             // kClassesIII has to respect.
                             return std::string(i.param.nome);
                         });

// One run per class, in a fixed order: the single issue with its good and bad answers and then the
// cancellation for the classes that have them, the batch for 1.00 instead, and last the query by
// RPS for both kinds. Each answer is put in place with responderCom before the call that is to
// receive it.
TEST_P(RespostasAbrasf2III, EachClassReadsItsCitysAnswers) {
    // The ampersand is escaped once, as XML text must be, and the case below expects a plain "&"
    // back. A reader that left the reference unresolved would fail on the description even with
    // the code read correctly.
    const QString erros =
        QStringLiteral("<ListaMensagemRetorno>") +
        mensagem(QStringLiteral("E10"), QString::fromUtf8("RPS já informado &amp; aceito"), kRecebidoSeguro) +
        QStringLiteral("</ListaMensagemRetorno>");
    {
        const ClasseIII& k = GetParam();
        provedor(QString::fromLatin1(k.nome));
        // The fault has to be in the SOAP version the class speaks: SOAP 1.2 calls a failure on
        // the server's side Receiver, SOAP 1.1 calls it Server. The text is the same in both, so
        // the checks need not tell the versions apart.
        const std::string falha =
            k.soap12 ? talvex::test::NFSeSimulador::faultSoap12(QStringLiteral("soap:Receiver"),
                                                                QString::fromUtf8("Serviço em manutenção"))
                     : talvex::test::NFSeSimulador::faultSoap11(QStringLiteral("soap:Server"),
                                                                QString::fromUtf8("Serviço em manutenção"));
        // The br is never closed, so the page is not well-formed XML and cannot be taken for an
        // empty but readable answer.
        const std::string html = "<html><body><h1>502 Bad Gateway</h1><br></body></html>";
        if (!k.abrasf1) {
            // Wraps a content in the response element and then in the class's own envelope, so
            // that the cases below differ only in what the city says.
            const auto gerar = [&](const QString& conteudo) {
                return respostaDe(k, QStringLiteral("GerarNfse"),
                                  resposta(QStringLiteral("GerarNfseResposta"), conteudo));
            };
            // Used twice: whole as the good answer, and without its last 60 bytes as the cut one.
            // Both therefore carry the same note, and only the missing end separates success from
            // error.
            const std::string boa = gerar(QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) +
                                          QStringLiteral("</ListaNfse>"));
            // What a case expects follows from three fields together. Codes in erros must match
            // exactly and in order; without codes, a case that stores nothing expects errors only
            // if texto is given; a stored one expects none. The note of another RPS has neither
            // codes nor texto, so it must end with no error at all.
            struct Caso {
                const char* nome;
                std::string corpo;
                int status;
                QStringList erros;
                bool armazenada;
                const char* texto = nullptr;
            };
            // The cut falls at the end of the envelope, so closing elements are missing and the
            // whole answer is unreadable, note included. The city's messages give two codes, the
            // city's own E10 first and then X202. The fault is checked by its text alone, without
            // fixing a code for it.
            const std::vector<Caso> casos = {
                {"a note", boa, 200, {}, true},
                {"a note whose answer declares itself",
                 respostaDe(k, QStringLiteral("GerarNfse"),
                            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
                                resposta(QStringLiteral("GerarNfseResposta"),
                                         QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) +
                                             QStringLiteral("</ListaNfse>"))),
                 200,
                 {},
                 true},
                {"the city's messages",
                 gerar(erros),
                 200,
                 {"E10", "X202"},
                 false,
                 "RPS já informado & aceito"},
                {"a note of another RPS",
                 gerar(QStringLiteral("<ListaNfse>") +
                       compNfse("950",
                                {QStringLiteral("99"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
                       QStringLiteral("</ListaNfse>")),
                 200,
                 {},
                 false},
                {"a cut answer", boa.substr(0, boa.size() - 60), 200, {"X999"}, false, "não pôde ser lida"},
                {"an HTML page", html, 502, {"X999"}, false},
                {"the city's fault", falha, 500, {}, false, "Serviço em manutenção"},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.nome);
                // The list is emptied and note 15 made anew for each case. Without this the note
                // of the first case, which already holds the XML of 901, would be found again in
                // the cases that must store nothing.
                nfse->NotasFiscais().Clear();
                nota(15);
                // The content type follows the SOAP version of the class also for the HTML page
                // and the fault, so what makes those answers fail is their status and body, not a
                // type the class does not expect.
                responderCom(QStringLiteral("GerarNFSe"), c.corpo, c.status,
                             k.soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8");
                nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
                TNFSeEmiteResponse& g = nfse->WebService().Emite();
                aceita(QStringLiteral("GerarNFSe"));
                // Three exclusive branches: exact codes where the case lists them, presence or
                // absence of errors where nothing is stored, and no error where the note is
                // stored. Every comparison prints the messages received, which is the quickest way
                // to see what the reader made of the answer.
                if (!c.erros.isEmpty())
                    EXPECT_EQ(codigos(g.Erros()), c.erros) << textos(g.Erros());
                else if (!c.armazenada)
                    EXPECT_EQ(g.Erros().Count() > 0, c.texto != nullptr) << textos(g.Erros());
                else
                    EXPECT_EQ(g.Erros().Count(), 0) << textos(g.Erros());
                if (c.texto) {
                    // Guards the index 0 of the next line. An ASSERT leaves the whole test
                    // function, so after it fails neither the remaining cases nor the cancellation
                    // and the query run for this class.
                    ASSERT_GT(g.Erros().Count(), 0);
                    EXPECT_TRUE(contemIII(g.Erros()[0]->Descricao, c.texto)) << textos(g.Erros());
                }
                TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
                ASSERT_NE(n15, nullptr);
                // Compared with the flag in both directions: a stored case must have the number
                // 901 in the XML of its note, and the others must not have it.
                EXPECT_EQ(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")), c.armazenada);
            }

            // The same confirmation for every class except for its date: day first for Fisco,
            // month first for Etherium 2.03, ISO with offset for the rest, Etherium 2.04 among
            // them. Day 25 is chosen well for this: it cannot be a month, so 25/03/2024 read month
            // first, or 03/25/2024 read day first, gives no valid date instead of a wrong one that
            // looks right.
            responderCom(
                QStringLiteral("Cancelar"),
                respostaDe(k, QStringLiteral("CancelarNfse"),
                           resposta(QStringLiteral("CancelarNfseResposta"),
                                    QStringLiteral("<RetCancelamento><NfseCancelamento><Confirmacao>"
                                                   "<Pedido><InfPedidoCancelamento Id=\"C901\">"
                                                   "<IdentificacaoNfse><Numero>901</Numero>"
                                                   "</IdentificacaoNfse><CodigoCancelamento>1"
                                                   "</CodigoCancelamento></InfPedidoCancelamento>"
                                                   "</Pedido><DataHora>") +
                                        (QLatin1String(k.nome).contains(QLatin1String("Fisco"))
                                             ? QStringLiteral("25/03/2024")
                                         : QLatin1String(k.nome).contains(QLatin1String("Etherium203"))
                                             ? QStringLiteral("03/25/2024")
                                             : QStringLiteral("2024-03-25T09:00:00-03:00")) +
                                        QStringLiteral("</DataHora></Confirmacao></NfseCancelamento>"
                                                       "</RetCancelamento>"))),
                200, k.soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8");
            // The number and the code are those the prepared confirmation repeats, 901 and 1, so
            // request and answer speak of the same note.
            TInfCancelamento canc;
            canc.NumeroNFSe = QStringLiteral("901");
            canc.CodCancelamento = QStringLiteral("1");
            canc.MotCancelamento = QString::fromUtf8("Erro na emissão");
            canc.CodMunicipio = 3550308;
            nfse->CancelarNFSe(canc);
            aceita(QStringLiteral("Cancelar"));
            TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
            // Only the day is compared in the line that follows, because two of the three date
            // forms carry no time.
            EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado") << textos(r.Erros());
            // Each date form the class's city writes.
            EXPECT_EQ(r.RetCancelamento().DataHora.date(), QDate(2024, 3, 25)) << textos(r.Erros());
        }

        if (k.abrasf1) {
            // 1.00 sends the batch: its protocol, or the city's messages with nothing to query.
            const auto lote = [&](const QString& conteudo) {
                // 1.00 has its own operation name, ending in V3, and its response element carries
                // the namespace kNsAbrasfIII, unlike the answers built with resposta above.
                return respostaDe(
                    k, QStringLiteral("RecepcionarLoteRpsV3"),
                    respostaEm(kNsAbrasfIII, QStringLiteral("EnviarLoteRpsResposta"), conteudo));
            };
            responderCom(QStringLiteral("Recepcionar"),
                         lote(QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>2024-03-05T10:21:00"
                                             "</DataRecebimento><Protocolo>P-12</Protocolo>")));
            // The list is still empty here, since the block of the single issue is skipped for
            // 1.00; the batch therefore holds this one note.
            nota(15);
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
            aceita(QStringLiteral("Recepcionar"));
            EXPECT_EQ(nfse->WebService().Emite().Protocolo, "P-12")
                << textos(nfse->WebService().Emite().Erros());
            // The same note is sent a second time, now refused. The answer before it brought
            // protocol P-12, so the check for an empty protocol also shows that nothing of the
            // first sending is left in the response.
            responderCom(QStringLiteral("Recepcionar"), lote(erros));
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
            TNFSeEmiteResponse& e = nfse->WebService().Emite();
            // E10 alone: the batch adds no X202 of its own, as the single issue does for the same
            // messages.
            EXPECT_EQ(codigos(e.Erros()), QStringList{"E10"}) << textos(e.Erros());
            EXPECT_TRUE(e.Protocolo.isEmpty());
            // Leaves the query below with no note loaded for 1.00. For the other classes note 15
            // of the last case is still in the list at that point.
            nfse->NotasFiscais().Clear();
        }

        // Both forms carry note 901 of RPS 15, so one check serves every class; only the envelope
        // of the note differs, with the ABRASF namespace for 1.00 and the 2.0x form for the
        // others.
        const QString porRps =
            k.abrasf1 ? respostaEm(kNsAbrasfIII, QStringLiteral("ConsultarNfseRpsResposta"),
                                   compNfseCidade(QStringLiteral("901"), QStringLiteral("15")))
                      : resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15()));
        responderCom(QStringLiteral("ConsultarNFSePorRps"),
                     respostaDe(k, QStringLiteral("ConsultarNfsePorRps"), porRps), 200,
                     k.soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8");
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        aceita(QStringLiteral("ConsultarNFSePorRps"));
        EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());
        // The city's fault on the query: an error naming it, no note.
        responderCom(QStringLiteral("ConsultarNFSePorRps"), falha, 500,
                     k.soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8");
        // Repeats the query that has just returned 901, with the same arguments. The number must
        // be empty afterwards, so a value kept from the earlier answer would be noticed.
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& q = nfse->WebService().ConsultaNFSeporRps();
        ASSERT_GT(q.Erros().Count(), 0);
        EXPECT_TRUE(contemIII(q.Erros()[0]->Descricao, "Serviço em manutenção")) << textos(q.Erros());
        EXPECT_TRUE(q.NumeroNota.isEmpty());
    }
}

// The query by RPS as each version puts it on the wire: its action (SOAP 1.2: in the content type), the
// header sent or not, and how the message travels; the environment's address changes the action of
// Etherium 2.04 and Fisco.
namespace {

// One row is one class in one environment. An empty acao means that the request must have no
// action header at all. The placeholder is replaced by the simulated host in acao and in tem;
// entries of naoTem are searched for as they stand, so they have to be written without it.
struct FormaIII {
    const char* classe;
    TRUVeTipoAmbiente ambiente;
    const char* acao; // "{{raiz}}": the simulated host
    QStringList tem, naoTem;
};
// The two environments of the table. Production also decides the suffix of the run's name, and the
// homologation rows have one check more than the production ones.
constexpr auto kHomIII = TRUVeTipoAmbiente::taHomologacao;
constexpr auto kProIII = TRUVeTipoAmbiente::taProducao;
// The fragments in tem are chosen to show how the message travels: in CDATA for DSF 1.00 and
// Fisco, as child elements for DSF 2.00 and 2.03, as escaped text for Etherium and fintelISS.
// naoTem holds what would betray a neighbouring form, such as a header where the version sends
// none, or the test address in a production row. Etherium 2.04 and Fisco stand twice because their
// action and namespace change with the environment.
const std::vector<FormaIII> kFormasIII = {
    {"TRUVeNFSeProviderDSF",
     kHomIII,
     "",
     {"xmlns:nfse=\"http://www.abrasf.org.br/nfse.xsd\"",
      "<nfse:ConsultarNfsePorRpsV3><arg0><![CDATA[<ns2:cabecalho versao=\"3\" "
      "xmlns:ns2=\"http:/www.abrasf.org.br/nfse.xsd\"><versaoDados>3</versaoDados></ns2:cabecalho>]]></arg0>"
      "<arg1><![CDATA[<ConsultarNfseRpsEnvio xmlns=\"http:/www.abrasf.org.br/nfse.xsd\">"},
     {"xmlns=\"http://www.abrasf.org.br/nfse.xsd\""}},
    {"TRUVeNFSeProviderDSF200",
     kHomIII,
     "",
     {"xmlns:nfse=\"http://nfse.abrasf.org.br\"", "<nfse:ConsultarNfsePorRps><ConsultarNfseRpsEnvio>"},
     {"cabecalho", "&lt;", "xmlns=\"http://www.abrasf.org.br/nfse.xsd\""}},
    {"TRUVeNFSeProviderDSF203",
     kHomIII,
     "",
     {"<nfse:ConsultarNfsePorRps><ConsultarNfseRpsEnvio><IdentificacaoRps>"},
     {"cabecalho", "<ConsultarNfseRpsEnvio xmlns"}},
    {"TRUVeNFSeProviderEtherium203",
     kHomIII,
     "http://tempuri.org/ConsultarNfsePorRps",
     {"xmlns=\"http://tempuri.org/\"",
      "<ConsultarNfsePorRps><nfseCabecMsg>&lt;cabecalho versao=\"2.03\" xmlns=\"http://tempuri.org/\"&gt;",
      "<nfseDadosMsg>&lt;ConsultarNfseRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"},
     {}},
    {"TRUVeNFSeProviderEtherium204",
     kHomIII,
     "http://ws.etherium-homologacao.example/nfse#ConsultarNfsePorRps",
     {"xmlns:ws=\"http://ws.etherium-homologacao.example/nfse\"",
      "<ws:ConsultarNfsePorRps><xml>&lt;ConsultarNfseRpsEnvio"},
     {"cabecalho", "nfseCabecMsg"}},
    {"TRUVeNFSeProviderEtherium204",
     kProIII,
     "http://ws.etherium-producao.example/nfse#ConsultarNfsePorRps",
     {"xmlns:ws=\"http://ws.etherium-producao.example/nfse\""},
     {"homologacao"}},
    {"TRUVeNFSeProviderFisco203",
     kHomIII,
     "{{raiz}}/wsnfseabrasf/ServicosNFSEAbrasfHomologacao.asmx/consultarNfsePorRps",
     {"xmlns:nfse=\"{{raiz}}/wsnfseabrasf/ServicosNFSEAbrasfHomologacao.asmx\"",
      "<nfse:consultarNfsePorRps><nfse:xml><![CDATA[<ConsultarNfseRpsEnvio><IdentificacaoRps>"},
     {"nfseCabecMsg", "cabecalho", "xmlns=\"http://www.abrasf.org.br/nfse.xsd\""}},
    {"TRUVeNFSeProviderFisco203",
     kProIII,
     "{{raiz}}/wsnfseabrasf/ServicosNFSEAbrasf.asmx/consultarNfsePorRps",
     {"xmlns:nfse=\"{{raiz}}/wsnfseabrasf/ServicosNFSEAbrasf.asmx\""},
     {"Homologacao"}},
    {"TRUVeNFSeProviderfintelISS200",
     kHomIII,
     "{{raiz}}/WebService/ConsultarNfsePorRps",
     {"xmlns:web=\"{{raiz}}/WebService\"",
      "<web:ConsultarNfsePorRps><web:cabecalho>&lt;cabecalho versao=\"2.02\" "
      "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;&lt;versaoDados&gt;2.02&lt;/versaoDados&gt;"
      "&lt;/cabecalho&gt;</web:cabecalho><web:xml>&lt;ConsultarNfseRpsEnvio "
      "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"&gt;"},
     {}},
    {"TRUVeNFSeProviderfintelISS202",
     kHomIII,
     "{{raiz}}/WebService/ConsultarNfsePorRps",
     {"<web:cabecalho>&lt;cabecalho versao=\"2.02\" xmlns=\"http://nfse.cidade-teste.example/nfse.xsd\"&gt;",
      "<web:xml>&lt;ConsultarNfseRpsEnvio xmlns=\"http://nfse.cidade-teste.example/nfse.xsd\"&gt;"},
     {}},
    {"TRUVeNFSeProviderfintelISS204",
     kHomIII,
     "http://nfse.abrasf.org.br/ConsultarNfsePorRps",
     {"xmlns:nfse=\"http://nfse.abrasf.org.br\"",
      "<nfse:ConsultarNfsePorRps><nfseCabecMsg>&lt;cabecalho versao=\"2.04\""},
     {"web:"}},
};

class FormasAbrasf2III : public MunicipaisAbrasf2III, public ::testing::WithParamInterface<FormaIII> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Versoes, FormasAbrasf2III, ::testing::ValuesIn(kFormasIII),
                         [](const ::testing::TestParamInfo<FormaIII>& i) {
                             // Two classes occur in both environments and GoogleTest refuses
                             // repeated names, so production gets a suffix: Fisco runs once under
                             // its plain class name and once with _Producao after it. A second row
                             // with the same class and environment would need another distinction.
                             return std::string(i.param.classe) +
                                    (i.param.ambiente == kProIII ? "_Producao" : "");
                         });

// Sends one query by RPS, takes the request the simulated city received and compares it with the
// row: first the action, then the fragments of the body, then the signature and the CDATA sections
// where they apply. What the query gets back is not looked at, except as an explanation when no
// request arrived.
TEST_P(FormasAbrasf2III, EachVersionsWireForm) {
    // Known only at run time, which is why the table uses a placeholder. The rows add the slash
    // after it themselves.
    const QString raiz = sim->url(QString());
    {
        const FormaIII& k = GetParam();
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        provedor(QString::fromLatin1(k.classe));
        // Counted before the query so that the last request can be taken for this one. If nothing
        // was sent, the ASSERT stops the test before back() is called on what may be an empty
        // list, and prints the provider's errors.
        const size_t antes = sim->requisicoes().size();
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        ASSERT_GT(sim->requisicoes().size(), antes)
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());
        const talvex::test::NFSeRequisicao q = sim->requisicoes().back();
        const QString acao = QString::fromLatin1(k.acao).replace(QStringLiteral("{{raiz}}"), raiz);
        // The row names only the class; whether it speaks SOAP 1.2 or is 1.00 comes from the
        // shared description of the classes.
        const ClasseIII& c = classe(QString::fromLatin1(k.classe));
        // SOAP 1.2 has no SOAPAction header and carries the action as a parameter of the content
        // type. The whole value is compared, so a charset or a space after the semicolon would
        // fail as well.
        if (c.soap12) {
            EXPECT_EQ(QString::fromStdString(q.contentType),
                      QStringLiteral("application/soap+xml;action=\"") + acao + QLatin1Char('"'));
            EXPECT_FALSE(q.temSoapAction);
        } else {
            // The header value is normally sent between quotes; they are taken off so that the
            // table can hold the bare action.
            EXPECT_EQ(QString::fromStdString(q.soapAction).remove(QLatin1Char('"')), acao);
            // None at all where the city takes no action.
            EXPECT_EQ(q.temSoapAction, !acao.isEmpty());
        }
        const QString corpo = QString::fromStdString(q.body);
        for (const QString& t : k.tem)
            EXPECT_TRUE(corpo.contains(QString(t).replace(QStringLiteral("{{raiz}}"), raiz))) << q.body;
        // Both lists are plain substring searches, so the order of attributes and the absence of
        // blanks between elements count in every entry.
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(corpo.contains(t)) << t.toStdString() << "\n" << q.body;
        if (k.ambiente == kHomIII)
            EXPECT_EQ(q.erro, QString()) << q.body;
        // 2.03 signs its queries over the message without namespace.
        if (c.nome == QLatin1String("TRUVeNFSeProviderDSF203"))
            EXPECT_EQ(xmlsec(q.dados, QString()), QString());
        // DSF 1.00 needs two sections, one for the header in arg0 and one for the message in arg1;
        // a SOAP 1.2 class needs one. Counting them catches a message wrapped twice or a section
        // split in the middle, which the searches above could miss.
        if (c.soap12 || c.abrasf1)
            EXPECT_EQ(corpo.count(QStringLiteral("<![CDATA[")), c.abrasf1 ? 2 : 1);
    }
}

// What each writer puts in the RPS of a note: DSF's required amounts, line breaks and RPS without
// namespace; Etherium's formatted item code, 2.04's taker address, "cNBS" and IBS/CBS group; Fisco's
// rates; fintelISS's IBS/CBS group from a name alone, its country and rate always and 2.02's list of
// services, one per item.
TEST_F(MunicipaisAbrasf2III, EachWritersCases) {
    // Each case takes the fixture's note, changes it through preparar and searches the RPS the
    // class writes for fragments that must and must not be there. params is the city's parameter
    // text, empty unless the case needs one.
    struct Caso {
        const char* nome;
        const char* classe;
        std::function<void(TNFSe&)> preparar;
        QStringList tem, naoTem;
        const char* params = "";
    };
    // Joins the two lines with the configured mark and not with a real line break, because the
    // mark is what the writers translate. The same note then gives character references in DSF
    // 2.00 and a backslash sequence of four characters in 2.03.
    const auto quebra = [this](TNFSe& n) {
        n.Servico.Discriminacao = QStringLiteral("Linha 1") +
                                  nfse->Configuracoes().WebServices().QuebradeLinha +
                                  QStringLiteral("Linha 2");
    };
    // Returns the function that preparar will run later. The number of items is captured by value,
    // since the parameter of the outer lambda is gone by then.
    const auto itens = [](int quantos) {
        return [quantos](TNFSe& n) {
            // The fixture's note already has an item; left in place it would be written as one
            // service more.
            n.Servico.ItemServico.Clear();
            for (int i = 1; i <= quantos; ++i) {
                TItemServicoCollectionItem& it = *n.Servico.ItemServico.New();
                it.Descricao = QStringLiteral("Item %1;segunda linha").arg(i);
                // The amounts agree with the rate of 5: item 3 has a total and a base of 30.00 and
                // an ISS of 1.50. Different values per item show whether a service took its own
                // amounts or those of a neighbour.
                it.ValorTotal = it.BaseCalculo = 10.0 * i;
                it.ValorISS = 0.5 * i;
                it.Aliquota = 5;
            }
            // Goes in with its punctuation and is expected out as digits only, 4520001, inside
            // each service. The semicolon of the descriptions above is expected unchanged.
            n.Servico.CodigoCnae = QStringLiteral("4520-0/01");
            n.Servico.MunicipioIncidencia = 3550308;
            n.Servico.NumeroProcesso = QStringLiteral("P-7");
        };
    };
    // In the case of three items the amounts come from two places. Each service has its item's
    // own, 10.00 with ISS 0.50 for the first, while the totals after the list are the note's: its
    // ISS of 5.00 is expected there, not 3.00, the sum of the items. The note's 100.00 must not
    // open a service. With no items the list element is still written, only empty.
    const std::vector<Caso> casos = {
        {"DSF 1.00 writes the rate and every amount, zero included",
         "TRUVeNFSeProviderDSF",
         [](TNFSe& n) { n.Servico.Valores.ValorPis = 0; },
         {"<ValorPis>0.00</ValorPis>", "<ValorCofins>0.00</ValorCofins>", "<ValorInss>0.00</ValorInss>",
          "<ValorIr>0.00</ValorIr>", "<ValorCsll>0.00</ValorCsll>", "<Aliquota>"},
         {}},
        {"DSF 2.00: the references of CR and LF, two-decimal rate, an RPS without namespace",
         "TRUVeNFSeProviderDSF200",
         quebra,
         {"<Discriminacao>Linha 1&amp;#xD;&amp;#xA;Linha 2</Discriminacao>", "<Aliquota>5.00</Aliquota>",
          "<Rps>"},
         {"<Rps xmlns"}},
        {"DSF 2.03: the four characters",
         "TRUVeNFSeProviderDSF203",
         quebra,
         {"<Discriminacao>Linha 1\\s\\nLinha 2</Discriminacao>"},
         {"xmlns=\""}},
        {"Etherium 2.03 formats the item code whatever the city asks",
         "TRUVeNFSeProviderEtherium203",
         [](TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("1401"); },
         {"<ItemListaServico>14.01</ItemListaServico>", "<Aliquota>5.00</Aliquota>"},
         {"<cNBS>", "<IBSCBS>"},
         "NaoFormatarItemServico"},
        {"Etherium 2.04: a taker's address without country, the empty CEP, the empty NBS, the IBS/CBS group",
         "TRUVeNFSeProviderEtherium204",
         [](TNFSe& n) {
             // Both fields are emptied because this version writes the elements even without a
             // value: an empty Cep closes the address and an empty cNBS closes the service. A
             // writer that skipped empty fields would fail here.
             n.Tomador.Endereco.CEP.clear();
             n.Servico.CodigoNBS.clear();
         },
         {"<TomadorServico>", "</Uf><Cep></Cep></Endereco>", "<cNBS></cNBS></Servico>", "<IBSCBS>",
          "</IBSCBS></InfDeclaracaoPrestacaoServico>", "<Aliquota>5.00</Aliquota>"},
         {"<CodigoPais>", "<InformacoesComplementares>", "<CodigoNbs>"}},
        {"Etherium 2.04 writes the complementary information when filled",
         "TRUVeNFSeProviderEtherium204",
         [](TNFSe& n) {
             n.InformacoesComplementares = QStringLiteral("Obra 7");
             n.Servico.CodigoNBS = QStringLiteral("115012000");
         },
         {"<InformacoesComplementares>Obra 7</InformacoesComplementares>",
          "<cNBS>115012000</cNBS></Servico>"},
         {}},
        {"Fisco: a rate of 5 as 5.00, the description in its second place",
         "TRUVeNFSeProviderFisco203",
         [](TNFSe& n) { n.Servico.Valores.Aliquota = 5; },
         {"<Aliquota>5.00</Aliquota>", "<ItemListaServico>14.01</ItemListaServico><Discriminacao>"},
         {}},
        {"fintelISS 2.00 without IBS/CBS data: no group; the rate and the country always",
         "TRUVeNFSeProviderfintelISS200",
         [](TNFSe& n) {
             // A zero is the value most easily left out as "not filled"; this version has to write
             // it all the same, with four decimals.
             n.Servico.Valores.Aliquota = 0;
             n.Servico.CodigoPais = 0;
         },
         {"<Aliquota>0.0000</Aliquota>", "<CodigoPais>"},
         {"<IBSCBS>", "<DataPagamento>"}},
        {"fintelISS 2.00: a recipient's name alone brings the IBS/CBS group",
         "TRUVeNFSeProviderfintelISS200",
         [](TNFSe& n) { n.IBSCBS.dest.xNome = QStringLiteral("Destinatário Ltda"); },
         {"<IBSCBS>", "</IBSCBS></InfDeclaracaoPrestacaoServico>"},
         {}},
        {"fintelISS 2.02: three items, three services repeating the note's data",
         "TRUVeNFSeProviderfintelISS202",
         itens(3),
         {"<Rps Id=\"rps15A\">",
          "<ListaServicos><Servico><Valores><ValorServicos>10.00</ValorServicos><ValorDeducoes>0.00"
          "</ValorDeducoes><ValorIss>0.50</ValorIss><Aliquota>5.0000</Aliquota><BaseCalculo>10.00</"
          "BaseCalculo>"
          "</Valores><IssRetido>2</IssRetido><ItemListaServico>14.01</ItemListaServico><CodigoCnae>4520001"
          "</CodigoCnae>",
          "<Discriminacao>Item 2;segunda linha</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>",
          "<ValorServicos>30.00</ValorServicos>",
          "<MunicipioIncidencia>3550308</MunicipioIncidencia><NumeroProcesso>P-7</NumeroProcesso></Servico>"
          "</ListaServicos><Competencia>",
          "<ValoresServico><ValorPis>0.00</ValorPis><ValorCofins>0.00</ValorCofins><ValorInss>0.00</"
          "ValorInss>"
          "<ValorIr>0.00</ValorIr><ValorCsll>0.00</ValorCsll><ValorIss>5.00</ValorIss><ValorLiquidoNfse>"},
         {"<InfDeclaracaoPrestacaoServico Id", "<Valores><ValorServicos>100.00"}},
        {"fintelISS 2.02: a note without items, an empty list",
         "TRUVeNFSeProviderfintelISS202",
         itens(0),
         {"<ListaServicos></ListaServicos><Competencia>"},
         {"<Servico>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeNFSeXProvider& p = provedor(QString::fromLatin1(k.classe));
        // Set in every case, with the empty text too, so that NaoFormatarItemServico given to one
        // case cannot reach the next through the provider's configuration.
        p.GetConfigGeral().Params().SetAsString(QString::fromLatin1(k.params));
        TNotaFiscal* n = nota(15);
        // Given to the taker in every case, so that the missing CodigoPais in Etherium 2.04 is the
        // writer's decision and not the lack of a value. It comes before preparar, which may still
        // change it.
        n->NFSe().Tomador.Endereco.CodigoPais = 1058;
        k.preparar(n->NFSe());
        const QString xml = rps(n->NFSe());
        for (const QString& t : k.tem)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        for (const QString& t : k.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        // Three items, three services.
        if (QLatin1String(k.nome).contains(QLatin1String("three items")))
            EXPECT_EQ(xml.count(QStringLiteral("<Servico>")), 3);
    }
}

namespace {

// The providers' check of an outgoing message in reach of the tests.
template <class Provedor> class ValidacaoAberta : public Provedor {
public:
    using Provedor::Provedor;
    using Provedor::ValidarMensagemSchema;
};

} // namespace

// Which class serves each system and version: the versions a system has, no neighbouring one, and for a
// version it lacks the reason naming system and version (the three cities of the list that name fintelISS
// give none, so they are refused until a user's table gives one).
TEST(ProvedoresAbrasf2III, EachSystemsVersions) {
    // A row with a class expects the class and no reason; a row with an empty name expects the
    // opposite. The two questions, which class and why none, are asked of the manager separately
    // and must agree.
    struct Caso {
        TnfseProvedor provedor;
        TVersaoNFSe versao;
        const char* classe; // empty: none, and the reason names system and version
    };
    // The rows without a class sit next to versions that exist: fintelISS has 2.02 but 2.01 must
    // not slip to it, and DSF stops at 2.03. Fisco is different: 1.00 and 2.04 both lead to its
    // one class.
    const Caso casos[] = {
        {TnfseProvedor::proDSF, TVersaoNFSe::ve100, "TRUVeNFSeProviderDSF"},
        {TnfseProvedor::proDSF, TVersaoNFSe::ve200, "TRUVeNFSeProviderDSF200"},
        {TnfseProvedor::proDSF, TVersaoNFSe::ve203, "TRUVeNFSeProviderDSF203"},
        {TnfseProvedor::proDSF, TVersaoNFSe::ve204, ""},
        {TnfseProvedor::proEtherium, TVersaoNFSe::ve200, ""},
        {TnfseProvedor::proEtherium, TVersaoNFSe::ve202, ""},
        {TnfseProvedor::proEtherium, TVersaoNFSe::ve203, "TRUVeNFSeProviderEtherium203"},
        {TnfseProvedor::proEtherium, TVersaoNFSe::ve204, "TRUVeNFSeProviderEtherium204"},
        {TnfseProvedor::profintelISS, TVersaoNFSe::ve100, ""},
        {TnfseProvedor::profintelISS, TVersaoNFSe::ve201, ""},
        {TnfseProvedor::profintelISS, TVersaoNFSe::ve202, "TRUVeNFSeProviderfintelISS202"},
        {TnfseProvedor::profintelISS, TVersaoNFSe::ve204, "TRUVeNFSeProviderfintelISS204"},
        {TnfseProvedor::proFisco, TVersaoNFSe::ve100, "TRUVeNFSeProviderFisco203"},
        {TnfseProvedor::proFisco, TVersaoNFSe::ve204, "TRUVeNFSeProviderFisco203"},
    };
    for (const Caso& k : casos) {
        const QString versao = VersaoNFSeParaTexto(k.versao);
        SCOPED_TRACE(std::to_string(int(k.provedor)) + " " + versao.toStdString());
        EXPECT_EQ(TRUVeNFSeXProviderManager::NomeClasse(k.provedor, k.versao, false), k.classe);
        const QString motivo = TRUVeNFSeXProviderManager::MotivoSemProvedor(k.provedor, k.versao, false);
        // Tests the first character, that is, whether the name is empty. For a named class being
        // known is not enough: it must also be registered, since a name without a registered class
        // could not be created.
        if (*k.classe) {
            EXPECT_TRUE(TRUVeNFSeXProviderManager::ClasseRegistrada(QString::fromLatin1(k.classe)));
            EXPECT_EQ(motivo, QString());
        } else {
            EXPECT_TRUE(motivo.contains(QStringLiteral("na versão ") + versao)) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QStringLiteral("sistema "))) << motivo.toStdString();
        }
    }
}

// DSF 1.00 writes every ABRASF namespace of the message with one slash and leaves the rest; DSF 2.00 drops
// only the first default declaration of the ABRASF namespace after the check, Fisco every one.
TEST_F(MunicipaisAbrasf2III, NamespacesRewrittenAndRemoved) {
    // Two of the four addresses must come out as they went in: the one that already has a single
    // slash, and the one ending in outro.xsd. The replacement therefore has to match the complete
    // address and not just its beginning or the double slash.
    EXPECT_EQ(
        TRUVeNFSeXWebserviceDSF::AlterarNameSpace(QStringLiteral(
            "<a xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><b xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
            "http:/www.abrasf.org.br/nfse.xsd http://www.abrasf.org.br/outro.xsd</b></a>")),
        QStringLiteral(
            "<a xmlns=\"http:/www.abrasf.org.br/nfse.xsd\"><b xmlns=\"http:/www.abrasf.org.br/"
            "nfse.xsd\">http:/www.abrasf.org.br/nfse.xsd http://www.abrasf.org.br/outro.xsd</b></a>"));

    // The namespace is declared on the root and again on the Rps. Only with two declarations can
    // removing the first be told from removing all: DSF 2.00 must keep the one of the Rps, Fisco
    // neither.
    const QString lote = QStringLiteral(
        "<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps><ListaRps>"
        "<Rps "
        "xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><X/></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>");
    // Creation and check are given as functions because the two classes are different types and
    // the check is reachable only through ValidacaoAberta, not through the common base.
    struct Caso {
        const char* nome;
        std::function<std::shared_ptr<TRUVeNFSeXProvider>()> criar;
        std::function<void(TRUVeNFSeXProvider&, TNFSeWebserviceResponse&)> validar;
        QString depois;
    };
    using D200 = ValidacaoAberta<providers::TRUVeNFSeProviderDSF200>;
    using F203 = ValidacaoAberta<providers::TRUVeNFSeProviderFisco203>;
    const Caso casos[] = {
        {"DSF 2.00", [this] { return TRUVeNFSeXProvider::Criar<D200>(*nfse); },
         [](TRUVeNFSeXProvider& p, TNFSeWebserviceResponse& r) {
             // The cast is valid only because criar of this same row made an object of exactly
             // this type; a row must not mix the two classes.
             static_cast<D200&>(p).ValidarMensagemSchema(r, TMetodo::tmRecepcionar);
         },
         QStringLiteral(
             "<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"
             "<X/></Rps></ListaRps></LoteRps></EnviarLoteRpsEnvio>")},
        {"Fisco", [this] { return TRUVeNFSeXProvider::Criar<F203>(*nfse); },
         [](TRUVeNFSeXProvider& p, TNFSeWebserviceResponse& r) {
             static_cast<F203&>(p).ValidarMensagemSchema(r, TMetodo::tmRecepcionar);
         },
         QStringLiteral("<EnviarLoteRpsEnvio><LoteRps><ListaRps><Rps><X/></Rps></ListaRps></LoteRps>"
                        "</EnviarLoteRpsEnvio>")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A provider of its own for each case, outside the one the fixture holds, so the setting
        // changed below stays with this object.
        auto p = k.criar();
        // The check itself is the frame's; here only what follows it.
        p->GetConfigSchemas().Validar = false;
        TNFSeEmiteResponse r;
        // Each case starts from the same untouched batch in a new response; the method under test
        // rewrites ArquivoEnvio in place.
        r.ArquivoEnvio = lote;
        k.validar(*p, r);
        EXPECT_EQ(r.ArquivoEnvio, k.depois);
    }
}

namespace {

// The text of the first element of that name in a message, its references resolved.
QString textoDe(const QString& xml, const QString& elemento) {
    // The shortest match is taken, so the text ends at the first closing element. The opening one
    // must have no attributes, and the text must be on one line, because the dot does not match a
    // line break here. With no match the result is empty.
    const auto m = QRegularExpression(QLatin1Char('<') + elemento + QStringLiteral(">(.*?)</") + elemento +
                                      QLatin1Char('>'))
                       .match(xml);
    QString t = m.captured(1);
    // The ampersand is resolved last so that one level of escaping is undone and no more. Text
    // that reads &amp;lt; becomes &lt; and stays so; with the ampersand first it would go on to
    // become a "<", and a text escaped twice would pass for a correct one.
    return t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

// Etherium 2.03 reads its receipt date as MM/DD/YYYY, 2.04 as a date-time with its offset.
TEST_F(MunicipaisAbrasf2III, EtheriumReceiptDates) {
    const QString recebido = QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>%1</DataRecebimento>"
                                            "<Protocolo>P-12</Protocolo>");
    struct Data {
        const char* classe;
        const char* texto;
        QDateTime esperada;
    };
    // 03/25/2024 is a date only when read month first. The second case uses an offset of two
    // hours, 7200 seconds, so 10:00 is 12:00 UTC; a reader that took the usual three hours instead
    // would arrive at 13:00 UTC.
    const Data datas[] = {
        {"TRUVeNFSeProviderEtherium203", "03/25/2024", QDate(2024, 3, 25).startOfDay()},
        {"TRUVeNFSeProviderEtherium204", "2024-03-25T10:00:00-02:00",
         QDateTime(QDate(2024, 3, 25), QTime(10, 0), QTimeZone(-7200))},
    };
    for (const Data& d : datas) {
        SCOPED_TRACE(d.classe);
        provedor(QString::fromLatin1(d.classe));
        const ClasseIII& c = classe(QString::fromLatin1(d.classe));
        responderCom(QStringLiteral("Recepcionar"),
                     respostaDe(c, QStringLiteral("RecepcionarLoteRps"),
                                resposta(QStringLiteral("EnviarLoteRpsResposta"),
                                         recebido.arg(QString::fromLatin1(d.texto)))));
        nota(15);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& e = nfse->WebService().Emite();
        aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(e.Protocolo, "P-12") << textos(e.Erros());
        // QDateTime compares the instant and not the text, so the date may be held in another zone
        // as long as the moment is the same.
        EXPECT_EQ(e.Data, d.esperada) << e.Data.toString(Qt::ISODateWithMs).toStdString();
        // Empties the list so that the second class sends a batch with one note 15 and not two.
        nfse->NotasFiscais().Clear();
    }
}

// Etherium 2.03's synchronous batch is answered under the element of the asynchronous one: read all the
// same.
TEST_F(MunicipaisAbrasf2III, EtheriumSynchronousAnswer) {
    provedor(QStringLiteral("TRUVeNFSeProviderEtherium203"));
    // The operation is the synchronous one while the element inside is that of the asynchronous
    // batch. It brings a protocol and a note together, and the note must be stored although a
    // protocol alone would suggest an answer still to be queried.
    responderCom(QStringLiteral("RecepcionarSincrono"),
                 respostaDe(classe(QStringLiteral("TRUVeNFSeProviderEtherium203")),
                            QStringLiteral("RecepcionarLoteRpsSincrono"),
                            resposta(QStringLiteral("EnviarLoteRpsResposta"),
                                     QStringLiteral("<NumeroLote>12</NumeroLote><Protocolo>P-13</Protocolo>"
                                                    "<ListaNfse>") +
                                         compNfse("901", rps15()) + QStringLiteral("</ListaNfse>"))));
    nota(15);
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
    aceita(QStringLiteral("RecepcionarSincrono"));
    TNFSeEmiteResponse& s = nfse->WebService().Emite();
    EXPECT_EQ(s.Erros().Count(), 0) << textos(s.Erros());
    // Storage is checked on the note that was sent, found by its RPS number, which shows that the
    // note in the answer was matched to it.
    EXPECT_TRUE(nfse->NotasFiscais()
                    .FindByRps(QStringLiteral("15"))
                    ->XmlNfse()
                    .contains(QStringLiteral("<Numero>901</Numero>")));
}

// Limited to the two DSF versions with a single issue. No naming function is given, so GoogleTest
// numbers the runs, 0 for 2.00 and 1 for 2.03.
class DSFComEComercial : public MunicipaisAbrasf2III, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Versoes, DSFComEComercial,
                         ::testing::Values("TRUVeNFSeProviderDSF200", "TRUVeNFSeProviderDSF203"));

// A bare "&" in the text of a DSF answer: read as the "&" it stands for.
TEST_P(DSFComEComercial, ABareAmpersandInTheAnswer) {
    {
        const char* c = GetParam();
        provedor(QString::fromLatin1(c));
        // Unlike the messages of the first test, this description goes in unescaped, which makes
        // the answer ill-formed for an XML parser. The code and the full text must both come out,
        // so neither refusing the answer nor dropping the character would pass.
        responderCom(QStringLiteral("GerarNFSe"),
                     respostaDe(classe(QString::fromLatin1(c)), QStringLiteral("GerarNfse"),
                                resposta(QStringLiteral("GerarNfseResposta"),
                                         QStringLiteral("<ListaMensagemRetorno>") +
                                             mensagem(QStringLiteral("E4"), QStringLiteral("Valor & taxa")) +
                                             QStringLiteral("</ListaMensagemRetorno>"))));
        nota(15);
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& g = nfse->WebService().Emite();
        ASSERT_GT(g.Erros().Count(), 0);
        EXPECT_EQ(g.Erros()[0]->Codigo, "E4") << textos(g.Erros());
        EXPECT_EQ(g.Erros()[0]->Descricao, "Valor & taxa") << textos(g.Erros());
    }
}

// fintelISS's nil marks go before the answer is read: their prefix is declared nowhere.
TEST_F(MunicipaisAbrasf2III, FintelISSNilMarks) {
    for (const char* c : {"TRUVeNFSeProviderfintelISS200", "TRUVeNFSeProviderfintelISS204"}) {
        SCOPED_TRACE(c);
        provedor(QString::fromLatin1(c));
        // The marked element stands after the note in the same answer. A parser that knows
        // namespaces rejects an undeclared prefix and with it everything around it, so the note's
        // number can be read only if the mark is gone by then.
        responderCom(
            QStringLiteral("ConsultarNFSePorRps"),
            respostaDe(classe(QString::fromLatin1(c)), QStringLiteral("ConsultarNfsePorRps"),
                       resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                                compNfse("901", rps15()) +
                                    QStringLiteral("<ListaMensagemAlertaRetorno xsi:nil=\"true\"/>"))));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());
    }
}

// A "]]>" in a description that travels in CDATA (DSF 1.00's batch, Fisco's single issue) reaches the city
// as written.
TEST_F(MunicipaisAbrasf2III, ADescriptionWithTheCDataEndInIt) {
    // The class, the simulated city's route that will receive its message, and the sending mode
    // that leads there; route and mode have to match, or aceita looks for a request on the wrong
    // route.
    struct Cdata {
        const char* classe;
        const char* rota;
        TmodoEnvio modo;
    };
    for (const Cdata& k : {Cdata{"TRUVeNFSeProviderDSF", "Recepcionar", TmodoEnvio::meLoteAssincrono},
                           Cdata{"TRUVeNFSeProviderFisco203", "GerarNFSe", TmodoEnvio::meUnitario}}) {
        SCOPED_TRACE(k.classe);
        provedor(QString::fromLatin1(k.classe));
        nfse->NotasFiscais().Clear();
        // Holds every character that can go wrong on the way: the two angle brackets, a lone
        // ampersand and the sequence that ends a CDATA section. Sent raw inside one, that sequence
        // would close it early and leave the rest of the message outside.
        nota(15)->NFSe().Servico.Discriminacao = QStringLiteral("Peca <A> ]]> & cia");
        nfse->Emitir(QStringLiteral("12"), k.modo, false);
        // Takes the message as the city got it out of the envelope. textoDe then undoes a single
        // level of escaping, so a description escaped once too often comes back with visible
        // references and differs.
        const QString dados = aceita(QString::fromLatin1(k.rota)).dados;
        EXPECT_EQ(textoDe(dados, QStringLiteral("Discriminacao")), QStringLiteral("Peca <A> ]]> & cia"))
            << dados.toStdString();
        nfse->NotasFiscais().Clear();
    }
}

// fintelISS 2.00 and 2.02 read their schemas from the city's own folder, its IBGE code (only a code of seven
// digits becomes a folder name); 2.04 from the common one.
TEST_F(MunicipaisAbrasf2III, FintelISSSchemaFolder) {
    // fim is the complete path expected, with the base set below in front and a slash at its end.
    struct Caso {
        const char* classe;
        const char* ibge;
        const char* fim;
    };
    // 2.00 has no schema folder of its own and uses that of 2.02. The code "12/../3" has seven
    // characters, so a check of length alone would accept it and let the path climb out of the
    // folder; it must fall back to the common one, as the empty code does. 2.04 ignores even a
    // valid code.
    const Caso casos[] = {
        {"TRUVeNFSeProviderfintelISS200", "9999999", "/s/fintelISS/2.02/9999999/"},
        {"TRUVeNFSeProviderfintelISS202", "9999999", "/s/fintelISS/2.02/9999999/"},
        {"TRUVeNFSeProviderfintelISS200", "12/../3", "/s/fintelISS/2.02/"},
        {"TRUVeNFSeProviderfintelISS200", "", "/s/fintelISS/2.02/"},
        {"TRUVeNFSeProviderfintelISS204", "9999999", "/s/fintelISS/2.04/"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(k.classe) + " [" + k.ibge + "]");
        TRUVeNFSeXProvider& p = provedor(QString::fromLatin1(k.classe));
        // Base folder and city code are changed after the provider was chosen, so GetSchemaPath
        // has to reflect the values in force when it is called.
        nfse->Configuracoes().Arquivos().SetPathSchemas(QStringLiteral("/s"));
        p.GetConfigGeral().CodIBGE = QString::fromLatin1(k.ibge);
        EXPECT_EQ(p.GetSchemaPath(), k.fim);
    }
}

// fintelISS 2.02's item sections in the INI form: written one per item and read back with their line breaks
// and values; the first section without "Descricao" ends the items.
TEST_F(MunicipaisAbrasf2III, FintelISSItemSectionsInTheIniForm) {
    TRUVeNFSeXProvider& p = provedor(QStringLiteral("TRUVeNFSeProviderfintelISS202"));
    TNotaFiscal* n = nota(15);
    // The fixture's own item, with a total of 100 and an ISS of 5, which are the values expected
    // back at the end; only the description and the deductions are changed here.
    TItemServicoCollectionItem& i = *n->NFSe().Servico.ItemServico[0];
    const QString quebra = nfse->Configuracoes().WebServices().QuebradeLinha;
    i.Descricao = QStringLiteral("Linha A") + quebra + QStringLiteral("Linha B");
    i.ValorDeducoes = 2.5;
    const QString ini = p.GerarIni(n->NFSe());
    // Numbering starts at 001. The texts added below continue from 002, so they depend on the note
    // having written exactly one section.
    ASSERT_TRUE(ini.contains(QStringLiteral("[Itens001]"))) << ini.toStdString();

    struct Caso {
        const char* nome;
        QString acrescimo;
        int itens;
    };
    // In the second case section 002 has no Descricao while 003 has one, and the count must stay
    // at 1: reading stops at the gap and does not skip over it. A complete section 002 gives two
    // items.
    const Caso casos[] = {
        {"as written", QString(), 1},
        {"a section without Descricao ends the items",
         QStringLiteral("\n[Itens002]\nValorTotal=5\n\n[Itens003]\nDescricao=Outro\nValorTotal=7\n"), 1},
        {"a second item", QStringLiteral("\n[Itens002]\nDescricao=Outro\nValorTotal=7\nValorISS=0.35\n"), 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Read into a new note each time, so that the items of one case do not add to those of the
        // next.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(p.LerIni(ini + k.acrescimo, lida->NFSe()));
        TItemServicoCollection& itens = lida->NFSe().Servico.ItemServico;
        // Stops before the items are indexed if the count is wrong, because itens[0] or itens[1]
        // might not exist.
        ASSERT_EQ(itens.Count(), k.itens);
        EXPECT_EQ(itens[0]->Descricao, i.Descricao);
        EXPECT_DOUBLE_EQ(itens[0]->ValorTotal, 100);
        EXPECT_DOUBLE_EQ(itens[0]->ValorDeducoes, 2.5);
        EXPECT_DOUBLE_EQ(itens[0]->ValorISS, 5);
        if (k.itens == 2) {
            EXPECT_EQ(itens[1]->Descricao, "Outro");
            // The ISS of the second item comes straight from its own section and not from the
            // first item, whose value is 5.
            EXPECT_DOUBLE_EQ(itens[1]->ValorISS, 0.35);
        }
    }
}

// A 2.02 city whose table gives no message namespace sends nothing, and the message names the key.
TEST_F(MunicipaisAbrasf2III, FintelISS202WithoutTheCitysNamespace) {
    TRUVeNFSeXProvider& p = provedor(QStringLiteral("TRUVeNFSeProviderfintelISS202"));
    // What the configuration takes from a table without ProXMLNameSpace.
    p.GetConfigMsgDados().XmlRps.xmlns.clear();
    // Taken before the query and compared at the end: the number of requests must not have moved,
    // which shows that the refusal came before anything went on the wire.
    const size_t antes = sim->requisicoes().size();
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    // Exactly one error is required, so the missing namespace is not followed by others about an
    // answer that was never asked for.
    ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
    EXPECT_TRUE(contemIII(r.Erros()[0]->Descricao, "ProXMLNameSpace")) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
}

namespace {

// The number of signatures holds for a batch with a single RPS: 2 for fintelISS 2.00 is one for
// the RPS and one for the batch, and a second note would make it 3. In the versions that sign only
// the batch it stays 1. ns is the message's namespace, which 2.02 takes from the city.
struct AssinaturasIII {
    const char* classe;
    int assinaturas;
    const char* ns;
};

class FintelISSAssinaturas : public MunicipaisAbrasf2III,
                             public ::testing::WithParamInterface<AssinaturasIII> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(
    Versoes, FintelISSAssinaturas,
    ::testing::Values(
        AssinaturasIII{"TRUVeNFSeProviderfintelISS200", 2, "http://www.abrasf.org.br/nfse.xsd"},
        AssinaturasIII{"TRUVeNFSeProviderfintelISS202", 1, "http://nfse.cidade-teste.example/nfse.xsd"},
        AssinaturasIII{"TRUVeNFSeProviderfintelISS204", 1, "http://www.abrasf.org.br/nfse.xsd"}),
    [](const ::testing::TestParamInfo<AssinaturasIII>& i) { return std::string(i.param.classe); });

// fintelISS 2.00 signs each RPS and the batch, 2.02 and 2.04 the batch only; every signature verifies on
// the bytes the city received.
TEST_P(FintelISSAssinaturas, TheBatchAsEachVersionSignsIt) {
    const AssinaturasIII& k = GetParam();
    provedor(QString::fromLatin1(k.classe));
    nota(15);
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    const QString dados = aceita(QStringLiteral("Recepcionar")).dados;
    // Accepts the element with or without a prefix. The blank or ">" required after the name keeps
    // SignatureValue and SignatureMethod out of the count, and closing elements do not match
    // because of their slash.
    EXPECT_EQ(dados.count(QRegularExpression(QStringLiteral("<(\\w+:)?Signature[\\s>]"))), k.assinaturas)
        << dados.toStdString();
    EXPECT_EQ(xmlsec(dados, QString::fromLatin1(k.ns)), QString());
}

namespace {

const talvex::nfse::TabelaCidades& tabelaDoProgramaIII() {
    // Read once and kept for the rest of the program, since the list is the same for every test
    // that asks for it.
    static const talvex::nfse::TabelaCidades t = [] {
        talvex::nfse::TabelaCidades r;
        QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
        // A file that cannot be opened leaves the table empty. That does not go unnoticed: the
        // test below requires three sections to exist, and an empty table has none.
        if (f.open(QIODevice::ReadOnly))
            r.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
        return r;
    }();
    return t;
}

} // namespace

// The built-in table: the list's three fintelISS cities without a version (each gets no provider, the
// reason naming the version, until a user's table gives one); no city of the list for DSF, Etherium or
// Fisco, whose cities come from a user's table (and the tests' fixtures).
TEST(ProvedoresAbrasf2III, TheListsCities) {
    const talvex::nfse::TabelaCidades& t = tabelaDoProgramaIII();
    // Collected instead of checked one by one, so that a failure lists every such city in one
    // message.
    QStringList fintel;
    for (const QString& s : t.ReadSections()) {
        const QString p = t.ReadString(s, QStringLiteral("Provedor"));
        EXPECT_FALSE(p == QLatin1String("DSF") || p == QLatin1String("Etherium") ||
                     p == QLatin1String("Fisco"))
            << s.toStdString() << " " << p.toStdString();
        if (p == QLatin1String("fintelISS"))
            fintel << s;
    }
    // The list's three fintelISS cities name no version, and fintelISS has three: no class would serve them,
    // so the table gives them no provider.
    EXPECT_TRUE(fintel.isEmpty()) << fintel.join(QLatin1Char(' ')).toStdString();
    // The section must exist and the key must not. Asking both separates a city that is listed
    // without a provider from one that is simply missing, which the empty list above could not do.
    for (const char* c : {"3136702", "3303609", "4115200"}) {
        EXPECT_TRUE(t.SectionExists(QLatin1String(c))) << c;
        EXPECT_FALSE(t.ValueExists(QLatin1String(c), QStringLiteral("Provedor"))) << c;
    }
    // DSF 1.00 reads the SJCSP package, in the short ABRASF namespace, where its schema folder is.
    QFile dsf(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/DSF/1.00/nfse.xsd"));
    // Looked for beside the test program, so the schemas have to be there when it runs. The
    // namespace expected is the one with two slashes, while the message 1.00 sends has one; a
    // message already rewritten would no longer match this schema.
    ASSERT_TRUE(dsf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(dsf.readAll().contains("targetNamespace=\"http://www.abrasf.org.br/nfse.xsd\""));
    // Without a version the frame's 1.00 applies, which fintelISS lacks.
    EXPECT_TRUE(
        TRUVeNFSeXProviderManager::MotivoSemProvedor(TnfseProvedor::profintelISS, TVersaoNFSe::ve100, false)
            .contains(QStringLiteral("na versão 1.00")));
}

// DSF 2.03 signs its queries and its cancellation as well, each message without namespace; 2.00 signs
// none of them. Every signature verifies on the bytes the city received.
TEST_F(MunicipaisAbrasf2III, DSF203SignsItsQueries) {
    provedor(QStringLiteral("TRUVeNFSeProviderDSF203"));
    const QDateTime de(QDate(2024, 3, 1), QTime(0, 0)), ate(QDate(2024, 3, 31), QTime(0, 0));
    // Five requests are sent one after the other, and only then is each fetched by its route. No
    // answers are prepared and none are checked: the test is about what was sent.
    nfse->ConsultarLoteRps(QStringLiteral("P-12"), QStringLiteral("12"));
    nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("9"));
    nfse->ConsultarNFSeServicoPrestadoPorPeriodo(de, ate, 1, TtpPeriodo::tpEmissao);
    nfse->ConsultarNFSeServicoTomadoPorPeriodo(de, ate, 1, TtpPeriodo::tpEmissao);
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.CodMunicipio = 3550308;
    nfse->CancelarNFSe(canc);
    // The routes of the five calls above, in the same order. A call added there is covered only
    // when its route is added here too.
    for (const char* op : {"ConsultarLote", "ConsultarNFSePorFaixa", "ConsultarNFSeServicoPrestado",
                           "ConsultarNFSeServicoTomado", "Cancelar"}) {
        SCOPED_TRACE(op);
        const QString dados = aceita(QString::fromLatin1(op)).dados;
        // Searches for the ABRASF namespace only and not for any declaration, because the
        // Signature element has to declare the namespace of XML signatures.
        EXPECT_FALSE(dados.contains(QStringLiteral("xmlns=\"http://www.abrasf.org.br")))
            << dados.toStdString();
        EXPECT_EQ(xmlsec(dados, QString()), QString()) << dados.toStdString();
    }
}
