#pragma once

// The floor of a printout: the drawings of its prepared pages (texts, lines, boxes, pictures, barcode bars)
// painted by a bare QPainter on a QPdfWriter at the same resolution as the program's PDF, with no layout,
// no band or field and no engine between. Its texts are shaped before the clock starts and go out, like the
// lines, in one call per run of one font and colour (or pen), as the engine batches them: the floor paints
// only. A printout benchmark times its own layout and PDF and this floor
// in alternating blocks (Alternar), so that the factor is what the report engine costs over the painting.

#include "platform/report/report_page.h"

#include <memory>
#include <vector>

namespace talvex::report {
class Report;
}

namespace talvex::bench {

class PisoImpresso {
public:
    // Takes the pages `report` prepared (and those of the reports chained after it), with the page
    // numbers and dates already resolved into their texts.
    explicit PisoImpresso(const talvex::report::Report& report);
    ~PisoImpresso();

    // Paints every page into a new PDF in memory; returns the seconds taken (negative when the painter
    // cannot start).
    double segundos();
    int paginas() const { return int(m_paginas.size()); }
    qint64 bytes() const { return m_bytes; }

private:
    struct Desenhos;
    std::vector<talvex::report::PreparedPage> m_paginas;
    std::unique_ptr<Desenhos> m_desenhos;
    qint64 m_bytes = 0;
};

} // namespace talvex::bench
