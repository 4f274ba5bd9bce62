// The DACTE of the CT-e goldens to PDF, read back with poppler and zbar: the blocks and their values, the
// key as bars and in blocks of four, the QR, the marks of homologation, cancellation and contingency, the
// documents running over pages, the rules that hide or show parts, the file names and the printer.

#include "dacte_fr_teste.h"

#include "fiscal/dfe/dfe_utils_doc.h"

#include <QBuffer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <functional>

using namespace dacte_fr_teste;
using reporttest::pdfPages;
using reporttest::pdfText;

namespace {

// Takes a golden CT-e through the whole printing path and judges the result from outside, mostly
// by the text, bar codes and images that command-line tools read back from the PDF. A test usually
// loads the golden with adicionar, gives it the authority's answer with autorizar, makes its own
// changes and calls pdf, which prints and returns the path the DACTE reports. Component, DACTE and
// temporary folder live for one test, so a setting made for one print still holds for the next.
// Loops over cases therefore empty the list and put back the settings their cases change.
const QString kChaveRodo = QStringLiteral("35260411222333000181570010000001231123456782");
// The same 44 digits as kChaveRodo in eleven groups of four; the two constants have to change
// together, since one is compared with the bars and the other with the printed text.
const QString kChaveRodoBlocos = QStringLiteral("3526 0411 2223 3300 0181 5700 1000 0001 2311 2345 6782");

} // namespace

