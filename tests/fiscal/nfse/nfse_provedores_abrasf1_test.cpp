// The ABRASF 1.00 cities side by side: for each provider, the requests in which it departs from the family
// (action, where it travels, the operation element, how the message is carried, what is signed), each taken
// by its simulated city (action, element, package) over the connection its certificate setting calls for.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/providers/abrasf1/nfse_provider_bhiss.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_ciga.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_genfe.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_isscuritiba.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_kalana.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_lexsom.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_nfeletronica.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_nfsebrasil.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
namespace pv = talvex::nfse::providers;

namespace {

// The client call a case makes. Lote and Unitario send the same note and differ in the sending
// mode alone.
enum class OperacaoDoCaso { Lote, Unitario, Situacao, PorRps, NFSe, Cancelar };

// One request and what must be seen of it. The expectations come in layers: the route and action,
// then fragments of the raw body, then fragments of the message taken out of it, and last the
// signature.
struct CasoProvedor {
    const char* nome;
    const char* classe;     // the provider, its fixture folder
    const char* pacote;     // its schema package under resources/schemas
    const char* nsMensagem; // the namespace of its messages
    OperacaoDoCaso operacao;
    // Has to be a route of the class's fixture folder, as the test asks the simulated city for the
    // request by this name.
    const char* rota;                    // the route (client operation) the request takes
    // An empty string is an expectation too: Kalana's requests must carry an empty action.
    const char* acao;                    // the action: the SOAPAction header, or the SOAP 1.2 content type's
    bool soap12;                         // the action in the content type, no SOAPAction header
    // Compared before any unwrapping, so an escaped message is written here as
    // "&lt;EnviarLoteRpsEnvio" and one in CDATA with its opening mark.
    std::vector<const char*> noCorpo;    // in the request body, as sent
    // Compared after unwrapping, so it is plain markup however the message travelled. Entities of
    // the message itself remain: "Ana &amp; Cia" keeps its escape.
    std::vector<const char*> naMensagem; // in the message the city found
    // False asks for more than a skipped check: the word "Signature" must then be absent from the
    // message.
    bool assinada;                       // the message carries signatures that verify
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of the raw bytes of the struct.
void PrintTo(const CasoProvedor& c, std::ostream* os) {
    *os << c.nome;
}

// The namespaces of the messages, not of the services. A signed case's namespace is also handed to
// the signature check.
const char* const kMsgCurta = "http://www.abrasf.org.br/nfse.xsd";
const char* const kMsgLonga = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";
const char* const kMsgCuritiba = "http://isscuritiba.curitiba.pr.gov.br/iss/nfse.xsd";

// The order matters: the list for the answer tests picks entries by position (0, 1, 2, 4 and 6),
// so insert new cases with that list in view.
const std::vector<CasoProvedor> kCasosAbrasf1 = {
    {"BHISS: one generation request, GerarNfseEnvio without prefix, the batch's Id before its version",
     "TRUVeNFSeProviderBHISS",
     "nfse/BHISS",
     kMsgCurta,
     OperacaoDoCaso::Unitario,
     "GerarNFSe",
     "http://ws.cidade-teste.example/bhiss/GerarNfse",
     false,
     {"<ws:GerarNfseRequest><nfseCabecMsg><![CDATA[", "<nfseDadosMsg><![CDATA[<GerarNfseEnvio xmlns="},
     {"<GerarNfseEnvio xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><LoteRps Id=\"Lote_7\" versao=\"1.00\">"},
     true},
    {"CIGA: the ABRASF names, header and message as CDATA, nothing signed",
     "TRUVeNFSeProviderCIGA",
     "nfse/BHISS",
     kMsgCurta,
     OperacaoDoCaso::Lote,
     "Recepcionar",
     "http://ws.cidade-teste.example/abrasf/RecepcionarLoteRps",
     false,
     {"xmlns:nfse=\"http://ws.cidade-teste.example/abrasf\"",
      "<nfse:RecepcionarLoteRpsRequest><nfseCabecMsg>"},
     {"<LoteRps Id=\"Lote_7\" versao=\"1.00\">"},
     false},
    {"geNFe: the batch action with RPS in capitals, signed",
     "TRUVeNFSeProvidergeNFe",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::Lote,
     "Recepcionar",
     "urn:NFSE#RecepcionarLoteRPS",
     false,
     {"<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Header/>",
      "<ns1:RecepcionarLoteRPSRequest xmlns:ns1=\"urn:NFSE\"><inputXML>&lt;EnviarLoteRpsEnvio"},
     {"<InfRps id=\"", "<RazaoSocial>Ana &amp; Cia</RazaoSocial>"},
     true},
    {"geNFe: the NFS-e query unsigned",
     "TRUVeNFSeProvidergeNFe",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::NFSe,
     "ConsultarNFSe",
     "urn:NFSE#ConsultarNfse",
     false,
     {"<ns1:ConsultarNfseRequest xmlns:ns1=\"urn:NFSE\"><inputXML>&lt;ConsultarNfseEnvio"},
     {},
     false},
    {"ISSCuritiba: a signed batch as child markup over SOAP 1.2",
     "TRUVeNFSeProviderISSCuritiba",
     "nfse/EGOVERNE",
     kMsgCuritiba,
     OperacaoDoCaso::Lote,
     "Recepcionar",
     "http://ws.cidade-teste.example/nfse/RecepcionarLoteRps",
     true,
     {"xmlns:soapenv=\"http://www.w3.org/2003/05/soap-envelope\"><soapenv:Header/><soapenv:Body>"
      "<RecepcionarLoteRps xmlns=\"http://ws.cidade-teste.example/nfse/\"><EnviarLoteRpsEnvio xmlns=\""
      "http://isscuritiba.curitiba.pr.gov.br/iss/nfse.xsd\">"},
     {"<InfRps id=\"", "<ItemListaServico>1401</ItemListaServico>", "<Aliquota>0.05"},
     true},
    {"ISSCuritiba: a query names its own action",
     "TRUVeNFSeProviderISSCuritiba",
     "nfse/EGOVERNE",
     kMsgCuritiba,
     OperacaoDoCaso::Situacao,
     "ConsultarSituacao",
     "http://ws.cidade-teste.example/nfse/ConsultarSituacaoLoteRps",
     true,
     {"<ConsultarSituacaoLoteRps "
      "xmlns=\"http://ws.cidade-teste.example/nfse/\"><ConsultarSituacaoLoteRpsEnvio"},
     {},
     false},
    {"Lexsom: a signed batch as markup under xml",
     "TRUVeNFSeProviderLexsom",
     "nfse/LEXSOM",
     kMsgLonga,
     OperacaoDoCaso::Lote,
     "Recepcionar",
     "http://tempuri.org/RecebeLoteRPS",
     false,
     {"<RecebeLoteRPS xmlns=\"http://tempuri.org/\"><xml><EnviarLoteRpsEnvio"},
     {"<InfRps id=\"", "<ItemListaServico>14.01</ItemListaServico>"},
     true},
    {"Lexsom: the NFS-e query is ConsultaNFSE",
     "TRUVeNFSeProviderLexsom",
     "nfse/LEXSOM",
     kMsgLonga,
     OperacaoDoCaso::NFSe,
     "ConsultarNFSe",
     "http://tempuri.org/ConsultaNFSE",
     false,
     {"<ConsultaNFSE xmlns=\"http://tempuri.org/\"><xml><ConsultarNfseEnvio"},
     {},
     false},
    {"Lexsom: the RPS query is ConsultarNFSEPorRPS",
     "TRUVeNFSeProviderLexsom",
     "nfse/LEXSOM",
     kMsgLonga,
     OperacaoDoCaso::PorRps,
     "ConsultarNFSePorRps",
     "http://tempuri.org/ConsultarNFSEPorRPS",
     false,
     {"<ConsultarNFSEPorRPS xmlns=\"http://tempuri.org/\"><xml><ConsultarNfseRpsEnvio"},
     {},
     false},
    {"Lexsom: the cancellation signed inside its Pedido",
     "TRUVeNFSeProviderLexsom",
     "nfse/LEXSOM",
     kMsgLonga,
     OperacaoDoCaso::Cancelar,
     "Cancelar",
     "http://tempuri.org/CancelamentoNFSE",
     false,
     {"<CancelamentoNFSE xmlns=\"http://tempuri.org/\"><xml><CancelarNfseEnvio"},
     {"</InfPedidoCancelamento><Signature"},
     true},
    {"Kalana: the batch re-rooted under the service's element, the key first",
     "TRUVeNFSeProviderKalana",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::Lote,
     "Recepcionar",
     "",
     false,
     {"<soapenv:Body><wsn:EnviarLoteRpsEnvio><Chave>Chave-Da-Empresa</Chave><LoteRps"},
     {},
     false},
    {"Kalana: the situation query with the key last",
     "TRUVeNFSeProviderKalana",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::Situacao,
     "ConsultarSituacao",
     "",
     false,
     {"</Protocolo><Chave>Chave-Da-Empresa</Chave></wsn:ConsultarSituacaoLoteRpsEnvio>"},
     {},
     false},
    {"NFEletronica: the batch unescaped in ws:doc, the token pair after it",
     "TRUVeNFSeProviderNFEletronica",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::Lote,
     "Recepcionar",
     "http://nfse.cidade-teste.example/ws_nf/WS_NF_Serv.asmx/UploadArquivo",
     false,
     {"<ws:UploadArquivo><ws:doc><EnviarLoteRpsEnvio",
      "</ws:doc><ws:token_nick>Chave-Da-Empresa</ws:token_nick>"},
     {},
     false},
    {"NFEletronica: the NFS-e query with the token first",
     "TRUVeNFSeProviderNFEletronica",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::NFSe,
     "ConsultarNFSe",
     "http://nfse.cidade-teste.example/ws_nf/WS_NF_Serv.asmx/ConsultaXmlNota",
     false,
     {"<ws:ConsultaXmlNota><ws:token_nick>Chave-Da-Empresa</ws:token_nick>"},
     {},
     false},
    {"NFSeBrasil: the batch as CDATA, the credentials after it with the key in lower case",
     "TRUVeNFSeProviderNFSeBrasil",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::Lote,
     "Recepcionar",
     "urn:loterpswsdl#tm_lote_rps_service.importarLoteRPS",
     false,
     {"<xml xsi:type=\"xsd:string\"><![CDATA[<EnviarLoteRpsEnvio><LoteRps codMunicipio=",
      "<hashValidador xsi:type=\"xsd:string\">chave-da-empresa</hashValidador>"},
     {},
     false},
    {"NFSeBrasil: the RPS query sends the bare number",
     "TRUVeNFSeProviderNFSeBrasil",
     "nfse/ABRASF/1.00",
     kMsgLonga,
     OperacaoDoCaso::PorRps,
     "ConsultarNFSePorRps",
     "urn:loterpswsdl#tm_lote_rps_service.consultarRPS",
     false,
     {"<urn:tm_lote_rps_service.consultarRPS "
      "soapenv:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
      "<numeroRPS>15</numeroRPS><codMunicipio"},
     {},
     false},
};

// Runs once per case. The case's texts choose the schema package, the provider class and the call,
// so a new case for a listed provider needs no new code.
class ProvedoresAbrasf1 : public CidadeDoProvedor, public ::testing::WithParamInterface<CasoProvedor> {
protected:
    void SetUp() override {
        // Assigned before the base set-up runs, so the case's own package is in place by then, for
        // the requests as well as the answers.
        esquema = esquemaResposta = talvex::test::schemaPath(QString::fromLatin1(GetParam().pacote));
        CidadeDoProvedor::SetUp();
        const QString classe = QString::fromLatin1(GetParam().classe),
                      pacote = QString::fromLatin1(GetParam().pacote);
        // montar needs the class as a template argument while the table has only its name, so the
        // name is mapped by hand. A new provider needs its own branch: a name that matches none
        // ends up in the last one, as NFSeBrasil.
        if (classe == QLatin1String("TRUVeNFSeProviderBHISS"))
            montar<pv::TRUVeNFSeProviderBHISS>(classe, pacote);
        else if (classe == QLatin1String("TRUVeNFSeProviderCIGA"))
            montar<pv::TRUVeNFSeProviderCIGA>(classe, pacote);
        else if (classe == QLatin1String("TRUVeNFSeProvidergeNFe"))
            montar<pv::TRUVeNFSeProvidergeNFe>(classe, pacote);
        else if (classe == QLatin1String("TRUVeNFSeProviderISSCuritiba"))
            montar<pv::TRUVeNFSeProviderISSCuritiba>(classe, pacote);
        else if (classe == QLatin1String("TRUVeNFSeProviderLexsom"))
            montar<pv::TRUVeNFSeProviderLexsom>(classe, pacote);
        else {
            // The three that authenticate by the issuer's keys in the body.
            nfse->Configuracoes().Geral().Emitente.WSChaveAcesso = QStringLiteral("Chave-Da-Empresa");
            // The key is set before montar and is the same for the three. Kalana and NFEletronica
            // must send it as given, NFSeBrasil in lower case as "chave-da-empresa", which is why
            // the value has capitals.
            if (classe == QLatin1String("TRUVeNFSeProviderKalana"))
                montar<pv::TRUVeNFSeProviderKalana>(classe, pacote);
            else if (classe == QLatin1String("TRUVeNFSeProviderNFEletronica"))
                montar<pv::TRUVeNFSeProviderNFEletronica>(classe, pacote);
            else
                montar<pv::TRUVeNFSeProviderNFSeBrasil>(classe, pacote);
        }
    }
    // Makes the case's call with fixed arguments, the ones the table's fragments are written for:
    // RPS number 15, batch 7, NFS-e 901. Changing one here means changing the fragments that quote
    // it.
    void executar(OperacaoDoCaso o) {
        switch (o) {
        case OperacaoDoCaso::Lote:
        case OperacaoDoCaso::Unitario: {
            TNotaFiscal* n = nfse->NotasFiscais().New();
            preencherNotaAbrasf(n->NFSe());
            // Depends on the schema package and not on the provider, so any case that uses this
            // package gets the value.
            if (QLatin1String(GetParam().pacote) == QLatin1String("nfse/ABRASF/1.00"))
                n->NFSe().NaturezaOperacao = TnfseNaturezaOperacao::no50; // that package's table
            // The batch number shows up in the message: "7" is what the BHISS and CIGA cases look
            // for as "Lote_7".
            nfse->Emitir(QStringLiteral("7"),
                         o == OperacaoDoCaso::Lote ? TmodoEnvio::meLoteAssincrono : TmodoEnvio::meUnitario,
                         false);
            break;
        }
        case OperacaoDoCaso::Situacao:
            nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
            break;
        case OperacaoDoCaso::PorRps:
            nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
            break;
        case OperacaoDoCaso::NFSe:
            nfse->ConsultarNFSePorNumero(QStringLiteral("901"));
            break;
        // The NFS-e number and the reason code are all that is filled in; what else the message
        // needs comes from the component's settings.
        case OperacaoDoCaso::Cancelar: {
            TInfCancelamento c;
            c.NumeroNFSe = QStringLiteral("901");
            c.CodCancelamento = QStringLiteral("1");
            nfse->CancelarNFSe(c);
            break;
        }
        }
    }
};

} // namespace

TEST_P(ProvedoresAbrasf1, TheRequestAsItsCityTakesIt) {
    const CasoProvedor& k = GetParam();
    executar(k.operacao);
    // The request as the simulated city received it, with the message already taken out in
    // q.dados.
    const auto q = aceita(QString::fromLatin1(k.rota));
    const QString acao = QString::fromLatin1(k.acao);
    // SOAP 1.2 has no SOAPAction header; the action is a parameter of the content type. The whole
    // value is compared, so a changed order, spacing or an added charset would show.
    if (k.soap12) {
        EXPECT_FALSE(q.temSoapAction);
        EXPECT_EQ(q.contentType, ("application/soap+xml;action=\"" + acao + "\"").toStdString());
    } else {
        EXPECT_EQ(QString::fromStdString(q.soapAction), acao);
        // rfind with position 0 tests the start alone, so parameters such as a charset may follow
        // the type.
        EXPECT_EQ(q.contentType.rfind("text/xml", 0), 0u) << q.contentType;
    }
    // Body and message are searched separately because one fragment can differ between them:
    // geNFe's message opens with "&lt;" in the body and with "<" in q.dados.
    const QString corpo = QString::fromStdString(q.body);
    for (const char* t : k.noCorpo)
        EXPECT_TRUE(corpo.contains(QString::fromUtf8(t))) << t << "\n" << q.body;
    for (const char* t : k.naMensagem)
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(t))) << t << "\n" << q.dados.toStdString();
    // xmlsec gives back the verifier's complaint, so an empty string means that the signatures
    // hold.
    if (k.assinada)
        EXPECT_EQ(xmlsec(q.dados, QString::fromLatin1(k.nsMensagem)), QString());
    else
        EXPECT_FALSE(q.dados.contains(QStringLiteral("Signature"))) << q.dados.toStdString();
}

