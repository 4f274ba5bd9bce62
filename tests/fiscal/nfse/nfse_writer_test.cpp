/*
 * Fills an invoice in memory, has the writer turn it into XML or text, and judges the result in
 * three ways: against literal text, against the national schema, or by reading it back with the
 * reader and comparing fields. Escritor and Leitor each pair an invoice, nota, with the writer or
 * reader that works on it, so the invoice must be filled before a generating call. preencherIBSCBS
 * supplies the filled tax groups for the schema and read-back tests, while errosDeSchema wraps a
 * single group so that it can be validated alone. Alerts and errors gather in the writer and
 * reader, and the tests inspect them after the calls.
 */
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/schema_cache.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "nfse_xml_test_util.h"
#include "platform/xml/xml_document.h"
#include "test_paths.h"

#include "qstring_print.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;
using talvex::nfse::teste::Escritor;
using talvex::nfse::teste::Leitor;

namespace talvex::nfse::teste {

// Validates one group in isolation. It writes a small schema that includes the national types and
// declares raiz as a root element of type tipo, then validates against that. The result is empty
// when valid; otherwise it holds the messages followed by the XML, ready for a failed EXPECT_EQ to
// print.
QString errosDeSchema(const QByteArray& xmlSemNamespace, const char* raiz, const char* tipo) {
    // Static, so the generated schemas are reused by later calls and the folder is removed when
    // the program ends. The file name depends on tipo alone: a given tipo must always be used with
    // the same raiz, or the first one written would stay in force.
    static QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QString::fromLatin1(tipo) + QStringLiteral(".xsd"));
    if (!QFile::exists(arquivo)) {
        // Declared inside this block so that it is flushed and closed before the schema is
        // compiled from the same path.
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        const QString tipos =
            talvex::test::schemaPath(QStringLiteral("nfse/nacional/v1.01/tiposComplexos_v1.01.xsd"));
        // An included schema must share the target namespace of the one including it, hence %1 in
        // both places. The four values are filled in by one arg call, so a percent sequence in the
        // file's URL cannot be mistaken for a placeholder.
        f.write(QStringLiteral(
                    "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns=\"%1\" "
                    "targetNamespace=\"%1\" elementFormDefault=\"qualified\">"
                    "<xs:include schemaLocation=\"%2\"/><xs:element name=\"%3\" type=\"%4\"/></xs:schema>")
                    .arg(QLatin1String(kNamespaceNFSe), QUrl::fromLocalFile(tipos).toString(),
                         QLatin1String(raiz), QLatin1String(tipo))
                    .toUtf8());
    }
    QString erro;
    int codigo = 0;
    // A schema that does not compile is reported with its own prefix, so it is not confused with
    // an invalid document.
    auto schema = talvex::dfe::schemaCompilado(arquivo, erro, codigo);
    if (!schema)
        return QStringLiteral("schema: ") + erro;
    QByteArray xml = xmlSemNamespace;
    const QByteArray abre = QByteArray("<") + raiz;
    // The writer's groups carry no namespace, while the schema expects one on all elements.
    // Declaring it as the default on the root is enough, since the children inherit it:
    // <IBSCBS><finNFSe> becomes <IBSCBS xmlns="..."><finNFSe>. The root's opening tag must be the
    // first match of raiz in the text.
    xml.replace(xml.indexOf(abre), abre.size(), abre + " xmlns=\"" + kNamespaceNFSe + "\"");
    // XML_PARSE_NONET keeps the parser from fetching anything over the network.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), xml.size(), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        return QStringLiteral("não é XML: ") + QString::fromUtf8(xml);
    QString mensagens;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(schema->schema());
    // The lambda captures nothing, which lets it serve as a C callback; the text it appends to
    // arrives through the context pointer. mensagens must therefore outlive the validation.
    xmlSchemaSetValidStructuredErrors(
        v, [](void* ctx, xmlError* e) { *static_cast<QString*>(ctx) += QString::fromUtf8(e->message); },
        &mensagens);
    // Zero means valid, a positive value an invalid document and a negative one an internal
    // failure, so anything but zero is reported.
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    return r == 0 ? QString() : mensagens + QStringLiteral("\n") + QString::fromUtf8(xml);
}

} // namespace talvex::nfse::teste

