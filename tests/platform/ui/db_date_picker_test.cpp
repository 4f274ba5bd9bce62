/*
 * Checks the date picker against a real table through the whole chain of connection, query, data
 * source and widget. A pick goes from the widget to the dataset, which enters edit state, and
 * reaches the table at the post; a cursor move brings the field back into the widget. Each test
 * starts on the row dated 14/03/2026 in browse state. The database is created once and shared, no
 * test commits, and the teardown rolls back what was posted.
 */
#include "platform/base/dialogs_scripted.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_date_picker.h"
#include "test_db.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class DatePickerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("picker"));
        s_db->exec(QStringLiteral(R"(CREATE TABLE "AGENDA_T" ("ID" integer PRIMARY KEY, "DATA" timestamp, )"
                                  R"("QTD" integer))"));
        // Row 1 has a date with a time, row 2 a null date, and row 3 nulls in both columns, which
        // gives the focus test an empty QTD to start from.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "AGENDA_T" VALUES (1, '2026-03-14 09:30', 1), (2, NULL, 2), (3, NULL, NULL))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override {
        con.HostName = s_db->server().host;
        con.Port = s_db->server().port;
        con.Database = s_db->name();
        con.User = s_db->server().user;
        con.Password = s_db->server().password;
        con.Connect();
        q.SQL.SetText(QStringLiteral(R"(select * from "AGENDA_T" order by "ID")"));
        q.Open();
        auto* layout = new QVBoxLayout(&tela);
        picker = new TDBDateTimePicker(&tela);
        outro = new QLineEdit(&tela);
        layout->addWidget(picker);
        layout->addWidget(outro);
        picker->SetDataSource(&fonte);
        picker->SetDataField(QStringLiteral("DATA"));
        tela.show();
    }
    void TearDown() override {
        // A test may stop with an edit or an insert pending, so that is cancelled before the
        // rollback. The Active check keeps Cancel away from a dataset that SetUp did not get to
        // open.
        if (q.State() != TDataSetState::dsBrowse && q.Active())
            q.Cancel();
        con.Rollback();
    }
    TField& data() { return q.FieldByName(QStringLiteral("DATA")); }
    static std::unique_ptr<talvex::test::TestDatabase> s_db;
    // Declaration order matters: the query takes the connection's address and the source takes the
    // query's. On destruction the window goes first and takes its picker along while the source it
    // is bound to still exists.
    TDBConnection con;
    TDBQuery q{&con};
    TDataSource fonte{&q};
    QWidget tela;
    TDBDateTimePicker* picker = nullptr;
    QLineEdit* outro = nullptr;
};
std::unique_ptr<talvex::test::TestDatabase> DatePickerTest::s_db;

TEST_F(DatePickerTest, ShowsTheFieldAndChecksTheBoxOnlyForADate) {
    picker->SetShowCheckbox(true);
    EXPECT_EQ(picker->DateTime(), QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
    EXPECT_TRUE(picker->Checked());
    // The editor shows the date alone, while DateTime still carries the 09:30.
    EXPECT_EQ(picker->Editor()->text(), QStringLiteral("14/03/2026"));
    q.Next();
    EXPECT_FALSE(picker->Checked());
    EXPECT_EQ(picker->DateTime(), TDBDateTimePicker::ZeroDate());
    EXPECT_EQ(picker->Editor()->text().trimmed(), QString())
        << "an empty date is shown blank, not as 30/12/1899";
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse); // showing never edits
}

TEST_F(DatePickerTest, PickingEditsTheDatasetAndPostWritesIt) {
    picker->SetDateTime(QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    q.Post();
    EXPECT_EQ(data().AsDateTime(), QDateTime(QDate(2026, 4, 1), QTime(8, 0)));

    // Read-only: the change is refused and the field shown again.
    picker->SetReadOnly(true);
    picker->SetDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(picker->DateTime(), QDateTime(QDate(2026, 4, 1), QTime(8, 0)));
}

TEST_F(DatePickerTest, UncheckingTheBoxClearsTheFieldAtPost) {
    picker->SetShowCheckbox(true);
    ASSERT_TRUE(picker->Checked());
    picker->SetChecked(false);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
    q.Post();
    EXPECT_TRUE(data().IsNull());
    EXPECT_FALSE(picker->Checked());
    EXPECT_EQ(picker->DateTime(), TDBDateTimePicker::ZeroDate());
}

TEST_F(DatePickerTest, NewRecordWithoutADateGetsToday) {
    q.Append();
    // Append itself fills the field, at midnight, before anything is picked.
    EXPECT_EQ(data().AsDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
    EXPECT_EQ(picker->DateTime().date(), QDate::currentDate());
    q.Cancel();

    // With the check box the field stays empty.
    picker->SetShowCheckbox(true);
    q.Append();
    EXPECT_TRUE(data().IsNull());
    q.Cancel();
}

TEST_F(DatePickerTest, ArrowKeysGoToTheScreenWhenTheFieldCannotBeEdited) {
    struct Tela : QWidget {
        using QWidget::QWidget;
        int teclas = 0;
        // Qt hands a key event that a widget ignores to its parent, so this counter tells whether
        // the arrow got past the picker.
        void keyPressEvent(QKeyEvent*) override { ++teclas; }
    };
    Tela pai;
    auto* p = new TDBDateTimePicker(&pai);
    p->SetDataSource(&fonte);
    p->SetDataField(QStringLiteral("DATA"));
    p->SetReadOnly(true);
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(p->Editor(), &baixo);
    EXPECT_EQ(pai.teclas, 1);
    EXPECT_EQ(q.State(), TDataSetState::dsBrowse);

    p->SetReadOnly(false);
    QKeyEvent cima(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(p->Editor(), &cima);
    EXPECT_EQ(pai.teclas, 1);
    EXPECT_EQ(q.State(), TDataSetState::dsEdit);
}

TEST_F(DatePickerTest, AValueTheFieldRefusesKeepsTheFocus) {
    ScopedScriptedDialogs dialogs;
    auto* p = new TDBDateTimePicker(&tela);
    tela.layout()->addWidget(p);
    p->SetDataSource(&fonte);
    ASSERT_TRUE(q.Locate(QStringLiteral("ID"), 3));
    p->SetShowCheckbox(true);
    p->SetDataField(QStringLiteral("QTD")); // not a date column
    tela.activateWindow();
    p->Editor()->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(p->Focused());
    p->SetChecked(true);
    // A date does not fit the integer column, so this leaves a pending value that is refused once
    // the focus moves to the other field.
    p->SetDateTime(QDateTime(QDate(2026, 5, 2), QTime(0, 0)));
    ASSERT_EQ(q.State(), TDataSetState::dsEdit);
    dialogs->Answer(mrOk);
    outro->setFocus();
    QCoreApplication::processEvents();
    // The second round runs what the first one queued, so the checks below see where the focus
    // settles. A single message means that its return did not ask again.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->Messages().size(), 1);
    EXPECT_TRUE(p->Focused());
    EXPECT_TRUE(p->Editor()->hasFocus());
}

} // namespace
