/*
 * Pins down how fiscal fields become XML and how XML is read back, by comparing exact output text,
 * alert lists and typed values. Most writer tests hand a typed value with its size limits to a
 * bare writer, print the node it returns and read the alerts gathered on the same writer; group
 * tests nest fields through GrupoWriter, whose open groups also supply the path shown in alerts.
 * Reader tests put text into Arquivo first and then call LerXml, after which the document can be
 * searched. Signature tests go round the full circle: written, read back and compared. Writers
 * keep options and alerts between calls, so table tests build a fresh one per case.
 */
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"
#include "test_paths.h"
#include "tests/fiscal/dfe/fixtures.h"

#include <QFile>
#include <tuple>

#include <gtest/gtest.h>

namespace {

// Smallest concrete writer: the tests call AddNode and its relatives directly, so GerarXml has
// nothing to build and just reports success.
class Writer : public TRUVeXmlWriter {
public:
    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TRUVeXmlWriterOptions>();
    }
    bool GerarXml() override { return true; }
};

// Reader whose LerXml does no more than parse. Arquivo must be filled beforehand, by
// CarregarArquivo or by assignment, and the tests then walk Document() themselves.
class Reader : public TRUVeXmlReader {
public:
    bool LerXml() override {
        Document().LoadFromXml(Arquivo);
        return true;
    }
};

// Keeps an element left out apart from an element written empty: a null node gives <null>, a node
// without content gives <v/>. Many optional and mandatory cases differ in just this.
QByteArray outer(const std::unique_ptr<TRUVeXmlNode>& n) {
    return n ? n->OuterXml() : QByteArray("<null>");
}

// The alert's message part under the default template.
QString message(const QStringList& alerts) {
    // No alerts give an empty text, which is what the tables expect for a clean field.
    if (alerts.isEmpty())
        return QString();
    QString a = alerts.join(QLatin1Char('\n'));
    // The separator ") - " is four characters, hence dash + 4, and chopped(1) drops the template's
    // closing full stop. "TAG: ID:B03/cNF(Código numérico) - Nenhum valor informado." becomes
    // "Nenhum valor informado". With several alerts the text is cut after the first separator and
    // the later alerts stay in whole, so a table expecting one message fails. Text without the
    // separator comes back unchanged.
    const qsizetype dash = a.indexOf(QLatin1String(") - "));
    return dash < 0 ? a : a.mid(dash + 4).chopped(1);
}

// Both numbers carry correct check digits, so an alert in a test that uses them points at the
// writer and not at the data. For the CPF, 111444777 gives the check digits 3 and 5.
const QString kCpf = QStringLiteral("11144477735");
const QString kCnpj = QStringLiteral("11222333000181");

} // namespace

// One row of the table below. Rows are filled by position, so the order of the members matters,
// and new ones belong at the end with a default, as parse and atributo have, to leave existing
// rows valid.
struct FieldCase {
    const char* name;
    TRUVeTipoCampo tipo;
    // Smallest and largest size in characters, then the required occurrences. An empty value is
    // written as an empty element with 1 and left out with 0 or a negative number.
    int min, max, ocorrencias;
    QVariant valor;
    QByteArray xml; // "<null>" when nothing is written
    QString alerta; // the message part of the one alert, empty when none
    // With false the text filter is skipped: "São  Paulo" keeps its accent and doubled blank, and
    // " a " of kind tcStrOrig keeps its outer blanks.
    bool parse = true;
    QString atributo = QString();
};

