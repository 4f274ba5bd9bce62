// WebISS (1.00 and 2.02), EL 2.04, Infisc (2.01 and 2.03) and SmarAPD (2.03 and 2.04), each in the simulated
// city of its fixture folder: the answers its city gives as it wraps them (escaped below the result
// element, escaped in "outputXML" or "return", plain elements), the city's messages, hand-made bad answers,
// the answer forms Infisc's repairs exist for, SmarAPD 2.04's two forms by the city's SubVersao (two
// companies at once), what each writer does differently, the cities of the built-in table and the
// packages where the program reads them.

#include "provedores_abrasf1_fixture.h"

#include "fiscal/nfse/nfse_ibscbs.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_webiss.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_el204.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_infisc.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_smarapd.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_webiss202.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace RUVeNFSeXConversao;

namespace {

// How the city wraps the ABRASF answer of an operation.
enum class Embrulho {
    Saida,   // escaped in "outputXML" under "{Op}Response"
    Retorno, // escaped in "return" under "{Op}Response"
    Cru,     // the answer element itself under "{Op}Response"
};

// Every form goes through the same envelope, under an element named after the operation, so
// "GerarNfse" gives "GerarNfseResponse". The two escaped forms are text to the outer parser: it
// undoes one level of escaping, and what comes out is a document to parse again. An "&amp;" of the
// ABRASF document therefore travels as "&amp;amp;" and still reads as "&amp;" in the inner
// document.
std::string embrulhar(Embrulho e, const QString& operacao, const QString& abrasf) {
    // Only the escaped forms carry this declaration. They are documents of their own once
    // unescaped, while in the plain form it would stand in the middle of the envelope, where XML
    // allows no declaration.
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + abrasf;
    QString dentro = abrasf;
    if (e == Embrulho::Saida)
        dentro = QStringLiteral("<outputXML>") + doc.toHtmlEscaped() + QStringLiteral("</outputXML>");
    else if (e == Embrulho::Retorno)
        dentro = QStringLiteral("<return>") + doc.toHtmlEscaped() + QStringLiteral("</return>");
    return envelopeResposta(operacao + QStringLiteral("Response"), QStringLiteral("xmlns=\"urn:cidade\""),
                            dentro);
}

// A value here needs three things to work: a case in provedor(), which turns it into a class, a
// row in kPerfis, without which perfil() throws, and the fixture folder that the row names. WebISS
// 1.00 is not among them; its tests mount the provider themselves and wrap its answers with
// respostaWebISS.
enum class ClasseWeb { WebISS202, EL204, Infisc201, Infisc203, SmarAPD203, SmarAPD204 };

// What differs from one provider to the next, kept as data so that one test body serves them all.
// The pointers refer to string literals, which live as long as the program, so a copied row stays
// valid.
struct Perfil {
    ClasseWeb classe;
    // Both the fixture's name and the class's name. The first 17 characters, "TRUVeNFSeProvider",
    // are cut off where only the rest matters, so "TRUVeNFSeProviderEL204" becomes "EL204"; a name
    // with another beginning would break the two places that count on 17.
    const char* nome;
    const char* pacote; // the schema folder the provider checks its messages against
    Embrulho embrulho;
    const char *gerar, *faixa; // the operation elements of the single RPS and of the range query
    const char* lugar;         // where its package is read, under the schema folder
    // True asks for a signature on the cancellation that verifies; false asks that the word
    // "Signature" does not occur in the message at all, so neither value leaves the matter
    // unchecked.
    bool assinaCancelamento;
};

const std::vector<Perfil> kPerfis = {
    {ClasseWeb::WebISS202, "TRUVeNFSeProviderWebISS202", "nfse/ABRASF/2.02", Embrulho::Saida, "GerarNfse",
     "ConsultarNfsePorFaixa", "WebISS/2.02/nfse_v2_02.xsd", true},
    {ClasseWeb::EL204, "TRUVeNFSeProviderEL204", "nfse/ABRASF/2.04", Embrulho::Saida, "GerarNfse",
     "ConsultarNfsePorFaixa", "EL/2.04/nfse_v2_04_ns.xsd", false},
    {ClasseWeb::Infisc201, "TRUVeNFSeProviderInfisc201", "nfse/ABRASF/2.01", Embrulho::Cru, "GerarNfse",
     "ConsultarNfseFaixa", "Infisc/2.01/nfse_v2_01.xsd", true},
    {ClasseWeb::Infisc203, "TRUVeNFSeProviderInfisc203", "nfse/ABRASF/2.03", Embrulho::Cru, "GerarNfse",
     "ConsultarNfseFaixa", "Infisc/2.03/nfse.xsd", true},
    {ClasseWeb::SmarAPD203, "TRUVeNFSeProviderSmarAPD203", "nfse/SMARAPD", Embrulho::Retorno, "gerarNfse",
     "consultarNfsePorFaixa", "SmarAPD/2.03/nfse_v2-03.xsd", true},
    {ClasseWeb::SmarAPD204, "TRUVeNFSeProviderSmarAPD204", "nfse/SMARAPD", Embrulho::Saida, "GerarNfse",
     "ConsultarNfsePorFaixa", "SmarAPD/2.04/nfse_v2-04.xsd", true},
};

// The two answers differ in the DataHora element alone. Everything else, the cancelled number 901
// included, is the same, so a different outcome in the test can come only from the time being
// there or not.
QString respostaCancelamento(bool comDataHora) {
    return resposta(
        QStringLiteral("CancelarNfseResposta"),
        QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao><Pedido>"
                       "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero>"
                       "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido>") +
            (comDataHora ? QStringLiteral("<DataHora>2024-03-06T09:00:00-03:00</DataHora>") : QString()) +
            QStringLiteral("</Confirmacao></NfseCancelamento></RetCancelamento>"));
}

// Holds what both the parametrised tests and the plain ones need: mounting a provider by its enum
// value, a note that suits the whole group, and the XML a writer produces. The simulator and the
// component it works with are inherited.
class Provedores : public CidadeDoProvedor {
protected:
    // Each in a city of its own: the routes of one provider's city are not another's.
    TRUVeNFSeXProvider& provedor(ClasseWeb c) {
        // Each call starts a new simulator with no requests recorded. A request count taken before
        // calling provedor() therefore can't be compared with one taken after it; the tests that
        // compare counts take the first one after mounting.
        sim = std::make_unique<NFSeSimulador>(*pki);
        const Perfil& p = perfil(c);
        const QString n = QString::fromLatin1(p.nome), pacote = QString::fromLatin1(p.pacote);
        // The class is a template argument and must be known when compiling, so the value known
        // only at run time is turned into a type here, one case for each class.
        switch (c) {
        case ClasseWeb::WebISS202:
            ultimo = montar<TRUVeNFSeProviderWebISS202>(n, pacote);
            break;
        case ClasseWeb::EL204:
            ultimo = montar<TRUVeNFSeProviderEL204>(n, pacote);
            break;
        case ClasseWeb::Infisc201:
            ultimo = montar<TRUVeNFSeProviderInfisc201>(n, pacote);
            break;
        case ClasseWeb::Infisc203:
            ultimo = montar<TRUVeNFSeProviderInfisc203>(n, pacote);
            break;
        case ClasseWeb::SmarAPD203:
            ultimo = montar<TRUVeNFSeProviderSmarAPD203>(n, pacote);
            break;
        case ClasseWeb::SmarAPD204:
            ultimo = montar<TRUVeNFSeProviderSmarAPD204>(n, pacote);
            break;
        }
        // The reference stays valid until the next call, which puts another provider in "ultimo".
        // A test that mounts several in a loop has to take a new reference on each pass.
        return *ultimo;
    }
    static const Perfil& perfil(ClasseWeb c) {
        for (const Perfil& p : kPerfis)
            if (p.classe == c)
                return p;
        // Reached only by a value that has no row in kPerfis. Throwing makes the test fail at
        // once, where a default row would run it with another provider's fixture and wrapping.
        throw std::runtime_error("sem perfil");
    }

