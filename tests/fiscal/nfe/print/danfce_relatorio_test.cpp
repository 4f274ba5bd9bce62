// The NFC-e as a report: the 80 mm roll (sale, summary, cancellation) and A4, read back from the PDF by
// poppler and zbar.
#include "../../../platform/report/report_tools.h"
#include "danfe_dados_fixture.h"
#include "danfe_teste.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "fiscal/nfe/print/danfce_80mm.h"
#include "fiscal/nfe/print/danfce_a4.h"
#include "platform/base/eruve_exception.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <functional>

using dados_teste::lerNFe;

namespace {

using Ajuste = std::function<void(TNFe&, TRUVeNFeDANFCEClass&)>;

// Blanks of the page layout squeezed, so that texts read as one line reads.
QString simples(const QString& texto) {
    return texto.simplified();
}

// Production is set along with the protocol, so the test-environment warning has no reason to
// appear. The function also serves directly as the adjustment of a row in the A4 table.
void comProtocolo(TNFe& n) {
    n.Ide.tpEmis = TRUVeTipoEmissao::teNormal;
    n.Ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    n.procNFe().cStat = 100;
    n.procNFe().nProt = QStringLiteral("141200000123456");
    n.procNFe().dhRecbto = QDateTime(QDate(2020, 3, 11), QTime(15, 33, 0));
}

// The framework builds a new object for each test, so settings changed on rolo or a4 last for one
// test. Within a test they stay, which is why the loops below set each value again on each turn.
class RelatorioNFCe : public ::testing::Test {
protected:
    void SetUp() override {
        comp.Configuracoes();
        rolo.SetRUVeNFe(&comp);
        a4.SetRUVeNFe(&comp);
        // The element type is written out because the two addresses have different types and meet
        // only in the base class.
        for (TRUVeDFeReport* d : std::initializer_list<TRUVeDFeReport*>{&rolo, &a4}) {
            d->SetPathPDF(arquivos.path(QStringLiteral("pdf")));
            d->MostraStatus = false;
        }
    }

    // The PDF a printout writes into a stream, kept as a file for the readers.
    QString pdf(const QString& nome, const std::function<void(QIODevice*)>& imprimir) {
        // The printout goes through a stream in memory, so the stream form of each print method is
        // what gets tested. The buffer has to be open before the call, and it is read after the
        // call has returned.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        imprimir(&buffer);
        const QString caminho = arquivos.write(nome, buffer.data());
        // TALVEX_GUARDAR_PDF keeps the printouts for a look by eye.
        const QString guardar = qEnvironmentVariable("TALVEX_GUARDAR_PDF");
        if (!guardar.isEmpty()) {
            QDir().mkpath(guardar);
            // QFile::copy refuses to overwrite, so without this removal a second run would leave
            // the old printout in the folder.
            QFile::remove(guardar + u'/' + nome);
            QFile::copy(caminho, guardar + u'/' + nome);
        }
        return caminho;
    }

    // The document is passed by address and does not need to be in the component's list.
    QString venda(TNFe& n, const QString& nome = QStringLiteral("venda.pdf")) {
        return pdf(nome, [&](QIODevice* s) { rolo.ImprimirDANFEPDF(s, &n); });
    }

    // Gives the content of the code when the page holds exactly one barcode and it is a QR code;
    // mid(8) drops the eight characters of QR-Code:. Otherwise it returns whatever was found,
    // joined by line breaks, so the failing comparison shows it.
    QString qrDe(const QString& arquivo, int pagina = 1) {
        const QStringList achados = reporttest::pdfBarcodes(arquivo, pagina, arquivos.path(QString()));
        return achados.size() == 1 && achados[0].startsWith(QStringLiteral("QR-Code:")) ? achados[0].mid(8)
                                                                                        : achados.join(u'\n');
    }

