// The DANFE as PDF, preview and print job: its blocks, key barcode, pages, warnings and file names.

#include "danfe_fr_fixture.h"
#include "fiscal/nfe/nfe_model.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QRegularExpression>

using fr_teste::Atendente;
using fr_teste::DANFEFR;
using reporttest::pdfPages;
using reporttest::pdfPageSize;
using reporttest::pdfText;

namespace {

// The document with its single item repeated up to the given count, each with its own number.
QByteArray comItens(const char* fixture, int itens) {
    // Only the item number and product code change between copies; the key and the totals stay
    // those of the fixture. Two documents made from one fixture therefore share a key, and with it
    // a PDF name.
    QString xml = QString::fromUtf8(dados_teste::conteudo(QLatin1String(fixture)));
    // The lazy match ends at the first closing tag, and the dot must match line breaks for an item
    // written over several lines to be found whole.
    static const QRegularExpression det(QStringLiteral("<det nItem=\"1\">.*?</det>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QString item = det.match(xml).captured(0);
    // An expectation and not an assertion, because a function that returns a value cannot use the
    // ASSERT macros.
    EXPECT_FALSE(item.isEmpty());
    QString todos;
    // Each round works on a fresh copy, since replace changes the string in place. The code is
    // padded to three digits, so item 7 becomes ITEM007; unpadded, a search for ITEM1 would also
    // hit ITEM10.
    for (int i = 1; i <= itens; ++i)
        todos +=
            QString(item)
                .replace(QStringLiteral("<det nItem=\"1\">"), QStringLiteral("<det nItem=\"%1\">").arg(i))
                .replace(QRegularExpression(QStringLiteral("<cProd>[^<]*</cProd>")),
                         QStringLiteral("<cProd>ITEM%1</cProd>").arg(i, 3, 10, QLatin1Char('0')));
    return xml.replace(item, todos).toUtf8();
}

// Drops line breaks as well as blanks, so a long number can be found however the page or the text
// reading splits it.
QString semEspacos(QString s) {
    return s.remove(QRegularExpression(QStringLiteral("\\s+")));
}

} // namespace

// Each case runs one fixture through one orientation and reads the PDF back three ways: its page
// size, its text and its bar code.
TEST_F(DANFEFR, RetratoEPaisagemMostramOsBlocosEOCodigoDaChave) {
    // The sizes are in points: 595 x 842 is an upright A4 sheet, 842 x 595 the same sheet turned.
    // The CNPJ and the total are given as printed, with their punctuation, and the key as bare
    // digits.
    const struct {
        const char* fixture;
        talvex::dfe::TRUVeTipoImpressao tipo;
        const char* chave;
        const char* emitente;
        const char* cnpj;
        const char* total;
        const char* protocolo;
        const char* natureza;
        const char* tamanho;
    } casos[] = {
        {"nfe_4.0.xml", talvex::dfe::TRUVeTipoImpressao::tiRetrato,
         "32191107670813000825550010059062251133037938", "SEILA COMERCIO ELETRONICO S.A",
         "07.670.813/0008-23", "40,79", "332190059936977", "VENDA PARA CONSUMIDOR FINAL", "595 x 842"},
        {"nfe_layout4_com_prot.xml", talvex::dfe::TRUVeTipoImpressao::tiPaisagem,
         "43180906929383000163550010000000261000010301", "UMA RAZAO SOCIAL DE TESTE QUALQUER",
         "06.929.383/0001-63", "500,00", "143180006932433", "Venda de producao do estabelecimento",
         "842 x 595"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fixture);
        // The component lives through both rounds, so the list is emptied first and the document
        // pointer taken anew.
        componente.NotasFiscais().Clear();
        NotaFiscal* nota = adicionar(c.fixture);
        danfe.SetTipoDANFE(c.tipo);
        danfe.ImprimirDANFEPDF(&nota->NFe());
        const QString chave = QLatin1String(c.chave);
        // The name is the bare key plus a suffix, inside the folder set by SetUp. It is asserted
        // because everything below reads that file.
        ASSERT_EQ(danfe.ArquivoPDF(), caminho(chave + QStringLiteral("-nfe.pdf")));
        const QString pdf = danfe.ArquivoPDF();
        EXPECT_EQ(pdfPageSize(pdf), QLatin1String(c.tamanho));
        const QString texto = pdfText(pdf);
        for (const char* titulo :
             {"DANFE", "DESTINATÁRIO / REMETENTE", "CÁLCULO DO IMPOSTO",
              "TRANSPORTADOR / VOLUMES TRANSPORTADOS", "DADOS DOS PRODUTOS / SERVIÇOS", "DADOS ADICIONAIS",
              "NATUREZA DA OPERAÇÃO", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "FOLHA 1/1", "0 - ENTRADA",
              "1 - SAÍDA"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(titulo))) << titulo;
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.emitente)));
        EXPECT_TRUE(texto.contains(QLatin1String(c.cnpj)));
        EXPECT_TRUE(texto.contains(QLatin1String(c.total)));
        EXPECT_TRUE(texto.contains(QLatin1String(c.protocolo)));
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.natureza)));
        QString blocos;
        // The key is printed in blocks of four: 44 digits give eleven blocks with ten blanks
        // between them. The block at 0 is "3219 " with its blank, and the one at 40 is "7938"
        // without, so no blank trails.
        for (int i = 0; i < 44; i += 4)
            blocos += chave.mid(i, 4) + (i < 40 ? QStringLiteral(" ") : QString());
        EXPECT_TRUE(texto.contains(blocos)) << blocos.toStdString();
        // Comparing the whole list also shows that normal emission prints a single bar code; the
        // contingency test below expects two.
        EXPECT_EQ(barras(pdf), QStringList{QStringLiteral("CODE-128:") + chave});
    }
}

