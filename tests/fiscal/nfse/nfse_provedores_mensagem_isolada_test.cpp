// The providers whose cities take the message alone in the operation element (ISSe, ISSVitoria, Libre,
// Link3, NotaInteligente, Siam), each in the simulated city of its fixture folder: the answers its city
// gives, as it wraps them (escaped or in CDATA below "return" or "{Op}Result", as markup below "return" /
// "outputXML" or right in the Body), the city's messages, hand-made bad answers, and what each provider does
// differently from the family.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_isse.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issvitoria.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_libre.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_link3.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_notainteligente.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_siam.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// Each value selects two things at once: how embrulharIsolada wraps an answer and which provider
// class provedor builds. Both switches have no default branch, so a new value needs a case in each
// and also a row in kPerfis, without which the lookup by class throws.
enum class ClasseIsolada { ISSe, ISSVitoria, Libre, Link3, NotaInteligente, Siam };

// One row drives the whole parameterized run of a provider: what is built, how the note is issued,
// which query follows and whether signatures are demanded. In the rows below, pacote and lugar are
// null together, for the three providers that are checked against the schema made for the tests.
struct PerfilIsolada {
    ClasseIsolada classe;
    // The class name goes to montar and to the check of the manager's choice. It also gives the
    // test its name once its first 17 characters are cut, so it has to begin with
    // "TRUVeNFSeProvider".
    const char* nome;
    const char* pacote;   // the schema folder its messages are checked against (under resources/schemas)
    // This mode and the route in emissao have to agree, because the test issues with the one and
    // then looks for the request on the other. In these rows meUnitario goes with GerarNFSe,
    // meLoteAssincrono with Recepcionar and meLoteSincrono with RecepcionarSincrono.
    TmodoEnvio modo;      // how it issues a note
    const char* emissao;  // the route of that issue
    // The test compares this with "ConsultarLote" and takes the RPS query for any other value.
    // NotaInteligente and Siam refuse the RPS query, so their rows have to name the batch query.
    const char* consulta; // the query it answers with the note: "ConsultarNFSePorRps" or "ConsultarLote"
    // False is a demand too: the issued message must then not hold the word "Signature" anywhere.
    // The cancellation's signature is looked at only when this is true.
    bool assina;          // the issue and the cancellation are signed
    const char* lugar;    // where its package is read, under the schema folder; none: no package shipped
};

const std::vector<PerfilIsolada> kPerfis = {
    {ClasseIsolada::ISSe, "TRUVeNFSeProviderISSe201", "nfse/ABRASF/2.01", TmodoEnvio::meUnitario, "GerarNFSe",
     "ConsultarNFSePorRps", true, "ISSe/2.01/nfse_v2_01.xsd"},
    {ClasseIsolada::ISSVitoria, "TRUVeNFSeProviderISSVitoria200", "nfse/VITORIA_ES", TmodoEnvio::meUnitario,
     "GerarNFSe", "ConsultarNFSePorRps", true, "ISSVitoria/2.01/nfse v2 01.xsd"},
    {ClasseIsolada::Libre, "TRUVeNFSeProviderLibre204", nullptr, TmodoEnvio::meLoteAssincrono, "Recepcionar",
     "ConsultarNFSePorRps", false, nullptr},
    {ClasseIsolada::Link3, "TRUVeNFSeProviderLink3200", "nfse/ABRASF/2.01", TmodoEnvio::meUnitario,
     "GerarNFSe", "ConsultarNFSePorRps", true, "Link3/2.00/nfse_v2_01.xsd"},
    {ClasseIsolada::NotaInteligente, "TRUVeNFSeProviderNotaInteligente200", nullptr, TmodoEnvio::meUnitario,
     "GerarNFSe", "ConsultarLote", true, nullptr},
    {ClasseIsolada::Siam, "TRUVeNFSeProviderSiam200", nullptr, TmodoEnvio::meLoteSincrono,
     "RecepcionarSincrono", "ConsultarLote", false, nullptr},
};

// ISSVitoria's operation names, of which its answer element "{Op}Result" is made.
QString operacaoVitoria(const QString& rota) {
    // The keys are the routes of the simulated city, and the values differ from them in case or
    // wording: "GerarNFSe" becomes "GerarNfse", and "Cancelar" becomes "CancelarNfse".
    static const QMap<QString, QString> nomes = {
        {"Recepcionar", "RecepcionarLoteRps"},
        {"RecepcionarSincrono", "RecepcionarLoteRpsSincrono"},
        {"GerarNFSe", "GerarNfse"},
        {"ConsultarLote", "ConsultarLoteRps"},
        {"ConsultarNFSePorRps", "ConsultarNfsePorRps"},
        {"ConsultarNFSePorFaixa", "ConsultarNfseFaixa"},
        {"Cancelar", "CancelarNfse"},
    };
    // A route that is not in the map gives an empty name, and the answer built from it would start
    // with "<Response", with no word of failure here. A new route used with ISSVitoria therefore
    // needs its row above.
    return nomes.value(rota);
}

// The ABRASF answer as the city of that class wraps it for that route.
std::string embrulharIsolada(ClasseIsolada c, const QString& rota, const QString& abrasf) {
    // The XML declaration goes only into the answers carried as text, escaped or in CDATA. Where
    // the answer is placed as markup, abrasf is used without it, since a declaration in the middle
    // of a document is not well-formed XML.
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + abrasf;
    QString corpo;
    switch (c) {
    case ClasseIsolada::ISSe: {
        // The emissions' answers in a CDATA section, the others escaped.
        const bool emissao =
            rota == QLatin1String("GerarNFSe") || rota.startsWith(QLatin1String("Recepcionar"));
        // The CDATA branch takes the answer raw, so the answer itself must not hold "]]>", which
        // would close the section early. The prefix test above counts both Recepcionar and
        // RecepcionarSincrono as emissions; a query or a cancellation is escaped instead.
        corpo = QStringLiteral("<ns1:Resposta xmlns:ns1=\"urn:cidade\"><return>") +
                (emissao ? QStringLiteral("<![CDATA[") + doc + QStringLiteral("]]>") : doc.toHtmlEscaped()) +
                QStringLiteral("</return></ns1:Resposta>");
        break;
    }
    case ClasseIsolada::ISSVitoria: {
        const QString op = operacaoVitoria(rota);
        // For the route GerarNFSe this gives GerarNfseResponse holding GerarNfseResult, whose text
        // is the escaped answer. The same name has to be used in all four tags, or the envelope
        // would not parse.
        corpo = QLatin1Char('<') + op +
                QStringLiteral("Response xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><") + op +
                QStringLiteral("Result>") + doc.toHtmlEscaped() + QStringLiteral("</") + op +
                QStringLiteral("Result></") + op + QStringLiteral("Response>");
        break;
    }
    case ClasseIsolada::Libre:
        corpo = QStringLiteral("<ns1:Resposta xmlns:ns1=\"urn:cidade\"><return>") + doc.toHtmlEscaped() +
                QStringLiteral("</return></ns1:Resposta>");
        break;
    // The two share a wrapper in which the answer stays markup, so a reader finds elements below
    // outputXML and has no text to decode a second time.
    case ClasseIsolada::Link3:
    case ClasseIsolada::Siam:
        corpo = QStringLiteral("<ns1:Resposta xmlns:ns1=\"urn:cidade\"><return><outputXML>") + abrasf +
                QStringLiteral("</outputXML></return></ns1:Resposta>");
        break;
    case ClasseIsolada::NotaInteligente:
        // Nothing is put around the answer, so what the caller passes becomes the Body's content
        // as it stands. The test of the escaped answer relies on this to supply a wrapper of its
        // own.
        corpo = abrasf;
        break;
    }
    // The result is UTF-8 bytes and the declaration says so. The charset test later rewrites that
    // label and the bytes together; changing one without the other would make the envelope
    // contradict itself.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>") +
            corpo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toStdString();
}

