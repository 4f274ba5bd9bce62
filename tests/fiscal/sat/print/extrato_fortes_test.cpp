/*
 * Prints one sample sale and its cancellation through TRUVeSATExtratoFortes, then reads the output
 * back to check what reached the paper. The PDF cases recover text, page size and bar codes from a
 * file, while the logo and paper cases build the report with MontarRelatorio and look at its
 * elements. Recibo supplies each test with a component, both documents and a temporary folder, and
 * cases change those fields before printing. A document has to be printed once before
 * MontarRelatorio is called, because that first print chooses it.
 */
#include "fiscal/sat/print/extrato_fortes.h"

#include "fiscal/sat/cfe_canc.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/sat_exceptions.h"
#include "platform/report/report.h"
#include "qstring_print.h"
#include "tests/platform/report/report_tools.h"

#include "extrato_fixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace extrato_fortes_test {

namespace {

using talvex::sat::TCFe;
using talvex::sat::TCFeCanc;
using talvex::sat::extrato::ChaveAgrupada;

// Everything one case needs, built anew wherever a Recibo is declared. The print calls take
// pointers to cfe and canc, so the documents live here beside the component that uses them.
struct Recibo {
    // Declared first and so destroyed last: the folder and the files printed into it outlive the
    // component and both documents.
    QTemporaryDir dir;
    TRUVeSATExtratoFortes extrato;
    TCFe cfe;
    TCFeCanc canc;

    Recibo() {
        extrato.MostraStatus = false;
        extrato.SetPathPDF(dir.path());
        extrato.Filtro = TRUVeSATExtratoFiltro::fiPDF;
        extrato.Sistema = QStringLiteral("Talvex");
        extrato.Site = QStringLiteral("www.talvex.com.br");
        extrato_teste::venda(cfe);
        extrato_teste::cancelamento(canc);
    }
    // Computed from the current fields of cfe, so a case that changes the sale gets the QR content
    // of the changed sale, provided it calls this after the change.
    QString qrVenda() const { return extrato_teste::qrVenda(extrato, cfe); }
    QString qrCancelamento() const { return extrato_teste::qrCancelamento(extrato, canc); }
    // The PDF of the receipt, through the stream variant.
    QString pdf(TRUVeSATExtratoLayOut layout, const QString& nome = QStringLiteral("recibo.pdf")) {
        // The receipt is first written to memory, then copied to a file, since the reading helpers
        // of the tests take a path.
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        switch (layout) {
        case TRUVeSATExtratoLayOut::lCompleto:
            extrato.ImprimirExtrato(&b, &cfe);
            break;
        case TRUVeSATExtratoLayOut::lResumido:
            extrato.ImprimirExtratoResumido(&b, &cfe);
            break;
        case TRUVeSATExtratoLayOut::lCancelamento:
            extrato.ImprimirExtratoCancelamento(&b, &cfe, &canc);
            break;
        }
        // A second call with the same name replaces the earlier PDF, as opening with WriteOnly
        // truncates. Callers read one receipt before they ask for the next.
        const QString caminho = dir.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b.data());
        return caminho;
    }
};

// pdftotext spaces letters as the layout placed them: texts are compared without blanks.
QString semEspacos(QString t) {
    // Removes line breaks too, so a phrase that wraps on the narrow paper still matches. Both
    // sides of a comparison must go through this function.
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

} // namespace

