/*
 * Prints product labels through TRUVeETQ to a file instead of a printer port, then checks the
 * bytes sent. A label is opened with IniciarEtiqueta, filled by text and barcode calls and closed
 * with FinalizarEtiqueta; Imprimir then sends the collected labels as one job. The layout tests
 * compare that job with a golden file, and decodeEpl2 turns it into one list of readable commands
 * per label, so that a failure shows which command changed.
 */
#include "components/components_exceptions.h"
#include "components/ruve_etq.h"
#include "epl2_decoder.h"
#include "golden.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Produto {
    int codprod;
    QString descricao;
    QString codBarra;
    QString valor;
};

// The two label layouts of the product register, as that screen composes them.
void labelStandard(TRUVeETQ& e, const Produto& p) {
    e.IniciarEtiqueta();
    // The cut is by character count, not at word ends: "CAFÉ TORRADO E MOÍDO TRADICIONAL..."
    // breaks after "TRADICION". Anything past 60 characters is not printed.
    e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 2, 2, 2, 0, 30, p.descricao.mid(0, 30));
    e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 2, 2, 2, 20, 30, p.descricao.mid(30, 30));
    e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 4, 2, 2, 40, 30, p.valor);
    // Only the length is looked at, not the digits. With any other length the product code is
    // printed in place of the barcode.
    if (p.codBarra.size() == 13)
        e.ImprimirBarras(TRUVeETQOrientacao::orNormal, "E30", 2, 2, 40, 150, p.codBarra, 20,
                         TRUVeETQBarraExibeCodigo::becSIM);
    else
        e.ImprimirBarras(TRUVeETQOrientacao::orNormal, "1A", 2, 2, 40, 150, QString::number(p.codprod), 20,
                         TRUVeETQBarraExibeCodigo::becSIM);
    e.FinalizarEtiqueta(1, 0);
}

// Unlike labelStandard this ignores codBarra: product 21 has a 13-digit code, yet its bars hold
// 21. The smaller font takes 50 characters a line.
void labelWithFooter(TRUVeETQ& e, const Produto& p, const QString& rodape) {
    e.IniciarEtiqueta();
    e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 1, 2, 2, 0, 30, p.descricao.mid(0, 50));
    e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 1, 2, 2, 20, 30, p.descricao.mid(50, 50));
    e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 1, 2, 2, 40, 30, p.valor);
    e.ImprimirBarras(TRUVeETQOrientacao::orNormal, "1A", 2, 2, 40, 150, QString::number(p.codprod), 20,
                     TRUVeETQBarraExibeCodigo::becSIM);
    e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 1, 1, 1, 60, 30, rodape);
    e.FinalizarEtiqueta(1, 0);
}

