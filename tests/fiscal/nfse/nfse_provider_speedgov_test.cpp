// SpeedGov against the simulated city of its fixture folder: each operation an "nfse" element with an empty
// action, the fixed header and the message as CDATA, every message in its namespace under the city's root;
// the RPS with the national and tax-reform groups written and read back; the note query by number or a whole
// period; the city's answers and the bad ones a user meets.

#include "nota_abrasf_fixture.h"
#include "provedor_municipal_fixture.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_speedgov.h"

using namespace talvex::nfse;
using namespace talvex::nfse::teste;
using namespace RUVeNFSeXConversao;
using talvex::nfse::providers::TRUVeNFSeProviderSpeedGov;

namespace {

const QString kRaizSpeedGov = QStringLiteral("http://ws.cidade-teste.example/speedgov");
// Bound to the ns2 prefix of the answers that resposta() builds. The requests use other
// namespaces, under the city's root, so a change here touches what is read and not what is sent.
const QString kAbrasfSpeedGov = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

// Set-up shared by all the SpeedGov tests below. nota() is public because the request functions in
// the parameter table are free functions that get the fixture by reference and could not call a
// protected member.
class CidadeSpeedGov : public CidadeDoProvedor {
public:
    // Hides the base's nota() and adds the issuer's state. The state decides the offset written in
    // DhEmi: with CE the national-group case expects -03:00. The tests then find the same note as
    // the first of the component's list, so they clear that list before calling this more than
    // once.
    TNotaFiscal* nota() {
        TNotaFiscal* n = CidadeDoProvedor::nota();
        n->NFSe().Prestador.Endereco.UF = QStringLiteral("CE");
        return n;
    }

protected:
    void SetUp() override {
        // The base set-up has to come first, because montar() works on what it prepares.
        CidadeDoProvedor::SetUp();
        prov = montar<TRUVeNFSeProviderSpeedGov>(QStringLiteral("TRUVeNFSeProviderSpeedGov"),
                                                 QStringLiteral("nfse/ABRASF/1.00"));
    }
    // The city's answer: the operation's answer element holding "return" with the message escaped.
    static std::string resposta(const QString& elemento, const QString& conteudo) {
        // Escaping turns the message into plain text inside "return", so the envelope stays
        // well-formed whatever the message holds. The truncated case relies on this: its inner XML
        // is cut in the middle of Protocolo, yet the SOAP around it still parses and the failure
        // appears only when the message itself is read.
        return envelopeResposta(QStringLiteral("ns2:") + elemento + QStringLiteral("Response"),
                                QStringLiteral("xmlns:ns2=\"") + kAbrasfSpeedGov + QLatin1Char('"'),
                                QStringLiteral("<return>") + conteudo.toHtmlEscaped() +
                                    QStringLiteral("</return>"));
    }
    std::shared_ptr<TRUVeNFSeProviderSpeedGov> prov;
};

// One row of the operations table: the call to make, the route it must reach and the text its
// message must hold. The call is a plain function pointer, so its lambda can capture nothing and
// works only on the fixture and component passed in.
struct CasoSpeedGov {
    const char* nome;
    void (*pedido)(CidadeSpeedGov&, TRUVeNFSeX&);
    // Name handed to aceita() to fetch the request. The query by number and the query by period
    // share one route, so only their parts tell them apart.
    const char* rota;
    // Each part is looked for on its own: element order is fixed inside one part, but not between
    // two parts.
    std::vector<const char*> partes; // in the message, as sent
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoSpeedGov. Without it a failing case would be shown as a dump of the struct's bytes instead
// of its name.
void PrintTo(const CasoSpeedGov& c, std::ostream* os) {
    *os << c.nome;
}

// WithParamInterface is added to the fixture because TestWithParam would bring a second
// ::testing::Test base. GoogleTest builds a new fixture object for each row, so a row starts from
// a new SetUp and not from the previous row's state.
class OperacoesSpeedGov : public CidadeSpeedGov, public ::testing::WithParamInterface<CasoSpeedGov> {};

} // namespace

// Every operation as the city takes it: the "nfse" element, an empty action, the fixed header as CDATA in
// "header" and the message in its own namespace as CDATA in "parameters", the inner groups in none.
TEST_P(OperacoesSpeedGov, TheRequestAsTheCityTakesIt) {
    const CasoSpeedGov& k = GetParam();
    // Both objects are passed because the batch row needs the fixture to create a note; the other
    // rows use the component alone.
    k.pedido(*this, *nfse);
    const auto q = aceita(QString::fromLatin1(k.rota));
    EXPECT_EQ(q.soapAction, "");
    // The header is checked in the whole envelope, where its CDATA markers are visible. The
    // expected text runs from the header element through the opening of the parameters CDATA, so
    // nothing may stand between the two.
    const QString corpo = QString::fromStdString(q.body);
    EXPECT_TRUE(corpo.contains(QStringLiteral(
        "<header><![CDATA[<cabecalho xmlns=\"http://ws.cidade-teste.example/speedgov/cabecalho_v1.xsd\" "
        "versao=\"1\"><versaoDados xmlns=\"\">1</versaoDados></cabecalho>]]></header><parameters><![CDATA[")))
        << q.body;
    // These are checked in the message rather than the envelope. Entities appear as the message
    // has them, since CDATA adds no second level of escaping.
    for (const char* p : k.partes)
        EXPECT_TRUE(q.dados.contains(QString::fromUtf8(p))) << p << "\n" << q.dados.toStdString();
}

// In these rows the root element declares the operation's own namespace and its direct children
// step out of it with an empty xmlns, so dropping that attribute would move them into the root's
// namespace. The query by number also fixes a conversion: "000123" is asked for and 123 is sent.
INSTANTIATE_TEST_SUITE_P(
    Casos, OperacoesSpeedGov,
    ::testing::Values(
        CasoSpeedGov{"the batch",
                     [](CidadeSpeedGov& c, TRUVeNFSeX& x) {
                         // The batch is built from the notes in the list, so one must exist before
                         // Emitir. The other rows need none: they use their arguments plus the
                         // issuer's CNPJ and registration, which come from the set-up.
                         c.nota();
                         x.Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
                     },
                     "Recepcionar",
                     {"<EnviarLoteRpsEnvio "
                      "xmlns=\"http://ws.cidade-teste.example/speedgov/enviar_lote_rps_envio_v1.xsd\">"
                      "<LoteRps xmlns=\"\"",
                      "<ListaRps><Rps><InfRps", "<Signature"}},
        CasoSpeedGov{
            "the batch situation",
            [](CidadeSpeedGov&, TRUVeNFSeX& x) {
                // The angle brackets test the escaping: PROT<7> must go as PROT&lt;7&gt;, because
                // the CDATA content is itself an XML document. The expected text is the whole
                // message from root to closing tag, so the batch number given as second argument
                // must not appear in it.
                x.ConsultarSituacao(QStringLiteral("PROT<7>"), QStringLiteral("7"));
            },
            "ConsultarSituacao",
            {"<ConsultarSituacaoLoteRpsEnvio xmlns=\"http://ws.cidade-teste.example/speedgov/"
             "consultar_situacao_lote_rps_envio_v1.xsd\" "
             "xmlns:tipos=\"http://ws.cidade-teste.example/speedgov/"
             "tipos_v1.xsd\"><Prestador xmlns=\"\"><Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123"
             "</InscricaoMunicipal></Prestador><Protocolo xmlns=\"\">PROT&lt;7&gt;</Protocolo>"
             "</ConsultarSituacaoLoteRpsEnvio>"}},
        CasoSpeedGov{"the batch query",
                     [](CidadeSpeedGov&, TRUVeNFSeX& x) {
                         x.ConsultarLoteRps(QStringLiteral("PROT-7"), QStringLiteral("7"));
                     },
                     "ConsultarLote",
                     {"<ConsultarLoteRpsEnvio "
                      "xmlns=\"http://ws.cidade-teste.example/speedgov/consultar_lote_rps_envio_v1.xsd\" "
                      "xmlns:tipos=",
                      "<Protocolo xmlns=\"\">PROT-7</Protocolo>"}},
        CasoSpeedGov{"the RPS query",
                     [](CidadeSpeedGov&, TRUVeNFSeX& x) {
                         // The ampersand in the series must be sent as &amp;. Number, series and
                         // type have to come in that order, with the identification before the
                         // Prestador group.
                         x.ConsultarNFSePorRps(QStringLiteral("15"), QStringLiteral("A&B"),
                                               QStringLiteral("1"));
                     },
                     "ConsultarNFSePorRps",
                     {"<IdentificacaoRps xmlns=\"\"><Numero>15</Numero><Serie>A&amp;B</Serie><Tipo>1</Tipo>"
                      "</IdentificacaoRps><Prestador xmlns=\"\"><Cnpj>12345678000195</Cnpj>"}},
        CasoSpeedGov{
            "the note query by number",
            [](CidadeSpeedGov&, TRUVeNFSeX& x) { x.ConsultarNFSePorNumero(QStringLiteral("000123")); },
            "ConsultarNFSe",
            {"<ConsultarNfseEnvio "
             "xmlns=\"http://ws.cidade-teste.example/speedgov/consultar_nfse_envio_v1.xsd\" "
             "xmlns:tipos=\"http://ws.cidade-teste.example/speedgov/tipos_v1.xsd\"><Prestador "
             "xmlns=\"\"><Cnpj>"
             "12345678000195</Cnpj><InscricaoMunicipal>123</InscricaoMunicipal></Prestador><NumeroNfse "
             "xmlns=\"\">123</NumeroNfse></ConsultarNfseEnvio>"}},
        CasoSpeedGov{"the note query by period",
                     [](CidadeSpeedGov&, TRUVeNFSeX& x) {
                         // Only the dates are sent: midnight of 1 March becomes 2024-03-01, with
                         // no time part.
                         x.ConsultarNFSePorPeriodo(QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                                   QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
                     },
                     "ConsultarNFSe",
                     {"</Prestador><PeriodoEmissao "
                      "xmlns=\"\"><DataInicial>2024-03-01</DataInicial><DataFinal>2024-03-31"
                      "</DataFinal></PeriodoEmissao></ConsultarNfseEnvio>"}},
        CasoSpeedGov{
            "the cancellation",
            [](CidadeSpeedGov&, TRUVeNFSeX& x) {
                // Number and code are all the caller gives here. The CNPJ, registration and
                // municipality code expected in IdentificacaoNfse come from the set-up.
                TInfCancelamento c;
                c.NumeroNFSe = QStringLiteral("901");
                c.CodCancelamento = QStringLiteral("1");
                x.CancelarNFSe(c);
            },
            "Cancelar",
            {"<CancelarNfseEnvio "
             "xmlns=\"http://ws.cidade-teste.example/speedgov/cancelar_nfse_envio_v1.xsd\">"
             "<Pedido xmlns=\"\"><InfPedidoCancelamento",
             "<IdentificacaoNfse><Numero>901</Numero><Cnpj>12345678000195</Cnpj><InscricaoMunicipal>123"
             "</InscricaoMunicipal><CodigoMunicipio>9999999</CodigoMunicipio></IdentificacaoNfse>"
             "<CodigoCancelamento>1</CodigoCancelamento>",
             "<Signature"}}));

// The queries the city does not serve, and a period without one of its ends, are refused before anything
// is sent, naming what is missing.
TEST_F(CidadeSpeedGov, QueriesTheCityCannotTakeAreRefusedUnsent) {
    // A refused call and a fragment its error must contain. The three rows share the code X001, so
    // this fragment is what tells one refusal from another.
    struct RecusaSpeedGov {
        const char* nome;
        void (*pedido)(TRUVeNFSeX&);
        const char* texto;
    };
    const RecusaSpeedGov casos[] = {
        {"a range", [](TRUVeNFSeX& x) { x.ConsultarNFSePorFaixa(QStringLiteral("1"), QStringLiteral("9")); },
         "não implementado"},
        {"a period without its end",
         [](TRUVeNFSeX& x) {
             // A default-constructed QDateTime is null, which is how a caller leaves out one end
             // of the period.
             x.ConsultarNFSePorPeriodo(QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime());
         },
         "DataFinal"},
        {"a period without its start",
         [](TRUVeNFSeX& x) {
             x.ConsultarNFSePorPeriodo(QDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
         },
         "DataInicial"},
    };
    // The rows run on one component, and each expects exactly one error. The query therefore has
    // to drop the previous call's errors before adding its own.
    for (const RecusaSpeedGov& k : casos) {
        SCOPED_TRACE(k.nome);
        // Counted before the call, so that the comparison at the end of the loop shows the refusal
        // came before any request reached the simulator.
        const auto antes = sim->requisicoes().size();
        k.pedido(*nfse);
        TNFSeConsultaNFSeResponse& r = nfse->WebService().ConsultaNFSe();
        // A fatal assertion, because the next lines index the first error and must not run on an
        // empty list.
        ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
        EXPECT_EQ(r.Erros()[0]->Codigo, "X001");
        EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.texto))) << textos(r.Erros());
        EXPECT_EQ(sim->requisicoes().size(), antes);
    }
}

