#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QSqlQuery;

namespace talvex::db {

// The rows of a statement's result read once into plain columns: integers, amounts as cents, dates and
// texts (each distinct text of a column kept once), without a record or a QVariant per value. A listing
// that only walks its rows to print them reads them so and frees them as a few arrays.
class PlainColumns {
public:
    enum class Kind { Integer, LargeInteger, Numeric, Date, Text };

    // Every row of the result of `query` (run by the connection, not forward-only); nullptr when it is not
    // a whole result at hand or a column is of a kind not read here: read it as a dataset then.
    static std::unique_ptr<PlainColumns> Read(const QSqlQuery& query);

    int RowCount() const { return m_rows; }
    int ColumnCount() const { return int(m_columns.size()); }
    // The name of each column; -1 for a name not among them (exact spelling, then any case).
    int ColumnIndex(const QString& name) const;
    const QString& ColumnName(int column) const { return m_columns[size_t(column)].name; }
    Kind KindOf(int column) const { return m_columns[size_t(column)].kind; }

    bool IsNull(int row, int column) const;
    qint64 Integer(int row, int column) const { return m_columns[size_t(column)].numbers[size_t(row)]; }
    // A numeric with at most two decimals other than zero and up to fifteen digits: its cents. Others keep
    // their text (NumericText).
    bool HasCents(int row, int column) const;
    qint64 Cents(int row, int column) const { return m_columns[size_t(column)].numbers[size_t(row)]; }
    QString NumericText(int row, int column) const;
    QDate Date(int row, int column) const;
    // A text column's value; a null one is empty.
    const QString& Text(int row, int column) const;

private:
    struct Column {
        QString name;
        Kind kind = Kind::Text;
        std::vector<qint64> numbers; // integers and Numeric (cents); Date: its Julian day
        std::vector<int> texts;      // Text: the index of the value in `distinct`, -1 for null
        std::vector<bool> nulls;     // all but Text
        QStringList distinct;
        QHash<int, QString> inexact; // Numeric rows without exact cents: their text
    };

    int m_rows = 0;
    std::vector<Column> m_columns;
};

} // namespace talvex::db