namespace {

// Pads to 50 characters: chave(1) is 49 threes and a 1. Because the padding is also a 3, chave(3)
// and chave(33) are equal, so over a wide range the keys can be counted but not told apart.
QString chave(int i) {
    return QString::number(i).rightJustified(50, QLatin1Char('3'));
}

// Every field of both groups filled with what the national schema takes.
void preencherIBSCBS(TNFSe& n) {
    // The DPS side of the data. Where the layout offers alternatives, one is chosen here, and the
    // schema test later switches some of them.
    TIBSCBSDPS& d = n.IBSCBS;
    d.indFinal = TindFinal::ifNao;
    d.cIndOp = QStringLiteral("100301");
    d.tpOper = TtpOperGovNFSe::togRecebimentoPag;
    // Two references, so the read-back test can tell a replaced list from one that was appended
    // to.
    d.gRefNFSe.New()->refNFSe = chave(1);
    d.gRefNFSe.New()->refNFSe = chave(2);
    d.tpEnteGov = TtpEnteGov::tcgMunicipios;
    d.indDest = TindDest::idTomadorAdquirenteIguais;
    d.dest.CNPJCPF = QStringLiteral("12345678000195");
    // The ampersand and angle brackets have to be escaped when written and restored when read.
    d.dest.xNome = QStringLiteral("Destinatário & Filhos <Ltda>");
    // A municipality other than zero puts the address in its national form. The schema test clears
    // it to get the foreign one.
    d.dest.ender.endNac.cMun = 3550308;
    d.dest.ender.endNac.CEP = QStringLiteral("01001000");
    d.dest.ender.xLgr = QStringLiteral("Praça da Sé");
    d.dest.ender.nro = QStringLiteral("1");
    d.dest.ender.xCpl = QStringLiteral("sala 2");
    d.dest.ender.xBairro = QStringLiteral("Sé");
    d.dest.fone = QStringLiteral("1133334444");
    d.dest.email = QStringLiteral("fiscal@example.com");
    // The property is described by its address here, with cCIB left unset; the schema test fills
    // cCIB to make the address disappear.
    d.imovel.inscImobFisc = QStringLiteral("123.456");
    d.imovel.ender.CEP = QStringLiteral("88000000");
    d.imovel.ender.xLgr = QStringLiteral("Rua do Imóvel");
    d.imovel.ender.nro = QStringLiteral("10");
    d.imovel.ender.xBairro = QStringLiteral("Centro");
    // The two documents cover two ways of identifying one: this one by an electronic key, with a
    // supplier, the next by a number and a description, without a supplier.
    TdocumentosCollectionItem* a = d.valores.gReeRepRes.documentos.New();
    a->dFeNacional.tipoChaveDFe = TtipoChaveDFe::tcNFe;
    a->dFeNacional.xtipoChaveDFe = QStringLiteral("NF-e de material");
    a->dFeNacional.ChaveDFe = QStringLiteral("35260312345678000195550010000001231000001234");
    // Punctuated on purpose: the read-back test expects digits alone, 12345678909.
    a->fornec.CNPJCPF = QStringLiteral("123.456.789-09");
    a->fornec.xNome = QStringLiteral("Fornecedor");
    a->dtEmiDoc = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    a->dtCompDoc = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
    // The type 99 comes with a free description in the next field; the second document has another
    // type and no description.
    a->tpReeRepRes = TtpReeRepRes::trrr99;
    a->xTpReeRepRes = QStringLiteral("Outros");
    a->vlrReeRepRes = 1234.56;
    TdocumentosCollectionItem* b = d.valores.gReeRepRes.documentos.New();
    b->docOutro.nDoc = QStringLiteral("R-77");
    b->docOutro.xDoc = QStringLiteral("Recibo");
    b->dtEmiDoc = b->dtCompDoc = QDateTime(QDate(2026, 2, 28), QTime(0, 0));
    b->tpReeRepRes = TtpReeRepRes::trrr02;
    b->vlrReeRepRes = 10;
    TgIBSCBS& g = d.valores.trib.gIBSCBS;
    g.CST = TCSTIBSCBS::cst200;
    g.cClassTrib = QStringLiteral("200001");
    g.cCredPres = TcCredPres::cp01;
    g.gTribRegular.CSTReg = TCSTIBSCBS::cst000;
    g.gTribRegular.cClassTribReg = QStringLiteral("000001");
    // Three different percentages, so a mix-up between state, municipality and CBS would show on
    // reading back.
    g.gDif.pDifUF = 10;
    g.gDif.pDifMun = 20.5;
    g.gDif.pDifCBS = 30;

    // The NFS-e side, written by GerarIBSCBSNFSe instead of GerarIBSCBS.
    TIBSCBSNfse& r = n.infNFSe.IBSCBS;
    r.cLocalidadeIncid = 3550308;
    r.xLocalidadeIncid = QStringLiteral("São Paulo");
    // The amounts further down follow from this base: 0.1% of 1000 is 1 for the state, 0.05% is
    // 0.5 for the municipality and 0.9% is 9 for CBS.
    r.valores.vBC = 1000;
    // These lists fill the members by position, so changing the order in which the structs declare
    // them would silently change what the values mean.
    r.valores.uf = {0.1, 0, 0.1};
    r.valores.mun = {0.05, 0.05, 20};
    r.valores.fed = {0.9, 0.9, 10};
    r.totCIBS.vTotNF = 1009.5;
    // The sum of the two parts below: 1 + 0.5 = 1.5.
    r.totCIBS.gIBS.vIBSTot = 1.5;
    r.totCIBS.gIBS.gIBSUFTot.vIBSUF = 1;
    r.totCIBS.gIBS.gIBSMunTot.vIBSMun = 0.5;
    r.totCIBS.gCBS.vCBS = 9;
}

} // namespace

