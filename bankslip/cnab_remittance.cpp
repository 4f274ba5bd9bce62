/*
 * Gathers a remittance's records as bytes, in pieces of its own or at the end of a caller's
 * buffer. Each append takes its room from grow and notes in m_ends where the line end starts,
 * which reading back relies on. With a caller's buffer the order is writeInto, the records, then
 * finish or discard.
 */
#include "bankslip/cnab_remittance.h"

#include "bankslip/cnab_record.h"

#include "platform/base/text_codec.h"

#include <algorithm>
#include <cstring>

namespace talvex::bankslip {

void RemittanceFile::writeInto(QByteArray& target, qsizetype expected) {
    m_target = &target;
    m_origin = target.size();
    // Its size covers the room made: records are written without a call per record, and the end is set
    // once.
    target.resize(m_origin + std::max<qsizetype>(expected, 0));
}

void RemittanceFile::finish() {
    // Cuts off the spare room that writeInto and grow made past the last record.
    if (m_target)
        m_target->resize(m_origin + m_size);
}

void RemittanceFile::discard() {
    if (m_target)
        m_target->resize(m_origin);
}

// Counts the `n` bytes as written at once, so the caller must fill them all, and before the next
// call, which may move the target's bytes.
char* RemittanceFile::grow(qsizetype n) {
    if (m_target) {
        const qsizetype end = m_origin + m_size + n;
        // Growing by half of what is written plus kPiece keeps reallocations few: at 1,000,000
        // bytes written, the room becomes 1,762,144.
        if (end > m_target->size())
            m_target->resize(std::max(end, m_origin + m_size + m_size / 2 + kPiece));
        char* out = m_target->data() + m_origin + m_size;
        m_size += n;
        return out;
    }
    // A piece is left as soon as a record would exceed its reserved capacity, so the resize below
    // does not move it; a record longer than kPiece gets a piece of its own size.
    if (m_pieces.empty() || m_pieces.back().size() + n > m_pieces.back().capacity()) {
        m_pieces.emplace_back();
        m_pieces.back().reserve(std::max(kPiece, n));
        m_starts.push_back(m_size);
    }
    QByteArray& piece = m_pieces.back();
    const qsizetype at = piece.size();
    piece.resize(at + n);
    m_size += n;
    return piece.data() + at;
}

const char* RemittanceFile::where(qsizetype position) const {
    if (m_target)
        return m_target->constData() + m_origin + position;
    // Finds the first piece starting after the position; the one before holds it. With starts 0
    // and 262000, position 262000 is offset 0 of the second piece.
    const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), position);
    const std::size_t piece = std::size_t(it - m_starts.begin()) - 1;
    return m_pieces[piece].constData() + (position - m_starts[piece]);
}

namespace {
bool registrosDeLargura(const QString& entry, qsizetype width) {
    const qsizetype n = entry.size();
    const QChar* d = entry.constData();
    // The last record has no CR LF, hence the 2 added: two records of 240 make 482 characters, and
    // 484 / 242 leaves no remainder.
    bool fixo = (n + 2) % (width + 2) == 0;
    for (qsizetype p = width; fixo && p < n; p += width + 2)
        fixo = d[p] == u'\r' && d[p + 1] == u'\n';
    return fixo;
}
} // namespace

int cnabEntryRecords(const QString& entry, qsizetype width) {
    if (entry.isEmpty())
        return 0;
    if (registrosDeLargura(entry, width))
        return int((entry.size() + 2) / (width + 2));
    return int(entry.count(QLatin1String("\r\n"))) + 1;
}

void RemittanceFile::appendEntry(const QString& entry, qsizetype width) {
    const qsizetype n = entry.size();
    const QChar* d = entry.constData();
    if (!registrosDeLargura(entry, width)) {
        for (const QStringView part : QStringView(entry).split(u"\r\n"))
            append(part);
        return;
    }
    for (qsizetype p = 0; p < n; p += width + 2)
        append(QStringView(d + p, width));
}

void RemittanceFile::append(QStringView record) {
    char* out = grow(record.size() + 2);
    encodeCnabText(record.constData(), record.size(), out);
    out[record.size()] = '\r';
    out[record.size() + 1] = '\n';
    // grow has already counted the line end, so its CR is 2 bytes back.
    m_ends.push_back(m_size - 2);
}

void RemittanceFile::appendBytes(const char* record, qsizetype length) {
    char* out = grow(length + 2);
    std::memcpy(out, record, std::size_t(length));
    out[length] = '\r';
    out[length + 1] = '\n';
    m_ends.push_back(m_size - 2);
}

int RemittanceFile::length(int record) const {
    return int(m_ends[std::size_t(record)] - start(record));
}

QString RemittanceFile::at(int record) const {
    return DecodeWin1252(QByteArray(where(start(record)), length(record)));
}

QStringList RemittanceFile::lines() const {
    QStringList out;
    out.reserve(size());
    for (int i = 0; i < size(); ++i)
        out << at(i);
    return out;
}

} // namespace talvex::bankslip