    reporttest::Files arquivos;
    // Declared before the two reports linked to it, so it outlives them when the members are
    // destroyed.
    TRUVeNFe comp;
    TRUVeNFeDANFCeFortes rolo;
    TRUVeNFeDANFCeFortesA4 a4;
};

// The width is the first of the two sizes, in points of 1/72 inch. Since a page is a whole number
// of points, a roll of 227 points gives 80.08 mm and an A4 sheet of 595 gives 209.90, which
// explains the tolerances used with it.
double larguraMm(const QString& arquivo) {
    return reporttest::pdfPageSize(arquivo).section(u' ', 0, 0).toDouble() * 25.4 / 72.0;
}

TEST_F(RelatorioNFCe, RoloDeOitentaMilimetrosComOsTextosEoQRCodeDoDocumento) {
    auto n = lerNFe("nfce_com_qrcode.xml");
    const QString arquivo = venda(*n);
    EXPECT_NEAR(larguraMm(arquivo), 80, 0.1);
    // The roll has no fixed height, so the receipt has to fit on a single page.
    EXPECT_EQ(reporttest::pdfPages(arquivo), 1);
    const QString t = simples(reporttest::pdfText(arquivo));
    // The key is expected in groups of four digits, and the total of taxes with a comma as the
    // decimal sign.
    for (const char* esperado :
         {"CNPJ: 33.657.677/0001-56 PMZ CENTRO NORTE S/A", "AV. DA FEB (LOT.PONTE NOVA), 1150 PONTE NOVA",
          "DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR ELETRÔNICA", "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO",
          "SEM VALOR FISCAL", "EMITIDA EM CONTINGÊNCIA", "Pendente de Autorização", "QTD. TOTAL DE ITENS 002",
          "VALOR TOTAL R$ 150,00", "FORMA DE PAGAMENTO Valor Pago", "Consulte pela Chave de Acesso em",
          "http://hinternet.sefaz.ba.gov.br/nfce/consulta",
          "2918 1033 6576 7700 0156 6500 1000 1654 3990 0165 4399", "CONSUMIDOR NÃO IDENTIFICADO",
          "NFC-e nº 000165439 Série 001", "Via Empresa",
          "11899318;422-JERK DIONNY;CLIENTE RECUSOU INFORMAR CPF/CNPJ NO CUPOM",
          "Tributos Totais Incidentes(Lei Federal 12.741/12): R$ 35,75", "Talvex - Sistema de Gestão"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // In contingency the key prints, even without a status code.
    EXPECT_FALSE(t.contains(QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ")));
    // This document has nothing that separates the total from the amount to pay. The row with
    // discount and freight further down expects the line.
    EXPECT_FALSE(t.contains(QStringLiteral("VALOR A PAGAR")));
    EXPECT_EQ(qrDe(arquivo), n->infNFeSupl.qrCode);
}

// Sizes are pixels of 96 per inch: the roll's width never depends on the display, nor on the form's scale.
TEST_F(RelatorioNFCe, LarguraDoPapelVemDaBobinaA96PontosPorPolegada) {
    auto n = lerNFe("nfce_com_qrcode.xml");
    // At 96 per inch, 302 pixels are 79.9 mm, 378 are 100.0 and 227 are 60.1. The last row repeats
    // 302 with a scale of 144, one and a half times the usual 96, and the paper has to stay at 80
    // mm.
    for (const auto& [pixels, escala, mm] : {std::tuple{302, 0, 80.0}, std::tuple{378, 0, 100.0},
                                             std::tuple{227, 0, 60.0}, std::tuple{302, 144, 80.0}}) {
        rolo.LarguraBobina = pixels;
        rolo.AlterarEscalaPadrao = escala > 0;
        rolo.NovaEscala = escala > 0 ? escala : 96;
        // Page sizes in the PDF are whole points.
        const QString arquivo = venda(*n);
        // One point is 0.35 mm, so rounding to whole points can shift the width by about 0.18 mm.
        EXPECT_NEAR(larguraMm(arquivo), mm, 0.25) << pixels;
        EXPECT_EQ(qrDe(arquivo), n->infNFeSupl.qrCode) << pixels;
    }
}

TEST_F(RelatorioNFCe, LogoAcimaOuAoLadoDosTextosDoEmitente) {
    auto n = lerNFe("nfce.xml");
    // Exactly twice the 77 by 50 pixels used in the calculations below, so the picture fills that
    // area without changing its proportions.
    QImage logo(154, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    rolo.Logo = arquivos.path(QStringLiteral("logo.png"));
    ASSERT_TRUE(logo.save(rolo.Logo));
    // The expected positions are in points. The margin is 17.0, and the 77 + 4 pixels beside the
    // logo add 60.75, so the text starts near 77.8; in the other form 8 mm and 50 pixels put it
    // below 60.2.
    const double margem = reporttest::mmToPt(6);
    for (const bool lateral : {false, true}) {
        SCOPED_TRACE(lateral);
        rolo.ImprimeLogoLateral = lateral;
        const QString arquivo = venda(*n);
        const auto palavras = reporttest::pdfWords(arquivo, 1);
        const auto* cnpj = reporttest::findWord(palavras, QStringLiteral("CNPJ:"));
        // The pointer is null when the word is not on the page, so it has to be checked before its
        // position is read.
        ASSERT_NE(cnpj, nullptr);
        // Beside the 77-pixel logo area, left aligned; or centred under it.
        if (lateral)
            EXPECT_NEAR(cnpj->xMin, margem + reporttest::mmToPt((77 + 4) * 25.4 / 96), 1.5);
        else
            EXPECT_GT(cnpj->yMin, reporttest::mmToPt(8 + 50 * 25.4 / 96) - 1);
    }
    // Without a readable logo the texts stay centred at the top, and the receipt still prints.
    rolo.Logo = QStringLiteral("nem arquivo nem imagem");
    const auto palavras = reporttest::pdfWords(venda(*n), 1);
    const auto* cnpj = reporttest::findWord(palavras, QStringLiteral("CNPJ:"));
    ASSERT_NE(cnpj, nullptr);
    // With no logo above it, the first line has to start within 13 mm of the top, about 36.9
    // points.
    EXPECT_LT(cnpj->yMin, reporttest::mmToPt(8 + 5));
}

TEST_F(RelatorioNFCe, LinhasDoItemEmUmaDuasOuNaFormaPadrao) {
    auto n = lerNFe("nfce_com_qrcode.xml");
    // Each row has its own check because the forms spread an item over one, two or three lines.
    struct Caso {
        const char* nome;
        bool umaLinha, duasLinhas;
        // The line of the first item and the two under it.
        std::function<void(const QString&, const QString&, const QString&)> conferir;
    };
    const Caso casos[] = {
        {"uma", true, false,
         [](const QString& l1, const QString& l2, const QString&) {
             // The description is cut so that the whole line fits.
             EXPECT_TRUE(l1.startsWith(QStringLiteral("001 10015300336 (153 - C2"))) << l1.toStdString();
             EXPECT_FALSE(l1.contains(QStringLiteral("CILINDRO"))) << l1.toStdString();
             // Quantity, unit price and total have to survive at the end of the line, so it is the
             // description that gives way.
             EXPECT_TRUE(l1.endsWith(QStringLiteral("1 UN X 96,22 96,22"))) << l1.toStdString();
             // The second item follows at once, which proves that the first one took a single
             // line.
             EXPECT_TRUE(l2.startsWith(QStringLiteral("002 "))) << l2.toStdString();
         }},
        {"duas", false, true,
         [](const QString& l1, const QString& l2, const QString&) {
             EXPECT_TRUE(l1.startsWith(QStringLiteral("001 10015300336 (153 - C2075)"))) << l1.toStdString();
             EXPECT_FALSE(l1.contains(QStringLiteral("96,22"))) << l1.toStdString();
             // Compared as a whole: in this form the second line holds the amounts and nothing
             // else.
             EXPECT_EQ(l2, QStringLiteral("1 UN X 96,22 96,22"));
         }},
        {"padrao", false, false,
         [](const QString& l1, const QString& l2, const QString& l3) {
             // The whole description wraps, its additional information on a line of its own.
             EXPECT_EQ(l1 + u' ' + l2,
                       QStringLiteral("001 10015300336 (153 - C2075) -CILINDRO MESTRE DUPLO UN"));
             // The dot in 17.32 is expected as it stands, unlike the comma in the amounts that the
             // receipt formats itself.
             EXPECT_EQ(l3, QStringLiteral("Valor Aprox. dos Tributos : R$ 17.32"));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both settings are written on each turn because rolo keeps them; with both off, the
        // standard form prints.
        rolo.SetImprimeEmUmaLinha(c.umaLinha);
        rolo.SetImprimeEmDuasLinhas(c.duasLinhas);
        const QStringList linhas = reporttest::pdfText(venda(*n)).split(u'\n');
        int i = 0;
        // Looks for the first line that begins with the number of the first item. The series 001
        // at the foot is not mistaken for it, because there the digits do not start the line.
        while (i < linhas.size() && !linhas[i].trimmed().startsWith(QStringLiteral("001 ")))
            ++i;
        // Guards the two lines read below, and also covers an item that was not found, where i
        // equals the number of lines.
        ASSERT_LT(i + 2, linhas.size());
        c.conferir(simples(linhas[i]), simples(linhas[i + 1]), simples(linhas[i + 2]));
    }
}

TEST_F(RelatorioNFCe, ResumoSemItensMasComTotaisEPagamentos) {
    auto n = lerNFe("nfce_com_qrcode.xml");
    // Printed before the setting below is changed, so it is the summary itself that leaves out the
    // items. The second text is an ordinary sale without items, and both have to satisfy the same
    // checks.
    const QString resumo = simples(reporttest::pdfText(
        pdf("resumo.pdf", [&](QIODevice* s) { rolo.ImprimirDANFEResumidoPDF(s, n.get()); })));
    rolo.ImprimeItens = false;
    const QString semItens = simples(reporttest::pdfText(venda(*n)));
    for (const QString& t : {resumo, semItens}) {
        EXPECT_FALSE(t.contains(QStringLiteral("Descrição"))) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("CILINDRO")));
        EXPECT_TRUE(t.contains(QStringLiteral("QTD. TOTAL DE ITENS 002")));
        EXPECT_TRUE(t.contains(QStringLiteral("FORMA DE PAGAMENTO")));
    }
}

// What shows and what does not, by document and settings.
TEST_F(RelatorioNFCe, RegrasDeVisibilidadeDoRecibo) {
    // One row per rule: the adjustment may touch the document, the report or both, and the texts
    // are looked up in the squeezed text of the receipt.
    struct Caso {
        const char* nome;
        Ajuste ajuste;
        QStringList presentes, ausentes;
    };
    // Eleven groups of four digits, the form in which the roll prints the 44 digits of the key.
    const QString chave = QStringLiteral("4120 0323 2850 8900 0185 6500 1000 0013 0518 1782 2496");
    const Caso casos[] = {
        {"normal sem status",
         [](TNFe& n, TRUVeNFeDANFCEClass&) {
             n.Ide.tpEmis = TRUVeTipoEmissao::teNormal;
             // Normal emission without any status means the document was not sent, so the receipt
             // has to say so and keep the key back.
             n.procNFe().cStat = 0;
         },
         {QStringLiteral("NFC-E NÃO ENVIADA PARA SEFAZ")},
         {chave, QStringLiteral("EMITIDA EM CONTINGÊNCIA")}},
        {"autorizada",
         [](TNFe& n, TRUVeNFeDANFCEClass&) { comProtocolo(n); },
         {chave, QStringLiteral("Protocolo de Autorização: 141200000123456"),
          QStringLiteral("Data de Autorização 11/03/2020 15:33:00"),
          QStringLiteral("NFC-e nº 000001305 Série 001 11/03/2020 15:32:17")},
         {QStringLiteral("Via "), QStringLiteral("NFC-E NÃO ENVIADA"), QStringLiteral("HOMOLOGAÇÃO")}},
        {"contingencia via do consumidor",
         [](TNFe& n, TRUVeNFeDANFCEClass& d) {
             // In contingency the missing protocol is expected: the receipt says it is pending and
             // names whose copy it is.
             n.Ide.tpEmis = TRUVeTipoEmissao::teOffLine;
             d.ViaConsumidor = true;
         },
         {QStringLiteral("Via Consumidor"), QStringLiteral("EMITIDA EM CONTINGÊNCIA"),
          QStringLiteral("Pendente de Autorização")},
         {QStringLiteral("Protocolo de Autorização")}},
        {"cpf",
         [](TNFe& n, TRUVeNFeDANFCEClass&) {
             n.Dest.CNPJCPF = QStringLiteral("12345678909");
             n.Dest.xNome = QStringLiteral("MARIA DA SILVA");
         },
         {QStringLiteral("CONSUMIDOR CPF: 123.456.789-09"), QStringLiteral("MARIA DA SILVA")},
         {QStringLiteral("NÃO IDENTIFICADO")}},
        {"cnpj",
         [](TNFe& n, TRUVeNFeDANFCEClass&) { n.Dest.CNPJCPF = QStringLiteral("33657677000156"); },
         {QStringLiteral("CONSUMIDOR CNPJ: 33.657.677/0001-56")},
         {}},
        {"estrangeiro",
         [](TNFe& n, TRUVeNFeDANFCEClass&) {
             n.Dest.CNPJCPF.clear();
             n.Dest.idEstrangeiro = QStringLiteral("P1234567");
         },
         {QStringLiteral("CONSUMIDOR Id. Estrangeiro: P1234567")},
         {}},
        {"sem consumidor",
         [](TNFe& n, TRUVeNFeDANFCEClass&) {
             // Without a number the name has to disappear as well, so clearing the number alone is
             // not enough to check.
             n.Dest.CNPJCPF.clear();
             n.Dest.xNome = QStringLiteral("NOME SEM DOCUMENTO");
         },
         {QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")},
         {QStringLiteral("NOME SEM DOCUMENTO")}},
        {"cancelada, sistema e troco da configuracao",
         [](TNFe& n, TRUVeNFeDANFCEClass& d) {
             d.Cancelada = true;
             d.Sistema = QStringLiteral("Loja do Centro");
             // Zero in the document leaves the 5 configured on the report as the change to print.
             n.pag.vTroco = Currency(0);
             d.vTroco = Currency(5);
         },
         {QStringLiteral("NFC-e CANCELADA"), QStringLiteral("Loja do Centro"),
          QStringLiteral("Troco R$ 5,00")},
         {QStringLiteral("Talvex - Sistema de Gestão")}},
        {"desconto e frete no item",
         [](TNFe& n, TRUVeNFeDANFCEClass&) {
             auto& p = n.Det[0]->Prod;
             p.vDesc = Currency(1);
             // The item's net value is its own price less the discount plus the freight: 13,00 is
             // 12,00 - 1,00 + 2,00.
             p.vFrete = Currency(2);
             n.Total.ICMSTot.vDesc = Currency(1);
             n.Total.ICMSTot.vFrete = Currency(2);
             // Discount and freight together add 1, which brings the document's 30 to 31. The
             // totals are set by hand and have to agree with the item above.
             n.Total.ICMSTot.vNF = Currency(31);
         },
         {QStringLiteral("Desconto -1,00 Frete +2,00 Valor Líquido 13,00"),
          QStringLiteral("Descontos R$ -1,00"), QStringLiteral("Frete R$ +2,00"),
          QStringLiteral("VALOR A PAGAR R$ 31,00")},
         {QStringLiteral("Acréscimo")}},
        {"tributos separados",
         [](TNFe&, TRUVeNFeDANFCEClass& d) {
             d.ImprimeTributos = TDFeTributos::trbSeparadamente;
             d.vTribFed = Currency(1.5);
             d.vTribEst = Currency(2);
             // In the separate form a share of zero still prints, and the total is 1,50 + 2,00 +
             // 0,00 = 3,50.
             d.vTribMun = Currency(0);
         },
         {QStringLiteral(
             "Tributos Incidentes Lei Federal 12.741/12 - Total R$ 3,50 Federal R$ 1,50 Estadual R$ 2,00 "
             "Municipal R$ 0,00")},
         {QStringLiteral("Tributos Totais Incidentes")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto n = lerNFe("nfce.xml");
        // A report of its own for each row, linked to no component. That is enough here because
        // the fixture carries its own QR code; FalhasDasImpressoes shows what happens without one.
        TRUVeNFeDANFCeFortes d;
        d.MostraStatus = false;
        c.ajuste(*n, d);
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        d.ImprimirDANFEPDF(&b, n.get());
        const QString t = simples(reporttest::pdfText(arquivos.write(QStringLiteral("caso.pdf"), b.data())));
        for (const QString& p : c.presentes)
            EXPECT_TRUE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(t.contains(a)) << a.toStdString();
    }
}

TEST_F(RelatorioNFCe, QRCodeAoLadoLevaOConsumidorParaADireita) {
    auto n = lerNFe("nfce.xml");
    rolo.ImprimeQRCodeLateral = true;
    const QString arquivo = venda(*n);
    EXPECT_EQ(qrDe(arquivo), n->infNFeSupl.qrCode);
    const auto palavras = reporttest::pdfWords(arquivo, 1);
    const auto* consumidor = reporttest::findWord(palavras, QStringLiteral("CONSUMIDOR"));
    ASSERT_NE(consumidor, nullptr);
    // Right of the 144-pixel QR column, inside the left margin of 6 mm.
    EXPECT_GT(consumidor->xMin, reporttest::mmToPt(6 + 144 * 25.4 / 96));
    const QString t = simples(reporttest::pdfText(arquivo));
    // The column beside the code is narrow, yet the whole name has to be there, wrapped or not.
    EXPECT_TRUE(t.contains(QStringLiteral("Lumer Informática Serviços Digitais LTDA")));
}

TEST_F(RelatorioNFCe, CancelamentoMostraNaoEnviadaEmQualquerEmissao) {
    auto n = lerNFe("nfce_com_qrcode.xml"); // contingency, no status code
    const QString arquivo =
        pdf("cancelamento.pdf", [&](QIODevice* s) { rolo.ImprimirEVENTOPDF(s, n.get()); });
    EXPECT_NEAR(larguraMm(arquivo), 80, 0.1);
    const QString t = simples(reporttest::pdfText(arquivo));
    for (const char* esperado :
         {"DANFE NFC-e - Documento Auxiliar", "da Nota Fiscal Eletrônica para Consumidor Final",
          "DOCUMENTO CANCELADO", "CNPJ:33657677000156 IE:130796832 IM:8216",
          "AREA DE MENSAGEM DE INTERESSE DO CONTRIBUINTE", "CONSUMIDOR NÃO IDENTIFICADO",
          "EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL", "Número 000165439 - Série 001",
          "Via Estabelecimento", "NFC-E NÃO ENVIADA PARA SEFAZ", "Consulta via leitor de QR Code",
          "Protocolo de Autorização:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(esperado))) << esperado << "\n" << t.toStdString();
    // The first eight digits are enough to show that the key is absent. On the sale receipt this
    // same document prints its key and no notice that it was not sent.
    EXPECT_FALSE(t.contains(QStringLiteral("2918 1033")));
    EXPECT_EQ(qrDe(arquivo), n->infNFeSupl.qrCode);
}

TEST_F(RelatorioNFCe, ArquivosPDFPorDocumentoENomeDoDocumento) {
    for (const char* nome : {"nfce.xml", "nfce_com_qrcode.xml", "nfce.xml"})
        comp.NotasFiscais().LoadFromFile(nfeFixture(QString::fromLatin1(nome)), false);
    // The third is the first with another number, so that its key names a file of its own.
    TNFe& terceira = comp.NotasFiscais()[2]->NFe();
    // Only the number and the last digit differ from the first document's key.
    terceira.infNFe.ID = QStringLiteral("NFe41200323285089000185650010000013061817822497");
    // An index for printing one document is set, yet the call that follows has to write all three
    // files and put the index back to zero.
    rolo.SetIndexImpressaoIndividual(3);
    rolo.ImprimirDANFEPDF();
    const QString pasta = arquivos.path(QStringLiteral("pdf/"));
    // Sorted by name and not by loading order, so the key that starts with 29 comes first although
    // it was loaded second.
    QStringList escritos = QDir(pasta).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    EXPECT_EQ(escritos,
              (QStringList{QStringLiteral("29181033657677000156650010001654399001654399-nfe.pdf"),
                           QStringLiteral("41200323285089000185650010000013051817822496-nfe.pdf"),
                           QStringLiteral("41200323285089000185650010000013061817822497-nfe.pdf")}));
    // With several files written, the property holds the path of the last one.
    EXPECT_EQ(rolo.ArquivoPDF(),
              pasta + QStringLiteral("41200323285089000185650010000013061817822497-nfe.pdf"));
    EXPECT_EQ(rolo.IndexImpressaoIndividual(), 0);

    // A name given by hand replaces the key and the ending that follows it.
    rolo.SetNomeDocumento(QStringLiteral("recibo"));
    rolo.ImprimirDANFEPDF(&comp.NotasFiscais()[0]->NFe());
    EXPECT_EQ(rolo.ArquivoPDF(), pasta + QStringLiteral("recibo.pdf"));
    EXPECT_EQ(reporttest::pdfPages(rolo.ArquivoPDF()), 1);
}

TEST_F(RelatorioNFCe, FalhasDasImpressoes) {
    // Without a code in the document the report has to ask the component for one, which is what
    // exposes the missing link in two of the rows.
    auto semQR = lerNFe("nfce.xml");
    semQR->infNFeSupl.qrCode.clear();
    TRUVeNFeDANFCeFortes solto;
    TRUVeNFeDANFCeFortesA4 soltoA4;
    const QString semComponente = QStringLiteral("Componente RUVeNFe não atribuído");
    // Shared by the rows that print into a stream. At the end it has to be empty, so none of the
    // failures may have left the start of a PDF in it.
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    struct Caso {
        const char* nome;
        std::function<void()> imprimir;
        QString mensagem;
    };
    const Caso casos[] = {
        {"sem documento nem componente", [&] { solto.ImprimirDANFEPDF(&b); }, semComponente},
        {"lista sem documento nem componente", [&] { solto.ImprimirDANFEPDF(); }, semComponente},
        {"qr do componente ausente", [&] { solto.ImprimirDANFEPDF(&b, semQR.get()); }, semComponente},
        {"a4 em arquivo sem componente", [&] { soltoA4.ImprimirDANFEPDF(semQR.get()); }, semComponente},
        {"inutilizacao", [&] { solto.ImprimirINUTILIZACAO(); },
         QStringLiteral("ImprimirINUTILIZACAO não implementado em: TRUVeNFeDANFCeFortes")},
        {"evento no a4", [&] { soltoA4.ImprimirEVENTO(); },
         QStringLiteral("ImprimirEVENTO não implementado em: TRUVeNFeDANFCeFortesA4")},
        {"cupom verde", [&] { solto.ImprimirCupomVerde(QString(), QString()); },
         QStringLiteral("ImprimirCupomVerde não implementado em: TRUVeNFeDANFCeFortes")},
        // The A4 logo is a file or image data; anything else stops the printout with the loader's reason.
        {"logo ilegivel no a4",
         [&] {
             // This row uses the report that has a component, so the missing QR code is not what
             // stops it. The setting stays on a4, which no later row uses.
             a4.Logo = QStringLiteral("nem arquivo nem imagem");
             a4.ImprimirDANFEPDF(&b, semQR.get());
         },
         QStringLiteral("Dados de imagem inválidos")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.imprimir();
            ADD_FAILURE() << "sem erro";
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), c.mensagem);
        }
    }
    EXPECT_EQ(b.size(), 0);
    // A failed printout may not leave the path of a file that was never completed.
    EXPECT_TRUE(solto.ArquivoPDF().isEmpty());
}

TEST_F(RelatorioNFCe, VisualizacaoEImpressoraSemTela) {
    auto n = lerNFe("nfce_com_qrcode.xml");
    const QString chave = QStringLiteral("29181033657677000156650010001654399001654399");
    QString titulo;
    // Neither -1 nor the empty title can pass the checks below, so a preview that never opened is
    // noticed.
    int paginas = -1;
    // The print call blocks in a modal dialog, so the answer has to be scheduled before it. The
    // timer fires once the dialog's own event loop runs, and the local variables it captures are
    // still alive because the call has not returned.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        titulo = dlg->windowTitle();
        if (auto* v = dlg->findChild<QPrintPreviewWidget*>())
            paginas = v->pageCount();
        // Closes the preview; without this the print call would never return.
        dlg->reject();
    });
    rolo.ImprimirDANFE(n.get());
    EXPECT_EQ(titulo, chave + QStringLiteral("-nfe.xml"));
    EXPECT_EQ(paginas, 1);

    // To the printer through its dialog, answered with a PDF printer.
    rolo.MostraPreview = false;
    rolo.MostraSetup = true;
    const QString impresso = arquivos.path(QStringLiteral("impresso.pdf"));
    QString trabalho;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        // The name of the print job has to be read while the dialog is open, since the printer
        // belongs to the dialog's run.
        trabalho = dlg->printer()->docName();
        // Turns the chosen printer into a PDF file, so the path through a real print dialog can be
        // checked without a device.
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(impresso);
        // Ends the dialog directly with the accepted result, as if the user had confirmed it.
        dlg->done(QDialog::Accepted);
    });
    rolo.ImprimirDANFECancelado(n.get());
    // The cancelled form adds its own mark to the job name, which keeps it apart from the sale of
    // the same document.
    EXPECT_EQ(trabalho, chave + QStringLiteral("-cancelado-nfe.xml"));
    ASSERT_TRUE(QFileInfo(impresso).isFile());
    EXPECT_NEAR(larguraMm(impresso), 80, 0.1);
    EXPECT_TRUE(simples(reporttest::pdfText(impresso)).contains(QStringLiteral("DOCUMENTO CANCELADO")));
}

// --- A4 ---

std::unique_ptr<TNFe> comItens(int quantos) {
    // Fills the fixture up to the wanted number of items by copying the first one. A number no
    // higher than what the fixture already holds returns it unchanged, and the totals are not
    // recalculated in either case.
    auto n = lerNFe("nfce.xml");
    while (n->Det.Count() < quantos) {
        auto* d = n->Det.New();
        d->Assign(*n->Det[0]);
        // The new item is already counted at this point, so the fourth one gets number 4. These
        // fields have to be set after Assign, which would otherwise overwrite them with those of
        // the first item.
        d->Prod.nItem = n->Det.Count();
        d->Prod.cProd = QStringLiteral("P%1").arg(n->Det.Count());
        // Padded to two digits, so item 4 reads PRODUTO 04.
        d->Prod.xProd = QStringLiteral("PRODUTO %1").arg(n->Det.Count(), 2, 10, QLatin1Char('0'));
        d->infAdProd = QStringLiteral("Lote L%1|Validade 12/2026").arg(n->Det.Count());
    }
    return n;
}

TEST_F(RelatorioNFCe, A4PaginadoComCanhotoSoNaPrimeiraECabecalhoDasColunasEmTodas) {
    auto n = comItens(60);
    const QString arquivo =
        pdf(QStringLiteral("a4.pdf"), [&](QIODevice* s) { a4.ImprimirDANFEPDF(s, n.get()); });
    EXPECT_NEAR(larguraMm(arquivo), 210, 0.2);
    const int paginas = reporttest::pdfPages(arquivo);
    // With a single page the checks on repetition below would prove nothing.
    ASSERT_GE(paginas, 2);
    const QString stub = QStringLiteral(
        "RECEBEMOS DE ANA F. ZCHROTKE MARTIN SORVETERIA OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL "
        "INDICADO AO LADO");
    const QString titulo =
        QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica");
    QString tudo;
    // From here on the name means this counter and hides the function, so the document has to be
    // created before it.
    int comItens = 0;
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE(p);
        const QString t = simples(reporttest::pdfText(arquivo, p));
        tudo += t + u' ';
        // Every page that carries item rows carries the headings above them.
        if (t.contains(QStringLiteral("PRODUTO "))) {
            ++comItens;
            EXPECT_TRUE(
                t.contains(QStringLiteral("Produto Descrição do Produto Quantidade Vlr.Unitário Desconto "
                                          "Acrésc/Frete Valor Total")))
                << t.toStdString();
        }
        // Comparing two truth values checks both directions: present on the first page and absent
        // from the others. The title is checked in the same way.
        EXPECT_EQ(t.contains(stub), p == 1);
        EXPECT_EQ(t.contains(titulo), p == 1);
    }
    // At least two pages with items are needed to show that the headings really repeat.
    EXPECT_GE(comItens, 2);
    EXPECT_TRUE(tudo.contains(QStringLiteral("PRODUTO 60 - Lote L60")));
    for (const char* esperado :
         {"DEST. / REM.: Lumer Informática Serviços Digitais LTDA", "Nº 000001305 Série 001", "PRODUTO 60",
          "Quantidade Total de Itens: 60", "Forma de Pagamento Valor Pago", "CHAVE DE ACESSO",
          "Consulta via leitor de QR Code"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(esperado))) << esperado;
    // The document's own code, the one the authority saw, even with a component that could make one.
    EXPECT_EQ(qrDe(arquivo, paginas), n->infNFeSupl.qrCode);
}

TEST_F(RelatorioNFCe, A4SemNomeDoConsumidorNaoTemCanhoto) {
    auto n = comItens(4);
    // Blanks alone have to count as no name, so this is stricter than an empty text.
    n->Dest.xNome = QStringLiteral("  ");
    const QString t = simples(reporttest::pdfText(
        pdf(QStringLiteral("a4-sem-nome.pdf"), [&](QIODevice* s) { a4.ImprimirDANFEPDF(s, n.get()); })));
    EXPECT_FALSE(t.contains(QStringLiteral("RECEBEMOS DE")));
    EXPECT_FALSE(t.contains(QStringLiteral("DATA DE RECEBIMENTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Não permite aproveitamento de crédito de ICMS")));
}

TEST_F(RelatorioNFCe, A4ConsumidorComoDigitadoEProtocoloPendente) {
    struct Caso {
        const char* nome;
        std::function<void(TNFe&)> ajuste;
        const char* esperado;
        const char* ausente;
    };
    const Caso casos[] = {
        {"id estrangeiro",
         [](TNFe& n) {
             n.Dest.CNPJCPF.clear();
             // The digits would also pass as part of a longer text, so the row excludes the same
             // number with a hyphen in front.
             n.Dest.idEstrangeiro = QStringLiteral("10422987");
             n.Dest.xNome = QStringLiteral("JOHN SMITH");
         },
         "CONSUMIDOR ID Estrangeiro: 10422987 JOHN SMITH", "-10422987"},
        {"cpf",
         [](TNFe& n) {
             n.Dest.CNPJCPF = QStringLiteral("12345678909");
             n.Dest.xNome = QStringLiteral("MARIA");
         },
         "CONSUMIDOR CPF: 123.456.789-09 MARIA", "ID Estrangeiro"},
        {"sem autorização", [](TNFe& n) { n.procNFe().nProt.clear(); }, "Pendente de Autorização",
         "Protocolo de Autorização"},
        {"autorizada", comProtocolo, "Protocolo de Autorização: 141200000123456", "Pendente de Autorização"},
    };
    for (const Caso& c : casos) {
        // The fixture already has more than two items, so it is printed with its own.
        auto n = comItens(2);
        c.ajuste(*n);
        const QString t = simples(reporttest::pdfText(
            pdf(QStringLiteral("a4-textos.pdf"), [&](QIODevice* s) { a4.ImprimirDANFEPDF(s, n.get()); })));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.esperado))) << c.nome << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QString::fromUtf8(c.ausente))) << c.nome;
    }
}