TEST(XmlWriter, ElementRules) {
    using T = TRUVeTipoCampo;
    // One character past the maximum of 60 used in the table. An oversized text is still written
    // whole; the limit shows up in the alert alone, which quotes the value.
    const QString long61(61, QLatin1Char('x'));
    // 2.675 and -1.005 are stored in binary slightly nearer to zero than they look, yet must give
    // 2.68 and -1.01, so plain rounding of the stored value would fail here. In the size case
    // 12345.0 becomes the eight characters 12345.00, over the maximum of 5, while the alert quotes
    // 12345. Midnight and 30 December 1899 count as no value, because they are the zero of time
    // and date. A minimum of 2 does not alert on a single character, but a minimum of 3 does on
    // two.
    const FieldCase cases[] = {
        {"decimals", T::tcDe2, 1, 15, 1, 1234.5, "<v>1234.50</v>", ""},
        {"optional zero decimal", T::tcDe2, 1, 15, 0, 0.0, "<null>", ""},
        {"mandatory zero decimal", T::tcDe2, 1, 15, 1, 0.0, "<v>0.00</v>", ""},
        {"half away from zero", T::tcDe2, 1, 15, 1, 2.675, "<v>2.68</v>", ""},
        {"negative half", T::tcDe2, 1, 15, 1, -1.005, "<v>-1.01</v>", ""},
        {"decimals from text", T::tcDe4, 1, 15, 1, QStringLiteral("3,14159"), "<v>3.1416</v>", ""},
        {"not a number", T::tcDe2, 1, 15, 1, QStringLiteral("abc"), "<v>0.00</v>", ""},
        {"separator counts in max", T::tcDe2, 1, 5, 1, 12345.0, "<v>12345.00</v>",
         "Tamanho maior que o máximo permitido [12345]"},
        {"ten decimals", T::tcDe10, 1, 20, 1, 0.1, "<v>0.1000000000</v>", ""},
        {"integer padded", T::tcInt, 3, 5, 1, 7, "<v>007</v>", ""},
        {"integer from junk", T::tcInt, 1, 5, 1, QStringLiteral("x"), "<v>0</v>", ""},
        {"optional integer zero", T::tcInt, 1, 5, 0, 0, "<null>", ""},
        {"int64", T::tcInt64, 1, 20, 1, QStringLiteral("9000000000"), "<v>9000000000</v>", ""},
        {"empty mandatory", T::tcStr, 2, 60, 1, QString(), "<v/>", "Nenhum valor informado"},
        {"empty mandatory without minimum", T::tcStr, 0, 60, 1, QString(), "<v/>", ""},
        {"empty optional", T::tcStr, 2, 60, 0, QStringLiteral("   "), "<null>", ""},
        {"too long", T::tcStr, 1, 60, 1, long61, "<v>" + long61.toUtf8() + "</v>",
         "Tamanho maior que o máximo permitido [" + long61 + "]"},
        {"one character never too short", T::tcStr, 2, 60, 1, QStringLiteral("a"), "<v>a</v>", ""},
        {"too short", T::tcStr, 3, 60, 1, QStringLiteral("ab"), "<v>ab</v>",
         "Tamanho menor que o mínimo permitido [ab]"},
        {"escaped", T::tcStr, 1, 60, 1, QStringLiteral("A&B <c> \"d\" 'e'"),
         "<v>A&amp;B &lt;c&gt; \"d\" 'e'</v>", ""},
        {"text filter", T::tcStr, 1, 60, 1, QString::fromUtf8("  São   Paulo\r\nCentro "),
         "<v>Sao Paulo;Centro</v>", ""},
        {"raw text", T::tcStr, 1, 60, 1, QString::fromUtf8("São  Paulo"), "<v>S\xC3\xA3o  Paulo</v>", "",
         false},
        {"untrimmed", T::tcStrOrig, 1, 60, 1, QStringLiteral(" a "), "<v>a</v>", ""},
        {"untrimmed raw", T::tcStrOrig, 1, 60, 1, QStringLiteral(" a "), "<v> a </v>", "", false},
        {"cdata", T::tcStr, 1, 200, 1, QStringLiteral("<![CDATA[<b>1 & 2</b>]]>"),
         "<v><![CDATA[<b>1 & 2</b>]]></v>", ""},
        {"number text", T::tcNumStr, 4, 4, 1, QStringLiteral("12"), "<v>0012</v>", ""},
        {"digits only", T::tcEsp, 1, 10, 1, QStringLiteral("12a"), "<v>12a</v>", "Conteúdo inválido"},
        {"date", T::tcDat, 10, 10, 1, QDate(2024, 5, 10), "<v>2024-05-10</v>", ""},
        {"zero date optional", T::tcDat, 10, 10, 0, QDate(1899, 12, 30), "<null>", ""},
        {"zero date mandatory", T::tcDat, 10, 10, 1, QDate(), "<v/>", "Nenhum valor informado"},
        {"date and time", T::tcDatHor, 19, 19, 1, QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5)),
         "<v>2024-05-10T14:30:05</v>", ""},
        {"sat date", T::tcDatCFe, 8, 8, 1, QDate(2024, 5, 10), "<v>20240510</v>", ""},
        {"sat time", T::tcHorCFe, 6, 6, 1, QTime(8, 5, 3), "<v>080503</v>", ""},
        {"time", T::tcHor, 8, 8, 1, QTime(8, 5, 3), "<v>08:05:03</v>", ""},
        {"midnight is no time", T::tcHor, 8, 8, 0, QTime(0, 0), "<null>", ""},
        {"due date", T::tcDatVcto, 10, 10, 1, QDate(2024, 5, 10), "<v>10/05/2024</v>", ""},
        {"boolean", T::tcBool, 4, 5, 1, true, "<v>true</v>", ""},
        {"attribute", T::tcStr, 1, 10, 1, QStringLiteral("x"), "<v versao=\"1.00\">x</v>", "", true,
         QStringLiteral(" versao = \"1.00\" ")},
        {"one decimal", T::tcDe1, 1, 15, 1, 0.25, "<v>0.3</v>", ""},
        {"three decimals", T::tcDe3, 1, 15, 1, 0.0005, "<v>0.001</v>", ""},
        {"five decimals", T::tcDe5, 1, 15, 1, 1.0, "<v>1.00000</v>", ""},
        {"six decimals", T::tcDe6, 1, 15, 1, 0.1234565, "<v>0.123457</v>", ""},
        {"seven decimals", T::tcDe7, 1, 15, 1, 1.5, "<v>1.5000000</v>", ""},
        {"eight decimals", T::tcDe8, 1, 15, 1, 999.999999995, "<v>1000.00000000</v>", ""},
        {"sat date and time", T::tcDatHorCFe, 14, 14, 1, QDateTime(QDate(2024, 5, 10), QTime(8, 5, 3)),
         "<v>20240510080503</v>", ""},
        {"american date", T::tcDatUSA, 10, 10, 1, QDate(2024, 5, 10), "<v>05/10/2024</v>", ""},
        {"slip date", T::tcDatBol, 8, 8, 1, QDate(2024, 5, 10), "<v>10052024</v>", ""},
        {"boolean text", T::tcBoolStr, 4, 5, 1, QStringLiteral("TRUE"), "<v>true</v>", ""},
        {"quote in attribute", T::tcStr, 1, 10, 1, QStringLiteral("x"), "<v a=\"1&quot;2&amp;\">x</v>", "",
         true, QStringLiteral("a=1\"2&")},
        {"negative occurrences", T::tcStr, 2, 60, -1, QString(), "<null>", ""},
    };
    for (const FieldCase& c : cases) {
        // A writer keeps its alerts, so sharing one between cases would carry the alert of one
        // case into the next.
        Writer w;
        auto node =
            w.AddNode(c.tipo, "X01", "v", c.min, c.max, c.ocorrencias, c.valor, "Campo", c.parse, c.atributo);
        EXPECT_EQ(outer(node), c.xml) << c.name;
        EXPECT_EQ(message(w.ListaDeAlertas()), c.alerta) << c.name;
        // Each case may raise one alert at most: a value that breaks a rule must not be reported
        // twice.
        EXPECT_LE(w.ListaDeAlertas().size(), 1) << c.name;
    }
}