// The RPS groups: each case's elements as the city writes them, and the groups read back equal.
TEST_F(CidadeSpeedGov, RpsGroupsWrittenAndReadBack) {
    // One row of the RPS groups: how to change the fixture's note, then the fragments the XML must
    // and must not hold. A row that gives no last list leaves it empty, and nothing is then
    // checked for absence.
    struct GruposSpeedGov {
        const char* nome;
        void (*preencher)(TNFSe&);
        std::vector<const char*> presentes, ausentes;
    };
    const auto reforma = [](TNFSe& n) {
        // The place of issue switches the DadosDPS group on: the first row leaves it empty and
        // expects no such group, while the rows that look inside DadosDPS set it.
        n.cLocEmi = QStringLiteral("2307650");
        n.verAplic = QStringLiteral("Talvex 1");
        n.Servico.CodigoServicoNacional = QStringLiteral("010101");
        // The enumerations are written as codes: this one as OpSimpNac 3, the regime below as
        // RegApTribSN 1, and a non-optant as OpSimpNac 1.
        n.OptanteSN = TOptanteSN::osnOptanteMEEPP;
        n.RegimeApuracaoSN = TRegimeApuracaoSN::raFederaisMunicipalpeloSN;
        n.IBSCBS.cIndOp = QStringLiteral("100301");
        n.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
        n.IBSCBS.valores.trib.gIBSCBS.cClassTrib = QStringLiteral("000001");
        // These amounts are used twice. State 10 plus municipal 2.5 gives IBSValorTotal 12.50, and
        // each also goes alone to pTotTribEst 10.00 and pTotTribMun 2.50; the CBS value 7.25
        // becomes pTotTribFed.
        n.IBSCBS.valores.ValorIbsEstadual = 10;
        n.IBSCBS.valores.ValorIbsMunicipal = 2.5;
        n.IBSCBS.valores.ValorCbs = 7.25;
        // The place of incidence is kept under infNFSe and not with the other IBSCBS fields of the
        // note, although the RPS carries it as well.
        n.infNFSe.IBSCBS.cLocalidadeIncid = 2307650;
        n.infNFSe.IBSCBS.xLocalidadeIncid = QStringLiteral("Caucaia");
    };
    const std::vector<GruposSpeedGov> casos = {
        {"no cLocEmi, no PIS/COFINS",
         [](TNFSe&) {},
         {"<ItemListaServico>1401</ItemListaServico>",
          "<DataCompetencia>2024-03-01</DataCompetencia></InfRps>"},
         {"DadosDPS", "ControleIBSCBS", "<IBSCBS>", "CSTPisCofins", "pTotTrib", "Destinatario"}},
        {"the national and tax-reform groups, IBS 10.00 + 2.50",
         reforma,
         {"<DadosDPS><TpEmit>1</TpEmit><TpAmb>2</TpAmb><DhEmi>2024-03-05T10:20:30-03:00</DhEmi>",
          "<OpSimpNac>3</OpSimpNac><RegApTribSN>1</RegApTribSN><serie>A</serie><nDPS>15</nDPS>"
          "<dCompet>2024-03-01</dCompet></DadosDPS>",
          "<ControleIBSCBS><FinNFSe>0</FinNFSe>", "<CIndOp>100301</CIndOp><CST>000</CST>",
          "<IBSValorTotal>12.50</IBSValorTotal>",
          "<LocalidadeIncidenciaCod>2307650</LocalidadeIncidenciaCod><LocalidadeIncidenciaNome>Caucaia",
          "<pTotTribFed>7.25</pTotTribFed><pTotTribEst>10.00</pTotTribEst><pTotTribMun>2.50</pTotTribMun>"},
         {"CSTPisCofins"}},
        {"not an optant: no RegApTribSN",
         [](TNFSe& n) {
             // Set so that DadosDPS is written at all; otherwise RegApTribSN would be missing for
             // a different reason than the one tested. OpSimpNac must then be followed directly by
             // serie.
             n.cLocEmi = QStringLiteral("2307650");
             n.OptanteSN = TOptanteSN::osnNaoOptante;
         },
         {"<OpSimpNac>1</OpSimpNac><serie>"},
         {"RegApTribSN"}},
        {"PIS/COFINS with no base of their own",
         [](TNFSe& n) {
             // With no PIS/COFINS base given, the ISS base takes its place: 100 here becomes
             // BaseCalculoPisCofins 100.00.
             n.Servico.Valores.BaseCalculo = 100;
             // The note's enumeration and the city's code differ: cstPis01 is expected as
             // CSTPisCofins 2.
             n.Servico.Valores.CSTPis = RUVeNFSeXConversao::TCSTPis::cstPis01;
             n.Servico.Valores.AliquotaPis = 0.65;
         },
         {"<CSTPisCofins>2</CSTPisCofins><BaseCalculoPisCofins>100.00</BaseCalculoPisCofins>"
          "<TipoRetencaoPisCofins>"}},
        {"PIS/COFINS with a base equal to the ISS one",
         [](TNFSe& n) {
             // Equal bases must not make the writer drop the PIS/COFINS one: 80.00 is still
             // expected. No CST is set in this row, and the code expected is 0.
             n.Servico.Valores.BaseCalculo = 80;
             n.Servico.Valores.BaseCalculoPisCofins = 80;
             n.Servico.Valores.AliquotaCofins = 3;
         },
         {"<CSTPisCofins>0</CSTPisCofins><BaseCalculoPisCofins>80.00</BaseCalculoPisCofins>"}},
        {"the service's codes: the CNAE in digits, the national ones after the place of service",
         [](TNFSe& n) {
             // Punctuation is stripped, so 62.01-5/01 goes as 6201501. The municipal code below is
             // kept as text, which preserves the leading zero of 0107.
             n.Servico.CodigoCnae = QStringLiteral("62.01-5/01");
             n.Servico.CodigoTributacaoMunicipio = QStringLiteral("0107");
             n.Servico.CodigoNBS = QStringLiteral("115011000");
             // Goes to xDescServ. Discriminacao keeps the fixture's own text, so the two
             // descriptions must not be swapped.
             n.Servico.Descricao = QStringLiteral("Suporte");
             n.Servico.CodigoInterContr = QStringLiteral("C-9");
         },
         {"<ItemListaServico>1401</ItemListaServico><CodigoCnae>6201501</CodigoCnae>"
          "<CodigoTributacaoMunicipio>0107</CodigoTributacaoMunicipio><Discriminacao>Conserto;de "
          "motor</Discriminacao>"
          "<CodigoMunicipio>3550308</CodigoMunicipio><cNBS>115011000</cNBS><xDescServ>Suporte</xDescServ>"
          "<cIntContrib>C-9</cIntContrib></Servico>"}},
        {"a recipient once, with its address, after DadosDPS",
         [](TNFSe& n) {
             // Needed for the order check: the expected text starts at the closing tag of
             // DadosDPS, with Destinatario right after it.
             n.cLocEmi = QStringLiteral("2307650");
             TDadosdaPessoa& d = n.IBSCBS.dest;
             d.CNPJCPF = QStringLiteral("12345678909");
             d.xNome = QStringLiteral("Bia & Filhos");
             d.ender.xLgr = QStringLiteral("Rua B");
             d.ender.nro = QStringLiteral("5");
             d.ender.xBairro = QStringLiteral("Centro");
             d.ender.DescricaoMunicipio = QStringLiteral("Caucaia");
             d.ender.UF = QStringLiteral("CE");
             d.ender.endNac.CEP = QStringLiteral("61900000");
             d.ender.endNac.cMun = 2307650;
             // The country is read from the foreign half of the address even though the postal
             // code and city come from the national half, so this recipient fills both.
             d.ender.endExt.cPais = 1058;
         },
         {"</DadosDPS><Destinatario><CnpjCpf>12345678909</CnpjCpf><Nome>Bia &amp; Filhos</Nome>"
          "<Logradouro>Rua B</Logradouro>",
          "<Cidade>Caucaia</Cidade><UF>CE</UF><CEP>61900000</CEP><CodMunicipio>2307650</CodMunicipio>"
          "<CodPais>1058</CodPais></Destinatario>"}},
        {"a recipient without a taker document: no CnpjCpf",
         [](TNFSe& n) {
             // Undoes the document the loop sets before calling this function. With the taker's
             // document empty, CnpjCpf is expected nowhere in the XML, even though the recipient
             // has a number of its own.
             n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             n.IBSCBS.dest.CNPJCPF = QStringLiteral("12345678909");
             n.IBSCBS.dest.xNome = QStringLiteral("Bia");
         },
         {"<Destinatario><Nome>Bia</Nome></Destinatario>"},
         {"CnpjCpf"}},
    };
    for (const GruposSpeedGov& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        TNotaFiscal* n = nota();
        // Set before the row's function runs, so that a row can still clear it.
        n->NFSe().Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
        k.preencher(n->NFSe());
        const QString xml = n->GerarXML();
        for (const char* p : k.presentes)
            EXPECT_TRUE(xml.contains(QString::fromUtf8(p))) << p << "\n" << xml.toStdString();
        for (const char* p : k.ausentes)
            EXPECT_FALSE(xml.contains(QString::fromUtf8(p))) << p << "\n" << xml.toStdString();
        // If the name occurs anywhere, its opening tag must occur exactly once; otherwise not at
        // all. A group written in two places fails here even when each copy is correct.
        EXPECT_EQ(xml.count(QStringLiteral("<Destinatario>")),
                  xml.contains(QStringLiteral("Destinatario")) ? 1 : 0);
        // Read back: every group written is the note's again.
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        // Read into a new note, so the values compared below come from the XML and not from the
        // note that wrote it.
        lida->LerXML(xml);
        const TNFSe& a = n->NFSe();
        const TNFSe& b = lida->NFSe();
        EXPECT_EQ(b.cLocEmi, a.cLocEmi);
        // The option travels inside DadosDPS, which is absent without a place of issue. In that
        // case the value is compared with itself and so not checked.
        EXPECT_EQ(b.OptanteSN, a.cLocEmi.isEmpty() ? b.OptanteSN : a.OptanteSN);
        EXPECT_EQ(b.IBSCBS.cIndOp, a.IBSCBS.cIndOp);
        EXPECT_EQ(b.IBSCBS.valores.trib.gIBSCBS.CST, a.IBSCBS.valores.trib.gIBSCBS.CST);
        EXPECT_EQ(b.IBSCBS.valores.ValorIbsEstadual, a.IBSCBS.valores.ValorIbsEstadual);
        EXPECT_EQ(b.IBSCBS.valores.ValorIbsMunicipal, a.IBSCBS.valores.ValorIbsMunicipal);
        EXPECT_EQ(b.infNFSe.IBSCBS.cLocalidadeIncid, a.infNFSe.IBSCBS.cLocalidadeIncid);
        EXPECT_EQ(b.infNFSe.IBSCBS.xLocalidadeIncid, a.infNFSe.IBSCBS.xLocalidadeIncid);
        EXPECT_EQ(b.IBSCBS.dest.xNome, a.IBSCBS.dest.xNome);
        EXPECT_EQ(b.IBSCBS.dest.ender.DescricaoMunicipio, a.IBSCBS.dest.ender.DescricaoMunicipio);
        EXPECT_EQ(b.IBSCBS.dest.ender.endNac.cMun, a.IBSCBS.dest.ender.endNac.cMun);
        EXPECT_EQ(b.IBSCBS.dest.ender.endExt.cPais, a.IBSCBS.dest.ender.endExt.cPais);
        // The issue instant also comes back through DadosDPS, from DhEmi, and lands in
        // DataEmissaoRps.
        if (!a.cLocEmi.isEmpty())
            EXPECT_EQ(b.DataEmissaoRps, a.DataEmissao);
    }
}

