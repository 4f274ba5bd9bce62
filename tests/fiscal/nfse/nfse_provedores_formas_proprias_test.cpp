// The providers whose cities take the ABRASF 2 messages in a request form of their own (Isaneto,
// NEAInformatica, Sistemas4R, SysISS, SystemPro), each in the simulated city of its fixture folder: the
// answers its city gives as it wraps them, hand-made bad answers, what each sends on the wire and writes
// differently from the family, answers in their declared charsets and bare ampersands.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_isaneto.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_neainformatica.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sistemas4r.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sysiss.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_systempro.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// Keys the switches in embrulharForma and provedor and the rows of kPerfisForma. A new value needs
// a case in both and a row in the table, since perfil throws for a class without one.
enum class ClasseForma { Isaneto, NEAInformatica, Sistemas4R, SysISS, SystemPro };

// The facts the shared tests need about one class. The strings point at literals, so rows can be
// copied freely as test parameters.
struct PerfilForma {
    ClasseForma classe;
    const char* nome;
    const char* pacote;   // the schema folder under resources/schemas
    // Must name the same operation as emissao: Emitir is called with modo while the answer is
    // placed on the route emissao. meUnitario goes with "GerarNFSe" and meLoteSincrono with
    // "RecepcionarSincrono"; a mismatched pair would leave the prepared answer on a route that is
    // not called.
    TmodoEnvio modo;      // how it issues a note
    const char* emissao;  // that route
    // Chooses the branch in consultar, and with it the answer root and the query method. Another
    // value would fall into the RPS branch.
    const char* consulta; // the query that brings the note: "ConsultarNFSePorRps" or "ConsultarNFSePorFaixa"
    // May carry another version than pacote: NEAInformatica is mounted with the 2.01 package and
    // is looked up under 2.00, the version in its class name.
    const char* lugar;    // where the manager's provider reads its package, under the schema folder
};

// ReadsItsCitysAnswers and TheManagerGivesItsClassUnderAnyVersion run once for each row; the other
// tests pick rows through perfil. The names share the 17 characters "TRUVeNFSeProvider", which the
// instantiation cuts off to name the tests.
const std::vector<PerfilForma> kPerfisForma = {
    {ClasseForma::Isaneto, "TRUVeNFSeProviderIsaneto203", "nfse/ABRASF/2.03", TmodoEnvio::meLoteSincrono,
     "RecepcionarSincrono", "ConsultarNFSePorRps", "Isaneto/2.03/nfse.xsd"},
    {ClasseForma::NEAInformatica, "TRUVeNFSeProviderNEAInformatica200", "nfse/ABRASF/2.01",
     TmodoEnvio::meUnitario, "GerarNFSe", "ConsultarNFSePorRps", "NEAInformatica/2.00/nfse_v2_01.xsd"},
    {ClasseForma::Sistemas4R, "TRUVeNFSeProvider4R200", "nfse/ISSONLINE4R", TmodoEnvio::meLoteSincrono,
     "RecepcionarSincrono", "ConsultarNFSePorRps", "Sistemas4R/2.00/nfsev20.xsd"},
    {ClasseForma::SysISS, "TRUVeNFSeProviderSysISS202", "nfse/ABRASF/2.02", TmodoEnvio::meUnitario,
     "GerarNFSe", "ConsultarNFSePorRps", "SysISS/2.02/nfse_v2_02.xsd"},
    {ClasseForma::SystemPro, "TRUVeNFSeProviderSystemPro201", "nfse/ABRASF/2.01", TmodoEnvio::meUnitario,
     "GerarNFSe", "ConsultarNFSePorFaixa", "SystemPro/2.01/nfse_v2_01.xsd"},
};

// The operation's name in each city's answer elements.
QString operacaoForma(const QString& rota) {
    // Translates the fixture's route names, so "RecepcionarSincrono" becomes
    // "RecepcionarLoteRpsSincrono". These are operation names for the wrapper elements; the ABRASF
    // root inside them is named separately, for an issue by elementoEmissaoForma.
    static const QMap<QString, QString> nomes = {
        {"Recepcionar", "RecepcionarLoteRps"},
        {"RecepcionarSincrono", "RecepcionarLoteRpsSincrono"},
        {"GerarNFSe", "GerarNfse"},
        {"ConsultarLote", "ConsultarLoteRps"},
        {"ConsultarNFSePorRps", "ConsultarNfsePorRps"},
        {"ConsultarNFSePorFaixa", "ConsultarNfseFaixa"},
        {"Cancelar", "CancelarNfse"},
        {"SubstituirNFSe", "SubstituirNfse"},
    };
    // A route outside the map gives an empty name, which would turn the wrapper into markup that
    // is not well formed, such as "<.ExecuteResponse". Add the route to the map before a test
    // answers it.
    return nomes.value(rota);
}

// The ABRASF answer as the city of that class wraps it for that route: right in the Body (Isaneto), as
// markup below "outputXML" (NEAInformatica), escaped or as markup in "Resposta" or the "out" part
// (Sistemas4R, SysISS), escaped with its declaration below "return" (SystemPro).
enum class Forma { Markup, Escapada, SoMenorMaior };

// Gives the ABRASF text the escaping under test. With "A & B" in the note, Markup and SoMenorMaior
// both leave the ampersand bare, while Escapada sends "A &amp; B"; a text already written "A &amp;
// B" leaves Escapada as "A &amp;amp; B".
QString naForma(const QString& abrasf, Forma f) {
    switch (f) {
    case Forma::Markup:
        return abrasf;
    case Forma::Escapada:
        return abrasf.toHtmlEscaped();
    case Forma::SoMenorMaior:
        // Works on a copy because replace changes the string in place and abrasf is const. The
        // ampersand is left alone on purpose: that is the one difference from toHtmlEscaped that
        // the bare ampersand rows depend on.
        return QString(abrasf)
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
    }
    return abrasf;
}

