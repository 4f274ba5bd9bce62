// The printout frame: amounts in words, the company letterhead with its logo lookups, page fields, the PDF
// files of the e-mail sender and the draft filter the printouts take, on company rows of the test cluster.
#include "../platform/report/report_tools.h"
#include "data/tdm.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/report/report_dataset.h"
#include "reports/impresso.h"
#include "reports/reports_exceptions.h"
#include "reports/services/untrelserv2.h"
#include "test_db.h"

#include "platform/ui/report_print.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace talvex::reports;
using talvex::report::BandType;
using talvex::report::Report;
using talvex::report::ReportBand;

namespace {

// Compared character by character with the dialog's text, including the missing blank after
// "permitido.".
const QString ForaDoIntervalo = QStringLiteral("O valor está fora do intervalo permitido.O número deve ser "
                                               "maior ou igual a zero e menor que 999.999,99. "
                                               "Se não for corrigido o número não será escrito por extenso.");

// The blanks are part of the expected result. Whole amounts below a thousand have one on each
// side, as in " Um Real ", amounts with cents have none and end in a full stop, and zero gives an
// empty text.
TEST(ValorPorExtenso, WritesEachAmountExactlyToTheBlank) {
    // The blanks also vary with the thousands: 2500 has two after "Mil", while 1500.50 has one and
    // closes with its cents. A hundred on its own is written "cem" in lower case, but 101 starts
    // with "Cento".
    const std::vector<std::pair<double, QString>> casos{
        {0, QString()},
        {999999.99,
         QStringLiteral("Novecentos e Noventa e Nove Mil Novecentos e Noventa e Nove Reais, e Noventa e "
                        "Nove Centavos.")},
        {0.01, QStringLiteral("Um Centavo.")},
        {0.50, QStringLiteral("Cinquenta Centavos.")},
        {1, QStringLiteral(" Um Real ")},
        {1.50, QStringLiteral("Um Real, e Cinquenta Centavos.")},
        {11, QStringLiteral(" Onze Reais ")},
        {21, QStringLiteral(" Vinte e Um Reais ")},
        {100, QStringLiteral(" cem Reais ")},
        {101, QStringLiteral(" Cento e Um Reais ")},
        {115, QStringLiteral(" Cento e Quinze Reais ")},
        {1000, QStringLiteral("Um Mil Reais ")},
        {1005, QStringLiteral("Um Mil  Cinco Reais ")},
        {2500, QStringLiteral("Dois Mil  Quinhentos Reais ")},
        {1500.50, QStringLiteral("Um Mil Quinhentos Reais, e Cinquenta Centavos.")},
        {100000, QStringLiteral("cem Mil Reais ")},
        {12345.67,
         QStringLiteral("Doze Mil Trezentos e Quarenta e Cinco Reais, e Sessenta e Sete Centavos.")},
    };
    // A message raised by an amount within the range would be recorded here and break the
    // comparison of Messages() at the end, which expects the two out-of-range ones alone.
    ScopedScriptedDialogs dialogos; // none may show
    for (const auto& [valor, texto] : casos)
        EXPECT_EQ(UntRelServ2::ValorPorExtenso(valor), texto) << valor;

    // One value above the range and one a cent below zero. Each call gets its own queued answer
    // and returns an empty text. No Impresso is alive here, and both calls are expected to show
    // the message.
    for (const double fora : {1000000.0, -0.01}) {
        dialogos->Answer(mrOk);
        EXPECT_EQ(UntRelServ2::ValorPorExtenso(fora), QString()) << fora;
    }
    EXPECT_EQ(dialogos->Messages(), (QStringList{ForaDoIntervalo, ForaDoIntervalo}));
}

// The data module as the login leaves it on the suite's database, with an ini file of its own.
class ImpressoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("impressos"));
        // Company 1 has every field filled. Company 2 has empty strings for the state and city
        // registrations, NULL phones and a CNPJ stored without punctuation, so both kinds of
        // missing value reach the letterhead. The CNPJ is printed from column CPF and the IE from
        // column RG.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "RG", "IM", )"
            R"("TIPO_LOGRADOURO", "LOGRADOURO", "NUMERO", "CIDADE", "UF", "CEP", "TEL", "TEL2", )"
            R"("TEL3", "EMAIL") VALUES )"
            R"((1, 'ACME COMÉRCIO LTDA', '11.222.333/0001-81', '123.456.789.110', '9876', )"
            R"('RUA', 'DAS FLORES', '100', 'SÃO PAULO', 'SP', '01001-000', '(11) 3333-4444', )"
            R"('(11) 5555-6666', '(11) 97777-8888', 'contato@acme.com.br'), )"
            R"((2, 'BETA SERVIÇOS ME', '22333444000155', '', '', 'AV', 'BRASIL', 'S/N', )"
            R"('CAMPINAS', 'SP', '13000-000', NULL, NULL, NULL, 'beta@beta.com'))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_db->isValid());
        iniArquivo = dir.filePath(QStringLiteral("Talvex.ini"));
        {
            // The inner block closes this ini object before the module opens the same file.
            TIniFile ini(iniArquivo);
            ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
        }
        dm = std::make_unique<Tdm>(iniArquivo);
        // Both connections of the module lead to the suite's one database, so the company rows and
        // the printouts' own queries are found whichever connection they use.
        for (TDBConnection* c : {dm->ZConnectionEMPRESA.get(), dm->ZConnectionDB.get()}) {
            c->HostName = s_db->server().host;
            c->Port = s_db->server().port;
            c->Database = s_db->name();
            c->User = s_db->server().user;
            c->Password = s_db->server().password;
            c->Connect();
        }
        // Takes the place of the preview window: Visualizar comes back at once, and only the
        // number of calls and the last title are kept. It does not prepare the report, which
        // matters where preparations are counted.
        SetVisualizador([this](Report& r, const QString& titulo, const QString&) {
            ++previews;
            previewTitulo = titulo;
        });
    }
    void TearDown() override {
        // The viewer holds this fixture and the draft filter is global too, so both are cleared
        // before the next test. Otherwise its reports would call a destroyed object or pick up a
        // filter it never set.
        SetVisualizador(nullptr);
        talvex::report::SetMainDraftFilter(nullptr);
        dm.reset();
    }

    // Runs the module's own company query again for another code. Whatever reads ZQEmpresa
    // afterwards sees the new company, so texts needed from the previous one must be built before
    // this call.
    void abrirEmpresa(int codemp) {
        dm->ZQEmpresa->Close();
        dm->ZQEmpresa->ParamByName(QStringLiteral("codigo")).SetAsInteger(codemp);
        dm->ZQEmpresa->Open();
    }
    // Writes through the module's own ini object, the one handed to each Impresso, so the
    // printouts see the new key without the file being opened again.
    void chave(const QString& nome, const QString& valor) {
        dm->Ini->WriteString(QStringLiteral("SECAO"), nome, valor);
    }
    // The picture is one solid colour, so a single pixel of the printed page tells which file was
    // used. The check is EXPECT because ASSERT cannot be used in a function that returns a value.
    QString logo(const QString& nome, QColor cor) {
        QImage img(60, 30, QImage::Format_RGB32);
        img.fill(cor);
        const QString caminho = dir.filePath(nome);
        EXPECT_TRUE(img.save(caminho, "PNG"));
        return caminho;
    }

    // A document with the letterhead in its title band, saved as PDF.
    struct Documento {
        // The order of these two members matters: r is initialised from a report created by
        // impresso, so impresso has to be built first.
        Impresso impresso;
        Report* r;
        explicit Documento(Tdm& d, GrupoLogo grupo, LinhaRegistro reg = LinhaRegistro::Padrao,
                           LinhaContato cont = LinhaContato::Padrao)
            : impresso(*d.ZConnectionDB, *d.ZQEmpresa, *d.Ini),
              r(&impresso.NovoRelatorio(QStringLiteral("Documento"))) {
            ReportBand* titulo = r->AddBand(BandType::btTitle, 25);
            impresso.AdicionarTimbre(titulo, grupo, reg, cont);
            // The detail band needs no data source and puts one line, CORPO, under the four of the
            // letterhead.
            r->AddBand(BandType::btDetail, 6)->AddLabel(0, 0, 100, 5, QStringLiteral("CORPO"));
        }
    };

    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    QTemporaryDir dir;
    QString iniArquivo;
    std::unique_ptr<Tdm> dm;
    int previews = 0;
    QString previewTitulo;
};

