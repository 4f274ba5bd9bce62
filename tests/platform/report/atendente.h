#pragma once

// Answers the modal windows a printout opens (preview, print dialog) while a test runs offscreen, and sends
// a printout's print jobs to a PDF printer file.

#include "platform/ui/report_print.h"

#include <QApplication>
#include <QStringList>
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

// A fiscal printout that prints into a PDF printer file of the test's choosing, as a printer driver would.
template <class Componente> class ImpressoEmArquivo : public Componente {
public:
    QString ArquivoImpressora;
    QStringList Impressos; // every printer file a job went to, in order
protected:
    void PrepararImpressao(talvex::ui::PrintJob& AJob) override {
        if (ArquivoImpressora.isEmpty())
            return;
        AJob.OutputFile = ArquivoImpressora;
        Impressos << ArquivoImpressora;
    }
};

} // namespace reporttest
