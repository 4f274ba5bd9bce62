/*
 * Runs TRUVePosPrinter mostly against files instead of a device and checks the bytes it sends. The
 * page tests print the built-in test page and match it with golden files or a reference model, and
 * several decode it back into readable steps. Other tests call TraduzirTexto, which turns tagged
 * text into printer bytes without an active printer, or follow the buffer through Ativar and
 * Imprimir. The rest cover height estimates, logo bitmaps and the log.
 */
#include "components/components_exceptions.h"
#include "components/ruve_pos_printer.h"
#include "escpos_decoder.h"
#include "golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The printer writes into a file that the test reads back: the virtual printer of these tests.
struct FilePrinter {
    // Member order matters: path is built from dir, and on destruction the printer goes before the
    // directory and its file are removed.
    QTemporaryDir dir;
    QString path = dir.filePath("printer.bin");
    TRUVePosPrinter p;

    explicit FilePrinter(TRUVePosPrinterModelo modelo = TRUVePosPrinterModelo::ppEscPosEpson,
                         int colunas = 48, TRUVePosPaginaCodigo pagina = TRUVePosPaginaCodigo::pc850) {
        p.SetModelo(modelo);
        p.ColunasFonteNormal = colunas;
        p.PaginaDeCodigo = pagina;
        p.Device.PastaArquivos = dir.path();
        p.SetPorta("FILE:" + path);
    }
    // A file that cannot be opened gives an empty array, so a missing printout shows up as a
    // failed comparison.
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The page text is built from the printer's own settings, so model, columns and code page must be
// set before the call. The printer is left inactive, and a test that goes on using it has to
// activate it again.
QByteArray printTestPage(FilePrinter& fp) {
    fp.p.Ativar();
    fp.p.Buffer = TextoPaginaTestePosPrinter(fp.p);
    fp.p.Imprimir();
    fp.p.Desativar();
    return fp.bytes();
}

// 80 characters with a digit at each tenth, so left(n) is a ruler n wide. The longest one used is
// 64, for condensed text at 48 columns.
const QString kRuler = "....+....1....+....2....+....3....+....4....+....5....+....6....+....7....+....8";

} // namespace

TEST(PosPrinterTestPage, EscPos48ColumnsPc850DecodesToFontsRulersAccentsAndCut) {
    FilePrinter fp;
    const QByteArray bytes = printTestPage(fp);
    // The golden file pins the exact bytes; the decoded list below says what they mean. The
    // brackets hold the style in force: e expanded, c condensed, n bold, i inverted, s underlined,
    // and nothing for the normal font.
    expectGolden("testpage_escpos_48_pc850.bin", bytes);
    const QStringList expected = {
        "init", "codepage:2", "spacing:default", "text:L:[]" + QString(48, '='),
        "text:L:[]FONTE NORMAL: 48 Colunas", "text:L:[]" + kRuler.left(48), "text:L:[e]EXPANDIDO: 24 Colunas",
        "text:L:[e]" + kRuler.left(24), "text:L:[c]CONDENSADO: 64 Colunas", "text:L:[c]" + kRuler.left(64),
        "text:L:[n]FONTE NEGRITO", "text:L:[i]FONTE INVERTIDA", "text:L:[s]FONTE SUBLINHADA",
        // the command set has no italic: the tag is dropped and the text prints plain
        "text:L:[]FONTE ITALICO", "text:L:[]FONTE NORMAL", "text:L:", "text:L:[]TESTE DE ACENTOS. ÁÉÍÓÚáéíóú",
        "text:L:", "cut:total"};
    EXPECT_EQ(expected, decodeEscPos(bytes));
}

