// The providers on the ABRASF request wrapper ("{Op}Request" with the header and the message escaped),
// each in the simulated city of its fixture folder: the answers its city gives, as it wraps them (escaped or
// in CDATA inside "outputXML", below "return" / "outputXML", with namespace prefixes), the city's messages,
// hand-made bad answers, and what each provider does differently from the family.

#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_isscamacari.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_issportovelho.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_mitra.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_prodata.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_prodaub.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_virtual.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "platform/xml/xml_util.h"

#include <QCoreApplication>

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace talvex::nfse::providers;
using namespace talvex::nfse::abrasf;
using namespace RUVeNFSeXConversao;

namespace {

// How the city wraps the ABRASF answer of an operation.
enum class EmbrulhoPedido { Escapado, CDATA, RetornoEscapado, PrefixadoEscapado };

// A QString because its uses differ: escaped into regular expressions, where its dots must not
// match other characters, and converted to std::string to search the raw body.
const QString kNsMitra =
    QStringLiteral("http://www.mitra.com.br/cruzeiro/nfse/xsd/rps_importacao_manual.xsd");

// Builds the whole SOAP answer of the simulated city from a bare ABRASF document. The steps run
// from the inside out: prefix the elements, add the declaration, turn the document into text, then
// put outputXML, the optional return and the envelope around it. The prefixing must come first,
// because once the document is escaped there is no "<" left for the pattern to match.
std::string embrulharPedido(EmbrulhoPedido e, const QString& operacao, QString abrasf) {
    // For example <Numero>901</Numero> becomes <ns2:Numero>901</ns2:Numero>. The pattern wants a
    // name right after "<" or "</", so a declaration or a CDATA opening would not be touched.
    if (e == EmbrulhoPedido::PrefixadoEscapado) {
        // Every element of the answer under "ns2:", the namespace bound to it.
        abrasf.replace(QRegularExpression(QStringLiteral("<(/?)(\\w+)")), QStringLiteral("<\\1ns2:\\2"));
        // The default namespace declaration has to become the one for ns2 as well; otherwise the
        // prefix would be unbound and the answer would not parse as namespaced XML.
        abrasf.replace(QStringLiteral(" xmlns=\""), QStringLiteral(" xmlns:ns2=\""));
    }
    // This second declaration is legal because the document travels as text inside outputXML. Put
    // there as real elements, it would make the envelope malformed.
    abrasf = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + abrasf;
    // CDATA is the one form left unescaped; the other three wrappers go through toHtmlEscaped. An
    // "&amp;" in a city message thus travels as "&amp;amp;" and needs two decodings, one for the
    // text of outputXML and one for the ABRASF document itself.
    const QString dentro = e == EmbrulhoPedido::CDATA
                               ? QStringLiteral("<![CDATA[") + abrasf + QStringLiteral("]]>")
                               : abrasf.toHtmlEscaped();
    // The wrapper without return leaves outputXML directly below the response element.
    QString saida = QStringLiteral("<outputXML>") + dentro + QStringLiteral("</outputXML>");
    // With this level added, the answer sits at return / outputXML instead of outputXML alone, so
    // the provider's answer path has to hold both steps.
    if (e == EmbrulhoPedido::RetornoEscapado)
        saida = QStringLiteral("<return>") + saida + QStringLiteral("</return>");
    // The response element is the operation plus "Response", as GerarNfse gives GerarNfseResponse.
    // It is separate from the ABRASF root inside, such as GerarNfseResposta, which the caller
    // supplies.
    const QString resp = operacao + QStringLiteral("Response");
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap="
                           "\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><ns1:") +
            resp + QStringLiteral(" xmlns:ns1=\"urn:cidade\">") + saida + QStringLiteral("</ns1:") + resp +
            QStringLiteral("></soap:Body></soap:Envelope>"))
        .toStdString();
}

// Selects the C++ type to build, which a table row cannot hold itself. A new value needs a row in
// kPerfisPedido, for perfil, and a case in provedor.
enum class Classe { ISSCamacari, ISSPortoVelho, Mitra, Prodata, PRODAUB, Virtual };

// What varies between the providers while the test steps stay the same: how the city wraps its
// answer, how the range answer is named, whether messages are signed and which package applies.
struct PerfilPedido {
    Classe classe;
    // The class name, given to montar and compared with what the manager returns. Its first 17
    // characters, "TRUVeNFSeProvider", are cut off to name the parameterised tests, so a new name
    // must start with that prefix.
    const char* nome;
    // Null where no shared ABRASF package fits; provedor then passes a default to montar and
    // changes the schema path afterwards.
    const char* pacote; // the schema folder the provider checks its messages against
    EmbrulhoPedido embrulho;
    // The family has two spellings, with and without "Por". The answer is built with this name, so
    // a provider that looks for the other one finds no note.
    const char* faixa; // the range query's answer element
    // Decides both ways: where true the signature must verify, where false the issued note must
    // not contain the word Signature at all.
    bool assina;       // the emission and the cancellation are signed
    const char* lugar; // where its package is read, under the schema folder
};

// One row runs both parameterised tests for its provider. The single tests reach the same rows
// through perfil, which returns references into this vector.
const std::vector<PerfilPedido> kPerfisPedido = {
    {Classe::ISSCamacari, "TRUVeNFSeProviderISSCamacari201", "nfse/ABRASF/2.01", EmbrulhoPedido::CDATA,
     "ConsultarNfseFaixaResposta", true, "ISSCamacari/2.01/nfse_v2_01.xsd"},
    {Classe::ISSPortoVelho, "TRUVeNFSeProviderISSPortoVelho200", "nfse/ABRASF/2.01", EmbrulhoPedido::Escapado,
     "ConsultarNfseFaixaResposta", true, "ISSPortoVelho/2.00/nfse_v2_01.xsd"},
    {Classe::Mitra, "TRUVeNFSeProviderMitra200", nullptr, EmbrulhoPedido::RetornoEscapado,
     "ConsultarNfsePorFaixaResposta", false, "Mitra/2.00/rps_importacao_manual.xsd"},
    {Classe::Prodata, "TRUVeNFSeProviderProdata201", "nfse/ABRASF/2.01", EmbrulhoPedido::Escapado,
     "ConsultarNfsePorFaixaResposta", true, "Prodata/2.01/nfse_v2_01.xsd"},
    {Classe::PRODAUB, "TRUVeNFSeProviderPRODAUB204", "nfse/ABRASF/2.04", EmbrulhoPedido::PrefixadoEscapado,
     "ConsultarNfseFaixaResposta", true, "PRODAUB/2.04/nfse_v2_04_ns.xsd"},
    {Classe::Virtual, "TRUVeNFSeProviderVirtual202", "nfse/ABRASF/2.02", EmbrulhoPedido::RetornoEscapado,
     "ConsultarNfsePorFaixaResposta", false, "Virtual/2.02/nfse_v2_02.xsd"},
};