// A returned note: its groups under InfNfse read; an empty series and competence keep the note's; a code
// outside its table is an error naming element and code, the rest of the note read.
TEST_F(CidadeSpeedGov, ReturnedNoteGroupsRead) {
    // Builds a returned note around the two groups that vary. The IBSCBS group stays fixed and
    // comes after them.
    const auto nfseCom = [](const QString& dps, const QString& controle) {
        return QStringLiteral(
                   "<CompNfse xmlns=\"http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd\"><Nfse><InfNfse>"
                   "<Numero>901</Numero><CodigoVerificacao>CV1</CodigoVerificacao>"
                   "<DataEmissao>2024-03-06T08:00:00</DataEmissao>"
                   "<IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps>"
                   "<Competencia>2024-03-01T00:00:00</Competencia>"
                   "<Servico><Valores><ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido>"
                   "</Valores><ItemListaServico>1401</ItemListaServico><Discriminacao>X</Discriminacao>"
                   "<CodigoMunicipio>2307650</CodigoMunicipio></"
                   "Servico><PrestadorServico><IdentificacaoPrestador>"
                   "<Cnpj>12345678000195</Cnpj></IdentificacaoPrestador></PrestadorServico>") +
               dps + controle +
               QStringLiteral("<IBSCBS><IBSUFValor>10.00</IBSUFValor><LocalidadeIncidenciaCod>2307650"
                              "</LocalidadeIncidenciaCod><LocalidadeIncidenciaNome>Caucaia"
                              "</LocalidadeIncidenciaNome></IBSCBS></InfNfse></Nfse></CompNfse>");
    };
    const QString dps = QStringLiteral(
        "<DadosDPS><TpEmit>1</TpEmit><DhEmi>2024-03-05T10:20:30.250-03:00</DhEmi><CLocEmi>2307650</CLocEmi>"
        "<OpSimpNac>1</OpSimpNac><serie></serie><dCompet></dCompet></DadosDPS>");
    TNotaFiscal* n = nfse->NotasFiscais().New();
    n->LerXML(nfseCom(dps, QStringLiteral("<ControleIBSCBS><FinNFSe>0</FinNFSe><CIndOp>100301</CIndOp>"
                                          "</ControleIBSCBS>")));
    const TNFSe& x = n->NFSe();
    EXPECT_EQ(x.Numero, "901");
    EXPECT_EQ(x.cLocEmi, "2307650");
    EXPECT_EQ(x.IdentificacaoRps.Serie, "A");
    EXPECT_EQ(x.Competencia.date(), QDate(2024, 3, 1));
    // Taken from DhEmi and not from the note's own DataEmissao, which is a day later. The fraction
    // .250 becomes 250 ms, and the clock time is kept as written, without conversion by the
    // offset.
    EXPECT_EQ(x.DataEmissaoRps, QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 250)));
    EXPECT_EQ(x.IBSCBS.cIndOp, "100301");
    EXPECT_EQ(x.IBSCBS.valores.ValorIbsEstadual, 10);
    EXPECT_EQ(x.infNFSe.IBSCBS.xLocalidadeIncid, "Caucaia");

    TNotaFiscal* m = nfse->NotasFiscais().New();
    // A try block rather than EXPECT_THROW, because the message has to be inspected: it must name
    // the element and quote the code 7.
    try {
        m->LerXML(nfseCom(dps, QStringLiteral("<ControleIBSCBS><FinNFSe>7</FinNFSe><CIndOp>100301</CIndOp>"
                                              "</ControleIBSCBS>")));
        // Reached only if the reader accepted the unknown code.
        ADD_FAILURE() << "lido sem aviso";
    } catch (const std::exception& e) {
        const QString t = QString::fromUtf8(e.what());
        EXPECT_TRUE(t.contains(QStringLiteral("FinNFSe")) && t.contains(QStringLiteral("\"7\""))) << e.what();
    }
    // CIndOp stands after the bad FinNFSe, so finding it here shows that the reader went on to the
    // later elements and raised the error afterwards, leaving the note filled.
    EXPECT_EQ(m->NFSe().IBSCBS.cIndOp, "100301");
}

