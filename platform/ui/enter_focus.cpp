#include "platform/ui/enter_focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace talvex::ui {

namespace {

// The window's own Tab handling moves to the next control of its tab order, as the dialog message for the
// next control does.
void focusNextControl(QWidget* janela) {
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(janela, &tab);
}

} // namespace

EnterMovesFocus::EnterMovesFocus(QObject* parent) : QObject(parent) {
    if (qApp)
        qApp->installEventFilter(this);
}

EnterMovesFocus::~EnterMovesFocus() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event) {
    MudarComEnter(watched, event);
    return false;
}

bool EnterMovesFocus::MudarComEnter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    QWidget* foco = QApplication::focusWidget();
    // Only once per key press: when it reaches the focused control, before that control handles it.
    if (!foco || receiver != foco)
        return false;
    // Memos take Enter as a new line; grids (and the editors open in their cells) keep it for themselves.
    for (QWidget* w = foco; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
            qobject_cast<QAbstractItemView*>(w))
            return false;
    QWidget* janela = QApplication::activeWindow();
    if (!janela)
        janela = foco->window();
    if (qobject_cast<QMessageBox*>(janela))
        return false;
    focusNextControl(janela);
    return false;
}

} // namespace talvex::ui
