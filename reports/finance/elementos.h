#pragma once

#include <QString>

class QFont;
class TDataSet;

namespace talvex::report {
class ReportBand;
class ReportLabel;
} // namespace talvex::report

namespace talvex::reports {

// A one-line caption centred over the band's full width, as the finance printouts' title and summary lines.
talvex::report::ReportLabel* LinhaCentrada(talvex::report::ReportBand* banda, double largura, double topo,
                                           const QString& texto, const QFont& fonte);
// An amount of the dataset's current row printed as currency ("-R$ 200,00"), whatever display format the
// screen gave the field.
talvex::report::ReportLabel* ValorEmMoeda(talvex::report::ReportBand* banda, double esquerda, double largura,
                                          const TDataSet& dados, const QString& campo);

// A masked date box left empty ("  /  /    "): no digit typed.
bool DataVazia(const QString& caixa);
// "Período: " + start + " até " + end, or empty when both boxes are empty.
QString LinhaPeriodo(const QString& inicial, const QString& final);

} // namespace talvex::reports
