/*
 * Drives the data-aware grid, the editors and the error messages against a real PostgreSQL table
 * by sending the widgets the key, mouse and focus events a user would cause. Typing puts the
 * dataset in edit state, leaving an editor checks its text, and the post writes the row; a refused
 * value stays pending and makes the post raise. Error texts have column names replaced by the
 * labels bound to the editors. The database is created once, each test has its own connection and
 * queries, and the teardown's rollback undoes what a test posted, so later tests find the seed
 * rows.
 */
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/mensagem_erro.h"
#include "platform/ui/regras_coluna.h"
#include "test_db.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The key code is 0 and the character travels in the event's text, which is what Qt's text editors
// insert. The event goes straight to the widget given, so typing works whether or not it has the
// focus.
void typeText(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// The reverse of typeText: a key code and modifiers with no text, for keys that act as commands,
// such as Ctrl+L or Delete.
void pressKey(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
}

// visualRect answers in viewport coordinates, and an item view takes its mouse events there, so
// both events go to the viewport and not to the grid. The grid must be shown and have rows first,
// or there is no rectangle to aim at. The release reports no button held, since the left one is
// already up by then.
void clickRow(TDBGrid& grid, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QRect r = grid.visualRect(grid.model()->index(row, 0));
    const QPoint p = r.center();
    QMouseEvent press(QEvent::MouseButtonPress, p, grid.viewport()->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, mods);
    QApplication::sendEvent(grid.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, grid.viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, mods);
    QApplication::sendEvent(grid.viewport(), &release);
}

} // namespace

class DbWidgetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db = new talvex::test::TestDatabase(QStringLiteral("widgets"));
        db->exec(QStringLiteral(
            "CREATE TABLE \"CIDADE\" (\"CODCIDADE\" integer PRIMARY KEY, \"DESCRICAO\" varchar(40))"));
        db->exec(
            QStringLiteral("INSERT INTO \"CIDADE\" VALUES (1, 'Curitiba'), (2, 'Londrina'), (3, 'Maringá')"));
        db->exec(QStringLiteral("CREATE TABLE \"CLIENTE\" (\"CODCLI\" integer PRIMARY KEY, \"NOME\" "
                                "varchar(60), \"CEP\" varchar(9), "
                                "\"LIMITE\" numeric(15,2), \"ATIVO\" char(1), \"CODCIDADE\" integer, "
                                "\"NASC\" date, \"OBS\" text)"));
        // The rows are picked for their differences: client 2 has a fractional limit and a null
        // birth date, client 3 a limit of zero and no city, client 4 a null limit. 'S' and 'N'
        // alternate, so neighbouring rows differ in ATIVO. Many expected values below come from
        // here, such as 100 for client 1.
        db->exec(QStringLiteral(
            "INSERT INTO \"CLIENTE\" VALUES (1, 'ANA', '80000-000', 100, 'S', 1, '1990-01-02', "
            "NULL), (2, 'BRUNO', NULL, 2500.5, 'N', 2, NULL, 'linha 1'), (3, 'CARLA', NULL, 0, 'S', "
            "NULL, NULL, NULL), (4, 'DAVI', NULL, NULL, 'N', 3, NULL, NULL)"));
    }
    static void TearDownTestSuite() {
        delete db;
        db = nullptr;
    }
    void SetUp() override {
        conn = std::make_unique<TDBConnection>();
        conn->HostName = db->server().host;
        conn->Port = db->server().port;
        conn->User = db->server().user;
        conn->Password = db->server().password;
        conn->Database = db->name();
        conn->Connect();
        clientes = std::make_unique<TDBQuery>(conn.get());
        // The order is part of the tests: grid row n holds client n + 1, so row 1 is BRUNO, code
        // 2. The cities below are sorted by name, which here matches their codes, so list index 2
        // is Maringá, code 3.
        clientes->SQL.SetText(QStringLiteral("SELECT * FROM \"CLIENTE\" ORDER BY \"CODCLI\""));
        cidades = std::make_unique<TDBQuery>(conn.get());
        cidades->SQL.SetText(QStringLiteral("SELECT * FROM \"CIDADE\" ORDER BY \"DESCRICAO\""));
        source = std::make_unique<TDataSource>(clientes.get());
        listSource = std::make_unique<TDataSource>(cidades.get());
    }
    void TearDown() override { conn->Rollback(); }

    static talvex::test::TestDatabase* db;
    // The queries hold the connection's pointer and the sources hold the queries', so they are
    // declared in that order and destroyed in the reverse one. Windows are locals of the tests and
    // are gone before any of these.
    std::unique_ptr<TDBConnection> conn;
    std::unique_ptr<TDBQuery> clientes, cidades;
    std::unique_ptr<TDataSource> source, listSource;
};

talvex::test::TestDatabase* DbWidgetsTest::db = nullptr;