// Each entry becomes a test with a fixture of its own, so no case sees the requests or settings of
// another.
INSTANTIATE_TEST_SUITE_P(Casos, ProvedoresAbrasf1, ::testing::ValuesIn(kCasosAbrasf1));

// --- answers ----------------------------------------------------------------------------------------------

namespace {

// The ABRASF answer as each city sends it: its answer element around "outputXML" (escaped), or its result
// element, which for ISSCuritiba is the ABRASF answer itself (typed by the service), in its SOAP version.
std::string respostaDaCidade(const QString& classe, const QString& elementoOperacao,
                             const QString& elementoAbrasf, const QString& ns, const QString& conteudo) {
    // The bare ABRASF answer, declaring its own namespace. Two of the three forms below carry it
    // whole; ISSCuritiba's does not use it.
    const QString abrasf = QLatin1Char('<') + elementoAbrasf + QStringLiteral(" xmlns=\"") + ns +
                           QStringLiteral("\">") + conteudo + QStringLiteral("</") + elementoAbrasf +
                           QLatin1Char('>');
    // Puts a text inside the operation's result element: ConsultarLoteRps gives
    // ConsultarLoteRpsResult. The attributes must bring their own leading blank, since they follow
    // the name directly.
    const auto resultado = [&](const QString& dentro, const QString& atributos) {
        return QLatin1Char('<') + elementoOperacao + QStringLiteral("Result") + atributos + QLatin1Char('>') +
               dentro + QStringLiteral("</") + elementoOperacao + QStringLiteral("Result>");
    };
    // Here the result element takes the place of the ABRASF one: it declares the messages'
    // namespace itself and holds the content directly, so the reader has to accept an answer whose
    // root has another name.
    if (classe == QLatin1String("TRUVeNFSeProviderISSCuritiba"))
        return envelopeResposta(elementoOperacao + QStringLiteral("Response"),
                                QStringLiteral("xmlns=\"http://ws.cidade-teste.example/nfse/\""),
                                resultado(conteudo, QStringLiteral(" xmlns=\"") + ns + QLatin1Char('"')),
                                true);
    // The ABRASF answer is nested as markup, unescaped, and its own xmlns separates it from the
    // service's namespace around it.
    if (classe == QLatin1String("TRUVeNFSeProviderLexsom"))
        return envelopeResposta(elementoOperacao + QStringLiteral("Response"),
                                QStringLiteral("xmlns=\"http://tempuri.org/\""),
                                resultado(abrasf, QString()));
    // The remaining cities name the pair by suffix: RecepcionarLoteRpsRequest is answered by
    // RecepcionarLoteRpsResponse. A name without "Request" stays as it is. The answer goes in as
    // escaped text, to be unescaped before it is parsed.
    QString elemento = elementoOperacao;
    elemento.replace(QStringLiteral("Request"), QStringLiteral("Response"));
    return envelopeResposta(QStringLiteral("ns2:") + elemento, QStringLiteral("xmlns:ns2=\"urn:cidade\""),
                            QStringLiteral("<outputXML>") + abrasf.toHtmlEscaped() +
                                QStringLiteral("</outputXML>"));
}

// One per provider: its batch query, in the namespace of its messages.
const std::vector<CasoProvedor> kProvedoresAbrasf1 = {kCasosAbrasf1[0], kCasosAbrasf1[1], kCasosAbrasf1[2],
                                                      kCasosAbrasf1[4], kCasosAbrasf1[6]};

// A minimal NFS-e. The number also forms the Id and the verification code (901 gives "nfse901" and
// "CV901"), and the RPS number ties it to a note: 15 is the note the test sends, 99 belongs to
// none.
QString compNfseAbrasf1(const QString& numero, const QString& rps) {
    return QStringLiteral("<CompNfse><Nfse><InfNfse Id=\"nfse") + numero + QStringLiteral("\"><Numero>") +
           numero + QStringLiteral("</Numero><CodigoVerificacao>CV") + numero +
           QStringLiteral("</CodigoVerificacao><DataEmissao>2024-03-06T08:00:00</DataEmissao>"
                          "<IdentificacaoRps><Numero>") +
           rps +
           QStringLiteral("</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps></InfNfse></Nfse>"
                          "</CompNfse>");
}

// Inherits the set-up by provider and adds nothing; a separate type is needed to run another test
// over its own, shorter list of cases.
class RespostasAbrasf1 : public ProvedoresAbrasf1 {};

} // namespace

