// ISSFortaleza against the simulated city of its fixture folder: each operation in its own element with an
// empty action, header and message escaped; the RPS groups the city adds (NBS code, building-work address,
// event, export, its own IBS/CBS group) written, held to the city's schema and read back; the short
// cancellation; the city's answers and the bad ones a user meets.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_issfortaleza.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderISSFortaleza;

namespace {

// Ends in a slash because the schema file names are joined straight onto it: with "tipos_v03.xsd"
// it gives the namespace bound to ns4 in the answers and the one passed to the signature check.
const QString kGinfes = QStringLiteral("http://www.ginfes.com.br/");
// Namespace of the outer answer element. The operations' table spells the same address out in its
// expected bodies, so a change here has to be made there too.
const QString kServico = QStringLiteral("http://ws.cidade-teste.example/fortaleza");

// Shared by the plain tests and, through OperacoesFortaleza, by the parameterised ones. It fixes
// the schema folder, mounts the provider and builds the city's answers, so a test has only to fill
// a note, choose an answer and call the component.
class CidadeFortaleza : public CidadeDoProvedor {
public:
    using CidadeDoProvedor::nota; // the operations' table calls it
protected:
    void SetUp() override {
        // One folder serves for both requests and answers. The paths are set before the base
        // set-up runs, and the provider is mounted after it; keep that order when adding steps.
        esquema = esquemaResposta = talvex::test::schemaPath(QStringLiteral("nfse/GINFES_V03"));
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderISSFortaleza>(QStringLiteral("TRUVeNFSeProviderISSFortaleza"),
                                                     QStringLiteral("nfse/GINFES_V03"));
    }
    // The city's answer: the answer element holding the same element, escaped, as the city writes it.
    static std::string resposta(const QString& elemento, const QString& conteudo) {
        // The inner root declares both ns3 and ns4 because callers pass content that uses these
        // prefixes without declaring them. Without the declarations the unescaped text would not
        // be well-formed namespaced XML.
        const QString interna = QStringLiteral("<ns3:") + elemento + QStringLiteral(" xmlns:ns3=\"") +
                                kGinfes + QStringLiteral("servico_resposta_v03.xsd\" xmlns:ns4=\"") +
                                kGinfes + QStringLiteral("tipos_v03.xsd\">") + conteudo +
                                QStringLiteral("</ns3:") + elemento + QLatin1Char('>');
        // Only here is the inner document escaped, so that it travels as text inside the ns1
        // element. Callers must pass conteudo as plain markup; text escaped beforehand would be
        // escaped twice.
        return envelopeResposta(QStringLiteral("ns1:") + elemento,
                                QStringLiteral("xmlns:ns1=\"") + kServico + QLatin1Char('"'),
                                interna.toHtmlEscaped());
    }
    // Builds one note whose number and RPS vary while the rest is fixed. With "901" and "15" it
    // carries Id "nfse901", verification code "CV901" and RPS 15, series A, type 1. The tests
    // search for the CV code to tell which note was stored, and read the NBS code back.
    static QString compNfse(const QString& numero, const QString& rps) {
        return QStringLiteral("<ns4:CompNfse><ns4:Nfse><ns4:InfNfse Id=\"nfse") + numero +
               QStringLiteral("\"><ns4:Numero>") + numero +
               QStringLiteral("</ns4:Numero><ns4:CodigoVerificacao>CV") + numero +
               QStringLiteral("</ns4:CodigoVerificacao><ns4:DataEmissao>2024-03-06T08:00:00</ns4:DataEmissao>"
                              "<ns4:IdentificacaoRps><ns4:Numero>") +
               rps +
               QStringLiteral(
                   "</ns4:Numero><ns4:Serie>A</ns4:Serie><ns4:Tipo>1</ns4:Tipo></ns4:IdentificacaoRps>"
                   "<ns4:Servico><ns4:Valores><ns4:ValorServicos>100.00</ns4:ValorServicos>"
                   "<ns4:IssRetido>2</ns4:IssRetido></ns4:Valores><ns4:ItemListaServico>14.01"
                   "</ns4:ItemListaServico><ns4:Discriminacao>Conserto</ns4:Discriminacao>"
                   "<ns4:CodigoMunicipio>2304400</ns4:CodigoMunicipio><ns4:CodigoNbs>101011000"
                   "</ns4:CodigoNbs></ns4:Servico></ns4:InfNfse></ns4:Nfse></ns4:CompNfse>");
    }