// Follows one record through the whole cycle: shown after a click in the grid, edited in seven
// kinds of editor, posted, and read back with SQL. It then covers emptied values, a refused value
// and a source without auto-edit. The stages build on each other, since each starts from the row
// and state the previous one left.
TEST_F(DbWidgetsTest, GridAndEditorsEditPostAndReadTheRowBack) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* grid = new TDBGrid;
    auto* nome = new TDBEdit;
    auto* cep = new TDBEdit;
    auto* limite = new TDBNumericEdit;
    auto* ativo = new TDBCheckBox(QStringLiteral("Ativo"));
    auto* cidade = new TDBLookupComboBox;
    auto* nasc = new TDBDateEdit;
    auto* obs = new TDBMemo;
    // The list's type is spelled out because the pointers have different classes and none could be
    // deduced. The layout hands each widget to the window, which deletes them all.
    for (QWidget* w : std::initializer_list<QWidget*>{grid, nome, cep, limite, ativo, cidade, nasc, obs})
        layout->addWidget(w);
    grid->SetDataSource(source.get());
    nome->SetDataSource(source.get());
    nome->SetDataField(QStringLiteral("NOME"));
    // The mask supplies the hyphen, so the eight digits typed later, 86010120, come out as
    // 86010-120, nine characters, exactly what the varchar(9) column takes.
    cep->SetEditMask(QStringLiteral("99999-999;_"));
    cep->SetDataSource(source.get());
    cep->SetDataField(QStringLiteral("CEP"));
    limite->SetDataSource(source.get());
    limite->SetDataField(QStringLiteral("LIMITE"));
    ativo->SetValues(QStringLiteral("S"), QStringLiteral("N"));
    ativo->SetDataSource(source.get());
    ativo->SetDataField(QStringLiteral("ATIVO"));
    cidade->SetListSource(listSource.get());
    // The lookup joins two datasets: the key field is matched in the city list against the
    // client's own CODCIDADE, and the list field is what the user sees. For BRUNO the key 2 shows
    // as Londrina.
    cidade->SetKeyField(QStringLiteral("CODCIDADE"));
    cidade->SetListField(QStringLiteral("DESCRICAO"));
    cidade->SetDataSource(source.get());
    cidade->SetDataField(QStringLiteral("CODCIDADE"));
    nasc->SetDataSource(source.get());
    nasc->SetDataField(QStringLiteral("NASC"));
    obs->SetDataSource(source.get());
    obs->SetDataField(QStringLiteral("OBS"));
    window.resize(800, 700);
    window.show();

    cidades->Open();
    clientes->Open();
    clientes->FieldByName(QStringLiteral("LIMITE")).DisplayFormat = QStringLiteral("#,##0.00");
    clientes->FieldByName(QStringLiteral("NOME")).DisplayLabel = QStringLiteral("Nome");
    clientes->Refresh();
    ASSERT_EQ(grid->model()->rowCount(), 4);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // Model columns follow the table's, counted from 0: 1 is NOME and 3 is LIMITE. The stored
    // 2500.5 under the format set above reads 2.500,50, with the dot for thousands and the comma
    // for decimals.
    EXPECT_EQ(grid->model()->index(1, 3).data().toString(), QStringLiteral("2.500,50"));
    EXPECT_EQ(cidade->count(), 3);

    // Clicking the second row moves the cursor and the editors show that row.
    clickRow(*grid, 1);
    EXPECT_EQ(clientes->RecNo(), 2);
    EXPECT_EQ(nome->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(limite->text(), QStringLiteral("2.500,50"));
    EXPECT_FALSE(ativo->isChecked());
    EXPECT_EQ(cidade->currentText(), QStringLiteral("Londrina"));
    EXPECT_TRUE(nasc->IsEmpty());
    EXPECT_EQ(obs->toPlainText(), QStringLiteral("linha 1"));
    EXPECT_EQ(clientes->State(), TDataSetState::dsBrowse);

    // Typing puts the dataset in edit mode; nothing reaches the fields before the post.
    nome->setFocus();
    nome->selectAll();
    typeText(nome, QStringLiteral("BRUNO SOUZA"));
    EXPECT_EQ(clientes->State(), TDataSetState::dsEdit);
    EXPECT_EQ(clientes->FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("BRUNO"));
    limite->selectAll();
    typeText(limite, QStringLiteral("1.234,5"));
    // BRUNO has no postal code, so the masked editor is blank, and the digits have to start at its
    // first position.
    cep->setCursorPosition(0);
    typeText(cep, QStringLiteral("86010120"));
    ativo->click();
    // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
    // sent by hand after the index is set. Index 2 is Maringá, hence the 3 in the row read back.
    cidade->setCurrentIndex(2);
    emit cidade->activated(2); // the user's choice in the list
    nasc->setDate(QDate(2001, 9, 30));
    obs->selectAll();
    obs->insertPlainText(QStringLiteral("linha 1\nlinha 2"));
    clientes->Post();

    EXPECT_EQ(clientes->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), QStringLiteral("BRUNO SOUZA"));
    EXPECT_EQ(limite->text(), QStringLiteral("1.234,50"));
    // The query runs on the connection that posted, so it sees the row without a commit. concat_ws
    // skips nulls, so a column that was not written would shorten the text and fail the
    // comparison. The limit typed as 1.234,5 comes back as 1234.50 because the column keeps two
    // decimals.
    auto back = conn->ExecSQLScalar(QStringLiteral(
        "SELECT concat_ws('|', \"NOME\", \"CEP\", \"LIMITE\", \"ATIVO\", \"CODCIDADE\", \"NASC\", \"OBS\") "
        "FROM \"CLIENTE\" WHERE \"CODCLI\" = 2"));
    EXPECT_EQ(back.toString(),
              QStringLiteral("BRUNO SOUZA|86010-120|1234.50|S|3|2001-09-30|linha 1\nlinha 2"));

    // Ctrl+L empties the lookup, Delete empties the date; both post as nulls.
    cidade->setFocus();
    pressKey(cidade, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(cidade->currentIndex(), -1);
    EXPECT_EQ(clientes->State(), TDataSetState::dsEdit);
    pressKey(nasc, Qt::Key_Delete);
    EXPECT_TRUE(nasc->IsEmpty());
    clientes->Post();
    EXPECT_TRUE(conn->ExecSQLScalar(QStringLiteral("SELECT \"CODCIDADE\" IS NULL AND \"NASC\" IS NULL FROM "
                                                   "\"CLIENTE\" WHERE \"CODCLI\" = 2"))
                    .toBool());

    // An editor left with a value the field refuses keeps it pending: the post raises.
    clientes->First();
    EXPECT_EQ(nome->text(), QStringLiteral("ANA"));
    QString refused;
    // Setting OnError sends the refusal to this variable, so no message box has to be answered
    // here.
    nasc->Binding().OnError = [&](const QString& m) { refused = m; };
    limite->Binding().OnError = [&](const QString& m) { refused = m; };
    limite->selectAll();
    // Two decimal commas make no number, so this text can be typed but not converted.
    typeText(limite, QStringLiteral("1,2,3"));
    limite->clearFocus();
    // clearFocus sends a focus-out just when the widget really has the focus, which depends on the
    // window being active. The event sent by hand makes the editor run its check in either case.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(limite, &out);
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_THROW(clientes->Post(), EDatabaseError);
    // Cancel drops the refused text along with the edit, and the editor returns to the stored 100
    // as 100,00.
    clientes->Cancel();
    EXPECT_EQ(limite->text(), QStringLiteral("100,00"));

    // Without auto-edit the editors are read-only until the dataset is edited.
    source->AutoEdit = false;
    clientes->Next();
    EXPECT_TRUE(nome->isReadOnly());
    clientes->Edit();
    EXPECT_FALSE(nome->isReadOnly());
    clientes->Cancel();
}