// The number 901 is the one cancelar() asks to cancel and the one the query answers carry. The
// Confirmacao with its DataHora is what the test expects to be read as the situation "Cancelado".
QString respostaCancelamentoIsolada() {
    return resposta(
        QStringLiteral("CancelarNfseResposta"),
        QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao><Pedido>"
                       "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero>"
                       "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido><DataHora>2024-03-06T09:00:00-03:00"
                       "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"));
}

// A test first calls provedor() to choose the system, then sets the city's answer with
// responderCom, then acts through nfse, and last reads the request with aceita() or the result
// from WebService(). The manager and its note list outlive a change of provider, so tests that
// loop clear the list between cases.
class MensagemIsolada : public CidadeDoProvedor {
protected:
    // The returned reference is to the object held in ultimo, which the next call replaces. A
    // reference kept from an earlier call must not be used after that, so loops fetch it again in
    // each pass. A row without a package is mounted with the ABRASF 2.01 folder, and its schema
    // path is then changed at the end, after montar has run.
    TRUVeNFSeXProvider& provedor(const PerfilIsolada& p) {
        const QString c = QString::fromLatin1(p.nome);
        const QString pacote = QString::fromLatin1(p.pacote ? p.pacote : "nfse/ABRASF/2.01");
        switch (p.classe) {
        case ClasseIsolada::ISSe:
            ultimo = montar<TRUVeNFSeProviderISSe201>(c, pacote);
            break;
        case ClasseIsolada::ISSVitoria:
            ultimo = montar<TRUVeNFSeProviderISSVitoria200>(c, pacote);
            break;
        case ClasseIsolada::Libre:
            ultimo = montar<TRUVeNFSeProviderLibre204>(c, pacote);
            break;
        case ClasseIsolada::Link3:
            ultimo = montar<TRUVeNFSeProviderLink3200>(c, pacote);
            break;
        case ClasseIsolada::NotaInteligente:
            ultimo = montar<TRUVeNFSeProviderNotaInteligente200>(c, pacote);
            break;
        case ClasseIsolada::Siam:
            ultimo = montar<TRUVeNFSeProviderSiam200>(c, pacote);
            break;
        }
        // No package holds these messages: the schema made for the tests, in the provider's folder.
        if (!p.pacote)
            nfse->Configuracoes().Arquivos().SetPathSchemas(arquivo(QStringLiteral("esquema")) +
                                                            QLatin1Char('/'));
        return *ultimo;
    }
    // This lets a test name only the class and still get the row's package settings. The first row
    // of that class wins; if there is none, the exception ends the test as a failure instead of
    // going on with the previous provider.
    TRUVeNFSeXProvider& provedor(ClasseIsolada c) {
        for (const PerfilIsolada& p : kPerfis)
            if (p.classe == c)
                return provedor(p);
        throw std::runtime_error("sem perfil");
    }

    // A note whose taker's name holds an escaped text, an ampersand and the CDATA end marker of its own.
    TNotaFiscal* notaDoGrupo(int numero) {
        // The name is typed with a literal "&lt;" so that one round of escaping can be told from
        // none or two: the message must hold "Ana &amp;lt;B &amp; Cia". The "]]>" in the
        // description does the same for providers that send CDATA, where left raw it would end the
        // section; it must appear as "]]&gt;".
        TNotaFiscal* n = novaNota(numero);
        TNFSe& s = n->NFSe();
        s.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        s.Servico.Discriminacao = QStringLiteral("Conserto ]]> de motor");
        s.Tomador.RazaoSocial = QStringLiteral("Ana &lt;B & Cia");
        return n;
    }

    // The batch number reaches Emitir as text, and the mode comes from the row, so the same call
    // issues one RPS for some providers and a batch for others.
    void emitir(const PerfilIsolada& p, int lote = 12) { nfse->Emitir(QString::number(lote), p.modo, false); }

    // It asks for note 901 by number and does not touch the note list, so a test can cancel
    // without having issued anything in the same run.
    void cancelar() {
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        canc.CodMunicipio = 3550308;
        nfse->CancelarNFSe(canc);
    }

    // The message found in the request, escaped or in CDATA, as the city decoded it.
    static bool contem(const talvex::test::NFSeRequisicao& q, const QString& texto) {
        return q.dados.contains(texto);
    }

    // What a signature of the message covers. Link3's declaration has no Id: its RPS is signed as a document
    // of its own (the reference names the whole document), and is verified cut out as such.
    static QString assinado(const PerfilIsolada& p, const QString& dados) {
        // For the others the signature is verified over the message as sent, so the text is
        // returned untouched.
        if (p.classe != ClasseIsolada::Link3)
            return dados;
        // The first opening tag and the last closing tag are taken because in ABRASF 2 the outer
        // Rps holds an inner Rps with the identification. Pairing with the first closing tag would
        // cut the declaration short and the signature would be lost.
        const qsizetype i = dados.indexOf(QStringLiteral("<Rps>")),
                        f = dados.lastIndexOf(QStringLiteral("</Rps>"));
        // With no Rps to cut out, the whole text goes to the verifier, so a message of an
        // unexpected shape shows up as a failed verification with its content printed.
        if (i < 0 || f < i)
            return dados;
        // The bare opening tag is replaced by one that declares the namespace, which the element
        // inherited from its parent and would lose when cut out; the canonical form, and with it
        // the digest, would then differ. The counts 5 and 6 are the lengths of the two tags: for
        // "<Rps>x</Rps>", i is 0 and f is 6, so mid(5, 7) gives "x</Rps>".
        return QStringLiteral("<Rps xmlns=\"http://www.abrasf.org.br/nfse.xsd\">") +
               dados.mid(i + 5, f + 6 - i - 5);
    }