    std::shared_ptr<TRUVeNFSeProviderISSFortaleza> prov;
};

using Pedido = void (*)(CidadeFortaleza&, TRUVeNFSeX&);

// One row of the operations' table: what to call, which route must receive it and what must be
// found in the request. The texts are plain char pointers, so an unused field is an empty string
// and not null.
struct Caso {
    const char* nome;
    Pedido pedido;
    const char* rota;
    // Compared as a substring of the whole body, so a row can pin just the part that matters, such
    // as the join between header and message. The message part has to be written in its escaped
    // form, with &lt; and &gt;.
    const char* corpo;    // the operation element's start and what follows it, as sent
    const char* assinado; // "file:element" signed by Id beyond the family's; none: unsigned
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Caso.
// Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const Caso& c, std::ostream* os) {
    *os << c.nome;
}

const char* const kCabecalho = "<Cabecalho>&lt;ns2:cabecalho versao=\"3\" xmlns:ns2=\""
                               "http://www.ginfes.com.br/cabecalho_v03.xsd\"&gt;&lt;versaoDados&gt;3"
                               "&lt;/versaoDados&gt;&lt;/ns2:cabecalho&gt;</Cabecalho>";

// Joins the city's fixture to the table's parameter. GoogleTest builds a new fixture object for
// each row, so no row sees the notes or requests of another.
class OperacoesFortaleza : public CidadeFortaleza, public ::testing::WithParamInterface<Caso> {};

} // namespace

// Every operation as the city takes it: its own element in the city's namespace, an empty action, the
// version-3 header (none in the cancellation) and the message escaped under its name, held to the package
// by the route and signed.
TEST_P(OperacoesFortaleza, TheRequestAsTheCityTakesIt) {
    const Caso& k = GetParam();
    k.pedido(*this, *nfse);
    // The row's route selects the request to examine. What comes back gives both the raw body,
    // with the message still escaped, and the message itself in dados, which the signature check
    // uses.
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(q.soapAction, "");
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QString::fromUtf8(k.corpo))) << k.corpo << "\n" << q.body;
    // Both sides are booleans: for "Cancelar" the right side is false, so the word must be absent
    // from the body, and for the other routes it must be present. One line thus covers both rules.
    EXPECT_EQ(corpo.contains(QStringLiteral("Cabecalho")),
              QLatin1String(k.rota) != QLatin1String("Cancelar"));
    // An empty assinado has the terminator as its first character, which gives an empty list. The
    // batch row instead gives one entry, the Ginfes base followed by
    // "servico_enviar_lote_rps_envio_v03.xsd:LoteRps".
    const QStringList outros =
        *k.assinado ? QStringList{kGinfes + QString::fromLatin1(k.assinado)} : QStringList{};
    // The check returns its complaint as text, so an empty string is the passing result and a
    // failure shows the reason in the test output.
    EXPECT_EQ(xmlsec(q.dados, kGinfes + QStringLiteral("tipos_v03.xsd"), outros), QString());
}

// Lambdas without captures convert to the plain function pointer Pedido. A row that needs the
// fixture must therefore take it from its first parameter and cannot capture anything.
INSTANTIATE_TEST_SUITE_P(
    Casos, OperacoesFortaleza,
    ::testing::Values(
        Caso{"the batch",
             [](CidadeFortaleza& c, TRUVeNFSeX& x) {
                 // The batch is the one operation here that sends a note, so it is the one row
                 // that adds a note before the call. The queries and the cancellation work from
                 // their arguments alone.
                 c.nota();
                 x.Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
             },
             "Recepcionar",
             "<ns1:RecepcionarLoteRpsV4 xmlns:ns1=\"http://ws.cidade-teste.example/fortaleza\"><Cabecalho>",
             "servico_enviar_lote_rps_envio_v03.xsd:LoteRps"},
        Caso{"the batch situation",
             [](CidadeFortaleza&, TRUVeNFSeX& x) {
                 x.ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
             },
             "ConsultarSituacao", "<ns1:ConsultarSituacaoLoteRpsV3 xmlns:ns1=", ""},
        Caso{"the batch query",
             [](CidadeFortaleza&, TRUVeNFSeX& x) {
                 // The expected text begins with the header's closing tag, which proves that the
                 // message element follows the header directly and that its content starts with
                 // the escaped ns3 element.
                 x.ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
             },
             "ConsultarLote", "</Cabecalho><ConsultarLoteRpsEnvio>&lt;ns3:ConsultarLoteRpsEnvio", ""},
        Caso{"the RPS query",
             [](CidadeFortaleza&, TRUVeNFSeX& x) {
                 x.ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
             },
             "ConsultarNFSePorRps", "<ConsultarNfseRpsEnvio>&lt;ns3:ConsultarNfseRpsEnvio", ""},
        Caso{"the note query",
             [](CidadeFortaleza&, TRUVeNFSeX& x) { x.ConsultarNFSePorNumero(QStringLiteral("901")); },
             "ConsultarNFSe", "<ns1:ConsultarNfseV4 xmlns:ns1=", ""},
        Caso{"the cancellation",
             [](CidadeFortaleza&, TRUVeNFSeX& x) {
                 // Only the note number is filled. The CNPJ and municipal registration in the
                 // expected body therefore come from the configured issuer. The namespaces of this
                 // message also lack the "_v03.xsd" ending that the answers' namespaces carry.
                 TInfCancelamento c;
                 c.NumeroNFSe = QStringLiteral("901");
                 x.CancelarNFSe(c);
             },
             "Cancelar",
             "<ns1:CancelarNfse xmlns:ns1=\"http://ws.cidade-teste.example/fortaleza\"><CancelarNfseEnvio>"
             "&lt;ns3:CancelarNfseEnvio xmlns:ns3=\"http://www.ginfes.com.br/servico_cancelar_nfse_envio\" "
             "xmlns:ns4=\"http://www.ginfes.com.br/tipos\"&gt;&lt;ns3:Prestador&gt;&lt;ns4:Cnpj&gt;"
             "12345678000195&lt;/ns4:Cnpj&gt;&lt;ns4:InscricaoMunicipal&gt;123&lt;/ns4:InscricaoMunicipal&gt;"
             "&lt;/ns3:Prestador&gt;&lt;ns3:NumeroNfse&gt;901&lt;/ns3:NumeroNfse&gt;",
             ""}));