// The model keeps the selection in the order of the clicks and ties it to records, not to row
// positions. That is why the expected rows change after the sort while the selected clients stay
// the same.
TEST_F(DbWidgetsTest, ModelKeepsSelectionOrderFollowsTheCursorAndColoursRows) {
    TDBGrid grid;
    grid.SetDataSource(source.get());
    grid.SetMultiSelect(true);
    grid.resize(600, 400);
    grid.show();
    clientes->Open();
    TDataSetModel* model = grid.Model();
    // The callback fills in the colours of a row or leaves them alone. BRUNO, with 'N', gets red;
    // ANA, with 'S', is left untouched, and the model then returns no background at all, so the
    // view's default applies.
    model->OnRowColors = [&](int row, QColor& bg, QColor& fg) {
        if (clientes->ValueAt(row, QStringLiteral("ATIVO")).toString() == QLatin1String("N")) {
            bg = Qt::red;
            fg = Qt::white;
        }
    };
    EXPECT_EQ(model->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model->index(0, 0).data(Qt::BackgroundRole).isValid());
    // Just the right-alignment bit is compared, so a vertical flag in the same value does not
    // matter.
    EXPECT_EQ(model->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    EXPECT_EQ(model->index(1, 3).data().toString(), QStringLiteral("2500,50")) << "no format: decimal comma";

    clickRow(grid, 3, Qt::ControlModifier);
    clickRow(grid, 0, Qt::ControlModifier);
    clickRow(grid, 2, Qt::ControlModifier);
    // Click order, not row order: a sorted selection would give 0, 2, 3. The second click on row 0
    // takes it out without disturbing the other two.
    EXPECT_EQ(model->SelectedRows(), QList<int>({3, 0, 2}));
    clickRow(grid, 0, Qt::ControlModifier); // unselects
    EXPECT_EQ(model->SelectedRows(), QList<int>({3, 2}));
    QList<int> codes;
    // Bookmarks come in the same order as the selected rows, so rows 3 and 2 lead to clients 4 and
    // 3. The loop moves the dataset's cursor and leaves it on client 3.
    for (int b : model->SelectedBookmarks()) {
        clientes->GotoBookmark(b);
        codes << clientes->FieldByName(QStringLiteral("CODCLI")).AsInteger();
    }
    EXPECT_EQ(codes, QList<int>({4, 3}));

    // The grid's current row follows the cursor, and the selection survives a re-sort.
    clientes->Locate(QStringLiteral("CODCLI"), 2);
    EXPECT_EQ(grid.currentIndex().row(), 1);
    // Descending order puts the clients at 4, 3, 2, 1. The cursor stays on client 2, which moves
    // from row 1 to row 2, and the selected clients 4 and 3 are now rows 0 and 1, still in click
    // order.
    clientes->SetIndexFieldNames(QStringLiteral("CODCLI:D"));
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(model->SelectedRows(), QList<int>({0, 1}));
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 2);

    // Typing into a cell edits the record; a refused value is reported, not lost silently.
    QString error;
    QObject::connect(model, &TDataSetModel::EditError, [&](const QString& m) { error = m; });
    // After the sort row 0 is client 4, whose limit was null. The comma is read as the decimal
    // sign, so 12,5 is stored as 12.50.
    EXPECT_TRUE(model->setData(model->index(0, 3), QStringLiteral("12,5")));
    EXPECT_EQ(clientes->State(), TDataSetState::dsEdit);
    // Column 0 is the integer key, which cannot hold a letter. The refusal comes back as false
    // plus the EditError signal, and the edit begun by the previous call survives it, so the post
    // below still writes the limit.
    EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("x")));
    EXPECT_FALSE(error.isEmpty());
    clientes->Post();
    EXPECT_EQ(conn->ExecSQLScalar(QStringLiteral("SELECT \"LIMITE\" FROM \"CLIENTE\" WHERE \"CODCLI\" = 4"))
                  .toString(),
              QStringLiteral("12.50"));
    clientes->Close();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(model->SelectedBookmarks().isEmpty());
}

