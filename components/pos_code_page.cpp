/*
 * Turns a monochrome bitmap into packed rows of dots, and text into the bytes of a printer code
 * page. readMonoBmp validates the file, then evens out row order, polarity and padding.
 * encodePosText tries the ICU converter for a non-ASCII character, then its unaccented form, then
 * "?", so a character the page lacks does not stop the text.
 */
#include "components/pos_command_set.h"

#include <QFile>
#include <QHash>
#include <unicode/ucnv.h>

namespace talvex::devices {
namespace {

const char* icuPosPageName(TRUVePosPaginaCodigo p) {
    switch (p) {
    case TRUVePosPaginaCodigo::pc437:
        return "ibm-437";
    case TRUVePosPaginaCodigo::pc850:
        return "ibm-850";
    case TRUVePosPaginaCodigo::pc852:
        return "ibm-852";
    case TRUVePosPaginaCodigo::pc860:
        return "ibm-860";
    case TRUVePosPaginaCodigo::pc1252:
        return "windows-1252";
    // A null name leaves encodePosText without a converter, so non-ASCII characters go straight to
    // the unaccented fallback.
    default:
        return nullptr;
    }
}

// One character in the page, or nothing when the page lacks it.
QByteArray encodePosChar(UConverter* cnv, QChar ch) {
    char out[8];
    UErrorCode err = U_ZERO_ERROR;
    const UChar u = ch.unicode();
    ucnv_resetFromUnicode(cnv);
    const int32_t n = ucnv_fromUChars(cnv, out, sizeof out, &u, 1, &err);
    if (U_FAILURE(err) || n <= 0)
        return {};
    return QByteArray(out, n);
}

QString unaccentedPosChar(QChar ch) {
    // The compatibility form also unfolds signs: "º" gives "o" and "™" gives "TM".
    const QString d = QString(ch).normalized(QString::NormalizationForm_KD);
    QString base;
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            base += c;
    return base;
}

} // namespace

bool readMonoBmp(const QString& path, int* bytesPorLinha, int* linhas, QByteArray* pontos) {
    if (!TRUVePosPrinter::ValidaLogoBmp(path))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > 4 * 1024 * 1024)
        return false;
    const QByteArray b = f.readAll();
    // Little-endian read that gives 0 past the end, so a file too short to hold its width or
    // height is refused below.
    auto u32 = [&](int off) {
        return off + 4 <= b.size() ? quint32(uchar(b[off])) | quint32(uchar(b[off + 1])) << 8 |
                                         quint32(uchar(b[off + 2])) << 16 | quint32(uchar(b[off + 3])) << 24
                                   : 0u;
    };
    const qint32 width = qint32(u32(18)), rawHeight = qint32(u32(22));
    const quint32 dataAt = u32(10), dib = u32(14), compression = u32(30);
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (width <= 0 || width > 4096 || height <= 0 || height > 4096 || compression != 0)
        return false;
    // Rows in the file are padded to 4 bytes: a width of 100 takes 16 bytes there but 13 in the
    // output.
    const int stride = ((width + 31) / 32) * 4;
    if (dataAt + quint64(stride) * height > quint64(b.size()))
        return false;
    // Palette entry 0 decides whether a 0 bit is dark.
    const int pal = 14 + int(dib);
    // The three colour bytes are summed against half brightness, 384; the inversion below then
    // makes a 1 bit mean dark.
    const bool zeroDark =
        pal + 3 <= b.size() && (uchar(b[pal]) + uchar(b[pal + 1]) + uchar(b[pal + 2])) < 3 * 128;
    const int rowBytes = (width + 7) / 8;
    QByteArray out;
    out.reserve(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        const int srcRow = rawHeight > 0 ? height - 1 - y : y; // bottom-up unless the height is negative
        const char* row = b.constData() + dataAt + qsizetype(srcRow) * stride;
        for (int x = 0; x < rowBytes; ++x) {
            uchar v = uchar(row[x]);
            if (zeroDark)
                v = uchar(~v);
            // Padding bits are cleared after the inversion, which would otherwise leave them dark:
            // for a width of 100 the mask is 0xF0.
            if (x == rowBytes - 1 && width % 8)
                v &= uchar(0xFF << (8 - width % 8));
            out += char(v);
        }
    }
    *bytesPorLinha = rowBytes;
    *linhas = height;
    *pontos = out;
    return true;
}

QByteArray encodePosText(const QString& text, TRUVePosPaginaCodigo pagina) {
    if (pagina == TRUVePosPaginaCodigo::pcUTF8)
        return text.toUtf8();
    const char* name = icuPosPageName(pagina);
    UConverter* cnv = nullptr;
    // STOP makes ICU report a character the page lacks instead of substituting one; encodePosChar
    // needs that failure to return empty.
    if (name) {
        UErrorCode err = U_ZERO_ERROR;
        cnv = ucnv_open(name, &err);
        if (U_FAILURE(err))
            cnv = nullptr;
        else
            ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    }
    QByteArray out;
    out.reserve(text.size());
    QHash<QChar, QByteArray> cache;
    for (QChar ch : text) {
        if (ch.unicode() < 0x80) {
            out += char(ch.unicode());
            continue;
        }
        auto it = cache.find(ch);
        if (it == cache.end()) {
            QByteArray b = cnv ? encodePosChar(cnv, ch) : QByteArray();
            if (b.isEmpty()) {
                for (QChar c : unaccentedPosChar(ch))
                    b += c.unicode() < 0x80 ? char(c.unicode()) : '?';
                // A lone combining mark leaves nothing once marks are removed, and still takes one
                // "?".
                if (b.isEmpty())
                    b = "?";
            }
            it = cache.insert(ch, b);
        }
        out += *it;
    }
    if (cnv)
        ucnv_close(cnv);
    return out;
}

} // namespace talvex::devices