    // A note every package of the group takes, the taker's name with an escaped text and an ampersand of
    // its own.
    TNotaFiscal* notaDoGrupo(int numero) {
        TNotaFiscal* n = novaNota(numero);
        TNFSe& s = n->NFSe();
        s.Servico.MunicipioIncidencia = 3550308;
        s.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        // This is the text as a user would type it, with "&lt;" meant as four plain characters.
        // Written correctly it becomes "Ana &amp;lt;B &amp; Cia". A writer that spared existing
        // entities would leave "&lt;" alone, and a reader that decoded twice would end with "<",
        // so the name shows up both mistakes.
        s.Tomador.RazaoSocial = QStringLiteral("Ana &lt;B & Cia");
        return n;
    }

    // The RPS the provider writes for the note.
    static QString rps(TRUVeNFSeXProvider& p, TNFSe& n) {
        // The check on GerarXml is an EXPECT because an ASSERT can't be used in a function that
        // returns a value. After a failure the test goes on with whatever text there is, and the
        // provider's alerts are in the output.
        QString xml, alertas;
        EXPECT_TRUE(p.GerarXml(n, xml, alertas)) << alertas.toStdString();
        return RemoverDeclaracaoXml(xml).trimmed();
    }

    // Keeps the mounted provider alive behind the plain reference that provedor() hands out.
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

// Adds the row of kPerfis as the test parameter and nothing else, so the parametrised tests and
// the plain ones share the same helpers.
class ProvedorNaCidade : public Provedores, public ::testing::WithParamInterface<Perfil> {};

} // namespace

// Each provider against its city: a note issued (its message held to the package, the taker's name arriving
// as typed), the city's messages, bad answers that leave the note as it was, the batch signed and verified,
// the batch, RPS and range queries under the city's answer elements, and a cancellation only with its time.
TEST_P(ProvedorNaCidade, ReadsItsCitysAnswers) {
    const Perfil& p = GetParam();
    provedor(p.classe);
    // Used by both the batch query and the range query further down: note 901, issued for RPS 15.
    // The number 15 is what ties the answer to the note each test adds.
    const QString lista =
        QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
    emitirContraRespostas(
        QStringLiteral("GerarNFSe"), false,
        [&](const QString& c) {
            // Two layers are put around the contents handed in: first the ABRASF answer element,
            // then this city's own wrapping. That lets the same good and bad contents be tried on
            // every provider, whichever way its city packs them.
            return embrulhar(p.embrulho, QString::fromLatin1(p.gerar),
                             resposta(QStringLiteral("GerarNfseResposta"), c));
        },
        [&] {
            notaDoGrupo(15);
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
        });
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    // The city decodes the message once: the taker's own "&lt;" and "&" stay text.
    EXPECT_TRUE(q.dados.contains(QStringLiteral("<RazaoSocial>Ana &amp;lt;B &amp; Cia</RazaoSocial>")))
        << q.dados.toStdString();

    // The batch, every RPS and the batch itself signed as the city verifies them.
    nfse->NotasFiscais().Clear();
    // The list was emptied just before, so the batch holds this one RPS. Without that, the note
    // left from the single issue would be sent along with it.
    notaDoGrupo(15);
    // One operation goes by three names here: "Recepcionar" is the simulator's key for the route,
    // "RecepcionarLoteRps" the SOAP operation that names the wrapper, and "EnviarLoteRpsResposta"
    // the ABRASF answer inside it. The other queries follow the same pattern.
    responderCom(
        QStringLiteral("Recepcionar"),
        embrulhar(p.embrulho, QStringLiteral("RecepcionarLoteRps"),
                  resposta(QStringLiteral("EnviarLoteRpsResposta"),
                           QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>2024-03-05T10:"
                                          "21:00-03:00</DataRecebimento><Protocolo>PROT-12</Protocolo>"))));
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    const auto lote = aceita(QStringLiteral("Recepcionar"));
    // An empty text from xmlsec is what counts as a verified message. Anything else it returns is
    // shown by the comparison, next to the message itself.
    EXPECT_EQ(xmlsec(lote.dados), QString()) << lote.dados.toStdString();
    EXPECT_EQ(nfse->WebService().Emite().Protocolo, "PROT-12") << textos(nfse->WebService().Emite().Erros());

    // The query starts from a new note that has no XML of the city yet, so the XML found below can
    // come only from this answer.
    nfse->NotasFiscais().Clear();
    notaDoGrupo(15);
    responderCom(QStringLiteral("ConsultarLote"),
                 embrulhar(p.embrulho, QStringLiteral("ConsultarLoteRps"),
                           resposta(QStringLiteral("ConsultarLoteRpsResposta"),
                                    QStringLiteral("<Situacao>4</Situacao>") + lista)));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-12"), QStringLiteral("12"));
    aceita(QStringLiteral("ConsultarLote"));
    EXPECT_EQ(codigos(nfse->WebService().ConsultaLoteRps().Erros()), QStringList())
        << textos(nfse->WebService().ConsultaLoteRps().Erros());
    // The note is looked up by its RPS number and not by its position, which shows that the answer
    // was matched to RPS 15. Its stored XML must then hold the number 901 that the city gave.
    EXPECT_TRUE(nfse->NotasFiscais()
                    .FindByRps(QStringLiteral("15"))
                    ->XmlNfse()
                    .contains(QStringLiteral("<Numero>901</Numero>")));

    // This answer carries the note directly, with no ListaNfse around it, unlike the batch and
    // range answers.
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 embrulhar(p.embrulho, QStringLiteral("ConsultarNfsePorRps"),
                           resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15()))));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    aceita(QStringLiteral("ConsultarNFSePorRps"));
    EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
        << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

    // Only the operation's element changes with the provider. The ABRASF answer inside it is
    // "ConsultarNfseFaixaResposta" for all of them, even where the operation is called
    // "ConsultarNfsePorFaixa".
    responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                 embrulhar(p.embrulho, QString::fromLatin1(p.faixa),
                           resposta(QStringLiteral("ConsultarNfseFaixaResposta"), lista)));
    nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"));
    aceita(QStringLiteral("ConsultarNFSePorFaixa"));
    TNFSeConsultaNFSeResponse& f = nfse->WebService().ConsultaNFSe();
    EXPECT_TRUE(f.Sucesso) << textos(f.Erros());
    EXPECT_TRUE(f.ArquivoRetorno.contains(QStringLiteral("901"))) << f.ArquivoRetorno.toStdString();

    // The same cancellation is asked for twice, and only the second answer lacks the time. The
    // city accepts the request both times, so what is tested is how the answer is read.
    for (bool comDataHora : {true, false}) {
        SCOPED_TRACE(comDataHora ? "cancellation with DataHora" : "cancellation without DataHora");
        responderCom(QStringLiteral("Cancelar"), embrulhar(p.embrulho, QStringLiteral("CancelarNfse"),
                                                           respostaCancelamento(comDataHora)));
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.SerieNFSe = QStringLiteral("1");
        canc.CodCancelamento = QStringLiteral("1");
        canc.CodMunicipio = 3550308;
        nfse->CancelarNFSe(canc);
        const auto c = aceita(QStringLiteral("Cancelar"));
        // With EL 2.04, the one row that has false here, the cancellation must go out unsigned;
        // for the other rows the signature is verified as it is for the batch.
        if (p.assinaCancelamento)
            EXPECT_EQ(xmlsec(c.dados), QString()) << c.dados.toStdString();
        else
            EXPECT_FALSE(c.dados.contains(QStringLiteral("Signature")));
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // Comparing two truth values covers both passes in one line: with the time the situation
        // must be "Cancelado", and without it the situation must be anything but that.
        EXPECT_EQ(r.RetCancelamento().Situacao == QLatin1String("Cancelado"), comDataHora)
            << textos(r.Erros());
    }
}