// What an operator can type wrong: each refused value is named by the editor's label when the focus leaves,
// stays pending so the post refuses it too, and nothing reaches the row.
TEST_F(DbWidgetsTest, BadValuesAreRefusedNamingTheLabelAndNothingIsStored) {
    // One refusal per row: the label on the form, the column bound, the text typed and the full
    // message expected. The colon belongs to the label and is gone from the message.
    struct Caso {
        const char* rotulo;
        const char* campo;
        const char* digitado;
        const char* mensagem;
    };
    // Each case fails for a different reason. -25,90 is a valid number but negative, 1x0 is not a
    // number for an integer column, and the 40 digits would fit NOME's 60 characters, so the
    // telephone rule alone can refuse them.
    const Caso casos[] = {
        {"Preço Venda:", "LIMITE", "-25,90", "O campo Preço Venda não aceita valor negativo."},
        {"Estoque:", "CODCIDADE", "1x0", "O campo Estoque aceita apenas números."},
        {"Telefone 1:", "NOME", "4133334444123456789012345678901234567890",
         "O campo Telefone 1 aceita um telefone com DDD: 10 ou 11 dígitos, como (41) 3333-4444 ou (41) "
         "99999-8888."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo);
        ScopedScriptedDialogs dialogos;
        QWidget janela;
        auto* form = new QFormLayout(&janela);
        auto* editor = new TDBEdit;
        auto* outro = new TDBEdit;
        form->addRow(QString::fromUtf8(c.rotulo), editor);
        form->addRow(QStringLiteral("CEP:"), outro);
        editor->Binding().Rotulo = QString::fromUtf8(c.rotulo);
        editor->Binding().PermiteNegativo = false;
        // An empty string means accepted. The rule is installed on each editor but acts just in
        // the NOME case, so the other two messages come from the built-in checks. It captures the
        // loop's case by reference, which holds because the editor dies with the window at the end
        // of the same pass.
        editor->Binding().Validar = [&](const QString& t, const QString& r) {
            return QLatin1String(c.campo) == QLatin1String("NOME") ? RecusaTelefone(t, r) : QString();
        };
        editor->SetDataSource(source.get());
        editor->SetDataField(QString::fromLatin1(c.campo));
        outro->SetDataSource(source.get());
        outro->SetDataField(QStringLiteral("CEP"));
        clientes->Open();
        clientes->First();
        janela.show();
        QApplication::setActiveWindow(&janela);
        // A QLineEdit drops characters typed beyond its maximum length, so the limit is raised
        // after the column is bound to let the text reach the check whole.
        editor->setMaxLength(200);
        editor->setFocus();
        editor->selectAll();
        typeText(editor, QString::fromUtf8(c.digitado));
        // The answer is queued before the focus leaves, since the message box opens while
        // sendEvent is still running.
        dialogos->Answer(mrOk);
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(editor, &saida);
        ASSERT_EQ(dialogos->Messages(), QStringList{QString::fromUtf8(c.mensagem)});
        // The message has been shown and dismissed, yet the value is still pending, so the post
        // raises instead of writing the old value as if nothing had been typed.
        EXPECT_THROW(clientes->Post(), EDatabaseError);
        clientes->Cancel();
        clientes->Close();
        EXPECT_EQ(
            conn->ExecSQLScalar(QStringLiteral("SELECT \"LIMITE\" FROM \"CLIENTE\" WHERE \"CODCLI\" = 1"))
                .toDouble(),
            100.0);
    }
    // A phone with its area code is accepted, masked or not.
    EXPECT_TRUE(RecusaTelefone(QStringLiteral("(41) 99999-8888"), QStringLiteral("Celular")).isEmpty());
    EXPECT_TRUE(RecusaTelefone(QStringLiteral("4133334444"), QStringLiteral("Celular")).isEmpty());
    // Eight digits lack the area code. The two numbers above have 11 and 10 digits once the
    // punctuation is left out.
    EXPECT_FALSE(RecusaTelefone(QStringLiteral("3333-4444"), QStringLiteral("Celular")).isEmpty());

    // An editable list keeps a text longer than its column (CEP is varchar(9)) and refuses it on leaving.
    clientes->Open();
    TDBComboBox lista;
    lista.setEditable(true);
    lista.Binding().Rotulo = QStringLiteral("CEP:");
    lista.SetDataSource(source.get());
    lista.SetDataField(QStringLiteral("CEP"));
    lista.show();
    lista.lineEdit()->selectAll();
    // The text of an editable combo lives in its inner line edit, so the keys go there, while the
    // focus-out below goes to the combo itself, where the check is expected. All 40 characters
    // must still be there before it, which shows that nothing was cut.
    typeText(lista.lineEdit(), QString(40, QLatin1Char('1')));
    EXPECT_EQ(lista.currentText(), QString(40, QLatin1Char('1')));
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(&lista, &saida);
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("O campo CEP aceita no máximo 9 caracteres.")});
    clientes->Cancel();
}

