/*
 * Checks that, while an EnterMovesFocus object exists, Enter moves the focus from a line edit to
 * the next field, but keeps its usual effect in a memo, a grid and a message box. A small form is
 * shown and activated, key events are sent to its widgets, and the focus widget is compared after
 * each. Destroying the object must bring the plain behaviour back.
 */
#include "platform/ui/enter_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A small form: two edits, a memo and a grid.
struct Formulario {
    // The layout makes this window the parent of the widgets created below, so they are deleted
    // with it.
    QWidget janela;
    QLineEdit* nome = new QLineEdit;
    QLineEdit* cidade = new QLineEdit;
    QPlainTextEdit* obs = new QPlainTextEdit;
    QTableWidget* grade = new QTableWidget(2, 2);
    Formulario() {
        auto* l = new QVBoxLayout(&janela);
        for (QWidget* w : std::initializer_list<QWidget*>{nome, cidade, obs, grade})
            l->addWidget(w);
        janela.show();
        // QApplication::focusWidget reports a widget of the active window, so the form must be
        // active before focus is checked.
        QApplication::setActiveWindow(&janela);
    }
};

void enter(QWidget* w) {
    // sendEvent delivers synchronously and passes through application-wide event filters, so the
    // outcome can be checked right after the call.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &release);
}

TEST(EnterMovesFocus, EnterMovesToTheNextFieldButNotInMemosGridsOrMessageBoxes) {
    // Held by pointer so that it can be destroyed halfway through the test.
    auto d = std::make_unique<talvex::ui::EnterMovesFocus>();
    Formulario f;
    int confirmados = 0;
    QObject::connect(f.nome, &QLineEdit::returnPressed, [&] { ++confirmados; });

    f.nome->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), f.nome);
    enter(f.nome);
    EXPECT_EQ(QApplication::focusWidget(), f.cidade);
    EXPECT_EQ(confirmados, 1); // the edit still got its Enter

    f.obs->setFocus();
    enter(f.obs);
    EXPECT_EQ(QApplication::focusWidget(), f.obs);
    EXPECT_EQ(f.obs->toPlainText(), QStringLiteral("\n"));

    f.grade->setFocus();
    f.grade->setCurrentCell(0, 0);
    enter(f.grade);
    EXPECT_EQ(QApplication::focusWidget(), f.grade);

    QMessageBox caixa(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("?"),
                      QMessageBox::Yes | QMessageBox::No);
    // The default is No while the focus goes to Yes, so the clicked button tells which of the two
    // Enter followed.
    caixa.setDefaultButton(QMessageBox::No);
    caixa.show();
    QApplication::setActiveWindow(&caixa);
    caixa.button(QMessageBox::Yes)->setFocus();
    QWidget* focoNaCaixa = QApplication::focusWidget();
    ASSERT_NE(focoNaCaixa, nullptr);
    enter(focoNaCaixa);
    EXPECT_EQ(caixa.clickedButton(), caixa.button(QMessageBox::Yes)); // Enter pressed the focused button
    // The form must be active again, or the last focus checks would not see its fields.
    QApplication::setActiveWindow(&f.janela);

    // Once the hook is gone, Enter no longer moves.
    d.reset();
    f.nome->setFocus();
    enter(f.nome);
    EXPECT_EQ(QApplication::focusWidget(), f.nome);
}

} // namespace