// Whatever layout version the city table names, the manager gives each class of one version only; the
// package stands where the provider reads it.
TEST_P(ProvedorNaCidade, TheManagerGivesItsClassAtItsVersion) {
    const Perfil& p = GetParam();
    provedor(p.classe);
    // The city's table is copied as one text while it still names the true version, so that the
    // end of the test can change the version in it and set it again.
    QString t = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
    // From here on the manager picks the class from the city's table, in place of the fixture,
    // which was told the class directly. The provider has to be set again for the new factory to
    // be asked.
    nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
    ASSERT_TRUE(nfse->SetProvider());
    // typeid needs the object and not the pointer: applied to the dereferenced pointer of a
    // polymorphic class it gives the class actually built, while on the pointer it would give only
    // the declared type.
    const auto* provider = nfse->Provider().get();
    // The text that typeid returns depends on the compiler and may hold more than the class name,
    // so the test looks for the distinctive end, such as "WebISS202", inside it and doesn't
    // compare the whole.
    EXPECT_TRUE(QByteArray(typeid(*provider).name()).contains(QByteArray(p.nome).mid(17)))
        << typeid(*provider).name();
    // GetSchemaPath is reached through the ABRASF 2 base class. A null result means the manager
    // built a class of another family, and the test stops before using it.
    auto* abrasf = dynamic_cast<TRUVeNFSeProviderABRASFv2*>(nfse->Provider().get());
    ASSERT_NE(abrasf, nullptr);
    // The path ends in a slash, so its last section is empty and sections -3 to -2 are the two
    // folders before it. For ".../WebISS/2.02/" that gives "WebISS/2.02", and with the batch's
    // schema file the whole is "WebISS/2.02/nfse_v2_02.xsd", as in the row.
    EXPECT_EQ(abrasf->GetSchemaPath().section(QLatin1Char('/'), -3, -2) + QLatin1Char('/') +
                  nfse->Provider()->GetConfigSchemas().Recepcionar,
              QString::fromLatin1(p.lugar));
    // The right path alone is not enough: the file must also stand in the Schemas folder beside
    // the test program, so this fails when the build doesn't put the packages there.
    EXPECT_TRUE(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas/") +
                                  QString::fromLatin1(p.lugar)))
        << p.lugar;
    // A version the system has no class for gives no provider, never a neighbouring one.
    t.replace(QRegularExpression(QStringLiteral("Versao=[0-9.]+")), QStringLiteral("Versao=2.00"));
    // Every "Versao=" number in the table has become 2.00, a version none of the rows has. The
    // table goes in first, then the city code, and only then is the provider asked for.
    nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
    nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
    EXPECT_FALSE(nfse->SetProvider());
}

INSTANTIATE_TEST_SUITE_P(Provedores, ProvedorNaCidade, ::testing::ValuesIn(kPerfis),
                         [](const ::testing::TestParamInfo<Perfil>& i) {
                             // The name's end becomes the last part of the test's name, for
                             // example "ReadsItsCitysAnswers/WebISS202". GoogleTest wants these
                             // names unique and made of letters, digits and underscores, so a
                             // profile's name must keep to that.
                             return std::string(i.param.nome).substr(17);
                         });

namespace {

// WebISS 1.00 has a namespace of its own, without the ".xsd" that ends the one in Infisc's
// messages. The answers are built with it and the signature check is told to use it.
const QString kNsWebISS = QStringLiteral("http://www.abrasf.org.br/nfse");

// WebISS 1.00's answer: the ABRASF document escaped as the text of "{Op}Result".
std::string respostaWebISS(const QString& operacao, const QString& abrasf) {
    // For "RecepcionarLoteRps" this gives a RecepcionarLoteRpsResponse holding a
    // RecepcionarLoteRpsResult whose content is text only. Unlike the escaped forms of embrulhar,
    // the inner document has no XML declaration.
    return envelopeSoap(QLatin1Char('<') + operacao +
                        QStringLiteral("Response xmlns=\"http://tempuri.org/\"><") + operacao +
                        QStringLiteral("Result>") + abrasf.toHtmlEscaped() + QStringLiteral("</") + operacao +
                        QStringLiteral("Result></") + operacao + QStringLiteral("Response>"));
}

} // namespace