    // This shared pointer keeps the provider alive while a test holds the reference that
    // provedor() returned.
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

class MensagemIsoladaPorProvedor : public MensagemIsolada,
                                   public ::testing::WithParamInterface<PerfilIsolada> {};

} // namespace

// Each provider against its city: a note issued in the way the system offers (its message held to the
// package, signed where the provider signs, the taker's name and the description arriving as typed), the
// city's messages, bad answers that leave the note as it was, the query that brings the note, and a
// cancellation.
TEST_P(MensagemIsoladaPorProvedor, ReadsItsCitysAnswers) {
    const PerfilIsolada& p = GetParam();
    provedor(p);
    const QString rota = QString::fromLatin1(p.emissao);
    const bool assincrono = p.modo == TmodoEnvio::meLoteAssincrono;
    // The answer's root element depends on the route, not on the provider: one RPS, the
    // asynchronous batch and, for what remains, the synchronous batch. A row with a fourth
    // emission route would fall into the synchronous name.
    const QString elemento = rota == QLatin1String("GerarNFSe") ? QStringLiteral("GerarNfseResposta")
                             : rota == QLatin1String("Recepcionar")
                                 ? QStringLiteral("EnviarLoteRpsResposta")
                                 : QStringLiteral("EnviarLoteRpsSincronoResposta");
    // The helper gets two functions: one wraps a given content as this city would, the other adds
    // a fresh note and issues it. They capture p and rota by reference, which holds because both
    // live until the end of the test.
    emitirContraRespostas(
        rota, assincrono,
        [&](const QString& conteudo) {
            return embrulharIsolada(p.classe, rota, resposta(elemento, conteudo));
        },
        [&] {
            notaDoGrupo(15);
            emitir(p);
        });
    const auto q = aceita(rota);
    // The city decodes the message once: the taker's own "&lt;" and "&" and the description's "]]>" stay
    // text.
    EXPECT_TRUE(contem(q, QStringLiteral("<RazaoSocial>Ana &amp;lt;B &amp; Cia</RazaoSocial>")))
        << q.dados.toStdString();
    EXPECT_TRUE(contem(q, QStringLiteral("<Discriminacao>Conserto ]]&gt; de motor</Discriminacao>")))
        << q.dados.toStdString();
    // An empty string from xmlsec means that the signature was verified; otherwise its text is
    // shown in the failure. The message goes through assinado first, which matters for Link3,
    // whose signature covers the cut-out RPS and not the batch or request around it.
    if (p.assina)
        EXPECT_EQ(xmlsec(assinado(p, q.dados)), QString()) << q.dados.toStdString();
    else
        EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature")));

    // The query that brings the note back.
    const QString lista =
        QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
    const QString consulta = QString::fromLatin1(p.consulta);
    if (consulta == QLatin1String("ConsultarLote")) {
        // The answer is set before the query is sent. The list holds note 901 built on RPS 15, the
        // RPS issued above, so the query brings back a note the manager already has.
        responderCom(consulta, embrulharIsolada(p.classe, consulta,
                                                resposta(QStringLiteral("ConsultarLoteRpsResposta"),
                                                         QStringLiteral("<Situacao>4</Situacao>") + lista)));
        nfse->ConsultarLoteRps(QStringLiteral("PROT-12"));
        aceita(consulta);
        TNFSeConsultaLoteRpsResponse& l = nfse->WebService().ConsultaLoteRps();
        // The errors are compared first, so that a refused answer shows its codes and texts. The
        // next check then looks for the note's number in the returned file.
        EXPECT_EQ(codigos(l.Erros()), QStringList()) << textos(l.Erros());
        EXPECT_TRUE(l.ArquivoRetorno.contains(QStringLiteral("<Numero>901</Numero>")))
            << l.ArquivoRetorno.toStdString();
    } else {
        // Here the note stands directly in the answer, without the ListaNfse that the batch answer
        // needs, as the RPS query brings back one note.
        responderCom(consulta, embrulharIsolada(p.classe, consulta,
                                                resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                                                         compNfse("901", rps15()))));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        aceita(consulta);
        EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());
    }

    responderCom(QStringLiteral("Cancelar"),
                 embrulharIsolada(p.classe, QStringLiteral("Cancelar"), respostaCancelamentoIsolada()));
    cancelar();
    const auto c = aceita(QStringLiteral("Cancelar"));
    // The cancellation is verified as sent for Link3 too: it has no Rps to cut out, so assinado is
    // not needed.
    if (p.assina)
        EXPECT_EQ(xmlsec(c.dados), QString()) << c.dados.toStdString();
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado") << textos(r.Erros());
}

// Whatever layout version the city table names, the manager gives each system its one class, reading its
// package at the layout the class speaks.
TEST_P(MensagemIsoladaPorProvedor, TheManagerGivesItsClassUnderAnyVersion) {
    const PerfilIsolada& p = GetParam();
    provedor(p);
    // For the providers with no package, lugar is null and the helper gets no place to check.
    esperarClasseEmQualquerVersao(p.nome, p.lugar);
}

INSTANTIATE_TEST_SUITE_P(Provedores, MensagemIsoladaPorProvedor, ::testing::ValuesIn(kPerfis),
                         [](const ::testing::TestParamInfo<PerfilIsolada>& i) {
                             // Cutting the common prefix leaves names such as "ISSe201" and
                             // "Libre204". GoogleTest wants these suffixes unique and made of
                             // letters, digits and underscores, so two rows must not share a class
                             // name.
                             return std::string(i.param.nome).substr(17);
                         });

