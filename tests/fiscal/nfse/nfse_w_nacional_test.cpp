// The national DPS writer: the identifier and the access key, whole DPS documents of both layouts checked
// against their layout's schema, and one table of the layout's edge cases, each document also checked
// against the schema.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/schema_cache.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/tabela_cidades.h"
#include "nfse_xml_test_util.h"
#include "platform/base/eruve_exception.h"
#include "platform/crypto/certificate.h"
#include "test_paths.h"

#include "qstring_print.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace escritor_nacional_teste {

// The national provider's codes for the two converters the DPS takes from its provider.
class ProvedorNacional : public teste::ProvedorRoteirizado {
public:
    // The argument is ignored, so the regime in the document is 0 whatever the note says, and the
    // expected texts do not depend on a real provider's table.
    QString RegimeEspecialTributacaoToStr(TnfseRegimeEspecialTributacao) override {
        return QStringLiteral("0");
    }
    // Shows up as tpDedRed 1 in the row with three deduction documents.
    QString tpDedRedToStr(TtpDedRed) override { return QStringLiteral("1"); }
};

// The schema's complaints about a whole DPS; empty when valid.
QString errosDPS(const QByteArray& xml, TVersaoNFSe versao) {
    // ve100 selects the first layout's schema; any other version is checked against 1.01.
    const QString arquivo = talvex::test::schemaPath(
        versao == TVersaoNFSe::ve100 ? QStringLiteral("nfse/nacional/v1.00/DPS_v1.00.xsd")
                                     : QStringLiteral("nfse/nacional/v1.01/DPS_v1.01.xsd"));
    QString erro;
    int codigo = 0;
    // A schema that cannot be loaded comes back as a text that is not empty, so the caller's
    // comparison with empty fails and the document does not pass unchecked. Text that does not
    // parse as XML is treated the same way.
    auto schema = talvex::dfe::schemaCompilado(arquivo, erro, codigo);
    if (!schema)
        return QStringLiteral("schema: ") + erro;
    // XML_PARSE_NONET forbids network access while parsing. The document belongs to this function
    // from here on and is released by xmlFreeDoc below.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("não é XML");
    QString mensagens;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema->schema());
    // libxml2 takes a plain C function pointer, and a lambda converts to one only without
    // captures, so the string travels through the context argument. Each message is appended, so a
    // document with several errors reports them together.
    xmlSchemaSetValidStructuredErrors(
        v, [](void* ctx, xmlError* e) { *static_cast<QString*>(ctx) += QString::fromUtf8(e->message); },
        &mensagens);
    // The returned code is not used: the outcome is the collected text, which stays empty when no
    // error was reported.
    xmlSchemaValidateDoc(v, doc);
    // Released before the document and, as the schema handle is still in scope, before the
    // compiled schema that it refers to.
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    return mensagens;
}

// A complete note of a Brazilian provider and taker.
void preencher(TNFSe& n) {
    // The identifier pads both values: 23 becomes 000000000000023 on fifteen digits, and the
    // series 1 becomes 00001.
    n.IdentificacaoRps.Numero = QStringLiteral("23");
    n.IdentificacaoRps.Serie = QStringLiteral("1");
    // This value has no offset of its own, so the writer adds one from the zone configuration: it
    // comes out as 10:20:30-03:00 under the mode that escrever sets.
    n.DataEmissaoRps = QDateTime(QDate(2026, 3, 5), QTime(10, 20, 30));
    n.Competencia = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    n.verAplic = QStringLiteral("Talvex 1.0");
    // The punctuation is dropped in writing: this becomes 12345678000195, and the taker's CPF
    // becomes 12345678909.
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12.345.678/0001-95");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("123");
    n.Prestador.RazaoSocial = QStringLiteral("Prestadora Ltda");
    // The provider's name and address are filled although a DPS issued by the provider leaves them
    // out; the rows in which the taker issues need them.
    n.Prestador.Endereco.Endereco = QStringLiteral("Rua B");
    n.Prestador.Endereco.Numero = QStringLiteral("1");
    n.Prestador.Endereco.Bairro = QStringLiteral("Centro");
    n.Prestador.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    n.Prestador.Endereco.UF = QStringLiteral("SP");
    n.Prestador.Endereco.CEP = QStringLiteral("01001000");
    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("123.456.789-09");
    t.RazaoSocial = QStringLiteral("Ana & Cia");
    t.Endereco.Endereco = QStringLiteral("Rua A");
    t.Endereco.Numero = QStringLiteral("10");
    t.Endereco.Bairro = QStringLiteral("Centro");
    t.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    t.Endereco.CEP = QStringLiteral("01001-000");
    n.Servico.CodigoMunicipio = QStringLiteral("3550308");
    n.Servico.ItemListaServico = QStringLiteral("010101");
    // The semicolon marks a line break. With the provider's QuebradeLinha set to a bar, the
    // written text is Conserto|de motor.
    n.Servico.Discriminacao = QStringLiteral("Conserto;de motor");
    n.Servico.Valores.ValorServicos = 100;
    n.Servico.Valores.tribMun.pAliq = 2;
}