// Runs the same checks on every golden, so a block common to all models is looked for in each, and
// the table holds only what differs between them.
TEST_F(DACTEFR, GoldensPrintTheirBlocksKeyProtocolAndQr) {
    struct Caso {
        const char* golden;
        const char* modal; // the modal box
        const char* bloco; // the modal's own block, or the CT-e OS's
        const char* valor; // a value of that block in its printed form
        const char* chave; // the key in blocks of four
    };
    // The CT-e OS key differs from the other four in its model, 67 instead of 57, and so in its
    // check digit. The changed digit has weight 8 in the modulo 11 sum, which moves the remainder
    // from 9 to 6 and the check digit from 2 to 5.
    const Caso casos[] = {
        {"cte_rodo_v4.00.xml", "RODOVIÁRIO", "INFORMAÇÕES ESPECÍFICAS DO MODAL RODOVIÁRIO", "12345678",
         "3526 0411 2223 3300 0181 5700 1000 0001 2311 2345 6782"},
        {"cte_aereo_v4.00.xml", "AÉREO", "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO", "0100X0200X0300",
         "3526 0411 2223 3300 0181 5700 1000 0001 2311 2345 6782"},
        {"cte_aquav_v4.00.xml", "AQUAVIÁRIO", "INFORMAÇÕES ESPECÍFICAS DO MODAL AQUAVIÁRIO", "AFRMM",
         "3526 0411 2223 3300 0181 5700 1000 0001 2311 2345 6782"},
        {"cte_multimodal_v4.00.xml", "MULTIMODAL", "INFORMAÇÕES ESPECÍFICAS DO TRANSPORTE MULTIMODAL", "COTM",
         "3526 0411 2223 3300 0181 5700 1000 0001 2311 2345 6782"},
        {"cteos_rodo_v4.00.xml", "RODOVIÁRIO", "INFORMAÇÕES DOS TRIBUTOS FEDERAIS", "TRANSPORTE DE PESSOAS",
         "3526 0411 2223 3300 0181 6700 1000 0001 2311 2345 6785"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.golden);
        TCTe& c = adicionar(caso.golden);
        // Has to come before the print: the protocol line expected below, number and time
        // together, and the text of the QR are both set here.
        autorizar(c);
        const QString arquivo = pdf(c);
        const QString texto = pdfText(arquivo);
        for (const char* esperado :
             {caso.modal, caso.bloco, caso.valor, caso.chave, "TRANSPORTES EXEMPLO LTDA",
              "11.222.333/0001-81", "PROTOCOLO DE AUTORIZAÇÃO DE USO", "135260000012345 10/04/2026 14:05:09",
              "TOMADOR DO SERVIÇO", "INÍCIO DA PRESTAÇÃO", "TÉRMINO DA PRESTAÇÃO",
              "COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO", "VALOR A RECEBER", "150,00",
              "INFORMAÇÕES RELATIVAS AO IMPOSTO", "OBSERVAÇÕES"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
        // The model decides which blocks belong on the page. The comparisons with os work both
        // ways: a block has to be there for its own model and missing for the other.
        const bool os = c.ide->modelo == 67;
        EXPECT_EQ(texto.contains(QStringLiteral("REMETENTE")), !os);
        EXPECT_EQ(texto.contains(QStringLiteral("DOCUMENTOS ORIGINÁRIOS")), !os);
        EXPECT_EQ(texto.contains(QStringLiteral("DACTE OS")), os);
        EXPECT_TRUE(texto.contains(os ? QStringLiteral("INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO")
                                      : QStringLiteral("INFORMAÇÕES DA CARGA")));
        // No watermark on an authorised CT-e.
        EXPECT_FALSE(texto.contains(QStringLiteral("sem Valor Fiscal")));
        // Reads the first page only, the default of barras.
        const QStringList codigos = barras(arquivo);
        // The Id carries the prefix "CTe" before the key, while the bars hold the digits alone.
        EXPECT_TRUE(codigos.contains(QStringLiteral("CODE-128:") + talvex::dfe::onlyDigits(c.infCTe->Id)))
            << codigos.join(u' ').toStdString();
        EXPECT_TRUE(codigos.contains(QStringLiteral("QR-Code:") + c.infCTeSupl->qrCodCTe))
            << codigos.join(u' ').toStdString();
        // Leaves one document at a time in the list. c refers to an entry of that list, so nothing
        // may use it after this.
        componente.Conhecimentos().Clear();
    }
}

// Each federal tax of a CT-e OS in its own box, the value under its title, left to right.
TEST_F(DACTEFR, FederalTaxesOfTheOSEachUnderItsTitle) {
    // Five different amounts are used so that a value printed under another tax's title breaks the
    // expected sequence.
    TCTe& c = adicionar("cteos_rodo_v4.00.xml");
    autorizar(c);
    TinfTribFed& f = *c.imp->infTribFed;
    f.vPIS = Currency(1.11);
    f.vCOFINS = Currency(2.22);
    f.vIR = Currency(3.33);
    f.vINSS = Currency(4.44);
    f.vCSLL = Currency(5.55);
    // Text in drawing order keeps each title next to its value, so the single string below checks
    // both the pairs and their sequence from PIS to CSLL.
    const QString texto = textoNaOrdem(pdf(c));
    const QString esperado = QStringLiteral("PIS\n1,11\nCOFINS\n2,22\nIR\n3,33\nINSS\n4,44\nCSLL\n5,55\n");
    EXPECT_TRUE(texto.contains(esperado)) << texto.toStdString();
}

// Each case starts from an authorised CT-e and then changes what its mark depends on, so the state
// the golden was saved with has no influence.
TEST_F(DACTEFR, MarksOfEnvironmentCancellationAndContingency) {
    struct Caso {
        const char* nome;
        const char* golden;
        // Receives the document and the DACTE because a mark can come from either: the status or
        // the emission type of the CT-e, or the Cancelada flag of the component.
        std::function<void(TCTe&, TRUVeCTeDACTEFR&)> preparar;
        QStringList mostra, naoMostra;
        // One symbol is the access key alone; two means that the contingency data has bars of its
        // own as well.
        int barras128; // Code 128 symbols on the page
    };
    const std::vector<Caso> casos = {
        {"homologação",
         "cte_rodo_v4.00.xml",
         [](TCTe& c, TRUVeCTeDACTEFR&) {
             autorizar(c);
             // The status stays at 100, so the environment alone brings up the mark.
             c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
         },
         {QStringLiteral("CT-e sem Valor Fiscal"), QStringLiteral("HOMOLOGAÇÃO")},
         {QStringLiteral("Cancelado")},
         1},
        {"CT-e OS em homologação",
         "cteos_rodo_v4.00.xml",
         [](TCTe& c, TRUVeCTeDACTEFR&) {
             autorizar(c);
             c.ide->tpAmb = TRUVeTipoAmbiente::taHomologacao;
         },
         {QStringLiteral("CT-e OS sem Valor Fiscal"), QStringLiteral("HOMOLOGAÇÃO")},
         {},
         1},
        {"cancelado pela SEFAZ",
         "cte_rodo_v4.00.xml",
         [](TCTe& c, TRUVeCTeDACTEFR&) {
             autorizar(c);
             // With status 101 the cancellation comes from the document: besides the mark, the
             // title over the protocol changes. Cancelada stays false here.
             c.procCTe->cStat = 101;
         },
         {QStringLiteral("CT-e Cancelado"), QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO")},
         {QStringLiteral("sem Valor Fiscal")},
         1},
        {"cancelado pelo componente",
         "cte_rodo_v4.00.xml",
         [](TCTe& c, TRUVeCTeDACTEFR& d) {
             autorizar(c);
             // The document still has status 100, which shows that the flag is enough for the
             // mark. The flag belongs to the DACTE and would leak into the next case without the
             // reset in the loop.
             d.Cancelada = true;
         },
         {QStringLiteral("CT-e Cancelado")},
         {},
         1},
        {"sem autorização",
         "cte_rodo_v4.00.xml",
         [](TCTe& c, TRUVeCTeDACTEFR&) {
             autorizar(c);
             c.procCTe->cStat = 0;
             // The number is emptied together with the status, and the old protocol must not
             // appear anywhere in the text.
             c.procCTe->nProt.clear();
         },
         {QStringLiteral("CT-e sem Autorização"), QStringLiteral("CT-e sem Autorização de Uso da SEFAZ")},
         {QStringLiteral("135260000012345")},
         1},
        {"formulário de segurança",
         "cte_rodo_v4.00.xml",
         [](TCTe& c, TRUVeCTeDACTEFR&) {
             autorizar(c);
             // Status and protocol are as empty as in the case without authorisation; the emission
             // type alone turns the protocol box into the contingency data and adds the second
             // bars.
             c.ide->tpEmis = TRUVeTipoEmissao::teContingencia;
             c.procCTe->cStat = 0;
             c.procCTe->nProt.clear();
         },
         {QStringLiteral("DADOS DO CT-E")},
         {QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO")},
         2},
        {"FS-DA",
         "cte_rodo_v4.00.xml",
         [](TCTe& c, TRUVeCTeDACTEFR&) {
             autorizar(c);
             // Same outcome as the security form, and here the absence of the "sem Autorização"
             // mark is checked too, although the status is 0.
             c.ide->tpEmis = TRUVeTipoEmissao::teFSDA;
             c.procCTe->cStat = 0;
             c.procCTe->nProt.clear();
         },
         {QStringLiteral("DADOS DO CT-E")},
         {QStringLiteral("sem Autorização"), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO")},
         2},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        componente.Conhecimentos().Clear();
        // The DACTE outlives the round, unlike the document, which is loaded anew.
        dacte.Cancelada = false;
        TCTe& c = adicionar(caso.golden);
        // Runs after loading and before printing; a change made after pdf would not reach the
        // file.
        caso.preparar(c, dacte);
        const QString arquivo = pdf(c);
        const QString texto = textoNaOrdem(arquivo);
        for (const QString& s : caso.mostra)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString();
        for (const QString& s : caso.naoMostra)
            EXPECT_FALSE(texto.contains(s)) << s.toStdString();
        QStringList code128;
        for (const QString& s : barras(arquivo))
            if (s.startsWith(QStringLiteral("CODE-128:")))
                code128 << s.mid(9);
        // The prefix "CODE-128:" is nine characters long, hence mid(9) above. Counting the symbols
        // also catches a second bar code on a page that should carry only the key.
        EXPECT_EQ(code128.size(), caso.barras128) << code128.join(u' ').toStdString();
        EXPECT_TRUE(code128.contains(talvex::dfe::onlyDigits(c.infCTe->Id)));
        if (caso.barras128 == 2) {
            // The second bars carry the 36 digits of the contingency data, which also print in blocks.
            const QString contingencia = TRUVeCTe::GerarChaveContingencia(c);
            EXPECT_EQ(contingencia.size(), 36);
            EXPECT_TRUE(code128.contains(contingencia));
            EXPECT_TRUE(pdfText(arquivo).contains(RUVeDFeUtil::FormatarChaveAcesso(contingencia)));
        }
    }
}

// Fills the document list until it no longer fits on one page and checks what has to be on every
// page, what belongs to the first and what to the last.
TEST_F(DACTEFR, ManyDocumentsRunOverPagesUnderTheRepeatedHeader) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    autorizar(c);
    // The prefix has 25 digits and the counter is filled with zeros to 19, which gives the 44 of a
    // key: i = 239 ends in 0000000000000000240. The keys only need to be distinct, so no check
    // digit is worked out.
    for (int i = 0; i < 240; ++i)
        c.infCTeNorm->infDoc->infNFe->New()->chave =
            QStringLiteral("3526041144477700016155001%1").arg(i + 1, 19, 10, QLatin1Char('0'));
    const QString arquivo = pdf(c);
    const int paginas = pdfPages(arquivo);
    // Stops the test when everything fits on one page, since the loop would then prove nothing
    // about the repeated header.
    ASSERT_GE(paginas, 2);
    for (int p = 1; p <= paginas; ++p) {
        SCOPED_TRACE(p);
        const QString texto = pdfText(arquivo, p);
        EXPECT_TRUE(texto.contains(kChaveRodoBlocos));
        EXPECT_TRUE(texto.contains(QStringLiteral("TRANSPORTES EXEMPLO LTDA")));
        // The page number is printed with the total, such as 1/3 on the first of three pages.
        EXPECT_TRUE(texto.contains(QStringLiteral("%1/%2").arg(p).arg(paginas)));
        // The receipt stub only heads the first page.
        EXPECT_EQ(texto.contains(QStringLiteral("DECLARO QUE RECEBI")), p == 1);
        EXPECT_TRUE(barras(arquivo, p).contains(QStringLiteral("CODE-128:") + kChaveRodo));
    }
    // Every document printed, the last one too, none twice.
    const QString tudo = pdfText(arquivo);
    // The first and the last added key stand for the whole run: a count of 0 means a document
    // lost, a count of 2 one printed again.
    EXPECT_EQ(tudo.count(QStringLiteral("35260411444777000161550010000000000000000240")), 1);
    EXPECT_EQ(tudo.count(QStringLiteral("35260411444777000161550010000000000000000001")), 1);
    // The closing groups follow the last document.
    EXPECT_TRUE(pdfText(arquivo, paginas).contains(QStringLiteral("OBSERVAÇÕES")));
}

// One golden is printed with small changes to the document or to the settings, to see which parts
// follow from them.
TEST_F(DACTEFR, PartsShownOrHiddenBeforePrinting) {
    struct Caso {
        const char* nome;
        std::function<void(TCTe&, TRUVeCTeDACTEFR&)> preparar;
        QStringList mostra, naoMostra;
        // Whether a QR symbol is expected on the first page.
        bool qr;
    };
    const std::vector<Caso> casos = {
        {"road with full load",
         [](TCTe& c, TRUVeCTeDACTEFR&) { c.infCTeNorm->rodo->lota = TCTeLotacao::ltSim; },
         {QStringLiteral("LOTAÇÃO"), QStringLiteral("LACRES")},
         {},
         true},
        {"road without full load",
         [](TCTe& c, TRUVeCTeDACTEFR&) { c.infCTeNorm->rodo->lota = TCTeLotacao::ltNao; },
         {QStringLiteral("RNTRC DA EMPRESA")},
         {QStringLiteral("LOTAÇÃO"), QStringLiteral("LACRES")},
         true},
        {"no QR text",
         [](TCTe& c, TRUVeCTeDACTEFR&) { c.infCTeSupl->qrCodCTe = QStringLiteral("  "); },
         {},
         {},
         false},
        {"summary on the stub",
         [](TCTe&, TRUVeCTeDACTEFR& d) { d.ExibeResumoCanhoto = true; },
         {QStringLiteral("EMIT: TRANSPORTES EXEMPLO LTDA - EMISSÃO: 10/04/2026"),
          QStringLiteral("VALOR A RECEBER: R$ 150,00")},
         {},
         true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        componente.Conhecimentos().Clear();
        // Set by the last case only, but reset in every round so that the order of the cases does
        // not matter.
        dacte.ExibeResumoCanhoto = false;
        TCTe& c = adicionar("cte_rodo_v4.00.xml");
        // Comes before preparar because autorizar writes the QR text; the other way round it would
        // overwrite the blanks of the "no QR text" case.
        autorizar(c);
        caso.preparar(c, dacte);
        const QString arquivo = pdf(c);
        const QString texto = pdfText(arquivo);
        for (const QString& s : caso.mostra)
            EXPECT_TRUE(texto.contains(s)) << s.toStdString();
        for (const QString& s : caso.naoMostra)
            EXPECT_FALSE(texto.contains(s)) << s.toStdString();
        // Looks for any QR symbol, whatever its content. A text of two blanks counts as no text
        // and must leave no symbol.
        bool temQr = false;
        for (const QString& s : barras(arquivo))
            temQr = temQr || s.startsWith(QStringLiteral("QR-Code:"));
        EXPECT_EQ(temQr, caso.qr);
    }
}

TEST_F(DACTEFR, LogoInTheIssuerBlock) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    autorizar(c);
    // Prints again on each call, so the count follows the logo set at that moment.
    auto imagens = [&] {
        const QString lista = QString::fromUtf8(
            reporttest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf(c)}));
        // Four lines that are not empty mean two images; the final line break adds none, because
        // empty parts are skipped.
        return lista.split(u'\n', Qt::SkipEmptyParts).size() - 2; // past the two heading lines
    };
    // The page may hold images that are not the logo, so only the difference from this count is
    // judged.
    const int sem = imagens();
    // A format without an alpha channel: a transparent logo would need a soft mask in the PDF,
    // which pdfimages lists as a further image, and the count would rise by more than one.
    QImage logo(60, 30, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(caminho(QStringLiteral("logo.png"))));
    dacte.Logo = caminho(QStringLiteral("logo.png"));
    EXPECT_EQ(imagens(), sem + 1);
    // A logo that is no picture leaves its place empty; the DACTE still prints.
    dacte.Logo = caminho(QStringLiteral("ocupado.txt"));
    // The file exists and can be read but holds only text, so this is the case of a picture that
    // cannot be decoded, not of a missing file.
    QFile f(dacte.Logo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("não é imagem");
    // Closed before the print so that the text is really in the file when the logo is loaded.
    f.close();
    // Back at the first count: the bad file adds no image, and the logo of the previous print is
    // not kept.
    EXPECT_EQ(imagens(), sem);
}

TEST_F(DACTEFR, StubAtTheTopOrAtTheFootOfTheFirstPage) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    autorizar(c);
    auto alturaDoCanhoto = [&] {
        const QString arquivo = pdf(c);
        const auto* w = reporttest::findWord(reporttest::pdfWords(arquivo, 1), QStringLiteral("DECLARO"));
        return w ? w->yMin : -1.0;
    };
    const double topo = alturaDoCanhoto();
    // The second print goes to the same file name as the first, which does no harm because the
    // first height has already been taken.
    dacte.PosCanhoto = TPosRecibo::prRodape;
    const double pe = alturaDoCanhoto();
    // A missing word counts as -1, which would pass the "less than 100" below; this check turns it
    // away first. Heights grow downwards, so the foot has the larger number.
    ASSERT_GT(topo, 0);
    EXPECT_LT(topo, 100);
    EXPECT_GT(pe, 700);
}

// Follows the path of the PDF from the default name to given names and new folders; each setting
// stays until the next one replaces it.
TEST_F(DACTEFR, FileNamesFoldersAndMetadata) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    autorizar(c);
    // Ends up as the author in the PDF's properties, checked below.
    dacte.Sistema = QStringLiteral("Talvex Transportes");
    // The key's digits by default, under the folder with or without its final separator.
    EXPECT_EQ(pdf(c), caminho(kChaveRodo + QStringLiteral("-cte.pdf")));
    dacte.SetPathPDF(pasta.path() + QLatin1Char('/'));
    EXPECT_EQ(pdf(c), caminho(kChaveRodo + QStringLiteral("-cte.pdf")));
    EXPECT_EQ(metadado(dacte.ArquivoPDF(), QStringLiteral("Title")),
              QStringLiteral("Conhecimento de Transporte Eletrônico"));
    EXPECT_EQ(metadado(dacte.ArquivoPDF(), QStringLiteral("Author")), QStringLiteral("Talvex Transportes"));
    // A document name is used as given, no extension added to its own, in a folder made several levels deep.
    dacte.SetNomeDocumento(QStringLiteral("dacte-do-cliente.abril"));
    dacte.SetPathPDF(caminho(QStringLiteral("a/b/c")));
    EXPECT_EQ(pdf(c), caminho(QStringLiteral("a/b/c/dacte-do-cliente.abril")));
    EXPECT_TRUE(QFileInfo(dacte.ArquivoPDF()).isFile());
    // Being readable as one page shows that the content is a PDF, whatever the name ends in.
    EXPECT_EQ(pdfPages(dacte.ArquivoPDF()), 1);
    // A name without any extension stays without one, though the base reports it with ".pdf".
    dacte.SetNomeDocumento(QStringLiteral("dacte-sem-extensao"));
    EXPECT_EQ(dacte.NomeDocumento(), QStringLiteral("dacte-sem-extensao.pdf"));
    EXPECT_EQ(pdf(c), caminho(QStringLiteral("a/b/c/dacte-sem-extensao")));
    // Checks the disk as well, since the path reported by the DACTE could differ from the file
    // written.
    EXPECT_TRUE(QFileInfo(dacte.ArquivoPDF()).isFile());
}

TEST_F(DACTEFR, WholeListMakesOnePdfNamedAfterTheLast) {
    for (int i = 1; i <= 3; ++i) {
        TCTe& c = adicionar("cte_rodo_v4.00.xml");
        autorizar(c);
        // Only the last digit changes, so the keys end in 1, 2 and 3 and the file name tells which
        // document it came from. The check digit is not recalculated.
        c.infCTe->Id = QStringLiteral("CTe") + kChaveRodo.left(43) + QString::number(i);
        // Marks each document's page, so that the order in the PDF can be compared with the order
        // in the list.
        c.Compl->xObs = QStringLiteral("Documento %1 da lista").arg(i);
    }
    // Through the list: every document in one PDF.
    componente.Conhecimentos().ImprimirPDF();
    // The third document gives the name, its key ending in 3.
    EXPECT_EQ(dacte.ArquivoPDF(), caminho(kChaveRodo.left(43) + QStringLiteral("3-cte.pdf")));
    ASSERT_EQ(pdfPages(dacte.ArquivoPDF()), 3);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(pdfText(dacte.ArquivoPDF(), p).contains(QStringLiteral("Documento %1 da lista").arg(p)));
    // Through one entry: that document alone.
    componente.Conhecimentos().Items(1)->ImprimirPDF();
    EXPECT_EQ(dacte.ArquivoPDF(), caminho(kChaveRodo.left(43) + QStringLiteral("2-cte.pdf")));
    EXPECT_EQ(pdfPages(dacte.ArquivoPDF()), 1);
    // An empty list prepares nothing and writes nothing.
    componente.Conhecimentos().Clear();
    // With no document there is no key to name a file after; a given name provides a path where
    // nothing may appear.
    dacte.SetNomeDocumento(QStringLiteral("vazio.pdf"));
    dacte.ImprimirDACTePDF();
    EXPECT_FALSE(QFileInfo::exists(caminho(QStringLiteral("vazio.pdf"))));
    // The report of the print just before is gone too, so a caller cannot mistake it for the
    // result of the empty one.
    EXPECT_EQ(dacte.PreparedReport(), nullptr);
}

TEST_F(DACTEFR, FailedExportRaisesAndKeepsTheLastFile) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    autorizar(c);
    // A good print first, so that there is a path which the failures below must leave unchanged.
    const QString anterior = pdf(c);
    ASSERT_FALSE(anterior.isEmpty());
    // A folder that cannot be made: a file stands where it should be.
    QFile bloqueio(caminho(QStringLiteral("ocupado")));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    dacte.SetPathPDF(caminho(QStringLiteral("ocupado/pdf")));
    // Only ERUVeException is caught by erroDe; an exception of another type would leave the lambda
    // and fail the test.
    const QString erro = erroDe([&] { dacte.ImprimirDACTePDF(&c); });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível criar a pasta"))) << erro.toStdString();
    EXPECT_EQ(dacte.ArquivoPDF(), anterior);
    // A file that cannot be written: a folder stands where it should go.
    dacte.SetPathPDF(pasta.path());
    ASSERT_TRUE(QDir().mkpath(caminho(QStringLiteral("tomado.pdf"))));
    dacte.SetNomeDocumento(QStringLiteral("tomado.pdf"));
    EXPECT_TRUE(erroDe([&] {
                    dacte.ImprimirDACTePDF(&c);
                }).startsWith(QStringLiteral("Não foi possível gravar o arquivo")));
    EXPECT_EQ(dacte.ArquivoPDF(), anterior);
}