// The RPS with the city's groups: each case's batch held to the city's schema, its elements as the city
// writes them, read back equal.
TEST_F(CidadeFortaleza, RpsGroupsWrittenHeldAndReadBack) {
    // A case fills a fresh note, lists texts the RPS XML must and must not hold, and checks the
    // note read back. The conferir function receives that second note, so it proves reading as
    // well as writing.
    struct Grupos {
        const char* nome;
        void (*preencher)(TNFSe&);
        // Fragments that span several tags, such as a closing tag followed by the next opening
        // one, also pin the order of elements and prove that nothing was written between them.
        std::vector<const char*> presentes, ausentes;
        void (*conferir)(const TNFSe&);
    };
    // The first case is the baseline: a note straight from the fixture has no IBS/CBS group,
    // event, export or NBS code, so whatever appears in the later cases comes from their own
    // preencher.
    const std::vector<Grupos> casos = {
        {"no tax-reform data",
         [](TNFSe&) {},
         {"</ns4:Tomador></ns4:InfRps>"},
         {"IbsCbs", "Eventos", "Exportacao", "CodigoNbs"},
         [](const TNFSe& n) { EXPECT_FALSE(n.IBSCBS.Informado()); }},
        {"a recipient, a CIB-only property, the NBS code and a building work with its address",
         [](TNFSe& n) {
             n.Servico.CodigoNBS = QStringLiteral("101011000");
             n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB1");
             n.ConstrucaoCivil.Art = QStringLiteral("ART9");
             // Only street and state are given. The expected fragment has Uf right after the
             // street, so the address parts left empty must be skipped and not written as empty
             // elements.
             n.ConstrucaoCivil.Endereco.Endereco = QStringLiteral("Av. Beira Mar");
             n.ConstrucaoCivil.Endereco.UF = QStringLiteral("CE");
             TIBSCBSDPS& g = n.IBSCBS;
             g.dest.CNPJCPF = QStringLiteral("12345678909");
             g.dest.xNome = QStringLiteral("Beatriz Souza");
             g.dest.ender.xLgr = QStringLiteral("Rua B");
             g.dest.ender.nro = QStringLiteral("5");
             g.dest.ender.xBairro = QStringLiteral("Aldeota");
             g.dest.ender.endNac.cMun = 2304400;
             g.dest.ender.endNac.UF = QStringLiteral("CE");
             g.dest.ender.endNac.CEP = QStringLiteral("60000000");
             g.dest.email = QStringLiteral("bia@exemplo.com.br");
             g.imovel.inscImobFisc = QStringLiteral("IMOB-1");
             g.imovel.cCIB = QStringLiteral("12345678");
             // The property has both a CIB code and an address. The code wins and the address is
             // left out, which the word "ignorada" among the absent texts proves. This is why
             // conferir does not look for the address.
             g.imovel.ender.xLgr = QStringLiteral("ignorada: há CIB");
             g.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
             g.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
         },
         {"<ns4:CodigoNbs>101011000</ns4:CodigoNbs></ns4:Servico>",
          "<ns4:Art>ART9</ns4:Art><ns4:Endereco><ns4:Endereco>Av. Beira Mar</ns4:Endereco><ns4:Uf>CE</ns4:Uf>"
          "</ns4:Endereco></ns4:ConstrucaoCivil>",
          "<ns4:Destinatario><ns4:CpfCnpj><ns4:Cpf>12345678909</ns4:Cpf></ns4:CpfCnpj><ns4:Nome>Beatriz "
          "Souza",
          "<ns4:Uf>CE</ns4:Uf><ns4:Cep>60000000</ns4:Cep></ns4:Endereco><ns4:Contato>",
          "<ns4:Imovel><ns4:InscImobFisc>IMOB-1</ns4:InscImobFisc><ns4:CodigoCIB>12345678</ns4:CodigoCIB>"
          "</ns4:Imovel>",
          "<ns4:TributosIbsCbs><ns4:GrupoIbsCbs><ns4:CST>000</ns4:CST><ns4:CodigoClassTrib>000001"},
         {"GrupoNFSeReferenciada", "GrupoReeRepRes", "ignorada"},
         [](const TNFSe& n) {
             // These values come from the reread note, so a field that is written but not read, or
             // read into the wrong member, fails here even when the XML fragments match.
             EXPECT_EQ(n.Servico.CodigoNBS, "101011000");
             EXPECT_EQ(n.ConstrucaoCivil.Endereco.Endereco, "Av. Beira Mar");
             EXPECT_EQ(n.ConstrucaoCivil.Endereco.UF, "CE");
             const TIBSCBSDPS& g = n.IBSCBS;
             EXPECT_EQ(g.dest.CNPJCPF, "12345678909");
             EXPECT_EQ(g.dest.xNome, "Beatriz Souza");
             EXPECT_EQ(g.dest.ender.endNac.cMun, 2304400);
             EXPECT_EQ(g.dest.ender.endNac.CEP, "60000000");
             EXPECT_EQ(g.dest.email, "bia@exemplo.com.br");
             EXPECT_EQ(g.imovel.cCIB, "12345678");
             EXPECT_EQ(g.imovel.inscImobFisc, "IMOB-1");
             EXPECT_EQ(g.valores.trib.gIBSCBS.CST, TCSTIBSCBS::cst000);
             EXPECT_EQ(g.valores.trib.gIBSCBS.cClassTrib, "000001");
         }},
        {"an event, an export, two reimbursement documents and a property by its address",
         [](TNFSe& n) {
             TEvento& ev = n.Servico.Evento;
             ev.xNome = QStringLiteral("Festival");
             ev.dtIni = QDateTime(QDate(2024, 7, 1), QTime(0, 0));
             ev.dtFim = QDateTime(QDate(2024, 7, 3), QTime(0, 0));
             ev.idAtvEvt = QStringLiteral("EV-1");
             ev.Endereco.Endereco = QStringLiteral("Praça");
             ev.Endereco.Numero = QStringLiteral("1");
             ev.Endereco.Bairro = QStringLiteral("Centro");
             ev.Endereco.CodigoMunicipio = QStringLiteral("2304400");
             ev.Endereco.UF = QStringLiteral("CE");
             ev.Endereco.CEP = QStringLiteral("60010000");
             TComExterior& x = n.Servico.comExt;
             x.mdPrestacao = TmdPrestacao::mpTransfronteirico;
             x.tpMoeda = 220;
             x.vServMoeda = 50;
             x.mdic = 0;
             TIBSCBSDPS& g = n.IBSCBS;
             // With no CIB code the property is identified by its address, and the address group
             // is then written. This is the other half of the choice tested in the previous case.
             g.imovel.ender.xLgr = QStringLiteral("Rua C");
             g.imovel.ender.nro = QStringLiteral("9");
             g.imovel.ender.xBairro = QStringLiteral("Meireles");
             g.imovel.ender.CodigoMunicipio = 2304400;
             g.imovel.ender.CEP = QStringLiteral("60165000");
             // Only the classification code is set. The CST element must then be missing
             // altogether, as the absent list demands, and not be written with a default.
             g.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
             // The day of the month feeds both the dates and the document number: the first entry
             // gives REC-10 and the second REC-20, so a mix-up between the two documents shows in
             // the checks.
             const std::pair<QDate, double> docs[] = {{QDate(2024, 2, 10), 30.5}, {QDate(2024, 2, 20), 12}};
             for (const auto& [dia, valor] : docs) {
                 TdocumentosCollectionItem* d = g.valores.gReeRepRes.documentos.New();
                 d->docOutro.nDoc = QStringLiteral("REC-") + QString::number(dia.day());
                 d->docOutro.xDoc = QStringLiteral("Recibo");
                 d->dtEmiDoc = QDateTime(dia, QTime(0, 0));
                 // The second date is one day after the issue date on purpose. For the document of
                 // 20 February it becomes 21 February, so swapping the two dates on writing or
                 // reading would be caught.
                 d->dtCompDoc = QDateTime(dia.addDays(1), QTime(0, 0));
                 d->tpReeRepRes = TtpReeRepRes::trrr99;
                 d->vlrReeRepRes = valor;
             }
         },
         {"</ns4:ConstrucaoCivil>", // not written: no building work
          "<ns4:Eventos><ns4:NomeEvento>Festival</ns4:NomeEvento><ns4:DataInicioEvento>2024-07-01"
          "</ns4:DataInicioEvento><ns4:DataFimEvento>2024-07-03</ns4:DataFimEvento>",
          "</ns4:Eventos><ns4:Exportacao><ns4:ModoPrestacao>",
          "<ns4:Imovel><ns4:Endereco><ns4:Endereco>Rua C</ns4:Endereco>",
          "<ns4:Documentos><ns4:DocumentosOutro><ns4:NumeroDocumentoOutro>REC-10</ns4:NumeroDocumentoOutro>",
          "<ns4:DataEmissaoDocumento>2024-02-20</ns4:DataEmissaoDocumento>"},
         {"<ns4:CST>"},
         [](const TNFSe& n) {
             EXPECT_EQ(n.Servico.Evento.xNome, "Festival");
             // Only the date part is compared, because the event's dates are written without a
             // time, as in "2024-07-01".
             EXPECT_EQ(n.Servico.Evento.dtIni.date(), QDate(2024, 7, 1));
             EXPECT_EQ(n.Servico.Evento.dtFim.date(), QDate(2024, 7, 3));
             EXPECT_EQ(n.Servico.Evento.Endereco.CEP, "60010000");
             const TIBSCBSDPS& g = n.IBSCBS;
             EXPECT_EQ(g.imovel.ender.CodigoMunicipio, 2304400);
             EXPECT_EQ(g.imovel.ender.CEP, "60165000");
             const TdocumentosCollection& d = g.valores.gReeRepRes.documentos;
             // An ASSERT, because the lines below index the first two documents and would reach
             // past the end of a shorter list.
             ASSERT_EQ(d.Count(), 2);
             EXPECT_EQ(d[0]->dtEmiDoc.date(), QDate(2024, 2, 10));
             EXPECT_EQ(d[1]->dtCompDoc.date(), QDate(2024, 2, 21));
             EXPECT_EQ(d[1]->tpReeRepRes, TtpReeRepRes::trrr99);
             EXPECT_DOUBLE_EQ(d[0]->vlrReeRepRes, 30.5);
             EXPECT_DOUBLE_EQ(d[1]->vlrReeRepRes, 12);
             EXPECT_EQ(d[1]->docOutro.nDoc, "REC-20");
         }},
        {"a recipient and a supplier without a CPF or CNPJ, an electronic and a municipal document, the "
         "regular taxation and the deferral",
         [](TNFSe& n) {
             TIBSCBSDPS& g = n.IBSCBS;
             // The recipient is identified by a foreign number, so Nif must stand directly after
             // the opening of Destinatario. The absent list makes sure that no CpfCnpj group is
             // written for it.
             g.dest.NIF = QStringLiteral("NIF-77");
             g.dest.xNome = QStringLiteral("Exterior Ltd");
             // Punctuation is dropped on writing: "(85) 3333-4444" goes out as 8533334444. The
             // reread note holds the digits alone, so it is not equal to what was typed here.
             g.dest.fone = QStringLiteral("(85) 3333-4444");
             TgIBSCBS& t = g.valores.trib.gIBSCBS;
             t.CST = TCSTIBSCBS::cst000;
             t.cClassTrib = QStringLiteral("000001");
             t.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
             t.gTribRegular.cClassTribReg = QStringLiteral("000002");
             // Percentages are written with two decimals, so 10 becomes "10.00". The 2.5 below is
             // checked after rereading, which shows that a fraction survives the round trip.
             t.gDif.pDifUF = 10;
             t.gDif.pDifCBS = 2.5;
             TdocumentosCollectionItem* e = g.valores.gReeRepRes.documentos.New();
             e->dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
             // Forty-four digits, the length of an NF-e access key. The repeated digit keeps the
             // key to the right size without describing a real document.
             e->dFeNacional.ChaveDFe = QString(44, QLatin1Char('3'));
             // This supplier has no tax number, only the reason for lacking one, so NaoNif is
             // written in place of an identifier and comes before the name.
             e->fornec.cNaoNIF = TNaoNIF::tnnDispensado;
             e->fornec.xNome = QStringLiteral("Fornecedor A");
             e->dtEmiDoc = e->dtCompDoc = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
             e->tpReeRepRes = TtpReeRepRes::trrr01;
             e->vlrReeRepRes = 7;
             TdocumentosCollectionItem* m = g.valores.gReeRepRes.documentos.New();
             // The second document uses the municipal form while the first is electronic. Both sit
             // in one list, and the checks by index show that their order and kind are kept.
             m->docFiscalOutro.cMunDocFiscal = 2304400;
             m->docFiscalOutro.nDocFiscal = QStringLiteral("55");
             m->docFiscalOutro.xDocFiscal = QStringLiteral("Nota municipal");
             m->dtEmiDoc = m->dtCompDoc = QDateTime(QDate(2024, 3, 2), QTime(0, 0));
             m->tpReeRepRes = TtpReeRepRes::trrr99;
             m->vlrReeRepRes = 3;
         },
         {"<ns4:Destinatario><ns4:Nif>NIF-77</ns4:Nif><ns4:Nome>Exterior Ltd</ns4:Nome><ns4:Contato>"
          "<ns4:Telefone>8533334444</ns4:Telefone></ns4:Contato></ns4:Destinatario>",
          "<ns4:Fornecedor><ns4:NaoNif>1</ns4:NaoNif><ns4:Nome>Fornecedor A</ns4:Nome></ns4:Fornecedor>",
          "<ns4:DocumentosFiscaisOutro><ns4:CodigoMunicipioDocFiscal>2304400</ns4:CodigoMunicipioDocFiscal>",
          "<ns4:GrupoInfoTributacaoRegular><ns4:CodigoSitTribReg>000</ns4:CodigoSitTribReg>",
          "<ns4:GrupoDiferimento><ns4:PercentualDiferimentoIbsUf>10.00</ns4:PercentualDiferimentoIbsUf>"},
         {"<ns4:Destinatario><ns4:CpfCnpj>", "<ns4:Imovel>"},
         [](const TNFSe& n) {
             const TIBSCBSDPS& g = n.IBSCBS;
             EXPECT_EQ(g.dest.NIF, "NIF-77");
             EXPECT_EQ(g.dest.fone, "8533334444");
             const TgIBSCBS& t = g.valores.trib.gIBSCBS;
             EXPECT_EQ(t.gTribRegular.CSTReg, TCSTIBSCBS::cst000);
             EXPECT_EQ(t.gTribRegular.cClassTribReg, "000002");
             EXPECT_DOUBLE_EQ(double(t.gDif.pDifCBS), 2.5);
             const TdocumentosCollection& d = g.valores.gReeRepRes.documentos;
             ASSERT_EQ(d.Count(), 2);
             EXPECT_EQ(d[0]->dFeNacional.tipoChaveDFe, TtipoChaveDFe::tcNFe);
             EXPECT_EQ(d[0]->fornec.cNaoNIF, TNaoNIF::tnnDispensado);
             EXPECT_EQ(d[0]->fornec.xNome, "Fornecedor A");
             EXPECT_EQ(d[1]->docFiscalOutro.cMunDocFiscal, 2304400);
             EXPECT_EQ(d[1]->docFiscalOutro.xDocFiscal, "Nota municipal");
         }},
    };
    for (const Grupos& k : casos) {
        SCOPED_TRACE(k.nome);
        // Empties the list so that the batch holds this case's note alone. It also drops the
        // reread note that the previous pass added at the end of the loop.
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nota();
        k.preencher(n->NFSe());
        // The note is filled before this call, and XmlRps is read after it, so the fragments are
        // checked against the RPS as generated for sending. The step that follows requires the
        // batch to have reached its route.
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        const auto q = aceita(QStringLiteral("Recepcionar"));
        const QString xml = n->XmlRps;
        for (const char* t : k.presentes) {
            // One entry has the opposite sense: exactly this text in presentes means that the
            // building work must be absent. Longer fragments that merely end in the same tag, as
            // in the second case, are not equal to it and are still required to be present.
            if (QLatin1String(t) == QLatin1String("</ns4:ConstrucaoCivil>"))
                EXPECT_FALSE(xml.contains(QLatin1String(t))) << xml.toStdString();
            else
                EXPECT_TRUE(xml.contains(QString::fromUtf8(t))) << t << "\n" << xml.toStdString();
        }
        for (const char* t : k.ausentes)
            EXPECT_FALSE(xml.contains(QString::fromUtf8(t))) << t << "\n" << xml.toStdString();
        // A new, empty note is used for reading, so no value can pass the checks just because it
        // was left over from the note that was filled.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        // A failed read ends the whole test, not just this case, since the checks that follow
        // would be run on an incomplete note.
        ASSERT_TRUE(lida->LerXML(xml));
        k.conferir(lida->NFSe());
    }
}