// WebISS 1.00: the batch signed and sent escaped in "msg" with the header in "cabec", its protocol read
// from the escaped result; a returned note whose name holds "&amp;" reads back whole; the city's messages
// and bad answers become errors; a single issue and a substitution are not offered.
TEST_F(Provedores, WebISS100AgainstItsCity) {
    // Mounted directly, since this class has no row in kPerfis and so can't go through provedor().
    auto p = montar<TRUVeNFSeProviderWebISS>(QStringLiteral("TRUVeNFSeProviderWebISS"),
                                             QStringLiteral("nfse/WEBISS"));
    nfse->Configuracoes().Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfse/WEBISS")) +
                                                    QLatin1Char('/'));
    EXPECT_EQ(p->GetConfigGeral().NumMaxRpsGerar, 3);
    notaDoGrupo(15);
    responderCom(QStringLiteral("Recepcionar"),
                 respostaWebISS(QStringLiteral("RecepcionarLoteRps"),
                                respostaEm(kNsWebISS, QStringLiteral("EnviarLoteRpsResposta"),
                                           QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>"
                                                          "2024-03-05T10:21:00</DataRecebimento><Protocolo>"
                                                          "PROT-12</Protocolo>"))));
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(nfse->WebService().Emite().Protocolo, "PROT-12") << textos(nfse->WebService().Emite().Erros());
    const auto lote = aceita(QStringLiteral("Recepcionar"));
    EXPECT_EQ(xmlsec(lote.dados, kNsWebISS), QString()) << lote.dados.toStdString();
    // "body" is the message as it went over the wire, still escaped, while "dados" is the ABRASF
    // message taken out of it. The two searches in the body fix the order: the header's part
    // closes and "msg" follows at once, with nothing in between.
    EXPECT_NE(lote.body.find("<RecepcionarLoteRps xmlns=\"http://tempuri.org/\"><cabec>&lt;cabecalho"),
              std::string::npos)
        << lote.body;
    EXPECT_NE(lote.body.find("</cabec><msg>&lt;EnviarLoteRpsEnvio"), std::string::npos) << lote.body;
    EXPECT_TRUE(lote.dados.contains(QStringLiteral("<RazaoSocial>Ana &amp;lt;B &amp; Cia</RazaoSocial>")))
        << lote.dados.toStdString();

    // The name mixes named entities with a numeric one, "&#231;" being "ç". Escaped again for the
    // result element, "&amp;" travels as "&amp;amp;". Reading the envelope undoes one level and
    // reading the document the next, which ends in "A & B <Serviços>"; one decoding too few or too
    // many changes the name.
    QString nota = compNfseCidade(QStringLiteral("901"), QStringLiteral("15"));
    nota.replace(QStringLiteral("<RazaoSocial>Oficina</RazaoSocial>"),
                 QStringLiteral("<RazaoSocial>A &amp; B &lt;Servi&#231;os&gt;</RazaoSocial>"));
    // Kept apart because it serves twice: whole as the good answer, and cut short as a bad one.
    const std::string boa =
        respostaWebISS(QStringLiteral("ConsultarNfsePorRps"),
                       respostaEm(kNsWebISS, QStringLiteral("ConsultarNfseRpsResposta"), nota));
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        // The codes expected, complete and in order. An empty list means more than "no error": it
        // also requires that exactly one note was read.
        QStringList erros;
        // A piece of the first message's description, compared only when it is given.
        const char* texto = nullptr;
        std::string contentType = "text/xml; charset=utf-8";
    };
    // Cutting 60 characters off the good answer takes away the end of the envelope, so the XML
    // never closes although its beginning looks right. The error page differs in status and
    // content type as well, and the empty body comes with status 200, so success over HTTP alone
    // must not count as an answer.
    const std::vector<Caso> casos = {
        {"the note", boa, 200, {}},
        {"the city's messages",
         respostaWebISS(QStringLiteral("ConsultarNfsePorRps"),
                        respostaEm(kNsWebISS, QStringLiteral("ConsultarNfseRpsResposta"),
                                   QStringLiteral("<ListaMensagemRetorno>") +
                                       mensagem(QStringLiteral("E10"),
                                                QStringLiteral("RPS &amp; lote não encontrados")) +
                                       QStringLiteral("</ListaMensagemRetorno>"))),
         200,
         {"E10"},
         "RPS & lote não encontrados"},
        {"a cut answer", boa.substr(0, boa.size() - 60), 200, {"X999"}},
        {"an HTML error page",
         "<html><body><h1>Erro interno</h1></body></html>",
         500,
         {"X999"},
         nullptr,
         "text/html"},
        {"an empty body", "", 200, {"X999"}, "vazio"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each answer starts with an empty list, so the count afterwards tells what this answer
        // brought: one note from the good one and none from the others, the city's own messages
        // included.
        nfse->NotasFiscais().Clear();
        responderCom(QStringLiteral("ConsultarNFSePorRps"), k.corpo, k.status, k.contentType);
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        EXPECT_EQ(codigos(r.Erros()), k.erros) << textos(r.Erros());
        if (k.texto && r.Erros().Count() > 0)
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(r.Erros());
        if (k.erros.isEmpty()) {
            // The count is asserted before the first note is read, as there may be none to read.
            ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Prestador.RazaoSocial,
                      QString::fromUtf8("A & B <Serviços>"));
        } else
            EXPECT_EQ(nfse->NotasFiscais().Count(), 0);
    }

    // Counted after the whole table has run. The single issue and the substitution that follow
    // must leave this number unchanged, which shows that they are refused before anything is sent.
    const size_t enviados = sim->requisicoes().size();
    nfse->NotasFiscais().Clear();
    notaDoGrupo(16);
    nfse->Emitir(QStringLiteral("13"), TmodoEnvio::meUnitario, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X001"})
        << textos(nfse->WebService().Emite().Erros());
    TInfCancelamento canc;
    canc.NumeroNFSe = QStringLiteral("901");
    canc.CodCancelamento = QStringLiteral("1");
    canc.NumeroRps = 16;
    canc.SerieRps = QStringLiteral("A");
    // The two refusals reach the caller differently. The single issue only leaves X001 in its
    // response, while the substitution also ends in an error whose text erroDe returns, so both
    // the text and the code are checked.
    EXPECT_EQ(erroDe([&] { nfse->SubstituirNFSe(canc); }),
              QString::fromUtf8("Serviço Substituir NFSe não implementado para este provedor."));
    EXPECT_EQ(codigos(nfse->WebService().SubstituiNFSe().Erros()), QStringList{"X001"})
        << textos(nfse->WebService().SubstituiNFSe().Erros());
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}