// Builds the full SOAP answer as UTF-8 bytes. Only Sistemas4R and SysISS heed forma; Isaneto and
// NEAInformatica always get markup and SystemPro always gets escaped text, so passing a form for
// those three changes nothing.
std::string embrulharForma(ClasseForma c, const QString& rota, const QString& abrasf,
                           Forma forma = Forma::Escapada) {
    const QString op = operacaoForma(rota);
    QString corpo;
    switch (c) {
    case ClasseForma::Isaneto:
        corpo = abrasf;
        break;
    case ClasseForma::NEAInformatica: {
        // The answer element is named "{Op}Response" there.
        QString a = abrasf;
        // Takes the root's name from the text itself: it skips the "<" and stops at the first
        // space or ">". For "<GerarNfseResposta xmlns=" the stop is at index 18, which leaves the
        // 17 letters of the name. The text must therefore begin with its root tag, without an XML
        // declaration.
        const QString raiz = a.mid(1, a.indexOf(QRegularExpression(QStringLiteral("[ >]"))) - 1);
        // Replaces "<" and the name together, hence size plus one, and keeps the attributes, so
        // the namespace declared on the root survives the renaming.
        a.replace(0, raiz.size() + 1, QLatin1Char('<') + op + QStringLiteral("Response"));
        // Searches from the end so that the root's own closing tag is the one renamed. The length
        // is the name plus the two characters of "</"; the ">" stays in place.
        a.replace(a.lastIndexOf(QStringLiteral("</") + raiz), raiz.size() + 2,
                  QStringLiteral("</") + op + QStringLiteral("Response"));
        // The prefix is declared on the Result element and used only there; "outputXML" is written
        // without one, and the renamed answer goes in as child markup, not as text.
        corpo = QStringLiteral("<nfse:") + op +
                QStringLiteral("Result xmlns:nfse=\"http://nfse.abrasf.org.br\">"
                               "<outputXML>") +
                a + QStringLiteral("</outputXML></nfse:") + op + QStringLiteral("Result>");
        break;
    }
    case ClasseForma::Sistemas4R:
        corpo = QLatin1Char('<') + op + QStringLiteral(".ExecuteResponse xmlns=\"Abrasf2\"><Resposta>") +
                naForma(abrasf, forma) + QStringLiteral("</Resposta></") + op +
                QStringLiteral(".ExecuteResponse>");
        break;
    case ClasseForma::SysISS: {
        // The part names follow no rule that could be computed from the operation, so they are
        // listed. Only the three routes answered for SysISS here are present; another one would
        // give "<ws:>", which no parser accepts, so its name has to be added first.
        static const QMap<QString, QString> saidas = {{"GerarNFSe", "Gerarnfseout"},
                                                      {"ConsultarNFSePorRps", "Consultarnfserpsout"},
                                                      {"Cancelar", "Cancelarnfseout"}};
        const QString out = saidas.value(rota);
        corpo = QStringLiteral("<ws:ws.X.Response xmlns:ws=\"ws\"><ws:") + out + QLatin1Char('>') +
                naForma(abrasf, forma) + QStringLiteral("</ws:") + out +
                QStringLiteral("></ws:ws.X.Response>");
        break;
    }
    case ClasseForma::SystemPro:
        // The declaration is joined to the answer before escaping, so the text of "return" is a
        // whole XML document once it is unescaped.
        corpo = QStringLiteral("<ns2:") + op +
                QStringLiteral("Response xmlns:ns2=\"http://nfse.systempro.com.br/\"><return>") +
                (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + abrasf).toHtmlEscaped() +
                QStringLiteral("</return></ns2:") + op + QStringLiteral("Response>");
        break;
    }
    // AnswersKeepTheMunicipalitysText replaces the literal encoding="UTF-8" of this declaration to
    // announce another charset. Changing how it is written here would silently stop that
    // replacement.
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>") +
            corpo + QStringLiteral("</soap:Body></soap:Envelope>"))
        .toStdString();
}

// Confirms the cancellation of note 901 with code 1, the same number and code that cancelar asks
// for. The one text serves all five classes; only the wrapper around it differs.
QString respostaCancelamentoForma() {
    return resposta(
        QStringLiteral("CancelarNfseResposta"),
        QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao><Pedido>"
                       "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero>"
                       "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido><DataHora>2024-03-06T09:00:00-03:00"
                       "</DataHora></Confirmacao></NfseCancelamento></RetCancelamento>"));
}

// The answer element of an issue by that route.
QString elementoEmissaoForma(const QString& rota) {
    // The answer root is not the operation's name: the synchronous batch is called
    // RecepcionarLoteRpsSincrono and answered by EnviarLoteRpsSincronoResposta. Any route other
    // than the two tested gets that synchronous root.
    return rota == QLatin1String("GerarNFSe")     ? QStringLiteral("GerarNfseResposta")
           : rota == QLatin1String("Recepcionar") ? QStringLiteral("EnviarLoteRpsResposta")
                                                  : QStringLiteral("EnviarLoteRpsSincronoResposta");
}

// Adds to the base fixture the choice of provider by class and the requests these tests share.
// Every test calls provedor before it issues or queries, so that the requests go to the class it
// means to check.
class FormaPropria : public CidadeDoProvedor {
protected:
    // Mounted once per class and test: a city mounted again adds its routes behind the first ones, which
    // would go on answering.
    TRUVeNFSeXProvider& provedor(const PerfilForma& p) {
        // Only the last class mounted is remembered, so going to another class and back would
        // mount the first one twice. That is why the tables of the tests keep the rows of one
        // class next to each other. The test for ultimo comes first because montado already holds
        // a value before anything is mounted.
        if (ultimo && montado == p.classe)
            return *ultimo;
        montado = p.classe;
        const QString c = QString::fromLatin1(p.nome), pacote = QString::fromLatin1(p.pacote);
        switch (p.classe) {
        case ClasseForma::Isaneto:
            // The class is a template argument and must be known when compiling, so it cannot be
            // taken from the table; the name passed beside it has to be that of the same class.
            ultimo = montar<TRUVeNFSeProviderIsaneto203>(c, pacote);
            break;
        case ClasseForma::NEAInformatica:
            ultimo = montar<TRUVeNFSeProviderNEAInformatica200>(c, pacote);
            break;
        case ClasseForma::Sistemas4R:
            ultimo = montar<TRUVeNFSeProvider4R200>(c, pacote);
            break;
        case ClasseForma::SysISS:
            ultimo = montar<TRUVeNFSeProviderSysISS202>(c, pacote);
            break;
        case ClasseForma::SystemPro:
            ultimo = montar<TRUVeNFSeProviderSystemPro201>(c, pacote);
            break;
        }
        return *ultimo;
    }
    TRUVeNFSeXProvider& provedor(ClasseForma c) { return provedor(perfil(c)); }
    // Looks the row up by its class, not by position, so the order of kPerfisForma is free. The
    // reference points into the constant table and stays valid for the whole run.
    static const PerfilForma& perfil(ClasseForma c) {
        for (const PerfilForma& p : kPerfisForma)
            if (p.classe == c)
                return p;
        // Reached only when a class has no row in the table; throwing makes the test fail there
        // instead of running with another class's routes.
        throw std::runtime_error("sem perfil");
    }