// A hundred referenced notes are all written, under a group without the types prefix, with the alert of
// the city's maximum; a property with only its street writes no property group.
TEST_F(CidadeFortaleza, ReferencesOverTheMaximumAndAStreetOnlyProperty) {
    TNotaFiscal* n = nota();
    TIBSCBSDPS& g = n->NFSe().IBSCBS;
    g.dest.xNome = QStringLiteral("Beatriz Souza");
    // The recipient has a name and, in place of a number, a reason for having none. The last check
    // of the test reads this reason back.
    g.dest.cNaoNIF = TNaoNIF::tnnDispensado;
    g.imovel.ender.xLgr = QStringLiteral("Rua sem CEP");
    // Each reference is the index padded with zeros to 50 characters: 7 becomes 49 zeros and a 7.
    // The hundred keys are therefore all different and of equal length.
    for (int i = 0; i < 100; ++i)
        g.gRefNFSe.New()->refNFSe = QStringLiteral("%1").arg(i, 50, 10, QLatin1Char('0'));
    g.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
    // The XML is generated directly here, so that the text and its alerts can be examined before
    // anything is sent.
    const QString xml = n->GerarXML();
    EXPECT_EQ(xml.count(QStringLiteral("<ns4:ChaveNFSeReferenciada>")), 100);
    EXPECT_TRUE(xml.contains(QStringLiteral("<GrupoNFSeReferenciada><ns4:ChaveNFSeReferenciada>")))
        << xml.toStdString();
    // Searching for the bare name, without brackets or prefix, catches the group in any form,
    // opening or closing.
    EXPECT_FALSE(xml.contains(QStringLiteral("Imovel"))) << xml.toStdString();
    EXPECT_TRUE(n->Alertas().contains(QStringLiteral("BB02"))) << n->Alertas().toStdString();
    // The alert does not block: the batch goes out and must be accepted with all the references in
    // it. A change that turned the alert into an error would fail at the next line.
    nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
    aceita(QStringLiteral("Recepcionar"));
    TNotaFiscal* lida = nfse->NotasFiscais().New();
    ASSERT_TRUE(lida->LerXML(xml));
    EXPECT_EQ(lida->NFSe().IBSCBS.gRefNFSe.Count(), 100);
    EXPECT_EQ(lida->NFSe().IBSCBS.dest.cNaoNIF, TNaoNIF::tnnDispensado);
}