// Copies of what a test looks at once the writer is gone. An empty erros means that the schema
// accepted the document.
struct Escrita {
    QByteArray xml;
    QStringList alertas;
    QString erros;
};

Escrita escrever(TVersaoNFSe versao, const std::function<void(TNFSe&)>& ajuste = {}) {
    // The offset of the issuer's state, not of the machine running the tests.
    TTimeZoneConf& zona = RUVeDFeUtil::TimeZoneConfGlobal();
    // A copy, because zona is a reference to the global configuration that the next line changes.
    // It is written back after the document is done, so that other tests find the mode they had.
    const TTimeZoneConf antes = zona;
    zona.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    // Provider and note are declared before the writer, which refers to both, and so they outlive
    // it.
    ProvedorNacional p;
    p.geral.Identificador = QStringLiteral("Id");
    p.geral.QuebradeLinha = QStringLiteral("|");
    p.msgDados.LoteRps.xmlns = QString::fromLatin1(teste::kNamespaceNFSe);
    TNFSe n;
    preencher(n);
    // Runs on the completed note, so a row states just its difference from the standard case.
    if (ajuste)
        ajuste(n);
    TNFSeW_PadraoNacional w(p);
    w.NFSe = &n;
    w.VersaoNFSe = versao;
    // Comes out as tpAmb 2 in the document.
    w.Ambiente = TRUVeTipoAmbiente::taHomologacao;
    // Leads the DPS identifier as its first seven digits, unless the note fills cLocEmi, which
    // then takes its place.
    w.CodMunEmit = 3550308;
    EXPECT_TRUE(w.GerarXml());
    Escrita e;
    e.xml = w.Document().Xml();
    e.alertas = w.ListaDeAlertas();
    e.erros = errosDPS(e.xml, versao);
    zona = antes;
    return e;
}

TEST(EscritorNacional, IdentifierOfTheDPS) {
    // The identifier has 42 characters: 7 of city, 1 for the kind of document, 14 of document, 5
    // of series and 15 of number. MontarIdDPS returns it without the DPS prefix that the Id of
    // infDPS carries.
    struct Caso {
        const char* documento;
        const char* serie;
        const char* numero;
        const char* esperado;
    };
    // The kind is 2 for a CNPJ and 1 for a CPF. A CPF has 11 digits and is padded to 14, so
    // 123.456.789-09 becomes 00012345678909. The expected texts are split at the field boundaries,
    // and the compiler joins adjacent literals into one.
    const Caso casos[] = {
        {"12.345.678/0001-95", "1", "23",
         "3550308"
         "2"
         "12345678000195"
         "00001"
         "000000000000023"},
        {"123.456.789-09", "1", "23",
         "3550308"
         "1"
         "00012345678909"
         "00001"
         "000000000000023"},
        // A series over five characters keeps its first five.
        {"12345678000195", "ABCDEFG", "7",
         "3550308"
         "2"
         "12345678000195"
         "ABCDE"
         "000000000000007"},
        // No issuer document: zeros of a CNPJ.
        {"", "1", "1",
         "3550308"
         "2"
         "00000000000000"
         "00001"
         "000000000000001"},
    };
    for (const Caso& c : casos) {
        const QString id =
            TNFSeW_PadraoNacional::MontarIdDPS(QStringLiteral("3550308"), QString::fromUtf8(c.documento),
                                               QString::fromUtf8(c.serie), QString::fromUtf8(c.numero));
        EXPECT_EQ(id, QString::fromUtf8(c.esperado)) << c.documento;
    }
}

TEST(EscritorNacional, AccessKeyCheckDigit) {
    // Remainders 0 and 1 give 0; 10 gives 1.
    const std::pair<const char*, int> digitos[] = {{"0", 0}, {"6", 0}, {"5", 1}, {"1", 9}, {"12", 4}};
    // Digits are weighted from the right starting at 2, the sum is taken modulo 11, and the check
    // digit is 11 less the remainder. So 5 gives 10 and the digit 1, while 12 gives 2*2 + 1*3 = 7
    // and the digit 4. For 6 the sum is 12 and the remainder 1; the 10 that results does not fit
    // one digit and becomes 0.
    for (const auto& [numero, digito] : digitos)
        EXPECT_EQ(TNFSeW_PadraoNacional::DigitoModulo11(QString::fromLatin1(numero)), digito) << numero;

    // The arguments are the city, a one-digit code that is copied as it is, the document, the
    // number, the date and the national sequence. No sequence is passed here, and the key then has
    // 000000001 in its place.
    const QString chave = TNFSeW_PadraoNacional::MontarIdNFSe(
        QStringLiteral("3550308"), QStringLiteral("1"), QStringLiteral("123.456.789-09"),
        QStringLiteral("23"), QDateTime(QDate(2026, 3, 5), QTime(10, 0)), QString());
    // Fatal, because the first 49 characters and the last one are the body and the check digit
    // only in a key of 50.
    ASSERT_EQ(chave.size(), 50);
    // The parts add up to 7 + 1 + 1 + 14 + 13 + 4 + 9 = 49 digits. The second single digit is the
    // kind of document, 1 for this CPF, and 2603 is the year and month of 5 March 2026.
    EXPECT_EQ(chave.left(49), QStringLiteral("3550308") + QStringLiteral("1") + QStringLiteral("1") +
                                  QStringLiteral("00012345678909") + QStringLiteral("0000000000023") +
                                  QStringLiteral("2603") + QStringLiteral("000000001"));
    EXPECT_EQ(chave.right(1).toInt(), TNFSeW_PadraoNacional::DigitoModulo11(chave.left(49)));
}

