// The DAMDFE and the event printout rendered to PDF offscreen and read back with the poppler and zbar
// tools: what the page carries, not how it looks pixel by pixel.

#include "../mdfe_evento_fixture.h"
#include "fiscal/mdfe/mdfe_component.h"
#include "fiscal/mdfe/mdfe_manifestos.h"
#include "fiscal/mdfe/print/damdfe_fr.h"
#include "platform/report/report.h"
#include "platform/ui/report_print.h"
#include "platform/xml/xml_util.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace mdfe_xml;
namespace dm = talvex::mdfe::damdfe;

namespace {

// Returns what the tool writes to standard output; its exit code and error output are not looked
// at. A tool that cannot be started also makes waitForFinished return false, so a missing poppler
// or zbar shows up as <timeout> in the failure message.
QString rodar(const QString& programa, const QStringList& args) {
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(30000))
        return QStringLiteral("<timeout>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Members are destroyed in reverse order, so damdfe goes before the component it was linked to,
// and the folder is removed last, once nothing can write to it any more.
struct Impressao : ::testing::Test {
    QTemporaryDir pasta;
    TRUVeMDFe componente;
    TRUVeMDFeDAMDFEFR damdfe;

    // The preview is a modal window and would hold the test until someone closed it, so it is off
    // unless a test turns it on. Output files go to the temporary folder.
    void SetUp() override {
        ASSERT_TRUE(pasta.isValid());
        damdfe.SetRUVeMDFe(&componente);
        damdfe.MostraPreview = false;
        damdfe.SetPathPDF(pasta.path());
    }
    // The manifest is owned by the component's list, so the reference is good only until that list
    // is cleared, and a job given no manifest prints it along with the others. The Id comes after
    // preencher because the key is made from the number that preencher sets.
    TMDFe& novo(void (*preencher)(TMDFe&)) {
        TMDFe& m = componente.Manifestos().Add()->MDFe();
        preencher(m);
        m.infMDFe.Id = QStringLiteral("MDFe") + chave(58, m.Ide.nMDF);
        return m;
    }
    // The default name is the same each time, so a second call overwrites the first file; read a
    // page before writing the next. The file is closed on return, so its contents are on disk when
    // a tool opens it.
    QString arquivo(const QByteArray& pdf, const QString& nome = QStringLiteral("saida.pdf")) {
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(pdf);
        return caminho;
    }
    // Renders into memory, so these tests depend on neither the output folder nor the file name
    // rules. The returned array outlives the buffer.
    QByteArray pdf(TMDFe* m = nullptr) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        damdfe.ImprimirDAMDFePDF(&b, m);
        return b.data();
    }
    // The layout option keeps words at their place on the page, so a label and its value stay on
    // their line. The last dash sends the text to standard output, where rodar picks it up.
    QString texto(const QString& caminho) {
        return rodar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    }
    // pdfinfo's line for a document information entry, or empty.
    QString info(const QString& caminho, const QString& chave) {
        // pdfinfo prints one entry per line, so the pattern is anchored to line starts and ends:
        // "Title:   Abc" gives "Abc". The key enters the pattern as it is and must be a plain
        // word.
        const auto m = QRegularExpression(QLatin1Char('^') + chave + QStringLiteral(":\\s+(.*)$"),
                                          QRegularExpression::MultilineOption)
                           .match(rodar(QStringLiteral("pdfinfo"), {caminho}));
        return m.hasMatch() ? m.captured(1) : QString();
    }
    // The title has to fill three entries of the file and the system's name the other three, so a
    // viewer or an archive finds them whichever entry it reads.
    void informacaoDoPdf(const QString& caminho, const QString& titulo, const QString& sistema) {
        for (const char* chave : {"Title", "Subject", "Keywords"})
            EXPECT_EQ(info(caminho, QLatin1String(chave)), titulo) << chave;
        for (const char* chave : {"Author", "Creator", "Producer"})
            EXPECT_EQ(info(caminho, QLatin1String(chave)), sistema) << chave;
    }
    // Every barcode zbar finds on the first page, as "TYPE:data".
    QStringList codigos(const QString& caminho) {
        const QString base = pasta.filePath(QStringLiteral("pagina"));
        // The page is drawn at 300 dpi so the narrow bars and small modules can be told apart.
        // With -singlefile pdftoppm adds no page number, so the picture is known to be pagina.png.
        rodar(QStringLiteral("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), QStringLiteral("-f"),
               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
               caminho, base});
        return rodar(QStringLiteral("zbarimg"), {QStringLiteral("-q"), base + QStringLiteral(".png")})
            .split(u'\n', Qt::SkipEmptyParts);
    }
};

} // namespace

