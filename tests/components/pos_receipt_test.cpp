/*
 * Prints whole receipts through the printer component into a file and checks the bytes twice: raw
 * against a golden file, then decoded into a list of readable events. ReceiptPrinter supplies a
 * printer that writes into a temporary folder; each test prints tagged text, deactivates the
 * printer and only then reads the file. Events of one kind are compared as complete lists, so a
 * surplus command fails as well as a missing one. The raw bytes cover what the decoder skips, such
 * as bar code width and height.
 */
#include "components/ruve_pos_printer.h"
#include "escpos_decoder.h"
#include "golden.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The order of the members matters: path is built from dir, so dir comes first, and p is destroyed
// before dir removes the folder that holds its output file.
struct ReceiptPrinter {
    QTemporaryDir dir;
    QString path = dir.filePath("printer.bin");
    TRUVePosPrinter p;

    ReceiptPrinter() {
        p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
        p.PaginaDeCodigo = TRUVePosPaginaCodigo::pc850;
        p.Device.PastaArquivos = dir.path();
        p.SetPorta("FILE:" + path);
        // The tests meet this count again as "feed:3" directly before a cut.
        p.LinhasEntreCupons = 3;
    }
    // A file that cannot be opened gives an empty array, which the callers' expectations then
    // report as missing events.
    QByteArray bytes() const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Returns the matching entries themselves, not their positions, in their original order. Comparing
// the result with a full list therefore checks number and order too.
QStringList indexOfAll(const QStringList& list, const QString& prefix) {
    QStringList out;
    for (const QString& s : list)
        if (s.startsWith(prefix))
            out << s;
    return out;
}

} // namespace

// The sale receipt: stored logo on the logo model, instalment barcodes, "Corte Duplo", then the drawer.
TEST(PosReceipt, SaleWithInstalmentBarcodesDoubleCutAndDrawer) {
    ReceiptPrinter rp;
    auto& p = rp.p;
    // The model changes three times while the port stays the same, and each change falls between a
    // Desativar and the next Ativar. One decode of one file must show the logo, the receipt and
    // the drawer pulse, so a later activation must not wipe what an earlier one wrote.
    p.SetModelo(TRUVePosPrinterModelo::ppEscVox);
    p.Ativar();
    p.Imprimir("</zera></ce><logo_kc1>48</logo_kc1><logo_kc2>49</logo_kc2></logo>");
    p.Desativar();
    p.SetModelo(TRUVePosPrinterModelo::ppEscPosEpson);
    p.Ativar();
    // Of these settings the decoded list shows just the first, as "hri". They are repeated behind
    // each "</zera>" so that both bar codes start from the same state.
    const QString barras =
        "<barra_mostrar>1</barra_mostrar><barra_largura>1</barra_largura><barra_altura>0</barra_altura>";
    p.Buffer << "</fn></ce>CNPJ: 11.222.333/0001-81  IE: 123456789\nRua das Flores, 10 - Centro\n\n"
                "Saida: 000042   Emissao: 15/12/2026 10:00\n"
             << "</fn></ce><n><e>COMPROVANTE DE VENDA"
             << "</fn></ae><n>ITEM CODIGO DESCRICAO\nQTDE        VL. UNIT.    VL. TOTAL"
             << "</fn>1    17    CAFÉ TORRADO E MOÍDO 500G"
             << "2,000   x   10,50   =   21,00"
             << "</fn><n>VALOR TOTAL\n21,00"
             << "</fn><n>1     15/01/2027  10,50    N"
             << "</zera>" + barras +
                    "</ce><code128>00420001</code128></fn>------------------------------------------------"
             << "</fn><n>2     15/02/2027  10,50    N"
             << "</zera>" + barras +
                    "</ce><code128>00420002</code128></fn>------------------------------------------------";
    p.Imprimir();
    p.CortarPapel();
    // Buffer is filled again after Imprimir. The exact bar code list below holds only if the first
    // part is not printed a second time.
    p.Buffer << "</fn></ae><n>Cliente: MARIA DA SILVA"
             << "</fn>________________________________________________\n</fn></ce>Assinatura do Cliente"
             << "</corte_total>";
    p.Imprimir();
    p.Desativar();
    p.SetModelo(TRUVePosPrinterModelo::ppEscDiebold);
    p.Ativar();
    p.AbrirGaveta(1);
    p.Desativar();

    const QByteArray bytes = rp.bytes();
    expectGolden("receipt_sale_escpos.bin", bytes);
    const QStringList d = decodeEscPos(bytes);
    // The numbers are the two key codes from the tags, then the horizontal and vertical scale.
    EXPECT_EQ(QStringList{"logo:48,49,1,1"}, indexOfAll(d, "logo:"));
    // The "B" names the code sets selected inside the data. A symbol that packed its digits in
    // pairs would show a C there, although the digits would read the same.
    EXPECT_EQ((QStringList{"code128:B:hri:00420001", "code128:B:hri:00420002"}), indexOfAll(d, "code128:"));
    EXPECT_EQ((QStringList{"cut:partial", "cut:total"}), indexOfAll(d, "cut:"));
    EXPECT_EQ(QStringList{"drawer:pin2"}, indexOfAll(d, "drawer:"));
    EXPECT_TRUE(d.contains(QStringLiteral("text:C:[ne]COMPROVANTE DE VENDA")));
    EXPECT_TRUE(d.contains(QStringLiteral("text:L:[]1    17    CAFÉ TORRADO E MOÍDO 500G")));
    EXPECT_TRUE(d.contains(QStringLiteral("text:C:[]Assinatura do Cliente")));
    // Each cut feeds the lines between receipts first, so the text clears the blade.
    const qsizetype firstCut = d.indexOf("cut:partial");
    // This has to be an ASSERT: with the cut missing (-1) or first (0), the index firstCut - 1
    // below would lie outside the list.
    ASSERT_GT(firstCut, 0);
    EXPECT_EQ(QString("feed:3"), d[firstCut - 1]);
    // The drawer comes after the receipt, never before the paper is cut.
    EXPECT_GT(d.indexOf("drawer:pin2"), d.indexOf("cut:total"));
}

