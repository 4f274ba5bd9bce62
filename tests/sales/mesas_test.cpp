/*
 * Drives the tables screen through its own buttons and fields against a PostgreSQL test database,
 * and checks the stored rows, the message boxes, the QR codes and the printout. QR codes are not
 * compared as pictures: they are read back with zbar, from a saved image or from the pages of the
 * generated PDF, and the decoded text is compared. The database is shared by the suite and the
 * relevant tables are emptied before each test, while each test builds its own screen on the
 * fixture's connection.
 */
#include "platform/base/dialogs_scripted.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/frame_btns_crud.h"
#include "sales/frm_mesas.h"
#include "sales/mesas.h"
#include "tests/fiscaltables/fiscal_fixture.h"
#include "tests/fiscaltables/screen_driver.h"
#include "tests/platform/report/report_tools.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <gtest/gtest.h>

using talvex::test::digitar;
using talvex::test::FiscalDm;
using talvex::test::TestDatabase;

namespace {

// The text before the new row is read back from the database: the UUID made by the program is
// still in braces.
const QRegularExpression kUuidComChaves(
    QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}\\|MESA 9$"));
// The text after reloading: PostgreSQL returns a UUID without braces, and this is the form a
// printed code carries.
const QRegularExpression
    kUuidDoBanco(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\|MESA 9$"));

class MesasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("mesas")); }
    static void TearDownTestSuite() { s_db.reset(); }
    // Both tables are emptied because rows outlive a test. The printout test counts every code, so
    // a leftover table would make it fail.
    void SetUp() override {
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADAP")"));
        s_db->exec(QStringLiteral(R"(DELETE FROM "PARAM_NF")"));
        fx = std::make_unique<FiscalDm>(*s_db);
    }
    void TearDown() override { fx.reset(); }
    QString um(const QString& sql) { return fx->escalar(sql).toString(); }

    // The codes zbar reads on the printout's pages.
    QStringList codigosImpressos(TFrmMesas& tela) {
        QStringList lidos;
        tela.OnVisualizar = [&](talvex::report::Report& r) {
            const QString pdf = arquivos.write(QStringLiteral("mesas.pdf"), r.PdfData());
            for (int p = 1; p <= reporttest::pdfPages(pdf); ++p)
                for (const QString& l : reporttest::pdfBarcodes(pdf, p, arquivos.path(QString())))
                    lidos << QString(l).remove(QRegularExpression(QStringLiteral("^QR-Code:")));
            texto = reporttest::pdfText(pdf);
        };
        tela.btnImprimir->click();
        // Codes come back in the order the reader finds them, so they are sorted and callers must
        // compare with a sorted list.
        lidos.sort();
        return lidos;
    }

    static std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    ScopedScriptedDialogs dialogos;
    reporttest::Files arquivos;
    QString texto;
};
std::unique_ptr<TestDatabase> MesasTest::s_db;

