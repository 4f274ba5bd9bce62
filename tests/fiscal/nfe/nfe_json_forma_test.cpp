// The frame and the value forms of the NF-e JSON form: the refusals of a text before anything is read, the
// key and version, the supplement, the number, date and date-time forms both ways, the escapes of the
// compact text, the errors that name key and group, and a file read like its text.

#include "components/components_exceptions.h"
#include "nfe_json_fixture.h"
#include "platform/base/convert_error.h"

#include <QTemporaryDir>
#include <cmath>

namespace nfe_json_forma {

using namespace nfe_json_teste;

// The 44 digits of an access key without the "NFe" prefix. The key test compares what is read
// against it, and puts the prefix in front where the written text must carry it.
const QString kChave = QStringLiteral("35170358716523000119550010000000301000000300");

// The text is judged in stages: first whether it is JSON at all, then whether it holds "NFe", then
// "infNFe". Each stage has its own message, and a null object counts as a missing one.
TEST(NFeJsonForma, FrameRefusalsBeforeAnythingIsRead) {
    const QString naoValida = QStringLiteral("String JSON informada não é válida");
    const QString semNFe = QStringLiteral("Objeto JSON incorreto. Chave \"NFe\" não encontrada");
    const QString semInf = QStringLiteral("Objeto JSON incorreto. Chave \"infNFe\" não encontrada");
    const struct {
        const char* entrada;
        QString mensagem;
    } casos[] = {
        {"", naoValida},
        {"/nao/existe/nota.json", naoValida},
        {"<NFe><infNFe/></NFe>", naoValida},
        {"NFe infNFe", naoValida},
        {"{}", semNFe},
        {"{\"nfe\": {\"infNFe\": {}}}", semNFe}, // names are matched with their case
        {"{\"NFe\": null}", semNFe},
        {"{\"NFe\": {}}", semInf},
        {"{\"NFe\": {\"infNFe\": null}}", semInf},
        {"[1, 2]", QStringLiteral("Objeto JSON incorreto ou inválido")},
    };
    for (const auto& c : casos) {
        TNFe n;
        // A marker set before the read. It must survive each refusal, so a reader that cleared or
        // half filled the document before judging the frame would fail here.
        n.Ide.natOp = QStringLiteral("antes");
        EXPECT_EQ(erroJson(n, QString::fromUtf8(c.entrada)), c.mensagem) << c.entrada;
        EXPECT_EQ(n.Ide.natOp, QStringLiteral("antes")) << c.entrada;
    }
    // The array is the JSON layer's type error; a syntax error its parse error, by position.
    TNFe n;
    // erroJson catches the base exception and compares only its message, so the class of the error
    // needs a check of its own.
    EXPECT_THROW(lerJson(n, QStringLiteral("[1, 2]")), EJSONTypeError);
    try {
        lerJson(n, QStringLiteral("{\"NFe\": {\"infNFe\": {\"Id\": }}}"));
        ADD_FAILURE() << "a syntax error was read";
    } catch (const EJSONParseError& e) {
        // The position counts from 1. The opening braces, the names and the blanks take 26
        // characters, and the 27th is the closing brace that stands where the value of "Id" should
        // be.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("posição 27"))) << e.Message().toStdString();
    }
}

// The prefix "NFe" is taken off when it is there, and what follows is cut to the 44 characters of
// the key, so "XYZ" is dropped. The version is read with a point or a comma and with blanks around
// it; a text that is no number, such as "x" or "", gives 4.
TEST(NFeJsonForma, KeyAndVersionAsRead) {
    const struct {
        const char* membros;
        QString id;
        double versao;
    } casos[] = {
        {"\"Id\": \"NFe35170358716523000119550010000000301000000300\"", kChave, 4},
        {"\"Id\": \"35170358716523000119550010000000301000000300\"", kChave, 4}, // a bare key stays whole
        {"\"Id\": \"NFe\", \"versao\": \"4.00\"", QString(), 4},
        {"\"Id\": \"NFe35170358716523000119550010000000301000000300XYZ\", \"versao\": \"4,00\"", kChave, 4},
        {"\"versao\": 4", QString(), 4},
        {"\"versao\": \"x\"", QString(), 4},
        {"\"versao\": \" 3,10 \"", QString(), 3.1},
        {"\"versao\": \"\"", QString(), 4},
    };
    for (const auto& c : casos) {
        TNFe n;
        // The old key must not outlive a read: the rows without "Id" expect an empty one, not
        // "antes".
        n.infNFe.ID = QStringLiteral("antes");
        lerJson(n, documentoJson(QString::fromUtf8(c.membros)));
        EXPECT_EQ(n.infNFe.ID, c.id) << c.membros;
        EXPECT_DOUBLE_EQ(n.infNFe.Versao, c.versao) << c.membros;
    }
    TNFe n;
    n.infNFe.ID = QStringLiteral("NFe") + kChave;
    n.infNFe.Versao = 4;
    // The version goes out as a text in its shortest form, "4" and not "4.00", while the reader
    // takes it as a number or as a text.
    EXPECT_TRUE(gerarJson(n).startsWith(QStringLiteral("{\"NFe\":{\"infNFe\":{\"Id\":\"NFe") + kChave +
                                        QStringLiteral("\",\"versao\":\"4\",\"ide\":{")));
}

TEST(NFeJsonForma, SupplementWrittenWithItsQrCode) {
    TNFe n;
    // Blanks count as no QR code, and the address of the key alone does not bring the group out.
    n.infNFeSupl.qrCode = QStringLiteral("   ");
    n.infNFeSupl.urlChave = QStringLiteral("url");
    EXPECT_FALSE(gerarJson(n).contains(QLatin1String("infNFeSupl")));
    n.infNFeSupl.qrCode = QStringLiteral("qr");
    // Once the QR code is there, the group is written with both members, the empty address
    // included.
    n.infNFeSupl.urlChave.clear();
    EXPECT_TRUE(
        gerarJson(n).endsWith(QStringLiteral("},\"infNFeSupl\":{\"qrCode\":\"qr\",\"urlChave\":\"\"}}}")));
    // A text without it keeps what the document held.
    TNFe lido;
    lido.infNFeSupl.qrCode = QStringLiteral("mantido");
    lerJson(lido, documentoJson(QString()));
    EXPECT_EQ(lido.infNFeSupl.qrCode, QStringLiteral("mantido"));
    // The supplement stands beside infNFe and not inside it. documentoJson closes the frame right
    // after infNFe, so this text is written out in full.
    lerJson(lido, QStringLiteral("{\"NFe\":{\"infNFe\":{},\"infNFeSupl\":{\"qrCode\":\"novo\"}}}"));
    EXPECT_EQ(lido.infNFeSupl.qrCode, QStringLiteral("novo"));
    EXPECT_EQ(lido.infNFeSupl.urlChave, QString());
}

// Values from 0.0001 up stay in plain digits, and the smaller ones here turn to an exponent. The
// sum 0.1 + 0.2 is slightly more than 0.3 in binary and must still be written as 0.3, so the
// writer may not print every digit of the double.
TEST(NFeJsonForma, NumbersWrittenInTheirShortestForm) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{0.0001, "0.0001"}, {0.00001, "1E-5"}, {0.000015, "1.5E-5"}, {100.0, "100"},
                 {0.1 + 0.2, "0.3"}, {-3.25, "-3.25"},  {12.5, "12.5"},       {0, "0"}};
    for (const auto& c : casos) {
        TNFe n;
        n.Total.vNFTot = c.valor;
        EXPECT_EQ(membroJson(n, QStringLiteral("total/vNFTot")), QString::fromLatin1(c.texto)) << c.texto;
    }
    // Amounts from their exact value.
    TNFe n;
    // The raw value counts ten-thousandths: 1234567891 stands for 123456.7891, and 1 for 0.0001,
    // the smallest amount. Neither may lose its last digit on the way through the writer.
    n.Total.ICMSTot.vNF = Currency::fromRaw(1234567891);
    n.Total.ICMSTot.vBC = Currency::fromRaw(1);
    const QString icms = membroJson(n, QStringLiteral("total/ICMSTot"));
    EXPECT_TRUE(icms.startsWith(QStringLiteral("{\"vBC\":0.0001,"))) << icms.toStdString();
    EXPECT_TRUE(icms.contains(QStringLiteral("\"vNF\":123456.7891,"))) << icms.toStdString();
}