TEST_F(RelatorioNFCe, A4TributosConformeImprimeTributos) {
    struct Caso {
        TDFeTributos modo;
        double fed, est, mun;
        QStringList presentes, ausentes;
    };
    // The blank before the closing bracket is part of the printed sentence and has to match.
    const QString lei = QStringLiteral("Informação dos Tributos Totais (Lei Federal 12.741/2012 ) ");
    // In the normal form a share of zero is left out and the joining words change with it: 1, 0
    // and 3 read as two shares joined by "e". In the separate form zero is printed; there 1 + 2 +
    // 0 gives 3,00 of taxes, and the document's 30,00 less that gives 27,00 for the products.
    const Caso casos[] = {
        {TDFeTributos::trbNormal,
         1,
         2,
         3,
         {QStringLiteral("Tributos aproxidamente R$: 1,00 Federal, 2,00 Estadual e 3,00 municipal")},
         {QStringLiteral("Você pagou")}},
        {TDFeTributos::trbNormal,
         1,
         0,
         3,
         {QStringLiteral("Tributos aproxidamente R$: 1,00 Federal e 3,00 municipal")},
         {QStringLiteral("Federal, ")}},
        {TDFeTributos::trbSeparadamente,
         1,
         2,
         0,
         {QStringLiteral("Você pagou aproximadamente :"), QStringLiteral("Tributos Federais : R$ 1,00"),
          QStringLiteral("Tributos Estaduais : R$ 2,00"), QStringLiteral("Tributos Municipais : R$ 0,00"),
          QStringLiteral("pelos produtos : R$ 27,00"), lei + QStringLiteral("R$ 3,00")},
         {QStringLiteral("Tributos aproxidamente")}},
        {TDFeTributos::trbNenhum,
         1,
         2,
         3,
         {},
         {QStringLiteral("Tributos aproxidamente"), QStringLiteral("Você pagou")}},
    };
    for (const Caso& c : casos) {
        // A scoped enumeration has no text form of its own, so its number marks the failing row.
        SCOPED_TRACE(int(c.modo));
        auto n = comItens(4);
        a4.ImprimeTributos = c.modo;
        a4.vTribFed = Currency(c.fed);
        a4.vTribEst = Currency(c.est);
        a4.vTribMun = Currency(c.mun);
        const QString t = simples(reporttest::pdfText(
            pdf(QStringLiteral("a4-tributos.pdf"), [&](QIODevice* s) { a4.ImprimirDANFEPDF(s, n.get()); })));
        for (const QString& p : c.presentes)
            EXPECT_TRUE(t.contains(p)) << p.toStdString() << "\n" << t.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(t.contains(a)) << a.toStdString();
    }
}