TEST_F(MesasTest, IncludeEditCancelDeleteFollowTheFrameAndTheQrTextTakesTheDatabasesForm) {
    TFrmMesas tela(*fx->d->ZConnectionDB);
    TFrameBtnsCRUD* b = tela.FrameBtnsCRUD1;
    tela.FrameBtnsCRUD1->spbEditar->click(); // nothing listed: nothing to edit
    EXPECT_EQ(tela.Dados->Lista().State(), TDataSetState::dsBrowse);

    b->spbAdicionar->click();
    EXPECT_EQ(tela.Dados->Lista().State(), TDataSetState::dsInsert);
    EXPECT_TRUE(b->spbSalvar->isEnabled());
    EXPECT_TRUE(b->spbCancelar->isEnabled());
    EXPECT_FALSE(b->spbAdicionar->isEnabled());
    tela.Dados->Lista().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("MESA 9"));
    const QString antes = tela.Dados->TextoQRCode(TTipoQRCode::qrMesa);
    EXPECT_TRUE(kUuidComChaves.match(antes).hasMatch()) << antes.toStdString();
    // 36 characters of UUID plus the two braces.
    EXPECT_EQ(tela.edtUUID->text().size(), 38);

    b->spbSalvar->click();
    EXPECT_EQ(tela.Dados->Lista().State(), TDataSetState::dsBrowse);
    EXPECT_EQ(um(QStringLiteral(R"(SELECT "DESCRICAO" FROM "CADAP")")), QStringLiteral("MESA 9"));
    const QString gravado = um(QStringLiteral(R"(SELECT "CADAP_UUID"::text FROM "CADAP")"));
    // The UUID shown before saving must be the one stored, not a second one generated by the
    // server. Only the braces differ.
    EXPECT_EQ(QLatin1Char('{') + gravado + QLatin1Char('}'), antes.section(QLatin1Char('|'), 0, 0));

    // Reloads the list so that the field holds the database's form of the UUID instead of the one
    // typed in by the program.
    tela.Listar();
    const QString depois = tela.Dados->TextoQRCode(TTipoQRCode::qrMesa);
    EXPECT_TRUE(kUuidDoBanco.match(depois).hasMatch()) << depois.toStdString();
    EXPECT_EQ(depois, gravado + QStringLiteral("|MESA 9"));

    // The bitmap: one pixel a module, four light modules all round.
    tela.GerarQRCode(TTipoQRCode::qrMesa);
    const QImage& qr = tela.QRCodeBitmap;
    ASSERT_FALSE(qr.isNull());
    EXPECT_EQ(qr.width(), qr.height());
    // A QR code's side is 21 modules plus 4 for each further version, and the margin adds 8.
    // Version 2 gives 25 + 8 = 33 pixels, and 33 - 8 - 21 = 4 divides evenly.
    EXPECT_EQ((qr.width() - 8 - 21) % 4, 0); // a QR version's side plus the quiet zone
    // One index serves for columns and rows, which works because the image is square.
    for (int i = 0; i < qr.width(); ++i)
        for (int q = 0; q < 4; ++q) {
            ASSERT_EQ(qr.pixelColor(i, q), Qt::white);
            ASSERT_EQ(qr.pixelColor(q, i), Qt::white);
            ASSERT_EQ(qr.pixelColor(i, qr.height() - 1 - q), Qt::white);
        }
    EXPECT_EQ(qr.pixelColor(4, 4), Qt::black); // the finder pattern's corner
    const QString png = arquivos.path(QStringLiteral("qr.png"));
    // Enlarged eight times for the reader. The default scaling does not smooth, so the modules
    // keep hard edges.
    ASSERT_TRUE(qr.scaled(qr.size() * 8).save(png));
    EXPECT_EQ(QString::fromUtf8(reporttest::run(QStringLiteral("zbarimg"),
                                                {QStringLiteral("--raw"), QStringLiteral("-q"), png}))
                  .trimmed(),
              depois);

    // Edit and cancel leave the row as it was; a typed text that is no UUID is refused with its reason.
    b->spbEditar->click();
    EXPECT_EQ(tela.Dados->Lista().State(), TDataSetState::dsEdit);
    tela.Dados->Lista().FieldByName(QStringLiteral("DESCRICAO")).SetAsString(QStringLiteral("OUTRA"));
    b->spbCancelar->click();
    EXPECT_EQ(tela.Dados->Lista().FieldByName(QStringLiteral("DESCRICAO")).AsString(),
              QStringLiteral("MESA 9"));
    b->spbEditar->click();
    // The server's refusal must leave the dataset in edit state, so that the user can correct the
    // text or cancel. After the cancel the stored UUID is still the first one.
    digitar(tela.edtUUID, QStringLiteral("mesa-sem-uuid"));
    dialogos->Answer(mrOk);
    b->spbSalvar->click();
    ASSERT_EQ(dialogos->Messages().size(), 1);
    EXPECT_TRUE(dialogos->Messages()[0].startsWith(QStringLiteral("Erro ao salvar: ")));
    EXPECT_EQ(tela.Dados->Lista().State(), TDataSetState::dsEdit);
    b->spbCancelar->click();
    EXPECT_EQ(um(QStringLiteral(R"(SELECT "CADAP_UUID"::text FROM "CADAP")")), gravado);

    // Deleting: "no" keeps the row, a refusal of the server is shown, "yes" deletes.
    dialogos->Answer(mrNo);
    b->spbExcluir->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("ATENÇÃO: Confirma exclusão?"));
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "CADAP")")), QStringLiteral("1"));
    // A trigger that refuses every delete stands in for a table still in use, so the screen has to
    // show an error from the server.
    s_db->exec(QStringLiteral("CREATE FUNCTION mesa_em_uso() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$ BEGIN RAISE EXCEPTION 'mesa em uso'; END $$"));
    s_db->exec(QStringLiteral(R"(CREATE TRIGGER mesa_em_uso BEFORE DELETE ON "CADAP" )"
                              "FOR EACH ROW EXECUTE FUNCTION mesa_em_uso()"));
    // Two boxes open in turn: the confirmation takes the yes, the error message the OK.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    b->spbExcluir->click();
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Erro ao excluir: ")));
    EXPECT_TRUE(dialogos->Messages().last().contains(QLatin1String("mesa em uso")));
    // The trigger goes first, because PostgreSQL does not drop a function that a trigger still
    // depends on.
    s_db->exec(QStringLiteral(R"(DROP TRIGGER mesa_em_uso ON "CADAP")"));
    s_db->exec(QStringLiteral("DROP FUNCTION mesa_em_uso()"));
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "CADAP")")), QStringLiteral("1"));
    dialogos->Answer(mrYes);
    b->spbExcluir->click();
    EXPECT_EQ(um(QStringLiteral(R"(SELECT count(*) FROM "CADAP")")), QStringLiteral("0"));
    b->spbExcluir->click(); // nothing left: no question
    // An unused answer would still be pending here. With the list empty, the last message remains
    // the question from the delete before.
    EXPECT_EQ(dialogos->Pending(), 0);
    EXPECT_TRUE(dialogos->Messages().last() == QStringLiteral("ATENÇÃO: Confirma exclusão?"));
}

