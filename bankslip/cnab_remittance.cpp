#include "bankslip/cnab_remittance.h"

#include "platform/base/text_codec.h"

#include <cstring>

namespace talvex::bankslip {

void encodeCnabText(const QChar* text, qsizetype count, char* out) {
    char16_t high = 0;
    for (qsizetype i = 0; i < count; ++i)
        high |= text[i].unicode();
    if (high < 0x80) {
        for (qsizetype i = 0; i < count; ++i)
            out[i] = char(text[i].unicode());
        return;
    }
    // The code page has one byte per character; only a character outside the basic plane (two UTF-16
    // units) would change the width, so such text is taken unit by unit.
    const QByteArray all = EncodeWin1252(QString(text, count));
    if (all.size() == count) {
        std::memcpy(out, all.constData(), std::size_t(count));
        return;
    }
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80)
            out[i] = char(u);
        else if (QChar::isSurrogate(u))
            out[i] = '?';
        else
            out[i] = EncodeWin1252(QString(text[i])).front();
    }
}

void RemittanceFile::append(const QString& record) {
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + record.size() + 2);
    char* out = m_bytes.data() + at;
    encodeCnabText(record.constData(), record.size(), out);
    out[record.size()] = '\r';
    out[record.size() + 1] = '\n';
    m_ends.push_back(at + record.size());
}

void RemittanceFile::appendBytes(const char* record, qsizetype length) {
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + length + 2);
    char* out = m_bytes.data() + at;
    std::memcpy(out, record, std::size_t(length));
    out[length] = '\r';
    out[length + 1] = '\n';
    m_ends.push_back(at + length);
}

int RemittanceFile::length(int record) const {
    return int(m_ends[std::size_t(record)] - start(record));
}

QString RemittanceFile::at(int record) const {
    return DecodeWin1252(m_bytes.mid(start(record), length(record)));
}

QStringList RemittanceFile::lines() const {
    QStringList out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        out << at(i);
    return out;
}

QByteArray RemittanceFile::takeBytes() {
    m_ends.clear();
    return std::move(m_bytes);
}

} // namespace talvex::bankslip