// What each writer does differently, one row each: the RPS its provider writes for the note, with what it
// must and must not hold.
TEST_F(MensagemIsolada, EachWriterWritesWhatItsCityWants) {
    using Preparo = std::function<void(TRUVeNFSeXProvider&, TNFSe&)>;
    // A row may leave out its last lists, which are then empty and check nothing. A null preparar
    // makes an empty std::function, which the loop tests before calling, since calling an empty
    // one throws.
    struct Caso {
        const char* nome;
        ClasseIsolada classe;
        Preparo preparar;
        QStringList presentes, ausentes; // regular expressions
    };
    // Both spellings of an empty element are accepted, because they mean the same in XML; what
    // matters is that the element is there.
    const QString discriminacaoVazia = QStringLiteral("<Discriminacao\\s*/>|<Discriminacao></Discriminacao>");
    const std::vector<Caso> casos = {
        {"ISSe: nothing of the tax reform, no IBSCBS", ClasseIsolada::ISSe, nullptr, {}, {"IBSCBS"}},
        {"ISSe: the IBS/CBS CST set closes the declaration with IBSCBS",
         ClasseIsolada::ISSe,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000; },
         {"<IBSCBS>.*</IBSCBS></InfDeclaracaoPrestacaoServico>"}},
        {"ISSe: the recipient's name alone brings IBSCBS",
         ClasseIsolada::ISSe,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.IBSCBS.dest.xNome = QStringLiteral("Beto"); },
         {"<IBSCBS>.*Beto.*</IBSCBS></InfDeclaracaoPrestacaoServico>"}},
        {"ISSe: description and city after the NBS code, the federal amounts and the rate always, the item "
         "code "
         "unformatted",
         ClasseIsolada::ISSe,
         [](TRUVeNFSeXProvider&, TNFSe& n) {
             // Both codes are filled so that the first pattern can join four elements with nothing
             // between them. It therefore fails if any of them moves or if another element comes
             // in between, not only if one is missing.
             n.Servico.CodigoNBS = QStringLiteral("123456789");
             n.Servico.CodigoTributacaoMunicipio = QStringLiteral("0701");
         },
         {"<CodigoTributacaoMunicipio>0701</CodigoTributacaoMunicipio><CodigoNbs>123456789</CodigoNbs>"
          "<Discriminacao>[^<]*</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>",
          "<ValorPis>0\\.00</ValorPis>", "<ValorCsll>0\\.00</ValorCsll>", "<Aliquota>",
          "<ItemListaServico>1401</ItemListaServico>"}},
        {"ISSe: an empty description still written",
         ClasseIsolada::ISSe,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.Discriminacao.clear(); },
         {discriminacaoVazia}},
        {"ISSVitoria: no withholdings, the six amounts at zero",
         ClasseIsolada::ISSVitoria,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.Valores.ValorIss = 0; },
         {"<ValorPis>0\\.00</ValorPis>", "<ValorCofins>0\\.00</ValorCofins>", "<ValorInss>0\\.00</ValorInss>",
          "<ValorIr>0\\.00</ValorIr>", "<ValorCsll>0\\.00</ValorCsll>", "<ValorIss>0\\.00</ValorIss>"}},
        {"Libre: rate 5 as 5.00, the taker as TomadorServico, never its country code",
         ClasseIsolada::Libre,
         [](TRUVeNFSeXProvider&, TNFSe& n) {
             // The rate goes in as 5 and must come out as "5.00", not divided into 0.05.
             n.Servico.Valores.Aliquota = 5;
             // The country code is set so that its absence means something: without a value the
             // element could be missing for that reason alone. The pattern with the negative
             // look-ahead stops at the taker's closing tag, so a CodigoPais elsewhere in the RPS
             // does not count.
             n.Tomador.Endereco.CodigoPais = 1058;
         },
         {"<Aliquota>5\\.00</Aliquota>", "<TomadorServico>"},
         {"<Tomador>", "<TomadorServico>(?:(?!</TomadorServico>).)*CodigoPais", " Id="}},
        {"Link3: zero ISS, the amount and the rate written, no declaration Id though the setting names one",
         ClasseIsolada::Link3,
         [](TRUVeNFSeXProvider& p, TNFSe& n) {
             // The setting asks for an "Id" attribute so that the row shows Link3 leaving it out
             // in spite of it. ISS and rate are zeroed for the opposite reason: an amount that a
             // writer might omit at zero must still appear.
             p.GetConfigGeral().Identificador = QStringLiteral("Id");
             n.Servico.Valores.ValorIss = 0;
             n.Servico.Valores.Aliquota = 0;
         },
         {"<ValorIss>0\\.00</ValorIss>", "<Aliquota>0"},
         {"InfDeclaracaoPrestacaoServico Id="}},
        {"NotaInteligente: the taker as TomadorServico",
         ClasseIsolada::NotaInteligente,
         nullptr,
         {"<TomadorServico>"},
         {"<Tomador>"}},
        {"Siam: the family's RPS", ClasseIsolada::Siam, nullptr, {"<Tomador>"}, {"<TomadorServico>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // The order matters: the provider is chosen, the old note dropped, a fresh one made, and
        // only then does preparar change either of them. A note carried over from the row before
        // would bring that row's changes with it.
        TRUVeNFSeXProvider& p = provedor(k.classe);
        nfse->NotasFiscais().Clear();
        TNFSe& n = notaDoGrupo(15)->NFSe();
        if (k.preparar)
            k.preparar(p, n);
        conferirRps(p, n, k.presentes, k.ausentes);
    }
}