// A code outside its table is named with its element and its text; the rest of the note is read.
TEST_F(CidadeFortaleza, AnUnknownCodeIsNamedAndTheRestRead) {
    // The note carries a recipient and one complete document, so that there is something to find
    // intact after the code of that document is replaced.
    TNotaFiscal* n = nota();
    TIBSCBSDPS& g = n->NFSe().IBSCBS;
    g.dest.xNome = QStringLiteral("Beatriz Souza");
    g.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
    TdocumentosCollectionItem* d = g.valores.gReeRepRes.documentos.New();
    d->docOutro.nDoc = QStringLiteral("REC-1");
    d->docOutro.xDoc = QStringLiteral("Recibo");
    d->dtEmiDoc = d->dtCompDoc = QDateTime(QDate(2024, 2, 20), QTime(0, 0));
    d->vlrReeRepRes = 7;
    // Reads the note back with 77 as the text of TipoReeRepRes. The checks below cover what must
    // survive: the recipient, the document itself with its amount, and the service amount set by
    // the fixture.
    TNotaFiscal* lida = lerComCodigo(*n, QStringLiteral("TipoReeRepRes"), QStringLiteral("77"));
    const TNFSe& l = lida->NFSe();
    EXPECT_EQ(l.IBSCBS.dest.xNome, "Beatriz Souza");
    ASSERT_EQ(l.IBSCBS.valores.gReeRepRes.documentos.Count(), 1);
    EXPECT_DOUBLE_EQ(l.IBSCBS.valores.gReeRepRes.documentos[0]->vlrReeRepRes, 7);
    EXPECT_EQ(l.Servico.Valores.ValorServicos, 100);
}