    // A note whose taker's name holds an escaped text and an ampersand, and whose description holds the
    // CDATA end marker.
    TNotaFiscal* notaDoGrupo(int numero) {
        // The note joins the list of nfse, which is what Emitir and SubstituirNFSe work from; the
        // pointer returned is for changing it further before the request.
        TNotaFiscal* n = novaNota(numero);
        TNFSe& s = n->NFSe();
        s.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        // Written raw, this text would end a CDATA section too early, and NEAInformatica and
        // SystemPro send theirs in such sections. Writing the ">" as "&gt;" avoids it.
        s.Servico.Discriminacao = QStringLiteral("Conserto ]]> de motor");
        // Looks escaped already but is plain text. A writer that took "&lt;" for a finished escape
        // would make the city read "<"; the right output is "Ana &amp;lt;B &amp; Cia".
        s.Tomador.RazaoSocial = QStringLiteral("Ana &lt;B & Cia");
        return n;
    }

    // Only sends the request. The caller places the answer with responderCom beforehand if it
    // wants to read one, and takes the result from WebService().CancelaNFSe().
    void cancelar() {
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        canc.CodMunicipio = 3550308;
        nfse->CancelarNFSe(canc);
    }

    // The query of that route for note 901, answered by the city with `abrasf`.
    TNFSeWebserviceResponse& consultar(const PerfilForma& p, const QString& conteudo) {
        // The answer is placed before the query is made, because the query reads it within the
        // same call. The reference returned belongs to nfse's own response object for that query,
        // so the two branches return different objects.
        const QString rota = QString::fromLatin1(p.consulta);
        if (rota == QLatin1String("ConsultarNFSePorFaixa")) {
            // The range answer holds its notes in a ListaNfse, while the RPS answer further down
            // holds the note right below the root; the same content from compNfse fits both.
            responderCom(rota, embrulharForma(p.classe, rota,
                                              resposta(QStringLiteral("ConsultarNfseFaixaResposta"),
                                                       QStringLiteral("<ListaNfse>") + conteudo +
                                                           QStringLiteral("</ListaNfse>"))));
            // First and last number are equal, so the range asks for just the one note that the
            // answer brings.
            nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"));
            return nfse->WebService().ConsultaNFSe();
        }
        responderCom(rota, embrulharForma(p.classe, rota,
                                          resposta(QStringLiteral("ConsultarNfseRpsResposta"), conteudo)));
        // Asks for the RPS with number 15, the number the tests also give to the note they issue.
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        return nfse->WebService().ConsultaNFSeporRps();
    }

    // Isaneto's request element as a message of its own: its children under a root that declares only what
    // the request element itself declares, as the city puts the message together again. A moved element
    // whose namespaces differ from those it was signed with fails its digest there.
    static QString mensagemMovida(const std::string& body) {
        // Takes the SOAP text as sent and returns a message that can be verified alone. It has to
        // start from the wire text, since the namespaces in force around the signed element are
        // what is being tested.
        TRUVeXmlDocument d;
        d.LoadFromXml(QString::fromStdString(body));
        // Compares local names, so the envelope may use any prefix, and a Header before the Body
        // is passed over.
        for (const auto& c : d.Root()->Childrens())
            if (c->LocalName() == QLatin1String("Body"))
                for (const auto& e : c->Childrens())
                    if (e->NodeType() == TRUVeXmlNodeType::ntElement) {
                        const QString fora = QString::fromUtf8(e->OuterXml());
                        // Cuts the text at the first ">" so that only the request element's
                        // opening tag is searched; otherwise the declarations of its descendants
                        // would be gathered too.
                        const QString abre = fora.left(fora.indexOf(QLatin1Char('>')));
                        QStringList decl;
                        // Takes the default declaration and the prefixed ones. For Isaneto's
                        // request element that is the plain xmlns and xmlns:ns2, while its other
                        // attributes are left behind.
                        for (auto it = QRegularExpression(QStringLiteral("xmlns(:\\w+)?=\"[^\"]*\""))
                                           .globalMatch(abre);
                             it.hasNext();)
                            decl << it.next().captured(0);
                        // The children go in as their own text and are not written anew, which
                        // keeps the signed content as it was sent. The root's name "m" has no
                        // meaning.
                        return QStringLiteral("<m ") + decl.join(QLatin1Char(' ')) + QLatin1Char('>') +
                               QString::fromUtf8(e->InnerXml()) + QStringLiteral("</m>");
                    }
        // A message without a Body, or with no element in it, ends here with an empty string; the
        // failure is left to the signature check of the caller.
        return QString();
    }

    // Shares ownership of the provider that provedor returns by reference. Mounting another class
    // replaces it, so a reference obtained earlier should not be used after that.
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
    // Means something only once ultimo is set; the initial value is not a claim that Isaneto is
    // mounted.
    ClasseForma montado = ClasseForma::Isaneto;
};

// Gives the fixture a row as its parameter. It is a type apart because the tests on FormaPropria
// itself run once and walk through several classes on their own.
class FormaPropriaPorProvedor : public FormaPropria, public ::testing::WithParamInterface<PerfilForma> {};

} // namespace