// On the wire: ISSe's namespace and action base by environment and its CDATA only for the emissions;
// NotaInteligente's default namespace by environment, bare actions and the automatic mode to the batch;
// Link3's bare lower-case action; Libre's request without action, its batch and its range of one note;
// Siam's three procedures and its own namespace. In production the routes (made for homologation) refuse
// the request: only what was sent is looked at.
TEST_F(MensagemIsolada, WhatEachSendsOnTheWire) {
    // The cancellation among the requests after `antes` (a query of the note follows it).
    const auto cancelamento = [&](size_t antes) {
        // The search starts at the first request sent after the mark and returns the first that
        // holds the cancellation's root element. Taking the last request instead would pick up the
        // query that follows.
        const auto todas = sim->requisicoes();
        for (size_t i = antes; i < todas.size(); ++i)
            if (todas[i].body.find("CancelarNfseEnvio") != std::string::npos)
                return todas[i];
        // ADD_FAILURE is used because GoogleTest's ASSERT macros cannot return from a function
        // that gives a value. The empty request returned next lets the caller's checks fail with
        // their own messages.
        ADD_FAILURE() << "nenhum cancelamento enviado";
        return talvex::test::NFSeRequisicao{};
    };
    // Each row pairs an environment with the base address that both providers must use in it, so a
    // writer that kept one address for both environments would fail in one of the two passes.
    struct Ambiente {
        TRUVeTipoAmbiente ambiente;
        const char* isse;
        const char* nota;
    };
    for (const Ambiente& a : {Ambiente{TRUVeTipoAmbiente::taHomologacao, "http://isse.homologacao.example/ws",
                                       "http://notainteligente.homologacao.example/ws"},
                              Ambiente{TRUVeTipoAmbiente::taProducao, "http://isse.producao.example/ws",
                                       "http://notainteligente.producao.example/ws"}}) {
        SCOPED_TRACE(a.isse);
        // The environment is set before provedor() is called, so the provider is built and used
        // under the same setting.
        nfse->Configuracoes().WebServices().Ambiente = a.ambiente;
        provedor(ClasseIsolada::ISSe);
        // The simulator keeps the requests of earlier passes, so the count is taken after the
        // provider is ready and just before the cancellation. A mark taken earlier could let a
        // cancellation of another provider answer the search.
        size_t antes = sim->requisicoes().size();
        cancelar();
        ASSERT_GT(sim->requisicoes().size(), antes);
        auto c = cancelamento(antes);
        EXPECT_EQ(c.soapAction, std::string(a.isse) + "#CancelarNfse");
        EXPECT_NE(c.body.find("xmlns:ws=\"" + std::string(a.isse) + "\""), std::string::npos) << c.body;
        // The "&lt;" right after the xml element shows the message escaped: the cancellation is
        // not an emission, so no CDATA section may open here.
        EXPECT_NE(c.body.find("<ws:CancelarNfse><xml>&lt;CancelarNfseEnvio"), std::string::npos) << c.body;

        provedor(ClasseIsolada::NotaInteligente);
        antes = sim->requisicoes().size();
        cancelar();
        ASSERT_GT(sim->requisicoes().size(), antes);
        c = cancelamento(antes);
        EXPECT_EQ(c.soapAction, "CancelarNfse");
        // The Envelope's prefix is left open, but "[^>]*" keeps the match inside its start tag, so
        // the namespace must be declared there and not further down. The address is escaped
        // because its dots would otherwise match any character.
        EXPECT_TRUE(QString::fromStdString(c.body).contains(QRegularExpression(
            QStringLiteral("<\\w+:Envelope [^>]*xmlns=\"") + QRegularExpression::escape(a.nota) + "\"")))
            << c.body;
        EXPECT_NE(c.body.find("<CancelarNfse><Body>&lt;CancelarNfseEnvio"), std::string::npos) << c.body;
    }
    // The blocks below use aceita(), which needs a request that its route took, so the environment
    // goes back to homologation, for which the routes were made.
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
    {
        SCOPED_TRACE("ISSe: the emission in CDATA, the batch query escaped");
        provedor(ClasseIsolada::ISSe);
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
        // The raw "<" right after the CDATA opening shows that the message is not escaped as well;
        // doing both would leave the city with text that still needs decoding. The batch query
        // that follows must show the opposite form.
        EXPECT_NE(
            aceita(QStringLiteral("GerarNFSe")).body.find("<ws:GerarNfse><xml><![CDATA[<GerarNfseEnvio"),
            std::string::npos);
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
        EXPECT_NE(aceita(QStringLiteral("ConsultarLote")).body.find("<xml>&lt;ConsultarLoteRpsEnvio"),
                  std::string::npos);
    }
    {
        SCOPED_TRACE("NotaInteligente: the automatic mode sends the batch");
        provedor(ClasseIsolada::NotaInteligente);
        // The note issued by the block before is still in the manager's list and would go into
        // this batch beside the new one, both with RPS number 15.
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meAutomatico, false);
        // Looking for the request on Recepcionar is itself the check that the automatic mode chose
        // the asynchronous batch, even with a single note loaded.
        const auto q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.soapAction, "RecepcionarLoteRps");
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<EnviarLoteRpsEnvio "))) << q.dados.toStdString();
        EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
    }
    {
        SCOPED_TRACE("Link3: the batch's action as the system names it");
        provedor(ClasseIsolada::Link3);
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("9"), TmodoEnvio::meLoteAssincrono, false);
        const auto q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_EQ(q.soapAction, "recepcionarLoteRps");
        // The operation element repeats the lower-case first letter of the action, so both come
        // out the same although the route's name is written in capitals.
        EXPECT_NE(q.body.find("<tns:recepcionarLoteRps>&lt;EnviarLoteRpsEnvio"), std::string::npos) << q.body;
    }
    {
        SCOPED_TRACE("Libre");
        provedor(ClasseIsolada::Libre);
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("10"), TmodoEnvio::meAutomatico, false);
        const auto q = aceita(QStringLiteral("Recepcionar"));
        EXPECT_TRUE(q.soapAction.empty()) << q.soapAction;
        EXPECT_NE(q.body.find("xmlns:nfse=\"http://libre.homologacao.example/nfse\""), std::string::npos);
        // The caret ties the pattern to the very start of the message, so NumeroLote must be the
        // first child of LoteRps with the issuer right after it, and LoteRps must have no
        // attribute.
        EXPECT_TRUE(q.dados.contains(QRegularExpression(
            QStringLiteral("^<EnviarLoteRpsEnvio xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\">"
                           "<LoteRps><NumeroLote>10</NumeroLote><Prestador><CpfCnpj><Cnpj>12345678000195"))))
            << q.dados.toStdString();
        EXPECT_FALSE(q.dados.contains(QStringLiteral(" Id="))) << q.dados.toStdString();
        // First and last number are equal, and both ends must still be written; a writer that
        // drops the final number when it equals the first would fail here.
        nfse->ConsultarNFSePorFaixa(QStringLiteral("10"), QStringLiteral("10"));
        const QString f = aceita(QStringLiteral("ConsultarNFSePorFaixa")).dados;
        EXPECT_TRUE(f.contains(QStringLiteral("<NumeroNfseInicial>10</NumeroNfseInicial>"
                                              "<NumeroNfseFinal>10</NumeroNfseFinal>")))
            << f.toStdString();
    }
    {
        SCOPED_TRACE("Siam");
        provedor(ClasseIsolada::Siam);
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("11"), TmodoEnvio::meAutomatico, false);
        nfse->ConsultarLoteRps(QStringLiteral("PROT-11"));
        cancelar();
        // All three requests were sent before any is read, so aceita() has to find each by its
        // route and not as the latest one. Reading the batch again after the loop works for the
        // same reason.
        for (const char* op : {"RecepcionarSincrono", "ConsultarLote", "Cancelar"}) {
            SCOPED_TRACE(op);
            const auto q = aceita(QLatin1String(op));
            EXPECT_TRUE(q.body.find("xmlns:tem=\"http://tempuri.org/\"") != std::string::npos &&
                        q.body.find("<tem:param>&lt;") != std::string::npos)
                << q.body;
            EXPECT_TRUE(q.dados.contains(QStringLiteral(" xmlns=\"http://www.abrasf.org.br/siam/nfse.xsd\"")))
                << q.dados.toStdString();
        }
        EXPECT_EQ(aceita(QStringLiteral("RecepcionarSincrono")).soapAction,
                  "http://tempuri.org/INfse/EnviarLoteRpsSincronoEnvio");
    }
}