// The cancellation: none without a note number; the city's "Sucesso" and instant read; an issuer without
// registration sends no registration element.
TEST_F(CidadeFortaleza, Cancellation) {
    TInfCancelamento semNumero;
    // A cancellation without a number is stopped inside the component with X108. The loop over the
    // simulator's requests then confirms that nothing was sent to the cancellation route.
    nfse->CancelarNFSe(semNumero);
    EXPECT_EQ(codigos(nfse->WebService().CancelaNFSe().Erros()), QStringList{QStringLiteral("X108")});
    for (const auto& q : sim->requisicoes())
        EXPECT_NE(q.operacao, QStringLiteral("Cancelar"));

    struct Resposta {
        const char* sucesso;
        const char* esperado;
    };
    // Three answers are tried: "true" becomes "True", while "false" and an empty element both
    // become "False". An empty Sucesso thus counts as a refusal and brings X230, like an explicit
    // one.
    for (const Resposta& k : {Resposta{"true", "True"}, Resposta{"false", "False"}, Resposta{"", "False"}}) {
        SCOPED_TRACE(k.sucesso);
        // The answer has to be installed before CancelarNFSe is called, because the call sends the
        // request and reads the reply. The instant is present in all three answers, so it is
        // checked for refusals too.
        responderCom(
            QStringLiteral("Cancelar"),
            resposta(QStringLiteral("CancelarNfseResposta"),
                     QStringLiteral("<ns3:Sucesso>") + QString::fromLatin1(k.sucesso) +
                         QStringLiteral("</ns3:Sucesso><ns3:DataHora>2024-03-07T09:15:00</ns3:DataHora>")));
        TInfCancelamento c;
        c.NumeroNFSe = QStringLiteral("901");
        nfse->CancelarNFSe(c);
        TNFSeCancelaNFSeResponse& r = nfse->WebService().CancelaNFSe();
        // A refusal without the city's reasons is no success either.
        EXPECT_EQ(codigos(r.Erros()),
                  k.esperado == QLatin1String("True") ? QStringList() : QStringList{"X230"})
            << textos(r.Erros());
        // The result keeps the city's flag as normalised text and not as a boolean, hence the
        // comparison with "True" and "False".
        EXPECT_EQ(r.RetCancelamento().Sucesso, k.esperado);
        // Without an offset the instant is the clock of the city's state (Ceará).
        EXPECT_EQ(r.RetCancelamento().DataHora,
                  QDateTime(QDate(2024, 3, 7), QTime(9, 15), QTimeZone("America/Fortaleza")));
    }

    // Placed last because the change stays in the configuration: any cancellation added after this
    // line would also go out without the registration.
    nfse->Configuracoes().Geral().Emitente.InscMun.clear();
    TInfCancelamento c;
    c.NumeroNFSe = QStringLiteral("902");
    nfse->CancelarNFSe(c);
    const auto q = aceita(QStringLiteral("Cancelar"));
    // Searches the message for the element's name, so an empty element would fail as well as a
    // filled one.
    EXPECT_FALSE(q.dados.contains(QStringLiteral("InscricaoMunicipal"))) << q.dados.toStdString();
}