// City parameters reach the writer as text, names ending in a colon and joined by a bar, and
// decide how item codes and rates are written.
TEST(NFSeWriter, FormatChoicesFollowTheCityParameters) {
    struct Caso {
        const char* params;
        const char* codigo;
        const char* esperado;
    };
    // By default the digits are padded to four and a dot is put after the second: 1.01 gives 101,
    // then 0101, then 01.01, and 7 gives 0007, then 00.07. A six-digit code keeps its three pairs.
    // The parameters drop the dot, the leading zero or both, and NaoSeAplica leaves the code as it
    // came.
    for (const Caso& c : {Caso{"", "1.01", "01.01"}, Caso{"", "1401", "14.01"}, Caso{"", "7", "00.07"},
                          Caso{"", "01.01.01", "01.01.01"}, Caso{"NaoFormatarItemServico:", "1.01", "0101"},
                          Caso{"NaoFormatarItemServicoSemZeroEsquerda:", "1.01", "101"},
                          Caso{"FormatarItemServicoSemZeroEsquerda:", "1.01", "1.01"},
                          Caso{"FormatarItemServicoNaoSeAplica:", "1.01", "1.01"},
                          Caso{"FormatarItemServicoNaoSeAplica:", "101", "101"}}) {
        // A new writer for each row, because the format passed to the call below comes from the
        // parameters given at construction.
        Escritor e(QString::fromLatin1(c.params));
        EXPECT_EQ(e.writer->AjustarCodigoItemServico(QString::fromLatin1(c.codigo),
                                                     e.writer->FormatoItemListaServico),
                  QString::fromLatin1(c.esperado))
            << c.params << " " << c.codigo;
    }

    struct Aliquota {
        double valor;
        bool dividir;
        double esperado;
    };
    // A rate below 1 is read as a fraction and a rate from 1 up as a percentage: 0.05 becomes 5,
    // and 5 stays 5. With dividir set the result is the fraction instead, 0.05 from both. The
    // value 1 marks the limit: it counts as 1%, giving 1 or 0.01.
    for (const Aliquota& a : {Aliquota{0.05, false, 5}, Aliquota{5, false, 5}, Aliquota{0.05, true, 0.05},
                              Aliquota{5, true, 0.05}, Aliquota{1, false, 1}, Aliquota{1, true, 0.01}})
        EXPECT_DOUBLE_EQ(TNFSeWClass::AjustarAliquota(a.valor, a.dividir), a.esperado) << a.valor;

    // With no parameters the rate has four decimals and is not divided, and the issue date
    // includes the time.
    Escritor padrao;
    EXPECT_EQ(padrao.writer->FormatoAliq, TRUVeTipoCampo::tcDe4);
    EXPECT_FALSE(padrao.writer->DivAliq100);
    EXPECT_EQ(padrao.writer->FormatoEmissao, TRUVeTipoCampo::tcDatHor);
    Escritor comParams(QStringLiteral("Aliquota2Casas:|Dividir100:"));
    EXPECT_EQ(comParams.writer->FormatoAliq, TRUVeTipoCampo::tcDe2);
    EXPECT_TRUE(comParams.writer->DivAliq100);
}

