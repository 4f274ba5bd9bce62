#pragma once

// The CF-e receipt as a report on an 80 mm roll: the sale (complete or summarized) and the cancellation,
// previewed, printed, or written as PDF or HTML. Sizes in pixels are pixels of 96 per inch, whatever the
// display: the default 302 pixels of roll width are 80 mm of paper.

#include "fiscal/sat/sat_extrato.h"

#include <functional>
#include <memory>

namespace talvex::report {
class Report;
}

// Paper width, logo box and the blank space after the last band of the report receipts.
class TRUVeSATExtratoReportClass : public TRUVeSATExtratoClass {
public:
    TRUVeSATExtratoReportClass();

    int LarguraBobina = 302;
    int EspacoFinal = 0;
    int LogoWidth = 77;
    int LogoHeigth = 50;
    bool LogoStretch = false;
    bool LogoAutoSize = true;
    bool LogoCenter = true;
    bool LogoVisible = true;
};

class TRUVeSATExtratoFortes : public TRUVeSATExtratoReportClass {
public:
    void ImprimirExtrato(talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(talvex::sat::TCFe* ACFe = nullptr,
                                     talvex::sat::TCFeCanc* ACFeCanc = nullptr) override;
    // PDF into the stream; Filtro is back as it was afterwards, also after a failure.
    void ImprimirExtrato(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoResumido(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr) override;
    void ImprimirExtratoCancelamento(QIODevice* AStream, talvex::sat::TCFe* ACFe = nullptr,
                                     talvex::sat::TCFeCanc* ACFeCanc = nullptr) override;

    // The report of the documents and layout chosen, laid out and ready for any output.
    std::unique_ptr<talvex::report::Report> MontarRelatorio();

private:
    void imprimir();
    void comStream(const std::function<void()>& AImprimir);
};