// What each writer does differently, one row each: the RPS its provider writes for the note.
TEST_F(Provedores, EachWriterWritesWhatItsCityWants) {
    using Preparo = std::function<void(TNFSe&)>;
    // A row names its provider, how the note is changed beforehand, and the patterns the XML must
    // and must not match. The lists left out at the end of a row are empty and check nothing.
    struct Caso {
        const char* nome;
        ClasseWeb classe;
        Preparo preparar;
        // In these patterns "." stops at a line break, so a present pattern with ".*" also needs
        // the XML to have that stretch on one line.
        QStringList presentes, ausentes; // regular expressions
    };
    const auto aliquota = [](double a, TnfseSimNao simples = TnfseSimNao::snNao) {
        // The values are captured by copy because the returned function runs later, in the loop
        // over the rows, when the parameters of this call no longer exist.
        return [a, simples](TNFSe& n) {
            n.Servico.Valores.Aliquota = a;
            n.OptanteSimplesNacional = simples;
        };
    };
    // The closing ">" matters in patterns such as "<Tomador>": it keeps them from matching
    // "<TomadorServico>", so a row can ask for one and forbid the other. In the same way
    // "Id=\"rps15" has no closing quote and so rules out both "rps15" and "rps15A".
    const std::vector<Caso> casos = {
        {"WebISS 2.02: a Simples Nacional issuer writes a zero rate",
         ClasseWeb::WebISS202,
         aliquota(0, TnfseSimNao::snSim),
         {"<Aliquota>"}},
        {"WebISS 2.02: another issuer leaves a zero rate out",
         ClasseWeb::WebISS202,
         aliquota(0),
         {},
         {"<Aliquota>"}},
        {"WebISS 2.02: no tax-reform data, no IBS/CBS group", ClasseWeb::WebISS202, nullptr, {}, {"<IBSCBS"}},
        {"WebISS 2.02: the property's CIB alone brings the group",
         ClasseWeb::WebISS202,
         [](TNFSe& n) { n.IBSCBS.imovel.cCIB = QStringLiteral("12345678"); },
         {"</Servico>.*<IBSCBS>.*</IBSCBS></InfDeclaracaoPrestacaoServico>"}},
        {"WebISS 2.02: never the taker's country",
         ClasseWeb::WebISS202,
         [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 1058; },
         {"<Tomador>"},
         {"<Endereco>.*<CodigoPais>.*</Endereco>"}},
        {"EL 2.04: description and service city after the NBS code, no municipal tax code",
         ClasseWeb::EL204,
         [](TNFSe& n) {
             // The pattern of this row is one unbroken run from the NBS code to the service city,
             // so any element written in between fails it. The municipal code is emptied here, and
             // its element must then be missing altogether.
             n.Servico.CodigoTributacaoMunicipio.clear();
             n.Servico.CodigoNBS = QStringLiteral("123456789");
         },
         {"<CodigoNbs>123456789</CodigoNbs><Discriminacao>Conserto de motor</Discriminacao><CodigoMunicipio>"
          "3550308</CodigoMunicipio>"},
         {"<CodigoTributacaoMunicipio>"}},
        {"EL 2.04: the taker's postal code even when empty, no country, the rate in two decimals",
         ClasseWeb::EL204,
         [](TNFSe& n) {
             // An empty postal code must still give an element, in either of XML's two spellings
             // for an empty one.
             n.Tomador.Endereco.CEP.clear();
             // The country is set on purpose: its absence from the XML then shows that the writer
             // leaves it out, and not merely that there was nothing to write.
             n.Tomador.Endereco.CodigoPais = 1058;
             n.Servico.Valores.Aliquota = 5;
         },
         {"<TomadorServico>", "<Cep\\s*/>|<Cep></Cep>", "<Aliquota>5\\.00</Aliquota>"},
         {"<Tomador>", "<CodigoPais>"}},
        {"Infisc 2.01: the Id of rps, number and series",
         ClasseWeb::Infisc201,
         nullptr,
         {"<InfDeclaracaoPrestacaoServico Id=\"rps15A\">"}},
        {"Infisc 2.01: without series the Id of rps and number",
         ClasseWeb::Infisc201,
         [](TNFSe& n) { n.IdentificacaoRps.Serie.clear(); },
         {"<InfDeclaracaoPrestacaoServico Id=\"rps15\">"}},
        {"Infisc 2.03: the family's Id, the rate in two decimals",
         ClasseWeb::Infisc203,
         aliquota(5),
         {"<Aliquota>5\\.00</Aliquota>"},
         {"Id=\"rps15"}},
        {"SmarAPD 2.03: a zero rate written, in two decimals",
         ClasseWeb::SmarAPD203,
         aliquota(0),
         {"<Aliquota>0\\.00</Aliquota>"}},
        {"SmarAPD 2.04: the taker as TomadorServico, never its country",
         ClasseWeb::SmarAPD204,
         [](TNFSe& n) { n.Tomador.Endereco.CodigoPais = 1058; },
         {"<TomadorServico>"},
         {"<Tomador>", "<CodigoPais>"}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Mounted anew for each row, so a setting changed for one row can't reach the next, even
        // when both use the same class.
        TRUVeNFSeXProvider& p = provedor(k.classe);
        nfse->NotasFiscais().Clear();
        TNFSe& n = notaDoGrupo(15)->NFSe();
        // Rows with a null preparation take the group's note as it is, and calling an empty
        // std::function would throw. The change comes after notaDoGrupo has filled the note, so
        // the row's values win.
        if (k.preparar)
            k.preparar(n);
        const QString xml = rps(p, n);
        for (const QString& e : k.presentes)
            EXPECT_TRUE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
        for (const QString& e : k.ausentes)
            EXPECT_FALSE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
    }

    // WebISS 1.00: the rate of 5% as a fraction of one, or as written with the city's "NaoDividir100".
    auto w = montar<TRUVeNFSeProviderWebISS>(QStringLiteral("TRUVeNFSeProviderWebISS"),
                                             QStringLiteral("nfse/WEBISS"));
    // Both passes start from a rate of 5 and are written with four decimals: 5 / 100 gives
    // "0.0500", and with the parameter present the 5 stays as "5.0000". The parameter counts by
    // being there; nothing follows its colon.
    for (const auto& [params, esperada] : {std::pair{"", "<Aliquota>0.0500</Aliquota>"},
                                           std::pair{"NaoDividir100:", "<Aliquota>5.0000</Aliquota>"}}) {
        SCOPED_TRACE(params);
        TRUVeNFSeXConfigParams cp;
        cp.SetAsString(QString::fromLatin1(params));
        // The parameters are set before the RPS is written and replaced on each pass, so the first
        // pass runs with none.
        w->GetConfigGeral().Params() = cp;
        nfse->NotasFiscais().Clear();
        TNFSe& n = notaDoGrupo(15)->NFSe();
        n.Servico.Valores.Aliquota = 5;
        EXPECT_TRUE(rps(*w, n).contains(QLatin1String(esperada))) << rps(*w, n).toStdString();
    }
}

// On the wire, one row per provider and operation: the body element, the parts' embedding and the action.
TEST_F(Provedores, WhatEachSendsOnTheWire) {
    struct Caso {
        ClasseWeb classe;
        const char* operacao;
        QStringList presentes; // in the body as sent
        QStringList ausentes;
        // Compared whole with what was sent. An empty text means that the operation must go out
        // with an empty action.
        const char* acao; // the SOAPAction as sent
    };
    // Three ways of embedding the message are told apart: a CDATA section, escaped text beginning
    // with "&lt;", and plain child elements. WebISS 2.02 has two rows because it uses CDATA for
    // the single issue and escaped text for the query. Infisc's rows forbid both "CDATA" and
    // "&lt;", which leaves only plain elements.
    const std::vector<Caso> casos = {
        {ClasseWeb::WebISS202,
         "GerarNFSe",
         {"<nfse:GerarNfseRequest><nfseCabecMsg><!\\[CDATA\\[<cabecalho",
          "<nfseDadosMsg><!\\[CDATA\\[<GerarNfseEnvio"},
         {},
         "http://nfse.abrasf.org.br/GerarNfse"},
        {ClasseWeb::WebISS202,
         "ConsultarNFSePorRps",
         {"<nfse:ConsultarNfsePorRpsRequest><nfseCabecMsg>&lt;cabecalho",
          "<nfseDadosMsg>&lt;ConsultarNfseRpsEnvio"},
         {"CDATA"},
         "http://nfse.abrasf.org.br/ConsultarNfsePorRps"},
        {ClasseWeb::EL204,
         "Recepcionar",
         {"<soap\\w*:Body><nfse:RecepcionarLoteRps><nfse:RecepcionarLoteRpsRequest><nfseCabecMsg><!\\["
          "CDATA\\[",
          "\\]\\]></nfseDadosMsg></nfse:RecepcionarLoteRpsRequest></nfse:RecepcionarLoteRps></"
          "soap\\w*:Body>"},
         {},
         "http://nfse.abrasf.org.br/RecepcionarLoteRps"},
        {ClasseWeb::Infisc201,
         "Recepcionar",
         {"xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
          "<RecepcionarLoteRps><nfseCabecMsg><cabecalho xmlns=\"\" "
          "versao=\"2.01\"><versaoDados>2.01</versaoDados>"
          "</cabecalho></nfseCabecMsg><nfseDadosMsg><EnviarLoteRpsEnvio xmlns=\"\">"},
         {"CDATA", "&lt;"},
         ""},
        {ClasseWeb::Infisc203,
         "ConsultarNFSePorFaixa",
         {"<ConsultarNfseFaixa><nfseCabecMsg><cabecalho xmlns=\"http://www.abrasf.org.br/nfse.xsd\"",
          "<nfseDadosMsg><ConsultarNfseFaixaEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\">"},
         {"CDATA", "&lt;"},
         ""},
        {ClasseWeb::SmarAPD203,
         "Recepcionar",
         {"<nfse:recepcionarLoteRps><xml><!\\[CDATA\\[<EnviarLoteRpsEnvio"},
         {"nfseCabecMsg"},
         ""},
        {ClasseWeb::SmarAPD204,
         "Recepcionar",
         {"<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>&lt;cabecalho",
          "<nfseDadosMsg>&lt;EnviarLoteRpsEnvio"},
         {"CDATA"},
         "http://nfse.abrasf.org.br/RecepcionarLoteRps"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(std::string(perfil(k.classe).nome) + " " + k.operacao);
        provedor(k.classe);
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        const QString op = QString::fromLatin1(k.operacao);
        // The row's operation name chooses the call, and whatever is not named here runs the range
        // query. A row for another operation needs its own branch, or its request would be looked
        // for under a name that was never called.
        if (op == QLatin1String("GerarNFSe"))
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
        else if (op == QLatin1String("Recepcionar"))
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
        else if (op == QLatin1String("ConsultarNFSePorRps"))
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        else
            nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("905"));
        const auto q = aceita(op);
        const QString corpo = QString::fromStdString(q.body);
        for (const QString& e : k.presentes)
            EXPECT_TRUE(corpo.contains(QRegularExpression(e))) << e.toStdString() << "\n" << q.body;
        for (const QString& e : k.ausentes)
            EXPECT_FALSE(corpo.contains(QRegularExpression(e))) << e.toStdString() << "\n" << q.body;
        EXPECT_EQ(q.soapAction, k.acao);
    }

    // A description holding "]]>" reaches EL's city whole through its CDATA section.
    provedor(ClasseWeb::EL204);
    nfse->NotasFiscais().Clear();
    // A bare "]]>" would end the CDATA section in the middle of the message. In the message itself
    // the text is escaped, so it stands there as "]]&gt;" and the section stays open to its real
    // end.
    notaDoGrupo(15)->NFSe().Servico.Discriminacao = QStringLiteral("fim ]]> de <b> & c");
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
    const auto q = aceita(QStringLiteral("GerarNFSe"));
    EXPECT_TRUE(
        q.dados.contains(QStringLiteral("<Discriminacao>fim ]]&gt; de &lt;b&gt; &amp; c</Discriminacao>")))
        << q.dados.toStdString();
}

// SmarAPD 2.04 for two companies at once, one city on SubVersao 0 and one on 1, built in either order:
// each sends its own form, signs each RPS or not and names the reference's URI or not by its own city,
// whichever was configured last.
TEST_F(Provedores, SmarAPD204KeepsEachCitysSubVersao) {
    const QString pasta =
        talvex::test::fixturePath(QStringLiteral("nfse/provedores/TRUVeNFSeProviderSmarAPD204"));
    // The folder's own routes stand for SubVersao 0. Those for SubVersao 1 are copied to a folder
    // of their own under the usual name "rotas.ini", so that the same loader can read both. The
    // folder goes away with this variable.
    QTemporaryDir formaA;
    ASSERT_TRUE(QFile::copy(QDir(pasta).filePath(QStringLiteral("rotas-subversao1.ini")),
                            formaA.filePath(QStringLiteral("rotas.ini"))));
    // Both cities live on one simulator and are told apart by their path alone, "/ws/zero" and
    // "/ws/um". The base is changed between the two loads, so each set of routes is put under its
    // own.
    talvex::test::NFSeOpcoesRotas o;
    o.base = QStringLiteral("/ws/zero");
    const auto rotasZero = talvex::test::carregarRotas(*sim, pasta, o);
    o.base = QStringLiteral("/ws/um");
    const auto rotasUm = talvex::test::carregarRotas(*sim, formaA.path(), o);
    QFile f(QDir(pasta).filePath(QStringLiteral("cidades.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString cidades = QString::fromUtf8(f.readAll());

    // Builds a complete component by hand for one company, since two of them must exist side by
    // side here while the other tests work with a single one. Everything but the address and
    // SubVersao is the same in both, so any difference in what they send comes from the city's
    // entry.
    const auto empresa = [&](int subVersao) {
        auto c = std::make_unique<TRUVeNFSeX>(
            [](TRUVeNFSeX& x) { return TRUVeNFSeXProvider::Criar<TRUVeNFSeProviderSmarAPD204>(x); });
        TConfiguracoesNFSe& k = c->Configuracoes();
        k.Arquivos().SetPathSalvar(saida.path());
        k.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfse/SMARAPD")));
        k.Certificados().SetDadosPFX(pki->clientPkcs12);
        k.Certificados().SetSenha(pki->clientPkcs12Password.toUtf8());
        k.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
        k.Geral().SetSSLHttpLib(TSSLHttpLib::httpOpenSSL);
        k.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
        k.Geral().MontarPathSchema = false;
        k.Geral().Emitente.CNPJ = QStringLiteral("12.345.678/0001-95");
        k.Geral().Emitente.InscMun = QStringLiteral("123");
        c->SSL().ArquivoCA = pki->caFile;
        c->SSL().TimeOut = 3000;
        c->Aguardar = [](unsigned) {};
        // The replacement works on a copy, so the text read from the file keeps its "{{url}}" mark
        // for the next company.
        QString t = QString(cidades).replace(
            QStringLiteral("{{url}}"),
            sim->url(subVersao == 1 ? QStringLiteral("/ws/um") : QStringLiteral("/ws/zero")));
        // Adds a line to the city's entry, right after its version. For the second company the
        // entry then reads "Versao=2.04" followed by "Params=SubVersao:1".
        t.replace(QStringLiteral("Versao=2.04"),
                  QStringLiteral("Versao=2.04\nParams=SubVersao:") + QString::number(subVersao));
        k.WebServices().Params = t.split(QLatin1Char('\n'));
        k.Geral().SetCodigoMunicipio(9999999);
        EXPECT_TRUE(c->SetProvider());
        return c;
    };
    // Were SubVersao kept in something the two components share, the last one configured would
    // decide for both. One order alone could hide that from a check on the last company, so both
    // orders are run.
    for (bool zeroPrimeiro : {true, false}) {
        SCOPED_TRACE(zeroPrimeiro ? "SubVersao 0 configured first" : "SubVersao 1 configured first");
        std::unique_ptr<TRUVeNFSeX> zero, um;
        if (zeroPrimeiro) {
            zero = empresa(0);
            um = empresa(1);
        } else {
            um = empresa(1);
            zero = empresa(0);
        }
        // Sending begins only after both companies are configured. If each sent right after its
        // own setup, a shared setting would still hold the right value at that moment and the test
        // would prove nothing.
        for (TRUVeNFSeX* c : {zero.get(), um.get()}) {
            preencherNota(c->NotasFiscais().New()->NFSe(), 15);
            c->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
        }
        // Takes the last request on a path, because the simulator serves both passes of the loop
        // and still lists the first pass's requests in the second. If nothing arrived, the result
        // is an empty request, and the searches in its body then fail.
        const auto ultima = [&](const char* caminho) {
            talvex::test::NFSeRequisicao r;
            for (const auto& q : sim->requisicoes())
                if (q.path == caminho)
                    r = q;
            return r;
        };
        const auto a = ultima("/ws/zero"), b = ultima("/ws/um");
        EXPECT_EQ(a.erro, QString()) << a.body;
        EXPECT_EQ(b.erro, QString()) << b.body;
        EXPECT_NE(a.body.find("<nfse:RecepcionarLoteRpsRequest>"), std::string::npos) << a.body;
        EXPECT_NE(b.body.find("<nfse:recepcionarLoteRps><xml><![CDATA["), std::string::npos) << b.body;
        // SubVersao 0: the RPS and the batch signed, each reference naming its element; 1: the batch alone.
        EXPECT_EQ(a.dados.count(QRegularExpression(QStringLiteral("<(\\w+:)?Signature[\\s>]"))), 2)
            << a.dados.toStdString();
        EXPECT_FALSE(a.dados.contains(QStringLiteral("URI=\"\""))) << a.dados.toStdString();
        EXPECT_EQ(xmlsec(a.dados), QString());
        // The pattern asks for a blank or ">" right after "Signature", with or without a prefix,
        // so SignatureMethod and SignatureValue are not counted. With one note in the batch,
        // signing the batch alone gives 1, and signing the RPS as well gives the 2 expected above.
        EXPECT_EQ(b.dados.count(QRegularExpression(QStringLiteral("<(\\w+:)?Signature[\\s>]"))), 1)
            << b.dados.toStdString();
        // In XML signatures an empty URI refers to the whole document that holds the signature,
        // where the other form points to one element by its Id.
        EXPECT_TRUE(b.dados.contains(QStringLiteral("URI=\"\""))) << b.dados.toStdString();
        EXPECT_EQ(xmlsec(b.dados), QString());
    }
}

// Infisc's city writes two closing tags without their slash and "<Signature>)" in message texts: both
// answers read, the message shown with "[Signature])", a name with "&amp;" read whole.
TEST_F(Provedores, InfiscRepairsItsCitysAnswers) {
    for (ClasseWeb c : {ClasseWeb::Infisc201, ClasseWeb::Infisc203}) {
        SCOPED_TRACE(perfil(c).nome);
        provedor(c);
        // The entity goes into an answer that also needs repair, so a repair that disturbed the
        // rest of the text would show in the name.
        QString nota = compNfse("901", rps15());
        nota.replace(QStringLiteral("Oficina Teste"), QStringLiteral("A &amp; B"));
        // Put together by hand because the last tag has to lack its slash: it opens a second
        // ConsultarNfseFaixaResposta instead of closing the first, and neither is ever closed. No
        // XML parser takes the document like that, so the repair must come before the parsing.
        responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                     envelopeResposta(QStringLiteral("ConsultarNfseFaixaResponse"),
                                      QStringLiteral("xmlns=\"urn:c\""),
                                      QStringLiteral("<ConsultarNfseFaixaResposta xmlns=\"") + kNsAbrasf +
                                          QStringLiteral("\"><ListaNfse>") + nota +
                                          QStringLiteral("</ListaNfse><ConsultarNfseFaixaResposta>")));
        nfse->NotasFiscais().Clear();
        nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"));
        TNFSeConsultaNFSeResponse& f = nfse->WebService().ConsultaNFSe();
        EXPECT_TRUE(f.Sucesso) << textos(f.Erros());
        ASSERT_EQ(nfse->NotasFiscais().Count(), 1) << textos(f.Erros());
        EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Prestador.RazaoSocial, "A & B");

        // The first form opens an element that never closes and spoils the whole answer. The
        // second is well-formed XML that only reads as a tag once decoded. Both must end in the
        // same message, and the "&amp;" after them must still become "&", so the repair touches
        // nothing but this piece.
        for (const char* forma : {"<Signature>)", "&lt;Signature&gt;)"}) {
            SCOPED_TRACE(forma);
            responderCom(
                QStringLiteral("ConsultarNFSePorRps"),
                envelopeResposta(
                    QStringLiteral("ConsultarNfsePorRpsResponse"), QStringLiteral("xmlns=\"urn:c\""),
                    resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                             QStringLiteral("<ListaMensagemRetorno>") +
                                 mensagem(QStringLiteral("E160"), QStringLiteral("Falta o elemento ") +
                                                                      QLatin1String(forma) +
                                                                      QStringLiteral(" &amp; o lote")) +
                                 QStringLiteral("</ListaMensagemRetorno>"))));
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
            // Asserted first, since the next lines read the first message.
            ASSERT_GT(r.Erros().Count(), 0);
            EXPECT_EQ(r.Erros()[0]->Codigo, "E160") << textos(r.Erros());
            EXPECT_EQ(r.Erros()[0]->Descricao, "Falta o elemento [Signature]) & o lote") << textos(r.Erros());
        }
    }
}

// WebISS 2.02's view link from the city table's pattern, each value percent-encoded.
TEST_F(Provedores, WebISS202FillsTheViewLink) {
    provedor(ClasseWeb::WebISS202);
    TConfigWebServices& ws = nfse->Provider()->GetConfigWebServices();
    // The pattern is set for both environments, so the result doesn't depend on which one the
    // fixture's city uses.
    ws.Producao().LinkURL = ws.Homologacao().LinkURL =
        QStringLiteral("https://cidade.webiss.example/nfse?c=%Cnpj%&v=%CodVerif%&n=%NumeroNFSe%");
    QString nota = compNfse("901", rps15());
    // The new verification code holds the characters that would harm a link. It is read from the
    // XML as "AB&1 /x" and goes into the link as "AB%261%20%2Fx"; left as it was, its "&" would
    // end the value of "v" after "AB".
    nota.replace(QStringLiteral("CV901"), QStringLiteral("AB&amp;1 /x"));
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 embrulhar(Embrulho::Saida, QStringLiteral("ConsultarNfsePorRps"),
                           resposta(QStringLiteral("ConsultarNfseRpsResposta"), nota)));
    nfse->NotasFiscais().Clear();
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    ASSERT_EQ(nfse->NotasFiscais().Count(), 1) << textos(nfse->WebService().ConsultaNFSeporRps().Erros());
    EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Link,
              "https://cidade.webiss.example/nfse?c=12345678000195&v=AB%261%20%2Fx&n=901");
}

