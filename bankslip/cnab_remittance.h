#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace talvex::bankslip {

// The bytes of a remittance file as the bank receives it: each record in Windows-1252, one byte per
// position, followed by CR LF. Record writers put their records here directly; a bank that builds a record
// as text appends it.
// The records of an entry joined by CR LF (0 for an empty one); records of `width` are counted by it.
int cnabEntryRecords(const QString& entry, qsizetype width);

class RemittanceFile {
public:
    // Records written so far, which a bank's next sequence number follows.
    int size() const { return int(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }
    // Bytes written so far, line ends included.
    qsizetype bytes() const { return m_size; }

    void append(const QString& record) { append(QStringView(record)); }
    void append(QStringView record);
    // The records of an entry joined by CR LF; records of `width` are cut where they end, without a search.
    void appendEntry(const QString& entry, qsizetype width);
    RemittanceFile& operator<<(const QString& record) {
        append(record);
        return *this;
    }
    RemittanceFile& operator<<(const QStringList& records) {
        for (const QString& r : records)
            append(r);
        return *this;
    }
    // A record already in Windows-1252, without its line end.
    void appendBytes(const char* record, qsizetype length);

    // Positions of the record (its bytes without the line end).
    int length(int record) const;
    // The record as text.
    QString at(int record) const;
    QStringList lines() const;

    // Every record with its CR LF, in pieces of about kPiece bytes (a record is never split), so that a
    // large file neither moves as it grows nor takes fresh memory from the system each time. Empty while
    // the records go into a caller's bytes (writeInto).
    const std::vector<QByteArray>& pieces() const { return m_pieces; }

    // The records go straight to the end of `target` (the bytes of the buffer the file is written to),
    // with room for `expected` bytes made at once: a buffer kept from the last file takes them without a
    // copy or fresh memory. Until finish(), `target` holds unfinished bytes past its old end; discard()
    // takes them away. Called before the first record.
    void writeInto(QByteArray& target, qsizetype expected);
    // The records' bytes inside the target, where a last pass (accents) may change them in place.
    char* targetBytes() { return m_target->data() + m_origin; }
    bool writesIntoTarget() const { return m_target != nullptr; }
    // The target ends with the last record.
    void finish();
    // The target as it was before the first record.
    void discard();

    static constexpr qsizetype kPiece = 256 * 1024;

private:
    qsizetype start(int record) const { return record == 0 ? 0 : m_ends[std::size_t(record - 1)] + 2; }
    // Room for `n` more bytes at the end of the last piece; returns where they go.
    char* grow(qsizetype n);
    // The piece and the offset in it of a position of the file.
    const char* where(qsizetype position) const;

    std::vector<QByteArray> m_pieces;
    // The caller's bytes the records go into (writeInto), and where they start there.
    QByteArray* m_target = nullptr;
    qsizetype m_origin = 0;
    // Where each piece starts in the file.
    std::vector<qsizetype> m_starts;
    qsizetype m_size = 0;
    // Where each record's line end starts.
    std::vector<qsizetype> m_ends;
};

} // namespace talvex::bankslip