// ISSe's asynchronous batch goes in CDATA and is answered in the synchronous batch's element.
TEST_F(MensagemIsolada, ISSeBatchIsAnsweredInTheSynchronousElement) {
    provedor(ClasseIsolada::ISSe);
    notaDoGrupo(15);
    // The answer's root belongs to the other kind of batch although the route is Recepcionar. The
    // protocol checked at the end shows that the reader accepts that element for the asynchronous
    // answer and does not drop it as foreign.
    responderCom(QStringLiteral("Recepcionar"),
                 embrulharIsolada(
                     ClasseIsolada::ISSe, QStringLiteral("Recepcionar"),
                     resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"),
                              QStringLiteral("<NumeroLote>7</NumeroLote><Protocolo>PROT-7</Protocolo>"))));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    const auto q = aceita(QStringLiteral("Recepcionar"));
    EXPECT_NE(q.body.find("<ws:EnviarLoteRps><xml><![CDATA[<EnviarLoteRpsEnvio"), std::string::npos)
        << q.body;
    EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
    EXPECT_EQ(nfse->WebService().Emite().Protocolo, "PROT-7") << textos(nfse->WebService().Emite().Erros());
}

// What a system does not offer is refused in Portuguese before anything is sent.
TEST_F(MensagemIsolada, AnOperationTheSystemDoesNotOfferIsRefusedBeforeSending) {
    // The request is kept as a function so that it runs only after the loop has set up its
    // provider, cleared the list and counted the requests. It returns a reference to the response
    // held by the manager, because each kind of request leaves its errors in a different response
    // object.
    struct Caso {
        ClasseIsolada classe;
        const char* nome;
        std::function<TNFSeWebserviceResponse&()> pedir;
    };
    // Inside this test the name hides the fixture's emitir. The mode is captured by value, since
    // the inner function runs in the loop long after the outer call that received it has ended.
    const auto emitir = [this](TmodoEnvio m) {
        return [this, m]() -> TNFSeWebserviceResponse& {
            notaDoGrupo(15);
            return emitirLote(m, QStringLiteral("5"));
        };
    };
    const auto porRps = [this]() -> TNFSeWebserviceResponse& {
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        return nfse->WebService().ConsultaNFSeporRps();
    };
    const auto faixa = [this]() -> TNFSeWebserviceResponse& {
        nfse->ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("2"));
        return nfse->WebService().ConsultaNFSe();
    };
    const std::vector<Caso> casos = {
        {ClasseIsolada::Libre, "Libre: a synchronous batch", emitir(TmodoEnvio::meLoteSincrono)},
        {ClasseIsolada::Libre, "Libre: one RPS", emitir(TmodoEnvio::meUnitario)},
        {ClasseIsolada::NotaInteligente, "NotaInteligente: a synchronous batch",
         emitir(TmodoEnvio::meLoteSincrono)},
        {ClasseIsolada::NotaInteligente, "NotaInteligente: the RPS query", porRps},
        {ClasseIsolada::NotaInteligente, "NotaInteligente: the range query", faixa},
        {ClasseIsolada::Siam, "Siam: an asynchronous batch", emitir(TmodoEnvio::meLoteAssincrono)},
        {ClasseIsolada::Siam, "Siam: one RPS", emitir(TmodoEnvio::meUnitario)},
        {ClasseIsolada::Siam, "Siam: the RPS query", porRps},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        provedor(k.classe);
        nfse->NotasFiscais().Clear();
        // The count is taken after provedor(), so that only what the refused request might send
        // can change it.
        const size_t antes = sim->requisicoes().size();
        TNFSeWebserviceResponse& r = k.pedir();
        EXPECT_EQ(sim->requisicoes().size(), antes);
        // This one has to be an ASSERT: the checks below read the first error, which does not
        // exist if the list is empty.
        ASSERT_GT(r.Erros().Count(), 0);
        EXPECT_EQ(r.Erros()[0]->Codigo, "X001") << textos(r.Erros());
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("não implementado")))
            << textos(r.Erros());
        EXPECT_FALSE(r.Sucesso);
    }
}

// Vitória's "A31" is an alert whatever its text, and only that exact code: a31 and A310 follow the family.
TEST_F(MensagemIsolada, ISSVitoriaA31IsAnAlert) {
    provedor(ClasseIsolada::ISSVitoria);
    struct Caso {
        const char* codigo;
        const char* texto;
        bool alerta;
    };
    // The first two rows vary the text, the last two the code. "a31" fails a comparison that
    // ignores case and "A310" one that looks only at the beginning.
    for (const Caso& k : {Caso{"A31", "", true}, Caso{"A31", "RPS com aviso", true}, Caso{"a31", "", false},
                          Caso{"A310", "Outro", false}}) {
        SCOPED_TRACE(std::string(k.codigo) + " " + k.texto);
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        // The answer carries the issued note and the message together, so the reader has to sort
        // the message into a list without the presence of a note deciding for it.
        responderCom(
            QStringLiteral("GerarNFSe"),
            embrulharIsolada(ClasseIsolada::ISSVitoria, QStringLiteral("GerarNFSe"),
                             resposta(QStringLiteral("GerarNfseResposta"),
                                      QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) +
                                          QStringLiteral("</ListaNfse><ListaMensagemRetorno>") +
                                          mensagem(QLatin1String(k.codigo), QString::fromUtf8(k.texto)) +
                                          QStringLiteral("</ListaMensagemRetorno>"))));
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
        TNFSeEmiteResponse& g = nfse->WebService().Emite();
        // Both lists are compared whole, so the code must be in one and missing from the other.
        // For "A310" that means no alerts and the errors {"A310"}; for "A31" it is the reverse.
        EXPECT_EQ(codigos(g.Alertas()), k.alerta ? QStringList{QLatin1String(k.codigo)} : QStringList())
            << textos(g.Alertas());
        EXPECT_EQ(codigos(g.Erros()), k.alerta ? QStringList() : QStringList{QLatin1String(k.codigo)})
            << textos(g.Erros());
    }
}