// A zero padded to the field's size is still no value: an element written only with a value leaves it out,
// on the general way and on the fast one for numbers alike.
TEST(XmlWriter, AZeroOfAFixedSizeIntegerIsNoValue) {
    using T = TRUVeTipoCampo;
    // Padding happens on the text, so 0 with a minimum of 4 turns into 0000, which is no longer
    // empty and would slip past a plain test for empty text. The zero has to be recognised as a
    // number: 0 is left out with occurrences 0 and written as 0000 with 1, while 7 is written as
    // 0007 even when optional. The text "x" reads as 0 and follows the same rule.
    const struct {
        const char* name;
        T tipo;
        int min, max, ocorrencias;
        QVariant valor;
        QByteArray xml;
    } cases[] = {
        {"optional zero", T::tcInt, 4, 4, 0, 0, "<null>"},
        {"optional zero as text", T::tcInt, 3, 3, 0, QStringLiteral("0"), "<null>"},
        {"optional junk", T::tcInt, 3, 3, 0, QStringLiteral("x"), "<null>"},
        {"optional 64-bit zero", T::tcInt64, 10, 10, 0, qint64(0), "<null>"},
        {"optional value padded", T::tcInt, 4, 4, 0, 7, "<v>0007</v>"},
        {"required zero padded", T::tcInt, 4, 4, 1, 0, "<v>0000</v>"},
    };
    for (const auto& c : cases) {
        // Two writers per case, one for the call with separate arguments and one for the field
        // description, so that the alerts of one way can't hide those of the other.
        Writer geral;
        EXPECT_EQ(outer(geral.AddNode(c.tipo, "X01", "v", c.min, c.max, c.ocorrencias, c.valor, "Campo")),
                  c.xml)
            << c.name;
        Writer rapido;
        // The description holds the same tag, type, sizes and occurrences as the call above; the
        // two results are comparable only as long as both are filled from the same row.
        const talvex::dfe::Campo campo{"X01", "v", c.tipo, c.min, c.max, c.ocorrencias, 1, "Campo"};
        EXPECT_EQ(outer(rapido.AddNode(campo, c.ocorrencias, c.valor)), c.xml) << c.name;
        // A mandatory zero is a legitimate value, so it raises no alert either, unlike a mandatory
        // text that is empty.
        EXPECT_TRUE(geral.ListaDeAlertas().isEmpty() && rapido.ListaDeAlertas().isEmpty()) << c.name;
    }
}

// Texts on the fast way of the field descriptions take the rules of the general way: blanks at the ends or
// doubled, characters below a blank, '<', letters beyond ASCII, sizes at the edges and digits-only kinds.
TEST(XmlWriter, TextsOfFieldDescriptionsTakeTheGeneralRules) {
    using T = TRUVeTipoCampo;
    // By the case names below, 128 characters is the longest text the fast way takes. The rows
    // write 128 and then 129 characters, both under the field's maximum of 200, so a loss at the
    // switch between the two ways would show as a shorter or missing text.
    const QString limite(128, QLatin1Char('k'));
    // No alerts are listed in the rows, though some values do break a limit, such as "abcd" with a
    // maximum of 3. The output stays the full value in those rows, and the alerts are checked by
    // comparing both ways.
    const struct {
        const char* name;
        T tipo;
        int min, max, ocorrencias;
        QString valor;
        QByteArray xml;
    } cases[] = {
        {"plain", T::tcStr, 1, 60, 1, QStringLiteral("Rua A 10"), "<v>Rua A 10</v>"},
        {"doubled blank", T::tcStr, 1, 60, 1, QStringLiteral("Rua  A"), "<v>Rua A</v>"},
        {"blank in front", T::tcStr, 1, 60, 1, QStringLiteral(" Rua"), "<v>Rua</v>"},
        {"blank behind", T::tcStr, 1, 60, 1, QStringLiteral("Rua "), "<v>Rua</v>"},
        {"line break", T::tcStr, 1, 60, 1, QStringLiteral("a\nb"), "<v>a;b</v>"},
        {"less than", T::tcStr, 1, 60, 1, QStringLiteral("a<b"), "<v>a&lt;b</v>"},
        {"accent", T::tcStr, 1, 60, 1, QString::fromUtf8("São"), "<v>Sao</v>"},
        {"one character under the minimum", T::tcStr, 2, 60, 1, QStringLiteral("a"), "<v>a</v>"},
        {"under the minimum", T::tcStr, 3, 60, 1, QStringLiteral("ab"), "<v>ab</v>"},
        {"over the maximum", T::tcStr, 1, 3, 1, QStringLiteral("abcd"), "<v>abcd</v>"},
        {"longest of the fast way", T::tcStr, 1, 200, 1, limite, "<v>" + limite.toUtf8() + "</v>"},
        {"one past it", T::tcStr, 1, 200, 1, limite + QLatin1Char('k'), "<v>" + limite.toUtf8() + "k</v>"},
        {"digits", T::tcEsp, 1, 44, 1, QStringLiteral("0123456789"), "<v>0123456789</v>"},
        {"digits with a letter", T::tcEsp, 1, 44, 1, QStringLiteral("01234x"), "<v>01234x</v>"},
        {"empty optional", T::tcStr, 1, 60, 0, QString(), "<null>"},
        {"empty required", T::tcStr, 1, 60, 1, QString(), "<v/>"},
        {"empty optional digits", T::tcEsp, 1, 44, 0, QString(), "<null>"},
    };
    for (const auto& c : cases) {
        Writer geral;
        EXPECT_EQ(outer(geral.AddNode(c.tipo, "X01", "v", c.min, c.max, c.ocorrencias, c.valor, "Campo")),
                  c.xml)
            << c.name;
        Writer rapido;
        const talvex::dfe::Campo campo{"X01", "v", c.tipo, c.min, c.max, c.ocorrencias, 1, "Campo"};
        EXPECT_EQ(outer(rapido.AddNode(campo, c.ocorrencias, c.valor)), c.xml) << c.name;
        // Compares the complete alert lists, including tag and description, so the fast way must
        // raise the same alerts in the same order as the general one. The wording itself is pinned
        // in ElementRules.
        EXPECT_EQ(rapido.ListaDeAlertas(), geral.ListaDeAlertas()) << c.name;
    }
}