TEST(NFSeWriter, IdsDocumentNumbersAndTheMissingLayout) {
    Escritor e;
    // The hyphen is dropped from the number, so 12-3 with series A gives Rps_123A.
    e.nota.IdentificacaoRps.Numero = QStringLiteral("12-3");
    e.nota.IdentificacaoRps.Serie = QStringLiteral("A");
    e.writer->MontarIdRps();
    EXPECT_EQ(e.nota.InfID.ID, QStringLiteral("Rps_123A"));
    // The file name uses the cleaned number without the series.
    EXPECT_EQ(e.writer->ObterNomeArquivo(), QStringLiteral("123.xml"));
    // Overwrites the identifier set by MontarIdRps, as both write to the same field.
    e.writer->MontarIdDeclaracao();
    EXPECT_EQ(e.nota.InfID.ID, QStringLiteral("Dec_123A"));

    // Punctuation is removed first; the number of digits then picks the element, Cpf for 11 and
    // Cnpj for 14. GerarCnpj further down writes its element without the CpfCnpj wrapper.
    EXPECT_EQ(e.writer->GerarCpfCnpj(QStringLiteral("123.456.789-09"))->OuterXml(),
              QByteArray("<CpfCnpj><Cpf>12345678909</Cpf></CpfCnpj>"));
    EXPECT_EQ(e.writer->GerarCpfCnpj(QStringLiteral("12345678000195"))->OuterXml(),
              QByteArray("<CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj>"));
    EXPECT_EQ(e.writer->GerarCnpj(QStringLiteral("12.345.678/0001-95"))->OuterXml(),
              QByteArray("<Cnpj>12345678000195</Cnpj>"));

    try {
        e.writer->GerarXml();
        // Without this line the test would pass even if nothing were thrown. FAIL leaves the test
        // by returning, so the catch below does not hide it.
        FAIL() << "the base writer has no layout";
    } catch (const ERUVeNFSeException& ex) {
        // Only the end is compared, since the message starts with something before the method's
        // name.
        EXPECT_TRUE(ex.Message().endsWith(QStringLiteral(".GerarXml, não implementado")))
            << qPrintable(ex.Message());
    }
    // Each line ends in CR LF, including the last one.
    e.writer->LinhasTxt() << QStringLiteral("H1") << QStringLiteral("D1");
    EXPECT_EQ(e.writer->ConteudoTxt(), QStringLiteral("H1\r\nD1\r\n"));
}

// The text holds the password twice, once escaped for XML and once plain, and neither form may
// survive the masking.
TEST(NFSeWriter, SecretsAreMaskedInEveryForm) {
    Escritor e;
    e.writer->Senha = QStringLiteral("s&nh@1");
    e.writer->ChaveAcesso = QStringLiteral("CH");
    // Starts with the same letters as the other key, CH. Masking the short key first would break
    // up the long one and leave AVE-LONGA in the text, which the last of the three fragment checks
    // would catch.
    e.writer->ChaveAutoriz = QStringLiteral("CHAVE-LONGA");
    const QString texto = QStringLiteral("<Senha>s&amp;nh@1</Senha> s&nh@1 CHAVE-LONGA CH");
    const QString mascarado = e.writer->TextoSeguro(texto);
    // The fragment nh@1 occurs in both the escaped and the plain form, so one check covers the
    // two.
    EXPECT_FALSE(mascarado.contains(QStringLiteral("nh@1"))) << qPrintable(mascarado);
    EXPECT_FALSE(mascarado.contains(QStringLiteral("CH"))) << qPrintable(mascarado);
    EXPECT_FALSE(mascarado.contains(QStringLiteral("LONGA"))) << qPrintable(mascarado);
    // An empty secret must be skipped: replacing an empty text would match between all the
    // characters and ruin the message. The other secret does not occur, so the text comes back as
    // it was.
    EXPECT_EQ(mascararSegredos(QStringLiteral("nada aqui"), {QString(), QStringLiteral("x1")}),
              QStringLiteral("nada aqui"));
}

