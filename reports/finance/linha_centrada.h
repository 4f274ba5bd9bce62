#pragma once

#include <QString>

class QFont;

namespace talvex::report {
class ReportBand;
class ReportLabel;
} // namespace talvex::report

namespace talvex::reports {

// A one-line caption centred over the band's full width, as the finance printouts' title and summary lines.
talvex::report::ReportLabel* LinhaCentrada(talvex::report::ReportBand* banda, double largura, double topo,
                                           const QString& texto, const QFont& fonte);

} // namespace talvex::reports