// Base for the tests that pick their provider themselves and for the parameterised ones. provedor
// sets up the city and the provider, notaDoGrupo then adds a note to nfse, and the test sends it
// and examines what the city received.
class PedidoAbrasf : public CidadeDoProvedor {
protected:
    // Builds the provider of a row and returns a reference to it. Each call replaces the one held
    // in ultimo, so a test must take the new reference and not go on using an earlier one.
    TRUVeNFSeXProvider& provedor(const PerfilPedido& p) {
        const QString c = QString::fromLatin1(p.nome);
        // The fallback merely gives montar a folder for the row whose pacote is null; the Mitra
        // case points the component at another one afterwards.
        const QString pacote = QString::fromLatin1(p.pacote ? p.pacote : "nfse/ABRASF/2.01");
        // ultimo is assigned inside the cases and dereferenced after them, so a new Classe value
        // has to be given its own case here.
        switch (p.classe) {
        case Classe::ISSCamacari:
            ultimo = montar<TRUVeNFSeProviderISSCamacari201>(c, pacote);
            break;
        case Classe::ISSPortoVelho:
            ultimo = montar<TRUVeNFSeProviderISSPortoVelho200>(c, pacote);
            break;
        case Classe::Mitra:
            ultimo = montar<TRUVeNFSeProviderMitra200>(c, pacote);
            // Mitra's own file is not in the material: the one made for the tests, in its folder.
            nfse->Configuracoes().Arquivos().SetPathSchemas(pastaProvedor + QLatin1Char('/'));
            break;
        case Classe::Prodata:
            ultimo = montar<TRUVeNFSeProviderProdata201>(c, pacote);
            break;
        case Classe::PRODAUB:
            ultimo = montar<TRUVeNFSeProviderPRODAUB204>(c, pacote);
            break;
        case Classe::Virtual:
            ultimo = montar<TRUVeNFSeProviderVirtual202>(c, pacote);
            break;
        }
        return *ultimo;
    }
    // The reference stays valid for the whole run, since the table is a constant at namespace
    // scope. A class without a row throws, which fails the test at once instead of running it with
    // an empty profile.
    const PerfilPedido& perfil(Classe c) {
        for (const PerfilPedido& p : kPerfisPedido)
            if (p.classe == c)
                return p;
        throw std::runtime_error("sem perfil");
    }

    // A note every package of the group takes: the regime and the withholding party that ISSPortoVelho and
    // Virtual always write, and the taker's name with an escaped text and an ampersand of its own.
    TNotaFiscal* notaDoGrupo(int numero) {
        // The note is created inside nfse and changed in place through the pointer. It belongs to
        // the component's list, so clearing that list ends the use of this pointer.
        TNotaFiscal* n = novaNota(numero);
        TNFSe& s = n->NFSe();
        // Values set after novaNota override its own. The rows of EachWriterWritesWhatItsCityWants
        // change this regime again, after this method has returned.
        s.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
        s.Servico.ResponsavelRetencao = TnfseResponsavelRetencao::rtTomador;
        s.Servico.MunicipioIncidencia = 3550308;
        s.Servico.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
        // The typed text holds the four characters "&lt;" and a bare "&". A writer that took the
        // first for existing escaping would send "&lt;B" where "&amp;lt;B" is due, and the check
        // on RazaoSocial would fail.
        s.Tomador.RazaoSocial = QStringLiteral("Ana &lt;B & Cia");
        return n;
    }

    // Keeps the provider alive while a test works through the plain reference that provedor
    // returned.
    std::shared_ptr<TRUVeNFSeXProvider> ultimo;
};

// Each provider in a city of its own: two of them share the ABRASF actions on one address.
class PedidoAbrasfPorProvedor : public PedidoAbrasf, public ::testing::WithParamInterface<PerfilPedido> {};

// The two forms differ in the DataHora element alone; the confirmation and the request for note
// 901 are in both. Whatever changes in the result therefore comes from the missing time.
QString respostaCancelamentoPedido(bool comDataHora) {
    return resposta(
        QStringLiteral("CancelarNfseResposta"),
        QStringLiteral("<RetCancelamento><NfseCancelamento versao=\"2.02\"><Confirmacao><Pedido>"
                       "<InfPedidoCancelamento Id=\"C901\"><IdentificacaoNfse><Numero>901</Numero>"
                       "</IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido>") +
            (comDataHora ? QStringLiteral("<DataHora>2024-03-06T09:00:00-03:00</DataHora>") : QString()) +
            QStringLiteral("</Confirmacao></NfseCancelamento></RetCancelamento>"));
}

} // namespace

