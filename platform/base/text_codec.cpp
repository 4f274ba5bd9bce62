#include "platform/base/text_codec.h"

#include <QStringDecoder>
#include <memory>
#include <unicode/ucnv.h>

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

// Opening an ICU converter costs more than converting a field, and writers convert field by field: each
// thread keeps one, reset before every use (a converter is not shared between threads).
UConverter* win1252() {
    thread_local ConverterPtr cnv = [] {
        UErrorCode err = U_ZERO_ERROR;
        ConverterPtr c(ucnv_open("windows-1252", &err));
        if (U_FAILURE(err))
            qFatal("ICU has no windows-1252 converter");
        // ICU's default substitute for this code page is the SUB control; the files expect "?".
        err = U_ZERO_ERROR;
        ucnv_setSubstChars(c.get(), "?", 1, &err);
        return c;
    }();
    ucnv_reset(cnv.get());
    return cnv.get();
}

} // namespace

QByteArray EncodeWin1252(const QString& text) {
    if (text.isEmpty())
        return {};
    UConverter* cnv = win1252();
    QByteArray out(text.size() + 1, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n =
        ucnv_fromUChars(cnv, out.data(), int32_t(out.size()),
                        reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &err);
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
        return QByteArray(text.size(), '?');
    out.truncate(n);
    return out;
}

QString DecodeWin1252(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    UConverter* cnv = win1252();
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(cnv, reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
                                    bytes.constData(), int32_t(bytes.size()), &err);
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
        return QString(bytes.size(), QLatin1Char('?'));
    out.truncate(n);
    return out;
}

bool HasUtf8Bom(const QByteArray& bytes) {
    return bytes.startsWith("\xEF\xBB\xBF");
}

QByteArray StripUtf8Bom(const QByteArray& bytes) {
    return HasUtf8Bom(bytes) ? bytes.mid(3) : bytes;
}

QString DecodeText(const QByteArray& bytes) {
    if (HasUtf8Bom(bytes))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return DecodeWin1252(bytes);
}