std::unique_ptr<talvex::test::TestDatabase> ImpressoTest::s_db;

// The page's lines, blanks run together (the reader lays texts out by position, not by their blanks).
QStringList linhasPdf(const QString& pdf) {
    QStringList out;
    // Reads page 1 only and drops blank lines. Because simplified() merges runs of blanks, "Fone:
    // E-mail:" is read as "Fone: E-mail:", so the exact spacing has to be checked on the texts
    // themselves and not through the PDF.
    for (const QString& l : reporttest::pdfText(pdf, 1).split(u'\n'))
        if (!l.trimmed().isEmpty())
            out << l.simplified();
    return out;
}

TEST_F(ImpressoTest, LetterheadLinesKeepEverySeparatorAndTheVariantsTheirs) {
    abrirEmpresa(1);
    const EmpresaTimbre acme = EmpresaTimbre::De(*dm->ZQEmpresa);
    // The default variants put four blanks between CNPJ and IE and two between the phone and the
    // e-mail.
    const TextosTimbre padrao = MontarTimbre(acme);
    EXPECT_EQ(padrao.Nome, QStringLiteral("ACME COMÉRCIO LTDA"));
    EXPECT_EQ(padrao.Registro, QStringLiteral("CNPJ: 11.222.333/0001-81    IE: 123.456.789.110"));
    EXPECT_EQ(padrao.Endereco, QStringLiteral("RUA DAS FLORES, 100 - SÃO PAULO/SP CEP: 01001-000"));
    EXPECT_EQ(padrao.Contato, QStringLiteral("Fone: (11) 3333-4444  E-mail: contato@acme.com.br"));
    // With the IM added, the separators of the registration line shrink to two blanks. The three
    // phones are two blanks apart, with four before the e-mail.
    const TextosTimbre variante = MontarTimbre(acme, LinhaRegistro::ComIM, LinhaContato::TresFones);
    EXPECT_EQ(variante.Registro, QStringLiteral("CNPJ: 11.222.333/0001-81  IE: 123.456.789.110  IM: 9876"));
    EXPECT_EQ(variante.Contato,
              QStringLiteral("Fones: (11) 3333-4444  (11) 5555-6666  (11) 97777-8888    E-mail: "
                             "contato@acme.com.br"));

    // A company without phone nor IE: the captions stay and nothing is trimmed.
    abrirEmpresa(2);
    const TextosTimbre beta = MontarTimbre(EmpresaTimbre::De(*dm->ZQEmpresa));
    EXPECT_EQ(beta.Registro, QStringLiteral("CNPJ: 22333444000155    IE: "));
    // Three blanks: the one that belongs to "Fone: " and the two of the separator, with the NULL
    // phone adding nothing between them.
    EXPECT_EQ(beta.Contato, QStringLiteral("Fone:   E-mail: beta@beta.com"));
    // With all three phones NULL, the separators remain: 2 + 2 + 4 blanks, the 8 expected below,
    // after the blank that belongs to "Fones: ".
    const TextosTimbre betaTres =
        MontarTimbre(EmpresaTimbre::De(*dm->ZQEmpresa), LinhaRegistro::ComIM, LinhaContato::TresFones);
    EXPECT_EQ(betaTres.Registro, QStringLiteral("CNPJ: 22333444000155  IE:   IM: "));
    // "Fones: " and the blanks after two empty phones and before "E-mail: ".
    EXPECT_EQ(betaTres.Contato,
              QStringLiteral("Fones: ") + QString(8, u' ') + QStringLiteral("E-mail: beta@beta.com"));

    // On the page, the four lines as printed.
    Documento doc(*dm, GrupoLogo::CnpjComoGravado);
    const QString pdf = dir.filePath(QStringLiteral("beta.pdf"));
    doc.impresso.SalvarPdf(*doc.r, pdf);
    const QStringList linhas = linhasPdf(pdf);
    // Four letterhead lines and the body line. The check is fatal so that a short page is not
    // compared any further.
    ASSERT_GE(linhas.size(), 5);
    EXPECT_EQ(linhas.mid(0, 4),
              (QStringList{QStringLiteral("BETA SERVIÇOS ME"), QStringLiteral("CNPJ: 22333444000155 IE:"),
                           QStringLiteral("AV BRASIL, S/N - CAMPINAS/SP CEP: 13000-000"),
                           QStringLiteral("Fone: E-mail: beta@beta.com")}))
        << linhas.join(u'|').toStdString();
}