// Each provider against its city: a note issued (its message held to the package, signed where the
// provider signs, the taker's name arriving as typed), the city's messages, bad answers that leave the note
// as it was, the RPS and range queries under the city's answer elements, and a cancellation only with its
// time.
TEST_P(PedidoAbrasfPorProvedor, ReadsItsCitysAnswers) {
    // Note 901 for RPS 15, the number notaDoGrupo(15) gives the note being sent, so the answer can
    // be matched to it.
    const QString lista =
        QStringLiteral("<ListaNfse>") + compNfse("901", rps15()) + QStringLiteral("</ListaNfse>");
    // The message text is already XML, so its "&amp;" must reach the error list as a plain "&".
    // The expected text further down is written in that decoded form.
    const QString erros = QStringLiteral("<ListaMensagemRetorno>") +
                          mensagem(QStringLiteral("E10"), QString::fromUtf8("RPS já informado &amp; aceito"),
                                   QStringLiteral("Use outro número")) +
                          QStringLiteral("</ListaMensagemRetorno>");
    const PerfilPedido& p = GetParam();
    {
        provedor(p);
        // Wraps one GerarNfse answer the way the current provider's city does, so the cases below
        // state just what differs inside it.
        const auto gerar = [&](const QString& conteudo) {
            return embrulharPedido(p.embrulho, QStringLiteral("GerarNfse"),
                                   resposta(QStringLiteral("GerarNfseResposta"), conteudo));
        };
        // Kept as a full answer first because the cut is measured from its end. The closing Body
        // and Envelope tags take 28 characters and the closing GerarNfseResponse 24, so cutting 60
        // also removes 8 from the tag before them: no wrapper form is left well formed.
        const std::string cortada = gerar(lista);
        // One answer of the city and what must follow from it. The members with defaults stand
        // last in use order, so most rows can leave out the text to look for and the content type.
        struct Caso {
            const char* nome;
            std::string corpo;
            int status;
            QStringList erros;
            bool armazenada;
            // Null skips the check on the text, leaving the codes to be compared.
            const char* texto = nullptr; // the first error's text holds it
            std::string contentType = "text/xml; charset=utf-8";
        };
        // The X codes are not in the city's answers: they come from the component. X202 is
        // expected beside the city's E10, and X999 where the body cannot be read as an answer. The
        // note of RPS 99 gives no error at all, yet its XML must not land on note 15.
        const std::vector<Caso> casos = {
            {"a note", gerar(lista), 200, {}, true},
            {"the city's messages", gerar(erros), 200, {"E10", "X202"}, false, "RPS já informado & aceito"},
            {"a note of another RPS",
             gerar(
                 QStringLiteral("<ListaNfse>") +
                 compNfse("950", {QStringLiteral("99"), QStringLiteral("A"), QStringLiteral("2024-03-05")}) +
                 QStringLiteral("</ListaNfse>")),
             200,
             {},
             false},
            {"a cut answer",
             cortada.substr(0, cortada.size() - 60),
             200,
             {"X999"},
             false,
             "não pôde ser lida"},
            {"an HTML error page at 500",
             "<html><head><title>500 Internal Server Error</title></head><body><h1>Erro "
             "interno</h1></body></html>",
             500,
             {"X999"},
             false,
             nullptr,
             "text/html"},
            {"an empty body", "", 200, {"X999"}, false, "vazio"},
        };
        for (const Caso& k : casos) {
            SCOPED_TRACE(k.nome);
            // Starts every case with a fresh note. Otherwise the XML stored by the first case
            // would still be on note 15, and the cases that expect nothing stored would fail.
            nfse->NotasFiscais().Clear();
            notaDoGrupo(15);
            // The answer has to be in place before Emitir, which sends the request and reads the
            // reply in the same call. The key is the test city's name for the service; the ABRASF
            // spelling is inside the wrapper.
            responderCom(QStringLiteral("GerarNFSe"), k.corpo, k.status, k.contentType);
            nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meUnitario, false);
            TNFSeEmiteResponse& g = nfse->WebService().Emite();
            // Compares the whole list, so an extra code fails as much as a missing one, and a
            // different order does too.
            EXPECT_EQ(codigos(g.Erros()), k.erros) << textos(g.Erros());
            // The count is tested because a failed comparison above does not stop the test, and
            // index 0 of an empty list must not be read.
            if (k.texto && g.Erros().Count() > 0)
                EXPECT_TRUE(g.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto)))
                    << g.Erros()[0]->Descricao.toStdString();
            // A code without words would not help the user, so blank descriptions are refused for
            // the component's own errors as well as the city's.
            for (int i = 0; i < g.Erros().Count(); ++i)
                EXPECT_FALSE(g.Erros()[i]->Descricao.trimmed().isEmpty());
            // Fatal if missing, since the pointer is used right after. The note must stay in the
            // list even when the city's answer was bad.
            TNotaFiscal* n15 = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
            ASSERT_NE(n15, nullptr);
            // Equality tests both directions: 901 must be there after the good answer and must be
            // absent after the others.
            EXPECT_EQ(n15->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>")), k.armazenada);
            // Number 901 is absent from the answer for RPS 99 anyway, so the refusal of that note
            // has to be shown with its own number, 950.
            if (!k.armazenada)
                EXPECT_FALSE(n15->XmlNfse().contains(QStringLiteral("<Numero>950</Numero>")));
        }
        // One look after the loop is enough: the note is rebuilt identically for each case and the
        // answers alone differ, so the request is the same.
        const auto q = aceita(QStringLiteral("GerarNFSe"));
        // The city decodes the escaped message once: the taker's own "&lt;" and "&" stay text.
        EXPECT_TRUE(q.dados.contains(QStringLiteral("<RazaoSocial>Ana &amp;lt;B &amp; Cia</RazaoSocial>")))
            << q.dados.toStdString();
        // xmlsec returns its complaint as text, so an empty string means that the signature
        // verified.
        if (p.assina)
            EXPECT_EQ(xmlsec(q.dados), QString()) << q.dados.toStdString();
        else
            EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature")));

        // A synchronous batch answered with its note.
        nfse->NotasFiscais().Clear();
        // The note of the loop already went through several answers; a new one shows that the
        // batch answer by itself stores the XML.
        notaDoGrupo(15);
        // The operation and the answer root differ in name here, RecepcionarLoteRpsSincrono
        // against EnviarLoteRpsSincronoResposta, so the root cannot be derived by adding
        // "Resposta" to the operation.
        responderCom(QStringLiteral("RecepcionarSincrono"),
                     embrulharPedido(p.embrulho, QStringLiteral("RecepcionarLoteRpsSincrono"),
                                     resposta(QStringLiteral("EnviarLoteRpsSincronoResposta"),
                                              QStringLiteral("<NumeroLote>12</NumeroLote><DataRecebimento>"
                                                             "2024-03-05T10:21:00-03:00</DataRecebimento>"
                                                             "<Protocolo>PROT-12</Protocolo>") +
                                                  lista)));
        nfse->Emitir(QStringLiteral("12"), TmodoEnvio::meLoteSincrono, false);
        const auto lote = aceita(QStringLiteral("RecepcionarSincrono"));
        if (p.assina)
            EXPECT_EQ(xmlsec(lote.dados), QString()) << lote.dados.toStdString();
        TNFSeEmiteResponse& e = nfse->WebService().Emite();
        // The protocol and the note arrive in the same answer, and both must be read: a protocol
        // does not mean that the batch is still waiting.
        EXPECT_EQ(codigos(e.Erros()), QStringList()) << textos(e.Erros());
        EXPECT_EQ(e.Protocolo, "PROT-12");
        EXPECT_TRUE(nfse->NotasFiscais()
                        .FindByRps(QStringLiteral("15"))
                        ->XmlNfse()
                        .contains(QStringLiteral("<Numero>901</Numero>")));

        // This answer holds the note directly under its root, without the ListaNfse that the
        // emission and range answers have.
        responderCom(
            QStringLiteral("ConsultarNFSePorRps"),
            embrulharPedido(p.embrulho, QStringLiteral("ConsultarNfsePorRps"),
                            resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", rps15()))));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        aceita(QStringLiteral("ConsultarNFSePorRps"));
        EXPECT_EQ(nfse->WebService().ConsultaNFSeporRps().NumeroNota, "901")
            << textos(nfse->WebService().ConsultaNFSeporRps().Erros());

        // The operation in the wrapper is the same for the whole group, while the root inside
        // comes from the profile row.
        responderCom(QStringLiteral("ConsultarNFSePorFaixa"),
                     embrulharPedido(p.embrulho, QStringLiteral("ConsultarNfsePorFaixa"),
                                     resposta(QString::fromLatin1(p.faixa), lista)));
        // First and last number are equal, a range of one note.
        nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"));
        aceita(QStringLiteral("ConsultarNFSePorFaixa"));
        TNFSeConsultaNFSeResponse& f = nfse->WebService().ConsultaNFSe();
        EXPECT_TRUE(f.Sucesso) << textos(f.Erros());
        EXPECT_TRUE(f.ArquivoRetorno.contains(QStringLiteral("901"))) << f.ArquivoRetorno.toStdString();

        // The confirmed answer goes first on purpose of order: the second pass then also shows
        // that "Cancelado" does not remain from the previous cancellation.
        for (bool comDataHora : {true, false}) {
            SCOPED_TRACE(comDataHora ? "cancellation with DataHora" : "cancellation without DataHora");
            responderCom(QStringLiteral("Cancelar"),
                         embrulharPedido(p.embrulho, QStringLiteral("CancelarNfse"),
                                         respostaCancelamentoPedido(comDataHora)));
            TInfCancelamento canc;
            canc.NumeroNFSe = QStringLiteral("901");
            canc.CodCancelamento = QStringLiteral("1");
            // The same city code that notaDoGrupo gives as the place of incidence.
            canc.CodMunicipio = 3550308;
            nfse->CancelarNFSe(canc);
            const auto c = aceita(QStringLiteral("Cancelar"));
            if (p.assina)
                EXPECT_EQ(xmlsec(c.dados), QString()) << c.dados.toStdString();
            TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
            // A confirmation without its time must not count as a cancellation. The comparison is
            // between two booleans, so each pass needs its own result: cancelled with DataHora,
            // not cancelled without it.
            EXPECT_EQ(r.RetCancelamento().Situacao == QLatin1String("Cancelado"), comDataHora)
                << textos(r.Erros());
        }
    }
}