// The layout's own margin is 5, and a setting of zero means "keep it": right goes to 12, while
// bottom and left stay at 5 instead of 0.
TEST_F(DACTEFR, MarginsAboveZeroReplaceTheLayouts) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    dacte.MargemSuperior = 5;
    dacte.MargemInferior = 0;
    dacte.MargemEsquerda = 0;
    dacte.MargemDireita = 12;
    pdf(c);
    // The prepared report is still there after the export, which is what lets the margins be read
    // without measuring the page.
    ASSERT_NE(dacte.PreparedReport(), nullptr);
    const auto& p = dacte.PreparedReport()->Page;
    EXPECT_EQ(p.MarginTop, 5);
    EXPECT_EQ(p.MarginRight, 12);
    EXPECT_EQ(p.MarginBottom, 5); // the layout's own
    EXPECT_EQ(p.MarginLeft, 5);
}

TEST_F(DACTEFR, PrintingGoesToThePrinterOrSaysThereIsNone) {
    for (int i = 1; i <= 2; ++i) {
        TCTe& c = adicionar("cte_rodo_v4.00.xml");
        autorizar(c);
        c.Compl->xObs = QStringLiteral("Documento %1 da lista").arg(i);
    }
    // The whole list in one job.
    dacte.ArquivoImpressora = caminho(QStringLiteral("impresso.pdf"));
    componente.Conhecimentos().Imprimir();
    // One entry for two documents: the list went out as a single job, not as one job per document.
    ASSERT_EQ(dacte.Impressos, QStringList{dacte.ArquivoImpressora});
    EXPECT_EQ(pdfPages(dacte.ArquivoImpressora), 2);
    EXPECT_TRUE(pdfText(dacte.ArquivoImpressora, 2).contains(QStringLiteral("Documento 2 da lista")));

    // The stream form is not this printer's.
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    // This overload refuses the call and names ImprimirDACTEPDF in its message, the form to use
    // for a stream.
    EXPECT_TRUE(
        erroDe([&] { dacte.ImprimirDACTePDF(&destino); }).contains(QStringLiteral("ImprimirDACTEPDF")));

    // The message about a missing printer can only be provoked on a machine without one. The skip
    // ends the test, so this part has to stay last; the checks above have run by then.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    dacte.ArquivoImpressora.clear();
    EXPECT_TRUE(erroDe([&] {
                    dacte.ImprimirDACTe();
                }).startsWith(QStringLiteral("Nenhuma impressora instalada neste computador")));
}