// Which picture each lookup group prints, over the ini files an installation may have.
TEST_F(ImpressoTest, EachGroupFindsItsLogoOrNone) {
    abrirEmpresa(1);
    const QString geral = logo(QStringLiteral("geral.png"), Qt::red);
    const QString gravado = logo(QStringLiteral("gravado.png"), Qt::green);
    const QString digitos = logo(QStringLiteral("digitos.png"), Qt::blue);
    // The two keys differ only in how the CNPJ is written: with its punctuation, as the company
    // row has it, or reduced to its digits.
    const QString comoGravado = QStringLiteral("LOGOREL_11.222.333/0001-81");
    const QString soDigitos = QStringLiteral("LOGOREL_11222333000181");
    // The three colours are the results expected for the groups CnpjComoGravado, SoDigitos and
    // SoGeral, in that order.
    struct Caso {
        const char* nome;
        std::vector<std::pair<QString, QString>> chaves;
        QColor primeiro, segundo, terceiro; // invalid: no picture
    };
    // A default QColor is invalid, which the check below reads as "no picture, the paper stays
    // white".
    const QColor nenhum;
    // Only the first group falls back to the general key: with LOGOREL alone it prints red, while
    // SoDigitos prints nothing. When its own key exists too, the first group takes that one
    // (green) and SoGeral still takes the general one (red).
    const std::vector<Caso> casos{
        {"nenhuma chave", {}, nenhum, nenhum, nenhum},
        {"só LOGOREL", {{QStringLiteral("LOGOREL"), geral}}, Qt::red, nenhum, Qt::red},
        {"CNPJ como gravado",
         {{comoGravado, gravado}, {QStringLiteral("LOGOREL"), geral}},
         Qt::green,
         nenhum,
         Qt::red},
        {"CNPJ em dígitos", {{soDigitos, digitos}}, nenhum, Qt::blue, nenhum},
        {"as duas chaves", {{comoGravado, gravado}, {soDigitos, digitos}}, Qt::green, Qt::blue, nenhum},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The ini object lives through the whole test, so the keys of the previous case are
        // removed first. Otherwise a leftover LOGOREL would give a later case a picture it does
        // not expect.
        for (const QString& k : {comoGravado, soDigitos, QStringLiteral("LOGOREL")})
            dm->Ini->DeleteKey(QStringLiteral("SECAO"), k);
        for (const auto& [k, v] : c.chaves)
            chave(k, v);
        const std::vector<std::pair<GrupoLogo, QColor>> grupos{{GrupoLogo::CnpjComoGravado, c.primeiro},
                                                               {GrupoLogo::SoDigitos, c.segundo},
                                                               {GrupoLogo::SoGeral, c.terceiro}};
        for (const auto& [grupo, cor] : grupos) {
            Documento doc(*dm, grupo);
            const QString pdf = dir.filePath(QStringLiteral("logo.pdf"));
            doc.impresso.SalvarPdf(*doc.r, pdf);
            // The logo box's centre, on the rendered page (5 mm margin, 30 x 25 mm box).
            const QImage pagina = doc.r->PageImage(0, 100);
            // The centre lies at 5 + 15 = 20 mm across and 5 + 12.5 = 17.5 mm down. At 100 dots
            // per inch that is pixel (78, 68) after truncation.
            const QColor visto = pagina.pixelColor(int(20 * 100 / 25.4), int(17.5 * 100 / 25.4));
            if (cor.isValid())
                EXPECT_EQ(visto, cor) << int(grupo);
            else
                EXPECT_EQ(visto, QColor(Qt::white)) << int(grupo);
            EXPECT_EQ(reporttest::pdfPages(pdf), 1);
        }
    }
}

