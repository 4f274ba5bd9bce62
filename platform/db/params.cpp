#include "params.h"

#include "db_error.h"

using namespace talvex::db;

void TParam::SetValue(const QVariant& v) {
    m_value = DataType == TFieldType::ftUnknown ? v : coerce(v, DataType, m_name);
    if (m_value.isNull())
        m_value = QVariant();
}
void TParam::SetAsString(const QString& v) {
    if (DataType == TFieldType::ftUnknown)
        DataType = TFieldType::ftString;
    SetValue(v);
}
void TParam::SetAsInteger(qint64 v) {
    if (DataType == TFieldType::ftUnknown)
        DataType = (v >= INT_MIN && v <= INT_MAX) ? TFieldType::ftInteger : TFieldType::ftLargeint;
    SetValue(v);
}
void TParam::SetAsFloat(double v) {
    if (DataType == TFieldType::ftUnknown)
        DataType = TFieldType::ftFloat;
    SetValue(v);
}
void TParam::SetAsCurrency(Currency v) {
    if (DataType == TFieldType::ftUnknown)
        DataType = TFieldType::ftBCD;
    SetValue(v.toString());
}
void TParam::SetAsDateTime(const QDateTime& v) {
    if (DataType == TFieldType::ftUnknown)
        DataType = TFieldType::ftDateTime;
    SetValue(v.isValid() ? QVariant(v) : QVariant());
}
void TParam::SetAsDate(const QDate& v) {
    if (DataType == TFieldType::ftUnknown)
        DataType = TFieldType::ftDate;
    SetValue(v.isValid() ? QVariant(v) : QVariant());
}
void TParam::SetAsBoolean(bool v) {
    if (DataType == TFieldType::ftUnknown)
        DataType = TFieldType::ftBoolean;
    SetValue(v);
}
void TParam::Clear() {
    m_value = QVariant();
}

QVariant TParam::BoundValue() const {
    if (m_value.isNull())
        return QVariant(metaTypeOf(DataType));
    if (DataType == TFieldType::ftBCD)
        return QVariant(m_value.toString());
    return m_value;
}

TParam* TParams::FindParam(const QString& name) const {
    for (const auto& p : m_items)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name) const {
    TParam* p = FindParam(name);
    if (!p)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *p;
}

TParam& TParams::Add(const QString& name) {
    m_items.push_back(std::make_unique<TParam>(name));
    return *m_items.back();
}

void TParams::Rebuild(const QStringList& names) {
    std::vector<std::unique_ptr<TParam>> old;
    old.swap(m_items);
    for (const QString& n : names) {
        auto it = std::find_if(old.begin(), old.end(), [&](const std::unique_ptr<TParam>& p) {
            return p && p->Name().compare(n, Qt::CaseInsensitive) == 0;
        });
        if (it != old.end())
            m_items.push_back(std::move(*it));
        else
            m_items.push_back(std::make_unique<TParam>(n));
    }
}

QStringList TParams::Names() const {
    QStringList r;
    for (const auto& p : m_items)
        r << p->Name();
    return r;
}

namespace talvex::db {

namespace {
bool isNameStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

ParsedSql parseSqlParams(const QString& sql, bool numbered) {
    ParsedSql r;
    const int n = sql.size();
    int i = 0;
    auto copyUntil = [&](int end) {
        r.sql += sql.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { // doubled quote inside
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            copyUntil(std::min(j + 1, n));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            copyUntil(j < 0 ? n : j);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            copyUntil(j < 0 ? n : j + 2);
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1]))) {
            // $tag$ ... $tag$ bodies; a bare $1 is not a tag.
            int j = i + 1;
            while (j < n && isNameChar(sql[j]) && !sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                int end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
            } else {
                copyUntil(i + 1);
            }
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                copyUntil(i + 2);
            } else if (i + 1 < n && isNameStart(sql[i + 1])) {
                int j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                r.markers << sql.mid(i + 1, j - i - 1);
                if (numbered)
                    r.sql += QLatin1Char('$') + QString::number(r.markers.size());
                else
                    r.sql += QLatin1Char('?');
                i = j;
            } else {
                copyUntil(i + 1);
            }
        } else {
            copyUntil(i + 1);
        }
    }
    return r;
}

QStringList uniqueNames(const QStringList& markers) {
    QStringList r;
    for (const QString& m : markers) {
        bool seen = false;
        for (const QString& x : r)
            if (x.compare(m, Qt::CaseInsensitive) == 0)
                seen = true;
        if (!seen)
            r << m;
    }
    return r;
}

QString quoteIdent(const QString& id) {
    QString q = id;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

QString quoteTableName(const QString& name) {
    if (name.contains(QLatin1Char('"')))
        return name; // already quoted by the program
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString& p : parts)
        p = quoteIdent(p.trimmed());
    return parts.join(QLatin1Char('.'));
}

QStringList splitNames(const QString& names) {
    QStringList r;
    for (const QString& s : names.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            r << s.trimmed();
    return r;
}

} // namespace talvex::db