// The three receipts as PDF: 80 mm wide; the QR code reads as the content alone and the two Code 128 as the
// halves of the key; the cancellation carries both documents' codes.
TEST(ExtratoSATFortes, PdfOfTheThreeReceipts) {
    Recibo r;
    r.extrato.ImprimeQRCodeLateral = false;
    // The 44 digits of a key are split at 22: a key such as
    // 35240561987234000169599000040190000111234566 gives 3524056198723400016959 and
    // 9000040190000111234566.
    const QString v = r.cfe.infCFe.ID, k = r.canc.infCFe.ID;
    const struct {
        TRUVeSATExtratoLayOut layout;
        QStringList barras;
    } casos[] = {
        {TRUVeSATExtratoLayOut::lCompleto,
         {"QR-Code:" + r.qrVenda(), "CODE-128:" + v.left(22), "CODE-128:" + v.mid(22)}},
        {TRUVeSATExtratoLayOut::lResumido,
         {"QR-Code:" + r.qrVenda(), "CODE-128:" + v.left(22), "CODE-128:" + v.mid(22)}},
        {TRUVeSATExtratoLayOut::lCancelamento,
         {"QR-Code:" + r.qrVenda(), "QR-Code:" + r.qrCancelamento(), "CODE-128:" + v.left(22),
          "CODE-128:" + v.mid(22), "CODE-128:" + k.left(22), "CODE-128:" + k.mid(22)}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.layout));
        const QString pdf = r.pdf(c.layout);
        EXPECT_EQ(reporttest::pdfPages(pdf), 1);
        const QString tamanho = reporttest::pdfPageSize(pdf);
        // The size comes as "width x height" and only the width is compared. 80 mm is about 226.8
        // points, and half a point of tolerance absorbs rounding.
        EXPECT_NEAR(tamanho.section(" x ", 0, 0).toDouble(), reporttest::mmToPt(80), 0.5)
            << tamanho.toStdString();
        QStringList lidos = reporttest::pdfBarcodes(pdf, 1, r.dir.path());
        QStringList esperados = c.barras;
        // zbar reports a symbol once per page: the two keys of a cancellation share their first half.
        lidos.removeDuplicates();
        // The expected list needs the same reduction as the list read. For the cancellation, both
        // keys begin with the same 22 digits, so two of its six entries become one.
        esperados.removeDuplicates();
        // The order in which symbols are found on the page doesn't matter, so both lists are
        // sorted. Joining them makes a failure show the complete lists.
        lidos.sort();
        esperados.sort();
        EXPECT_EQ(lidos.join('\n').toStdString(), esperados.join('\n').toStdString());
        const QString texto = reporttest::pdfText(pdf);
        EXPECT_TRUE(texto.contains(ChaveAgrupada(v))) << texto.toStdString();
    }
}