// The city's answers to the RPS query and the bad ones: the note stored for its RPS; the city's refusal as
// its own error; a server's HTML page or a cut answer one clear error each, nothing stored; another RPS's
// note stored as a note of its own, never as the one asked for.
TEST_F(CidadeFortaleza, RpsQueryAnswers) {
    // Local to this test and unrelated to the Caso of the operations' table, whose name it hides
    // here. The two flags tell apart the note that was asked for and a valid note of another RPS.
    struct Caso {
        const char* nome;
        std::string corpo;
        int status;
        QStringList codigos; // the answer's errors; empty: none expected
        bool guardada;       // the note of RPS 15 holds its NFS-e
        bool outra = false;  // the other RPS's note is stored, as its own
    };
    // Kept in a variable because it serves twice: whole as the good answer, and cut to its first
    // half as a reply that breaks off before its closing tags.
    const std::string certa = resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("901", "15"));
    const std::vector<Caso> casos = {
        {"its note", certa, 200, {}, true},
        {"the city's refusal",
         resposta(QStringLiteral("ConsultarNfseRpsResposta"),
                  QStringLiteral("<ns3:ListaMensagemRetorno><ns4:MensagemRetorno><ns4:Codigo>E10</ns4:Codigo>"
                                 "<ns4:Mensagem>RPS não encontrado</ns4:Mensagem></ns4:MensagemRetorno>"
                                 "</ns3:ListaMensagemRetorno>")),
         200,
         {QStringLiteral("E10")},
         false},
        {"an HTML error page",
         "<html><body><h1>500 Internal Server Error</h1></body></html>",
         500,
         {},
         false},
        {"a cut answer", certa.substr(0, certa.size() / 2), 200, {}, false},
        {"another RPS's note",
         resposta(QStringLiteral("ConsultarNfseRpsResposta"), compNfse("905", "16")),
         200,
         {},
         false,
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        // The list starts with one local note, so the test can show both that a good answer leaves
        // a single note and that a bad one does not put the city's note there.
        nota();
        responderCom(QStringLiteral("ConsultarNFSePorRps"), k.corpo, k.status);
        // RPS 15, series A, type 1: the same series and type that compNfse writes, so the answers
        // for 15 and 16 differ from the request in the number alone.
        nfse->ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A"), QStringLiteral("1"));
        TNFSeConsultaNFSeporRpsResponse& r = nfse->WebService().ConsultaNFSeporRps();
        // Three outcomes: a valid note, its own or another's, brings no error; a refusal brings
        // exactly the city's codes; an unreadable reply brings exactly one error, whose code is
        // left open but whose description must not be blank.
        if (k.guardada || k.outra)
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        else if (!k.codigos.isEmpty())
            EXPECT_EQ(codigos(r.Erros()), k.codigos) << textos(r.Erros());
        else {
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_FALSE(r.Erros()[0]->Descricao.trimmed().isEmpty());
        }
        // The query's list holds the note of the RPS asked for, or nothing.
        QStringList guardadas;
        // Joins the NFS-e XML of all the notes in the list, so the markers are found wherever a
        // note was stored. CV901 belongs to the note of RPS 15 and CV905 to that of RPS 16.
        for (int i = 0; i < nfse->NotasFiscais().Count(); ++i)
            guardadas << nfse->NotasFiscais()[i]->XmlNfse();
        EXPECT_EQ(guardadas.join(QString()).contains(QStringLiteral("CV901")), k.guardada)
            << guardadas.join(QString()).toStdString();
        EXPECT_EQ(guardadas.join(QString()).contains(QStringLiteral("CV905")), k.outra)
            << guardadas.join(QString()).toStdString();
        // A note numbered 905 must keep RPS 16. This catches the other note's data being laid over
        // the local one while the RPS asked for stays in place. The loop checks nothing if 905 is
        // missing, which the line above covers.
        for (int i = 0; i < nfse->NotasFiscais().Count(); ++i)
            if (nfse->NotasFiscais()[i]->NFSe().Numero == QLatin1String("905"))
                EXPECT_EQ(nfse->NotasFiscais()[i]->NFSe().IdentificacaoRps.Numero, "16");
        // Exactly one note may remain, so the answer must not leave a second entry beside the
        // local one. The fixture's note has no NBS code, so finding it shows that the data came
        // from the city's answer.
        if (k.guardada) {
            ASSERT_EQ(nfse->NotasFiscais().Count(), 1);
            EXPECT_EQ(nfse->NotasFiscais()[0]->NFSe().Servico.CodigoNBS, "101011000");
        }
    }
}