// Groups closed into their parent keep their fields and attributes in order, whether they were handed over
// as groups or as nodes, and a group left open is not written.
TEST(XmlWriter, GroupsClosedIntoTheirParents) {
    using talvex::dfe::Campo;
    using talvex::dfe::GrupoWriter;
    // Occurrences of 0 make both fields optional, so no mandatory-field alert can arise here and a
    // missing element in the output means it was lost.
    const Campo v{"X01", "v", TRUVeTipoCampo::tcStr, 1, 60, 0, 1, "V"};
    const Campo u{"X02", "u", TRUVeTipoCampo::tcStr, 1, 60, 0, 1, "U"};
    Writer w;
    // The outermost group is opened first and closed last; the groups in the blocks below are
    // opened while it is still open.
    GrupoWriter raiz(w, QStringLiteral("raiz"));
    {
        GrupoWriter a(w, QStringLiteral("a"));
        a.campo(v, QStringLiteral("x"));
        // Set after the first field is already in the group, and still it has to come out in the
        // start tag: <a n="1"><v>x</v>.
        a.no()->SetAttribute(QStringLiteral("n"), QStringLiteral("1"));
        a.campo(u, QStringLiteral("y"));
        GrupoWriter dentro(w, QStringLiteral("d"));
        dentro.campo(v, QStringLiteral("z"));
        // The inner group goes into a before a goes into raiz, and after the field u, which fixes
        // the position of d as the last child of a.
        a.anexar(dentro);
        raiz.anexar(a);
    }
    {
        GrupoWriter b(w, QStringLiteral("b"));
        b.campo(v, QStringLiteral("z"));
        // The other way to hand over: fechar() gives out the finished node and raiz takes it. The
        // result has to match the form that passes the group itself.
        raiz.anexar(b.fechar());
    }
    {
        // Goes out of scope without fechar() or anexar(), so its content is dropped and "perdido"
        // must not show up in the output below.
        GrupoWriter aberto(w, QStringLiteral("c"));
        aberto.campo(v, QStringLiteral("perdido"));
    }
    // Written to the root after groups have been attached to it: the field lands behind them,
    // since children keep the order in which they were added.
    raiz.campo(v, QStringLiteral("w"));
    EXPECT_EQ(outer(raiz.fechar()),
              "<raiz><a n=\"1\"><v>x</v><u>y</u><d><v>z</v></d></a><b><v>z</v></b><v>w</v></raiz>");
    // The first fechar() gave the node away, so a second call has nothing left and returns null. A
    // caller has to keep the first result.
    EXPECT_EQ(raiz.fechar(), nullptr);
}

// One writer serves the whole test, so an option stays in force until it is set again. The blocks
// depend on their order and on the resets between them.
TEST(XmlWriter, OptionsChangeHowFieldsAreWritten) {
    Writer w;
    // Drops the decimals only when they are all zero: 10.0 gives 10, but 1234.5 keeps its padded
    // form 1234.50.
    w.Opcoes().SuprimirDecimais = true;
    EXPECT_EQ(outer(w.AddNode(TRUVeTipoCampo::tcDe2, "", "v", 1, 15, 1, 10.0)), "<v>10</v>");
    EXPECT_EQ(outer(w.AddNode(TRUVeTipoCampo::tcDe2, "", "v", 1, 15, 1, 1234.5)), "<v>1234.50</v>");
    // Switched off before the decimal character is tried, so the trailing zeros of 1,500 are
    // judged by that option alone.
    w.Opcoes().SuprimirDecimais = false;
    w.Opcoes().DecimalChar = QLatin1Char(',');
    EXPECT_EQ(outer(w.AddNode(TRUVeTipoCampo::tcDe3, "", "v", 1, 15, 1, 1.5)), "<v>1,500</v>");

    // With these filters off the accent and the doubled blank survive. The line break is still
    // replaced, now by the given bar instead of the semicolon seen with default options.
    w.Opcoes().RetirarAcentos = false;
    w.Opcoes().RetirarEspacos = false;
    w.Opcoes().QuebraLinha = QStringLiteral("|");
    EXPECT_EQ(outer(w.AddNode(TRUVeTipoCampo::tcStr, "", "v", 1, 60, 1, QString::fromUtf8("Ré  x\ny"))),
              QByteArray("<v>R\xC3\xA9  x|y</v>"));

    // Alerts with the default template; outside any group the group path is empty.
    w.AddNode(TRUVeTipoCampo::tcStr, " B03 ", " cNF ", 8, 8, 1, QString(), " Código numérico ");
    // Stops the test before the list is indexed. A count of one also shows that the earlier calls
    // on this writer raised no alert.
    ASSERT_EQ(w.ListaDeAlertas().size(), 1);
    // The call passes " B03 ", " cNF " and a padded description; the alert must show them without
    // the outer blanks.
    EXPECT_EQ(w.ListaDeAlertas()[0], "TAG: ID:B03/cNF(Código numérico) - Nenhum valor informado.");

    // Validation still runs but no node comes back: "abcd" exceeds the maximum of 3, so the result
    // is null while the alert count rises from one to two. Callers must expect null even for a
    // mandatory field that has a value.
    w.Opcoes().SomenteValidar = true;
    EXPECT_EQ(w.AddNode(TRUVeTipoCampo::tcStr, "B04", "x", 2, 3, 1, QStringLiteral("abcd")), nullptr);
    EXPECT_EQ(w.ListaDeAlertas().size(), 2);

    // Has to be off again, or the prefix check below would get null instead of an element.
    w.Opcoes().SomenteValidar = false;
    // The default prefix goes on the start tag and the end tag although the caller passes the
    // plain name v.
    w.PrefixoPadrao = QStringLiteral("nfe");
    EXPECT_EQ(outer(w.AddNode(TRUVeTipoCampo::tcStr, "", "v", 1, 60, 1, QStringLiteral("a"))),
              "<nfe:v>a</nfe:v>");
}

