#pragma once

// The NF-e's printed forms on the report engine: the DANFE in portrait, landscape or simplified form, the
// NFC-e on one page, the event printouts (correction letter, cancellation and the others) and the voiding of
// numbers, to the preview, a printer, a PDF file or a stream. The layouts are this program's own code, fed by
// the datasets of TRUVeNFeFRClass; no layout file or text is ever loaded and no script runs. The layout
// settings kept from older configurations (FastFile and its companions) are stored but select nothing.

#include "fiscal/nfe/nfe_exceptions.h"
#include "fiscal/nfe/print/danfe_nfe.h"

#include <QSet>
#include <QString>
#include <memory>

class QIODevice;
class TRUVeNFe;
class TRUVeNFeFRClass;
namespace talvex::report {
class Report;
}
namespace talvex::ui {
struct PrintJob;
}

class ERUVeNFeDANFEFR : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

enum class TfrxPrintMode { pmDefault, pmSplit, pmJoin, pmScale };
enum class TfrxZoomMode { zmDefault, zmWholePage, zmPageWidth, zmManyPages };
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = QSet<TBorderIcon>;

class TRUVeNFeDANFEFR : public TRUVeNFeDANFEClass {
public:
    TRUVeNFeDANFEFR();
    ~TRUVeNFeDANFEFR() override;
    TRUVeNFeDANFEFR(const TRUVeNFeDANFEFR&) = delete;
    TRUVeNFeDANFEFR& operator=(const TRUVeNFeDANFEFR&) = delete;

    QString ClassName() const override { return QStringLiteral("TRUVeNFeDANFEFR"); }

    // Kept from older configurations; the printouts follow the document and TipoDANFE.
    QString FastFile, FastFileEvento, FastFileInutilizacao;
    int EspessuraBorda = 1;
    // Added to the warnings printed across the DANFE.
    QString MarcaDaguaMSG;
    bool IncorporarBackgroundPdf = true;
    bool IncorporarFontesPdf = true;
    bool OtimizaImpressaoPdf = true;
    TfrxPrintMode PrintMode = TfrxPrintMode::pmDefault;
    int PrintOnSheet = 0;
    TBorderIcons BorderIcon = {TBorderIcon::biSystemMenu, TBorderIcon::biMinimize, TBorderIcon::biMaximize};
    bool ExibeCaptionButton = false;
    TfrxZoomMode ZoomModePadrao = TfrxZoomMode::zmDefault;
    bool ThreadSafe = false;

    // The pages of the last completed preparation; null when there is none.
    talvex::report::Report* PreparedReport() const;
    talvex::report::Report* PreparedReportEvento() const;
    talvex::report::Report* PreparedReportInutilizacao() const;
    TRUVeNFeFRClass& Dados() const { return *FDados; }

    using TRUVeDFeDANFeReport::ImprimirDANFEPDF;
    void ImprimirDANFE(TNFe* NFE = nullptr) override;
    void ImprimirDANFEResumido(TNFe* NFE = nullptr) override;
    void ImprimirDANFEPDF(TNFe* NFE = nullptr) override;
    void ImprimirDANFEPDF(QIODevice* AStream, TNFe* NFE = nullptr) override;
    void ImprimirEVENTO(TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(TNFe* NFE = nullptr) override;
    void ImprimirEVENTOPDF(QIODevice* AStream, TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAO(TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAOPDF(TNFe* NFE = nullptr) override;
    void ImprimirINUTILIZACAOPDF(QIODevice* AStream, TNFe* NFE = nullptr);

    // Each returns whether the pages were laid out.
    bool PrepareReport(TNFe* ANFe = nullptr);
    bool PrepareReportEvento(TNFe* ANFe = nullptr);
    bool PrepareReportInutilizacao();

protected:
    // The print job as the settings make it; a subclass may send it elsewhere (a printer file). With no
    // printer installed, no print dialog and no output file the job stops with a message.
    virtual void PrepararImpressao(talvex::ui::PrintJob& AJob);

private:
    enum class Tipo { DANFE, Evento, Inutilizacao };
    TRUVeNFe& componente() const;
    void novoResultado(Tipo ATipo);
    void acrescentar(talvex::report::Report& AMontado, bool ALimpar);
    void mostrarOuImprimir();
    void exportarPDF(Tipo ATipo, QIODevice* AStream);
    QString nomePadraoPDF(Tipo ATipo) const;

    std::unique_ptr<TRUVeNFeFRClass> FDados;
    std::unique_ptr<talvex::report::Report> FResultado;
    Tipo FTipoResultado = Tipo::DANFE;
    bool FPreparado = false;
};
