#pragma once

#include <QString>

namespace talvex::bankslip::print {

// Fills a logo folder with the program's own marks, one "<nnn>.png" per bank of the selector: the bank
// number and name set in type, no bank's artwork. A logo already in the folder is kept.
void instalarLogosPadrao(const QString& dir);

} // namespace talvex::bankslip::print