// Each provider against its city: a note issued as the system offers it (its message held to the package,
// the taker's name and the description arriving as typed), the city's messages, bad answers that leave the
// note as it was, the query that brings the note, and a cancellation.
TEST_P(FormaPropriaPorProvedor, ReadsItsCitysAnswers) {
    const PerfilForma& p = GetParam();
    // Comes first: the city's routes and the provider have to be in place before an answer can be
    // set or a note issued.
    provedor(p);
    const QString rota = QString::fromLatin1(p.emissao);
    // The first function wraps whatever content the helper hands it the way this city does, and
    // the second issues the note. Both capture locals by reference, which holds because they are
    // used during this call.
    emitirContraRespostas(
        rota, false,
        [&](const QString& conteudo) {
            return embrulharForma(p.classe, rota, resposta(elementoEmissaoForma(rota), conteudo));
        },
        [&] {
            // Adds the note inside the function, so each run of it issues a note made afresh
            // instead of one changed by an earlier answer.
            notaDoGrupo(15);
            nfse->Emitir(QStringLiteral("12"), p.modo, false);
        });
    // Keeps the request the city received; its dados is the message that the checks on escaping
    // search.
    const auto q = aceita(rota);
    // The city reads the message once: the taker's own "&lt;" and "&" and the description's "]]>" stay text.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<RazaoSocial>Ana &amp;lt;B &amp; Cia</RazaoSocial>")))
        << q.dados.toStdString();
    // One level of escaping is expected here. A message escaped twice would hold "]]&amp;gt;", and
    // the text the city read would no longer be what was typed.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<Discriminacao>Conserto ]]&gt; de motor</Discriminacao>")))
        << q.dados.toStdString();

    // Empties the list so that the single note counted below can only have come from the query's
    // answer and not from the issue above.
    nfse->NotasFiscais().Clear();
    TNFSeWebserviceResponse& c = consultar(p, compNfse("901", rps15()));
    // Called for its check of the request on that route; the request it returns is not needed
    // here.
    aceita(QString::fromLatin1(p.consulta));
    EXPECT_EQ(codigos(c.Erros()), QStringList()) << textos(c.Erros());
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Numero, "901");

    // The answer must be on the route before cancelar runs, as the outcome is read right after the
    // call.
    responderCom(QStringLiteral("Cancelar"),
                 embrulharForma(p.classe, QStringLiteral("Cancelar"), respostaCancelamentoForma()));
    cancelar();
    const auto k = aceita(QStringLiteral("Cancelar"));
    // Isaneto sends the message's children without their root, so its signature is checked on the
    // message put together by mensagemMovida. NEAInformatica, Sistemas4R and SystemPro are checked
    // on the message itself. SysISS is left out of this signature check.
    if (p.classe == ClasseForma::Isaneto)
        EXPECT_EQ(xmlsec(mensagemMovida(k.body)), QString()) << k.body;
    else if (p.classe != ClasseForma::SysISS)
        EXPECT_EQ(xmlsec(k.dados), QString()) << k.dados.toStdString();
    // The outcome is taken from the response object and not from the note: the confirmation for
    // 901 in the answer has to end up as "Cancelado".
    TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
    EXPECT_EQ(r.RetCancelamento().Situacao, "Cancelado") << textos(r.Erros());
}

// Whatever layout version the city table names, the manager gives each system its one class, reading its
// package at the layout the class speaks.
TEST_P(FormaPropriaPorProvedor, TheManagerGivesItsClassUnderAnyVersion) {
    const PerfilForma& p = GetParam();
    provedor(p);
    esperarClasseEmQualquerVersao(p.nome, p.lugar);
    // The schemas are looked for beside the test executable, where the program finds them at run
    // time. A wrong folder or file name in lugar, or a package not copied there, fails here.
    QFile x(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/") +
            QString::fromUtf8(p.lugar));
    EXPECT_TRUE(x.exists()) << x.fileName().toStdString();
}

// Creates one test for each row of kPerfisForma, so a provider added to the table gets both
// parameterized tests without further code.
INSTANTIATE_TEST_SUITE_P(Provedores, FormaPropriaPorProvedor, ::testing::ValuesIn(kPerfisForma),
                         [](const ::testing::TestParamInfo<PerfilForma>& i) {
                             // Drops "TRUVeNFSeProvider", giving names such as "Isaneto203" and
                             // "4R200". The test framework allows only letters, digits and
                             // underscores in them and wants each one unique.
                             return std::string(i.param.nome).substr(17);
                         });

