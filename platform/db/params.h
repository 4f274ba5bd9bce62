#pragma once

#include "field.h"

#include <QList>
#include <memory>
#include <vector>

// One named parameter of a statement. Its value always travels to the server bound, never spliced into text.
class TParam {
public:
    explicit TParam(const QString& name) : m_name(name) {}

    const QString& Name() const { return m_name; }
    // ftUnknown lets the server infer the type from the value's use in the statement.
    TFieldType DataType = TFieldType::ftUnknown;

    QVariant Value() const { return m_value; }
    bool IsNull() const { return m_value.isNull(); }
    QString AsString() const { return talvex::db::variantToString(m_value); }
    int AsInteger() const { return int(talvex::db::variantToInt64(m_value, m_name)); }
    double AsFloat() const { return talvex::db::variantToDouble(m_value, m_name); }
    Currency AsCurrency() const { return talvex::db::variantToCurrency(m_value, m_name); }
    QDateTime AsDateTime() const { return talvex::db::variantToDateTime(m_value, m_name); }
    bool AsBoolean() const { return talvex::db::variantToBoolean(m_value, m_name); }

    void SetValue(const QVariant& v);
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsFloat(double v);
    void SetAsCurrency(Currency v);
    void SetAsDateTime(const QDateTime& v);
    void SetAsDate(const QDate& v);
    void SetAsBoolean(bool v);
    void Clear();

    // The value as it is bound: a typed null when empty, so the server sees NULL of the right kind.
    QVariant BoundValue() const;

private:
    QString m_name;
    QVariant m_value;
};

class TParams {
public:
    int Count() const { return int(m_items.size()); }
    TParam& operator[](int i) { return *m_items.at(size_t(i)); }
    const TParam& operator[](int i) const { return *m_items.at(size_t(i)); }
    // Case-insensitive, as Delphi parameters; ParamByName raises for an unknown name.
    TParam* FindParam(const QString& name) const;
    TParam& ParamByName(const QString& name) const;
    TParam& Add(const QString& name);
    void Clear() { m_items.clear(); }
    // Keeps the values of parameters whose names survive a change of the statement text.
    void Rebuild(const QStringList& names);
    QStringList Names() const;

private:
    std::vector<std::unique_ptr<TParam>> m_items;
};

namespace talvex::db {
// Splits statement text at its :name markers. Quoted text, quoted identifiers, comments, dollar-quoted bodies
// and "::" casts are left alone. Returns the text with each marker replaced by '?' and the names in order of
// appearance (a name used twice appears twice).
struct ParsedSql {
    QString sql;
    QStringList markers;
};
// The markers become "?", or "$1", "$2", ... with `numbered`.
ParsedSql parseSqlParams(const QString& sql, bool numbered = false);
QStringList uniqueNames(const QStringList& markers);
// Identifiers go into statements quoted and as written ("CADCLI", public."CADCLI").
QString quoteIdent(const QString& id);
QString quoteTableName(const QString& name);
QStringList splitNames(const QString& names);
} // namespace talvex::db
