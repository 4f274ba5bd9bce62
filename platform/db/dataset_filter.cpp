/*
 * Searches, filters and sorts the dataset's rows in memory. Locate and Lookup share findRow, which
 * scans m_view; SetFilter and SetFiltered go through rebuildView, which refills m_view from
 * m_store by way of acceptRecord and then calls sortView. Filtering and sorting change m_view and
 * the cursor but never the order of m_store. The remaining rows are fetched before a scan, rebuild
 * or sort, because a partial set would give wrong results.
 */
#include "dataset.h"

#include "dataset_internal.h"
#include "filter_expression.h"
#include "params.h"

#include <QCollator>
#include <QLocale>

using talvex::db::Record;
using namespace talvex::db;

namespace {

int compareForSort(const QVariant& a, const QVariant& b, TFieldType type, bool caseInsensitive) {
    // A null a against a set b gives 0 - 1 = -1, the reverse gives 1, and two nulls give 0 so that
    // the next sort key decides.
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull()); // nulls first
    if (isNumeric(type) || type == TFieldType::ftBoolean) {
        const double x = variantToDouble(a, QString()), y = variantToDouble(b, QString());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (type == TFieldType::ftDate || type == TFieldType::ftDateTime || type == TFieldType::ftTime) {
        const QDateTime x = variantToDateTime(a, QString()), y = variantToDateTime(b, QString());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Text sorts as a Brazilian reader expects (accents beside their letters), whatever the process locale.
    static const QCollator sensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    // Both collators are static and built on first use, as a sort calls this function once for
    // each compared pair and key.
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return (caseInsensitive ? insensitive : sensitive).compare(variantToString(a), variantToString(b));
}

} // namespace

// --- locate, lookup, filter, order
// -----------------------------------------------------------------------------

int TDataSet::findRow(const QList<TField*>& fields, const QVariantList& values,
                      TLocateOptions options) const {
    if (fields.size() != values.size())
        throw EDatabaseError(
            QStringLiteral("Locate: %1 fields but %2 values").arg(fields.size()).arg(values.size()));
    const bool ci = options.testFlag(TLocateOption::loCaseInsensitive);
    const bool partial = options.testFlag(TLocateOption::loPartialKey);
    // The key values are converted once, before the scan, so that each row is compared with a
    // value already in the field's type.
    QVariantList wanted;
    for (int k = 0; k < fields.size(); ++k) {
        const TField* f = fields[k];
        const bool text = f->m_type == TFieldType::ftString || f->m_type == TFieldType::ftMemo;
        wanted << (text ? QVariant(variantToString(values[k])) : coerce(values[k], f->m_type, f->m_name));
    }
    fetchAll();
    // The scan starts at the first row of the view, not at the cursor, and returns the first match
    // in display order. Rows hidden by the filter are not found.
    for (size_t i = 0; i < m_view.size(); ++i) {
        bool match = true;
        for (int k = 0; k < fields.size() && match; ++k) {
            const TField* f = fields[k];
            const QVariant have = ValueAt(int(i), f->m_index);
            const QVariant& want = wanted[k];
            // Once either side is null, the row matches just when both are, unlike "=" in SQL. The
            // partial and case options play no part here.
            if (want.isNull() || have.isNull()) {
                match = want.isNull() && have.isNull();
            } else if (f->m_type == TFieldType::ftString || f->m_type == TFieldType::ftMemo) {
                const QString h = have.toString(), w = want.toString();
                const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                // With loPartialKey, "Sil" finds "Silva". The option affects text fields alone;
                // other types still need an equal value.
                match = partial ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else if (f->m_type == TFieldType::ftBCD || f->m_type == TFieldType::ftFloat) {
                // Compared as numbers, so 1.5 and 1.50 match however the two variants store them.
                match = variantToDouble(have, f->m_name) == variantToDouble(want, f->m_name);
            } else {
                match = have == want;
            }
        }
        if (match)
            return int(i);
    }
    return -1;
}

bool TDataSet::Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options) {
    CheckActive();
    // A pending edit is posted or cancelled even if the search then finds nothing; in that case
    // the cursor stays where it is.
    CheckBrowseMode();
    const QList<TField*> fields = fieldList(keyFields);
    // A plain value is wrapped into a list of one. A list is read as one value per key field, and
    // findRow throws if the counts differ.
    const QVariantList values =
        keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    const int row = findRow(fields, values, options);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

QVariant TDataSet::Lookup(const QString& keyFields, const QVariant& keyValues,
                          const QString& resultField) const {
    if (!Active())
        return QVariant();
    const QVariantList values =
        keyValues.typeId() == QMetaType::QVariantList ? keyValues.toList() : QVariantList{keyValues};
    // No options are passed, so text has to match in full and in case. The cursor does not move
    // and a pending edit is not ended.
    const int row = findRow(fieldList(keyFields), values, {});
    if (row < 0)
        return QVariant();
    const QList<TField*> results = fieldList(resultField);
    // One result field gives its bare value; several give a list in the order they were named.
    if (results.size() == 1)
        return ValueAt(row, results[0]->m_index);
    QVariantList r;
    for (TField* f : results)
        r << ValueAt(row, f->m_index);
    return r;
}

void TDataSet::SetFilter(const QString& expression) {
    std::unique_ptr<FilterExpression> e;
    // Parsed before any member changes, so an expression that fails to parse leaves the previous
    // filter in force. A blank text leaves the expression null, and acceptRecord then relies on
    // OnFilterRecord alone.
    if (!expression.trimmed().isEmpty())
        e = FilterExpression::parse(expression);
    m_filter = expression;
    m_filterExpr = std::move(e);
    if (Active() && m_filtered) {
        CheckBrowseMode();
        rebuildView();
        First();
        dataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::SetFiltered(bool value) {
    if (value == m_filtered)
        return;
    m_filtered = value;
    if (Active()) {
        CheckBrowseMode();
        rebuildView();
        First();
        dataEvent(TDataEvent::deDataSetChange);
    }
}

bool TDataSet::acceptRecord(Record* r) {
    if (!m_filtered)
        return true;
    // OnFilterRecord receives just the dataset, so m_calcValues points at the candidate's values
    // while it runs. The former pointer is put back on both the normal and the throwing path;
    // otherwise it would go on referring to this record after the test.
    QVector<QVariant>* saved = m_calcValues;
    m_calcValues = &r->values;
    bool ok = true;
    try {
        if (m_filterExpr)
            ok = m_filterExpr->evaluate(
                [&](const QString& name) { return r->values[FieldByName(name).m_index]; });
        // The handler runs only for records the expression let through, and both must accept.
        if (ok && OnFilterRecord)
            ok = OnFilterRecord(*this);
    } catch (...) {
        m_calcValues = saved;
        throw;
    }
    m_calcValues = saved;
    return ok;
}

void TDataSet::SetIndexFieldNames(const QString& fields) {
    m_indexFieldNames = fields;
    if (Active()) {
        CheckBrowseMode();
        // The current row is remembered by pointer, since its index changes with the sort.
        Record* keep = current();
        sortView();
        auto it = std::find(m_view.begin(), m_view.end(), keep);
        m_cur = it == m_view.end() ? (m_view.empty() ? -1 : 0) : int(it - m_view.begin());
        dataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::rebuildView() {
    fetchAll();
    Record* keep = current();
    m_view.clear();
    m_view.reserve(m_store.size());
    for (auto& r : m_store)
        if (!r->deleted && acceptRecord(r.get()))
            m_view.push_back(r.get());
    sortView();
    // If the filter has hidden the former current record, the cursor falls back to the first row,
    // or to -1 when the view is empty.
    auto it = std::find(m_view.begin(), m_view.end(), keep);
    if (it != m_view.end())
        m_cur = int(it - m_view.begin());
    else
        m_cur = m_view.empty() ? -1 : 0;
}

void TDataSet::sortView() {
    struct Key {
        int index;
        TFieldType type;
        bool desc;
        bool ci;
    };
    std::vector<Key> keys;
    for (const QString& part : splitNames(m_indexFieldNames)) {
        // "price:dn" yields the field price, sorted descending and ignoring case. The letters may
        // come in either case and order.
        const QString name = part.section(QLatin1Char(':'), 0, 0).trimmed();
        const QString opts = part.section(QLatin1Char(':'), 1).trimmed().toUpper();
        const TField& f = FieldByName(name);
        keys.push_back(
            {f.m_index, f.m_type, opts.contains(QLatin1Char('D')), opts.contains(QLatin1Char('N'))});
    }
    // Without keys the view keeps the order it came in, which after rebuildView is that of
    // m_store.
    if (keys.empty())
        return;
    fetchAll();
    // The sort is stable, so rows equal on all keys keep their relative order. Descending turns
    // the whole comparison round, which also puts nulls last.
    std::stable_sort(m_view.begin(), m_view.end(), [&](Record* a, Record* b) {
        for (const Key& k : keys) {
            int c = compareForSort(a->values[k.index], b->values[k.index], k.type, k.ci);
            if (c != 0)
                return k.desc ? c > 0 : c < 0;
        }
        return false;
    });
}