// An invalid document: each alert names the groups open around its field, and a closed group leaves the path.
TEST(XmlWriter, AlertsNameTheGroupPathOfTheirField) {
    using talvex::dfe::Campo;
    using talvex::dfe::GrupoWriter;
    // The three fields are mandatory, so an empty text is enough to raise an alert at a chosen
    // depth of nesting.
    const Campo cNF{"B03", "cNF", TRUVeTipoCampo::tcStr, 8, 8, 1, 1, "Código numérico"};
    const Campo cProd{"I02", "cProd", TRUVeTipoCampo::tcStr, 1, 60, 1, 1, "Código do produto"};
    const Campo xObs{"Z02", "xObs", TRUVeTipoCampo::tcStr, 1, 5, 1, 1, "Observação"};
    Writer w;
    {
        // Constructing a group opens it: its name joins the path used by alerts raised from then
        // on.
        GrupoWriter inf(w, QStringLiteral("infNFe"));
        {
            GrupoWriter ide(w, QStringLiteral("ide"));
            ide.campo(cNF, QString());
            // After this the name ide has left the path, so the next group shows up as
            // <infNFe><det> and not below ide.
            inf.anexar(ide.fechar());
        }
        {
            GrupoWriter det(w, QStringLiteral("det"));
            // Neither prod nor det is closed by a call; leaving the scope must take both off the
            // path, prod first since it was constructed last. Declaring them in another order
            // would change the path.
            GrupoWriter prod(w, QStringLiteral("prod"));
            prod.campo(cProd, QString());
        }
        // Twelve characters against a maximum of 5. Its alert names infNFe alone, which proves
        // that the two abandoned groups above no longer count.
        inf.campo(xObs, QStringLiteral("longo demais"));
    }
    // Alerts are formatted when they are raised, so the three already in the list keep the default
    // form. The new template has no full stop, and the last alert therefore ends without one.
    w.Opcoes().FormatoAlerta = QStringLiteral("[%TAGNIVEL%] %TAG%: %MSG%");
    // Raised after the outermost group has gone out of scope, so the path between the brackets is
    // empty.
    w.AddNode(cNF, 1, QString());
    EXPECT_EQ(
        w.ListaDeAlertas(),
        QStringList(
            {"TAG:<infNFe><ide> ID:B03/cNF(Código numérico) - Nenhum valor informado.",
             "TAG:<infNFe><det><prod> ID:I02/cProd(Código do produto) - Nenhum valor informado.",
             "TAG:<infNFe> ID:Z02/xObs(Observação) - Tamanho maior que o máximo permitido [longo demais].",
             "[] cNF: Nenhum valor informado"}))
        << w.ListaDeAlertas().join(QLatin1Char('\n')).toStdString();
}

// The marks of the alert format are filled one after another, in a fixed order, each over the text the
// ones before left: a mark may repeat, and a mark inside a field filled earlier is filled too.
TEST(XmlWriter, AlertFormatMarksFilledInTurn) {
    const struct {
        const char* formato;
        const char* tag;
        const char* alerta;
    } casos[] = {
        {"%TAG%/%TAG% %MSG%.", "cNF", "cNF/cNF Nenhum valor informado."},
        {"%%TAGNIVEL%TAG%", "cNF", "cNF"},
        {"sem marcas", "cNF", "sem marcas"},
        {"%TAG%", "a%MSG%b", "aNenhum valor informadob"},
        {"%%TAG%D%", "I", "B03"},
        {"%ID%%TAGNIVEL%%DESCRICAO%", "cNF", "B03Numero"},
    };
    for (const auto& k : casos) {
        // Names the template in a failure, as the checks below print nothing about the case
        // themselves.
        SCOPED_TRACE(k.formato);
        Writer w;
        w.Opcoes().FormatoAlerta = QString::fromUtf8(k.formato);
        // Calls the alert routine directly, with no field check before it, so the text depends on
        // the template and the arguments alone. No group is open, which is why the path is empty,
        // and the padded description must come out as "Numero".
        w.wAlerta(QStringLiteral("B03"), QString::fromUtf8(k.tag), QStringLiteral("  Numero "),
                  QStringLiteral("Nenhum valor informado"));
        ASSERT_EQ(w.ListaDeAlertas().size(), 1);
        EXPECT_EQ(w.ListaDeAlertas().first(), QString::fromUtf8(k.alerta));
    }
}