TEST_F(ImpressoTest, AnUnreadableLogoStopsThePrintoutNamingKeyAndFile) {
    abrirEmpresa(1);
    const QString lixo = dir.filePath(QStringLiteral("lixo.png"));
    {
        // The inner block closes the file, so the text is on disk before the printout tries to
        // read it as a picture.
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é uma imagem");
    }
    const QString ausente = dir.filePath(QStringLiteral("sumiu.png"));
    // Two ways to fail: a path with no file behind it and a file that exists but holds no picture.
    // Both must end in the same kind of error.
    for (const QString& arquivo : {ausente, lixo}) {
        SCOPED_TRACE(arquivo.toStdString());
        chave(QStringLiteral("LOGOREL"), arquivo);
        // Built outside the try block, so adding the letterhead must not throw by itself. The
        // error belongs to the moment the report is saved or shown.
        Documento doc(*dm, GrupoLogo::SoGeral);
        const QString pdf = dir.filePath(QStringLiteral("nao.pdf"));
        // Caught by hand because the message has to be read: it must name both the ini key and the
        // file, so the operator knows what to correct.
        try {
            doc.impresso.SalvarPdf(*doc.r, pdf);
            ADD_FAILURE() << "no error";
        } catch (const ERelatorio& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("LOGOREL"))) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(arquivo)) << e.Message().toStdString();
        }
        // The failure comes before any output: no PDF is left behind, and the preview attempt
        // below throws without reaching the viewer, so previews stays at 0.
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_THROW(doc.impresso.Visualizar(*doc.r), ERelatorio);
        EXPECT_EQ(previews, 0);
    }
    // The watermark's key of the newer quote printouts obeys the same rule.
    chave(QStringLiteral("MARCADAGUA_11222333000181"), ausente);
    // The key written above carries the CNPJ in digits only, although the row stores it with
    // punctuation. LOGOREL still points to the unreadable file, which does not disturb this report
    // because it has no letterhead.
    Impresso orc(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    Report& r = orc.NovoRelatorio(QStringLiteral("Orçamento"));
    r.AddBand(BandType::btTitle, 10)->AddLabel(0, 0, 50, 5, QStringLiteral("ORÇAMENTO"));
    // Asking for the watermark does not fail even though its file is missing. The picture is
    // looked up by Preparar, and again on each call: the same report throws first and succeeds
    // once the key is corrected.
    orc.UsarMarcaDagua(r);
    EXPECT_THROW(orc.Preparar(r), ERelatorio);
    chave(QStringLiteral("MARCADAGUA_11222333000181"), logo(QStringLiteral("marca.png"), Qt::cyan));
    orc.Preparar(r);
    // At 50 dots per inch this pixel is 203.2 mm across and 254 mm down, far below the 10 mm title
    // band, so the colour can only come from the watermark.
    EXPECT_EQ(r.PageImage(0, 50).pixelColor(400, 500), QColor(Qt::cyan));
}