// The consumer-invoice receipt: logo and issuer side by side, the QR code beside the consumer data.
TEST(PosReceipt, PageModeRegionsAndQRCodeOfTheConsumerInvoice) {
    ReceiptPrinter rp;
    auto& p = rp.p;
    p.EspacoEntreLinhas = 30;
    p.Ativar();
    const QString url =
        "https://www.fazenda.sp.gov.br/nfce/qrcode?p=35261211222333000181650010000000421000000421|2|1|1|ABC";
    // The expected regions below spell out 250, so the height for four lines of text at this
    // spacing must not exceed it.
    const int h = std::max(p.CalcularAlturaTexto(4), 250);
    const int q = p.CalcularAlturaQRCodeAlfaNumM(url);
    // Takes half of what q / 2 leaves free in the 270-wide column. With q = 300 that is (270 -
    // 150) / 2 = 60, so the region starts at 60 and is 210 wide; from q = 540 on, x stays 0.
    const int x = std::max(0, 270 - q / 2) / 2;
    // ConfigurarRegiaoModoPagina takes the height before the width, while the decoder lists the
    // width first: (270, 0, h, 325) with h = 250 comes back as "region:270,0,325,250".
    p.Buffer
        << "</zera><mp>" + p.ConfigurarRegiaoModoPagina(0, 0, h, 270) + "</logo>"
        << p.ConfigurarRegiaoModoPagina(270, 0, h, 325) +
               "<c><n>LOJA EXEMPLO</n> CNPJ:11.222.333/0001-81</mp>"
        << "</ce><c><n>Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica</n>"
        << "<mp>" + p.ConfigurarRegiaoModoPagina(x, 0, q, 270 - x) +
               "<qrcode_tipo>2</qrcode_tipo><qrcode_error>0</qrcode_error><qrcode_largura>4</qrcode_largura>"
               "<qrcode>" +
               url + "</qrcode>"
        << p.ConfigurarRegiaoModoPagina(270, 0, q, 325) + "<c>CONSUMIDOR NÃO IDENTIFICADO</mp>"
        << "</corte>";
    p.Imprimir();
    p.Desativar();

    const QByteArray bytes = rp.bytes();
    expectGolden("receipt_nfce_escpos.bin", bytes);
    const QStringList d = decodeEscPos(bytes);
    EXPECT_EQ(QStringList{"qr:m2,s4,e0:" + url}, indexOfAll(d, "qr:"));
    // The last two entries are built from the same x and q as the job, so they check that the
    // values reach the printer, not that the computed size is right.
    EXPECT_EQ((QStringList{"region:0,0,270,250", "region:270,0,325,250",
                           QString("region:%1,0,%2,%3").arg(x).arg(270 - x).arg(q),
                           QString("region:270,0,325,%1").arg(q)}),
              indexOfAll(d, "region:"));
    EXPECT_EQ((QStringList{"pagemode:on", "pagemode:print", "pagemode:on", "pagemode:print"}),
              indexOfAll(d, "pagemode:"));
    EXPECT_EQ(5, indexOfAll(d, "spacing:30").size()); // the reset and every region keep the line spacing
    EXPECT_TRUE(d.contains(QStringLiteral("text:L:[nc]LOJA EXEMPLO[c] CNPJ:11.222.333/0001-81")));
    EXPECT_TRUE(d.contains(QStringLiteral("text:C:[c]CONSUMIDOR NÃO IDENTIFICADO")));
    EXPECT_EQ(QStringList{"cut:partial"}, indexOfAll(d, "cut:"));
    // Leaving page mode prints the page; no empty line follows it.
    EXPECT_EQ(d.indexOf("pagemode:print") + 1,
              d.indexOf("text:C:[nc]Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"));
}

