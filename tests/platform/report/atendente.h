#pragma once

// Answers the modal windows a printout opens (preview, print dialog) while a test runs offscreen.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace reporttest {

// Answers each modal window of the given kind as it opens, until the test ends.
class Atendente {
public:
    explicit Atendente(std::function<bool(QWidget*)> responder) : m_responder(std::move(responder)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (QWidget* w = QApplication::activeModalWidget())
                if (m_responder(w))
                    ++Vezes;
        });
        m_timer.start(20);
    }
    int Vezes = 0;

private:
    std::function<bool(QWidget*)> m_responder;
    QTimer m_timer;
};

} // namespace reporttest
