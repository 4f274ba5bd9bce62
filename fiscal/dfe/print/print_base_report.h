#pragma once

// Applies the settings of a fiscal printout to a report of the report engine: printer, copies, margins,
// the PDF file, the logo and the fitting of texts.

#include <QString>

class QFont;
namespace talvex::report {
class Report;
class ReportImage;
class ReportMemo;
} // namespace talvex::report
class TRUVeDFeReport;
class TExpandeLogoMarcaConfig;

// What the engine shows while it works: progress, and the print dialog before printing.
struct TDFeReportFortesOpcoes {
    bool MostrarProgresso = true;
    bool MostrarDialogo = false;
};

class TDFeReportFortes {
public:
    static TDFeReportFortesOpcoes AjustarReport(talvex::report::Report& ARLReport,
                                                const TRUVeDFeReport& AConfig);
    static void AjustarMargem(talvex::report::Report& ARLReport, const TRUVeDFeReport& AConfig);
    // The full name of the PDF file to write; raises when no name is given or the folder cannot be made.
    static QString AjustarFiltroPDF(TDFeReportFortesOpcoes& AFiltro, const TRUVeDFeReport& AConfig,
                                    const QString& AFile);
    static void AjustarFiltroStream(TDFeReportFortesOpcoes& AFiltro, const TRUVeDFeReport& AConfig);
    static bool CarregarLogo(talvex::report::ReportImage& ALogoImage, const QString& ALogo);
    static void AjustarLogo(talvex::report::ReportImage& ALogoImage, const TExpandeLogoMarcaConfig& AConfig);
    static void DiminuirFonteSeNecessario(talvex::report::ReportMemo& ARLMemo, int TamanhoMinimo);
    // The text widened with spaces (over its "|" separators, else at the end) up to just below the width
    // (mm).
    static QString EspacejarTextoGrafico(const QString& AText, double AWidth, const QFont& AFont);
};