// Whatever layout version the city table names, the manager gives each system its one class.
TEST_P(PedidoAbrasfPorProvedor, TheManagerGivesItsClassUnderAnyVersion) {
    const PerfilPedido& p = GetParam();
    // The city and its settings must exist before the manager is asked for a class.
    provedor(p);
    // p.lugar goes along so that the folder and file chosen under each version can be compared
    // with the one place this provider reads.
    esperarClasseEmQualquerVersao(p.nome, p.lugar);
}

// Runs both TEST_P bodies once per row of the table.
INSTANTIATE_TEST_SUITE_P(Provedores, PedidoAbrasfPorProvedor, ::testing::ValuesIn(kPerfisPedido),
                         [](const ::testing::TestParamInfo<PerfilPedido>& i) {
                             // Leaves, for example, ISSCamacari201 from
                             // TRUVeNFSeProviderISSCamacari201. Test names must be unique and made
                             // of letters, digits and underscores, which these are.
                             return std::string(i.param.nome).substr(17);
                         });

// What each writer does differently, one row each: the RPS its provider writes for the note, with what it
// must and must not hold.
TEST_F(PedidoAbrasf, EachWriterWritesWhatItsCityWants) {
    using Preparo = std::function<void(TRUVeNFSeXProvider&, TNFSe&)>;
    // An empty preparar sends the group's note unchanged, and a list left out is empty and checks
    // nothing.
    struct Caso {
        const char* nome;
        Classe classe;
        Preparo preparar;
        // As these are patterns, a literal dot is written "\\."; a bare one would let 01.05 match
        // 01x05.
        QStringList presentes, ausentes; // regular expressions
    };
    // The lambda keeps the pointer and not a copy of the text, so it is to be called with string
    // literals, which outlive the table.
    const auto item = [](const char* codigo) {
        return
            [codigo](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.ItemListaServico = QLatin1String(codigo); };
    };
    // Replaces the regime that notaDoGrupo set, as it runs after it.
    const auto regime = [](TnfseRegimeEspecialTributacao r) {
        return [r](TRUVeNFSeXProvider&, TNFSe& n) { n.RegimeEspecialTributacao = r; };
    };
    // Either way of writing an empty element is accepted, since both mean the same in XML. What
    // matters is that the element is present.
    const QString regimeVazio = QStringLiteral(
        "<RegimeEspecialTributacao\\s*/>|<RegimeEspecialTributacao></RegimeEspecialTributacao>");
    // The item code shows the contrast between writers: ISSCamacari sends 01.05 and 0105 exactly
    // as typed, while Prodata turns 01.05 into 1.05 and 1401 into 14.01. For ISSPortoVelho, no
    // regime and a regime outside its list end the same way, as an empty element.
    const std::vector<Caso> casos = {
        {"ISSCamacari: the item code with its dots and zeros as typed",
         Classe::ISSCamacari,
         item("01.05"),
         {"<ItemListaServico>01\\.05</ItemListaServico>"}},
        {"ISSCamacari: the item code without dots as typed",
         Classe::ISSCamacari,
         item("0105"),
         {"<ItemListaServico>0105</ItemListaServico>"}},
        {"ISSPortoVelho: no regime still written, empty",
         Classe::ISSPortoVelho,
         regime(TnfseRegimeEspecialTributacao::retNenhum),
         {regimeVazio}},
        {"ISSPortoVelho: the individual micro-entrepreneur as 7",
         Classe::ISSPortoVelho,
         regime(TnfseRegimeEspecialTributacao::retMicroempresarioIndividual),
         {"<RegimeEspecialTributacao>7</RegimeEspecialTributacao>"}},
        {"ISSPortoVelho: the monthly movement as 1",
         Classe::ISSPortoVelho,
         regime(TnfseRegimeEspecialTributacao::retMovimentoMensal),
         {"<RegimeEspecialTributacao>1</RegimeEspecialTributacao>"}},
        {"ISSPortoVelho: a regime the city does not list, empty",
         Classe::ISSPortoVelho,
         regime(TnfseRegimeEspecialTributacao::retSimplesNacional),
         {regimeVazio}},
        {"Mitra: the RPS in the system's namespace",
         Classe::Mitra,
         nullptr,
         {"^<Rps xmlns=\"" + QRegularExpression::escape(kNsMitra) + "\""}},
        {"Prodata: the five withholdings at zero, the rate, no ISS amount, 01.05 as 1.05",
         Classe::Prodata,
         [](TRUVeNFSeXProvider&, TNFSe& n) { n.Servico.ItemListaServico = QStringLiteral("01.05"); },
         {"<ValorPis>0\\.00</ValorPis>", "<ValorCofins>0\\.00</ValorCofins>", "<ValorInss>0\\.00</ValorInss>",
          "<ValorIr>0\\.00</ValorIr>", "<ValorCsll>0\\.00</ValorCsll>", "<Aliquota>",
          "<ItemListaServico>1\\.05</ItemListaServico>"},
         {"<ValorIss>"}},
        {"Prodata: 14.01 stays 14.01",
         Classe::Prodata,
         item("1401"),
         {"<ItemListaServico>14\\.01</ItemListaServico>"}},
        {"PRODAUB: the declaration Id of the RPS number's digits, series and type",
         Classe::PRODAUB,
         [](TRUVeNFSeXProvider&, TNFSe& n) {
             // Of "A-12" the digits 12 remain. The A in the expected ID_12A1 is the series and the
             // final 1 the type, so neither comes from the letter in the number.
             n.IdentificacaoRps.Numero = QStringLiteral("A-12");
             // Filled so that the writer has something to put in the element the row looks for.
             n.InformacoesComplementares = QStringLiteral("Pedido 77");
         },
         {"<InfDeclaracaoPrestacaoServico Id=\"ID_12A1\">", "<TomadorServico>",
          "<InformacoesComplementares>Pedido 77</InformacoesComplementares>"},
         {"<Tomador>", "<Rps Id="}},
        {"PRODAUB: no identifier setting, no Id",
         Classe::PRODAUB,
         [](TRUVeNFSeXProvider& p, TNFSe&) { p.GetConfigGeral().Identificador.clear(); },
         {},
         {"InfDeclaracaoPrestacaoServico Id="}},
        {"Virtual: a zero PIS written as zero, the two-quote Id on the declaration only",
         Classe::Virtual,
         nullptr,
         {"<ValorPis>0\\.00</ValorPis>", "<ValorIss>5\\.00</ValorIss>",
          "<InfDeclaracaoPrestacaoServico Id=\"&quot;&quot;\">"},
         {"<Rps Id="}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Taken anew for each row, because a row may change the provider's settings, as the one
        // that clears Identificador does.
        TRUVeNFSeXProvider& p = provedor(perfil(k.classe));
        nfse->NotasFiscais().Clear();
        TNFSe& n = notaDoGrupo(15)->NFSe();
        // Runs after the note has its common values and before the XML is made, so the row's own
        // values win.
        if (k.preparar)
            k.preparar(p, n);
        QString xml, alertas;
        // Fatal: with no XML the patterns would report many failures that say nothing, so the
        // remaining rows are not run either.
        ASSERT_TRUE(p.GerarXml(n, xml, alertas)) << alertas.toStdString();
        // The declaration and the surrounding space have to go because the Mitra pattern is
        // anchored with "^" at the Rps element.
        xml = RemoverDeclaracaoXml(xml).trimmed();
        for (const QString& e : k.presentes)
            EXPECT_TRUE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
        for (const QString& e : k.ausentes)
            EXPECT_FALSE(xml.contains(QRegularExpression(e))) << e.toStdString() << "\n" << xml.toStdString();
    }
}

// ISSPortoVelho's regime codes both ways; a returned note with a code the table does not hold is refused
// naming the element and the code, not stored with no regime.
TEST_F(PedidoAbrasf, ISSPortoVelhoRegimeCodes) {
    TRUVeNFSeXProvider& p = provedor(perfil(Classe::ISSPortoVelho));
    using R = TnfseRegimeEspecialTributacao;
    struct Caso {
        const char* codigo;
        R regime;
        bool ok;
    };
    // The last two rows return the same regime and differ in the flag alone: "5" is unknown, so ok
    // is false, while an absent code is valid and simply means no regime. A caller has to look at
    // the flag to tell them apart.
    for (const Caso& k :
         {Caso{"7", R::retMicroempresarioIndividual, true}, Caso{"1", R::retMovimentoMensal, true},
          Caso{"5", R::retNenhum, false}, Caso{"", R::retNenhum, true}}) {
        SCOPED_TRACE(k.codigo);
        // Starts at the opposite of the expected value, so the check fails if the method leaves
        // the flag unwritten.
        bool ok = !k.ok;
        EXPECT_EQ(p.StrToRegimeEspecialTributacao(ok, QLatin1String(k.codigo)), k.regime);
        EXPECT_EQ(ok, k.ok);
    }
    // The description carries the city's code, 7, in agreement with the conversion above. A regime
    // outside the city's table gives an empty description.
    EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(R::retMicroempresarioIndividual),
              "7 - Microempresário Individual (MEI)");
    EXPECT_EQ(p.RegimeEspecialTributacaoDescricao(R::retSimplesNacional), "");

    QString nota = compNfse("901", rps15());
    // The element goes just before OptanteSimplesNacional, its place in the ABRASF sequence. If
    // that tag were not in the note nothing would be inserted, and the expected alert would not
    // appear.
    nota.replace(
        QStringLiteral("<OptanteSimplesNacional>"),
        QStringLiteral("<RegimeEspecialTributacao>5</RegimeEspecialTributacao><OptanteSimplesNacional>"));
    // Escapado is the wrapper this provider has in kPerfisPedido; it is written out here because
    // the test does not keep the row.
    responderCom(QStringLiteral("ConsultarNFSePorRps"),
                 embrulharPedido(EmbrulhoPedido::Escapado, QStringLiteral("ConsultarNfsePorRps"),
                                 resposta(QStringLiteral("ConsultarNfseRpsResposta"), nota)));
    nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
    // The note the city issued is kept for one code the table does not know; the alert names it.
    TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
    // The unknown code is reported in Alertas and not in Erros, so the query still counts as
    // successful.
    EXPECT_TRUE(r.Sucesso) << textos(r.Erros());
    // Fatal, because the first alert is read next.
    ASSERT_GT(r.Alertas().Count(), 0);
    // The code is looked for with its quotes, so that a 5 elsewhere in the text does not satisfy
    // the check.
    EXPECT_TRUE(r.Alertas()[0]->Descricao.contains(QStringLiteral("RegimeEspecialTributacao")) &&
                r.Alertas()[0]->Descricao.contains(QStringLiteral("'5'")))
        << r.Alertas()[0]->Descricao.toStdString();
    // This test created no note of its own, so the one found here was added by the query. It is
    // searched for by content through the list.
    bool guardada = false;
    for (int i = 0; i < nfse->NotasFiscais().Count(); ++i)
        guardada =
            guardada || nfse->NotasFiscais()[i]->XmlNfse().contains(QStringLiteral("<Numero>901</Numero>"));
    EXPECT_TRUE(guardada);
}