TEST_F(DANFEFR, MuitosItensContinuamNasFolhasSeguintesComOCabecalho) {
    NotaFiscal* nota = adicionar(comItens("nfe_layout4_com_prot.xml", 80));
    ASSERT_EQ(nota->NFe().Det.Count(), 80);
    danfe.ImprimirDANFEPDF(&nota->NFe());
    const QString pdf = danfe.ArquivoPDF();
    const int folhas = pdfPages(pdf);
    // With one sheet the checks on continuation would prove nothing, so the test stops here.
    ASSERT_GT(folhas, 1);
    // The prepared report and the written file must agree on the sheets, since the loop takes its
    // range and the printed total from the file.
    ASSERT_EQ(danfe.PreparedReport()->PageCount(), folhas);
    for (int f = 1; f <= folhas; ++f) {
        SCOPED_TRACE(f);
        const QString texto = pdfText(pdf, f);
        EXPECT_TRUE(texto.contains(QStringLiteral("FOLHA %1/%2").arg(f).arg(folhas)));
        EXPECT_TRUE(texto.contains(QStringLiteral("UMA RAZAO SOCIAL DE TESTE QUALQUER")));
        EXPECT_TRUE(texto.contains(QStringLiteral("4318 0906 9293 8300 0163 5500 1000 0000 2610 0001 0301")));
        EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS")));
        // The recipient and totals are the first sheet's alone; the stub too.
        EXPECT_EQ(texto.contains(QStringLiteral("DESTINATÁRIO / REMETENTE")), f == 1);
        EXPECT_EQ(texto.contains(QStringLiteral("RECEBEMOS DE")), f == 1);
    }
    // Every item once, in order, across the sheets.
    const QString todos = pdfText(pdf);
    // Starting at -1 lets a match at position 0 pass. A missing item also gives -1, which is not
    // above the previous position, so a lost item fails just like one out of order.
    int anterior = -1;
    for (int i = 1; i <= 80; ++i) {
        const qsizetype pos = todos.indexOf(QStringLiteral("ITEM%1").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_GT(pos, anterior) << i;
        anterior = int(pos);
    }
    // The additional data must appear on the last sheet, after the items have run out.
    EXPECT_TRUE(pdfText(pdf, folhas).contains(QStringLiteral("DADOS ADICIONAIS")));
}

TEST_F(DANFEFR, AvisosAtravessamAFolha) {
    // Homologation: its warning; a cancelled print: the cancellation across the page.
    NotaFiscal* nota = adicionar("nfe_layout4_com_prot.xml");
    // This text stays on the component between prints, so the cancelled print below carries it
    // too.
    danfe.MarcaDaguaMSG = QStringLiteral("CÓPIA DE CONFERÊNCIA");
    danfe.ImprimirDANFEPDF(&nota->NFe());
    // The recipient's name of this fixture says the same: the warnings are the lines drawn across the page.
    QString texto = fr_teste::textoNaOrdem(danfe.ArquivoPDF());
    // The line breaks at both ends and in the middle ask for two whole, adjacent lines in this
    // order; the same words inside a longer line do not match.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nSEM VALOR FISCAL\nCÓPIA DE CONFERÊNCIA\n")));
    EXPECT_FALSE(texto.contains(QStringLiteral("NFE CANCELADA")));

    // Gives the print job a file to go to, so its pages can be read back like those of a PDF
    // export.
    danfe.ArquivoImpressora = caminho(QStringLiteral("cancelada.pdf"));
    danfe.ImprimirDANFECancelado(&nota->NFe());
    ASSERT_EQ(danfe.Impressos, QStringList{danfe.ArquivoImpressora});
    texto = fr_teste::textoNaOrdem(danfe.ArquivoImpressora);
    // The cancellation takes its place between the homologation warning and the custom text, and
    // does not replace either.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nSEM VALOR FISCAL\nNFE CANCELADA\nCÓPIA DE CONFERÊNCIA\n")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO")));
    // The cancelled state lasts for that one print; if it stayed on, the next document would come
    // out marked as cancelled.
    EXPECT_FALSE(danfe.Cancelada);

    // A production document without warnings prints none.
    componente.NotasFiscais().Clear();
    // Without this the custom text of the earlier prints would still be set for the production
    // document.
    danfe.MarcaDaguaMSG.clear();
    nota = adicionar("nfe_4.0.xml");
    danfe.ImprimirDANFEPDF(&nota->NFe());
    EXPECT_FALSE(fr_teste::textoNaOrdem(danfe.ArquivoPDF()).contains(QStringLiteral("SEM VALOR FISCAL")));
}

TEST_F(DANFEFR, ContingenciaFSDAImprimeEDecodificaAChaveDeDados) {
    NotaFiscal* nota = adicionar("nfe_4.0.xml");
    // Contingency is set on the loaded model, so the rest of the document stays as in the fixture,
    // the access key included.
    nota->NFe().Ide.tpEmis = TRUVeTipoEmissao::teFSDA;
    // The expected key is computed from the changed document and not written out; the length check
    // guards against comparing with an empty or cut text, which could be found by accident.
    const QString dadosNFe = TRUVeNFe::GerarChaveContingencia(nota->NFe());
    ASSERT_EQ(dadosNFe.size(), 36);
    danfe.ImprimirDANFEPDF(&nota->NFe());
    const QString pdf = danfe.ArquivoPDF();
    const QString texto = pdfText(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("DADOS DA NF-E")));
    EXPECT_TRUE(semEspacos(texto).contains(dadosNFe));
    QStringList lidos = barras(pdf);
    QStringList esperados{QStringLiteral("CODE-128:") + dadosNFe,
                          QStringLiteral("CODE-128:32191107670813000825550010059062251133037938")};
    // The order in which the reader reports the two codes says nothing about the DANFE, so both
    // lists are sorted before they are compared.
    lidos.sort();
    esperados.sort();
    EXPECT_EQ(lidos, esperados);
}