TEST_F(ImpressoTest, TheOutOfRangeMessageShowsOncePerRunThoughThePreviewPreparesAgain) {
    abrirEmpresa(1);
    ScopedScriptedDialogs dialogos;
    // A single answer is queued, enough for the one message the whole run may show.
    dialogos->Answer(mrOk);
    int preparacoes = 0;
    {
        Impresso impresso(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        Report& r = impresso.NovoRelatorio(QStringLiteral("Recibo"));
        ReportBand* b = r.AddBand(BandType::btTitle, 10);
        auto* extenso = b->AddLabel(0, 0, 150, 5, QString());
        // The title band is printed once per preparation, so this handler counts preparations and
        // calls ValorPorExtenso in each of them, as a real receipt would.
        b->OnBeforePrint = [&](ReportBand&, bool&) {
            ++preparacoes;
            extenso->Caption = UntRelServ2::ValorPorExtenso(1000000);
        };
        impresso.Preparar(r);
        // Prepares the report a second time before calling the viewer. That makes two calls with
        // an amount out of range, yet one message.
        impresso.Visualizar(r, QStringLiteral("Recibo 7"));
    }
    EXPECT_EQ(preparacoes, 2);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(previewTitulo, QStringLiteral("Recibo 7"));
    EXPECT_EQ(dialogos->Messages(), QStringList{ForaDoIntervalo});
    // The next printout is a run of its own.
    dialogos->Answer(mrOk);
    {
        // The object is not used directly. Starting another Impresso is enough for the message to
        // show again, which brings the total to two.
        Impresso outro(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
        UntRelServ2::ValorPorExtenso(-1);
    }
    EXPECT_EQ(dialogos->Messages().size(), 2);
}

TEST_F(ImpressoTest, PdfsForTheMailGoIntoTheFolderUnderTheirNamesWithoutPreview) {
    abrirEmpresa(1);
    // A fixed day makes the file names predictable: it is written as day, month and year without
    // separators, 05032025.
    const QDate dia(2025, 3, 5);
    EXPECT_EQ(NomePdf::OrdemServico(123), QStringLiteral("OS123.pdf"));
    EXPECT_EQ(NomePdf::PedidoCompra(45), QStringLiteral("PC45.pdf"));
    EXPECT_EQ(NomePdf::Venda(QStringLiteral("ACME"), 9, dia), QStringLiteral("ACME_9_05032025.pdf"));
    // The order differs between the two: a quote puts its number before the customer, a sale puts
    // the customer first.
    EXPECT_EQ(NomePdf::Orcamento(7, QStringLiteral("ACME"), dia), QStringLiteral("ORC_7_ACME_05032025.pdf"));
    EXPECT_EQ(NomePdf::FichaEmpresa(), QStringLiteral("EMP.pdf"));

    const QString pasta = dir.filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    // Customer names go into file names, and these two hold slashes, backslashes, dots and a
    // colon, which could otherwise point outside the folder or be refused as a name.
    const QStringList nomes{NomePdf::OrdemServico(123), NomePdf::Venda(QStringLiteral("A/../B"), 9, dia),
                            NomePdf::Orcamento(8, QStringLiteral("..\\..\\x:y"), dia)};
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        Documento doc(*dm, GrupoLogo::CnpjComoGravado);
        const QString caminho = NomePdf::Caminho(pasta, nome); // the field's text has no trailing delimiter
        doc.impresso.SalvarPdf(*doc.r, caminho);
        // ArquivoPdf keeps the full path of the saved file, so whoever attaches it does not have
        // to build the name again.
        EXPECT_EQ(doc.impresso.ArquivoPdf, caminho);
        const QFileInfo salvo(caminho);
        EXPECT_TRUE(salvo.exists());
        // The file must sit directly in the folder, neither in a subfolder nor above it.
        EXPECT_EQ(salvo.absoluteDir(), QDir(pasta));
        EXPECT_TRUE(linhasPdf(caminho).contains(QStringLiteral("ACME COMÉRCIO LTDA")));
    }
    // Three documents, three files: no name replaced another and nothing else was written there.
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 3);
    // Each slash becomes an underscore while the dots stay, so "A/../B" turns into "A_.._B" and is
    // a plain name.
    EXPECT_EQ(NomePdf::Caminho(pasta, NomePdf::Venda(QStringLiteral("A/../B"), 9, dia)),
              pasta + QStringLiteral("/A_.._B_9_05032025.pdf"));
    EXPECT_EQ(previews, 0);
}

