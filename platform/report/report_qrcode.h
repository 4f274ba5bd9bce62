#pragma once

#include <QImage>
#include <QString>

namespace talvex::report {

// A QR code of the text (automatic encoding, error level M) as a bitmap of one pixel per module: black for
// dark modules, white for light ones, with quietModules light modules around it. Raises ERUVeException for an
// empty text or one the symbol cannot carry.
QImage QRCodeBitmap(const QString& text, int quietModules = 4);

} // namespace talvex::report