// Errors of the server and of the datasets are told in Portuguese with the screen's label; the server's own
// text is left for the log.
TEST_F(DbWidgetsTest, ServerErrorsBecomeMessagesNamingTheLabel) {
    QWidget tela;
    auto* form = new QFormLayout(&tela);
    auto* cep = new TDBEdit;
    auto* nome = new TDBEdit;
    form->addRow(QStringLiteral("CEP:"), cep);
    form->addRow(QStringLiteral("Nome:"), nome);
    cep->Binding().Rotulo = QStringLiteral("CEP:");
    nome->Binding().Rotulo = QStringLiteral("Nome:");
    cep->SetDataSource(source.get());
    cep->SetDataField(QStringLiteral("CEP"));
    nome->SetDataSource(source.get());
    nome->SetDataField(QStringLiteral("NOME"));
    clientes->Open();

    // Runs a statement that should fail and returns what the user would read. PostgreSQL refuses
    // further statements in a transaction that has failed, so the rollback is needed before the
    // next call. A statement that is accepted returns a marker that matches none of the expected
    // texts, so it fails the test too.
    const auto servidor = [&](const QString& sql) -> QString {
        try {
            conn->ExecSQL(sql);
        } catch (const EDatabaseError& e) {
            conn->Rollback();
            return talvex::ui::MensagemDoErro(e, &tela);
        }
        return QStringLiteral("<aceito>");
    };
    // The editor holds what the server refused as too long.
    cep->setMaxLength(40);
    cep->setText(QStringLiteral("80000-0001234"));
    EXPECT_EQ(
        servidor(QStringLiteral("UPDATE \"CLIENTE\" SET \"CEP\" = '80000-0001234' WHERE \"CODCLI\" = 1")),
        QStringLiteral("O campo CEP aceita no máximo 9 caracteres."));
    // No editor is bound to CODCLI, so there is no label to use and the column's own name appears
    // in the message.
    EXPECT_EQ(servidor(QStringLiteral("INSERT INTO \"CLIENTE\" (\"CODCLI\", \"NOME\") VALUES (NULL, 'X')")),
              QStringLiteral("Preencha o campo CODCLI."));
    // Code 1 already belongs to ANA, so the primary key refuses the insert.
    EXPECT_TRUE(servidor(QStringLiteral("INSERT INTO \"CLIENTE\" (\"CODCLI\", \"NOME\") VALUES (1, 'X')"))
                    .startsWith(QStringLiteral("Já existe um cadastro com est")));
    // The cast fails before any row is touched. The message must quote the value that was refused
    // but carry none of the server's English.
    const QString numero =
        servidor(QStringLiteral("UPDATE \"CLIENTE\" SET \"LIMITE\" = '1x0'::numeric WHERE \"CODCLI\" = 1"));
    EXPECT_TRUE(numero.contains(QStringLiteral("1x0"))) << numero.toStdString();
    EXPECT_FALSE(numero.contains(QStringLiteral("invalid"))) << numero.toStdString();

    // The dataset layer's refusal of a typed number.
    EXPECT_EQ(talvex::ui::MensagemDoErro(
                  EDatabaseError(QStringLiteral("'1x0' is not a valid numeric value for NOME")), &tela),
              QStringLiteral("O campo Nome aceita apenas números."));
    // Other errors keep their own text.
    EXPECT_EQ(talvex::ui::MensagemDoErro(ERUVeException(QStringLiteral("Informe o CPF!")), &tela),
              QStringLiteral("Informe o CPF!"));
}