TEST(NFeJsonForma, DatesAndDateTimesBothWays) {
    TNFe n;
    // The clock time is written as it stands, with milliseconds and a "Z", and is not shifted to
    // UTC: 14:03:09.500 stays 14:03:09.500. A date-time never set, as dhSaiEnt here, becomes an
    // empty text.
    n.Ide.dEmi = QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9, 500));
    const QString ide = membroJson(n, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("\"dhEmi\":\"2024-05-31T14:03:09.500Z\",\"dhSaiEnt\":\"\",")))
        << ide.toStdString();
    const struct {
        const char* texto;
        QDateTime lido;
    } casos[] = {
        // The clock time of the text; an offset is no fraction of a second.
        {"2024-05-31T14:03:09-03:00", QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9))},
        {"2024-05-31T14:03:09.500Z", QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9, 500))},
        {"2024-05-31T14:03:09.250-03:00", QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9, 250))},
        {"2024-05-31T14:03:09.5Z", QDateTime(QDate(2024, 5, 31), QTime(14, 3, 9, 500))},
        {"2024-05-31", QDateTime(QDate(2024, 5, 31), QTime(0, 0))},
        {"2024/05/31 08:00", QDateTime(QDate(2024, 5, 31), QTime(8, 0))},
        {"", QDateTime()},
        {"0000-00-00T00:00:00", QDateTime()},
    };
    for (const auto& c : casos) {
        TNFe l;
        lerJson(l, documentoJson(
                       QStringLiteral("\"ide\": {\"dhEmi\": \"%1\"}").arg(QString::fromLatin1(c.texto))));
        EXPECT_EQ(l.Ide.dEmi, c.lido) << c.texto;
        // Equality of two QDateTime values compares the instant, so on a machine that runs in UTC
        // a value read as UTC would pass the check above. Comparing the time spec as well keeps
        // the result the same in any zone.
        EXPECT_EQ(l.Ide.dEmi.timeSpec(), c.lido.timeSpec()) << c.texto;
    }
    TNFe l;
    // The fields that hold a date alone take the form with slashes too, and an empty text leaves
    // them invalid without raising an error.
    lerJson(l, documentoJson(QStringLiteral("\"avulsa\": {\"dEmi\": \"2024/02/29\", \"dPag\": \"\"}")));
    EXPECT_EQ(l.Avulsa.dEmi, QDate(2024, 2, 29));
    EXPECT_FALSE(l.Avulsa.dPag.isValid());
}

