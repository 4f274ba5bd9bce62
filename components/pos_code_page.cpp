#include "components/pos_command_set.h"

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
    const QString d = QString(ch).normalized(QString::NormalizationForm_KD);
    QString base;
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            base += c;
    return base;
}

} // namespace

QByteArray encodePosText(const QString& text, TRUVePosPaginaCodigo pagina) {
    if (pagina == TRUVePosPaginaCodigo::pcUTF8)
        return text.toUtf8();
    const char* name = icuPosPageName(pagina);
    UConverter* cnv = nullptr;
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