// Whatever screen shows an error, and with whatever words around it, the message box tells the server's and
// the dataset layer's errors in Portuguese naming the label; the program's own Portuguese refusals keep their
// text without the server's severity and code.
TEST_F(DbWidgetsTest, EveryMessageBoxTellsDatabaseErrorsInTheUsersWords) {
    QWidget tela;
    auto* form = new QFormLayout(&tela);
    auto* cep = new TDBEdit;
    form->addRow(QStringLiteral("CEP:"), cep);
    cep->Binding().Rotulo = QStringLiteral("CEP:");
    cep->SetDataSource(source.get());
    cep->SetDataField(QStringLiteral("CEP"));
    clientes->Open();
    tela.show();
    // ShowMessage receives a text and no window, so the screen with the labels has to be shown and
    // active when the box opens.
    QApplication::setActiveWindow(&tela);
    cep->setFocus();
    cep->setMaxLength(40);
    cep->setText(QStringLiteral("80000-0001234"));
    // Unlike the helper of the previous test, this one returns the raw text of the exception, as a
    // screen would paste it into its own message. The rollback is needed for the same reason.
    const auto erro = [&](const QString& sql) -> QString {
        try {
            conn->ExecSQL(sql);
        } catch (const EDatabaseError& e) {
            conn->Rollback();
            return e.Message();
        }
        return QString();
    };
    // The texts are produced while this table is built, so the database errors have already
    // happened when the first box opens. The cases are a server error behind a screen's prefix,
    // which must be kept, a Portuguese text raised by SQL, an error with no friendlier wording,
    // which shows its code 22012, a conversion error, and a plain text that passes unchanged.
    const struct {
        QString mostrado, esperado;
    } casos[] = {
        {QStringLiteral("Erro ao salvar: ") +
             erro(QStringLiteral("UPDATE \"CLIENTE\" SET \"CEP\" = '80000-0001234' WHERE \"CODCLI\" = 1")),
         QStringLiteral("Erro ao salvar: O campo CEP aceita no máximo 9 caracteres.")},
        {erro(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'A numeração só avança.' USING ERRCODE = '42501'; "
                             "END $$")),
         QStringLiteral("A numeração só avança.")},
        {erro(QStringLiteral("SELECT 1/0")),
         QStringLiteral("O banco de dados recusou a operação (código 22012). O registro do programa traz os "
                        "detalhes para o suporte.")},
        {QStringLiteral("Erro: '1x0' is not a valid numeric value for CEP"),
         QStringLiteral("Erro: O campo CEP aceita apenas números.")},
        {QStringLiteral("Informe o CPF!"), QStringLiteral("Informe o CPF!")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado.toStdString());
        ScopedScriptedDialogs dialogos;
        dialogos->Answer(mrOk);
        ShowMessage(c.mostrado);
        EXPECT_EQ(dialogos->Messages(), QStringList{c.esperado});
    }
    clientes->Close();
}

