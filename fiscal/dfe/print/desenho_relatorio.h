#pragma once

// The drawing pieces every fiscal printout built in code on the report engine shares: its fonts, the
// framed boxes with their small titles, the fields of the current record as printed, the A4 sheet with the
// component's margins and the head of a voiding of numbers.

#include <QFont>
#include <QString>
#include <memory>

class TRUVeDFeReport;
namespace talvex::report {
class Report;
class ReportBand;
class ReportLabel;
class ReportSystemInfo;
class MemoryTable;
} // namespace talvex::report

namespace talvex::dfe::print {

QFont Fonte(double pontos, bool negrito = false);
// Current record's text of a field, empty when the table has no record or no such field.
QString Campo(talvex::report::MemoryTable& ATabela, const char* ACampo);
// "dd/MM/yyyy HH:mm:ss" of a date-time field, empty when there is no record, no such field or no valid date.
QString DataHora(talvex::report::MemoryTable& ATabela, const char* ACampo);

// A framed box with its small title at the top and its value below; returns the value's label.
talvex::report::ReportLabel* Caixa(talvex::report::ReportBand* ABanda, double x, double y, double w, double h,
                                   const QString& ATitulo, const QString& AValor,
                                   Qt::Alignment AAlinhamento = Qt::AlignLeft, double APontos = 8,
                                   bool ANegrito = false);
// The title of a block, above its boxes.
void TituloBloco(talvex::report::ReportBand* ABanda, double x, double y, double w, const QString& ATitulo);

// A footer band `altura` high named `nome`: the system's credit on its left half and on its right the system
// information the caller sets (the printing moment, the page count), both `topo` below its top in
// `pontos`-point type.
talvex::report::ReportSystemInfo* RodapeDoSistema(talvex::report::Report& AReport, const QString& nome,
                                                  double w, double altura, double topo, double pontos,
                                                  const QString& ACredito);
// The documents' footer (Rodape): the credit and the printing moment.
void RodapeImpresso(talvex::report::Report& AReport, double w, const QString& ACredito);

// The component's margins above zero replace the layout's own (millimetres).
void AplicarMargens(talvex::report::Report& AReport, const TRUVeDFeReport& AComponente);
// An A4 page of 8 mm margins (the component's own above zero) in 8-point type, named `nome`.
std::unique_ptr<talvex::report::Report> FolhaA4(const TRUVeDFeReport& AComponente, const QString& nome);
// The head of a voiding of numbers across the width: its title in large letters and below it, in small
// ones and `alturaAviso` high, the warning that it has no fiscal value.
void TituloInutilizacao(talvex::report::ReportBand* ABanda, double w, const QString& ATitulo,
                        const QString& AAviso, double alturaAviso);

} // namespace talvex::dfe::print
