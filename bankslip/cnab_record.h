#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QTime>
#include <initializer_list>
#include <vector>

namespace talvex::bankslip {

// How a CNAB field is filled. Text keeps its first characters when too long; counts and amounts that do not
// fit are refused, since cutting them would send another number to the bank.
enum class CnabKind {
    Numeric,    // right-aligned, zero-filled
    Digits,     // digits only, then as Numeric (tax ids, postal codes)
    Alpha,      // left-aligned, blank-filled
    AlphaRight, // right-aligned, blank-filled
    Blanks,
    Zeros,
    Constant, // the field's fixed text
    Count,    // an integer, zero-filled
    Amount,   // value x 10^decimals rounded half to even, zero-filled
    Date6,    // ddmmyy
    Date8,    // ddmmyyyy
    Time6     // hhmmss
};

struct CnabField {
    const char* id;
    int position; // 1-based
    int size;
    CnabKind kind;
    int decimals = 2;
    const char* constant = nullptr;
};

// One record type: its fields cover positions 1 to length without gap or overlap.
struct CnabRecordLayout {
    CnabRecordLayout(const char* name, int length, std::initializer_list<CnabField> fields);

    const char* name;
    int length;
    std::vector<CnabField> fields;

    const CnabField& field(const char* id) const;

private:
    QHash<QString, int> m_index;
};

// Fills the fields of one record by id and builds the line; a field left unset is written empty.
class CnabRecordWriter {
public:
    explicit CnabRecordWriter(const CnabRecordLayout& layout);

    CnabRecordWriter& set(const char* id, const QString& value);
    CnabRecordWriter& set(const char* id, const char* value) { return set(id, QString::fromUtf8(value)); }
    CnabRecordWriter& setCount(const char* id, qint64 value);
    CnabRecordWriter& setAmount(const char* id, long double value);
    CnabRecordWriter& setAmount(const char* id, const Currency& value);
    CnabRecordWriter& setDate(const char* id, const QDate& value);
    CnabRecordWriter& setTime(const char* id, const QTime& value);

    QString line() const;

private:
    const CnabRecordLayout& m_layout;
    std::vector<QString> m_values;
};

// Reads the fields of one line by id. A line shorter than the record is read as if blank-filled.
class CnabRecordReader {
public:
    CnabRecordReader(const CnabRecordLayout& layout, const QString& line);

    QString text(const char* id) const;
    QString trimmed(const char* id) const { return text(id).trimmed(); }
    // A text that is not a number gives the default.
    qint64 integer(const char* id, qint64 def = 0) const;
    // Implied decimals of the field; a text that is not a number gives 0.
    double amount(const char* id) const;
    // ddmmyy or ddmmyyyy; zeros or an impossible date give a null date.
    QDate date(const char* id) const;

private:
    const CnabRecordLayout& m_layout;
    QString m_line;
};

// Every field of the line formatted as its kind says, at its position.
QString formatCnabField(const CnabField& field, const QString& value, const CnabRecordLayout& layout);

} // namespace talvex::bankslip