// Libre's own error answer ("ErroWebServiceResposta" with "CodigoErro" and "MensagemErro" beside an empty
// list) reaches the user as the municipality's code and text, "<" and "&" included and nothing planted; a
// code beside a list with messages is read as the list says. The note stays as it was.
TEST_F(MensagemIsolada, LibresOwnErrorAnswer) {
    provedor(ClasseIsolada::Libre);
    struct Caso {
        const char* nome;
        QString abrasf;
        QStringList codigos;
        QString texto;
    };
    // The wrapper escapes these answers once more, so "&lt;" travels as "&amp;lt;" and two rounds
    // of decoding give back "<": one for the envelope, one for the text. In the second row that
    // text looks like the end of one message and the start of another, and must still give a
    // single error, E11. That row also writes codigoErro with a small letter and a prefix. In the
    // third, E20 from the list wins over E10 beside it.
    const std::vector<Caso> casos = {
        {"E10 beside an empty list",
         QStringLiteral(
             "<ErroWebServiceResposta><CodigoErro>E10</CodigoErro><MensagemErro>RPS já informado"
             "</MensagemErro><ListaMensagemRetorno></ListaMensagemRetorno></ErroWebServiceResposta>"),
         {"E10"},
         QString::fromUtf8("RPS já informado")},
        {"a text with markup characters, prefixed",
         QStringLiteral(
             "<ns2:ErroWebServiceResposta xmlns:ns2=\"urn:libre\"><ns2:codigoErro>E11</ns2:codigoErro>"
             "<ns2:MensagemErro>Valor &lt;Aliquota&gt; &amp; &lt;/Mensagem&gt;&lt;Codigo&gt;X"
             "</ns2:MensagemErro><ns2:ListaMensagemRetorno/></ns2:ErroWebServiceResposta>"),
         {"E11"},
         QStringLiteral("Valor <Aliquota> & </Mensagem><Codigo>X")},
        {"a code beside a list with messages",
         QStringLiteral("<EnviarLoteRpsResposta><CodigoErro>E10</CodigoErro><ListaMensagemRetorno>") +
             mensagem(QStringLiteral("E20"), QStringLiteral("Lote vazio")) +
             QStringLiteral("</ListaMensagemRetorno></EnviarLoteRpsResposta>"),
         {"E20"},
         QStringLiteral("Lote vazio")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        responderCom(QStringLiteral("Recepcionar"),
                     embrulharIsolada(ClasseIsolada::Libre, QStringLiteral("Recepcionar"), k.abrasf));
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& g = nfse->WebService().Emite();
        EXPECT_EQ(codigos(g.Erros()), k.codigos) << textos(g.Erros());
        ASSERT_GT(g.Erros().Count(), 0);
        EXPECT_EQ(g.Erros()[0]->Descricao, k.texto);
        // An error must leave no protocol, and below, the note found by its RPS must still have no
        // NFS-e text, so it can be issued again.
        EXPECT_TRUE(g.Protocolo.isEmpty());
        EXPECT_TRUE(nfse->NotasFiscais().FindByRps(QStringLiteral("15"))->XmlNfse().isEmpty());
    }
}

// An answer in ISO-8859-1 is decoded by the charset it declares: the municipality's accents arrive whole.
TEST_F(MensagemIsolada, LibresAnswerInItsDeclaredCharset) {
    provedor(ClasseIsolada::Libre);
    notaDoGrupo(15);
    QString corpo = QString::fromStdString(embrulharIsolada(
        ClasseIsolada::Libre, QStringLiteral("Recepcionar"),
        QStringLiteral(
            "<ErroWebServiceResposta><CodigoErro>E10</CodigoErro><MensagemErro>Número já informado"
            "</MensagemErro><ListaMensagemRetorno></ListaMensagemRetorno></ErroWebServiceResposta>")));
    // The label occurs twice, in the envelope's declaration and in the escaped one of the answer
    // inside, and the replacement changes both. Leaving the inner one would have it claim UTF-8
    // for a text that came in another charset.
    corpo.replace(QStringLiteral("UTF-8"), QStringLiteral("ISO-8859-1"));
    // The accented letters become single bytes here, which are not valid UTF-8, so a reader that
    // ignored the declared charset would damage them. The HTTP header names the same charset as
    // the document.
    responderCom(QStringLiteral("Recepcionar"), corpo.toLatin1().toStdString(), 200,
                 "text/xml; charset=ISO-8859-1");
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& g = nfse->WebService().Emite();
    ASSERT_EQ(g.Erros().Count(), 1) << textos(g.Erros());
    EXPECT_EQ(g.Erros()[0]->Descricao, QString::fromUtf8("Número já informado"));
}

// ISSe reads the IBS/CBS group of a returned NFS-e back into the note.
TEST_F(MensagemIsolada, ISSeReadsTheIBSCBSGroupOfTheNote) {
    provedor(ClasseIsolada::ISSe);
    // The group is added by replacing a piece of the note's text. If compNfse stopped producing
    // exactly that pair of closing tags, nothing would be inserted and the field checks at the end
    // would fail, so the two have to change together.
    QString nota = compNfse("901", rps15());
    nota.replace(
        QStringLiteral("</DeclaracaoPrestacaoServico></InfNfse>"),
        QString::fromUtf8("</DeclaracaoPrestacaoServico><IBSCBS><cLocalidadeIncid>3550308</cLocalidadeIncid>"
                          "<xLocalidadeIncid>São Paulo</xLocalidadeIncid><pRedutor>0.00</pRedutor>"
                          "<valores><vBC>100.00</vBC></valores></IBSCBS></InfNfse>"));
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 embrulharIsolada(ClasseIsolada::ISSe, QStringLiteral("ConsultarNFSePorRps"),
                                  resposta(QStringLiteral("ConsultarNfseRpsResposta"), nota)));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    EXPECT_EQ(r.NumeroNota, "901") << textos(r.Erros());
    // No note was loaded in this test, so the one counted here came from the answer. The ASSERT
    // also protects the access to the first note on the next line.
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    const TIBSCBSNfse& i = nfse->NotasFiscais()[0]->NFSe().infNFSe.IBSCBS;
    EXPECT_EQ(i.cLocalidadeIncid, 3550308);
    EXPECT_EQ(i.xLocalidadeIncid, QString::fromUtf8("São Paulo"));
    EXPECT_DOUBLE_EQ(i.valores.vBC, 100);
}