// The city's answers: a receipt, an error list, and the bad ones a user meets (an HTML page, a truncated
// answer) as one clear error.
TEST_F(CidadeSpeedGov, AnswersRead) {
    struct RespostaSpeedGov {
        const char* nome;
        std::string corpo;
        const char* protocolo;
        // Null means that no error is expected; any other value is text that the single error must
        // contain.
        const char* erro;
    };
    const RespostaSpeedGov casos[] = {
        {"a receipt",
         resposta(QStringLiteral("RecepcionarLoteRps"),
                  QStringLiteral("<EnviarLoteRpsResposta><NumeroLote>7</NumeroLote><DataRecebimento>"
                                 "2024-03-05T10:21:00</DataRecebimento><Protocolo>PROT-77</Protocolo>"
                                 "</EnviarLoteRpsResposta>")),
         "PROT-77", nullptr},
        {"an error list",
         resposta(QStringLiteral("RecepcionarLoteRps"),
                  QStringLiteral("<EnviarLoteRpsResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>E10"
                                 "</Codigo><Mensagem>RPS já informado</Mensagem></MensagemRetorno>"
                                 "</ListaMensagemRetorno></EnviarLoteRpsResposta>")),
         "", "RPS já informado"},
        {"a truncated answer",
         resposta(QStringLiteral("RecepcionarLoteRps"),
                  QStringLiteral("<EnviarLoteRpsResposta><Protocolo>P")),
         "", ""},
    };
    for (const RespostaSpeedGov& k : casos) {
        SCOPED_TRACE(k.nome);
        nfse->NotasFiscais().Clear();
        nota();
        // The answer must be in place before Emitir, which makes the request at once.
        responderCom(QStringLiteral("Recepcionar"), k.corpo);
        nfse->Emitir(QStringLiteral("7"), TmodoEnvio::meLoteAssincrono, false);
        TNFSeEmiteResponse& r = nfse->WebService().Emite();
        EXPECT_EQ(r.Protocolo, QString::fromUtf8(k.protocolo))
            << r.ArquivoRetorno.toStdString() << textos(r.Erros());
        if (k.erro) {
            ASSERT_EQ(r.Erros().Count(), 1) << textos(r.Erros());
            EXPECT_TRUE(r.Erros()[0]->Descricao.contains(QString::fromUtf8(k.erro))) << textos(r.Erros());
        } else {
            EXPECT_EQ(r.Erros().Count(), 0) << textos(r.Erros());
        }
    }
    // The page comes with status 200, so the HTTP status does not reveal the failure; it has to be
    // recognised from the content.
    responderCom(QStringLiteral("ConsultarSituacao"), "<html><body>Manutenção</body></html>", 200,
                 "text/html");
    nfse->ConsultarSituacao(QStringLiteral("PROT-7"), QStringLiteral("7"));
    TNFSeConsultaSituacaoResponse& s = nfse->WebService().ConsultaSituacao();
    EXPECT_FALSE(s.Sucesso);
    EXPECT_GE(s.Erros().Count(), 1);
}