// Which bands print, over the conditions that show or hide them; read back from the PDF's text.
TEST(ExtratoSATFortes, BandsShownByTheirConditions) {
    // A case without changes still needs something to call, because invoking an empty
    // std::function throws.
    const auto nada = [](Recibo&) {};
    // Each case changes a new Recibo, prints it, then requires each entry of textos and forbids
    // each entry of ausentes. Amounts are as printed, with a decimal comma: in the first case the
    // item adjustments -1,80 and +1,00 net to the -0,80 of the total line.
    const struct {
        const char* nome;
        TRUVeSATExtratoLayOut layout;
        std::function<void(Recibo&)> preparar;
        QStringList textos, ausentes;
    } casos[] = {
        {"complete, lateral QR code",
         TRUVeSATExtratoLayOut::lCompleto,
         nada,
         {"Mercado Sao Joao Ltda",
          "CNPJ:61987234000169 IE:111111111111 IM:123123",
          "EXTRATO N° 000000 do CUPOM FISCAL ELETRÔNICO - SAT",
          "= T E S T E =",
          "#|COD|DESC|QTD|UN",
          "001",
          "Arroz tipo 1 5kg",
          "desconto sobre item",
          "-1,80",
          "rateio de desconto sobre subtotal",
          "acréscimo sobre item",
          "+1,00",
          "5,898",
          "Total Bruto de Itens",
          "161,22",
          "Total de descontos / acréscimos sobre item",
          "-0,80",
          "Desconto sobre subtotal",
          "-0,75",
          "TOTAL R$",
          "259,67",
          "Dinheiro",
          "200,00",
          "Cartão de Crédito",
          "Troco R$",
          "40,33",
          "ANP-Posto autorizado 1234",
          "ENDEREÇO DE ENTREGA: Avenida Brasil, S/N Jardim America Sao Paulo-SP",
          "OBSERVAÇÕES DO CONTRIBUINTE",
          "Trocas em ate 30 dias",
          "Valor aproximado dos Tributos deste Cupom",
          "38,12",
          "Consumidor",
          "04.723.891/0001-65 - Comercial Alfa SA",
          "N° Série SAT",
          "900.004.019",
          "02/05/2024 - 14:30:05",
          "Talvex",
          "www.talvex.com.br"},
         {"CPF/CNPJ Consumidor", "SAT N°:"}},
        {"complete, QR code below",
         TRUVeSATExtratoLayOut::lCompleto,
         [](Recibo& r) {
             // Besides moving the QR code, this changes the labels: "CPF/CNPJ Consumidor" and "SAT
             // N°:" appear here, where the lateral layout prints "Consumidor" and "N° Série SAT".
             r.extrato.ImprimeQRCodeLateral = false;
             r.extrato.ImprimeEmUmaLinha = false;
             // In production the real number 000011 is printed and the test banner disappears; in
             // homologation the number is expected as 000000.
             r.cfe.ide.tpAmb = TRUVeTipoAmbiente::taProducao;
             // Deduction and tax base are set on the fourth item so that the two ISSQN lines
             // print. The deduction 1.5 must come out with a minus sign, as -1,50, and the base 6
             // as 6,00.
             r.cfe.Det[3]->Imposto.ISSQN.vDeducISSQN = Currency(1.5);
             r.cfe.Det[3]->Imposto.ISSQN.vBC = Currency(6);
         },
         {"EXTRATO N° 000011", "CPF/CNPJ Consumidor: 04.723.891/0001-65",
          "Razão Social/Nome: Comercial Alfa SA", "SAT N°:", "Arroz tipo 1 5kg-Lote 42", "Dedução para ISSQN",
          "-1,50", "Base de cálculo ISSQN", "6,00", "* Valor Aproximado dos Tributos dos Itens",
          "De olho na nota"},
         {"= T E S T E =", "N° Série SAT"}},
        {"summarized, no consumer",
         TRUVeSATExtratoLayOut::lResumido,
         [](Recibo& r) {
             r.extrato.ImprimeQRCodeLateral = false;
             // With this off and the consumer cleared below, no consumer line is left at all. The
             // next case clears the consumer but leaves the option alone, and there "CONSUMIDOR
             // NÃO IDENTIFICADO" must print.
             r.extrato.ImprimeCPFNaoInformado = false;
             r.cfe.Dest.CNPJCPF.clear();
             r.cfe.Dest.xNome.clear();
         },
         {"TOTAL R$", "Dinheiro", "Troco R$", "ANP-Posto", "ENDEREÇO DE ENTREGA",
          "OBSERVAÇÕES DO CONTRIBUINTE", "SAT N°:"},
         {"#|COD", "Arroz", "desconto sobre item", "* Valor Aproximado", "CPF/CNPJ Consumidor",
          "NÃO IDENTIFICADO"}},
        {"no adjustments, no notes, no delivery",
         TRUVeSATExtratoLayOut::lCompleto,
         [](Recibo& r) {
             r.extrato.ImprimeMsgOlhoNoImposto = false;
             // Equal additions and discounts net to zero, which hides the total of item
             // adjustments although neither amount is zero. The subtotal adjustment is cleared as
             // well, so the gross total goes too.
             r.cfe.Total.ICMSTot.vOutro = r.cfe.Total.ICMSTot.vDesc;
             r.cfe.Total.DescAcrEntr = {};
             r.cfe.Pagto.vTroco = Currency(0);
             r.cfe.InfAdic.infCpl.clear();
             r.cfe.obsFisco.Clear();
             r.cfe.Entrega = {};
             r.cfe.Dest.CNPJCPF.clear();
             r.cfe.Dest.xNome.clear();
         },
         {"TOTAL R$", "CONSUMIDOR NÃO IDENTIFICADO"},
         {"Total Bruto de Itens", "Total de descontos", "Desconto sobre subtotal", "Troco R$", "ANP-",
          "ENDEREÇO DE ENTREGA", "OBSERVAÇÕES DO CONTRIBUINTE"}},
        {"cancellation in production",
         TRUVeSATExtratoLayOut::lCancelamento,
         [](Recibo& r) {
             r.extrato.ImprimeQRCodeLateral = false;
             // The cancellation's heading is expected to show the number as 12, without padding,
             // unlike the 000011 of a sale; the padded form is therefore listed among the absent
             // texts.
             r.cfe.ide.tpAmb = TRUVeTipoAmbiente::taProducao;
         },
         {"EXTRATO N° 12 do CUPOM FISCAL ELETRÔNICO - SAT", "CANCELAMENTO",
          "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO", "CPF/CNPJ Consumidor: 04.723.891/0001-65", "TOTAL R$",
          "259,67", "DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO", "02/05/2024 - 14:41:00",
          ChaveAgrupada(QStringLiteral("35240561987234000169599000040190000121234560"))},
         {"= T E S T E =", "EXTRATO N° 000012", "Dinheiro", "Arroz"}},
        {"cancellation in homologation, lateral",
         TRUVeSATExtratoLayOut::lCancelamento,
         nada,
         {"EXTRATO N° 000000", "= T E S T E =", "N° Série SAT"},
         {"CPF/CNPJ Consumidor", "SAT N°:"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new Recibo for each case keeps the changes made by preparar from reaching the next
        // one.
        Recibo r;
        c.preparar(r);
        // Matching is by substring, so "Consumidor" alone would also be found inside "CPF/CNPJ
        // Consumidor". That is why the lateral cases list the longer label as absent.
        const QString texto = semEspacos(reporttest::pdfText(r.pdf(c.layout)));
        for (const QString& t : c.textos)
            EXPECT_TRUE(texto.contains(semEspacos(t))) << t.toStdString() << "\n" << texto.toStdString();
        for (const QString& t : c.ausentes)
            EXPECT_FALSE(texto.contains(semEspacos(t))) << t.toStdString() << "\n" << texto.toStdString();
    }
}

// Files: the title when no name is given, a folder of the name kept, the "SAT" folder, the extension of the
// filter; the name written is ArquivoPDF.
TEST(ExtratoSATFortes, FileNames) {
    const QString grupos = ChaveAgrupada(QStringLiteral("35240561987234000169599000040190000111234566"), "_");
    // In documento, "@" stands for the temporary folder, whose path is known only once the Recibo
    // of the case exists. "venda.txt" becomes venda.pdf: the extension given is replaced, not
    // added to.
    const struct {
        const char* nome;
        QString documento;
        bool separador;
        TRUVeSATExtratoFiltro filtro;
        QString esperado; // under the temporary folder
    } casos[] = {
        {"title", "", false, TRUVeSATExtratoFiltro::fiPDF, "/CFe-" + grupos + ".pdf"},
        {"SAT folder", "", true, TRUVeSATExtratoFiltro::fiPDF, "/SAT/CFe-" + grupos + ".pdf"},
        {"name", "venda.txt", false, TRUVeSATExtratoFiltro::fiPDF, "/venda.pdf"},
        {"name with a folder", "@/outra/pasta/venda", false, TRUVeSATExtratoFiltro::fiPDF,
         "/outra/pasta/venda.pdf"},
        {"HTML", "", false, TRUVeSATExtratoFiltro::fiHTML, "/CFe-" + grupos + ".html"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Recibo r;
        r.extrato.UsaSeparadorPathPDF = c.separador;
        r.extrato.Filtro = c.filtro;
        r.extrato.SetNomeDocumento(QString(c.documento).replace("@", r.dir.path()));
        r.extrato.ImprimirExtrato(&r.cfe);
        // The test creates neither SAT nor outra/pasta, so printing has to create the folders
        // itself for the file to open below.
        const QString esperado = QDir::cleanPath(r.dir.path() + c.esperado);
        EXPECT_EQ(QDir::cleanPath(r.extrato.ArquivoPDF()), esperado);
        QFile f(esperado);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // The first bytes or the tag prove that the filter chose the content and not just the
        // extension.
        EXPECT_TRUE(c.filtro == TRUVeSATExtratoFiltro::fiPDF ? b.startsWith("%PDF") : b.contains("<html"));
    }
    Recibo r;
    r.extrato.ImprimirExtratoCancelamento(&r.cfe, &r.canc);
    EXPECT_TRUE(QFileInfo(r.extrato.ArquivoPDF())
                    .fileName()
                    .startsWith("CFeCan-" + ChaveAgrupada(r.canc.infCFe.ID, "_")));
}

// The stream variants write PDF whatever the filter and give the filter back, also after a failure.
TEST(ExtratoSATFortes, StreamRestoresTheFilter) {
    Recibo r;
    // Set to HTML on purpose: with PDF already chosen, a filter that was never restored would go
    // unnoticed.
    r.extrato.Filtro = TRUVeSATExtratoFiltro::fiHTML;
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    r.extrato.ImprimirExtratoResumido(&b, &r.cfe);
    EXPECT_TRUE(b.data().startsWith("%PDF"));
    EXPECT_EQ(r.extrato.Filtro, TRUVeSATExtratoFiltro::fiHTML);
    // The component must let go of the caller's buffer, and the empty ArquivoPDF shows that no
    // file is reported for a stream print.
    EXPECT_EQ(r.extrato.Stream(), nullptr);
    EXPECT_TRUE(r.extrato.ArquivoPDF().isEmpty());
    // The sale passed to the previous call doesn't serve as the document of this one, so the call
    // must throw. The two checks after it cover restoring on the error path.
    EXPECT_THROW(r.extrato.ImprimirExtrato(&b), ERUVeSATErro); // no document, no SAT component
    EXPECT_EQ(r.extrato.Filtro, TRUVeSATExtratoFiltro::fiHTML);
    EXPECT_EQ(r.extrato.Stream(), nullptr);
}

// Texts of the CF-e reach the HTML as text, never as markup.
TEST(ExtratoSATFortes, HtmlEscapesTheTexts) {
    Recibo r;
    r.extrato.Filtro = TRUVeSATExtratoFiltro::fiHTML;
    r.cfe.Emit.xNome = QStringLiteral("<b>Loja</b> & <script>x()</script>");
    r.cfe.Det[0]->Prod.xProd = QStringLiteral("<img src=x>");
    r.extrato.ImprimirExtrato(&r.cfe);
    QFile f(r.extrato.ArquivoPDF());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(f.readAll());
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_FALSE(html.contains("<b>Loja"));
    EXPECT_FALSE(html.contains("<img src=x>"));
    // The negative checks would also pass if the name were missing altogether; this one proves
    // that it was printed, in escaped form.
    EXPECT_TRUE(html.contains("&lt;b&gt;Loja&lt;/b&gt; &amp; &lt;script&gt;")) << html.toStdString();
}

// Which logo is used: a readable file wins over the picture, the picture stands in when the file
// is missing or can't be decoded, and LogoVisible off leaves out the element whatever the sources.
// Red marks the picture and blue the file, so one pixel tells them apart.
TEST(ExtratoSATFortes, Logo) {
    QTemporaryDir dir;
    QImage vermelho(40, 20, QImage::Format_RGB32);
    vermelho.fill(Qt::red);
    QImage azul(30, 30, QImage::Format_RGB32);
    azul.fill(Qt::blue);
    const QString arquivo = dir.filePath("logo.png");
    ASSERT_TRUE(azul.save(arquivo));
    const QString quebrado = dir.filePath("quebrado.png");
    {
        // The inner block closes the file, and so flushes it, before the component tries to load
        // it.
        QFile f(quebrado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not an image");
    }
    const struct {
        const char* nome;
        QString logo;
        bool picture;
        bool visivel;
        QColor esperado; // invalid: no logo
    } casos[] = {
        {"missing file, no picture", dir.filePath("nao.png"), false, true, QColor()},
        {"missing file, picture", dir.filePath("nao.png"), true, true, Qt::red},
        {"file", arquivo, true, true, Qt::blue},
        {"broken file falls back", quebrado, true, true, Qt::red},
        {"logo hidden", arquivo, true, false, QColor()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Recibo r;
        r.extrato.Logo = c.logo;
        if (c.picture)
            r.extrato.SetPictureLogo(vermelho);
        r.extrato.LogoVisible = c.visivel;
        r.extrato.ImprimirExtrato(&r.cfe); // chooses the document
        std::unique_ptr<talvex::report::Report> rel = r.extrato.MontarRelatorio();
        // The report owns the element, so img is valid only while rel lives. If no element is
        // found, the cast of a null pointer stays null, which is the expected result of the cases
        // without a logo.
        auto* img = dynamic_cast<talvex::report::ReportImage*>(rel->FindElement("imgLogo"));
        ASSERT_EQ(img != nullptr, c.esperado.isValid());
        if (img)
            EXPECT_EQ(img->Picture.pixelColor(0, 0), c.esperado);
    }
}

TEST(ExtratoSATFortes, PaperAndRefusedFilters) {
    Recibo r;
    // Chooses the document for the MontarRelatorio calls below, and leaves one PDF in the folder,
    // which the later listing includes.
    r.extrato.ImprimirExtrato(&r.cfe);
    {
        auto rel = r.extrato.MontarRelatorio();
        EXPECT_EQ(rel->Page.PaperWidth, 80);
        EXPECT_TRUE(rel->Page.UnlimitedHeight);
        EXPECT_EQ(rel->Page.MarginLeft, 2);
        EXPECT_EQ(rel->Page.MarginBottom, 4);
    }
    r.extrato.LarguraBobina = 219; // 58 mm
    // Without continuous paper the page gets a fixed height, 400, in place of the unlimited one
    // checked above.
    r.extrato.SetFormularioContinuo(false);
    {
        auto rel = r.extrato.MontarRelatorio();
        EXPECT_EQ(rel->Page.PaperWidth, 58);
        EXPECT_FALSE(rel->Page.UnlimitedHeight);
        EXPECT_EQ(rel->Page.PaperHeight, 400);
    }
    // Taken before the refused prints: comparing it after each attempt shows that the error comes
    // without leaving a new file behind.
    const QStringList antes = QDir(r.dir.path()).entryList(QDir::Files);
    for (const auto f : {TRUVeSATExtratoFiltro::fiSVG, TRUVeSATExtratoFiltro::fiPNG}) {
        r.extrato.Filtro = f;
        try {
            r.extrato.ImprimirExtrato(&r.cfe);
            // Reached only if nothing was thrown; without it, a filter accepted by mistake could
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ERUVeSATErro& e) {
            EXPECT_TRUE(e.Message().contains("PDF ou HTML")) << e.Message().toStdString();
        }
        EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files), antes);
    }
}

} // namespace extrato_fortes_test
