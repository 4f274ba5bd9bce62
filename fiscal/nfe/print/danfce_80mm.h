#pragma once

// The NFC-e receipt as a report on an 80 mm roll: the sale receipt (full or summary) and the cancellation
// receipt, previewed, printed or written as PDF. Sizes given in pixels are pixels of 96 per inch, whatever
// the display: the default 302 pixels of roll width are 80 mm of paper.

#include "fiscal/nfe/print/danfe_nfe.h"

#include <QFont>
#include <memory>

namespace talvex::report {
class Report;
}

class TRUVeNFeDANFCeFortes : public TRUVeNFeDANFCEClass {
public:
    TRUVeNFeDANFCeFortes();
    ~TRUVeNFeDANFCeFortes() override;

    int TamanhoLogoWidth = 77;
    int TamanhoLogoHeight = 50;
    QFont& FonteLinhaItem() { return *FFonteLinhaItem; }
    const QFont& FonteLinhaItem() const { return *FFonteLinhaItem; }

    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFCeFortes"); }

    void ImprimirDANFE(TNFe* NFE = nullptr) override;
    void ImprimirDANFECancelado(TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
    // Without a document: one PDF file per document of the NF-e component's list.
    void ImprimirDANFEPDF(TNFe* NFE = nullptr) override;
    void ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumidoPDF(TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumidoPDF(QIODevice* AStream, TNFe* NFE = nullptr) override;
    void ImprimirEVENTO(TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(QIODevice* AStream, TNFe* NFE = nullptr) override;

    // The report of one printout, laid out for the document and ready for any output.
    enum class TLayout { Venda, Cancelamento };
    std::unique_ptr<talvex::report::Report> MontarRelatorio(const TNFe& ANFe, TLayout ALayout,
                                                            bool AResumido);

private:
    enum class TFiltro { Nenhum, PDF };
    void ExecutarRelatorio(TNFe* ANFe, TLayout ALayout, bool AResumido, TFiltro AFiltro,
                           QIODevice* AStream = nullptr);

    std::unique_ptr<QFont> FFonteLinhaItem;
};
