#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <cstdlib>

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

// With TALVEX_SCREENSHOTS set (tests/app/screenshots/take.sh), the screen as drawn, into that folder.
inline void fotografar(QWidget* tela, const QString& nome) {
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        tela->resize(tela->sizeHint().expandedTo(QSize(1000, 560)));
        tela->show();
        QApplication::processEvents();
        tela->grab().save(QString::fromLocal8Bit(pasta) + QLatin1Char('/') + nome);
    }
}

template <class T> T* achar(QWidget* tela, const char* nome) {
    return tela->findChild<T*>(QString::fromLatin1(nome));
}

} // namespace talvex::test