// "DhEmi" carries the offset the issuer's state had at that moment, from the time-zone data, whatever the
// machine's zone.
TEST_F(CidadeSpeedGov, IssueInstantCarriesTheStateOffset) {
    struct Instante {
        const char* uf;
        QDate dia;
        const char* esperado;
    };
    // A fixed offset per state would fail here. SP is expected at -02:00 because January 2018 fell
    // in daylight saving time, and AC at -04:00 because the state used that offset in 2012, before
    // it went back to -05:00.
    const Instante casos[] = {
        {"CE", QDate(2024, 3, 5), "<DhEmi>2024-03-05T10:20:30-03:00</DhEmi>"},
        {"AM", QDate(2024, 3, 5), "<DhEmi>2024-03-05T10:20:30-04:00</DhEmi>"},
        {"SP", QDate(2018, 1, 10), "<DhEmi>2018-01-10T10:20:30-02:00</DhEmi>"},
        {"AC", QDate(2012, 6, 1), "<DhEmi>2012-06-01T10:20:30-04:00</DhEmi>"},
    };
    for (const Instante& k : casos) {
        SCOPED_TRACE(k.uf);
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota()->NFSe();
        // Without a place of issue there is no DadosDPS, and so no DhEmi to look at.
        n.cLocEmi = QStringLiteral("2307650");
        n.Prestador.Endereco.UF = QString::fromLatin1(k.uf);
        // The date carries no offset of its own. The time stays 10:20:30 in every row and only the
        // suffix changes with the state and the day.
        n.DataEmissao = QDateTime(k.dia, QTime(10, 20, 30));
        const QString xml = nfse->NotasFiscais()[0]->GerarXML();
        EXPECT_TRUE(xml.contains(QString::fromLatin1(k.esperado))) << xml.toStdString();
    }
}

