#include "plain_columns.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <cstdlib>
#include <cstring>
#include <libpq-fe.h>

namespace talvex::db {

namespace {

// The server's decimal text ("-1234.5", "12.3400") as cents, when it has at most two decimals other than zero
// and fifteen digits in all: such cents over a hundred give the double of the text.
bool plainCents(const char* p, qint64& cents) {
    const bool negative = *p == '-';
    if (negative)
        ++p;
    qint64 whole = 0;
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p, ++digits)
        whole = whole * 10 + (*p - '0');
    qint64 fraction = 0;
    int decimals = 0;
    if (*p == '.') {
        for (++p; *p >= '0' && *p <= '9'; ++p, ++decimals)
            if (decimals < 2)
                fraction = fraction * 10 + (*p - '0');
            else if (*p != '0')
                return false;
    }
    if (*p != '\0' || digits == 0 || digits > 13)
        return false;
    cents = whole * 100 + (decimals == 1 ? fraction * 10 : fraction);
    if (negative)
        cents = -cents;
    return true;
}

// "yyyy-mm-dd" as the driver reads it; anything else (a year past 9999, BC) through Qt's ISO reading.
QDate plainDate(const char* p, int length) {
    if (length == 10 && p[4] == '-' && p[7] == '-') {
        const auto d = [p](int i, int n) {
            int v = 0;
            for (int k = i; k < i + n; ++k)
                v = v * 10 + (p[k] - '0');
            return v;
        };
        return QDate(d(0, 4), d(5, 2), d(8, 2));
    }
    return QDate::fromString(QString::fromLatin1(p, length), Qt::ISODate);
}

// The driver's handle of a result or of a connection, named by the libpq type or by its struct.
template <typename T> T* handleOf(const QVariant& v, const char* typeName, const char* structName) {
    if (!v.isValid() ||
        (std::strcmp(v.typeName(), typeName) != 0 && std::strcmp(v.typeName(), structName) != 0))
        return nullptr;
    return *static_cast<T* const*>(v.constData());
}

} // namespace

std::unique_ptr<PlainColumns> PlainColumns::Read(const QSqlQuery& q) {
    if (!q.isActive() || !q.isSelect() || q.isForwardOnly() || !q.result() || !q.driver())
        return nullptr;
    const PGresult* res = handleOf<PGresult>(q.result()->handle(), "PGresult*", "pg_result*");
    PGconn* conn = handleOf<PGconn>(q.driver()->handle(), "PGconn*", "pg_conn*");
    const QSqlRecord record = q.record();
    const int rows = q.size();
    const int count = record.count();
    if (!res || !conn || rows < 0 || PQntuples(res) != rows || PQnfields(res) != count ||
        std::strcmp(pg_encoding_to_char(PQclientEncoding(conn)), "UTF8") != 0)
        return nullptr;
    auto plain = std::make_unique<PlainColumns>();
    plain->m_rows = rows;
    plain->m_columns.resize(size_t(count));
    for (int c = 0; c < count; ++c) {
        Column& col = plain->m_columns[size_t(c)];
        col.name = record.fieldName(c);
        if (PQfformat(res, c) != 0)
            return nullptr;
        switch (PQftype(res, c)) {
        case 20: // int8
            col.kind = Kind::LargeInteger;
            break;
        case 21: // int2, int4
        case 23:
            col.kind = Kind::Integer;
            break;
        case 1700:
            col.kind = Kind::Numeric;
            break;
        case 1082:
            col.kind = Kind::Date;
            break;
        case 25: // text, varchar, char
        case 1043:
        case 1042:
            col.kind = Kind::Text;
            break;
        default:
            return nullptr;
        }
        if (col.kind == Kind::Text) {
            col.texts.resize(size_t(rows));
            QHash<QByteArrayView, int> seen;
            for (int r = 0; r < rows; ++r) {
                if (PQgetisnull(res, r, c)) {
                    col.texts[size_t(r)] = -1;
                    continue;
                }
                const QByteArrayView bytes(PQgetvalue(res, r, c), PQgetlength(res, r, c));
                auto it = seen.constFind(bytes);
                if (it == seen.constEnd()) {
                    it = seen.insert(bytes, int(col.distinct.size()));
                    col.distinct << QString::fromUtf8(bytes);
                }
                col.texts[size_t(r)] = *it;
            }
            continue;
        }
        col.numbers.resize(size_t(rows));
        col.nulls.resize(size_t(rows));
        for (int r = 0; r < rows; ++r) {
            if (PQgetisnull(res, r, c)) {
                col.nulls[size_t(r)] = true;
                continue;
            }
            const char* v = PQgetvalue(res, r, c);
            qint64& n = col.numbers[size_t(r)];
            if (col.kind == Kind::Integer || col.kind == Kind::LargeInteger)
                n = std::strtoll(v, nullptr, 10);
            else if (col.kind == Kind::Date)
                n = plainDate(v, PQgetlength(res, r, c)).toJulianDay();
            else if (!plainCents(v, n))
                col.inexact.insert(r, QString::fromLatin1(v));
        }
    }
    return plain;
}

int PlainColumns::ColumnIndex(const QString& name) const {
    for (int c = 0; c < ColumnCount(); ++c)
        if (m_columns[size_t(c)].name == name)
            return c;
    for (int c = 0; c < ColumnCount(); ++c)
        if (m_columns[size_t(c)].name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool PlainColumns::IsNull(int row, int column) const {
    const Column& col = m_columns[size_t(column)];
    return col.kind == Kind::Text ? col.texts[size_t(row)] < 0 : bool(col.nulls[size_t(row)]);
}

bool PlainColumns::HasCents(int row, int column) const {
    return !IsNull(row, column) && !m_columns[size_t(column)].inexact.contains(row);
}

QString PlainColumns::NumericText(int row, int column) const {
    const Column& col = m_columns[size_t(column)];
    if (IsNull(row, column))
        return QString();
    if (const auto it = col.inexact.constFind(row); it != col.inexact.constEnd())
        return *it;
    const qint64 cents = col.numbers[size_t(row)];
    const qint64 a = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QDate PlainColumns::Date(int row, int column) const {
    return IsNull(row, column) ? QDate()
                               : QDate::fromJulianDay(m_columns[size_t(column)].numbers[size_t(row)]);
}

const QString& PlainColumns::Text(int row, int column) const {
    static const QString empty;
    const int i = m_columns[size_t(column)].texts[size_t(row)];
    return i < 0 ? empty : m_columns[size_t(column)].distinct[i];
}

} // namespace talvex::db
