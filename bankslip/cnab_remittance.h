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
    // large file neither moves as it grows nor takes fresh memory from the system each time.
    const std::vector<QByteArray>& pieces() const { return m_pieces; }

    static constexpr qsizetype kPiece = 256 * 1024;

private:
    qsizetype start(int record) const { return record == 0 ? 0 : m_ends[std::size_t(record - 1)] + 2; }
    // Room for `n` more bytes at the end of the last piece; returns where they go.
    char* grow(qsizetype n);
    // The piece and the offset in it of a position of the file.
    const char* where(qsizetype position) const;

    std::vector<QByteArray> m_pieces;
    // Where each piece starts in the file.
    std::vector<qsizetype> m_starts;
    qsizetype m_size = 0;
    // Where each record's line end starts.
    std::vector<qsizetype> m_ends;
};

} // namespace talvex::bankslip