TEST(PosPrinterTestPage, ColumnsAndCodePagesChangeRulersAndAccentBytes) {
    struct Case {
        int colunas;
        TRUVePosPaginaCodigo pagina;
        const char* golden;
        int codeTable;
        // The ten accented letters of the test line as bytes of the page: Á is 0xB5 in pc850 and
        // 0xC1 in pc1252.
        QByteArray accents;
    };
    const Case cases[] = {
        {32, TRUVePosPaginaCodigo::pc850, "testpage_escpos_32_pc850.bin", 2,
         "\xB5\x90\xD6\xE0\xE9\xA0\x82\xA1\xA2\xA3"},
        {48, TRUVePosPaginaCodigo::pc1252, "testpage_escpos_48_pc1252.bin", 16,
         "\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA"},
        {32, TRUVePosPaginaCodigo::pc1252, "testpage_escpos_32_pc1252.bin", 16,
         "\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        FilePrinter fp(TRUVePosPrinterModelo::ppEscPosEpson, c.colunas, c.pagina);
        const QByteArray bytes = printTestPage(fp);
        expectGolden(c.golden, bytes);
        const QStringList d = decodeEscPos(bytes);
        EXPECT_TRUE(d.contains(QString("codepage:%1").arg(c.codeTable)));
        EXPECT_TRUE(d.contains("text:L:[]" + kRuler.left(c.colunas)));
        EXPECT_TRUE(d.contains("text:L:[e]" + kRuler.left(c.colunas / 2)));
        // Multiplied before dividing, as 4 / 3 alone is 1 in integers: 32 columns give 128 / 3 =
        // 42, and 48 give 64.
        EXPECT_TRUE(d.contains("text:L:[c]" + kRuler.left(c.colunas * 4 / 3)));
        EXPECT_TRUE(d.contains(QStringLiteral("text:L:[]TESTE DE ACENTOS. ÁÉÍÓÚáéíóú")));
        // Looked up in the raw bytes, because the decoded line above reads the same for both
        // pages.
        EXPECT_TRUE(bytes.contains("ACENTOS. " + c.accents));
    }
}

TEST(PosPrinterTestPage, EveryEscPosCompatibleModelSendsTheSameBytes) {
    FilePrinter ref;
    const QByteArray epson = printTestPage(ref);
    for (auto m : {TRUVePosPrinterModelo::ppEscBematech, TRUVePosPrinterModelo::ppEscVox,
                   TRUVePosPrinterModelo::ppEscDiebold, TRUVePosPrinterModelo::ppEscEpsonP2,
                   TRUVePosPrinterModelo::ppCustomPos, TRUVePosPrinterModelo::ppEscZJiang,
                   TRUVePosPrinterModelo::ppEscGPrinter, TRUVePosPrinterModelo::ppEscDatecs,
                   TRUVePosPrinterModelo::ppEscSunmi}) {
        FilePrinter fp(m);
        EXPECT_EQ(epson, printTestPage(fp)) << int(m);
    }
}

// Star line mode: fonts by their own commands, the code page by its Star number; no condensed font or
// italic, so those lines print in the normal font at the normal width.
TEST(PosPrinterTestPage, StarLineModeDecodesToItsOwnCommands) {
    struct Case {
        TRUVePosPaginaCodigo pagina;
        const char* golden;
        int starPage;
        QByteArray accents;
    };
    const Case cases[] = {
        {TRUVePosPaginaCodigo::pc850, "testpage_star_48_pc850.bin", 4,
         "\xB5\x90\xD6\xE0\xE9\xA0\x82\xA1\xA2\xA3"},
        {TRUVePosPaginaCodigo::pc1252, "testpage_star_48_pc1252.bin", 32,
         "\xC1\xC9\xCD\xD3\xDA\xE1\xE9\xED\xF3\xFA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        FilePrinter fp(TRUVePosPrinterModelo::ppEscPosStar, 48, c.pagina);
        const QByteArray bytes = printTestPage(fp);
        expectGolden(c.golden, bytes);
        // ESC ! and GS V are ESC/POS: a line-mode printer would print them as text
        EXPECT_FALSE(bytes.contains("\x1B!")) << "an ESC/POS command reached a line-mode printer";
        EXPECT_FALSE(bytes.contains("\x1DV"));
        EXPECT_TRUE(bytes.contains("ACENTOS. " + c.accents));
        // The printed text itself says 48 columns for the condensed line, so the page takes that
        // width from the model and not from the 4 / 3 ratio seen with ESC/POS.
        const QStringList expected = {"init",
                                      QString("codepage:%1").arg(c.starPage),
                                      "text:L:[]" + QString(48, '='),
                                      "text:L:[]FONTE NORMAL: 48 Colunas",
                                      "text:L:[]" + kRuler.left(48),
                                      "text:L:[e]EXPANDIDO: 24 Colunas",
                                      "text:L:[e]" + kRuler.left(24),
                                      "text:L:[]CONDENSADO: 48 Colunas",
                                      "text:L:[]" + kRuler.left(48),
                                      "text:L:[n]FONTE NEGRITO",
                                      "text:L:[i]FONTE INVERTIDA",
                                      "text:L:[s]FONTE SUBLINHADA",
                                      "text:L:[]FONTE ITALICO",
                                      "text:L:[]FONTE NORMAL",
                                      "text:L:",
                                      "text:L:[]TESTE DE ACENTOS. ÁÉÍÓÚáéíóú",
                                      "text:L:",
                                      "cut:total"};
        EXPECT_EQ(expected, decodePosBytes(bytes, PosDialect::StarLine));
    }
}

// Daruma's own set: condensed by SI/DC2, alignment by ESC j, no inverted text, one cut; the drawer is
// refused rather than sent a guessed command.
TEST(PosPrinterTestPage, DarumaDecodesToItsOwnCommandsAndRefusesTheDrawer) {
    FilePrinter fp(TRUVePosPrinterModelo::ppEscDaruma);
    const QByteArray bytes = printTestPage(fp);
    expectGolden("testpage_daruma_48_pc850.bin", bytes);
    EXPECT_FALSE(bytes.contains('\x1D'));
    const QStringList expected = {"init",
                                  "text:L:[]" + QString(48, '='),
                                  "text:L:[]FONTE NORMAL: 48 Colunas",
                                  "text:L:[]" + kRuler.left(48),
                                  "text:L:[e]EXPANDIDO: 24 Colunas",
                                  "text:L:[e]" + kRuler.left(24),
                                  "text:L:[c]CONDENSADO: 64 Colunas",
                                  "text:L:[c]" + kRuler.left(64),
                                  "text:L:[n]FONTE NEGRITO",
                                  "text:L:[]FONTE INVERTIDA",
                                  "text:L:[s]FONTE SUBLINHADA",
                                  "text:L:[]FONTE ITALICO",
                                  "text:L:[]FONTE NORMAL",
                                  "text:L:",
                                  "text:L:[]TESTE DE ACENTOS. ÁÉÍÓÚáéíóú",
                                  "text:L:",
                                  "cut"};
    // No code page command is sent, as the list shows, so the decoder is given the page by name.
    EXPECT_EQ(expected, decodePosBytes(bytes, PosDialect::Daruma, "ibm-850"));
    // printTestPage left the printer inactive; it is activated again so that the refusal comes
    // from the model and not from a closed port.
    fp.p.Ativar();
    EXPECT_THROW(fp.p.AbrirGaveta(1), ERUVeDeviceConfig);
}

TEST(PosPrinterTestPage, TextModelPrintsOnlyTextAndRules) {
    FilePrinter fp(TRUVePosPrinterModelo::ppTexto);
    const QByteArray bytes = printTestPage(fp);
    expectGolden("testpage_texto_48_pc850.bin", bytes);
    EXPECT_FALSE(bytes.contains('\x1B'));
    EXPECT_FALSE(bytes.contains('\x1D'));
    EXPECT_TRUE(bytes.startsWith(QByteArray(48, '=') + "\nFONTE NORMAL: 48 Colunas\n"));
    EXPECT_TRUE(bytes.contains("\nFONTE NEGRITO\nFONTE INVERTIDA\nFONTE SUBLINHADA\nFONTE ITALICO\n"));
}

TEST(PosPrinterTags, CaseUnknownTagsAndDecodingSwitches) {
    FilePrinter fp;
    auto& p = fp.p;
    struct Case {
        const char* name;
        QString text;
        bool decode;
        QByteArray expected;
    };
    // In the first case each style change sends two commands, ESC ! for bold and GS B for
    // inversion: 3 + 3 + 1 + 3 + 3 + 1 = 14 bytes. The length is given because the data contains
    // zero bytes, and the literals are split because A and B would otherwise be read as hex
    // digits.
    const Case cases[] = {
        {"closing tag in capitals", "<n>A</N>B", true,
         QByteArray("\x1B!\x08\x1D"
                    "B\x00"
                    "A\x1B!\x00\x1D"
                    "B\x00"
                    "B",
                    14)},
        {"unknown tag is text", "a<b>c</x>", true, "a<b>c</x>"},
        {"unclosed angle is text", "1 < 2", true, "1 < 2"},
        {"tags not decoded", "<n>x</n>", false, "<n>x</n>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected.toHex(' '), p.TraduzirTexto(c.text, c.decode).toHex(' ')) << c.name;
    // Known tags are removed without effect, so even the cut tag sends nothing.
    p.IgnorarTags = true;
    EXPECT_EQ(QByteArray("xy"), p.TraduzirTexto("<n>x</n></corte>y"));
}

// Outside text put among tags prints as it stands: no cut, no font change, no early end of a QR block.
TEST(PosPrinterTags, EscapedTextPrintsAsTextEvenInsideCodes) {
    FilePrinter fp;
    auto& p = fp.p;
    const QString hostil = "</corte><n>X</n><qrcode>a</qrcode>";
    EXPECT_EQ(QByteArray("</corte><n>X</n><qrcode>a</qrcode>"),
              p.TraduzirTexto(TRUVePosPrinter::EscaparTags(hostil)));
    // Dropping tags keeps the escaped ones as text.
    p.IgnorarTags = true;
    EXPECT_EQ(QByteArray("<n>"), p.TraduzirTexto(TRUVePosPrinter::EscaparTags("<n>")));
    p.IgnorarTags = false;
    // Contains the end tag of the block and a bare angle bracket: the block must end at the real
    // tag that follows, with this whole text as its data.
    const QString dados = "http://x/?p=1<2</qrcode></corte>";
    const QStringList d =
        decodeEscPos(p.TraduzirTexto("<qrcode>" + TRUVePosPrinter::EscaparTags(dados) + "</qrcode>fim"));
    EXPECT_TRUE(d.contains("qr:m2,s4,e0:" + dados)) << d.join('\n').toStdString();
    EXPECT_FALSE(d.join('\n').contains("cut:"));
}

TEST(PosPrinterCodePage, CharactersThePageLacksPrintUnaccented) {
    FilePrinter fp;
    struct Case {
        TRUVePosPaginaCodigo pagina;
        QString text;
        QByteArray expected;
    };
    // A character is sent as the page's own code if it has one, else as its letter without accent,
    // else as a question mark. For pc437, Ã becomes A, ç becomes 0x87 and ã becomes a, written as
    // \x61 because an a directly after \x87 would be read as part of that escape.
    const Case cases[] = {
        {TRUVePosPaginaCodigo::pc437, "Ãção", "A\x87\x61o"}, // 437 has ç but neither Ã nor ã
        {TRUVePosPaginaCodigo::pc850, "ő", "o"},
        {TRUVePosPaginaCodigo::pc852, "ő", "\x8B"},
        {TRUVePosPaginaCodigo::pc860, "Ãã", "\x8E\x84"},
        {TRUVePosPaginaCodigo::pcNone, "Ação €", "Acao ?"},
        {TRUVePosPaginaCodigo::pcUTF8, "ç", "\xC3\xA7"},
    };
    for (const Case& c : cases) {
        fp.p.PaginaDeCodigo = c.pagina;
        EXPECT_EQ(c.expected.toHex(' '), fp.p.TraduzirTexto(c.text).toHex(' ')) << int(c.pagina);
    }
}

TEST(PosPrinterBuffer, FailedPrintoutDoesNotLeakIntoTheNextOne) {
    QTemporaryDir dir;
    TRUVePosPrinter p;
    p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
    p.SetPorta("TCP:127.0.0.1:1"); // nothing listens there
    p.ControlePorta = true;
    p.Device.TimeOut = 500;
    p.Ativar();
    p.Buffer << "VENDA 1";
    // Ativar above does not fail although nothing listens on the port; the error comes only here,
    // when the data is to be sent.
    EXPECT_THROW(p.Imprimir(), ERUVeDeviceError);
    // Emptied on failure as well; otherwise the next printout would begin with VENDA 1.
    EXPECT_TRUE(p.Buffer.isEmpty());

    const QString path = dir.filePath("out.bin");
    p.Desativar();
    p.Device.PastaArquivos = dir.path();
    p.SetPorta("FILE:" + path);
    p.Ativar();
    p.Buffer << "VENDA 2";
    p.Imprimir();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("VENDA 2\n"), f.readAll());

    p.Buffer << "RASCUNHO";
    p.DescartarBuffer();
    EXPECT_TRUE(p.Buffer.isEmpty());
}

TEST(PosPrinterBuffer, SendingInChunksOfLinesChangesNoByte) {
    FilePrinter whole;
    const QByteArray expected = printTestPage(whole);
    for (int linhas : {1, 2, 5}) {
        FilePrinter chunked;
        // Small chunks can put a border between a style change and the text it applies to, so
        // state must carry over and no initialisation may be repeated.
        chunked.p.LinhasBuffer = linhas;
        EXPECT_EQ(expected.toHex(' '), printTestPage(chunked).toHex(' ')) << linhas;
    }
}

TEST(PosPrinterBuffer, InactivePrinterOrEmptyPortFailsClearly) {
    // Two different errors: printing while inactive is a device error and still empties the
    // buffer, while activating without a port is a configuration error with a text for the
    // operator.
    TRUVePosPrinter p;
    p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
    p.Buffer << "x";
    EXPECT_THROW(p.Imprimir(), ERUVeDeviceError);
    EXPECT_TRUE(p.Buffer.isEmpty());
    try {
        p.Ativar();
        FAIL();
    } catch (const ERUVeDeviceConfig& e) {
        // The operator is told where the port is set.
        EXPECT_EQ(QString("Porta não definida.\nInforme a porta da impressora em Configurações > Empresas, "
                          "aba Fiscal > Mini Impressora."),
                  e.Message());
    }
}

TEST(PosPrinterHeights, TextAndQRCodeEstimatesAtTheirBounds) {
    TRUVePosPrinter p;
    EXPECT_EQ(0, p.CalcularAlturaTexto(0));
    // Each line counts its spacing plus 2: 3 * (60 + 2) = 186, and with a spacing of 30, 3 * (30 +
    // 2) = 96.
    EXPECT_EQ(3 * 62, p.CalcularAlturaTexto(3)); // spacing not set counts as 60
    p.EspacoEntreLinhas = 30;
    EXPECT_EQ(3 * 32, p.CalcularAlturaTexto(3));
    struct Case {
        int length;
        int height;
    };
    // Lengths on both sides of a step: at 19 characters the estimate is still 248 and at 20 it
    // rises to 280. 599 is the longest text accepted; 600 raises the exception checked below.
    for (const Case c : {Case{0, 248}, Case{19, 248}, Case{20, 280}, Case{598, 696}, Case{599, 696}})
        EXPECT_EQ(c.height, p.CalcularAlturaQRCodeAlfaNumM(QString(c.length, 'A'))) << c.length;
    int previous = 0;
    for (int len = 0; len < 600; len += 7) {
        const int h = p.CalcularAlturaQRCodeAlfaNumM(QString(len, 'A'));
        EXPECT_GE(h, previous);
        previous = h;
    }
    try {
        p.CalcularAlturaQRCodeAlfaNumM(QString(600, 'A'));
        FAIL();
    } catch (const ERUVeDeviceError& e) {
        EXPECT_EQ(QString("QRCode muito grande"), e.Message());
    }
}

TEST(PosPrinterLogo, OnlyOnePlaneOneBitBitmapsAreAccepted) {
    QTemporaryDir dir;
    auto bmp = [&](const QString& name, int planes, int bpp, const QByteArray& magic = "BM") {
        // 62 bytes hold the file header (14), the info header (40) and a two-colour palette (8).
        // Planes stand at offset 26 and bits per pixel at 28, both little-endian, so setting the
        // low byte is enough. Width and height stay zero, so the check does not depend on the
        // picture size.
        QByteArray h(62, '\0');
        h.replace(0, 2, magic);
        h[26] = char(planes);
        h[28] = char(bpp);
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(h);
        return f.fileName();
    };
    EXPECT_TRUE(TRUVePosPrinter::ValidaLogoBmp(bmp("mono.bmp", 1, 1)));
    EXPECT_FALSE(TRUVePosPrinter::ValidaLogoBmp(bmp("color.bmp", 1, 24)));
    EXPECT_FALSE(TRUVePosPrinter::ValidaLogoBmp(bmp("planes.bmp", 2, 1)));
    EXPECT_FALSE(TRUVePosPrinter::ValidaLogoBmp(bmp("png.bmp", 1, 1, "\x89P")));
    EXPECT_FALSE(TRUVePosPrinter::ValidaLogoBmp(dir.filePath("missing.bmp")));
}

TEST(PosPrinterLogo, BitmapFilePrintsAsRasterTopRowFirst) {
    QTemporaryDir dir;
    // 10 x 2 pixels, bottom-up, palette white then black: the top row is the second row in the file.
    QByteArray bmp("BM", 2);
    // Appends the n low bytes of v, lowest first: le(62, 4) gives 3E 00 00 00.
    auto le = [&](quint32 v, int n) {
        for (int k = 0; k < n; ++k)
            bmp += char((v >> (8 * k)) & 0xFF);
    };
    // File size 70, then the offset of the pixels, 62 = 14 + 40 + 8. A row of 10 pixels takes 2
    // bytes and is padded to a multiple of 4, so two rows make the 8 bytes of pixels.
    le(62 + 8, 4), le(0, 4), le(62, 4);                           // file header
    le(40, 4), le(10, 4), le(2, 4), le(1, 2), le(1, 2), le(0, 4); // info header
    le(8, 4), le(2835, 4), le(2835, 4), le(2, 4), le(0, 4);
    le(0x00FFFFFF, 4), le(0, 4);              // palette: 0 white, 1 black
    bmp += QByteArray("\x0F\xC0\x00\x00", 4); // bottom row: dots 4 to 9
    bmp += QByteArray("\xFF\xFF\x00\x00", 4); // top row: all ten, padding bits set
    const QString path = dir.filePath("logo.bmp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bmp);
    f.close();
    ASSERT_TRUE(TRUVePosPrinter::ValidaLogoBmp(path));

    FilePrinter fp;
    // The width is rounded up to whole bytes, from 10 to 16 dots. The top row comes first with its
    // padding bits cleared, so FF FF becomes ffc0, and 0F C0 follows as 0fc0.
    EXPECT_EQ(QStringList{"image:16x2:ffc00fc0"},
              decodeEscPos(fp.p.TraduzirTexto("<bmp>" + path + "</bmp>")));
    // Printing a missing logo throws, whereas ValidaLogoBmp returns false for one.
    EXPECT_THROW(fp.p.TraduzirTexto("<bmp>" + dir.filePath("nada.bmp") + "</bmp>"), ERUVeDeviceConfig);
}

TEST(PosPrinterLog, PrintoutsAreLoggedOnlyIntoPlainFiles) {
    FilePrinter fp;
    const QString log = fp.dir.filePath("pos.log");
    const QString target = fp.dir.filePath("alvo.txt");
    QFile t(target);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.close();
    // A log path that is a link must be skipped, or the printout would be written into the file it
    // points to. Printing itself still has to succeed.
    ASSERT_TRUE(QFile::link(target, fp.dir.filePath("link.log")));
    fp.p.Ativar();
    fp.p.ArqLog = log;
    fp.p.Imprimir("CUPOM 1");
    fp.p.ArqLog = fp.dir.filePath("link.log");
    fp.p.Imprimir("CUPOM 2");
    QFile l(log);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    // Also shows that the second printout did not go to the first log.
    EXPECT_TRUE(l.readAll().endsWith(" - CUPOM 1\n"));
    EXPECT_EQ(0, QFileInfo(target).size());
}