// A city table without the operation's address: the environment's text before anything is sent.
TEST_F(Provedores, AMissingAddressIsNamedBeforeSending) {
    for (const Perfil& p : kPerfis) {
        SCOPED_TRACE(p.nome);
        provedor(p.classe);
        for (TRUVeTipoAmbiente ambiente : {TRUVeTipoAmbiente::taHomologacao, TRUVeTipoAmbiente::taProducao}) {
            nfse->Configuracoes().WebServices().Ambiente = ambiente;
            // The addresses are removed from the environment just selected, while the other keeps
            // its own. A provider that looked at the wrong environment would find an address there
            // and send.
            TWebserviceInfo& w = ambiente == TRUVeTipoAmbiente::taProducao
                                     ? nfse->Provider()->GetConfigWebServices().Producao()
                                     : nfse->Provider()->GetConfigWebServices().Homologacao();
            w.ConsultarNFSeRps.clear();
            w.Recepcionar.clear();
            // Counted anew on each pass, so the comparison at the end covers just this one query.
            const size_t enviados = sim->requisicoes().size();
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
            // Exactly one message is wanted: the missing address must end the operation, with no
            // second error about an answer that never came.
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(
                ambiente == TRUVeTipoAmbiente::taProducao
                    ? QString::fromUtf8("Não informado a URL de Produção, favor entrar em contato com a "
                                        "Prefeitura ou Provedor.")
                    : QString::fromUtf8("Não informado a URL de Homologação, favor entrar em contato com a "
                                        "Prefeitura ou Provedor.")))
                << textos(r.Erros());
            EXPECT_EQ(sim->requisicoes().size(), enviados);
        }
    }
}