TEST_F(ImpressoTest, ReportsTakeTheMainWindowsDraftFilterUnlessTheyPrintGraphically) {
    abrirEmpresa(1);
    auto filtro = std::make_shared<talvex::report::ReportDraftFilter>();
    // Set before the reports are created, because NovoRelatorio is where a report takes the
    // filter.
    talvex::report::SetMainDraftFilter(filtro);
    Impresso impresso(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    Report& documento = impresso.NovoRelatorio(QStringLiteral("Documento"));
    // The second argument turns the page to landscape and the last one opts out of the draft
    // filter, so this report prints graphically even while a filter is set.
    Report& grafico = impresso.NovoRelatorio(QStringLiteral("Caixa"), true, Impresso::Filtro::Nenhum);
    // Reports hold the filter weakly, hence the lock(). The filter belongs to whoever created it,
    // here the test.
    EXPECT_EQ(documento.DefaultFilter.lock(), filtro);
    EXPECT_EQ(filtro->DisplayName, QStringLiteral("Filtro para Impressora Matricial"));
    EXPECT_EQ(filtro->Columns, 80);
    EXPECT_FALSE(grafico.DefaultFilter.lock());
    EXPECT_TRUE(grafico.Page.Landscape);
    EXPECT_DOUBLE_EQ(documento.Page.MarginLeft, 5);
    EXPECT_DOUBLE_EQ(documento.Page.MarginBottom, 5);
    // Released by the main window (draft printing turned off): the printouts print graphically.
    talvex::report::SetMainDraftFilter(nullptr);
    // Drops the last owner. The report's weak reference then finds nothing, which also shows that
    // neither SetMainDraftFilter nor the reports keep the filter alive.
    filtro.reset();
    EXPECT_FALSE(documento.DefaultFilter.lock());
    EXPECT_FALSE(impresso.NovoRelatorio(QStringLiteral("Outro")).DefaultFilter.lock());
}

TEST_F(ImpressoTest, ANullDatePrintsBlankAndMoneyInTheBrazilianFormat) {
    abrirEmpresa(1);
    Impresso impresso(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    Report& r = impresso.NovoRelatorio(QStringLiteral("Datas"));
    // Selects constants, so no table is involved. The nulls are cast because the column type, date
    // or timestamp, must be known even without a value.
    TDBQuery& q = impresso.NovaConsulta(
        QStringLiteral(R"(select cast(null as date) as "ENTREGA", date '2025-03-05' as "EMISSAO", )"
                       R"(cast(null as timestamp) as "BAIXA", cast(1234.5 as numeric(15,4)) as "TOTAL")"));
    q.Open();
    // The fields named in the list print as money: numeric 1234.5000 comes out as R$ 1.234,50,
    // with two decimals and Brazilian separators. Other fields keep the format of their type.
    r.DataSource = &impresso.NovaFonte(q, {QStringLiteral("TOTAL")});
    ReportBand* d = r.AddBand(BandType::btDetail, 6);
    d->AddDBText(0, 0, 45, 5, QStringLiteral("ENTREGA"), QStringLiteral("Entrega: "));
    d->AddDBText(50, 0, 45, 5, QStringLiteral("EMISSAO"), QStringLiteral("Emissão: "));
    d->AddDBText(100, 0, 45, 5, QStringLiteral("BAIXA"), QStringLiteral("Baixa: "));
    d->AddDBText(150, 0, 45, 5, QStringLiteral("TOTAL"), QStringLiteral("Total: "));
    const QString pdf = dir.filePath(QStringLiteral("datas.pdf"));
    impresso.SalvarPdf(r, pdf);
    // The four texts share one row, so they form a single line with no '|' in it. The null date
    // and the null timestamp leave only their captions.
    const QString texto = linhasPdf(pdf).join(u'|');
    EXPECT_EQ(texto, QStringLiteral("Entrega: Emissão: 05/03/2025 Baixa: Total: R$ 1.234,50"))
        << texto.toStdString();
}

TEST_F(ImpressoTest, PageFieldsAndUsageEvents) {
    abrirEmpresa(1);
    Impresso impresso(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    Report& r = impresso.NovoRelatorio(QStringLiteral("Lista"));
    // 250 mm of title and 100 mm of summary do not fit together on an A4 sheet, so the summary
    // moves to page 2 and the page fields have a second page to number.
    r.AddBand(BandType::btTitle, 250)->AddLabel(0, 0, 50, 5, QStringLiteral("LISTA"));
    r.AddBand(BandType::btSummary, 100)->AddLabel(0, 0, 50, 5, QStringLiteral("FIM"));
    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    // The current page and the last page are separate fields placed side by side, which read
    // together as "Pag.: 2 - 2".
    impresso.CampoPagina(rodape, 150, 0);
    impresso.CampoUltimaPagina(rodape, 170, 0);
    impresso.CampoData(rodape, 0, 0);
    impresso.CampoHora(rodape, 60, 0);
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    impresso.SalvarPdf(r, pdf);
    const QString p2 = reporttest::pdfText(pdf, 2);
    // The pattern leaves the number of blanks around the dash open, since they come from where the
    // reader finds the two fields and not from a text.
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("Pag\\.: 2 +- ?2")))) << p2.toStdString();
    // Compared with the report's own print time instead of the clock, so a day change during the
    // test makes no difference.
    EXPECT_TRUE(
        p2.contains(QStringLiteral("Emissão: ") + r.PrintDateTime().toString(QStringLiteral("dd/MM/yyyy"))));
    EXPECT_TRUE(p2.contains(QRegularExpression(QStringLiteral("Hora: \\d\\d:\\d\\d:\\d\\d"))));

    QStringList eventos;
    // Records the event and then throws, as an unreachable service would. Registering the use must
    // swallow the error, because it may not stop a printout.
    SetRegistroUso([&](const QString& c, const QString& a, const QString& rotulo) {
        eventos << c + u'/' + a + u'/' + rotulo;
        throw ERelatorio(QStringLiteral("serviço fora do ar"));
    });
    EXPECT_NO_THROW(RegistrarUsoRelatorio(QStringLiteral("Vendas por Período")));
    SetRegistroUso(nullptr);
    // With no callback set, the call does nothing, so the list keeps the one event from before.
    EXPECT_NO_THROW(RegistrarUsoRelatorio(QStringLiteral("Vendas por Período")));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("Relatório/Imprimir/Vendas por Período")});
}

} // namespace