// Each refused value raises the JSON layer's error naming the key and the group it stands in.
TEST(NFeJsonForma, UnreadableValuesNameKeyAndGroup) {
    const struct {
        const char* membros;
        bool tipo; // type error, else conversion error
        // The end of the message expected. The group is the nearest one around the key: "forDia"
        // for a value inside an element of that list, and "infNFe" for a key directly under the
        // root group.
        const char* onde;
    } casos[] = {
        {"\"avulsa\": {\"vDAR\": \"\"}", false, "(chave \"vDAR\" do grupo \"avulsa\")"},
        {"\"avulsa\": {\"vDAR\": \"1,5\"}", false, "(chave \"vDAR\" do grupo \"avulsa\")"},
        {"\"avulsa\": {\"dEmi\": \"2024-02-30\"}", false, "(chave \"dEmi\" do grupo \"avulsa\")"},
        {"\"ide\": {\"dhEmi\": \"2024-13-01T00:00:00\"}", false, "(chave \"dhEmi\" do grupo \"ide\")"},
        {"\"ide\": {\"cUF\": \"SP\"}", false, "(chave \"cUF\" do grupo \"ide\")"},
        {"\"ide\": {\"cUF\": \"\"}", false, "(chave \"cUF\" do grupo \"ide\")"},
        {"\"ide\": {\"natOp\": {}}", true, "(chave \"natOp\" do grupo \"ide\")"},
        {"\"emit\": {\"enderEmit\": []}", true, "(chave \"enderEmit\" do grupo \"emit\")"},
        {"\"total\": {\"ICMSTot\": []}", true, "(chave \"ICMSTot\" do grupo \"total\")"},
        {"\"transp\": {\"vol\": null}", true, "(chave \"vol\" do grupo \"transp\")"},
        {"\"transp\": {\"vol\": [1]}", true, "(chave \"vol\" do grupo \"transp\")"},
        {"\"autXML\": {}", true, "(chave \"autXML\" do grupo \"infNFe\")"},
        {"\"cana\": {\"forDia\": [{\"dia\": 1, \"qtde\": \"muito\"}]}", false,
         "(chave \"qtde\" do grupo \"forDia\")"},
    };
    for (const auto& c : casos) {
        TNFe n;
        try {
            lerJson(n, documentoJson(QString::fromUtf8(c.membros)));
            // Reached only when the text was accepted. Without it a value that stopped being
            // refused would pass unnoticed, since the checks stand in the handlers.
            ADD_FAILURE() << "read: " << c.membros;
        } catch (const EJSONTypeError& e) {
            EXPECT_TRUE(c.tipo) << c.membros << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.onde))) << e.Message().toStdString();
        } catch (const EConvertError& e) {
            EXPECT_FALSE(c.tipo) << c.membros << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.onde))) << e.Message().toStdString();
        }
    }
}