TEST_F(MesasTest, SearchKeepsAnInjectionAsText) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADAP" ("DESCRICAO", "CADAP_UUID") VALUES )"
                              R"(('VARANDA 1', gen_random_uuid()), ('SALAO 2', gen_random_uuid()), )"
                              R"(('100% SALAO', gen_random_uuid()))"));
    TFrmMesas tela(*fx->d->ZConnectionDB);
    EXPECT_EQ(tela.Dados->Lista().RecordCount(), 3);
    digitar(tela.edtPesquisa, QStringLiteral("salao"));
    // The field turns typed text into capitals, so "salao" finds both rows containing SALAO.
    EXPECT_EQ(tela.edtPesquisa->text(), QStringLiteral("SALAO"));
    EXPECT_EQ(tela.Dados->Lista().RecordCount(), 2);
    digitar(tela.edtPesquisa, QStringLiteral("100%"));
    EXPECT_EQ(tela.Dados->Lista().RecordCount(), 1);
    // Put into the SQL unescaped, this text would make the condition true and list all three rows.
    // As a value it matches no description.
    digitar(tela.edtPesquisa, QStringLiteral("' OR ''='"));
    EXPECT_EQ(tela.Dados->Lista().RecordCount(), 0);
}

TEST_F(MesasTest, PrintoutCarriesEveryTableAndEachPadOnceWhateverTheInvoiceParameters) {
    // Fixed UUIDs, so that the text of each printed code is known in advance.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADAP" ("DESCRICAO", "CADAP_UUID") VALUES )"
                              R"(('MESA 1', '6f1c2b9e-0d5a-4c3e-9b7a-1a2b3c4d5e6f'), )"
                              R"(('MESA 2', 'a0b1c2d3-e4f5-4a6b-8c7d-9e0f1a2b3c4d'))"));
    // Two parameter rows used to print the pads twice.
    s_db->exec(QStringLiteral(R"(INSERT INTO "PARAM_NF" ("CODPARAM") VALUES (1), (2))"));
    TFrmMesas tela(*fx->d->ZConnectionDB);
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela.resize(900, 560);
        tela.show();
        tela.GerarQRCode(TTipoQRCode::qrMesa);
        QApplication::processEvents();
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("mesas.png")));
    }
    digitar(tela.edtDe, QStringLiteral("5a"));
    // Letters are dropped while typing and only the digit stays.
    EXPECT_EQ(tela.edtDe->text(), QStringLiteral("5"));
    digitar(tela.edtAte, QStringLiteral("7"));
    const QStringList mesas{QStringLiteral("6f1c2b9e-0d5a-4c3e-9b7a-1a2b3c4d5e6f|MESA 1"),
                            QStringLiteral("a0b1c2d3-e4f5-4a6b-8c7d-9e0f1a2b3c4d|MESA 2")};
    QStringList todos = mesas + QStringList{QStringLiteral("COMANDA|5"), QStringLiteral("COMANDA|6"),
                                            QStringLiteral("COMANDA|7")};
    // Needed because capitals sort between digits and small letters: the COMANDA codes fall
    // between the UUID starting with 6 and the one starting with a.
    todos.sort();
    EXPECT_EQ(codigosImpressos(tela), todos);
    for (const char* rotulo : {"COMANDA 5", "COMANDA 6", "COMANDA 7", "MESA 1", "MESA 2"})
        EXPECT_EQ(texto.count(QLatin1String(rotulo)), 1) << rotulo;

    struct Faixa {
        const char *de, *ate;
    };
    // A reversed range and a range with either end empty print no pads and raise no error; the
    // tables are still printed. The list mesas is already in sorted order, so it can be compared
    // directly.
    for (const Faixa f : {Faixa{"7", "5"}, Faixa{"5", ""}, Faixa{"", "7"}}) {
        digitar(tela.edtDe, QString::fromLatin1(f.de));
        digitar(tela.edtAte, QString::fromLatin1(f.ate));
        EXPECT_EQ(codigosImpressos(tela), mesas) << f.de << ".." << f.ate;
        EXPECT_FALSE(texto.contains(QLatin1String("COMANDA")));
    }
}

} // namespace
