#include "platform/base/text_codec.h"

#include <QStringDecoder>
#include <memory>
#include <unicode/ucnv.h>

namespace {

struct ConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using ConverterPtr = std::unique_ptr<UConverter, ConverterCloser>;

ConverterPtr openWin1252() {
    UErrorCode err = U_ZERO_ERROR;
    ConverterPtr cnv(ucnv_open("windows-1252", &err));
    if (U_FAILURE(err))
        qFatal("ICU has no windows-1252 converter");
    return cnv;
}

} // namespace

QByteArray EncodeWin1252(const QString& text) {
    if (text.isEmpty())
        return {};
    ConverterPtr cnv = openWin1252();
    UErrorCode err = U_ZERO_ERROR;
    // ICU's default substitute for this code page is the SUB control; the files expect "?".
    ucnv_setSubstChars(cnv.get(), "?", 1, &err);
    QByteArray out(text.size() + 1, Qt::Uninitialized);
    err = U_ZERO_ERROR;
    const int32_t n =
        ucnv_fromUChars(cnv.get(), out.data(), int32_t(out.size()),
                        reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &err);
    if (U_FAILURE(err) && err != U_STRING_NOT_TERMINATED_WARNING)
        return QByteArray(text.size(), '?');
    out.truncate(n);
    return out;
}

QString DecodeWin1252(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    ConverterPtr cnv = openWin1252();
    QString out(bytes.size() + 1, Qt::Uninitialized);
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(cnv.get(), reinterpret_cast<UChar*>(out.data()), int32_t(out.size()),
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