// Scalars are converted to the type of the field rather than refused: a number in a text, a
// boolean as 1 or as its name, a number into a text field.
TEST(NFeJsonForma, ValueKindsAsRead) {
    TNFe n;
    lerJson(
        n, documentoJson(QStringLiteral(
               "\"ide\": {\"cUF\": 35.9, \"serie\": \"12\", \"nNF\": true, \"natOp\": 12.50, \"verProc\": "
               "false},"
               "\"avulsa\": {\"vDAR\": 10.12346},"
               "\"total\": {\"ICMSTot\": {\"vBC\": 1.23456, \"vNF\": \"10.12344\"}, \"vNFTot\": 10.12346}")));
    EXPECT_EQ(n.Ide.cUF, 35); // cut toward zero
    EXPECT_EQ(n.Ide.serie, 12);
    EXPECT_EQ(n.Ide.nNF, 1);
    // The text is made from the number and not copied from the source, so the last zero of 12.50
    // is gone.
    EXPECT_EQ(n.Ide.natOp, QStringLiteral("12.5"));
    EXPECT_EQ(n.Ide.verProc, QStringLiteral("false"));
    // Amounts are rounded to four decimals: 10.12346 gives 10.1235, raw 101235. In the same way
    // 1.23456 gives 1.2346 and the text "10.12344" gives 10.1234.
    EXPECT_EQ(n.Avulsa.vDAR, Currency::fromRaw(101235));
    EXPECT_EQ(n.Total.ICMSTot.vBC, Currency::fromRaw(12346));
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency::fromRaw(101234));
    EXPECT_EQ(n.Total.ICMSTot.vICMS, Currency()); // absent
    EXPECT_DOUBLE_EQ(n.Total.vNFTot, 10.12346);   // a decimal keeps every digit
}

TEST(NFeJsonForma, TextsEscapedInTheCompactForm) {
    TNFe n;
    n.Ide.natOp = QStringLiteral("a\"b\\c\td\ne/f\u0001g çã");
    const QString ide = membroJson(n, QStringLiteral("ide"));
    EXPECT_TRUE(ide.contains(QStringLiteral("\"natOp\":\"a\\\"b\\\\c\\td\\ne/f\\u0001g çã\"")))
        << ide.toStdString();
    // Reading back what was written must undo each escape, whatever form it took.
    TNFe l;
    lerJson(l, gerarJson(n));
    EXPECT_EQ(l.Ide.natOp, n.Ide.natOp);
}

TEST(NFeJsonForma, FileReadsLikeItsText) {
    const QString texto = documentoJson(QStringLiteral("\"ide\": {\"natOp\": \"VENDA É\", \"nNF\": 7}"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString nome = dir.filePath(QStringLiteral("nota.json"));
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file starts with a UTF-8 byte order mark, which the text passed directly does not have.
    // The reader must skip it, or the first character would not be the opening brace.
    f.write("\xEF\xBB\xBF" + texto.toUtf8());
    f.close();
    // LerJSON receives the file name through the same parameter as a text. The bound pins a name
    // short enough for this test; a deep temporary folder stops here with a clear cause, not as a
    // mismatch further down.
    ASSERT_LE(nome.size(), 254);
    TNFe a, b;
    lerJson(a, nome);
    lerJson(b, texto);
    // Comparing the two documents alone would miss an accent spoilt in the same way in both, so
    // the accented text is checked against its literal first.
    EXPECT_EQ(a.Ide.natOp, QStringLiteral("VENDA É"));
    EXPECT_EQ(gerarJson(a), gerarJson(b));
}

} // namespace nfe_json_forma