TEST_F(DANFEFR, TresDocumentosDaoTresPDFsEUmaVisualizacao) {
    adicionar("nfe_4.0.xml");
    adicionar("nfe_layout4_com_prot.xml");
    adicionar(comItens("nfe_4.0.xml", 60));
    // Give the third its own key, so that the three files differ.
    TNFe& terceira = componente.NotasFiscais()[2]->NFe();
    // The first and third documents come from the same fixture. With equal keys the later PDF
    // would overwrite the earlier and leave two files. The "NFe" prefix belongs to the identifier
    // and does not reach the file name.
    terceira.infNFe.ID = QStringLiteral("NFe32191107670813000825550010059062251133037999");
    // Without a document argument the whole list is printed, one file each; the name left on the
    // component is that of the last.
    danfe.ImprimirDANFEPDF();
    EXPECT_EQ(danfe.ArquivoPDF(),
              caminho(QStringLiteral("32191107670813000825550010059062251133037999-nfe.pdf")));
    const QStringList arquivos = QDir(pasta.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    EXPECT_EQ(arquivos.size(), 3);
    // The count is measured and not written out, because it depends on how many items fit on a
    // sheet. The preview checks below build on it.
    const int folhasTerceira = pdfPages(danfe.ArquivoPDF());
    EXPECT_GT(folhasTerceira, 1);
    EXPECT_TRUE(pdfText(danfe.ArquivoPDF(), 1).contains(QStringLiteral("FOLHA 1/%1").arg(folhasTerceira)));

    // One preview holds the three DANFEs, each numbered on its own.
    danfe.MostraPreview = true;
    danfe.ZoomModePadrao = TfrxZoomMode::zmPageWidth;
    // Start values that no expectation below accepts: if the preview widget is not found, the
    // checks fail instead of passing by chance.
    int paginas = -1;
    QString titulo;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    // The attendant has to exist before the print call, since the dialog opens inside that call.
    // It returns false for other windows and true once it has dealt with the preview.
    Atendente atendente([&](QWidget* w) {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(w);
        if (!dlg)
            return false;
        titulo = dlg->windowTitle();
        if (auto* view = dlg->findChild<QPrintPreviewWidget*>()) {
            paginas = view->pageCount();
            zoom = view->zoomMode();
        }
        // The title, pages and zoom are read first; the dialog is then closed without printing.
        dlg->reject();
        return true;
    });
    danfe.ImprimirDANFE();
    EXPECT_EQ(atendente.Vezes, 1);
    // One sheet each for the first two documents, plus those of the third.
    EXPECT_EQ(paginas, 2 + folhasTerceira);
    EXPECT_EQ(titulo, QStringLiteral("Nota Fiscal Eletrônica"));
    EXPECT_EQ(zoom, QPrintPreviewWidget::FitToWidth);
    ASSERT_NE(danfe.PreparedReport(), nullptr);
    // After a print of the whole list the individual index stands at -1.
    EXPECT_EQ(danfe.IndexImpressaoIndividual(), -1);
    const auto& folhas = danfe.PreparedReport()->Pages();
    ASSERT_EQ(int(folhas.size()), 2 + folhasTerceira);
    // Gives the first sheet-number text of a page, or an empty string when there is none, so a
    // missing number shows up as a plain mismatch.
    auto folha = [&](size_t i) {
        for (const auto& item : folhas[i].items)
            if (item.text.startsWith(QLatin1String("FOLHA ")))
                return item.text;
        return QString();
    };
    EXPECT_EQ(folha(0), QStringLiteral("FOLHA 1/1"));
    EXPECT_EQ(folha(1), QStringLiteral("FOLHA 1/1"));
    EXPECT_EQ(folha(2), QStringLiteral("FOLHA 1/%1").arg(folhasTerceira));
    // One arg call fills both places of %1, so with three sheets this reads "FOLHA 3/3". The third
    // document counts from its own first sheet, not from the start of the preview.
    EXPECT_EQ(folha(folhas.size() - 1), QStringLiteral("FOLHA %1/%1").arg(folhasTerceira));
}

TEST_F(DANFEFR, NomesPastasEMargensDoPDF) {
    NotaFiscal* nota = adicionar("nfe_4.0.xml");
    // The program's own folder when none is set: its "pdf" folder, created when missing.
    TRUVeNFeDANFEFR semPasta;
    // The component now points at a local object; it is given back the fixture's one below, which
    // the rest of the test prints with.
    componente.SetDANFE(&semPasta);
    const QString padrao = QCoreApplication::applicationDirPath() + QStringLiteral("/pdf");
    // A folder left by an earlier run would hide whether printing creates it. It is removed again
    // afterwards, since it lies beside the test program and not in the temporary folder.
    QDir(padrao).removeRecursively();
    semPasta.ImprimirDANFEPDF(&nota->NFe());
    EXPECT_EQ(semPasta.ArquivoPDF(),
              padrao + QStringLiteral("/32191107670813000825550010059062251133037938-nfe.pdf"));
    EXPECT_TRUE(QFileInfo(semPasta.ArquivoPDF()).isFile());
    QDir(padrao).removeRecursively();
    componente.SetDANFE(&danfe);

    // A document name with a folder of its own: that folder, made with its parents.
    danfe.SetNomeDocumento(caminho(QStringLiteral("clientes/2024/danfe-cliente")));
    danfe.Sistema = QStringLiteral("Loja Modelo Gestão");
    danfe.ImprimirDANFEPDF(&nota->NFe());
    // The given name replaces the one made from the key, and the extension is added to it.
    EXPECT_EQ(danfe.ArquivoPDF(), caminho(QStringLiteral("clientes/2024/danfe-cliente.pdf")));
    EXPECT_EQ(pdfPages(danfe.ArquivoPDF()), 1);
    const QString info = QString::fromUtf8(reporttest::run(QStringLiteral("pdfinfo"), {danfe.ArquivoPDF()}));
    // The pattern allows for the padding after the label but runs to the end of the line, so a
    // title with anything added fails.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Nota Fiscal Eletrônica\\n"))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Loja Modelo Gestão\\n"))));

    // The stream form writes the same PDF and leaves the file name alone.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    danfe.ImprimirDANFEPDF(&buffer, &nota->NFe());
    EXPECT_TRUE(buffer.data().startsWith("%PDF"));
    // ArquivoPDF still names the last file written, as the stream print has no file of its own.
    EXPECT_EQ(danfe.ArquivoPDF(), caminho(QStringLiteral("clientes/2024/danfe-cliente.pdf")));

    // A zero margin keeps the layout's own; a set one takes its place.
    auto esquerda = [&] {
        // Finds the leftmost edge among the items of the first page, starting from a value larger
        // than any position. It reads page 0 directly, so a report must have been prepared first;
        // hence the assertions before each use.
        double menor = 1e9;
        for (const auto& item : danfe.PreparedReport()->Pages()[0].items)
            menor = qMin(menor, item.rect.left());
        return menor;
    };
    danfe.MargemEsquerda = 0;
    // Preparing alone lays out the pages without writing a file, which is enough to measure
    // positions.
    ASSERT_TRUE(danfe.PrepareReport(&nota->NFe()));
    EXPECT_NEAR(esquerda(), 5.0, 0.05);
    danfe.MargemEsquerda = 12;
    ASSERT_TRUE(danfe.PrepareReport(&nota->NFe()));
    EXPECT_NEAR(esquerda(), 12.0, 0.05);
}

TEST_F(DANFEFR, CanhotoNoRodapeOuAoLado) {
    NotaFiscal* nota = adicionar("nfe_layout4_com_prot.xml");
    auto topoDoRecebemos = [&] {
        const auto palavras = reporttest::pdfWords(danfe.ArquivoPDF(), 1);
        const auto* w = reporttest::findWord(palavras, QStringLiteral("RECEBEMOS"));
        // A missing word gives -1, which would satisfy the "less than" check below; the assertion
        // that the value is above zero rules that out.
        return w ? w->yMin : -1.0;
    };
    danfe.ImprimirDANFEPDF(&nota->NFe());
    const double cabecalho = topoDoRecebemos();
    danfe.PosCanhoto = TPosRecibo::prRodape;
    danfe.ImprimirDANFEPDF(&nota->NFe());
    const double rodape = topoDoRecebemos();
    ASSERT_GT(cabecalho, 0);
    // Heights are measured from the top of the page: 30 mm is about 85 points and 250 mm about
    // 709, on a sheet 842 points high.
    EXPECT_LT(cabecalho, reporttest::mmToPt(30));
    EXPECT_GT(rodape, reporttest::mmToPt(250));

    // Landscape with the stub at the side: the page's left strip, the rest moved right.
    danfe.SetTipoDANFE(talvex::dfe::TRUVeTipoImpressao::tiPaisagem);
    danfe.PosCanhoto = TPosRecibo::prEsquerda;
    danfe.ImprimirDANFEPDF(&nota->NFe());
    const QString texto = pdfText(danfe.ArquivoPDF());
    EXPECT_TRUE(texto.contains(QStringLiteral("DESTINATÁRIO / REMETENTE")));
    const auto palavras = reporttest::pdfWords(danfe.ArquivoPDF(), 1);
    const auto* destinatario = reporttest::findWord(palavras, QStringLiteral("DESTINATÁRIO"));
    ASSERT_NE(destinatario, nullptr);
    // 20 mm is about 57 points, the least room the strip must leave at the left.
    EXPECT_GT(destinatario->xMin, reporttest::mmToPt(20));
    // The key must still be readable after the blocks have moved, and remain the only code on the
    // page.
    EXPECT_EQ(barras(danfe.ArquivoPDF()),
              QStringList{QStringLiteral("CODE-128:43180906929383000163550010000000261000010301")});
}

TEST_F(DANFEFR, FormaSimplificadaMostraOCabecalhoSoComLogo) {
    NotaFiscal* nota = adicionar("nfe_layout4_com_prot.xml");
    // Here the form comes from the document's own print type, not from SetTipoDANFE as in the
    // other tests.
    nota->NFe().Ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiSimplificado;
    ASSERT_TRUE(danfe.PrepareReport(&nota->NFe()));
    auto imagens = [&] {
        int n = 0;
        for (const auto& item : danfe.PreparedReport()->Pages()[0].items)
            n += item.kind == talvex::report::PageItem::Image;
        return n;
    };
    // The count without a logo is the baseline: as it is zero, the one image found later can only
    // be the logo.
    EXPECT_EQ(imagens(), 0);
    QImage logo(60, 30, QImage::Format_RGB32);
    // An image built from a size alone has undefined pixels until it is filled.
    logo.fill(Qt::darkBlue);
    const QString arquivoLogo = caminho(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(arquivoLogo));
    danfe.Logo = arquivoLogo;
    ASSERT_TRUE(danfe.PrepareReport(&nota->NFe()));
    EXPECT_EQ(imagens(), 1);
    danfe.ImprimirDANFEPDF(&nota->NFe());
    EXPECT_TRUE(pdfText(danfe.ArquivoPDF()).contains(QStringLiteral("DANFE SIMPLIFICADO")));
}

TEST_F(DANFEFR, ImpressaoVaiAImpressoraOuDizQueNaoHa) {
    NotaFiscal* nota = adicionar("nfe_4.0.xml");
    // Through the print dialog, answered with a PDF printer file.
    danfe.MostraSetup = true;
    danfe.SetNumCopias(2);
    const QString impresso = caminho(QStringLiteral("impresso.pdf"));
    // Stays at -1 if the dialog is never answered, so the comparison with 2 fails.
    int copias = -1;
    Atendente atendente([&](QWidget* w) {
        auto* dlg = qobject_cast<QPrintDialog*>(w);
        if (!dlg)
            return false;
        copias = dlg->printer()->copyCount();
        // The dialog's printer is turned into a PDF writer before the dialog is accepted, so the
        // job ends in a file that can be read, on machines with or without a printer.
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(impresso);
        dlg->done(QDialog::Accepted);
        return true;
    });
    danfe.ImprimirDANFE(&nota->NFe());
    EXPECT_EQ(atendente.Vezes, 1);
    EXPECT_EQ(copias, 2);
    ASSERT_TRUE(QFileInfo(impresso).isFile());
    EXPECT_TRUE(pdfText(impresso).contains(QStringLiteral("SEILA COMERCIO ELETRONICO S.A")));

    // Straight to the printer with none installed: the operator is told.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    // This half needs a machine without printers; the skip comes after the dialog checks, which
    // have already counted by then.
    danfe.MostraSetup = false;
    // The failure inside the try is reached only if nothing is thrown. An exception of another
    // type is not caught here and fails the test by itself.
    try {
        danfe.ImprimirDANFE(&nota->NFe());
        ADD_FAILURE() << "printing without a printer said nothing";
    } catch (const ERUVeNFeDANFEFR& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Nenhuma impressora instalada")))
            << e.Message().toStdString();
    }
}

TEST_F(DANFEFR, QuadroDePagamentoSoQuandoPedido) {
    NotaFiscal* nota = adicionar("nfe_4.0.xml");
    // Prints anew on each call, so that the setting in force at that moment decides the layout,
    // and reports whether the word is on the first page.
    auto quadro = [&] {
        danfe.ImprimirDANFEPDF(&nota->NFe());
        return reporttest::findWord(reporttest::pdfWords(danfe.ArquivoPDF(), 1),
                                    QStringLiteral("PAGAMENTO")) != nullptr;
    };
    // The frame is off by default.
    EXPECT_FALSE(quadro());
    danfe.ExibeCampoDePagamento = RUVeNFeConversao::TDFeInformacoesDePagamento::eipQuadro;
    EXPECT_TRUE(quadro());
    const QString texto = pdfText(danfe.ArquivoPDF());
    EXPECT_GE(texto.count(QStringLiteral("40,79")), 2); // the payment besides the totals
}
