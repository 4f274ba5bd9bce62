/*
 * Adds a centred label, 5 high, across the width given by the caller, and returns it so that the
 * caller can adjust it further.
 */
#include "reports/finance/linha_centrada.h"

#include "platform/report/report.h"

namespace talvex::reports {

talvex::report::ReportLabel* LinhaCentrada(talvex::report::ReportBand* banda, double largura, double topo,
                                           const QString& texto, const QFont& fonte) {
    auto* l = banda->AddLabel(0, topo, largura, 5, texto);
    l->Font = fonte;
    l->Alignment = Qt::AlignHCenter | Qt::AlignTop;
    return l;
}

} // namespace talvex::reports