// A batch query's answer in each city's form, and the answers nobody scripts: an answer for another RPS
// becomes a note of its own, a proxy's page, a cut answer and an empty body one clear error each, and the
// note sent keeps what it had.
TEST_P(RespostasAbrasf1, BatchQueryAnswersAndBadOnes) {
    const CasoProvedor& p = GetParam();
    const QString classe = QString::fromLatin1(p.classe);
    const QString ns = QString::fromLatin1(p.nsMensagem);
    // Taken from the loaded route, as the table entries used here describe sending a batch and do
    // not name the query's element.
    const QString elemento = rotas.rota(QStringLiteral("ConsultarLote")).servico.elementoCorpo;
    const auto abrasf = [&](const QString& conteudo) {
        return respostaDaCidade(classe, elemento, QStringLiteral("ConsultarLoteRpsResposta"), ns, conteudo);
    };
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        std::string contentType;
        int notas;   // notes afterwards
        bool nota15; // note 15 holds its NFS-e
        bool erro;   // one error, in Portuguese
    };
    // The good, cut and empty answers are labelled as the provider's SOAP version demands, so the
    // outcome is due to the body and not to the content type.
    const std::string xml = p.soap12 ? "application/soap+xml; charset=utf-8" : "text/xml; charset=utf-8";
    // The complete answer, used whole by the first case and cut at half its length by the fourth,
    // which leaves the XML with open elements.
    const std::string cortada =
        abrasf(QStringLiteral("<ListaNfse>") + compNfseAbrasf1("901", "15") + QStringLiteral("</ListaNfse>"));
    // The five outcomes. An answer about RPS 99 is no error: it adds a second note, and note 15
    // stays without an NFS-e. The three unreadable answers change no note, whatever the status:
    // 502 for the page, 200 for the other two.
    const std::vector<Caso> casos = {
        {"its own NFS-e", cortada, 200, xml, 1, true, false},
        {"another RPS's NFS-e",
         abrasf(QStringLiteral("<ListaNfse>") + compNfseAbrasf1("950", "99") +
                QStringLiteral("</ListaNfse>")),
         200, xml, 2, false, false},
        {"a proxy's page", "<html><head><title>502 Bad Gateway</title></head><body>nginx</body></html>", 502,
         "text/html", 1, false, true},
        {"a cut answer", cortada.substr(0, cortada.size() / 2), 200, xml, 1, false, true},
        {"an empty body", "", 200, xml, 1, false, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Each round starts over with note 15 alone. Without clearing, the second note left by the
        // RPS 99 answer would upset the counts that follow.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nfse->NotasFiscais().New();
        preencherNotaAbrasf(n->NFSe());
        // Set before the query, since the query fetches its answer at once.
        responderCom(QStringLiteral("ConsultarLote"), k.corpo, k.status, k.contentType);
        nfse->ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
        TNFSeConsultaLoteRpsResponse& r = nfse->WebService().ConsultaLoteRps();
        if (k.erro) {
            // Exactly one: a bad answer must neither pass in silence nor pile up messages. The
            // ASSERT also guards the access to the first error below.
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_FALSE(r.Sucesso);
            const QString d = r.Erros()[0]->Descricao;
            // Portuguese words of the program or of the page, not the parser's.
            EXPECT_FALSE(d.contains(QStringLiteral("error"), Qt::CaseInsensitive) &&
                         !d.contains(QStringLiteral("Erro")))
                << d.toStdString();
        } else
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        // Checked after failures too, where the count must still be 1.
        EXPECT_EQ(nfse->NotasFiscais().Count(), k.notas);
        const TNotaFiscal* quinze = nfse->NotasFiscais().FindByRps(QStringLiteral("15"));
        // The note must survive each answer, and being found is required before its XML is looked
        // at.
        ASSERT_NE(quinze, nullptr);
        // Compares both ways: the XML must hold the NFS-e when the answer was about RPS 15, and
        // must not hold one otherwise.
        EXPECT_EQ(quinze->XmlNfse().contains(QStringLiteral("CompNfse")), k.nota15)
            << quinze->XmlNfse().toStdString();
    }
}