// On the wire: Mitra's requests without an action and every root in its namespace, held to its one file;
// Prodata's automatic mode to the asynchronous batch; PRODAUB's three signature Ids, its issuer in the batch
// and its unsigned queries; Virtual speaking 2.02 whatever version the city table names.
TEST_F(PedidoAbrasf, WhatEachSendsOnTheWire) {
    {
        SCOPED_TRACE("Mitra");
        TRUVeNFSeXProvider& p = provedor(perfil(Classe::Mitra));
        // Four settings that name different files elsewhere must all give the same one here.
        for (const QString& s : {p.GetConfigSchemas().Recepcionar, p.GetConfigSchemas().ConsultarLote,
                                 p.GetConfigSchemas().CancelarNFSe, p.GetConfigSchemas().GerarNFSe})
            EXPECT_EQ(s, "rps_importacao_manual.xsd");
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteSincrono, false);
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"));
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        nfse->CancelarNFSe(canc);
        // The three requests were sent under different service names, so they can be fetched
        // afterwards, one by one.
        for (const char* op : {"RecepcionarSincrono", "ConsultarLote", "Cancelar"}) {
            SCOPED_TRACE(op);
            const auto q = aceita(QLatin1String(op));
            // The city tells the operation from the body alone, so no action may be sent.
            EXPECT_TRUE(q.soapAction.empty());
            // Anchored at the start: the root itself must declare the namespace, as its first
            // attribute, and not some element further in.
            EXPECT_TRUE(q.dados.contains(QRegularExpression(QStringLiteral("^<\\w+ xmlns=\"") +
                                                            QRegularExpression::escape(kNsMitra) + "\"")))
                << q.dados.toStdString();
            // The raw envelope is checked too, since the prefix of the request element is bound
            // there, outside the decoded message.
            EXPECT_NE(q.body.find("xmlns:ns2=\"" + kNsMitra.toStdString() + "\""), std::string::npos)
                << q.body;
        }
    }
    {
        SCOPED_TRACE("Prodata");
        provedor(perfil(Classe::Prodata));
        // The fixture is shared by the four blocks, so notes left by the previous provider are
        // removed before this one sends.
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        // The mode leaves the choice to the provider; the service that received the request shows
        // which one it made.
        nfse->Emitir(QStringLiteral("8"), TmodoEnvio::meAutomatico, false);
        const auto q = aceita(QStringLiteral("Recepcionar"));
        // The space after the name asks for the exact root followed by an attribute, which the
        // synchronous batch's root would not match.
        EXPECT_TRUE(q.dados.startsWith(QStringLiteral("<EnviarLoteRpsEnvio "))) << q.dados.toStdString();
    }
    {
        SCOPED_TRACE("PRODAUB");
        provedor(perfil(Classe::PRODAUB));
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("9"), TmodoEnvio::meLoteAssincrono, false);
        const QString lote = aceita(QStringLiteral("Recepcionar")).dados;
        // The first Id is made from RPS number 15, series A and type 1, the second from batch
        // number 9. The third text is the issuer, and stops at 123 because the beginning of the
        // registration is enough to show that it is there.
        for (const char* id :
             {"<SignatureValue Id=\"ID_ASSINATURA_15A1\">", "<SignatureValue Id=\"ID_ASSINATURA_9\">",
              "<Prestador><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><InscricaoMunicipal>123"})
            EXPECT_TRUE(lote.contains(QLatin1String(id))) << id << "\n" << lote.toStdString();
        EXPECT_EQ(xmlsec(lote), QString());
        TInfCancelamento canc;
        canc.NumeroNFSe = QStringLiteral("901");
        canc.CodCancelamento = QStringLiteral("1");
        nfse->CancelarNFSe(canc);
        const QString c = aceita(QStringLiteral("Cancelar")).dados;
        // Both Ids end in the number of the note to cancel, 901. The first pattern allows other
        // attributes before the Id, so their order does not matter.
        EXPECT_TRUE(c.contains(QRegularExpression(
                        QStringLiteral("<InfPedidoCancelamento [^>]*Id=\"ID_PEDIDO_CANCELAMENTO_901\""))) &&
                    c.contains(QStringLiteral("Id=\"ID_ASSINATURA_PEDIDO_CANCELAMENTO_901\"")))
            << c.toStdString();
        // The three queries go out first and are examined together; the word Signature must be in
        // none of them, although this provider signs its emission and cancellation.
        nfse->ConsultarLoteRps(QStringLiteral("PROT-9"));
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        nfse->ConsultarNFSePorFaixa(QStringLiteral("901"), QStringLiteral("901"));
        for (const char* op : {"ConsultarLote", "ConsultarNFSePorRps", "ConsultarNFSePorFaixa"})
            EXPECT_FALSE(aceita(QLatin1String(op)).dados.contains(QStringLiteral("Signature"))) << op;
    }
    {
        SCOPED_TRACE("Virtual");
        provedor(perfil(Classe::Virtual));
        // Params is a list with one setting per entry, joined here so that a single replacement
        // reaches the version wherever it stands, then split again into entries.
        QString t = nfse->Configuracoes().WebServices().Params.join(QLatin1Char('\n'));
        t.replace(QStringLiteral("Versao=2.02"), QStringLiteral("Versao=2.04"));
        nfse->Configuracoes().WebServices().Params = t.split(QLatin1Char('\n'));
        // From here the provider comes from the manager, as in the program, and no longer from the
        // instance that provedor built. The changed Params have to be set before SetProvider
        // creates it.
        nfse->SetFabricaProvider(&TRUVeNFSeXProviderManager::GetProvider);
        nfse->Configuracoes().Geral().SetCodigoMunicipio(9999999);
        // Fatal, because the emission below would otherwise say nothing about the class the
        // manager chose.
        ASSERT_TRUE(nfse->SetProvider());
        nfse->NotasFiscais().Clear();
        notaDoGrupo(15);
        nfse->Emitir(QStringLiteral("10"), TmodoEnvio::meLoteSincrono, false);
        const auto q = aceita(QStringLiteral("RecepcionarSincrono"));
        // The version must be 2.02 in three places: on LoteRps, on the header element and in
        // versaoDados. The table now says 2.04, so a value taken from there would show.
        EXPECT_TRUE(q.dados.contains(QRegularExpression(QStringLiteral("<LoteRps [^>]*versao=\"2.02\""))))
            << q.dados.toStdString();
        // Searched in the raw body, where the header is escaped text. Its angle brackets are
        // escaped and its quotes are not, hence the mixed spelling of the pattern.
        EXPECT_NE(q.body.find("&lt;cabecalho versao=\"2.02\""), std::string::npos) << q.body;
        EXPECT_NE(q.body.find("&lt;versaoDados&gt;2.02&lt;/versaoDados&gt;"), std::string::npos) << q.body;
    }
}