// One entry point for both kinds of number, which picks the element name and pads or cuts the
// value on its way.
TEST(XmlWriter, CnpjAndCpf) {
    // Punctuation is removed before the kind is chosen, so "111.444.777-35" counts as eleven
    // digits and becomes a CPF. Twelve digits already mean a CNPJ: with zeros it is padded to
    // fourteen, without it the value stays and a second alert follows. "1" is padded to an
    // eleven-digit CPF. Fifteen digits are cut to the first fourteen, which here form a valid
    // number, so no alert is raised.
    struct Case {
        const char* name;
        QString value;
        bool obrigatorio, zeros;
        QByteArray xml;
        QStringList alerts; // TAG part of each alert
    } cases[] = {
        {"cpf", kCpf, true, true, "<CPF>11144477735</CPF>", {}},
        {"formatted cpf", "111.444.777-35", true, true, "<CPF>11144477735</CPF>", {}},
        {"cnpj", kCnpj, true, true, "<CNPJ>11222333000181</CNPJ>", {}},
        {"alphanumeric cnpj", "12.ABC.345/01DE-35", true, true, "<CNPJ>12ABC34501DE35</CNPJ>", {}},
        {"twelve padded", "222333000181", true, true, "<CNPJ>00222333000181</CNPJ>", {"CNPJ"}},
        {"twelve kept", "222333000181", true, false, "<CNPJ>222333000181</CNPJ>", {"CNPJ", "CNPJ-CPF"}},
        {"short cpf padded", "1", true, true, "<CPF>00000000001</CPF>", {"CPF"}},
        {"wrong cpf", "11144477734", true, true, "<CPF>11144477734</CPF>", {"CPF"}},
        {"empty optional", "", false, true, "<null>", {}},
        {"too long cut", "112223330001819", true, true, "<CNPJ>11222333000181</CNPJ>", {}},
    };
    for (const auto& c : cases) {
        Writer w;
        auto node = w.AddNodeCNPJCPF("C02", "C02a", c.value, c.obrigatorio, c.zeros);
        EXPECT_EQ(outer(node), c.xml) << c.name;
        // Takes the text between the first slash and the next bracket: "ID:B03/cNF(Código
        // numérico)" gives cNF. This relies on the default alert template.
        QStringList tags;
        for (const QString& a : w.ListaDeAlertas())
            tags << a.section(QLatin1Char('/'), 1).section(QLatin1Char('('), 0, 0);
        EXPECT_EQ(tags, c.alerts) << c.name;
    }

    // A new writer for the checks that follow, which share its alert list: first it must be empty,
    // then hold a single alert.
    Writer w;
    EXPECT_EQ(outer(w.AddNodeCNPJ("E02", kCnpj)), "<CNPJ>11222333000181</CNPJ>");
    EXPECT_TRUE(w.ListaDeAlertas().isEmpty());
    // Letters pass the registry check but not the digits-only rule of the field.
    EXPECT_EQ(outer(w.AddNodeCNPJ("E02", "12ABC34501DE35")), "<CNPJ>12ABC34501DE35</CNPJ>");
    // Expects exactly the one message from the number with letters; the valid number before it
    // must have added none.
    EXPECT_EQ(message(w.ListaDeAlertas()), "Conteúdo inválido");
    // With 2496 as the third argument the element comes out empty although the number passed is
    // valid.
    EXPECT_EQ(outer(w.AddNodeCNPJ("E02", kCnpj, 2496)), "<CNPJ/>");
}

