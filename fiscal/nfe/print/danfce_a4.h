#pragma once

// The NFC-e on A4 paper: receipt stub, issuer, item columns, totals, payments, the tax estimate and the
// fiscal areas with the QR code, on as many pages as the items need; previewed, printed or written as PDF.

#include "fiscal/nfe/print/danfe_nfe.h"

#include <memory>

namespace talvex::report {
class Report;
}

class TRUVeNFeDANFCeFortesA4 : public TRUVeNFeDANFCEClass {
public:
    TRUVeNFeDANFCeFortesA4();
    ~TRUVeNFeDANFCeFortesA4() override;

    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFCeFortesA4"); }

    void ImprimirDANFE(TNFe* NFE = nullptr) override;
    // The same printout as ImprimirDANFE.
    void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
    // Without a document: one PDF file per document of the NF-e component's list.
    void ImprimirDANFEPDF(TNFe* NFE = nullptr) override;
    void ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumidoPDF(TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumidoPDF(QIODevice* AStream, TNFe* NFE = nullptr) override;

    // The report of one printout, laid out for the document and ready for any output.
    std::unique_ptr<talvex::report::Report> MontarRelatorio(const TNFe& ANFe);

private:
    void ExecutarRelatorioA4(TNFe* ANFe, bool APDF, QIODevice* AStream = nullptr);
};