// The order of the members matters: path is built from dir, so dir must be declared before it. The
// printer is destroyed first, while its directory still exists.
struct LabelPrinter {
    QTemporaryDir dir;
    QString path = dir.filePath("labels.prn");
    TRUVeETQ e;
    LabelPrinter() {
        e.Device.PastaArquivos = dir.path();
        e.SetPorta("FILE:" + path);
    }
    // A file that can't be opened gives an empty array, so "nothing was sent" and "no file was
    // made" look the same to the caller.
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST(LabelPrinter, StandardLayoutUsesEan13OnlyForThirteenDigitCodes) {
    LabelPrinter lp;
    lp.e.Ativar();
    const Produto produtos[] = {
        {17, "CAFÉ TORRADO E MOÍDO TRADICIONAL 500G VÁCUO", "7891000100103", "R$ 21,50"},
        {18, "AÇÚCAR", "789100010010", "R$ 4,99"},   // 12 characters
        {19, "FEIJÃO", "78910001001034", "R$ 8,00"}, // 14 characters
    };
    for (const Produto& p : produtos)
        labelStandard(lp.e, p);
    lp.e.Imprimir(1, 0);
    lp.e.Desativar();
    const QByteArray job = lp.bytes();
    expectGolden("labels_epl2_standard.bin", job);
    const auto labels = decodeEpl2(job);
    ASSERT_EQ(3, labels.size());
    EXPECT_EQ((QStringList{"D15", "S6", "text 0,30 f2 2x2 CAFE TORRADO E MOIDO TRADICION",
                           "text 20,30 f2 2x2 AL 500G VACUO", "text 40,30 f4 2x2 R$ 21,50",
                           "barcode 40,150 E30 2/2 h20 B 7891000100103", "print 1"}),
              labels[0]);
    // Index 5 is the barcode, after D, S and three texts. The short description leaves the second
    // text empty, but its command is still sent, so the index holds.
    EXPECT_EQ(QString("barcode 40,150 1A 2/2 h20 B 18"), labels[1][5]);
    EXPECT_EQ(QString("barcode 40,150 1A 2/2 h20 B 19"), labels[2][5]);
    EXPECT_TRUE(job.startsWith("\nN\n")); // the job starts on a clean command line
}

TEST(LabelPrinter, FooterLayoutAndSixLabelsInOneJob) {
    LabelPrinter lp;
    // These two come out as D10 and S3 at the head of the label; the standard test, which sets
    // neither, gets D15 and S6.
    lp.e.Temperatura = 10;
    lp.e.Velocidade = 3;
    lp.e.Ativar();
    const Produto a{21, "ARROZ TIPO 1 PACOTE 5KG", "7896006716112", "R$ 29,90"};
    const Produto b{22, "ÓLEO DE SOJA \"REFINADO\" 900ML", "", "R$ 7,49"};
    for (const Produto& p : {a, b})
        for (int copia = 0; copia < 3; ++copia)
            labelWithFooter(lp.e, p, "Oferta válida até 31/12");
    lp.e.Imprimir(1, 0);
    // Read without Desativar, so Imprimir alone must have brought the bytes into the file.
    const QByteArray job = lp.bytes();
    expectGolden("labels_epl2_footer.bin", job);
    const auto labels = decodeEpl2(job);
    ASSERT_EQ(6, labels.size());
    EXPECT_EQ((QStringList{"D10", "S3", "text 0,30 f1 2x2 ARROZ TIPO 1 PACOTE 5KG", "text 20,30 f1 2x2 ",
                           "text 40,30 f1 2x2 R$ 29,90", "barcode 40,150 1A 2/2 h20 B 21",
                           "text 60,30 f1 1x1 Oferta valida ate 31/12", "print 1"}),
              labels[0]);
    // Three copies of each product make label 3 the first one of product b. Accents are dropped
    // and the quotes get a backslash.
    EXPECT_EQ(QString("text 0,30 f1 2x2 OLEO DE SOJA \\\"REFINADO\\\" 900ML"), labels[3][2]);
    // Imprimir empties the command list, so a second call would not repeat these labels.
    EXPECT_TRUE(lp.e.ListaCmd.isEmpty());
}

TEST(LabelPrinter, DataCannotBreakOutOfItsCommand) {
    LabelPrinter lp;
    lp.e.Ativar();
    lp.e.IniciarEtiqueta();
    // The quote and the backslash must be escaped and each line break must become a blank. A raw
    // line break would end the text command and leave P999 as a command of its own.
    lp.e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 1, 1, 1, 0, 0, "X\"\nP999\nY\\");
    lp.e.FinalizarEtiqueta();
    lp.e.Imprimir();
    const auto labels = decodeEpl2(lp.bytes());
    ASSERT_EQ(1, labels.size());
    EXPECT_EQ((QStringList{"D15", "S6", "text 0,0 f1 1x1 X\\\" P999 Y\\\\", "print 1"}), labels[0]);
}

TEST(LabelPrinter, MisuseAndUnbuiltLanguagesFailClearly) {
    LabelPrinter lp;
    // No label is open yet, which is a device error; the font number 9 below is a configuration
    // error.
    EXPECT_THROW(lp.e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 1, 1, 1, 0, 0, "x"), ERUVeDeviceError);
    lp.e.IniciarEtiqueta();
    EXPECT_THROW(lp.e.ImprimirTexto(TRUVeETQOrientacao::orNormal, 9, 1, 1, 0, 0, "x"), ERUVeDeviceConfig);
    EXPECT_THROW(lp.e.Imprimir(), ERUVeDeviceError); // unfinished label: nothing is sent
    EXPECT_TRUE(lp.e.ListaCmd.isEmpty());
    EXPECT_TRUE(lp.bytes().isEmpty());

    TRUVeETQ zpl;
    zpl.Modelo = TRUVeETQModelo::etqZPLII;
    zpl.SetPorta("FILE:" + lp.dir.filePath("z.prn"));
    // The model and the port can be set freely; the unsupported language is refused only when the
    // printer is activated.
    EXPECT_THROW(zpl.Ativar(), ERUVeDeviceConfig);
    TRUVeETQ fresh;
    EXPECT_EQ(QString("LPT1"), fresh.Porta());
    EXPECT_EQ(TRUVeETQDPI::dpi600, fresh.DPI);
}