// What each writer does differently, one row each: the RPS its provider writes for the note, with what it
// must and must not hold.
TEST_F(FormaPropria, EachWriterWritesWhatItsCityWants) {
    // The company's own line-break mark in its texts.
    nfse->Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    using Preparo = std::function<void(TRUVeNFSeXProvider&, TNFSe&)>;
    // preparar gets the provider as well as the note, because some differences depend on a city
    // parameter and not on the note. It may be null when the note is right as built.
    struct Caso {
        const char* nome;
        ClasseForma classe;
        Preparo preparar;
        // As these are patterns, a literal dot or bar has to be escaped, as in "0\\.00" and
        // "1\\|Linha". A list left out of a row is empty and checks nothing.
        QStringList presentes, ausentes; // regular expressions
    };
    // Clears the ISS amount and the rate. The other five amounts in seisZeros are not touched here
    // and have to be zero in the note already.
    const auto semRetencoes = [](TRUVeNFSeXProvider&, TNFSe& n) {
        n.Servico.Valores.ValorIss = 0;
        n.Servico.Valores.Aliquota = 0;
    };
    // Shared by two rows that part ways on the rate: NEAInformatica writes these six and must
    // leave Aliquota out, while SystemPro writes Aliquota at zero as the seventh.
    const QStringList seisZeros = {"<ValorPis>0\\.00</ValorPis>",   "<ValorCofins>0\\.00</ValorCofins>",
                                   "<ValorInss>0\\.00</ValorInss>", "<ValorIr>0\\.00</ValorIr>",
                                   "<ValorCsll>0\\.00</ValorCsll>", "<ValorIss>0\\.00</ValorIss>"};
    // The break tag of Sistemas4R is escaped twice: ";" becomes "<br>", then "&lt;br&gt;" as text,
    // and writing that text as XML gives "&amp;lt;br&amp;gt;". For SysISS "01.05" loses its dot
    // and its leading zero and becomes "105". Among the SystemPro rows the order counts: they
    // share one provider, so the row that expects no Rps group stands before the one that sets the
    // parameter.
    const std::vector<Caso> casos = {
        {"NEAInformatica: a two-line description with a vertical bar",
         ClasseForma::NEAInformatica,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.Discriminacao = QStringLiteral("Linha 1;Linha 2"); },
         {"<Discriminacao>Linha 1\\|Linha 2</Discriminacao>"}},
        {"NEAInformatica: no withholdings, the six amounts at zero",
         ClasseForma::NEAInformatica,
         semRetencoes,
         seisZeros,
         {"<Aliquota>"}},
        {"Sistemas4R: the line break as the escaped break tag",
         ClasseForma::Sistemas4R,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.Discriminacao = QStringLiteral("Linha 1;Linha 2"); },
         {"<Discriminacao>Linha 1&amp;lt;br&amp;gt;Linha 2</Discriminacao>"}},
        {"Sistemas4R: the Id on the RPS only, emission and competence with their time",
         ClasseForma::Sistemas4R,
         nullptr,
         {"<InfDeclaracaoPrestacaoServico><Rps Id=\"[^\"]+\"><IdentificacaoRps>",
          "<DataEmissao>2024-03-05T10:20:30</DataEmissao>", "<Competencia>2024-03-01T00:00:00</Competencia>"},
         {"InfDeclaracaoPrestacaoServico Id="}},
        {"SysISS: the item code 01.05 as 105",
         ClasseForma::SysISS,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("01.05"); },
         {"<ItemListaServico>105</ItemListaServico>"}},
        {"SystemPro: no Rps group without the city parameter",
         ClasseForma::SystemPro,
         nullptr,
         {},
         {"<InfDeclaracaoPrestacaoServico[^>]*><Rps"}},
        {"SystemPro: GerarGrupoRps with an empty value writes the Rps group",
         ClasseForma::SystemPro,
         [](TRUVeNFSeXProvider& p, TNFSe&) {
             // Another parameter stands in front so that the name is searched for in the whole
             // list. The value after the colon is empty, which shows that the presence of the name
             // is enough.
             p.GetConfigGeral().Params().SetAsString(QStringLiteral("Outro:1|GerarGrupoRps:"));
         },
         {"<InfDeclaracaoPrestacaoServico[^>]*><Rps><IdentificacaoRps><Numero>15</Numero>"}},
        {"SystemPro: the seven amounts at zero", ClasseForma::SystemPro, semRetencoes,
         seisZeros + QStringList{"<Aliquota>0(\\.0+)?</Aliquota>"}},
    };
    // Each row starts from an empty list and a new note, so the changes preparar made to an
    // earlier note do not carry over. Settings changed on the provider do, as long as the class
    // stays the same.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        TRUVeNFSeXProvider& p = provedor(k.classe);
        nfse->NotasFiscais().Clear();
        TNFSe& n = notaDoGrupo(15)->NFSe();
        // Calling an empty std::function would throw, and the rows with nullptr rely on this test.
        if (k.preparar)
            k.preparar(p, n);
        conferirRps(p, n, k.presentes, k.ausentes);
    }
}

// A returned description's own marks are line breaks again: NEAInformatica's "|", Sistemas4R's escaped
// break tag.
TEST_F(FormaPropria, TheLineBreakMarksAreReadBack) {
    // std::pair deduces const char* for both marks although the literals differ in length, so both
    // entries have one type and can stand in the same list.
    for (const auto& [classe, marca] : {std::pair{ClasseForma::NEAInformatica, "|"},
                                        std::pair{ClasseForma::Sistemas4R, "&amp;lt;br&amp;gt;"}}) {
        SCOPED_TRACE(marca);
        const PerfilForma& p = perfil(classe);
        provedor(p);
        nfse->NotasFiscais().Clear();
        QString nota = compNfse("901", rps15());
        // Depends on compNfse writing the description as a plain "x". If that changed, nothing
        // would be replaced and the comparison of the description would fail.
        nota.replace(QStringLiteral("<Discriminacao>x</Discriminacao>"),
                     QStringLiteral("<Discriminacao>Linha 1") + QLatin1String(marca) +
                         QStringLiteral("Linha 2</Discriminacao>"));
        // consultar wraps with the default form, so for Sistemas4R the mark is escaped once more
        // on the way. Unwrapping takes that level off, reading the note turns "&amp;lt;br&amp;gt;"
        // into "&lt;br&gt;", and that is what becomes the line break.
        TNFSeWebserviceResponse& r = consultar(p, nota);
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        // Both marks come back as carriage return and line feed, not as the ";" that a company may
        // set for its own texts.
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Servico.Discriminacao, "Linha 1\r\nLinha 2");
    }
}

