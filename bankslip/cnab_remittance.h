#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace talvex::bankslip {

// The bytes of a remittance file as the bank receives it: each record in Windows-1252, one byte per
// position, followed by CR LF. Record writers put their records here directly; a bank that builds a record
// as text appends it.
class RemittanceFile {
public:
    // Records written so far, which a bank's next sequence number follows.
    int size() const { return int(m_ends.size()); }
    bool isEmpty() const { return m_ends.empty(); }

    void append(const QString& record);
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

    // Every record with its CR LF.
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray takeBytes();

private:
    qsizetype start(int record) const { return record == 0 ? 0 : m_ends[std::size_t(record - 1)] + 2; }

    QByteArray m_bytes;
    // Where each record's line end starts.
    std::vector<qsizetype> m_ends;
};

// `count` characters of text in Windows-1252, one byte each (a character the code page lacks, "?"), so
// that a record keeps its width whatever its text.
void encodeCnabText(const QChar* text, qsizetype count, char* out);

} // namespace talvex::bankslip