// The built-in table gives WebISS the 27 cities of the list, 18 on 1.00 and 9 on 2.02, the 17 with
// addresses on https, and no city to EL 2.04, Infisc or SmarAPD 2.03/2.04, which run from the fixtures.
TEST(WebISSTabela, TheCitiesOfTheList) {
    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    t.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    QStringList v100, v202, comEndereco, outros;
    for (const QString& s : t.ReadSections()) {
        // City sections are named by their numeric code. A name that is not a number gives 0 here
        // and is passed over, so the table's other sections don't count.
        if (s.toInt() == 0)
            continue;
        const QString p = t.ReadString(s, QStringLiteral("Provedor")),
                      v = t.ReadString(s, QStringLiteral("Versao"));
        if (p == QLatin1String("WebISS")) {
            (v == QLatin1String("2.02") ? v202 : v100) << s;
            // An entry with no version counts as 1.00. Any other version would fall into that list
            // too, so it is reported here by its city and doesn't just change a total.
            EXPECT_TRUE(v.isEmpty() || v == QLatin1String("2.02"))
                << s.toStdString() << " " << v.toStdString();
            // The production address for sending batches decides whether a city counts as having
            // addresses; where it exists, the test environment's address must be there as well and
            // also use https.
            const QString pro = t.ReadString(s, QStringLiteral("ProRecepcionar"));
            if (!pro.isEmpty()) {
                comEndereco << s;
                EXPECT_TRUE(pro.startsWith(QLatin1String("https://"))) << pro.toStdString();
                EXPECT_TRUE(
                    t.ReadString(s, QStringLiteral("HomRecepcionar")).startsWith(QLatin1String("https://")));
            }
        } else if ((p == QLatin1String("EL") && v == QLatin1String("2.04")) ||
                   (p == QLatin1String("Infisc") &&
                    (v == QLatin1String("2.01") || v == QLatin1String("2.03"))) ||
                   (p == QLatin1String("SmarAPD") &&
                    (v == QLatin1String("2.03") || v == QLatin1String("2.04"))))
            outros << s;
    }
    // 18 and 9 make up the 27. The city codes are printed on failure, so an entry added or moved
    // can be found without opening the table.
    EXPECT_EQ(v100.size(), 18) << v100.join(u' ').toStdString();
    EXPECT_EQ(v202.size(), 9) << v202.join(u' ').toStdString();
    EXPECT_EQ(comEndereco.size(), 17);
    // One known city is looked for in each list, because the totals alone would not notice two
    // cities that had changed places.
    EXPECT_TRUE(v202.contains(QStringLiteral("2800308"))) << "Aracaju";
    EXPECT_TRUE(v100.contains(QStringLiteral("3104205"))) << "Arcos";
    EXPECT_EQ(outros, QStringList());
}