TEST(EscritorNacional, CompleteDPSIsValidUnderEachLayout) {
    for (TVersaoNFSe v : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        const Escrita e = escrever(v);
        EXPECT_EQ(e.erros, QString()) << e.xml.constData();
        EXPECT_TRUE(e.alertas.isEmpty()) << qPrintable(e.alertas.join(QLatin1Char('\n')));
        // The Id is the prefix DPS followed by the 42 characters that MontarIdDPS builds. The text
        // runs on through tpAmb and dhEmi, so their order is checked along with their values.
        EXPECT_TRUE(
            e.xml.contains("<infDPS Id=\"DPS355030821234567800019500001000000000000023\"><tpAmb>2</tpAmb>"
                           "<dhEmi>2026-03-05T10:20:30-03:00</dhEmi>"))
            << e.xml.constData();
        EXPECT_TRUE(e.xml.contains("<xDescServ>Conserto|de motor</xDescServ>")) << e.xml.constData();
        EXPECT_TRUE(e.xml.contains("<xNome>Ana &amp; Cia</xNome>")) << e.xml.constData();
    }
    // Each layout's own order of the municipal tax.
    EXPECT_TRUE(escrever(TVersaoNFSe::ve100).xml.contains("<pAliq>2.00</pAliq><tpRetISSQN>1</tpRetISSQN>"));
    EXPECT_TRUE(escrever(TVersaoNFSe::ve101).xml.contains("<tpRetISSQN>1</tpRetISSQN><pAliq>2.00</pAliq>"));
}