TEST_F(DACTEFR, PreviewAndPrintDialogRunOffscreen) {
    for (int i = 1; i <= 2; ++i)
        autorizar(adicionar("cte_rodo_v4.00.xml"));
    // One preview holds the whole list.
    dacte.MostraPreview = true;
    // Stays at -1 if the callback never meets the preview's page view, which the comparison below
    // would show.
    int paginas = -1;
    QString titulo;
    // Has to exist before ImprimirDACTe, because the dialog opens and is answered inside that
    // call. Returning false means the window was not the one awaited.
    reporttest::Atendente previa([&](QWidget* w) {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(w);
        if (!dlg)
            return false;
        titulo = dlg->windowTitle();
        // Read while the dialog is still open; reject then closes it without printing.
        if (auto* view = dlg->findChild<QPrintPreviewWidget*>())
            paginas = view->pageCount();
        dlg->reject();
        return true;
    });
    dacte.ImprimirDACTe();
    EXPECT_EQ(previa.Vezes, 1);
    EXPECT_EQ(paginas, 2);
    EXPECT_EQ(titulo, QStringLiteral("Conhecimento de Transporte Eletrônico"));

    // The print dialog, answered with a PDF printer file, takes the copies of the settings.
    dacte.MostraPreview = false;
    dacte.MostraSetup = true;
    dacte.SetNumCopias(2);
    const QString impresso = caminho(QStringLiteral("pelo-dialogo.pdf"));
    int copias = -1;
    reporttest::Atendente dialogo([&](QWidget* w) {
        auto* dlg = qobject_cast<QPrintDialog*>(w);
        if (!dlg)
            return false;
        // Read before the printer is changed, so the number is the one the DACTE handed to the
        // dialog.
        copias = dlg->printer()->copyCount();
        // Writing to a PDF file lets the job finish on a machine without printers.
        dlg->printer()->setOutputFormat(QPrinter::PdfFormat);
        dlg->printer()->setOutputFileName(impresso);
        dlg->done(QDialog::Accepted);
        return true;
    });
    dacte.ImprimirDACTe();
    EXPECT_EQ(dialogo.Vezes, 1);
    EXPECT_EQ(copias, 2);
    ASSERT_TRUE(QFileInfo(impresso).isFile());
    EXPECT_TRUE(pdfText(impresso).contains(kChaveRodoBlocos));
}

TEST_F(DACTEFR, WithoutComponentOnlyAGivenDocumentPrints) {
    TCTe& c = adicionar("cte_rodo_v4.00.xml");
    // Cuts the link between the two but leaves the list alone, so c is still valid for the call
    // that receives it.
    componente.SetDACTE(nullptr);
    // Without a given document the DACTE would have to take the list from the component, and with
    // no link it raises an error instead of printing nothing.
    EXPECT_EQ(erroDe([&] { dacte.ImprimirDACTePDF(); }),
              QStringLiteral("Propriedade RUVeCTe não assinalada."));
    EXPECT_TRUE(erroDe([&] { dacte.ImprimirDACTePDF(&c); }).isEmpty());
    EXPECT_TRUE(QFileInfo(dacte.ArquivoPDF()).isFile());
}