// The built-in table gives Camaçari to ISSCamacari (its https addresses in both environments) and three
// cities to Prodata, and none to the other four, which run from the fixtures and a user's own table; each
// package stands where the program reads it: <provider>/<the layout it speaks>/<the file it asks for>.
TEST(PedidoAbrasfTabela, TheCitiesOfTheListAndThePackagesWhereTheyAreRead) {
    TabelaCidades t;
    QFile f(talvex::test::sourcePath(QStringLiteral("resources/servicos/RUVeNFSeXServicos.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    t.Carregar(dfe_util::decodeUtf8OrAnsi(f.readAll()));
    // From provider name to the city codes that name it, in the order of the sections.
    QMap<QString, QStringList> por;
    // toInt gives 0 for a name that is not a number, so sections that are not cities are passed
    // over. A city without a Provedor entry is left out too.
    for (const QString& s : t.ReadSections())
        if (s.toInt() != 0 && t.ValueExists(s, QStringLiteral("Provedor")))
            por[t.ReadString(s, QStringLiteral("Provedor"))] << s;
    // The whole list is compared, so giving a further city to this provider has to be reflected
    // here.
    EXPECT_EQ(por.value("ISSCamacari"), QStringList{"2905701"});
    EXPECT_EQ(por.value("Prodata"), QStringList({"3513504", "5205109", "5213806"}));
    // A provider that no section names has no key in the map, and value then returns an empty
    // list.
    for (const char* p : {"ISSPortoVelho", "Mitra", "PRODAUB", "Virtual"})
        EXPECT_TRUE(por.value(p).isEmpty()) << p;
    EXPECT_EQ(t.ReadString("2905701", "ProRecepcionar"), "https://nfse.camacari.ba.gov.br/nfse/ws");
    EXPECT_TRUE(t.ReadString("2905701", "HomRecepcionar").startsWith(QStringLiteral("https://")));

    // A schema file under the Schemas folder and the namespace it must declare as its target.
    struct Caso {
        const char* arquivo;
        const char* alvo;
    };
    // Mitra is not in the list because its folder is expected to be absent; the last check of the
    // test covers it.
    const Caso casos[] = {
        {"ISSCamacari/2.01/nfse_v2_01.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"ISSPortoVelho/2.00/nfse_v2_01.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"Prodata/2.01/nfse_v2_01.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"PRODAUB/2.04/nfse_v2_04_ns.xsd", "http://www.abrasf.org.br/nfse.xsd"},
        {"Virtual/2.02/nfse_v2_02.xsd", "http://www.abrasf.org.br/nfse.xsd"},
    };
    // The folder beside the running test program, not the source tree, so the packages must have
    // been put there by the build before this test runs.
    const QDir schemas(QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        QFile x(schemas.filePath(QString::fromLatin1(c.arquivo)));
        ASSERT_TRUE(x.open(QIODevice::ReadOnly));
        // Takes the first targetNamespace in the file; group 1 is the value without its quotes.
        // With no match it is empty and the comparison fails.
        const auto m = QRegularExpression(QStringLiteral("targetNamespace=\"([^\"]*)\""))
                           .match(QString::fromUtf8(x.readAll()));
        EXPECT_EQ(m.captured(1), c.alvo);
        // The signature schema is looked for in the same folder as the package's main file, since
        // the main file refers to it by name.
        EXPECT_TRUE(QFileInfo::exists(
            QFileInfo(x).dir().filePath(QStringLiteral("xmldsig-core-schema20020212.xsd"))));
    }
    // Agrees with provedor, which sends Mitra to the test folder. Adding a Mitra package to the
    // program means changing both.
    EXPECT_FALSE(schemas.exists(QStringLiteral("Mitra")));
}

// The client tables made from one rule: each row's element, action and answer path as the rule and the
// city's own rows make them.
namespace {

// Holds its own strings, so rows are compared by content and not by the pointers the client table
// keeps.
struct LinhaOperacao {
    std::string elemento, acao;
    std::vector<std::string> resposta;
};

// A missing row is reported by the EXPECT, and an empty LinhaOperacao is returned so that the
// caller's comparisons fail without reading a null pointer. ASSERT cannot be used here, as it
// needs a function that returns nothing.
LinhaOperacao linhaDe(const TTabelaCliente& t, TMetodo m) {
    const TOperacaoCliente* l = t.Linha(m);
    EXPECT_NE(l, nullptr);
    if (!l)
        return {};
    LinhaOperacao r{l->elemento, l->acao, {}};
    for (const char* p : l->resposta)
        r.resposta.emplace_back(p);
    return r;
}

TEST(TabelaOperacoes, RegraFazElementoAcaoERespostaDeCadaLinha) {
    struct Caso {
        const char* nome;
        TRegraOperacoes regra;
        TMetodo metodo;
        LinhaOperacao esperada;
    };
    const std::vector<Caso> casos = {
        {"prefixo, sufixo e acao com barra",
         {.prefixoElemento = "ws:",
          .sufixoElemento = "Request",
          .acao = TAcaoPedido::apBarraOperacao,
          .baseAcao = "http://x",
          .caminho = {"outputXML"}},
         TMetodo::tmConsultarNFSePorRps,
         {"ws:ConsultarNfsePorRpsRequest",
          "http://x/ConsultarNfsePorRps",
          {"outputXML", "ConsultarNfseRpsResposta"}}},
        {"sem acao, resultado pelo nome",
         {.acao = TAcaoPedido::apNenhuma, .resultado = true},
         TMetodo::tmConsultarSituacao,
         {"ConsultarSituacaoLoteRps",
          "",
          {"ConsultarSituacaoLoteRpsResult", "ConsultarSituacaoLoteRpsResposta"}}},
        {"acao em maiusculas com sufixo",
         {.prefixoElemento = "e:",
          .sufixoElemento = ".Execute",
          .acao = TAcaoPedido::apMaiusculas,
          .baseAcao = "action/A",
          .sufixoAcao = ".Execute"},
         TMetodo::tmCancelarNFSe,
         {"e:CancelarNfse.Execute", "action/ACANCELARNFSE.Execute", {"CancelarNfseResposta"}}},
        {"primeira letra minuscula na familia 2, so o caminho",
         {.operacoes = OperacoesAbrasf2(),
          .grafia = TGrafia::grMinuscula,
          .caminho = {"return"},
          .resposta = false},
         TMetodo::tmRecepcionarSincrono,
         {"recepcionarLoteRpsSincrono", "recepcionarLoteRpsSincrono", {"return"}}},
        {"todas maiusculas",
         {.operacoes = OperacoesAbrasf2(), .grafia = TGrafia::grMaiusculas},
         TMetodo::tmConsultarNFSePorFaixa,
         {"CONSULTARNFSEPORFAIXA", "CONSULTARNFSEPORFAIXA", {"ConsultarNfseFaixaResposta"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The base table is empty, so whatever the row holds was made by the rule.
        const TTabelaOperacoes t{{}, c.regra};
        const LinhaOperacao l = linhaDe(t.Tabela(), c.metodo);
        EXPECT_EQ(l.elemento, c.esperada.elemento);
        EXPECT_EQ(l.acao, c.esperada.acao);
        EXPECT_EQ(l.resposta, c.esperada.resposta);
    }
}

TEST(TabelaOperacoes, LinhasPropriasSubstituemAcrescentamEAusentesSaem) {
    // Three kinds of own row: one with everything given, one with just a name, and one whose
    // answer is the empty string. The first two differ in what the rule may still fill in: the
    // element "ws:ConsultarNfsePorFaixa" is taken as written, without a second "ws:" before it.
    const TTabelaOperacoes t{
        {.prefixoAcao = TValorCidade::vcNenhum},
        {.proprias = {{.metodo = TMetodo::tmConsultarNFSe,
                       .nome = "ConsultarNfse",
                       .resposta = "Faixa",
                       .elemento = "ws:ConsultarNfsePorFaixa",
                       .acao = "/Outra"},
                      {TMetodo::tmGerar, "GerarNfse"},
                      {.metodo = TMetodo::tmCancelarNFSe, .nome = "CancelarNfse", .resposta = ""}},
         .ausentes = {TMetodo::tmConsultarSituacao},
         .prefixoElemento = "ws:",
         .caminho = {"return"}}};
    const TTabelaCliente& c = t.Tabela();
    // The base table's settings stay; the five family rows less one, plus the one added.
    EXPECT_EQ(c.prefixoAcao, TValorCidade::vcNenhum);
    EXPECT_EQ(c.operacoes.size(), 6u);
    // An absent operation gives a null pointer, which is how a caller learns that the provider
    // does not have it.
    EXPECT_EQ(c.Linha(TMetodo::tmConsultarSituacao), nullptr);
    const LinhaOperacao propria = linhaDe(c, TMetodo::tmConsultarNFSe);
    EXPECT_EQ(propria.elemento, "ws:ConsultarNfsePorFaixa");
    EXPECT_EQ(propria.acao, "/Outra");
    // The own answer name replaces the derived one, but the path of the rule, "return", still
    // comes before it.
    EXPECT_EQ(propria.resposta, (std::vector<std::string>{"return", "Faixa"}));
    // With just a name given, the rule adds "Resposta" to it: GerarNfse gives GerarNfseResposta.
    EXPECT_EQ(linhaDe(c, TMetodo::tmGerar).resposta,
              (std::vector<std::string>{"return", "GerarNfseResposta"}));
    // An empty answer element leaves the path alone.
    EXPECT_EQ(linhaDe(c, TMetodo::tmCancelarNFSe).resposta, (std::vector<std::string>{"return"}));
}

} // namespace