// Each case changes the complete note; the document must stay valid under its layout's schema, hold every
// text of `tem` and none of `naoTem`.
TEST(EscritorNacional, EdgeCasesOfTheLayout) {
    using N = TNFSe;
    // ajuste edits the complete note. A null alerta demands a document that is valid and raises no
    // alert at all; a given one demands that text among the alerts and waives the schema check.
    struct Caso {
        const char* nome;
        TVersaoNFSe versao;
        std::function<void(N&)> ajuste;
        std::vector<const char*> tem;
        std::vector<const char*> naoTem;
        const char* alerta = nullptr;
    };
    // New adds an item to the note's collection and returns a pointer to it, which is used just to
    // fill it in. The documents are numbered from 1, so a request for three ends with NF 3. The
    // rows capture this helper by reference, which holds because they run inside the same test.
    auto docs = [](N& n, int quantos) {
        for (int i = 0; i < quantos; ++i) {
            TDocDeducaoCollectionItem* d = n.Servico.Valores.DocDeducao.New();
            d->nDocFisc = QStringLiteral("NF %1").arg(i + 1);
            d->dtEmiDoc = QDateTime(QDate(2026, 2, 1), QTime(0, 0));
            d->vDedutivelRedutivel = 10;
            d->vDeducaoReducao = 5;
        }
    };
    const TVersaoNFSe v1 = TVersaoNFSe::ve101;
    // The rows do not influence each other, because escrever builds a new note, provider and
    // writer for each of them.
    const Caso casos[] = {
        {"the provider issuing carries neither its name nor its address",
         v1,
         [](N&) {},
         {"<prest><CNPJ>12345678000195</CNPJ><IM>123</IM><regTrib>"},
         {"Prestadora Ltda", "<xLgr>Rua B"}},
        {"the taker issuing: the provider's name and address",
         v1,
         [](N& n) { n.tpEmit = TtpEmit::teTomador; },
         {"<xNome>Prestadora Ltda</xNome><end><endNac><cMun>3550308</cMun><CEP>01001000</CEP></endNac>"
          "<xLgr>Rua B</xLgr>",
          "<tpEmit>2</tpEmit>"},
         {}},
        {"a provider's city without CEP still has its national group",
         v1,
         [](N& n) {
             // The taker has to issue for the provider's address to be written. Without a CEP the
             // endNac group stays, with the city and an empty CEP element, and the alert names the
             // field.
             n.tpEmit = TtpEmit::teTomador;
             n.Prestador.Endereco.CEP.clear();
         },
         {"<end><endNac><cMun>3550308</cMun><CEP></CEP></endNac><xLgr>Rua B</xLgr>"},
         {},
         "CEP"},
        {"a taker with a CPF and no name is written, the name's absence alerted",
         v1,
         [](N& n) { n.Tomador.RazaoSocial.clear(); },
         {"<toma><CPF>12345678909</CPF><xNome></xNome>"},
         {},
         "xNome"},
        {"a taker with NIF abroad",
         v1,
         [](N& n) {
             // Clearing CpfCnpj lets the NIF take the place of the document, and a cleared city
             // together with a foreign country selects endExt. The numeric country 1600 is written
             // as the two letters CN.
             TDadosTomador& t = n.Tomador;
             t.IdentificacaoTomador.CpfCnpj.clear();
             t.IdentificacaoTomador.Nif = QStringLiteral("A-77");
             t.Endereco.CodigoMunicipio.clear();
             t.Endereco.CodigoPais = 1600; // China
             t.Endereco.CEP = QStringLiteral("100000");
             t.Endereco.xMunicipio = QStringLiteral("Pequim");
             t.Endereco.UF = QStringLiteral("Pequim");
         },
         {"<toma><NIF>A-77</NIF>", "<endExt><cPais>CN</cPais><cEndPost>100000</cEndPost>"},
         {"<endNac>"}},
        {"a taker with neither document says why",
         v1,
         [](N& n) {
             // The standard note has no NIF, so with CpfCnpj cleared the reason is what remains to
             // identify the taker; tnnDispensado is written as 1.
             n.Tomador.IdentificacaoTomador.CpfCnpj.clear();
             n.Tomador.IdentificacaoTomador.cNaoNIF = TNaoNIF::tnnDispensado;
         },
         {"<toma><cNaoNIF>1</cNaoNIF>"},
         {}},
        {"a deduction rate wins over a deduction value",
         v1,
         [](N& n) {
             // Both fields are filled, which makes this a test of precedence: the rate 5 is
             // written as pDR 5.00, and the value 100 leaves no vDR behind.
             n.Servico.Valores.AliquotaDeducoes = 5;
             n.Servico.Valores.ValorDeducoes = 100;
         },
         {"<vDedRed><pDR>5.00</pDR></vDedRed>"},
         {"<vDR>"}},
        {"three deduction documents",
         v1,
         [&](N& n) { docs(n, 3); },
         {"<vDedRed><documentos><docDedRed><nDocFisc>NF 1</nDocFisc><tpDedRed>1</tpDedRed>"
          "<dtEmiDoc>2026-02-01</dtEmiDoc>",
          "<nDocFisc>NF 3</nDocFisc>"},
         {}},
        {"a deduction document with both keys writes the NFS-e's",
         v1,
         [&](N& n) {
             // docs has also given the item the number NF 1, so three references compete. chNFSe
             // wins, and neither chNFe nor nDocFisc may be written. The winning key has fifty
             // digits, since this row's document is checked against the schema too.
             docs(n, 1);
             n.Servico.Valores.DocDeducao[0]->chNFSe = QString(50, QLatin1Char('1'));
             n.Servico.Valores.DocDeducao[0]->chNFe = QString(44, QLatin1Char('2'));
         },
         {"<docDedRed><chNFSe>1111"},
         {"<chNFe>", "<nDocFisc>"}},
        {"MEI without federal taxes",
         v1,
         [](N& n) { n.OptanteSN = TOptanteSN::osnOptanteMEI; },
         {"<opSimpNac>2</opSimpNac>"},
         {"<tribFed>", "<regApTribSN>"}},
        {"a federal retention of a provider outside the Simples",
         v1,
         [](N& n) { n.Servico.Valores.tribFed.vRetCP = 0.4; },
         {"<opSimpNac>1</opSimpNac>", "<tribFed><vRetCP>0.40</vRetCP></tribFed>"},
         {}},
        {"the series keeps its leading zeros",
         v1,
         [](N& n) { n.IdentificacaoRps.Serie = QStringLiteral("00007"); },
         {"<serie>00007</serie>", "Id=\"DPS3550308212345678000195000070000000000000"},
         {}},
        {"the identifier's city is cLocEmi",
         v1,
         [](N& n) { n.cLocEmi = QStringLiteral("3304557"); },
         {"<infDPS Id=\"DPS3304557212345678000195", "<cLocEmi>3304557</cLocEmi>"},
         {}},
        {"an instant read with its offset keeps it",
         v1,
         [](N& n) {
             // The offset of four hours behind UTC is part of this value and has to survive,
             // although the issuer's state would give -03:00. The standard note, whose time has no
             // offset, is the counterpart.
             n.DataEmissaoRps = QDateTime(QDate(2026, 3, 5), QTime(9, 20, 30), Qt::OffsetFromUTC, -4 * 3600);
         },
         {"<dhEmi>2026-03-05T09:20:30-04:00</dhEmi>"},
         {}},
        {"ME/EPP: regime of the Simples and its percentage",
         v1,
         [](N& n) { n.OptanteSN = TOptanteSN::osnOptanteMEEPP; },
         {"<opSimpNac>3</opSimpNac><regApTribSN>1</regApTribSN>", "<totTrib><pTotTribSN>0.00</pTotTribSN>"},
         {}},
        {"CST 08 holds only the CST",
         v1,
         [](N& n) { n.Servico.Valores.tribFed.CST = TCST::cst08; },
         {"<tribFed><piscofins><CST>08</CST></piscofins></tribFed>"},
         {"<vBCPisCofins>"}},
        {"no currency, no foreign trade", v1, [](N& n) { n.Servico.comExt.tpMoeda = 0; }, {}, {"<comExt>"}},
        {"currency 5 goes as three digits",
         v1,
         [](N& n) {
             // A currency of 0 drops the whole comExt group, as the row before shows. 5 opens it
             // and is padded to 005.
             n.Servico.comExt.tpMoeda = 5;
             n.Servico.comExt.vServMoeda = 20;
         },
         {"<tpMoeda>005</tpMoeda><vServMoeda>20.00</vServMoeda>"},
         {}},
        {"a work without code: its CIB on eight digits",
         v1,
         [](N& n) { n.ConstrucaoCivil.Cib = 1234; },
         {"<obra><cCIB>00001234</cCIB></obra>"},
         {}},
        {"a work abroad: endExt without a country",
         v1,
         [](N& n) {
             // The country has to be set because it selects the foreign form of the address, but
             // its code is not written here, unlike in the taker's endExt.
             TEndereco& e = n.ConstrucaoCivil.Endereco;
             e.CodigoPais = 1600;
             e.CEP = QStringLiteral("100000");
             e.xMunicipio = QStringLiteral("Pequim");
             e.UF = QStringLiteral("Pequim");
             e.Endereco = QStringLiteral("Rua X");
             e.Numero = QStringLiteral("1");
             e.Bairro = QStringLiteral("Y");
         },
         {"<obra><end><endExt><cEndPost>100000</cEndPost>"},
         {"<cPais>"}},
        {"an event in Brazil with its UF goes by CEP",
         v1,
         [](N& n) {
             // Country 1058 with the state SP has to come out as a domestic address: the CEP
             // without its hyphen, 01001000, and no endExt.
             TEvento& ev = n.Servico.Evento;
             ev.xNome = QStringLiteral("Feira");
             ev.dtIni = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
             ev.dtFim = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
             ev.Endereco.UF = QStringLiteral("SP");
             ev.Endereco.CodigoPais = 1058;
             ev.Endereco.CEP = QStringLiteral("01001-000");
             ev.Endereco.Endereco = QStringLiteral("Rua X");
             ev.Endereco.Numero = QStringLiteral("1");
             ev.Endereco.Bairro = QStringLiteral("Y");
         },
         {"<atvEvento><xNome>Feira</xNome><dtIni>2026-03-01</dtIni><dtFim>2026-03-02</dtFim><end>"
          "<CEP>01001000</CEP>"},
         {"<endExt>"}},
        {"100 order items are all written, the maximum alerted",
         v1,
         [](N& n) {
             // One more than the maximum of 99 named in the alert. The items are numbered from 1
             // to 100, so finding 100 right before the end of the group shows that the list was
             // not cut.
             for (int i = 0; i < 100; ++i)
                 n.Servico.infoCompl.gItemPed.New()->xItemPed = QString::number(i + 1);
         },
         {"<gItemPed><xItemPed>1</xItemPed>", "<xItemPed>100</xItemPed></gItemPed>"},
         {},
         "Máximo 99"},
        {"the first layout: rental, event named desc, no order",
         TVersaoNFSe::ve100,
         [](N& n) {
             // extensao brings the lsadppu group here, while the next row fills the same field
             // under the later layout and gets none. The event's name goes into desc and its
             // identifier into id. xPed is filled but left out, and xInfComp beside it is written.
             n.Servico.Locacao.extensao = QStringLiteral("12");
             n.Servico.Locacao.nPostes = 3;
             n.Servico.Evento.xNome = QStringLiteral("Feira");
             n.Servico.Evento.dtIni = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
             n.Servico.Evento.dtFim = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
             n.Servico.Evento.idAtvEvt = QStringLiteral("EV1");
             n.Servico.infoCompl.xPed = QStringLiteral("P1");
             n.Servico.infoCompl.xInfComp = QStringLiteral("obs");
         },
         {"<lsadppu><categ>", "<extensao>12</extensao><nPostes>3</nPostes></lsadppu>",
          "<atvEvento><desc>Feira</desc>", "<id>EV1</id>", "<infoCompl><xInfComp>obs</xInfComp>"},
         {"<xPed>", "<cMotivoEmisTI>"}},
        {"the later layout has no rental",
         v1,
         [](N& n) { n.Servico.Locacao.extensao = QStringLiteral("12"); },
         {},
         {"<lsadppu>"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const Escrita e = escrever(c.versao, c.ajuste);
        const QString alertas = e.alertas.join(QLatin1Char('\n'));
        // The rows with an alert write an empty CEP, an empty name or one item too many, so
        // validity is asked just of the rows without one.
        if (!c.alerta)
            EXPECT_EQ(e.erros, QString()) << e.xml.constData();
        for (const char* t : c.tem)
            EXPECT_TRUE(e.xml.contains(t)) << t << "\n" << e.xml.constData();
        for (const char* t : c.naoTem)
            EXPECT_FALSE(e.xml.contains(t)) << t << "\n" << e.xml.constData();
        // An alert that a row does not announce is a failure too, so a new alert in the writer
        // shows up here.
        if (c.alerta)
            EXPECT_TRUE(alertas.contains(QString::fromUtf8(c.alerta))) << qPrintable(alertas);
        else
            EXPECT_TRUE(alertas.isEmpty()) << qPrintable(alertas);
    }
}

// What the schema or a rule of the layout does not let the DPS hold is refused naming the group, never
// dropped or changed.
TEST(EscritorNacional, RefusalsNameTheGroup) {
    // grupo is a path that has to appear in the exception's message; ajuste turns the complete
    // note into one that breaks a rule of that group.
    struct Caso {
        const char* grupo;
        std::function<void(TNFSe&)> ajuste;
    };
    // Leaves an address with a street but with neither city nor country, so it can be written
    // neither as national nor as foreign.
    const auto semCidade = [](TEndereco& e) {
        e.CodigoMunicipio.clear();
        e.CodigoPais = 0;
        e.Endereco = QStringLiteral("Rua C");
    };
    // The series is held to stricter rules here than in MontarIdDPS, which cuts a long one to five
    // characters: GerarXml refuses letters (A1), six digits (123456) and an empty series.
    const Caso casos[] = {
        {"trib/tribFed",
         [](TNFSe& n) {
             // A MEI without federal taxes is written without tribFed, as the table of edge cases
             // shows. Here a retention is filled in, and in the next row a CST; leaving the group
             // out would lose a value that the note declares.
             n.OptanteSN = TOptanteSN::osnOptanteMEI;
             n.Servico.Valores.tribFed.vRetCP = 0.4;
         }},
        {"trib/tribFed",
         [](TNFSe& n) {
             n.OptanteSN = TOptanteSN::osnOptanteMEI;
             n.Servico.Valores.tribFed.CST = TCST::cst01;
         }},
        {"infDPS/serie", [](TNFSe& n) { n.IdentificacaoRps.Serie = QStringLiteral("A1"); }},
        {"infDPS/serie", [](TNFSe& n) { n.IdentificacaoRps.Serie = QStringLiteral("123456"); }},
        {"infDPS/serie", [](TNFSe& n) { n.IdentificacaoRps.Serie.clear(); }},
        {"toma/end", [&](TNFSe& n) { semCidade(n.Tomador.Endereco); }},
        {"interm/end",
         [&](TNFSe& n) {
             // The standard note has no intermediary, so a name and a document are filled in to
             // give the address a group to belong to.
             n.Intermediario.RazaoSocial = QStringLiteral("Corretora");
             n.Intermediario.Identificacao.CpfCnpj = QStringLiteral("11222333000181");
             semCidade(n.Intermediario.Endereco);
         }},
        {"prest/end",
         [&](TNFSe& n) {
             // With the provider issuing, its address is left out and there would be nothing to
             // refuse, so the taker has to issue.
             n.tpEmit = TtpEmit::teTomador;
             semCidade(n.Prestador.Endereco);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        // The writer is built here and not through escrever because GerarXml is expected to throw,
        // and the exception is caught around that call.
        ProvedorNacional p;
        p.msgDados.LoteRps.xmlns = QString::fromLatin1(teste::kNamespaceNFSe);
        TNFSe n;
        preencher(n);
        c.ajuste(n);
        TNFSeW_PadraoNacional w(p);
        w.NFSe = &n;
        w.VersaoNFSe = TVersaoNFSe::ve101;
        w.CodMunEmit = 3550308;
        try {
            w.GerarXml();
            // Reached when GerarXml returns, that is, when the document was written and not
            // refused. It is printed to show what came out.
            ADD_FAILURE() << "written: " << w.Document().Xml().constData();
        } catch (const ERUVeException& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.grupo))) << qPrintable(e.Message());
        }
    }
}

// The NFS-e tree around the DPS: its key and constants, where each layout puts the free text, the benefit
// computed, the withheld total, and the two empty-identifier switches.
TEST(EscritorNacional, NFSeTreeOfEachLayout) {
    using N = TNFSe;
    using W = TNFSeW_PadraoNacional;
    // ajuste also receives the writer, because the identifier switches and NrOcorrtpAmb belong to
    // it and not to the note. It runs twice per row on the same note, so it may assign values but
    // must not add items to a collection.
    struct Caso {
        const char* nome;
        TVersaoNFSe versao;
        std::function<void(N&, W&)> ajuste;
        std::vector<const char*> tem;
        std::vector<const char*> naoTem;
    };
    const TVersaoNFSe v1 = TVersaoNFSe::ve101;
    const Caso casos[] = {
        {"the later layout: the constants, emit, the values, the free text after them, the DPS last",
         v1,
         [](N& n, W&) {
             // Neither a benefit nor an amount withheld is filled, so vCalcBM and vTotalRet must
             // be absent. The net value 98 is the service's 100 less the ISS of 2, entered by
             // hand.
             n.OutrasInformacoes = QStringLiteral("Obs");
             n.Servico.Valores.ValorLiquidoNfse = 98;
             n.Servico.Valores.ValorIss = 2;
         },
         {"<NFSe xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infNFSe "
          "Id=\"NFS35503081212345678000195",
          "<xLocEmi>Sao Paulo</xLocEmi><xLocPrestacao>Sao Paulo</xLocPrestacao><nNFSe>23</nNFSe>"
          "<cLocIncid>3550308</cLocIncid><xLocIncid>Sao Paulo</xLocIncid>",
          "<ambGer>1</ambGer><tpEmis>2</tpEmis><cStat>100</cStat><tpAmb>2</tpAmb>"
          "<dhProc>2026-03-05T10:20:30-03:00</dhProc><nDFSe>23</nDFSe>"
          "<emit><CNPJ>12345678000195</CNPJ><IM>123</IM><xNome>Prestadora Ltda</xNome><enderNac>"
          "<xLgr>Rua B</xLgr><nro>1</nro><xBairro>Centro</xBairro><cMun>3550308</cMun><UF>SP</UF>"
          "<CEP>01001000</CEP></enderNac></emit>",
          "<tpBM>1</tpBM><vISSQN>2.00</vISSQN><vLiq>98.00</vLiq></valores><xOutInf>Obs</xOutInf>"
          "<DPS xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.01\"><infDPS Id=\"DPS3550308"},
         {"<vCalcBM>", "<vTotalRet>", "<procEmi>"}},
        {"the first layout keeps the free text inside the values",
         TVersaoNFSe::ve100,
         [](N& n, W&) { n.OutrasInformacoes = QStringLiteral("Obs"); },
         {"<vLiq>0.00</vLiq><xOutInf>Obs</xOutInf></valores><DPS "
          "xmlns=\"http://www.sped.fazenda.gov.br/nfse\" versao=\"1.00\">"},
         {}},
        {"a benefit by value gives its amount, the withheld total the ISS withheld",
         v1,
         [](N& n, W&) {
             // A reduction by value is its own amount, so vRedBCBM 12 comes out as vCalcBM 12.00.
             // The note leaves vTotalRet unset, and the ISS withheld of 3 takes its place.
             n.Servico.Valores.tribMun.tpBM = TtpBM::tbReducaoBCvalor;
             n.Servico.Valores.tribMun.vRedBCBM = 12;
             n.Servico.Valores.ValorIssRetido = 3;
         },
         {"<tpBM>3</tpBM><vCalcBM>12.00</vCalcBM>", "<vTotalRet>3.00</vTotalRet>"},
         {}},
        {"the answer's withheld total wins, a percentage benefit gives its rate",
         v1,
         [](N& n, W&) {
             n.Servico.Valores.tribMun.tpBM = TtpBM::tbReducaoBCperc;
             n.Servico.Valores.tribMun.pRedBCBM = 10;
             n.Servico.Valores.ValorIssRetido = 3;
             // Filled beside an ISS withheld of 3, so the 7.00 in the document shows which of the
             // two takes precedence.
             n.infNFSe.valores.vTotalRet = 7;
         },
         {"<tpBM>2</tpBM><vCalcBM>10.00</vCalcBM>", "<vTotalRet>7.00</vTotalRet>"},
         {}},
        {"the taker issuing is emit; the key keeps the issuer's document and takes the national sequence",
         v1,
         [](N& n, W&) {
             // emit turns to the taker, as its CPF shows, while the key still holds the provider's
             // CNPJ and the kind digit 2. The sequence 4567 fills nine digits of the key,
             // 000004567, and stands unpadded in nDFSe. In the first row, which sets no sequence,
             // nDFSe repeats the number 23.
             n.tpEmit = TtpEmit::teTomador;
             n.infNFSe.nDFSe = QStringLiteral("4567");
         },
         {"<infNFSe Id=\"NFS3550308"
          "1"
          "2"
          "12345678000195"
          "0000000000023"
          "2603"
          "000004567",
          "<nDFSe>4567</nDFSe><emit><CPF>12345678909</CPF>"},
         {}},
        {"empty identifiers of the NFS-e and of the DPS inside it; no environment",
         v1,
         [](N&, W& w) {
             // The occurrence of -1 is meant for the tpAmb of the NFS-e. The DPS inside has an
             // element of the same name, which is why the forbidden text is tpAmb directly
             // followed by dhProc.
             w.IDNFSeVazio = true;
             w.IDDPSVazio = true;
             w.NrOcorrtpAmb = -1;
         },
         {"<infNFSe Id=\"\">", "<infDPS Id=\"\">"},
         {"<tpAmb>2</tpAmb><dhProc>"}},
    };
    TabelaCidades cidades;
    // The table holds the name with its accent and the documents are expected to have Sao Paulo,
    // so the accent is removed on the way.
    cidades.Carregar(QStringLiteral("[3550308]\nNome=São Paulo\nUF=SP\n"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TTimeZoneConf& zona = RUVeDFeUtil::TimeZoneConfGlobal();
        const TTimeZoneConf antes = zona;
        zona.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
        ProvedorNacional p;
        p.geral.Identificador = QStringLiteral("Id");
        p.msgDados.LoteRps.xmlns = QString::fromLatin1(teste::kNamespaceNFSe);
        TNFSe n;
        preencher(n);
        TNFSeW_PadraoNacional w(p);
        w.NFSe = &n;
        w.VersaoNFSe = c.versao;
        w.Ambiente = TRUVeTipoAmbiente::taHomologacao;
        w.CodMunEmit = 3550308;
        // A plain pointer to the table, which is declared outside the loop and outlives each
        // writer.
        w.IniParams = &cidades;
        c.ajuste(n, w);
        ASSERT_TRUE(w.GerarXml());
        // The switches as the provider's configuration left them: GerarXml set them.
        c.ajuste(n, w);
        // GerarXml has left the DPS in the document, so it is cleared to make the NFS-e the one
        // root. GerarXmlNFSe returns a node, and SetRoot has to attach it before Xml can serialise
        // it.
        w.Document().Clear();
        w.Document().SetRoot(w.GerarXmlNFSe());
        const QByteArray xml = w.Document().Xml();
        // Put back before the checks, once the text has been copied out of the document.
        zona = antes;
        for (const char* t : c.tem)
            EXPECT_TRUE(xml.contains(t)) << t << "\n" << xml.constData();
        for (const char* t : c.naoTem)
            EXPECT_FALSE(xml.contains(t)) << t << "\n" << xml.constData();
        // The pattern asks for exactly fifty digits between the prefix and the closing quote. A
        // key of another length does not match and reaches the else branch, which accepts that
        // only when the row has asked for an empty identifier.
        const QRegularExpression id(QStringLiteral("infNFSe Id=\"NFS(\\d{50})\""));
        const QRegularExpressionMatch m = id.match(QString::fromUtf8(xml));
        if (m.hasMatch()) {
            const QString chave = m.captured(1);
            // The check digit is recomputed from the first 49 digits, which covers the part of the
            // key that the rows do not spell out.
            EXPECT_EQ(chave.right(1).toInt(), TNFSeW_PadraoNacional::DigitoModulo11(chave.left(49)));
        } else
            EXPECT_TRUE(w.IDNFSeVazio) << xml.constData();
    }
}

// The DPS of each layout signed with the test certificate stays valid under its schema and its signature
// holds for a tool of its own.
TEST(EscritorNacional, SignedDPSOfEachLayoutVerifies) {
    QFile pfx(talvex::test::fixturePath(
        QStringLiteral("certs/novo_cert_cnpj_06157250000116_senha_minhasenha.pfx")));
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    const talvex::crypto::Pkcs12Result certificado = talvex::crypto::openPkcs12(pfx.readAll(), "minhasenha");
    // Fatal, because the certificate is dereferenced right below.
    ASSERT_EQ(certificado.status, talvex::crypto::Pkcs12Status::Ok);
    TDFeSSLXmlSignLibXml2 assinador;
    assinador.SetCertificado(certificado.certificate->x509(), certificado.certificate->privateKey());
    QTemporaryDir pasta;
    for (TVersaoNFSe v : {TVersaoNFSe::ve100, TVersaoNFSe::ve101}) {
        SCOPED_TRACE(int(v));
        // DPS is named as the document's element and infDPS as the one to sign, whose Id the
        // signature refers to.
        const QByteArray assinado =
            assinador.Assinar(escrever(v).xml, QStringLiteral("DPS"), QStringLiteral("infDPS"));
        ASSERT_TRUE(assinado.contains("<SignatureValue>"));
        // Signing has added an element, so this is a different document from the one escrever
        // checked, and the signature has to stand where the schema allows it.
        EXPECT_EQ(errosDPS(assinado, v), QString()) << assinado.constData();
        // The version's number in the name keeps the files of the two layouts apart in the shared
        // directory.
        const QString arquivo = pasta.filePath(QStringLiteral("dps%1.xml").arg(int(v)));
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(assinado);
        // xmlsec1 is another process and reads the file from disk, so the buffered bytes have to
        // be flushed first.
        f.close();
        // The id-attr option declares the Id of infDPS as an identifier; no DTD does so, and the
        // signature's reference could not be resolved without it. The insecure option leaves out
        // the trust check of the certificate, so the result speaks for digest and signature alone.
        // If the tool cannot be started, execute returns a negative value and the test fails.
        EXPECT_EQ(QProcess::execute(QStringLiteral("xmlsec1"),
                                    {QStringLiteral("--verify"), QStringLiteral("--insecure"),
                                     QStringLiteral("--id-attr:Id"),
                                     QString::fromLatin1(teste::kNamespaceNFSe) + QStringLiteral(":infDPS"),
                                     arquivo}),
                  0);
    }
}

} // namespace escritor_nacional_teste