// Infisc 2.01's messages carry no namespace and are still held to the ABRASF 2.01 file: a batch the file
// refuses is not sent, a good one (and a signed query) is.
TEST_F(Provedores, Infisc201ChecksItsMessagesAgainstThePackage) {
    provedor(ClasseWeb::Infisc201);
    const size_t antes = sim->requisicoes().size();
    // This service item breaks the package's rules for the field, so the batch must stop at the
    // schema check with X800. The request count after it shows that it never left.
    notaDoGrupo(15)->NFSe().Servico.ItemListaServico = QStringLiteral("1234567");
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    EXPECT_EQ(codigos(nfse->WebService().Emite().Erros()), QStringList{"X800"})
        << textos(nfse->WebService().Emite().Erros());
    EXPECT_EQ(sim->requisicoes().size(), antes);
    // The refused note is still in the list; left there, it would go into the next batch and have
    // that one refused too.
    nfse->NotasFiscais().Clear();
    notaDoGrupo(15);
    nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteAssincrono, false);
    aceita(QStringLiteral("Recepcionar"));
    nfse->ConsultarLoteRps(QStringLiteral("PROT-12"), QStringLiteral("12"));
    EXPECT_TRUE(aceita(QStringLiteral("ConsultarLote")).dados.contains(QStringLiteral("Signature")));
}