// An editor follows its column: a money column refuses a negative value, and without a rule of the screen a
// phone column a number of the wrong shape.
TEST_F(DbWidgetsTest, EditorsFollowTheirColumnsRules) {
    // The rule goes by the column's name alone, with no dataset involved. ESTOQUE takes a negative
    // and ESTOQUE_MINIMO does not, so a match on the first word would not be enough.
    const struct {
        const char* coluna;
        bool negativo;
    } negativos[] = {{"VALORF", false},         {"PRECO_VENDA", false},
                     {"ITEMVEN_QTDE", false},   {"VALOR_CUSTO_MEDIO", false},
                     {"ESTOQUE_MINIMO", false}, {"LIMITE", false},
                     {"ESTOQUE", true},         {"SALDO_ANTERIOR", true},
                     {"MARGEM_LUCRO", true},    {"CODCIDADE", true}};
    for (const auto& n : negativos)
        EXPECT_EQ(talvex::ui::ColunaAceitaNegativo(QString::fromLatin1(n.coluna)), n.negativo) << n.coluna;
    // A digit or an underscore may follow TEL, as in TEL2 and TEL_COMERCIAL. The names in the next
    // loop hold the same three letters inside or at the start of another word and must not count.
    for (const char* c : {"TEL", "TEL2", "TEL_COMERCIAL", "TELEFONE", "FONE", "CELULAR", "FAX"})
        EXPECT_TRUE(talvex::ui::ColunaDeTelefone(QString::fromLatin1(c))) << c;
    for (const char* c : {"TELA", "HOTEL", "ESTEL", "NOME"})
        EXPECT_FALSE(talvex::ui::ColunaDeTelefone(QString::fromLatin1(c))) << c;

    // With no rule of the screen, "LIMITE" refuses -5 and a code takes it.
    const struct {
        const char* coluna;
        const char* rotulo;
        bool aceita;
    } editores[] = {{"LIMITE", "Limite:", false}, {"CODCIDADE", "Cidade:", true}};
    for (const auto& c : editores) {
        SCOPED_TRACE(c.coluna);
        ScopedScriptedDialogs dialogos;
        QWidget janela;
        auto* form = new QFormLayout(&janela);
        auto* editor = new TDBNumericEdit;
        form->addRow(QString::fromLatin1(c.rotulo), editor);
        editor->Binding().Rotulo = QString::fromLatin1(c.rotulo);
        editor->SetDataSource(source.get());
        editor->SetDataField(QString::fromLatin1(c.coluna));
        clientes->Open();
        const double antes = clientes->FieldByName(QString::fromLatin1(c.coluna)).AsFloat();
        janela.show();
        QApplication::setActiveWindow(&janela);
        editor->setFocus();
        editor->selectAll();
        typeText(editor, QStringLiteral("-5"));
        // An answer is queued just for the case that opens a box; the accepted one must show none,
        // which the empty list below checks.
        if (!c.aceita)
            dialogos->Answer(mrOk);
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(editor, &saida);
        EXPECT_EQ(dialogos->Messages(),
                  c.aceita ? QStringList{}
                           : QStringList{QStringLiteral("O campo Limite não aceita valor negativo.")});
        // Leaving the editor is what moves an accepted value into the field, so -5 is there before
        // any post. The refused one leaves the 100 read at the start. Cancel then discards the
        // edit, so neither case writes to the table.
        EXPECT_EQ(clientes->FieldByName(QString::fromLatin1(c.coluna)).AsFloat(), c.aceita ? -5.0 : antes);
        clientes->Cancel();
        clientes->Close();
    }
}

// What the operator typed is kept or refused, never changed: letters in a number, a text longer than its
// column (pasted, not cut), a date that does not exist in a text box and in a date editor (not moved to the
// month's end). Each is named by its label when the focus leaves, and every post refuses it after that.
TEST_F(DbWidgetsTest, TypedValuesAreRefusedAsTypedNeverChanged) {
    // Selects which editor class a case creates: numeric, plain text or date.
    enum Editor { Numero, Texto, Data };
    const struct {
        // The texts are QString because one of them is built at run time: 300 letters for a column
        // that takes 60. In the date case, 3102 is typed over the day and the month, and the year
        // stays 1990 from ANA's birth date, which gives 31/02/1990.
        Editor editor;
        const char* rotulo;
        const char* campo;
        QString digitado;
        QString mensagem;
    } casos[] = {
        {Numero, "Limite:", "LIMITE", QStringLiteral("12a0,00"),
         QStringLiteral("O campo Limite aceita apenas números.")},
        {Numero, "Taxa:", "LIMITE", QStringLiteral("2x"),
         QStringLiteral("O campo Taxa aceita apenas números.")},
        {Texto, "Nome:", "NOME", QString(300, QLatin1Char('A')),
         QStringLiteral("O campo Nome aceita no máximo 60 caracteres.")},
        {Texto, "Nascimento:", "NASC", QStringLiteral("31/02/1990"),
         QStringLiteral("O campo Nascimento aceita apenas datas (dd/mm/aaaa).")},
        {Data, "Vencimento:", "NASC", QStringLiteral("3102"),
         QStringLiteral("O campo Vencimento não aceita 31/02/1990: essa data não existe.")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rotulo);
        ScopedScriptedDialogs dialogos;
        QWidget janela;
        auto* form = new QFormLayout(&janela);
        QWidget* editor = nullptr;
        // Binding is reached through the concrete class, so each branch stores its address here
        // and the code after the branches can treat the three editors alike.
        TDBControlBinding* ligacao = nullptr;
        QWidget* digitar = nullptr;
        if (c.editor == Numero) {
            auto* e = new TDBNumericEdit;
            e->SetDataSource(source.get());
            e->SetDataField(QString::fromLatin1(c.campo));
            editor = digitar = e;
            ligacao = &e->Binding();
        } else if (c.editor == Texto) {
            auto* e = new TDBEdit;
            e->SetDataSource(source.get());
            e->SetDataField(QString::fromLatin1(c.campo));
            editor = digitar = e;
            ligacao = &e->Binding();
        } else {
            auto* e = new TDBDateEdit;
            e->SetDataSource(source.get());
            e->SetDataField(QString::fromLatin1(c.campo));
            editor = digitar = e;
            ligacao = &e->Binding();
        }
        ligacao->Rotulo = QString::fromUtf8(c.rotulo);
        form->addRow(QString::fromUtf8(c.rotulo), editor);
        auto* outro = new QLineEdit;
        form->addRow(QStringLiteral("Outro:"), outro);
        source->AutoEdit = true;
        clientes->Open();
        clientes->First();
        // Takes the whole row as JSON text, so a change in any column shows up and not just in the
        // one being edited. It is read through the connection that would post, so an uncommitted
        // write would be seen as well.
        const auto linha = [&] {
            return conn
                ->ExecSQLScalar(
                    QStringLiteral(R"(SELECT row_to_json(c)::text FROM "CLIENTE" c WHERE "CODCLI" = 1)"))
                .toString();
        };
        const QString antes = linha();
        janela.show();
        QApplication::setActiveWindow(&janela);
        editor->setFocus();
        // The digits have to start at the day, so that section is selected. The other two editors
        // are line edits, which the cast relies on, and selecting their whole text makes the
        // typing replace the old value.
        if (auto* d = qobject_cast<TDBDateEdit*>(editor))
            d->setSelectedSection(QDateTimeEdit::DaySection);
        else
            static_cast<QLineEdit*>(editor)->selectAll();
        typeText(digitar, c.digitado);
        // Checked before the focus leaves and again after the message: the impossible date must
        // stay on screen as typed and not turn into 28/02/1990.
        if (c.editor == Data) {
            EXPECT_EQ(static_cast<TDBDateEdit*>(editor)->text(), QStringLiteral("31/02/1990"));
        }
        dialogos->Answer(mrOk);
        QFocusEvent saida(QEvent::FocusOut);
        QApplication::sendEvent(editor, &saida);
        ASSERT_EQ(dialogos->Messages(), QStringList{c.mensagem});
        if (c.editor == Data)
            EXPECT_EQ(static_cast<TDBDateEdit*>(editor)->text(), QStringLiteral("31/02/1990"));
        // "Salvar", twice: the value stays refused.
        EXPECT_THROW(clientes->Post(), EDatabaseError);
        // The second post shows that the first exception did not clear the refusal; otherwise
        // pressing save again would go through with the old value.
        EXPECT_THROW(clientes->Post(), EDatabaseError);
        clientes->Cancel();
        clientes->Close();
        EXPECT_EQ(linha(), antes);
    }
}