// Five providers, each taken through the five answers in a single test; the trace name tells which
// answer failed.
INSTANTIATE_TEST_SUITE_P(Provedores, RespostasAbrasf1, ::testing::ValuesIn(kProvedoresAbrasf1));

// ISSCuritiba's operation element declares the city's service namespace: without it in the city's settings
// the call is refused before anything is sent, naming the key to fill.
TEST_F(CidadeDoProvedor, ACitysMissingServiceNamespaceIsNamedAndNothingSent) {
    // Built on the plain city fixture, as there is no case parameter here; montar hands back the
    // provider so its settings can be altered afterwards.
    auto prov = montar<pv::TRUVeNFSeProviderISSCuritiba>(QStringLiteral("TRUVeNFSeProviderISSCuritiba"),
                                                         QStringLiteral("nfse/EGOVERNE"));
    // Only the production namespace is cleared, so the next line must switch to production for the
    // gap to be met.
    prov->GetConfigWebServices().Producao().NameSpace.clear();
    nfse->Configuracoes().WebServices().Ambiente = TRUVeTipoAmbiente::taProducao;
    // Compared with the count after the call, so the test does not rest on the simulator having
    // started with no requests.
    const size_t enviados = sim->requisicoes().size();
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaSituacaoResponse& r = nfse->WebService().ConsultaSituacao();
    // The list must hold this one code and nothing else, which also makes reading its first error
    // valid.
    ASSERT_EQ(codigos(r.Erros()), QStringList{QStringLiteral("X999")});
    // The message has to name the settings key, so that whoever set up the city knows which entry
    // to fill.
    EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QStringLiteral("ProNameSpace"))) << textos(r.Erros());
    EXPECT_EQ(sim->requisicoes().size(), enviados);
}