TEST_F(RelatorioNFCe, A4CanceladoSemAjustesNoArquivoDaChave) {
    auto n = comItens(4);
    // Kept as a number, the postal code loses its leading zero. The report has to fill it up to
    // eight digits again, so 1310100 prints as 01310-100.
    n->Emit.EnderEmit.CEP = 1310100;
    n->Total.ICMSTot.vFrete = Currency(2.5);
    // Switches off the adjustment columns of the items and the surcharge total. The freight set
    // above is a total of its own and still has to print.
    a4.ImprimeDescAcrescItem = false;
    a4.Cancelada = true;
    a4.ImprimirDANFEPDF(n.get());
    const QString esperado =
        arquivos.path(QStringLiteral("pdf/41200323285089000185650010000013051817822496-cancelado-nfe.pdf"));
    // The name is built from the key, and the mark for a cancelled document goes in before the
    // usual ending.
    EXPECT_EQ(a4.ArquivoPDF(), esperado);
    const QString t = simples(reporttest::pdfText(esperado));
    EXPECT_TRUE(t.contains(QStringLiteral("NF-e CANCELADA")));
    EXPECT_TRUE(t.contains(QStringLiteral(" - 01310-100")));
    EXPECT_TRUE(t.contains(QStringLiteral("Valor Frete : R$ 2,50")));
    EXPECT_FALSE(t.contains(QStringLiteral("Valor Acréscimo")));
    EXPECT_FALSE(t.contains(QStringLiteral("Acrésc/Frete")));
    EXPECT_FALSE(t.contains(QStringLiteral("Desconto")));
}

} // namespace