TEST_F(Impressao, RoadManifestCarriesItsBlocksKeyProtocolAndCodes) {
    TMDFe& m = novo(rodoviarioCompleto);
    damdfe.Sistema = QStringLiteral("Talvex Transportes");
    const QString caminho = arquivo(pdf(&m));
    const QString t = texto(caminho);
    // The bar code carries the bare key, so the MDFe prefix of the Id has to come off before the
    // comparison.
    const QString id = talvex::dfe::onlyDigits(m.infMDFe.Id);
    for (const QString& esperado :
         {QStringLiteral("DAMDFE"), QStringLiteral("TRANSPORTES EXEMPLO LTDA"),
          QStringLiteral("06.157.250/0001-16"), QStringLiteral("MODAL RODOVIÁRIO DE CARGA"),
          dm::FormatarChave(id), QStringLiteral("935240000012345"), QStringLiteral("15/03/2024 10:31:02"),
          QStringLiteral("000.000.101"), QStringLiteral("SEM VALOR FISCAL"), QStringLiteral("15.000,50"),
          QStringLiteral("LAC-1"), QStringLiteral("JOSE DA SILVA"), QStringLiteral("123.456.789-09")})
        EXPECT_TRUE(t.contains(esperado)) << esperado.toStdString() << "\n" << t.toStdString();
    const QStringList c = codigos(caminho);
    // The QR code must hold the manifest's own consultation text character for character, not one
    // rebuilt for printing.
    EXPECT_TRUE(c.contains(QStringLiteral("QR-Code:") + m.infMDFeSupl.qrCodMDFe))
        << c.join(u'\n').toStdString();
    EXPECT_TRUE(c.contains(QStringLiteral("CODE-128:") + id)) << c.join(u'\n').toStdString();
    informacaoDoPdf(caminho, QStringLiteral("Manifesto de Documento Eletrônico"),
                    QStringLiteral("Talvex Transportes"));
    // Every font travels with the file.
    const QStringList fontes =
        rodar(QStringLiteral("pdffonts"), {caminho}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    // With no fonts listed the loop below would check nothing and pass. The two lines dropped
    // before this are pdffonts' heading and its ruler.
    EXPECT_FALSE(fontes.isEmpty());
    for (const QString& f : fontes) {
        // The columns are counted from the right because a font's type may contain spaces. A line
        // such as "X CID TrueType Identity-H yes yes yes 12 0" splits into 9 parts, and part 9 - 5
        // = 4 is the emb column.
        const QStringList colunas = f.split(u' ', Qt::SkipEmptyParts); // ... emb sub uni object generation
        ASSERT_GE(colunas.size(), 6);
        EXPECT_EQ(colunas[colunas.size() - 5], QStringLiteral("yes")) << f.toStdString();
    }
}

TEST_F(Impressao, UnloadingMunicipalityColumnOnlyWhenAsked) {
    TMDFe& m = novo(rodoviarioCompleto);
    EXPECT_FALSE(texto(arquivo(pdf(&m))).contains(QStringLiteral("MUNICÍPIO DE DESCARREGAMENTO")));
    // The same component prints again after the switch, so the setting has to be read on each
    // print and not only when the layout is first built.
    damdfe.ExibirMunicipioDescarregamento = true;
    const QString t = texto(arquivo(pdf(&m)));
    EXPECT_TRUE(t.contains(QStringLiteral("MUNICÍPIO DE DESCARREGAMENTO")));
    EXPECT_TRUE(t.contains(m.infDoc.infMunDescarga[0]->xMunDescarga)) << t.toStdString();
}

// The manifests here are local and never enter the component's list, which shows that a manifest
// passed by pointer prints on its own.
TEST_F(Impressao, EveryModeShowsItsBlock) {
    struct Caso {
        void (*preencher)(TMDFe&);
        const char* bloco;
        std::vector<const char*> valores;
    } casos[] = {
        {aereo, "MODAL AÉREO", {"AB1234", "ABCD"}},
        {aquaviario, "MODAL AQUAVIÁRIO", {"BALSA GRANDE", "BRSSZ"}},
        {ferroviario, "MODAL FERROVIÁRIO", {"A12", "CWB", "1234561", "1234562", "12,500"}},
    };
    for (const Caso& c : casos) {
        TMDFe m;
        c.preencher(m);
        // Done by hand because novo, which sets the Id for the other tests, is not used here; the
        // key check below needs it.
        m.infMDFe.Id = QStringLiteral("MDFe") + chave(58, m.Ide.nMDF);
        const QString t = texto(arquivo(pdf(&m)));
        EXPECT_TRUE(t.contains(QString::fromUtf8(c.bloco))) << c.bloco << "\n" << t.toStdString();
        for (const char* v : c.valores)
            EXPECT_TRUE(t.contains(QLatin1String(v))) << c.bloco << ": " << v;
        // Issuer, key in blocks of four and a Brazilian amount, whatever the mode.
        EXPECT_TRUE(t.contains(QStringLiteral("06.157.250/0001-16"))) << c.bloco;
        EXPECT_TRUE(t.contains(dm::FormatarChave(talvex::dfe::onlyDigits(m.infMDFe.Id)))) << c.bloco;
        EXPECT_TRUE(t.contains(QStringLiteral("15.000,50"))) << c.bloco;
    }
}

// The cancelled mark has two sources, the status 101 in the manifest's protocol and the Cancelada
// setting. Each is tried with the other one off, so neither can hide a failure of the other.
TEST_F(Impressao, CancelledAndClosedMarks) {
    TMDFe& m = novo(rodoviarioCompleto);
    EXPECT_FALSE(texto(arquivo(pdf(&m))).contains(QStringLiteral("CANCELADO")));
    m.procMDFe().cStat = 101;
    EXPECT_TRUE(texto(arquivo(pdf(&m))).contains(QStringLiteral("MDF-e CANCELADO")));
    // Back to a status that brings no mark, so the next one can come only from the setting.
    m.procMDFe().cStat = 100;
    damdfe.Cancelada = true;
    EXPECT_TRUE(texto(arquivo(pdf(&m))).contains(QStringLiteral("MDF-e CANCELADO")));
    // Switched off before the closing is tried, so that the two settings are not on together.
    damdfe.Cancelada = false;
    damdfe.Encerrado = true;
    EXPECT_TRUE(texto(arquivo(pdf(&m))).contains(QStringLiteral("MDF-e ENCERRADO")));
}

TEST_F(Impressao, ManyDocumentsRunOverPagesWithTheHeaderRepeated) {
    TMDFe& m = novo(rodoviarioCompleto);
    auto& mun = *m.infDoc.infMunDescarga[0];
    // The keys run from number 1000 to 2499, which is 1000 + 1499, and the last check looks for
    // that final one: a list cut short at a page break would miss it.
    for (int i = 0; i < 1500; ++i)
        mun.infNFe.New()->chNFe = chave(55, 1000 + i);
    ASSERT_TRUE(damdfe.PrepararRelatorio(&m));
    talvex::report::Report* r = damdfe.PreparedReport();
    ASSERT_NE(r, nullptr);
    const int paginas = r->PageCount();
    // Makes sure the list really breaks over pages; on one page the count of headings below would
    // prove nothing.
    EXPECT_GT(paginas, 10);
    // Exports the prepared report itself instead of printing the manifest again, so the page count
    // and the text belong to the same pages.
    const QString t = texto(arquivo(r->PdfData()));
    // This heading stands once in the page header, so its count equals the page count when each
    // page repeats the header.
    EXPECT_EQ(t.count(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")), paginas);
    EXPECT_TRUE(t.contains(dm::FormatarChave(chave(55, 2499))));
}

TEST_F(Impressao, AllDocumentsGiveOnePdfNamedAfterTheLast) {
    novo(rodoviarioCompleto);
    TMDFe& segundo = novo(aereo);
    // Without an argument the job takes the whole list into one file. The name comes from the last
    // manifest's key, followed by -mdfe.pdf, in the folder given in SetUp.
    damdfe.ImprimirDAMDFePDF();
    const QString esperado =
        QDir(pasta.path())
            .filePath(talvex::dfe::onlyDigits(segundo.infMDFe.Id) + QStringLiteral("-mdfe.pdf"));
    // Both paths are normalised, so a doubled separator does not count as a difference.
    EXPECT_EQ(QDir::cleanPath(damdfe.ArquivoPDF()), QDir::cleanPath(esperado));
    const QString t = texto(damdfe.ArquivoPDF());
    EXPECT_TRUE(t.contains(QStringLiteral("MODAL RODOVIÁRIO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("MODAL AÉREO")));

    // A name with a folder prints there, the folder made when missing.
    damdfe.SetNomeDocumento(pasta.filePath(QStringLiteral("sub/escolhido.pdf")));
    damdfe.ImprimirDAMDFePDF();
    EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("sub/escolhido.pdf"))))
        << damdfe.ArquivoPDF().toStdString();
}

TEST_F(Impressao, MarginsAndFailures) {
    TMDFe& m = novo(rodoviarioCompleto);
    // A margin other than zero replaces the layout's own. Twelve is read back from the prepared
    // report, after the setting has passed through the layout.
    damdfe.MargemEsquerda = 12;
    damdfe.MargemSuperior = 0; // zero keeps the layout's own
    ASSERT_TRUE(damdfe.PrepararRelatorio(&m));
    EXPECT_DOUBLE_EQ(damdfe.PreparedReport()->Page.MarginLeft, 12);

    TRUVeMDFeDAMDFEFR solto;
    solto.MostraPreview = false;
    // Written as try and catch because the message matters too, and EXPECT_THROW looks only at the
    // type. FAIL is reached only if nothing is thrown.
    try {
        solto.ImprimirDAMDFePDF();
        FAIL();
    } catch (const ERUVeMDFeDAMDFEFR& e) {
        EXPECT_STREQ(e.what(), "Propriedade RUVeMDFe não assinalada.");
    }
    try {
        // The component is linked here but its event list is empty, which has a message of its
        // own.
        damdfe.ImprimirEVENTOPDF();
        FAIL();
    } catch (const ERUVeMDFeDAMDFEFR& e) {
        EXPECT_STREQ(e.what(), "Evento não foi assinalado.");
    }
    // A failed export leaves no file name behind for a mail to attach.
    damdfe.ImprimirDAMDFePDF(&m);
    // A good export comes first, so that there is a name to lose; an empty name after the failure
    // would otherwise say nothing.
    ASSERT_FALSE(damdfe.ArquivoPDF().isEmpty());
    // Folders cannot be created under /proc even by root, so the export fails whichever user runs
    // the tests.
    damdfe.SetPathPDF(QStringLiteral("/proc/nao-gravavel"));
    EXPECT_THROW(damdfe.ImprimirDAMDFePDF(&m), ERUVeMDFeDAMDFEFR);
    EXPECT_TRUE(damdfe.ArquivoPDF().isEmpty());
}

// Three event jobs run on one component: an event without a manifest, one with its manifest
// loaded, and one after the list is emptied. The issuer's name may appear only in the second,
// which shows that each job looks the manifest up again.
TEST_F(Impressao, EventsPrintWithAndWithoutTheirManifest) {
    auto& ev = componente.EventoMDFe();
    ASSERT_TRUE(ev.LerXMLFromString(
        QString::fromUtf8(mdfe_evento::goldenEvento(QStringLiteral("encerramento_terceiro_proc.xml")))));
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    damdfe.ImprimirEVENTOPDF(&b);
    QString t = texto(arquivo(b.data()));
    EXPECT_TRUE(t.contains(QStringLiteral("Encerramento"))) << t.toStdString();
    EXPECT_TRUE(t.contains(dm::FormatarChave(mdfe_evento::chaveDoManifesto())));
    EXPECT_TRUE(t.contains(QStringLiteral("HOMOLOGAÇÃO")));
    // No manifest in the list: no issuer of an earlier job is printed.
    EXPECT_FALSE(t.contains(QStringLiteral("TRANSPORTES EXEMPLO LTDA"))) << t.toStdString();

    // With no system name set, the file's entries fall back to Talvex.
    informacaoDoPdf(arquivo(b.data()), QStringLiteral("Manifesto de Documento Eletrônico - Evento"),
                    damdfe.Sistema.isEmpty() ? QStringLiteral("Talvex") : damdfe.Sistema);

    // A processed cancellation with its manifest loaded: the manifest's issuer prints under it.
    novo(rodoviarioCompleto);
    // The event list belongs to the component and outlives a job, so it is cleared before the next
    // file is read; otherwise the earlier event would still be in it.
    ev.Evento.Clear();
    ASSERT_TRUE(ev.LerXMLFromString(
        QString::fromUtf8(mdfe_evento::goldenEvento(QStringLiteral("cancelamento_proc.xml")))));
    // Called without a device, the job writes a file in the output folder, and ArquivoPDF tells
    // which one.
    damdfe.ImprimirEVENTOPDF();
    t = texto(damdfe.ArquivoPDF());
    EXPECT_TRUE(t.contains(QStringLiteral("Cancelamento"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("935240000099998")));
    EXPECT_TRUE(t.contains(QStringLiteral("TRANSPORTES EXEMPLO LTDA"))) << t.toStdString();

    // This destroys the manifest made by novo above, so a reference to it must not be used from
    // here on.
    componente.Manifestos().Clear();
    ev.Evento.Clear();
    mdfe_evento::cancelamento(ev);
    // An event built in code gets its Id by hand: ID, the six digits of the type, the 44 of the
    // key and the two of the sequence. The file name checked below ends with that same 01.
    ev.Evento[0]->InfEvento.Id =
        QStringLiteral("ID110111") + mdfe_evento::chaveDoManifesto() + QStringLiteral("01");
    // The answer is filled in by hand as well, so the event prints as a registered one, with its
    // protocol number.
    ev.Evento[0]->RetInfEvento.cStat = 135;
    ev.Evento[0]->RetInfEvento.nProt = QStringLiteral("935240000099999");
    damdfe.ImprimirEVENTOPDF();
    EXPECT_TRUE(damdfe.ArquivoPDF().endsWith(QStringLiteral("01-procEventoMDFe.pdf")))
        << damdfe.ArquivoPDF().toStdString();
    t = texto(damdfe.ArquivoPDF());
    EXPECT_TRUE(t.contains(QStringLiteral("Manifesto emitido com o veiculo errado"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("935240000099999")));
    EXPECT_FALSE(t.contains(QStringLiteral("TRANSPORTES EXEMPLO LTDA"))) << "earlier manifest leaked";
}

namespace {
// Printing goes to a PDF printer file.
class ParaArquivo : public TRUVeMDFeDAMDFEFR {
public:
    // Read when a job starts, so a test can point the next job at another file between two prints.
    QString destino;

protected:
    // The hook hands over the job before it is printed. Only the output file is set, so the rest
    // of the printing path runs as it would for a printer, and no printer is needed.
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override { AJob.OutputFile = destino; }
};
} // namespace

// Manifest and event are separate print jobs, so destino changes between them; the second job
// would otherwise write over the first file.
TEST_F(Impressao, PrintingGoesToAPrinterFile) {
    ParaArquivo p;
    p.SetRUVeMDFe(&componente);
    p.MostraPreview = false;
    p.destino = pasta.filePath(QStringLiteral("impresso.pdf"));
    TMDFe& m = novo(rodoviarioCompleto);
    p.ImprimirDAMDFe(&m);
    EXPECT_TRUE(texto(p.destino).contains(QStringLiteral("DAMDFE")));
    mdfe_evento::encerramento(componente.EventoMDFe());
    p.destino = pasta.filePath(QStringLiteral("evento.pdf"));
    p.ImprimirEVENTO();
    EXPECT_TRUE(texto(p.destino).contains(QStringLiteral("Encerramento")));
}

TEST_F(Impressao, PreviewShowsTheManifestAndTheEventOffscreen) {
    TMDFe& m = novo(rodoviarioCompleto);
    damdfe.MostraPreview = true;
    struct Visto {
        QString titulo;
        // Stays at -1 if no preview was seen, which no real page count can equal.
        int paginas = -1;
    };
    // Reads the preview window as it opens and closes it.
    auto ver = [](Visto& v) {
        // The print call blocks in the window's own event loop, so the reader is queued beforehand
        // and runs once that loop starts. Call ver before printing, and keep the Visto alive until
        // the print returns, because the timer holds a reference to it.
        QTimer::singleShot(0, [&v] {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            // With no preview open the values keep their defaults, and the expectations after the
            // print call fail.
            if (!dlg)
                return;
            v.titulo = dlg->windowTitle();
            if (auto* view = dlg->findChild<QPrintPreviewWidget*>())
                v.paginas = view->pageCount();
            // Closing the window ends its event loop and lets the print call return; without this
            // the test would hang.
            dlg->reject();
        });
    };
    Visto doc;
    ver(doc);
    damdfe.ImprimirDAMDFe(&m);
    EXPECT_EQ(doc.titulo, QStringLiteral("Manifesto de Documento Eletrônico"));
    ASSERT_NE(damdfe.PreparedReport(), nullptr);
    // The window must show as many pages as the report left prepared by the same call.
    EXPECT_EQ(doc.paginas, damdfe.PreparedReport()->PageCount());

    mdfe_evento::encerramento(componente.EventoMDFe());
    Visto evento;
    ver(evento);
    damdfe.ImprimirEVENTO();
    EXPECT_EQ(evento.titulo, QStringLiteral("Manifesto de Documento Eletrônico - Evento"));
    ASSERT_NE(damdfe.PreparedReportEvento(), nullptr);
    EXPECT_EQ(evento.paginas, damdfe.PreparedReportEvento()->PageCount());
    // Two empty previews would satisfy the equality above, so at least one page is asked for.
    EXPECT_GT(evento.paginas, 0);
}