TEST(NFSeWriter, DiscriminationFromTheItems) {
    Escritor e;
    e.writer->FormatoDiscriminacao = TFormatoDiscriminacao::fdJson;
    // The collection owns the item. The pointer is still used after the second New, so adding an
    // item must not move the earlier ones.
    TItemServicoCollectionItem* a = e.nota.Servico.ItemServico.New();
    // Quotes and a backslash have to be escaped in the JSON and come back exactly as written.
    a->Descricao = QStringLiteral("Pintura \"externa\" \\ fachada");
    a->ItemListaServico = QStringLiteral("07.01");
    a->Quantidade = 2;
    a->ValorUnitario = 10.5;
    a->ValorTotal = 21;
    a->ValorISS = 1.05;
    TItemServicoCollectionItem* b = e.nota.Servico.ItemServico.New();
    // Written unescaped, this description would close its own string and add a second Aliquota of
    // 99 to the item. The checks below expect the real rate, 5, and the description intact.
    b->Descricao = QStringLiteral("Projeto\",\"Aliquota\":99,\"x\":\"");
    b->ValorTotal = 100;
    b->Aliquota = 5;
    b->CodigoMunicipio = 4205407;
    e.nota.Servico.Valores.ValorServicos = 999; // set by the caller: stays
    // Writes the description and also fills totals and service fields of the invoice from the
    // items.
    e.writer->MontarDiscriminacaoItens();

    const QJsonDocument doc = QJsonDocument::fromJson(e.nota.Servico.Discriminacao.toUtf8());
    // A text that did not parse stops the test here, before the items are indexed; the message
    // shows what was produced.
    ASSERT_TRUE(doc.isArray()) << qPrintable(e.nota.Servico.Discriminacao);
    ASSERT_EQ(doc.array().size(), 2);
    EXPECT_EQ(doc.array()[0].toObject().value(QStringLiteral("Descricao")).toString(), a->Descricao);
    EXPECT_EQ(doc.array()[1].toObject().value(QStringLiteral("Aliquota")).toDouble(), 5);
    // The items add up to 21 + 100 = 121, but the value already present is kept.
    EXPECT_EQ(e.nota.Servico.Valores.ValorServicos, 999);
    // The caller left this one unset, so it is taken from the items: 1.05 from the first, and the
    // second has none.
    EXPECT_DOUBLE_EQ(e.nota.Servico.Valores.ValorIss, 1.05);
    // Comes from the second item, the one that has a municipality, and changes from a number to
    // text.
    EXPECT_EQ(e.nota.Servico.CodigoMunicipio, QStringLiteral("4205407"));
    EXPECT_EQ(e.nota.Servico.Valores.Aliquota, 5);

    // What the writer made reads back item by item, descriptions as written.
    Leitor l;
    l.reader->LerItensDiscriminacao(e.nota.Servico.Discriminacao);
    ASSERT_EQ(l.nota.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(l.nota.Servico.ItemServico[0]->Descricao, a->Descricao);
    EXPECT_EQ(l.nota.Servico.ItemServico[1]->Descricao, b->Descricao);
    EXPECT_EQ(l.nota.Servico.ItemServico[1]->Aliquota, 5);

    Escritor c;
    c.writer->FormatoDiscriminacao = TFormatoDiscriminacao::fdConsolidado;
    c.nota.Servico.ItemServico.New()->Descricao = QStringLiteral("Um");
    c.nota.Servico.ItemServico.New()->Descricao = QStringLiteral("Dois");
    c.writer->MontarDiscriminacaoItens();
    // The separator comes before each description, so the text also starts with one.
    EXPECT_EQ(c.nota.Servico.Discriminacao, QStringLiteral(";Um;Dois"));

    Escritor t;
    t.writer->FormatoDiscriminacao = TFormatoDiscriminacao::fdTabulado;
    // Makes the writer put 10,5 in the table, so reading back 10.5 shows that the reader copes
    // with the comma.
    t.writer->Opcoes().DecimalChar = QLatin1Char(',');
    TItemServicoCollectionItem* i = t.nota.Servico.ItemServico.New();
    i->Descricao = QStringLiteral("Pintura");
    i->ItemListaServico = QStringLiteral("0701");
    i->Quantidade = 2;
    i->ValorUnitario = 10.5;
    i->Aliquota = 5;
    t.writer->MontarDiscriminacaoItens();
    Leitor lt;
    lt.reader->LerItensDiscriminacao(t.nota.Servico.Discriminacao);
    ASSERT_EQ(lt.nota.Servico.ItemServico.Count(), 1) << qPrintable(t.nota.Servico.Discriminacao);
    EXPECT_DOUBLE_EQ(lt.nota.Servico.ItemServico[0]->ValorUnitario, 10.5);
    // The item was given no total; 2 × 10.5 = 21 is worked out on the way through the text.
    EXPECT_DOUBLE_EQ(lt.nota.Servico.ItemServico[0]->ValorTotal, 21);
}

// Validates both groups as filled, then changes the data to take the other branches of the layout
// and validates the first group again.
TEST(NFSeWriterIBSCBS, FilledGroupsAreSchemaValid) {
    Escritor e;
    preencherIBSCBS(e.nota);
    const QByteArray dps = e.writer->GerarIBSCBS(e.nota.IBSCBS)->OuterXml();
    EXPECT_EQ(teste::errosDeSchema(dps, "IBSCBS", "TCRTCInfoIBSCBS"), QString());
    const QByteArray nfse = e.writer->GerarIBSCBSNFSe()->OuterXml();
    EXPECT_EQ(teste::errosDeSchema(nfse, "IBSCBS", "TCRTCIBSCBS"), QString());
    // Checked after both groups, because the alerts of the two calls gather in the same list.
    EXPECT_TRUE(e.writer->ListaDeAlertas().isEmpty())
        << qPrintable(e.writer->ListaDeAlertas().join(QLatin1Char('\n')));

    // A property with its registry code goes without an address; a recipient abroad with the ISO country.
    e.nota.IBSCBS.imovel.cCIB = QStringLiteral("12345678");
    // Clearing the municipality is what moves the recipient's address from its national to its
    // foreign form.
    e.nota.IBSCBS.dest.ender.endNac.cMun = 0;
    // A numeric country code that must be written as two letters: 1058 becomes BR, as checked at
    // the end.
    e.nota.IBSCBS.dest.ender.endExt.cPais = 1058;
    e.nota.IBSCBS.dest.ender.endExt.cEndPost = QStringLiteral("1000");
    e.nota.IBSCBS.dest.ender.endExt.xCidade = QStringLiteral("Cidade");
    e.nota.IBSCBS.dest.ender.endExt.xEstProvReg = QStringLiteral("Estado");
    const QByteArray outro = e.writer->GerarIBSCBS(e.nota.IBSCBS)->OuterXml();
    EXPECT_EQ(teste::errosDeSchema(outro, "IBSCBS", "TCRTCInfoIBSCBS"), QString());
    // The property's address is still filled in the invoice; the code alone makes the writer leave
    // it out, while inscImobFisc stays.
    EXPECT_TRUE(outro.contains("<imovel><inscImobFisc>123.456</inscImobFisc><cCIB>12345678</cCIB></imovel>"))
        << outro.constData();
    EXPECT_TRUE(outro.contains("<endExt><cPais>BR</cPais>")) << outro.constData();
}

// Covers the limits of the group: nothing filled in, one reference too many, and tags renamed by
// the caller.
TEST(NFSeWriterIBSCBS, EmptyGroupReferencesAndRenaming) {
    Escritor e;
    const QByteArray vazio = e.writer->GerarIBSCBS(e.nota.IBSCBS)->OuterXml();
    // Mandatory elements appear even with no value, as cIndOp, CST and cClassTrib do, while
    // optional groups such as dest, imovel and gDif vanish. The enumerated fields show their
    // defaults.
    EXPECT_EQ(vazio,
              QByteArray("<IBSCBS><finNFSe>0</finNFSe><indFinal>1</indFinal><cIndOp/><indDest>0</indDest>"
                         "<valores><trib><gIBSCBS><CST/><cClassTrib/></gIBSCBS></trib></valores></IBSCBS>"));
    const QString alertas = e.writer->ListaDeAlertas().join(QLatin1Char('\n'));
    // The three elements that came out empty must each be named in the alerts, as the writer
    // reports them without refusing to produce the XML.
    for (const char* tag : {"cIndOp", "CST", "cClassTrib"})
        EXPECT_TRUE(alertas.contains(QLatin1String(tag))) << tag << "\n" << qPrintable(alertas);

    Escritor r;
    // One more than the 99 allowed. All 100 are still written, and the excess gives a single
    // alert.
    for (int i = 0; i < 100; ++i)
        r.nota.IBSCBS.gRefNFSe.New()->refNFSe = chave(i);
    TRUVeXmlDocument doc;
    doc.LoadFromXml(r.writer->GerarIBSCBS(r.nota.IBSCBS)->OuterXml());
    EXPECT_EQ(talvex::dfe::filhos(talvex::dfe::filho(doc.Root(), "gRefNFSe"), "refNFSe").size(), 100u);
    const QStringList avisos = r.writer->ListaDeAlertas().filter(QStringLiteral("Máximo 99"));
    EXPECT_EQ(avisos.size(), 1) << qPrintable(r.writer->ListaDeAlertas().join(QLatin1Char('\n')));

    Escritor n;
    n.writer->TagIBSCBS = QStringLiteral("IBSCBSDPS");
    n.writer->TagCST = QStringLiteral("CSTIBSCBS");
    // With the number of occurrences at zero, a CST of 000 must still be written: it is a real
    // value and not an empty one.
    n.writer->NrOcorrCST = 0;
    n.nota.IBSCBS.valores.trib.gIBSCBS.CST = TCSTIBSCBS::cst000;
    EXPECT_TRUE(n.writer->GerarIBSCBS(n.nota.IBSCBS)->OuterXml().startsWith("<IBSCBSDPS>"));
    EXPECT_TRUE(n.writer->GerarIBSCBS(n.nota.IBSCBS)->OuterXml().contains("<CSTIBSCBS>000</CSTIBSCBS>"));
    // The changed group name applies to GerarIBSCBS alone; the NFS-e group keeps its own.
    EXPECT_TRUE(n.writer->GerarIBSCBSNFSe()->OuterXml().startsWith("<IBSCBS>"));
}

// Writes both groups, reads them back into a second invoice and compares the fields, once with
// plain element names and once with a prefix.
TEST(NFSeWriterIBSCBS, EveryFieldReadsBackPrefixedOrNot) {
    for (const bool prefixado : {false, true}) {
        Escritor e;
        // Accents would otherwise be stripped on writing, and names such as Praça da Sé would not
        // compare equal.
        e.writer->Opcoes().RetirarAcentos = false;
        preencherIBSCBS(e.nota);
        if (prefixado)
            e.writer->PrefixoPadrao = QStringLiteral("nfse");
        // The groups inside elements of their own namespace, as a DPS and an NFS-e carry them.
        const QByteArray p = prefixado ? "nfse:" : "";
        // The groups carry no namespace declaration of their own, so the outer element supplies
        // it: as the default for plain names, or bound to nfse for prefixed ones. Without that the
        // prefixed text would use an unbound prefix.
        const QByteArray xml =
            "<" + p + "r " + (prefixado ? "xmlns:nfse" : "xmlns") + "=\"" + teste::kNamespaceNFSe + "\"><" +
            p + "dps>" + e.writer->GerarIBSCBS(e.nota.IBSCBS)->OuterXml() + "</" + p + "dps><" + p + "nota>" +
            e.writer->GerarIBSCBSNFSe()->OuterXml() + "</" + p + "nota></" + p + "r>";
        TRUVeXmlDocument doc;
        doc.LoadFromXml(xml);
        Leitor l;
        // A second read of the same groups replaces the lists instead of adding to them.
        for (int vez = 0; vez < 2; ++vez) {
            // Elements are looked up by name without the prefix, and the same code must find them
            // in both variants.
            l.reader->LerIBSCBS(talvex::dfe::filho(talvex::dfe::filho(doc.Root(), "dps"), "IBSCBS"),
                                l.nota.IBSCBS);
            l.reader->LerIBSCBSNFSe(talvex::dfe::filho(talvex::dfe::filho(doc.Root(), "nota"), "IBSCBS"),
                                    l.nota.infNFSe.IBSCBS);
        }
        // Any reading error ends the test here with its text, before the comparisons below bury it
        // under many mismatches.
        ASSERT_TRUE(l.reader->Erros().isEmpty()) << l.reader->Erros().join(QLatin1Char('\n')).toStdString();

        // From here on a is what was written and b what was read.
        const TIBSCBSDPS& a = e.nota.IBSCBS;
        const TIBSCBSDPS& b = l.nota.IBSCBS;
        EXPECT_EQ(b.finNFSe, a.finNFSe);
        EXPECT_EQ(b.indFinal, a.indFinal);
        EXPECT_EQ(b.cIndOp, a.cIndOp);
        EXPECT_EQ(b.tpOper, a.tpOper);
        // Two and not four, although the groups were read twice. An ASSERT, since the next line
        // takes the second item.
        ASSERT_EQ(b.gRefNFSe.Count(), 2) << prefixado;
        EXPECT_EQ(b.gRefNFSe[1]->refNFSe, a.gRefNFSe[1]->refNFSe);
        EXPECT_EQ(b.tpEnteGov, a.tpEnteGov);
        EXPECT_EQ(b.indDest, a.indDest);
        EXPECT_EQ(b.dest.CNPJCPF, a.dest.CNPJCPF);
        EXPECT_EQ(b.dest.xNome, a.dest.xNome);
        EXPECT_EQ(b.dest.ender.endNac.cMun, a.dest.ender.endNac.cMun);
        EXPECT_EQ(b.dest.ender.endNac.CEP, a.dest.ender.endNac.CEP);
        EXPECT_EQ(b.dest.ender.xLgr, a.dest.ender.xLgr);
        EXPECT_EQ(b.dest.ender.nro, a.dest.ender.nro);
        EXPECT_EQ(b.dest.ender.xCpl, a.dest.ender.xCpl);
        EXPECT_EQ(b.dest.ender.xBairro, a.dest.ender.xBairro);
        EXPECT_EQ(b.dest.fone, a.dest.fone);
        EXPECT_EQ(b.dest.email, a.dest.email);
        EXPECT_EQ(b.imovel.inscImobFisc, a.imovel.inscImobFisc);
        EXPECT_EQ(b.imovel.ender.CEP, a.imovel.ender.CEP);
        EXPECT_EQ(b.imovel.ender.xLgr, a.imovel.ender.xLgr);
        EXPECT_EQ(b.imovel.ender.xBairro, a.imovel.ender.xBairro);
        ASSERT_EQ(b.valores.gReeRepRes.documentos.Count(), 2);
        const TdocumentosCollectionItem& da = *a.valores.gReeRepRes.documentos[0];
        const TdocumentosCollectionItem& db = *b.valores.gReeRepRes.documentos[0];
        EXPECT_EQ(db.dFeNacional.tipoChaveDFe, da.dFeNacional.tipoChaveDFe);
        EXPECT_EQ(db.dFeNacional.xtipoChaveDFe, da.dFeNacional.xtipoChaveDFe);
        EXPECT_EQ(db.dFeNacional.ChaveDFe, da.dFeNacional.ChaveDFe);
        // Compared with a literal and not with the source, which holds the punctuated form
        // 123.456.789-09.
        EXPECT_EQ(db.fornec.CNPJCPF, QStringLiteral("12345678909"));
        EXPECT_EQ(db.fornec.xNome, da.fornec.xNome);
        EXPECT_EQ(db.dtEmiDoc, da.dtEmiDoc);
        EXPECT_EQ(db.dtCompDoc, da.dtCompDoc);
        EXPECT_EQ(db.tpReeRepRes, da.tpReeRepRes);
        EXPECT_EQ(db.xTpReeRepRes, da.xTpReeRepRes);
        EXPECT_DOUBLE_EQ(db.vlrReeRepRes, da.vlrReeRepRes);
        // The second document shows that the other kind of identification survives too.
        EXPECT_EQ(b.valores.gReeRepRes.documentos[1]->docOutro.nDoc, QStringLiteral("R-77"));
        EXPECT_EQ(b.valores.gReeRepRes.documentos[1]->docOutro.xDoc, QStringLiteral("Recibo"));
        const TgIBSCBS& ga = a.valores.trib.gIBSCBS;
        const TgIBSCBS& gb = b.valores.trib.gIBSCBS;
        EXPECT_EQ(gb.CST, ga.CST);
        EXPECT_EQ(gb.cClassTrib, ga.cClassTrib);
        EXPECT_EQ(gb.cCredPres, ga.cCredPres);
        EXPECT_EQ(gb.gTribRegular.CSTReg, ga.gTribRegular.CSTReg);
        EXPECT_EQ(gb.gTribRegular.cClassTribReg, ga.gTribRegular.cClassTribReg);
        EXPECT_DOUBLE_EQ(gb.gDif.pDifUF, ga.gDif.pDifUF);
        EXPECT_DOUBLE_EQ(gb.gDif.pDifMun, ga.gDif.pDifMun);
        EXPECT_DOUBLE_EQ(gb.gDif.pDifCBS, ga.gDif.pDifCBS);

        // The same comparison for the NFS-e group, which was read by LerIBSCBSNFSe from the nota
        // element.
        const TIBSCBSNfse& na = e.nota.infNFSe.IBSCBS;
        const TIBSCBSNfse& nb = l.nota.infNFSe.IBSCBS;
        EXPECT_EQ(nb.cLocalidadeIncid, na.cLocalidadeIncid);
        EXPECT_EQ(nb.xLocalidadeIncid, na.xLocalidadeIncid);
        EXPECT_DOUBLE_EQ(nb.valores.vBC, na.valores.vBC);
        EXPECT_DOUBLE_EQ(nb.valores.uf.pIBSUF, na.valores.uf.pIBSUF);
        EXPECT_DOUBLE_EQ(nb.valores.mun.pRedAliqMun, na.valores.mun.pRedAliqMun);
        EXPECT_DOUBLE_EQ(nb.valores.mun.pAliqEfetMun, na.valores.mun.pAliqEfetMun);
        EXPECT_DOUBLE_EQ(nb.valores.fed.pCBS, na.valores.fed.pCBS);
        EXPECT_DOUBLE_EQ(nb.valores.fed.pAliqEfetCBS, na.valores.fed.pAliqEfetCBS);
        EXPECT_DOUBLE_EQ(nb.totCIBS.vTotNF, na.totCIBS.vTotNF);
        EXPECT_DOUBLE_EQ(nb.totCIBS.gIBS.vIBSTot, na.totCIBS.gIBS.vIBSTot);
        EXPECT_DOUBLE_EQ(nb.totCIBS.gIBS.gIBSUFTot.vIBSUF, na.totCIBS.gIBS.gIBSUFTot.vIBSUF);
        EXPECT_DOUBLE_EQ(nb.totCIBS.gIBS.gIBSMunTot.vIBSMun, na.totCIBS.gIBS.gIBSMunTot.vIBSMun);
        EXPECT_DOUBLE_EQ(nb.totCIBS.gCBS.vCBS, na.totCIBS.gCBS.vCBS);
    }
}