// The same receipt elements on the other command languages: Star line mode sends bar codes, the QR code,
// both cuts and the drawer in its own commands and prints a page-mode block as plain lines; Daruma prints
// the codes as text lines.
TEST(PosReceipt, StarLineModeAndDarumaReceipts) {
    const QString url = "https://www.fazenda.sp.gov.br/nfce/qrcode?p=3526121122233300018165|2|1|1|ABC";
    const QStringList receipt = {
        "</zera></ce><n><e>COMPROVANTE DE VENDA",
        "</fn></ae>1    17    CAFÉ TORRADO E MOÍDO 500G",
        "<barra_mostrar>1</barra_mostrar><barra_largura>2</barra_largura><barra_altura>50</barra_altura>"
        "</ce><code128>00420001</code128>",
        "<mp><mp_esquerda>0</mp_esquerda></mp_configurar></ae>LOJA EXEMPLO</mp>",
        "<qrcode_tipo>2</qrcode_tipo><qrcode_error>1</qrcode_error><qrcode_largura>4</qrcode_largura>"
        "<qrcode>" +
            url + "</qrcode>",
        "</corte>",
        "</ce>Assinatura do Cliente",
        "</corte_total>"};
    struct Case {
        TRUVePosPrinterModelo modelo;
        PosDialect dialect;
        const char* golden;
        QStringList codes;
        QStringList cuts;
    };
    // Daruma expects no code events because its codes arrive as text, and its two cuts look alike
    // because its decoder knows a single cut command.
    const Case cases[] = {
        {TRUVePosPrinterModelo::ppEscPosStar,
         PosDialect::StarLine,
         "receipt_star.bin",
         {"code128:auto:hri:00420001", "qr:m2,s4,e1:" + url},
         {"cut:partial", "cut:total"}},
        {TRUVePosPrinterModelo::ppEscDaruma, PosDialect::Daruma, "receipt_daruma.bin", {}, {"cut", "cut"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // A new printer for each case brings its own folder, so the bytes of one model cannot mix
        // with those of the other.
        ReceiptPrinter rp;
        auto& p = rp.p;
        p.SetModelo(c.modelo);
        p.Ativar();
        p.Buffer = receipt;
        p.Imprimir();
        if (c.modelo == TRUVePosPrinterModelo::ppEscPosStar)
            p.AbrirGaveta(2);
        p.Desativar();
        const QByteArray bytes = rp.bytes();
        expectGolden(c.golden, bytes);
        // Daruma text is read in this encoding throughout. A Star reset drops it for ibm-437 until
        // the job selects a code page.
        const QStringList d = decodePosBytes(bytes, c.dialect, "ibm-850");
        // Bar codes are listed before QR codes whatever their order in the job, so the order
        // between the two kinds is not checked.
        QStringList codes = indexOfAll(d, "code128:") + indexOfAll(d, "qr:");
        EXPECT_EQ(c.codes, codes);
        // The prefix has no colon, so that it matches Daruma's plain "cut" as well as
        // "cut:partial".
        EXPECT_EQ(c.cuts, indexOfAll(d, "cut"));
        EXPECT_TRUE(indexOfAll(d, "unknown:").isEmpty()) << d.join('\n').toStdString();
        EXPECT_TRUE(d.contains(QStringLiteral("text:C:[ne]COMPROVANTE DE VENDA")));
        EXPECT_TRUE(d.contains(QStringLiteral("text:L:[]1    17    CAFÉ TORRADO E MOÍDO 500G")));
        EXPECT_TRUE(d.contains(QStringLiteral("text:L:[]LOJA EXEMPLO")));
        const qsizetype firstCut = d.indexOf(c.cuts.first());
        ASSERT_GT(firstCut, 0);
        // The feed is checked for Star alone, since the Daruma decoder has no feed event to look
        // for.
        if (c.modelo == TRUVePosPrinterModelo::ppEscPosStar) {
            EXPECT_EQ(QString("feed:3"), d[firstCut - 1]);
            EXPECT_EQ(QString("drawer:2"), d.last());
        } else {
            // a code the set cannot draw prints as its digits, and the QR as its text
            EXPECT_TRUE(d.contains(QStringLiteral("text:C:[]00420001")));
            EXPECT_TRUE(d.contains("text:L:[]" + url));
        }
    }
}