// A value picked with the mouse from a list is in the field at once, before the focus goes anywhere; the
// list's popup taking the focus is not leaving the editor.
TEST_F(DbWidgetsTest, AValuePickedWithTheMouseIsKept) {
    QWidget janela;
    auto* form = new QFormLayout(&janela);
    auto* lista = new TDBComboBox;
    lista->setEditable(true);
    // The items are the stored values themselves, so row 1 both shows and stores N.
    lista->addItems({QStringLiteral("S"), QStringLiteral("N")});
    lista->SetDataSource(source.get());
    lista->SetDataField(QStringLiteral("ATIVO"));
    auto* cidade = new TDBLookupComboBox;
    cidade->SetListSource(listSource.get());
    cidade->SetKeyField(QStringLiteral("CODCIDADE"));
    cidade->SetListField(QStringLiteral("DESCRICAO"));
    cidade->SetDataSource(source.get());
    cidade->SetDataField(QStringLiteral("CODCIDADE"));
    form->addRow(QStringLiteral("Ativo:"), lista);
    form->addRow(QStringLiteral("Cidade:"), cidade);
    source->AutoEdit = true;
    cidades->Open();
    clientes->Open();
    clientes->First(); // ANA: 'S', Curitiba
    janela.show();
    QApplication::setActiveWindow(&janela);
    // Opens the popup and clicks a row at its centre, in the coordinates of the popup's viewport.
    // The events pending after the release are processed before returning, so the callers can read
    // the field straight away. The focus stays on this combo until the next choice.
    const auto escolher = [](QComboBox* c, int linha) {
        c->setFocus();
        c->showPopup();
        QAbstractItemView* v = c->view();
        const QPoint p = v->visualRect(v->model()->index(linha, 0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, p, v->viewport()->mapToGlobal(p), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, p, v->viewport()->mapToGlobal(p), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(v->viewport(), &release);
        QApplication::processEvents();
    };
    escolher(lista, 1);
    EXPECT_EQ(lista->currentText(), QStringLiteral("N"));
    // Read before the next combo takes the focus, so the value can have come from the pick alone
    // and not from leaving the editor.
    EXPECT_EQ(clientes->FieldByName(QStringLiteral("ATIVO")).AsString(), QStringLiteral("N"));
    escolher(cidade, 1); // Londrina
    EXPECT_EQ(clientes->FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 2);
    clientes->Post();
    // Joining with || gives null if either column is null, so this one text proves that both picks
    // were posted: N for the flag and 2 for Londrina.
    EXPECT_EQ(conn->ExecSQLScalar(
                      QStringLiteral(R"(SELECT "ATIVO" || "CODCIDADE" FROM "CLIENTE" WHERE "CODCLI" = 1)"))
                  .toString(),
              QStringLiteral("N2"));
}
