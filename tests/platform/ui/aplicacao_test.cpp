// The application's guard: an error that a click, a key or a queued call lets escape is shown through the
// dialog facade, what its transaction wrote is rolled back, and the program takes the next event.
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/ui/aplicacao.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/mensagem_erro.h"
#include "test_db.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

void clicar(QWidget* w) {
    const QPoint p = w->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

class AplicacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("guarda"));
        s_db->exec(QStringLiteral(
            R"(CREATE TABLE "NOTA_T" ("ID" integer PRIMARY KEY, "NCM" varchar(8), "DATANF" date))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        ASSERT_NE(dynamic_cast<talvex::ui::TAplicacao*>(QCoreApplication::instance()), nullptr);
        s_db->exec(QStringLiteral(R"(delete from "NOTA_T")"));
        con.HostName = s_db->server().host;
        con.Port = s_db->server().port;
        con.Database = s_db->name();
        con.User = s_db->server().user;
        con.Password = s_db->server().password;
        con.Connect();
        botao.resize(120, 30);
        botao.show();
    }
    void TearDown() override { con.Rollback(); }
    int linhas() { return con.ExecSQLScalar(QStringLiteral(R"(select count(*) from "NOTA_T")")).toInt(); }

    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    TDBConnection con;
    QPushButton botao{QStringLiteral("Salvar")};
};
std::unique_ptr<talvex::test::TestDatabase> AplicacaoTest::s_db;

} // namespace

// A handler that writes, then fails on the server: the row it wrote is gone, the connection takes the next
// statement, the operator reads Portuguese and the same button works on the next click.
TEST_F(AplicacaoTest, ErrorOfAClickIsShownRolledBackAndTheProgramGoesOn) {
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    int cliques = 0;
    QObject::connect(&botao, &QPushButton::clicked, [&] {
        ++cliques;
        con.ExecSQL(QStringLiteral(R"(insert into "NOTA_T" values (1, '12345678', null))"));
        if (cliques == 1)
            con.ExecSQL(QStringLiteral(R"(insert into "NOTA_T" values (2, '8471.30.12', null))"));
    });
    clicar(&botao);
    EXPECT_EQ(cliques, 1);
    EXPECT_FALSE(con.InTransaction());
    EXPECT_EQ(linhas(), 0);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].type, mtError);
    const QString texto = dialogos->Messages().value(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("8 caracteres"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("foi desfeito"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("SQLSTATE"))) << texto.toStdString();

    clicar(&botao);
    EXPECT_EQ(cliques, 2);
    con.Commit();
    EXPECT_EQ(linhas(), 1);
}

// What another screen has under way, begun before the failing event, stays as it is: only what the failing
// handler began is undone.
TEST_F(AplicacaoTest, AnotherScreensTransactionIsLeftAlone) {
    TDBConnection outra;
    outra.HostName = con.HostName;
    outra.Port = con.Port;
    outra.Database = con.Database;
    outra.User = con.User;
    outra.Password = con.Password;
    outra.Connect();
    outra.ExecSQL(QStringLiteral(R"(insert into "NOTA_T" values (10, '11111111', null))"));
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    QObject::connect(&botao, &QPushButton::clicked, [&] {
        con.ExecSQL(QStringLiteral(R"(insert into "NOTA_T" values (11, '22222222', null))"));
        throw ERUVeException(QStringLiteral("Falhou no meio."));
    });
    clicar(&botao);
    EXPECT_FALSE(con.InTransaction());
    ASSERT_TRUE(outra.InTransaction());
    outra.Commit();
    EXPECT_EQ(linhas(), 1);
}

// Queued calls and timers are events too; an error that is not the program's own keeps its text, and one
// that changed nothing in the database says nothing of undoing.
TEST_F(AplicacaoTest, ErrorsOfQueuedCallsAndForeignExceptions) {
    ScopedScriptedDialogs dialogos;
    dialogos->Answer(mrOk);
    dialogos->Answer(mrOk);
    bool depois = false;
    QTimer::singleShot(0, &botao, [] { throw ERUVeException(QStringLiteral("Informe o Vencimento!")); });
    QTimer::singleShot(0, &botao, [] { throw std::out_of_range("vector"); });
    QTimer::singleShot(0, &botao, [&] { depois = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(depois);
    const QStringList textos = dialogos->Messages();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0], QStringLiteral("Informe o Vencimento!"));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Ocorreu um erro inesperado")))
        << textos[1].toStdString();
    EXPECT_FALSE(textos[1].contains(QStringLiteral("desfeito")));
}

// A text too long for its column, written by a dataset, is told by that column even when it is not on the
// screen; the date the screen shows is longer than the limit but is not the one.
TEST_F(AplicacaoTest, TooLongTextNamesTheColumnThatRefusedIt) {
    TDBQuery q(&con);
    q.SQL.SetText(QStringLiteral(R"(select * from "NOTA_T")"));
    TDataSource fonte(&q);
    QWidget tela;
    auto* data = new TDBEdit(&tela);
    data->Binding().Rotulo = QStringLiteral("Data NF:");
    data->SetDataSource(&fonte);
    data->SetDataField(QStringLiteral("DATANF"));
    q.Open();
    q.Insert();
    q.FieldByName(QStringLiteral("ID")).SetAsInteger(7);
    q.FieldByName(QStringLiteral("DATANF")).SetAsDate(QDate(2026, 12, 18));
    q.FieldByName(QStringLiteral("NCM")).SetAsString(QStringLiteral("8471.30.12"));
    ASSERT_EQ(data->text().size(), 10);
    try {
        q.Post();
        FAIL() << "posted";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(talvex::ui::MensagemDoErro(e, &tela),
                  QStringLiteral("O campo NCM aceita no máximo 8 caracteres."));
    }
    q.Cancel();
}

namespace {

// The file dialog's kind of an entry, which Qt's Brazilian translation lacks, is in Portuguese.
TEST(TraducoesDoQt, TheFileDialogNamesAFolderInPortuguese) {
    ASSERT_NE(dynamic_cast<talvex::ui::TAplicacao*>(QCoreApplication::instance()), nullptr);
    QTemporaryDir pasta;
    QAbstractFileIconProvider icones;
    EXPECT_EQ(icones.type(QFileInfo(pasta.path())), QStringLiteral("Pasta"));
    // What it does not know is left to Qt's own translation.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&New Folder"), QStringLiteral("&Nova pasta"));
}

} // namespace