// On the wire, one row each: the request form of each system for one of its operations, in the
// environment given (the fixture routes are homologation's: in production only what was sent is looked at).
TEST_F(FormaPropria, WhatEachSendsOnTheWire) {
    // pedir makes the whole request, including the note it needs, so a row can run after any other
    // one. The expected strings are plain text here, unlike the patterns of the writers' test.
    struct Caso {
        const char* nome;
        ClasseForma classe;
        TRUVeTipoAmbiente ambiente;
        std::function<void()> pedir;
        const char* acao;      // the SOAPAction sent (also when empty)
        QStringList presentes; // in the body, literally
        QStringList ausentes;
    };
    // The three issuing functions differ only in the mode, which decides the operation called.
    // Each adds its own note, because the loop has emptied the list.
    const auto lote = [this] {
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    };
    const auto unitario = [this] {
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meUnitario, false);
    };
    const auto sincrono = [this] {
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
    };
    const auto cancelamento = [this] { cancelar(); };
    // Uses two different numbers, so this is a true range, unlike the query for a single note in
    // consultar.
    const auto faixa = [this] { nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("905")); };
    const auto loteConsulta = [this] { nfse->ConsultarLoteRps(QStringLiteral("PROT-7")); };
    const auto porRps = [this] {
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    };
    // Needs both halves: a new note 16 in the list to be issued and the data naming note 901 to be
    // cancelled in its place.
    const auto substituir = [this] {
        notaDoGrupo(16);
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        c.CodCancelamento = QStringLiteral("1");
        c.CodMunicipio = 3550308;
        nfse->SubstituirNFSe(c);
    };
    const auto H = TRUVeTipoAmbiente::taHomologacao, P = TRUVeTipoAmbiente::taProducao;
    // Sistemas4R's action can be derived from its element: the namespace, "action/", the letter A,
    // then the element's name in capitals up to ".Execute". So "hCancelarNfse" in "Abrasf2" gives
    // "Abrasf2action/AHCANCELARNFSE.Execute", and production drops the h in both places.
    // SystemPro's rows cover both of its forms: CDATA sections for issuing and substituting, and
    // escaped text for the range query and the cancellation, where "CDATA" must not appear.
    const std::vector<Caso> casos = {
        {"Isaneto: the batch's children right in the request element, no action",
         ClasseForma::Isaneto,
         H,
         lote,
         "",
         {"<nfse:RecepcionarLoteRpsRequest xmlns=\"http://www.abrasf.org.br/nfse.xsd\" "
          "xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"><LoteRps",
          "xmlns:nfse1=\"http://www.abrasf.org.br/nfse.xsd\"",
          "xmlns:xd=\"http://www.w3.org/2000/09/xmldsig#\"", "<soapenv:Header/>"},
         {"EnviarLoteRpsEnvio", "&lt;"}},
        {"Isaneto: the cancellation's children, the schema namespace on the envelope",
         ClasseForma::Isaneto,
         H,
         cancelamento,
         "",
         {"<nfse:CancelarNfseRequest xmlns=\"http://www.abrasf.org.br/nfse.xsd\" "
          "xmlns:ns2=\"http://www.w3.org/2000/09/xmldsig#\"><Pedido>",
          "xmlns:nfse=\"http://nfse.abrasf.org.br\" xmlns=\"http://www.abrasf.org.br/nfse.xsd\""},
         {"CancelarNfseEnvio"}},
        {"NEAInformatica: the message as markup in one CDATA section of the root-named element",
         ClasseForma::NEAInformatica,
         H,
         unitario,
         "",
         {"<nfse:GerarNfse><GerarNfseEnvio><![CDATA[<GerarNfseEnvio "
          "xmlns=\"http://www.abrasf.org.br/nfse.xsd\">",
          "<RazaoSocial>Ana &amp;lt;B &amp; Cia</RazaoSocial>",
          "<Discriminacao>Conserto ]]&gt; de motor</Discriminacao>",
          "</GerarNfseEnvio>]]></GerarNfseEnvio></nfse:GerarNfse>"},
         {"cabecalho"}},
        {"Sistemas4R: the homologation cancellation",
         ClasseForma::Sistemas4R,
         H,
         cancelamento,
         "Abrasf2action/AHCANCELARNFSE.Execute",
         {"<hCancelarNfse.Execute xmlns=\"Abrasf2\"><Entrada>&lt;CancelarNfseEnvio"},
         {"cabecalho"}},
        {"Sistemas4R: the production cancellation",
         ClasseForma::Sistemas4R,
         P,
         cancelamento,
         "Abrasf2action/ACANCELARNFSE.Execute",
         {"<CancelarNfse.Execute xmlns=\"Abrasf2\"><Entrada>"}},
        {"Sistemas4R: the production batch query in its own namespace",
         ClasseForma::Sistemas4R,
         P,
         loteConsulta,
         "AbrasfNFSeactionACONSULTARLOTERPS.Execute",
         {"<ConsultarLoteRps.Execute xmlns=\"AbrasfNFSe\"><Entrada>&lt;ConsultarLoteRpsEnvio"}},
        {"Sistemas4R: the homologation batch",
         ClasseForma::Sistemas4R,
         H,
         sincrono,
         "Abrasf2action/AHRECEPCIONARLOTERPSSINCRONO.Execute",
         {"<hRecepcionarLoteRpsSincrono.Execute xmlns=\"Abrasf2\"><Entrada>&lt;EnviarLoteRpsSincronoEnvio"}},
        {"Sistemas4R: the production RPS query",
         ClasseForma::Sistemas4R,
         P,
         porRps,
         "Abrasf2action/ACONSULTARNFSEPORRPS.Execute",
         {"<ConsultarNfsePorRps.Execute xmlns=\"Abrasf2\">"}},
        {"SysISS: the single RPS escaped in its in part, no header",
         ClasseForma::SysISS,
         H,
         unitario,
         "wsaction/AWS.GERARNFSE",
         {"<ws:ws.GERARNFSE><ws:Gerarnfsein>&lt;GerarNfseEnvio", "xmlns:ws=\"ws\""},
         {"cabecalho"}},
        {"SysISS: the cancellation, no header",
         ClasseForma::SysISS,
         H,
         cancelamento,
         "wsaction/AWS.CANCELARNFSE",
         {"<ws:ws.CANCELARNFSE><ws:Cancelarnfsein>&lt;CancelarNfseEnvio"},
         {"cabecalho"}},
        {"SysISS: the range query, no header",
         ClasseForma::SysISS,
         H,
         faixa,
         "wsaction/AWS.CONSULTARNFSEFAIXA",
         {"<ws:Consultarnfsefaixain>&lt;ConsultarNfseFaixaEnvio"},
         {"cabecalho"}},
        {"SystemPro: the single RPS in CDATA sections",
         ClasseForma::SystemPro,
         H,
         unitario,
         "",
         {"<ns2:GerarNfse><nfseCabecMsg><![CDATA[<cabecalho versao=\"2.01\"",
          "<nfseDadosMsg><![CDATA[<GerarNfseEnvio"}},
        {"SystemPro: the batch in CDATA sections",
         ClasseForma::SystemPro,
         H,
         sincrono,
         "",
         {"<ns2:EnviarLoteRpsSincrono><nfseCabecMsg><![CDATA[<cabecalho",
          "<nfseDadosMsg><![CDATA[<EnviarLoteRpsSincronoEnvio"}},
        {"SystemPro: the substitution in CDATA sections",
         ClasseForma::SystemPro,
         H,
         substituir,
         "",
         {"<ns2:SubstituirNfse><nfseCabecMsg><![CDATA[<cabecalho",
          "<nfseDadosMsg><![CDATA[<SubstituirNfseEnvio"}},
        {"SystemPro: the range query as escaped text",
         ClasseForma::SystemPro,
         H,
         faixa,
         "",
         {"<ns2:ConsultarNfseFaixa><nfseCabecMsg>&lt;cabecalho versao=\"2.01\"",
          "<nfseDadosMsg>&lt;ConsultarNfseFaixaEnvio"},
         {"CDATA"}},
        {"SystemPro: the cancellation as escaped text",
         ClasseForma::SystemPro,
         H,
         cancelamento,
         "",
         {"<ns2:CancelarNfse><nfseCabecMsg>&lt;cabecalho", "<nfseDadosMsg>&lt;CancelarNfseEnvio"},
         {"CDATA"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Set in every row, because the fixture is shared by the whole loop and a production row
        // would otherwise decide the environment of the next. A provider that is already mounted
        // is not mounted again, so it has to take the change up when it makes the request.
        nfse->Configuracoes().WebServices().Ambiente = k.ambiente;
        provedor(k.classe);
        nfse->NotasFiscais().Clear();
        // The simulator's list of requests grows over the whole loop. The count taken before the
        // request is therefore the index of the first one this row sends.
        const size_t antes = sim->requisicoes().size();
        k.pedir();
        const auto todas = sim->requisicoes();
        // Must stop the test, because the next line reads the element at that index. A provider
        // that refuses before sending ends here, and the errors shown are those of the issue.
        ASSERT_GT(todas.size(), antes) << textos(nfse->WebService().Emite().Erros());
        // Looks at the first request of the row, so anything the same operation sends after it
        // does not matter.
        const auto& q = todas[antes];
        // Compared in full and not searched for, so the rows with an empty action also prove that
        // none was sent.
        EXPECT_EQ(q.soapAction, k.acao);
        for (const QString& e : k.presentes)
            EXPECT_NE(q.body.find(e.toStdString()), std::string::npos) << e.toStdString() << "\n" << q.body;
        for (const QString& e : k.ausentes)
            EXPECT_EQ(q.body.find(e.toStdString()), std::string::npos) << e.toStdString() << "\n" << q.body;
        // Repeats the signature check for the batch as well as the cancellation, since Isaneto
        // moves the children of both out of their root.
        if (k.classe == ClasseForma::Isaneto)
            EXPECT_EQ(xmlsec(mensagemMovida(q.body)), QString()) << q.body;
    }
}

// Isaneto hands the whole answer root to the family reader, whatever its name.
TEST_F(FormaPropria, IsanetoReadsTheAnswerRootWhole) {
    provedor(ClasseForma::Isaneto);
    notaDoGrupo(15);
    // The root is named "Resultado", which is not an ABRASF answer name, and declares the ABRASF
    // namespace for its children. Only a reader that goes by the content can find the protocol in
    // it.
    responderCom(QStringLiteral("Recepcionar"),
                 envelopeResposta(QStringLiteral("Resultado"), QStringLiteral("xmlns=\"") + kNsAbrasf + '"',
                                  QStringLiteral("<NumeroLote>7</NumeroLote><Protocolo>PROT-7</Protocolo>")));
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(nfse->WebService().Emite().Protocolo, "PROT-7") << textos(nfse->WebService().Emite().Erros());
}

// Answers keep the municipality's text: Isaneto's in the charset the city declared, accents and all (the
// stored note too); Sistemas4R's and SysISS's with a reference read as its character and a bare "&" read
// as itself, in markup and in escaped answers.
TEST_F(FormaPropria, AnswersKeepTheMunicipalitysText) {
    // Each row is one way of writing the same short text. It is pasted into the note as it stands,
    // so "A & B" makes markup that a strict XML parser would refuse.
    struct Caso {
        const char* nome;
        ClasseForma classe;
        QString discriminacao; // as the city writes it in the note
        // Has no effect for Isaneto, whose answers are always markup; its rows vary the charset
        // instead.
        Forma forma;
        const char* charset;
        QString esperado;
    };
    const QString saoLuis = QString::fromUtf8("São Luís");
    // In "a reference escaped" the text "A &amp; B" goes out as "A &amp;amp; B", is unwrapped to
    // "A &amp; B" and is read as "A & B". With the angle brackets alone escaped, the ampersand is
    // already bare on the wire and has to survive both steps.
    const std::vector<Caso> casos = {
        {"Isaneto, UTF-8", ClasseForma::Isaneto, saoLuis, Forma::Markup, "UTF-8", saoLuis},
        {"Isaneto, Windows-1252", ClasseForma::Isaneto, saoLuis, Forma::Markup, "windows-1252", saoLuis},
        {"Sistemas4R, a reference in markup", ClasseForma::Sistemas4R, "A &amp; B", Forma::Markup, "UTF-8",
         "A & B"},
        {"Sistemas4R, a bare ampersand in markup", ClasseForma::Sistemas4R, "A & B", Forma::Markup, "UTF-8",
         "A & B"},
        {"Sistemas4R, a reference escaped", ClasseForma::Sistemas4R, "A &amp; B", Forma::Escapada, "UTF-8",
         "A & B"},
        {"Sistemas4R, a bare ampersand, angle brackets alone escaped", ClasseForma::Sistemas4R, "A & B",
         Forma::SoMenorMaior, "UTF-8", "A & B"},
        {"Sistemas4R, accents in Windows-1252", ClasseForma::Sistemas4R, saoLuis, Forma::Escapada,
         "windows-1252", saoLuis},
        {"SysISS, a reference in markup", ClasseForma::SysISS, "A &amp; B", Forma::Markup, "UTF-8", "A & B"},
        {"SysISS, a bare ampersand in markup", ClasseForma::SysISS, "A & B", Forma::Markup, "UTF-8", "A & B"},
        {"SysISS, a bare ampersand, angle brackets alone escaped", ClasseForma::SysISS, "A & B",
         Forma::SoMenorMaior, "UTF-8", "A & B"},
        {"SysISS, a character reference escaped", ClasseForma::SysISS, "A &#38; B", Forma::Escapada, "UTF-8",
         "A & B"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const PerfilForma& p = perfil(k.classe);
        provedor(p);
        nfse->NotasFiscais().Clear();
        QString nota = compNfse("901", rps15());
        nota.replace(QStringLiteral("<Discriminacao>x</Discriminacao>"),
                     QStringLiteral("<Discriminacao>") + k.discriminacao +
                         QStringLiteral("</Discriminacao>"));
        // The three classes in the rows all have the RPS query as consulta. A SystemPro row would
        // not fit, since the answer root and the call below are those of the RPS query.
        const QString rota = QString::fromLatin1(p.consulta);
        QString corpo = QString::fromStdString(embrulharForma(
            k.classe, rota, resposta(QStringLiteral("ConsultarNfseRpsResposta"), nota), k.forma));
        // The envelope's declaration has to name the same charset as the Content-Type header and
        // the bytes sent, or the three would contradict each other.
        corpo.replace(QStringLiteral("encoding=\"UTF-8\""),
                      QStringLiteral("encoding=\"") + QLatin1String(k.charset) + QLatin1Char('"'));
        // Latin-1 and Windows-1252 agree on every character used here; they differ only in the
        // bytes 0x80 to 0x9F. A row with a character from that range, such as a curly quote, would
        // need a real conversion.
        const bool w1252 = QLatin1String(k.charset) == QLatin1String("windows-1252");
        responderCom(rota, w1252 ? corpo.toLatin1().toStdString() : corpo.toStdString(), 200,
                     std::string("text/xml; charset=") + k.charset);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), QStringList()) << textos(r.Erros());
        // Stops the test because the first note is taken right after it.
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
        TNotaFiscal& n = *nfse->NotasFiscais()[0];
        EXPECT_EQ(n.NFSe().Servico.Discriminacao, k.esperado);
        // The stored note reads back the same.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        // Reads the stored XML into a second note, so the check covers what a later load would
        // find. An accent damaged only while storing would pass the check above and fail here.
        ASSERT_TRUE(lida->LerXML(n.XmlNfse()));
        EXPECT_EQ(lida->NFSe().Servico.Discriminacao, k.esperado) << n.XmlNfse().toStdString();
    }
}