// Covers the conversion from element text to a typed value. Unreadable numbers fall back to zero,
// while unreadable dates and times throw, so callers have to treat the two differently.
TEST(XmlReader, TypedReads) {
    using T = TRUVeTipoCampo;
    TRUVeXmlDocument doc("r");
    // Adds a new element under the same root for each read, so no read sees the content or the
    // flag of an earlier one. The document has to outlive the pointers it hands out.
    const auto read = [&](const QString& text, T tipo, bool intString = false) {
        TRUVeXmlNode* n = doc.Root()->AddChild("v");
        n->SetContent(text);
        n->SetFloatIsIntString(intString);
        return ObterConteudoTag(n, tipo);
    };
    EXPECT_DOUBLE_EQ(read(" 12,50 ", T::tcDe2).toDouble(), 12.5);
    // When both separators occur, the last one is the decimal mark and the other groups thousands,
    // so "1.234,56" and "1,234.56" give the same number.
    EXPECT_DOUBLE_EQ(read("1.234,56", T::tcDe2).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(read("1,234.56", T::tcDe2).toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(read("abc", T::tcDe2).toDouble(), 0);
    // With the flag set the text is a whole number and the type supplies the position of the
    // decimal mark: 1250 with two decimals is 12.5, and 5 with three is 0.005.
    EXPECT_DOUBLE_EQ(read("1250", T::tcDe2, true).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(read("5", T::tcDe3, true).toDouble(), 0.005);
    // For an integer the point counts as a thousands mark and is dropped, so the result is 12345
    // and not 12.
    EXPECT_EQ(read("12.345", T::tcInt).toInt(), 12345);
    EXPECT_EQ(read("", T::tcInt64).toLongLong(), 0);
    // Truth is the word "true" in any case; the digit 1, common in XML booleans, reads as false
    // here.
    EXPECT_EQ(read("1", T::tcBool).toBool(), false);
    EXPECT_EQ(read("TRUE", T::tcBool).toBool(), true);
    EXPECT_EQ(read(" texto ", T::tcStr).toString(), "texto");

    // The offset is dropped, not applied: 14:30 with -03:00 stays 14:30. The next check holds the
    // same for a trailing Z and for fractions of a second.
    EXPECT_EQ(read("2024-05-10T14:30:00-03:00", T::tcDatHor).toDateTime(),
              QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
    EXPECT_EQ(read("2024-05-10T14:30:00.123Z", T::tcDatHor).toDateTime(),
              QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
    EXPECT_EQ(read("2024-05-10", T::tcDat).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(read("20240510", T::tcDatCFe).toDate(), QDate(2024, 5, 10));
    // A month without a day becomes its first day, in either notation.
    EXPECT_EQ(read("202405", T::tcDat).toDate(), QDate(2024, 5, 1));
    EXPECT_EQ(read("05/2024", T::tcDat).toDate(), QDate(2024, 5, 1));
    // Zeros and an empty text mean no date and give a null value instead of the exception thrown
    // for 2024-13-45.
    EXPECT_TRUE(read("0000-00-00", T::tcDat).toDate().isNull());
    EXPECT_TRUE(read("", T::tcDatHor).toDateTime().isNull());
    // The day comes first for this kind. The same kind of text "05/10/2024" below is read month
    // first because the type is tcDatUSA, so the type and not the text decides.
    EXPECT_EQ(read("10.05.2024", T::tcDatVcto).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(read("05/10/2024", T::tcDatUSA).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(read("10052024", T::tcDatBol).toDate(), QDate(2024, 5, 10));
    EXPECT_EQ(read("14:30", T::tcHor).toTime(), QTime(14, 30));
    EXPECT_EQ(read("143005", T::tcHorCFe).toTime(), QTime(14, 30, 5));
    EXPECT_THROW(read("ab:30:00", T::tcHor), EConvertError);
    EXPECT_THROW(read("2024-13-45", T::tcDat), EConvertError);
    // An absent element reads as empty text, which lets callers pass on the result of a failed
    // search for an optional element.
    EXPECT_EQ(ObterConteudoTag(nullptr, T::tcStr).toString(), "");
    EXPECT_EQ(NormalizarTextoBooleano("TRUE"), "True");
    EXPECT_EQ(NormalizarTextoBooleano("1"), "False");
}

// Readers take elements by local name, whatever the namespace prefix or the layout version.
TEST(XmlReader, ReadsAcrossNamespacesAndVersions) {
    struct Case {
        const char* fixture;
        const char* versao;
    } cases[] = {{"2017nfe_antiga_v310.xml", "3.10"}, {"nfe_layout4.xml", "4.00"}};
    for (const auto& c : cases) {
        Reader r;
        ASSERT_TRUE(r.CarregarArquivo(nfeFixture(QLatin1String(c.fixture))));
        ASSERT_TRUE(r.LerXml());
        TRUVeXmlNode* root = r.Document().Root();
        // The root may be the invoice itself or an envelope around it, so one lookup serves both
        // shapes.
        TRUVeXmlNode* nfe = root->LocalName() == "NFe" ? root : root->Childrens().FindAnyNs("NFe");
        // Must stop the test here, because the pointer is followed right below.
        ASSERT_NE(nfe, nullptr) << c.fixture;
        TRUVeXmlNode* inf = nfe->Childrens().FindAnyNs("infNFe");
        EXPECT_EQ(ObterConteudoAtributo(inf->Attributes()["versao"]), c.versao);
        TRUVeXmlNode* emitente = inf->Childrens().FindAnyNs("emit");
        // Fourteen characters, the length of a CNPJ, show that a number was found at all; the
        // value is left open because it depends on the fixture.
        EXPECT_EQ(r.ObterCNPJCPF(emitente).size(), 14) << c.fixture;
        TRUVeXmlNode* ide = inf->Childrens().FindAnyNs("ide");
        EXPECT_EQ(r.ObterConteudo(ide->Childrens().FindAnyNs("mod"), TRUVeTipoCampo::tcInt).toInt(), 55);
    }

    // The text is assigned straight to Arquivo, so no file is involved. The elements carry the
    // prefixes env and nfe, while the lookups below use bare names; the blanks around 107 must not
    // disturb the integer.
    Reader soap;
    soap.Arquivo = "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\"><env:Body>"
                   "<nfe:retConsStatServ xmlns:nfe=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                   "<nfe:cStat> 107 </nfe:cStat><nfe:dhRecbto>2024-05-10T14:30:00-03:00</nfe:dhRecbto>"
                   "</nfe:retConsStatServ></env:Body></env:Envelope>";
    soap.LerXml();
    TRUVeXmlNode* ret =
        soap.Document().Root()->Childrens().FindAnyNs("Body")->Childrens().FindAnyNs("retConsStatServ");
    EXPECT_EQ(ObterConteudoTag(ret->Childrens().FindAnyNs("cStat"), TRUVeTipoCampo::tcInt).toInt(), 107);
    EXPECT_EQ(ObterConteudoTag(ret->Childrens().FindAnyNs("dhRecbto"), TRUVeTipoCampo::tcDatHor).toDateTime(),
              QDateTime(QDate(2024, 5, 10), QTime(14, 30)));
}

TEST(XmlSignature, WrittenReadAndPrinted) {
    // The values include +, / and =, characters of base64 that have to pass through writing and
    // reading unchanged.
    TSignature s;
    s.URI = QStringLiteral("#NFe35240511222333000181550010000000011000000019");
    s.DigestValue = QStringLiteral("q5o2nsx0ZKIoaxVDdR6M/8rD1Yk=");
    s.SignatureValue = QStringLiteral("c2lnbmF0dXJl+/==");
    s.X509Certificate = QStringLiteral("MIIBszCCAR2gAwIBAgIB");

    Writer w;
    // The root has to exist before the signature can be appended to it. Its namespace differs from
    // that of the signature, which must therefore declare its own.
    w.Document().SetRoot(w.CreateElement("NFe", "http://www.portalfiscal.inf.br/nfe"));
    w.Document().Root()->AppendChild(w.GerarSignature(s));
    const QByteArray xml = w.Document().Xml();
    // The text ends at the opening DigestValue tag: it fixes the structure, the algorithms and the
    // reference, and leaves the values to the comparison after reading back. Elements without
    // content appear here as a start and an end tag.
    EXPECT_TRUE(xml.contains(
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></"
        "CanonicalizationMethod><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></SignatureMethod><Reference "
        "URI=\"#NFe35240511222333000181550010000000011000000019\"><Transforms><Transform "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform><Transform "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></Transform></"
        "Transforms><DigestMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod><DigestValue>"))
        << xml.toStdString();

    // Accepts a signature nested in an invoice as well as one standing alone as the root, since
    // both forms are read below. The document ends with the call, so plain texts are returned and
    // no nodes.
    const auto readBack = [](const QByteArray& text) {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(text);
        TRUVeXmlNode* sig = doc.Root()->LocalName() == "Signature"
                                ? doc.Root()
                                : doc.Root()->Childrens().FindAnyNs("Signature");
        TSignature r;
        LerSignature(sig, r);
        return std::array<QString, 4>{r.URI, r.DigestValue, r.SignatureValue, r.X509Certificate};
    };
    const std::array<QString, 4> want{s.URI, s.DigestValue, s.SignatureValue, s.X509Certificate};
    EXPECT_EQ(readBack(xml), want);

    // Has to run before the printed text is fetched from Gerador(). This second way of writing
    // closes empty elements with a slash, unlike the node-based one, so the two outputs differ as
    // text.
    ASSERT_TRUE(s.GerarXML());
    const QString printed = s.Gerador().ArquivoFormatoXML;
    EXPECT_EQ(
        printed,
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo><CanonicalizationMethod "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/><SignatureMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/><Reference "
        "URI=\"#NFe35240511222333000181550010000000011000000019\"><Transforms><Transform "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/><Transform "
        "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms><DigestMethod "
        "Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/><DigestValue>q5o2nsx0ZKIoaxVDdR6M/8rD1Yk="
        "</DigestValue></Reference></SignedInfo><SignatureValue>c2lnbmF0dXJl+/==</SignatureValue><KeyInfo>"
        "<X509Data><X509Certificate>MIIBszCCAR2gAwIBAgIB</X509Certificate></X509Data></KeyInfo></Signature>");
    // Despite the different spelling, the printed form must yield the same four values. Here the
    // signature is the root itself.
    EXPECT_EQ(readBack(printed.toUtf8()), want);

    TSignature copy;
    copy.Assign(s);
    EXPECT_EQ(copy.DigestValue, s.DigestValue);
    // Clearing works on the copy, after Assign has been checked, and must empty both the first and
    // the last of the compared fields.
    copy.Clear();
    EXPECT_TRUE(copy.URI.isEmpty() && copy.X509Certificate.isEmpty());

    // A signature that is not there leaves the record empty.
    TSignature none;
    LerSignature(nullptr, none);
    EXPECT_TRUE(none.URI.isEmpty());
}

// Runs the reader on a signed invoice from the fixtures, where the values have realistic sizes;
// checks look at form and length and not at exact content.
TEST(XmlSignature, ReadsARealSignedNFe) {
    Reader r;
    ASSERT_TRUE(r.CarregarArquivo(nfeFixture("2017signed.xml")));
    r.LerXml();
    TRUVeXmlNode* sig = r.Document().Root()->Childrens().FindAnyNs("Signature");
    // Without a signature the checks below would fail one by one on an empty record; stopping here
    // gives one clear failure.
    ASSERT_NE(sig, nullptr);
    TSignature s;
    LerSignature(sig, s);
    EXPECT_TRUE(s.URI.startsWith("#NFe"));
    // A SHA-1 digest has 20 bytes, which base64 turns into 28 characters including the padding.
    EXPECT_EQ(s.DigestValue.size(), 28);
    // A 2048-bit RSA signature has 256 bytes, or 344 characters in base64, so a value cut short on
    // reading would fall under this bound.
    EXPECT_GT(s.SignatureValue.size(), 300);
    // A DER certificate starts with the bytes 30 82, a sequence with a two-byte length, and for
    // usual sizes that reads MII in base64.
    EXPECT_TRUE(s.X509Certificate.startsWith("MII"));
    EXPECT_GT(s.X509Certificate.size(), 999);
    EXPECT_TRUE(s.GerarXML()) << "a real certificate must not raise an alert";
}

// A state's abbreviation and a city's code are written as given; one that is none is alerted as invalid.
TEST(XmlWriter, StateAndCityWrittenAndAlertedWhenNone) {
    using talvex::dfe::Campo;
    using talvex::dfe::GrupoWriter;
    // Both fields have equal minimum and maximum sizes that the rows satisfy, so size rules stay
    // silent and an alert can come only from the check of the content.
    const Campo UF{"C12", "UF", TRUVeTipoCampo::tcStr, 2, 2, 1, 1, "Sigla da UF"};
    const Campo cMun{"C10", "cMun", TRUVeTipoCampo::tcInt, 7, 7, 1, 1, "Código do município"};
    // The state, the city, and how many of them are alerted.
    const std::tuple<const char*, int, int> casos[] = {
        {"SP", 3550308, 0}, {"XX", 3550308, 1}, {"SP", 3550300, 1}, {"EX", 9999999, 0}};
    for (const auto& [uf, municipio, invalidos] : casos) {
        Writer w;
        GrupoWriter g(w, QStringLiteral("ender"));
        g.uf(UF, QString::fromLatin1(uf));
        g.municipio(cMun, municipio);
        // The expected text is built from the input itself: an invalid state or city is still
        // written unchanged and is not replaced or left out.
        EXPECT_EQ(
            outer(g.fechar()),
            QStringLiteral("<ender><UF>%1</UF><cMun>%2</cMun></ender>").arg(uf).arg(municipio).toUtf8());
        const QStringList alertas = w.ListaDeAlertas();
        EXPECT_EQ(alertas.filter(QStringLiteral("Conteúdo inválido")).size(), invalidos)
            << uf << " " << municipio;
        // Together with the filtered count above this shows that no alert of another kind was
        // raised.
        EXPECT_EQ(alertas.size(), invalidos);
    }
}