// The INI form carries the city's keys and the IBS/CBS values and reads them back equal, under the C and the
// Brazilian locale alike.
TEST_F(CidadeSpeedGov, IniFormReadBackUnderEachLocale) {
    for (const char* local : {"C", "pt_BR"}) {
        SCOPED_TRACE(local);
        // The default locale belongs to the whole process. Under pt_BR a number formatted through
        // it takes a decimal comma, and this would break the INI text and its reading.
        QLocale::setDefault(QLocale(QString::fromLatin1(local)));
        nfse->NotasFiscais().Clear();
        TNFSe& n = nota()->NFSe();
        n.cLocEmi = QStringLiteral("2307650");
        n.verAplic = QStringLiteral("Talvex 1");
        n.Servico.Valores.tribMun.tribISSQN = TtribISSQN::tiImunidade;
        n.IBSCBS.valores.IbsEstadual = 0.1;
        n.IBSCBS.valores.ValorIbsEstadual = 10;
        n.IBSCBS.valores.ValorIbsMunicipal = 2.5;
        // Large enough to reveal a thousands separator as well as a decimal comma: the INI must
        // hold 1234.56, not 1.234,56.
        n.IBSCBS.valores.ValorCbs = 1234.56;
        const QString ini = nfse->NotasFiscais()[0]->GerarNFSeIni();
        EXPECT_TRUE(ini.contains(QStringLiteral("ValorCbs=1234.56"))) << ini.toStdString();
        TNotaFiscal* lida = nfse->NotasFiscais().New();
        ASSERT_TRUE(lida->LerArqIni(ini));
        const TNFSe& b = lida->NFSe();
        EXPECT_EQ(b.cLocEmi, "2307650");
        EXPECT_EQ(b.verAplic, "Talvex 1");
        EXPECT_EQ(b.Servico.Valores.tribMun.tribISSQN, TtribISSQN::tiImunidade);
        // 0.1 has no exact binary form, so the values that went through text are compared with a
        // tolerance of a few units in the last place.
        EXPECT_DOUBLE_EQ(b.IBSCBS.valores.IbsEstadual, 0.1);
        EXPECT_DOUBLE_EQ(b.IBSCBS.valores.ValorIbsMunicipal, 2.5);
        EXPECT_DOUBLE_EQ(b.IBSCBS.valores.ValorCbs, 1234.56);
    }
    // Puts the C locale in place again so that tests run later in the same process do not inherit
    // pt_BR.
    QLocale::setDefault(QLocale::c());
}