// The built-in table: Sistemas4R's three cities with each operation on its own address in both
// environments (Taquarivaí's over http, the only form it is served in), SystemPro's six (Paulo Bento
// without addresses), and none for Isaneto, NEAInformatica and SysISS, which serve a city only from a
// user's table. A city of the table gets each of its operations' addresses in the provider.
TEST_F(FormaPropria, TheCitiesOfTheList) {
    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Decoded first, because the table is given as text here and again, split into lines, to the
    // configuration at the end of the test.
    const QString texto = dfe_util::decodeUtf8OrAnsi(f.readAll());
    t.Carregar(texto);
    QMap<QString, QStringList> por;
    // City sections are named by their number. toInt gives 0 for any name that is not a number,
    // which leaves the other sections out, and a city without a provider is passed over as well.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    // The lists compare in order, so they also depend on the order in which the sections are read;
    // a city added for this provider has to be added here too.
    EXPECT_EQ(por.value("Sistemas4R"), (QStringList{"3502101", "3522307", "3553856"}));
    EXPECT_EQ(por.value("SystemPro"),
              (QStringList{"4301701", "4303806", "4304408", "4307005", "4307559", "4314134"}));
    for (const char* p : {"Isaneto", "NEAInformatica", "SysISS"})
        EXPECT_TRUE(por.value(p).isEmpty()) << p;
    // Compares two truth values: each city must have a batch address over https, except 4314134,
    // for which the start must not be found.
    for (const QString& c : por.value("SystemPro"))
        EXPECT_EQ(t.ReadString(c, QStringLiteral("ProRecepcionar")).startsWith(QStringLiteral("https://")),
                  c != QLatin1String("4314134"))
            << c.toStdString();

    // A key of the table and how its address must end. Only the end is compared, because the start
    // differs from city to city.
    struct Endereco {
        const char* chave;
        const char* fim;
    };
    // The production pages begin with "a" and the homologation ones with "ah", so an address
    // stored under the wrong environment's key fails.
    const std::vector<Endereco> enderecos = {
        {"ProRecepcionarSincrono", "/arecepcionarloterpssincrono.aspx"},
        {"ProConsultarNFSeRps", "/aconsultarnfseporrps.aspx"},
        {"ProCancelarNFSe", "/acancelarnfse.aspx"},
        {"HomRecepcionarSincrono", "/ahrecepcionarloterpssincrono.aspx"},
        {"HomConsultarNFSeRps", "/ahconsultarnfseporrps.aspx"},
        {"HomCancelarNFSe", "/ahcancelarnfse.aspx"},
    };
    for (const QString& c : por.value("Sistemas4R")) {
        SCOPED_TRACE(c.toStdString());
        for (const Endereco& e : enderecos) {
            const QString u = t.ReadString(c, QLatin1String(e.chave));
            // Letter case is ignored, so the cities may write their page names in capitals or not.
            EXPECT_TRUE(u.endsWith(QLatin1String(e.fim), Qt::CaseInsensitive))
                << e.chave << " " << u.toStdString();
            EXPECT_TRUE(u.startsWith(c == QLatin1String("3553856") ? QStringLiteral("http://")
                                                                   : QStringLiteral("https://")))
                << u.toStdString();
        }
        // The asynchronous batch has no address in these cities; they are issued to through the
        // synchronous route, as the profile of Sistemas4R does.
        EXPECT_FALSE(t.ValueExists(c, QStringLiteral("ProRecepcionar")));
    }

    // Andradina through the provider: each operation at its own address, none at another's.
    nfse->Configuracoes().WebServices().Params = texto.split(QLatin1Char('\n'));
    // Replaces whatever factory the fixture set with the real manager, so the class and its
    // addresses come from the table and not from a mounted city.
    nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
    nfse->Configuracoes().Geral().SetCodigoMunicipio(3502101);
    // Comes after the table, the factory and the city code, because it builds the provider from
    // them. It must succeed before Provider() is used below.
    ASSERT_TRUE(nfse->SetProvider());
    const TWebserviceInfo& pro = nfse->Provider()->GetConfigWebServices().Producao();
    EXPECT_EQ(pro.RecepcionarSincrono,
              "https://andradina.4rtec.com.br/Abrasf/arecepcionarloterpssincrono.aspx");
    EXPECT_EQ(pro.ConsultarNFSeRps, "https://andradina.4rtec.com.br/Abrasf/aconsultarnfseporrps.aspx");
    EXPECT_EQ(pro.CancelarNFSe, "https://andradina.4rtec.com.br/Abrasf/acancelarnfse.aspx");
    // Checks that the homologation set is filled from its own keys: the cancellation page here
    // begins with "ah", where production has "a".
    const TWebserviceInfo& hom = nfse->Provider()->GetConfigWebServices().Homologacao();
    EXPECT_EQ(hom.CancelarNFSe, "https://andradina.4rtec.com.br/Abrasf/ahcancelarnfse.aspx");
}
