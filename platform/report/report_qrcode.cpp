/*
 * Encodes a text with zint and copies the resulting modules into a one-bit image, framed by a
 * light margin.
 */
#include "platform/report/report_qrcode.h"

#include "platform/base/eruve_exception.h"

#include <zint.h>

namespace talvex::report {

QImage QRCodeBitmap(const QString& text, int quietModules) {
    const QByteArray bytes = text.toUtf8();
    if (bytes.isEmpty())
        throw ERUVeException(QStringLiteral("QR Code sem dados"));
    zint_symbol* s = ZBarcode_Create();
    s->symbology = BARCODE_QRCODE;
    s->input_mode = UNICODE_MODE;
    // For a QR code zint reads this option as the error correction level: 1 is L, 2 is M.
    s->option_1 = 2;
    const int rc =
        ZBarcode_Encode(s, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()));
    // Codes below ZINT_ERROR are warnings, and the symbol is drawn all the same.
    if (rc >= ZINT_ERROR) {
        // The message lives inside the symbol, so it is copied before the symbol is deleted.
        const QString motivo = QString::fromLatin1(s->errtxt);
        ZBarcode_Delete(s);
        throw ERUVeException(QStringLiteral("QR Code inválido (%1): %2").arg(text, motivo));
    }
    const int q = qMax(0, quietModules);
    QImage img(s->width + 2 * q, s->rows + 2 * q, QImage::Format_Mono);
    img.setColor(0, qRgb(0, 0, 0));
    img.setColor(1, qRgb(255, 255, 255));
    img.fill(1);
    // The encoder keeps each row's modules as bits, eight to a byte, lowest bit first.
    for (int y = 0; y < s->rows; ++y)
        for (int x = 0; x < s->width; ++x)
            if ((s->encoded_data[y][x >> 3] >> (x & 7)) & 1)
                img.setPixel(x + q, y + q, 0);
    ZBarcode_Delete(s);
    return img;
}

} // namespace talvex::report
