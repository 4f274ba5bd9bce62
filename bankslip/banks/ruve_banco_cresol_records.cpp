// Cresol's record tables.
#include "bankslip/banks/ruve_banco_cresol_records.h"

#include "bankslip/cnab_layouts.h"

namespace talvex::bankslip::cresol {

// Works on its own copy; 'a' (97) becomes 'A' (65), and the length stays the same, so columns keep
// their positions.
QString maiusculas(QString line) {
    for (QChar& c : line)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return line;
}

} // namespace talvex::bankslip::cresol