// Libre's returned note: name and address from "PrestadorServico", the identification only from a
// "Prestador" beside it (its CNPJ, else its CPF).
TEST_F(MensagemIsolada, LibreReadsTheIssuersIdentificationFromPrestador) {
    provedor(ClasseIsolada::Libre);
    struct Caso {
        const char* nome;
        QString prestador;
        const char* documento;
    };
    // The first row expects an empty document: the identification must stay blank and not be
    // filled from PrestadorServico. The second gives a CPF and no CNPJ, so it reaches the
    // fallback.
    for (const Caso& k : {Caso{"PrestadorServico alone", QString(), ""},
                          Caso{"a Prestador with a CPF",
                               QStringLiteral("<Prestador><CpfCnpj><Cpf>12345678909</Cpf>"
                                              "</CpfCnpj><InscricaoMunicipal>77"
                                              "</InscricaoMunicipal></Prestador>"),
                               "12345678909"}}) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        // The declaration names no issuer of its own here.
        QString nota = compNfse("901", rps15());
        // The declaration's own issuer is taken out so that its CNPJ cannot be the source of the
        // identification. The text has to match what compNfse writes, or it would stay in the note
        // and the first row would no longer show what it is meant to.
        nota.replace(QStringLiteral("<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj></Prestador>"),
                     QString());
        // The Prestador goes in just before OrgaoGerador, outside the declaration. In the first
        // row it is empty and the note is left as it was.
        nota.replace(QStringLiteral("<OrgaoGerador>"), k.prestador + QStringLiteral("<OrgaoGerador>"));
        responderCom(QStringLiteral("ConsultarNFSePorRps"),
                     embrulharIsolada(ClasseIsolada::Libre, QStringLiteral("ConsultarNFSePorRps"),
                                      resposta(QStringLiteral("ConsultarNfseRpsResposta"), nota)));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(r.NumeroNota, "901") << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        const TDadosPrestador& p = nfse->NotasFiscais()[0]->NFSe().Prestador;
        // Name and street must be the same in both rows, as they come from PrestadorServico
        // whether or not a Prestador stands beside it; only the document changes.
        EXPECT_EQ(p.RazaoSocial, "Oficina Teste");
        EXPECT_EQ(p.Endereco.Endereco, "Rua B");
        EXPECT_EQ(p.IdentificacaoPrestador.CpfCnpj, QLatin1String(k.documento));
    }
}

// NotaInteligente decodes nothing: an answer whose body holds the ABRASF answer as escaped text is one
// Portuguese error saying so, not an empty success.
TEST_F(MensagemIsolada, NotaInteligentesEscapedAnswerIsRefusedClearly) {
    provedor(ClasseIsolada::NotaInteligente);
    notaDoGrupo(15);
    const QString abrasf =
        resposta(QStringLiteral("EnviarLoteRpsResposta"),
                 QStringLiteral("<NumeroLote>12</NumeroLote><Protocolo>PROT-12</Protocolo>"));
    responderCom(
        QStringLiteral("Recepcionar"),
        embrulharIsolada(ClasseIsolada::NotaInteligente, QStringLiteral("Recepcionar"),
                         QStringLiteral("<RecepcionarLoteRpsResponse><RecepcionarLoteRpsResult>") +
                             abrasf.toHtmlEscaped() +
                             QStringLiteral("</RecepcionarLoteRpsResult></RecepcionarLoteRpsResponse>")));
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    TNFSeEmiteResponse& g = nfse->WebService().Emite();
    // Exactly one error is wanted: the user gets the clear message and no further ones that come
    // from trying to read the text as an answer.
    ASSERT_EQ(g.Erros().Count(), 1) << textos(g.Erros());
    EXPECT_TRUE(g.Erros()[0]->Descricao.contains(QStringLiteral("não traz uma resposta ABRASF")))
        << textos(g.Erros());
    EXPECT_TRUE(g.Protocolo.isEmpty());
    EXPECT_FALSE(g.Sucesso);

    // The same answer as markup is read.
    responderCom(QStringLiteral("Recepcionar"),
                 embrulharIsolada(ClasseIsolada::NotaInteligente, QStringLiteral("Recepcionar"), abrasf));
    // The note was not cleared or made again, so this also shows that the refused answer left it
    // fit to be issued a second time.
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(nfse->WebService().Emite().Protocolo, "PROT-12") << textos(nfse->WebService().Emite().Erros());
}

// The built-in table gives Vitória to ISSVitoria (its https addresses in both environments) and Itambacuri to
// NotaInteligente, and no city to the other four, which run from the fixtures and a user's own table;
// Vitória's package stands where ISSVitoria reads it.
TEST(MensagemIsoladaTabela, TheCitiesOfTheListAndVitoriasPackage) {
    // The table is read from the source tree, without a provider or a simulated city, so this test
    // stands outside the fixture and checks the shipped data itself.
    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    t.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    // Cities are grouped by the provider they name. QString::toInt gives 0 for a section name that
    // is not a number, so the filter keeps the numeric city sections, and of those the ones that
    // have a Provedor key.
    QMap<QString, QStringList> por;
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    // Comparing the whole list fails both when the city is missing and when a second one is added,
    // so giving another city to either provider means changing this test too.
    EXPECT_EQ(por.value("ISSVitoria"), QStringList{"3205309"});
    EXPECT_EQ(por.value("NotaInteligente"), QStringList{"3132701"});
    for (const char* p : {"ISSe", "Libre", "Link3", "Siam"})
        EXPECT_TRUE(por.value(p).isEmpty()) << p;
    for (const char* k : {"ProRecepcionar", "HomRecepcionar"})
        EXPECT_TRUE(
            t.ReadString("3205309", k).startsWith(QStringLiteral("https://wsnfse.vitoria.es.gov.br/")))
            << k;

    // The package is looked for under the folder of the running test program, not in the source
    // tree, so it has to have been copied there first. The file name holds spaces and must be kept
    // as it is, matching the place named in the ISSVitoria row.
    QFile x(QCoreApplication::applicationDirPath() +
            QStringLiteral("/Schemas/ISSVitoria/2.01/nfse v2 01.xsd"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_TRUE(x.readAll().contains("targetNamespace=\"http://www.abrasf.org.br/nfse.xsd\""));
    EXPECT_TRUE(
        QFileInfo::exists(QFileInfo(x).dir().filePath(QStringLiteral("xmldsig-core-schema20020212.xsd"))));
}
