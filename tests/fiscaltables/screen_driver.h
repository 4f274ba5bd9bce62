#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace talvex::test {

// Types as the operator does, key by key, into a widget (replacing a line edit's text).
inline void digitar(QWidget* w, const QString& texto) {
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        l->setFocus();
        l->home(false);
        l->selectAll();
        if (!l->text().isEmpty() && l->inputMask().isEmpty()) {
            QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
            QApplication::sendEvent(l, &del);
        }
    }
    for (QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

template <class T> T* achar(QWidget* tela, const char* nome) {
    return tela->findChild<T*>(QString::fromLatin1(nome));
}

} // namespace talvex::test