namespace {

// The real preview window over a printout with letterhead, logo, a query's rows and page fields; drawn into
// the screenshot folder when one is given (tests/app/screenshots/take.sh).
TEST_F(ImpressoTest, PreviewWindowShowsThePrintoutWithItsSaveList) {
    abrirEmpresa(1);
    chave(QStringLiteral("LOGOREL_11.222.333/0001-81"),
          logo(QStringLiteral("acme.png"), QColor(30, 90, 160)));
    // Removes the counting viewer installed by SetUp, so that Visualizar opens the real preview
    // window.
    SetVisualizador(nullptr);
    Impresso impresso(*dm->ZConnectionDB, *dm->ZQEmpresa, *dm->Ini);
    Report& r = impresso.NovoRelatorio(QStringLiteral("Pedido de Venda"));
    impresso.AdicionarTimbre(r.AddBand(BandType::btTitle, 26), GrupoLogo::CnpjComoGravado);
    TDBQuery& itens = impresso.NovaConsulta(QStringLiteral(
        R"(select * from (values ('PARAFUSO SEXTAVADO 1/4 X 2', 150.0, 0.35), ('ARRUELA LISA 1/4', 150.0, 0.08), )"
        R"(('PORCA SEXTAVADA 1/4', 150.0, 0.12), ('BROCA AÇO RÁPIDO 6MM', 4.0, 12.9), )"
        R"(('FITA VEDA ROSCA 18MM X 50M', 10.0, 6.45)) as t("DESCRICAO", "QTDE", "VALOR"))"));
    itens.Open();
    // Only VALOR is treated as money. The quantity gets two decimals from its own mask further
    // down.
    r.DataSource = &impresso.NovaFonte(itens, {QStringLiteral("VALOR")});
    ReportBand* cab = r.AddBand(BandType::btColumnHeader, 6);
    cab->AddLabel(0, 0, 120, 5, QStringLiteral("Descrição"));
    cab->AddLabel(120, 0, 30, 5, QStringLiteral("Qtde"))->Alignment = Qt::AlignRight;
    cab->AddLabel(150, 0, 50, 5, QStringLiteral("Valor Unit."))->Alignment = Qt::AlignRight;
    ReportBand* d = r.AddBand(BandType::btDetail, 5);
    d->AddDBText(0, 0, 120, 5, QStringLiteral("DESCRICAO"));
    auto* q = d->AddDBText(120, 0, 30, 5, QStringLiteral("QTDE"));
    q->DisplayMask = QStringLiteral("0.00");
    q->Alignment = Qt::AlignRight;
    d->AddDBText(150, 0, 50, 5, QStringLiteral("VALOR"))->Alignment = Qt::AlignRight;
    // The amount is a constant turned into words once, while the band is being built. It is not
    // summed from the rows.
    r.AddBand(BandType::btSummary, 8)
        ->AddLabel(0, 2, 200, 5, QStringLiteral("Total por extenso: ") + UntRelServ2::ValorPorExtenso(185.7));
    ReportBand* rodape = r.AddBand(BandType::btFooter, 6);
    impresso.CampoData(rodape, 0, 0);
    impresso.CampoPagina(rodape, 170, 0);
    impresso.CampoUltimaPagina(rodape, 185, 0);

    QString titulo;
    QStringList botoes;
    // Queued before Visualizar, which blocks in the dialog's own event loop. The timer fires
    // inside that loop, and the captured locals are still alive then.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        // Without a dialog the lambda leaves titulo empty, and the title check at the end fails.
        if (!dlg)
            return;
        titulo = dlg->windowTitle();
        // Buttons without a menu are skipped, so the list holds just the entries of drop-down
        // buttons, expected to be those of the save list.
        for (QToolButton* b : dlg->findChildren<QToolButton*>())
            if (b->menu())
                for (QAction* a : b->menu()->actions())
                    botoes << a->text();
        // A picture is taken only when the variable names a folder. The page is fitted after the
        // resize, and the events are processed before the grab so that the new layout is painted.
        if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
            dlg->resize(1366, 740);
            if (auto* view = dlg->findChild<QPrintPreviewWidget*>())
                view->fitToWidth();
            QApplication::processEvents();
            dlg->grab().save(
                QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("impresso_preview.png")));
        }
        // Ends the modal loop. Without it Visualizar would wait for a user and the test would
        // never finish.
        dlg->reject();
    });
    impresso.Visualizar(r, QStringLiteral("Pedido de Venda 1021"));
    EXPECT_EQ(titulo, QStringLiteral("Pedido de Venda 1021"));
    EXPECT_EQ(botoes, talvex::ui::PreviewSaveEntries());
}

} // namespace
