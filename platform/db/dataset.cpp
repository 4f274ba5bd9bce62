#include "dataset.h"

#include "connection.h"
#include "db_error.h"
#include "filter_expression.h"
#include "params.h"

#include <QCollator>
#include <QLocale>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace talvex::db {
struct Record {
    int id = 0;
    QVector<QVariant> values;
    QVector<QVariant> original; // values as fetched, kept while a cached change is pending
    QVector<bool> changed;      // fields assigned since the last write
    TUpdateStatus status = TUpdateStatus::usUnmodified;
    bool deleted = false;
    bool applied = false;
};
} // namespace talvex::db

using talvex::db::Record;
using namespace talvex::db;

namespace {

constexpr int kNumericOid = 1700;

TFieldType fieldTypeOf(const QSqlField& f) {
    switch (f.typeID()) {
    case 16:
        return TFieldType::ftBoolean;
    case 21:
        return TFieldType::ftSmallint;
    case 23:
    case 26:
        return TFieldType::ftInteger;
    case 20:
        return TFieldType::ftLargeint;
    case 700:
    case 701:
    case 790:
        return TFieldType::ftFloat;
    case kNumericOid:
        return TFieldType::ftBCD;
    case 1082:
        return TFieldType::ftDate;
    case 1083:
    case 1266:
        return TFieldType::ftTime;
    case 1114:
    case 1184:
        return TFieldType::ftDateTime;
    case 25:
        return TFieldType::ftMemo;
    case 17:
        return TFieldType::ftBlob;
    default:
        break;
    }
    switch (f.metaType().id()) {
    case QMetaType::Bool:
        return TFieldType::ftBoolean;
    case QMetaType::Int:
        return TFieldType::ftInteger;
    case QMetaType::LongLong:
        return TFieldType::ftLargeint;
    case QMetaType::Double:
        return TFieldType::ftFloat;
    case QMetaType::QDate:
        return TFieldType::ftDate;
    case QMetaType::QTime:
        return TFieldType::ftTime;
    case QMetaType::QDateTime:
        return TFieldType::ftDateTime;
    case QMetaType::QByteArray:
        return TFieldType::ftBlob;
    default:
        return TFieldType::ftString;
    }
}

QString bareTableName(const QString& name) {
    QString n = name.trimmed();
    // The relation is the last dotted part outside quotes.
    int cut = -1;
    bool inQuote = false;
    for (int i = 0; i < n.size(); ++i) {
        if (n[i] == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (n[i] == QLatin1Char('.') && !inQuote)
            cut = i;
    }
    n = n.mid(cut + 1);
    if (n.startsWith(QLatin1Char('"')) && n.endsWith(QLatin1Char('"')) && n.size() >= 2)
        n = n.mid(1, n.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
    return n;
}

EDatabaseError notEditing() {
    return EDatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
}

int compareForSort(const QVariant& a, const QVariant& b, TFieldType type, bool caseInsensitive) {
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
    static const QCollator insensitive = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return (caseInsensitive ? insensitive : sensitive).compare(variantToString(a), variantToString(b));
}

} // namespace

// Follows the master's data source and hands each move to the detail.
class TDataSet::MasterLink : public TDataLink {
public:
    explicit MasterLink(TDataSet* detail) : m_detail(detail) {}

protected:
    void ActiveChanged() override { changed(); }
    void DataSetChanged() override { changed(); }
    void DataSetScrolled() override { changed(); }

private:
    void changed() {
        if (DataSet() && m_detail->Active())
            m_detail->MasterChanged(*DataSet());
    }
    TDataSet* m_detail;
};

// ---------------------------------------------------------------------------------------------------------------

TDataSet::TDataSet(TDBConnection* connection) {
    SetConnection(connection);
}

TDataSet::~TDataSet() {
    m_masterLink.reset();
    const QList<TDataSource*> sources = m_sources;
    m_sources.clear();
    for (TDataSource* s : sources)
        s->dataSetDestroyed();
    if (m_connection)
        m_connection->detach(this);
}

void TDataSet::SetConnection(TDBConnection* connection) {
    if (connection == m_connection)
        return;
    if (Active())
        Close();
    if (m_connection)
        m_connection->detach(this);
    m_connection = connection;
    if (m_connection)
        m_connection->attach(this);
}

void TDataSet::CheckActive() const {
    if (!Active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// --- opening and fetching
// --------------------------------------------------------------------------------------

void TDataSet::Open() {
    if (Active())
        return;
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    fire(BeforeOpen);
    fetch();
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    setState(TDataSetState::dsBrowse);
    dataEvent(TDataEvent::deActiveChange);
    fire(AfterOpen);
    doAfterScroll();
}

void TDataSet::fetch() {
    QSqlQuery q = ExecuteSelect();
    buildFields(q);
    m_store.clear();
    m_view.clear();
    const int dataCount = int(m_dataFields.size());
    const int total = int(m_fields.size());
    QVector<TFieldType> types(dataCount);
    for (int i = 0; i < dataCount; ++i)
        types[i] = m_dataFields[size_t(i)]->DataType();
    while (q.next()) {
        auto r = std::make_unique<Record>();
        r->id = m_nextId++;
        r->values.resize(total);
        for (int i = 0; i < dataCount; ++i)
            r->values[i] = convertColumn(q.value(i), types[i]);
        computeCalcFields(r->values);
        m_store.push_back(std::move(r));
    }
    rebuildView();
}

QVariant TDataSet::convertColumn(const QVariant& v, TFieldType type) const {
    if (v.isNull())
        return QVariant(metaTypeOf(type));
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        return v.typeId() == QMetaType::Int ? v : QVariant(v.toInt());
    case TFieldType::ftLargeint:
        return v.typeId() == QMetaType::LongLong ? v : QVariant(v.toLongLong());
    case TFieldType::ftBCD:
        return QVariant(v.toString());
    default:
        return v;
    }
}

void TDataSet::buildFields(const QSqlQuery& q) {
    const QSqlRecord rec = q.record();
    std::vector<std::unique_ptr<TField>> old;
    old.swap(m_dataFields);
    m_fields.clear();
    QStringList used;
    for (int i = 0; i < rec.count(); ++i) {
        const QSqlField sf = rec.field(i);
        const QString column = sf.name();
        // A name repeated by a join gets "_1", "_2", ... as the Delphi field lists do.
        QString name = column;
        for (int k = 1; used.contains(name, Qt::CaseInsensitive); ++k)
            name = column + QStringLiteral("_%1").arg(k);
        used << name;
        const TFieldType type = fieldTypeOf(sf);
        const int size = type == TFieldType::ftString && sf.length() > 0 ? sf.length() : 0;
        std::unique_ptr<TField> f;
        for (auto& o : old) {
            if (o && o->m_name.compare(name, Qt::CaseInsensitive) == 0 && o->m_type == type) {
                f = std::move(o);
                break;
            }
        }
        if (!f)
            f = std::make_unique<TField>(this, name, type, TFieldKind::fkData, size);
        f->m_size = size;
        f->Origin = sf.tableName();
        f->OriginColumn = column;
        f->m_index = i;
        m_fields.push_back(f.get());
        m_dataFields.push_back(std::move(f));
    }
    for (auto& a : m_appFields) {
        a->m_index = int(m_fields.size());
        m_fields.push_back(a.get());
    }
    m_resolvedFor.clear();
}

void TDataSet::computeCalcFields(QVector<QVariant>& values) {
    if (m_appFields.empty())
        return;
    for (auto& a : m_appFields)
        values[a->m_index] = QVariant(metaTypeOf(a->m_type));
    QVector<QVariant>* savedValues = m_calcValues;
    const TDataSetState savedState = m_state;
    m_calcValues = &values;
    try {
        for (auto& a : m_appFields) {
            if (!a->Lookup() || !a->LookupDataSet || !a->LookupDataSet->Active())
                continue;
            QVariantList keys;
            for (TField* k : fieldList(a->KeyFields))
                keys << values[k->m_index];
            bool anyNull =
                std::any_of(keys.begin(), keys.end(), [](const QVariant& v) { return v.isNull(); });
            if (!anyNull)
                values[a->m_index] = coerce(
                    a->LookupDataSet->Lookup(a->LookupKeyFields, keys.size() == 1 ? keys[0] : QVariant(keys),
                                             a->LookupResultField),
                    a->m_type, a->m_name);
        }
        if (OnCalcFields) {
            m_state = TDataSetState::dsCalcFields;
            OnCalcFields(*this);
        }
    } catch (...) {
        m_calcValues = savedValues;
        m_state = savedState;
        throw;
    }
    m_calcValues = savedValues;
    m_state = savedState;
}

void TDataSet::Close() {
    if (!Active())
        return;
    fire(BeforeClose);
    m_editRecord = nullptr;
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    m_view.clear();
    m_store.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    setState(TDataSetState::dsInactive);
    dataEvent(TDataEvent::deActiveChange);
    fire(AfterClose);
}

void TDataSet::Refresh() {
    CheckActive();
    CheckBrowseMode();
    fire(BeforeRefresh);
    // Remember the current record by its key where the key is known, else by position.
    QVariantList keyValues;
    QList<TField*> keys;
    try {
        resolveUpdateTarget();
        for (TField* f : m_fields)
            if (f->InKey)
                keys << f;
    } catch (const EDatabaseError&) {
        keys.clear();
    }
    if (Record* r = current())
        for (TField* k : keys)
            keyValues << r->values[k->m_index];
    const int oldRecNo = RecNo();
    fetch();
    int row = keyValues.isEmpty() ? -1 : findRow(keys, keyValues, {});
    if (row < 0 && !m_view.empty())
        row = std::clamp(oldRecNo - 1, 0, int(m_view.size()) - 1);
    m_cur = row;
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    dataEvent(TDataEvent::deDataSetChange);
    fire(AfterRefresh);
}

// --- fields
// ----------------------------------------------------------------------------------------------------

TField* TDataSet::FindField(const QString& name) const {
    for (TField* f : m_fields)
        if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    if (!Active()) {
        for (const auto& f : m_appFields)
            if (f->m_name.compare(name, Qt::CaseInsensitive) == 0)
                return f.get();
    }
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& name) const {
    TField* f = FindField(name);
    if (!f)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *f;
}

QStringList TDataSet::FieldNames() const {
    QStringList r;
    for (TField* f : m_fields)
        r << f->m_name;
    return r;
}

QList<TField*> TDataSet::fieldList(const QString& names) const {
    QList<TField*> r;
    for (const QString& n : splitNames(names))
        r << &FieldByName(n);
    return r;
}

TField& TDataSet::AddCalculatedField(const QString& name, TFieldType type, int size) {
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot add field '%1' to an open dataset").arg(name));
    m_appFields.push_back(std::make_unique<TField>(this, name, type, TFieldKind::fkCalculated, size));
    return *m_appFields.back();
}

TField& TDataSet::AddLookupField(const QString& name, TFieldType type, const QString& keyFields,
                                 TDataSet* lookupDataSet, const QString& lookupKeyFields,
                                 const QString& lookupResultField, int size) {
    if (Active())
        throw EDatabaseError(QStringLiteral("Cannot add field '%1' to an open dataset").arg(name));
    auto f = std::make_unique<TField>(this, name, type, TFieldKind::fkLookup, size);
    f->KeyFields = keyFields;
    f->LookupDataSet = lookupDataSet;
    f->LookupKeyFields = lookupKeyFields;
    f->LookupResultField = lookupResultField;
    f->ReadOnly = true;
    m_appFields.push_back(std::move(f));
    return *m_appFields.back();
}

QVariant TDataSet::GetFieldValue(const TField& f) const {
    if (m_calcValues)
        return (*m_calcValues)[f.m_index];
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return m_buffer[f.m_index];
    if (Record* r = current())
        return r->values[f.m_index];
    return QVariant(metaTypeOf(f.m_type));
}

void TDataSet::SetFieldValue(TField& f, const QVariant& v) {
    if (m_state == TDataSetState::dsCalcFields && m_calcValues) {
        if (f.m_kind == TFieldKind::fkData)
            throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f.m_name));
        (*m_calcValues)[f.m_index] = v;
        return;
    }
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw notEditing();
    if (f.ReadOnly || f.m_kind != TFieldKind::fkData)
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(f.m_name));
    m_buffer[f.m_index] = v;
    m_assigned[f.m_index] = true;
    m_modified = true;
    computeCalcFields(m_buffer);
    dataEvent(TDataEvent::deFieldChange, &f);
}

// --- navigation
// ------------------------------------------------------------------------------------------------

Record* TDataSet::current() const {
    if (m_cur < 0 || m_cur >= int(m_view.size()))
        return nullptr;
    return m_view[size_t(m_cur)];
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    doBeforeScroll();
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    doBeforeScroll();
    m_cur = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
}

void TDataSet::Next() {
    MoveBy(1);
}
void TDataSet::Prior() {
    MoveBy(-1);
}

int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    if (distance == 0)
        return 0;
    doBeforeScroll();
    const int size = int(m_view.size());
    int moved = 0;
    if (size == 0) {
        m_bof = m_eof = true;
    } else {
        int target = m_cur + distance;
        if (target >= size) {
            target = size - 1;
            m_eof = true;
        } else if (target < 0) {
            target = 0;
            m_bof = true;
        } else {
            m_eof = false;
            m_bof = false;
        }
        if (distance > 0)
            m_bof = false;
        else
            m_eof = false;
        moved = target - m_cur;
        m_cur = target;
    }
    if (moved != 0)
        dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
    return moved;
}

void TDataSet::moveTo(int index) {
    CheckBrowseMode();
    doBeforeScroll();
    m_cur = index;
    m_bof = m_eof = false;
    dataEvent(TDataEvent::deDataSetScroll);
    doAfterScroll();
}

int TDataSet::RecNo() const {
    return m_cur < 0 ? 0 : m_cur + 1;
}

void TDataSet::SetRecNo(int value) {
    CheckActive();
    if (m_view.empty())
        return;
    moveTo(std::clamp(value, 1, int(m_view.size())) - 1);
}

int TDataSet::RecordCount() const {
    return Active() ? int(m_view.size()) : 0;
}

int TDataSet::Bookmark() const {
    Record* r = current();
    return r ? r->id : 0;
}

int TDataSet::RowOfBookmark(int bookmark) const {
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i]->id == bookmark)
            return int(i);
    return -1;
}

bool TDataSet::BookmarkValid(int bookmark) const {
    return RowOfBookmark(bookmark) >= 0;
}

bool TDataSet::GotoBookmark(int bookmark) {
    CheckActive();
    const int row = RowOfBookmark(bookmark);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

QVariant TDataSet::ValueAt(int row, int fieldIndex) const {
    if (row < 0 || row >= int(m_view.size()) || fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QVariant();
    Record* r = m_view[size_t(row)];
    if (r == m_editRecord && (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert))
        return m_buffer[fieldIndex];
    return r->values[fieldIndex];
}

QVariant TDataSet::ValueAt(int row, const QString& fieldName) const {
    return ValueAt(row, FieldByName(fieldName).m_index);
}

QString TDataSet::DisplayTextAt(int row, int fieldIndex) const {
    if (fieldIndex < 0 || fieldIndex >= int(m_fields.size()))
        return QString();
    return m_fields[size_t(fieldIndex)]->DisplayTextOf(ValueAt(row, fieldIndex));
}

int TDataSet::BookmarkAt(int row) const {
    if (row < 0 || row >= int(m_view.size()))
        return 0;
    return m_view[size_t(row)]->id;
}

// --- locate, lookup, filter, order
// -----------------------------------------------------------------------------

int TDataSet::findRow(const QList<TField*>& fields, const QVariantList& values,
                      TLocateOptions options) const {
    if (fields.size() != values.size())
        throw EDatabaseError(
            QStringLiteral("Locate: %1 fields but %2 values").arg(fields.size()).arg(values.size()));
    const bool ci = options.testFlag(TLocateOption::loCaseInsensitive);
    const bool partial = options.testFlag(TLocateOption::loPartialKey);
    QVariantList wanted;
    for (int k = 0; k < fields.size(); ++k) {
        const TField* f = fields[k];
        const bool text = f->m_type == TFieldType::ftString || f->m_type == TFieldType::ftMemo;
        wanted << (text ? QVariant(variantToString(values[k])) : coerce(values[k], f->m_type, f->m_name));
    }
    for (size_t i = 0; i < m_view.size(); ++i) {
        bool match = true;
        for (int k = 0; k < fields.size() && match; ++k) {
            const TField* f = fields[k];
            const QVariant have = ValueAt(int(i), f->m_index);
            const QVariant& want = wanted[k];
            if (want.isNull() || have.isNull()) {
                match = want.isNull() && have.isNull();
            } else if (f->m_type == TFieldType::ftString || f->m_type == TFieldType::ftMemo) {
                const QString h = have.toString(), w = want.toString();
                const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
                match = partial ? h.startsWith(w, cs) : h.compare(w, cs) == 0;
            } else if (f->m_type == TFieldType::ftBCD || f->m_type == TFieldType::ftFloat) {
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
    CheckBrowseMode();
    const QList<TField*> fields = fieldList(keyFields);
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
    const int row = findRow(fieldList(keyFields), values, {});
    if (row < 0)
        return QVariant();
    const QList<TField*> results = fieldList(resultField);
    if (results.size() == 1)
        return ValueAt(row, results[0]->m_index);
    QVariantList r;
    for (TField* f : results)
        r << ValueAt(row, f->m_index);
    return r;
}

void TDataSet::SetFilter(const QString& expression) {
    std::unique_ptr<FilterExpression> e;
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
    QVector<QVariant>* saved = m_calcValues;
    m_calcValues = &r->values;
    bool ok = true;
    try {
        if (m_filterExpr)
            ok = m_filterExpr->evaluate(
                [&](const QString& name) { return r->values[FieldByName(name).m_index]; });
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
        Record* keep = current();
        sortView();
        auto it = std::find(m_view.begin(), m_view.end(), keep);
        m_cur = it == m_view.end() ? (m_view.empty() ? -1 : 0) : int(it - m_view.begin());
        dataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::rebuildView() {
    Record* keep = current();
    m_view.clear();
    m_view.reserve(m_store.size());
    for (auto& r : m_store)
        if (!r->deleted && acceptRecord(r.get()))
            m_view.push_back(r.get());
    sortView();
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
        const QString name = part.section(QLatin1Char(':'), 0, 0).trimmed();
        const QString opts = part.section(QLatin1Char(':'), 1).trimmed().toUpper();
        const TField& f = FieldByName(name);
        keys.push_back(
            {f.m_index, f.m_type, opts.contains(QLatin1Char('D')), opts.contains(QLatin1Char('N'))});
    }
    if (keys.empty())
        return;
    std::stable_sort(m_view.begin(), m_view.end(), [&](Record* a, Record* b) {
        for (const Key& k : keys) {
            int c = compareForSort(a->values[k.index], b->values[k.index], k.type, k.ci);
            if (c != 0)
                return k.desc ? c > 0 : c < 0;
        }
        return false;
    });
}

// --- editing
// ---------------------------------------------------------------------------------------------------

void TDataSet::Append() {
    CheckActive();
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    CheckBrowseMode();
    fire(BeforeInsert);
    doBeforeScroll();
    auto r = std::make_unique<Record>();
    r->id = m_nextId++;
    r->values.resize(int(m_fields.size()));
    for (TField* f : m_fields)
        r->values[f->m_index] = QVariant(metaTypeOf(f->m_type));
    Record* raw = r.get();
    m_store.push_back(std::move(r));
    m_view.push_back(raw);
    m_cur = int(m_view.size()) - 1;
    m_bof = m_eof = false;
    m_editRecord = raw;
    m_buffer = raw->values;
    m_assigned = QVector<bool>(m_buffer.size(), false);
    setState(TDataSetState::dsInsert);
    dataEvent(TDataEvent::deDataSetChange);
    fire(OnNewRecord);
    m_modified = false;
    fire(AfterInsert);
    doAfterScroll();
}

void TDataSet::Insert() {
    CheckActive();
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    CheckBrowseMode();
    if (m_view.empty() || m_cur < 0) {
        Append();
        return;
    }
    fire(BeforeInsert);
    doBeforeScroll();
    auto r = std::make_unique<Record>();
    r->id = m_nextId++;
    r->values.resize(int(m_fields.size()));
    for (TField* f : m_fields)
        r->values[f->m_index] = QVariant(metaTypeOf(f->m_type));
    Record* raw = r.get();
    Record* before = m_view[size_t(m_cur)];
    auto pos = std::find_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == before; });
    m_store.insert(pos, std::move(r));
    m_view.insert(m_view.begin() + m_cur, raw);
    m_bof = m_eof = false;
    m_editRecord = raw;
    m_buffer = raw->values;
    m_assigned = QVector<bool>(m_buffer.size(), false);
    setState(TDataSetState::dsInsert);
    dataEvent(TDataEvent::deDataSetChange);
    fire(OnNewRecord);
    m_modified = false;
    fire(AfterInsert);
    doAfterScroll();
}

void TDataSet::Edit() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        return;
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_view.empty()) {
        Insert();
        return;
    }
    fire(BeforeEdit);
    m_editRecord = current();
    m_buffer = m_editRecord->values;
    m_assigned = QVector<bool>(m_buffer.size(), false);
    m_modified = false;
    setState(TDataSetState::dsEdit);
    fire(AfterEdit);
}

void TDataSet::UpdateRecord() {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        throw notEditing();
    for (TDataSource* s : QList<TDataSource*>(m_sources))
        s->notify(TDataEvent::deUpdateRecord, nullptr);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert) {
        UpdateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Post() {
    CheckActive();
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    UpdateRecord();
    fire(BeforePost);
    for (TField* f : m_fields)
        if (f->Required && f->m_kind == TFieldKind::fkData && m_buffer[f->m_index].isNull())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayLabel));
    Record* r = m_editRecord;
    const bool inserting = m_state == TDataSetState::dsInsert;
    if (CachedUpdates) {
        if (r->applied) { // already written: from here on a change against what the table now holds
            r->status = TUpdateStatus::usUnmodified;
            r->applied = false;
            r->changed.clear();
        }
        if (r->status == TUpdateStatus::usUnmodified && !inserting)
            r->original = r->values;
        if (r->changed.size() != m_assigned.size())
            r->changed = QVector<bool>(m_assigned.size(), false);
        for (int i = 0; i < m_assigned.size(); ++i)
            r->changed[i] = r->changed[i] || m_assigned[i];
        if (inserting)
            r->status = TUpdateStatus::usInserted;
        else if (r->status == TUpdateStatus::usUnmodified)
            r->status = TUpdateStatus::usModified;
        r->applied = false;
    } else {
        // The statement raises on failure and the record stays in edit mode with its buffer intact.
        writeRecord(inserting ? TUpdateStatus::usInserted : TUpdateStatus::usModified, m_buffer, r->values,
                    m_assigned);
    }
    r->values = m_buffer;
    computeCalcFields(r->values);
    m_editRecord = nullptr;
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    setState(TDataSetState::dsBrowse);
    dataEvent(inserting ? TDataEvent::deDataSetChange : TDataEvent::deRecordChange);
    fire(AfterPost);
}

void TDataSet::removeFromView(Record* r) {
    auto it = std::find(m_view.begin(), m_view.end(), r);
    if (it != m_view.end()) {
        const int idx = int(it - m_view.begin());
        m_view.erase(it);
        if (m_cur >= int(m_view.size()))
            m_cur = int(m_view.size()) - 1;
        else if (idx < m_cur)
            --m_cur;
    }
    if (m_view.empty()) {
        m_cur = -1;
        m_bof = m_eof = true;
    }
}

void TDataSet::Cancel() {
    if (m_state != TDataSetState::dsEdit && m_state != TDataSetState::dsInsert)
        return;
    fire(BeforeCancel);
    const bool inserting = m_state == TDataSetState::dsInsert;
    Record* r = m_editRecord;
    m_editRecord = nullptr;
    m_buffer.clear();
    m_assigned.clear();
    m_modified = false;
    if (inserting) {
        removeFromView(r);
        m_store.erase(
            std::remove_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == r; }),
            m_store.end());
    }
    setState(TDataSetState::dsBrowse);
    dataEvent(inserting ? TDataEvent::deDataSetChange : TDataEvent::deRecordChange);
    fire(AfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    if (m_state == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (m_view.empty())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_state == TDataSetState::dsEdit)
        Cancel();
    fire(BeforeDelete);
    doBeforeScroll();
    Record* r = current();
    if (CachedUpdates && r->applied) {
        r->status = TUpdateStatus::usUnmodified;
        r->applied = false;
        r->changed.clear();
    }
    if (CachedUpdates) {
        if (r->status == TUpdateStatus::usInserted) {
            removeFromView(r);
            m_store.erase(
                std::remove_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == r; }),
                m_store.end());
        } else {
            if (r->status == TUpdateStatus::usUnmodified)
                r->original = r->values;
            r->status = TUpdateStatus::usDeleted;
            r->deleted = true;
            r->applied = false;
            removeFromView(r);
        }
    } else {
        QVector<QVariant> none;
        writeRecord(TUpdateStatus::usDeleted, none, r->values, {});
        removeFromView(r);
        m_store.erase(
            std::remove_if(m_store.begin(), m_store.end(), [&](const auto& p) { return p.get() == r; }),
            m_store.end());
    }
    dataEvent(TDataEvent::deDataSetChange);
    fire(AfterDelete);
    doAfterScroll();
}

// --- writing to the update table
// -------------------------------------------------------------------------------

void TDataSet::resolveUpdateTarget() {
    const QString key = UpdateTable + QLatin1Char('|') + KeyFields;
    if (m_resolvedFor == key && !m_resolvedTable.isEmpty())
        return;
    QString table = UpdateTable.trimmed();
    if (table.isEmpty()) {
        QStringList origins;
        for (const auto& f : m_dataFields)
            if (!f->Origin.isEmpty() && !origins.contains(f->Origin))
                origins << f->Origin;
        if (origins.size() != 1)
            throw EDatabaseError(
                QStringLiteral("The columns come from %1 tables: set the update table").arg(origins.size()));
        table = quoteIdent(origins.first());
    }
    const QString bare = bareTableName(table);
    const bool anyOrigin = std::any_of(m_dataFields.begin(), m_dataFields.end(),
                                       [](const auto& f) { return !f->Origin.isEmpty(); });
    for (const auto& f : m_dataFields) {
        f->InUpdate = anyOrigin ? f->Origin.compare(bare, Qt::CaseInsensitive) == 0 : true;
        f->InKey = false;
    }
    QStringList keyColumns = splitNames(KeyFields);
    if (keyColumns.isEmpty()) {
        QSqlQuery q = m_connection->Run(
            QStringLiteral(
                "SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = CAST(? AS regclass) AND i.indisprimary "
                "ORDER BY array_position(CAST(i.indkey AS int2[]), a.attnum)"),
            {QStringLiteral("t")}, [&](const QString&) { return QVariant(quoteTableName(table)); });
        while (q.next())
            keyColumns << q.value(0).toString();
    }
    for (const QString& k : keyColumns) {
        TField* match = nullptr;
        for (const auto& f : m_dataFields)
            if (f->InUpdate && (f->OriginColumn.compare(k, Qt::CaseInsensitive) == 0 ||
                                f->m_name.compare(k, Qt::CaseInsensitive) == 0)) {
                match = f.get();
                break;
            }
        if (!match)
            throw EDatabaseError(QStringLiteral("Key field '%1' of %2 is not in the dataset").arg(k, bare));
        match->InKey = true;
    }
    if (keyColumns.isEmpty()) // no primary key: the whole original row identifies it
        for (const auto& f : m_dataFields)
            f->InKey = f->InUpdate;
    m_resolvedTable = quoteTableName(table);
    m_resolvedFor = key;
}

QString TDataSet::quotedUpdateTable() const {
    return m_resolvedTable;
}

void TDataSet::writeRecord(TUpdateStatus status, QVector<QVariant>& values, const QVector<QVariant>& old,
                           const QVector<bool>& changed) {
    if (!m_connection)
        throw EDatabaseError(QStringLiteral("Dataset has no connection"));
    resolveUpdateTarget();
    QStringList markers;
    QVariantList binds;
    auto bind = [&](const QVariant& v) {
        markers << QStringLiteral("p%1").arg(binds.size());
        binds << v;
        return QStringLiteral("?");
    };
    auto where = [&]() {
        QStringList parts;
        for (const auto& f : m_dataFields) {
            if (!f->InKey)
                continue;
            const QVariant v = old[f->m_index];
            if (v.isNull())
                parts << quoteIdent(f->OriginColumn) + QStringLiteral(" IS NULL");
            else
                parts << quoteIdent(f->OriginColumn) + QStringLiteral(" = ") + bind(v);
        }
        return parts.join(QStringLiteral(" AND "));
    };
    QString sql;
    const QString table = quotedUpdateTable();
    if (status == TUpdateStatus::usInserted) {
        QStringList cols, vals;
        for (const auto& f : m_dataFields) {
            if (f->InUpdate && f->m_index < changed.size() && changed[f->m_index]) {
                cols << quoteIdent(f->OriginColumn);
                vals << bind(values[f->m_index]);
            }
        }
        sql = cols.isEmpty()
                  ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(table)
                  : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                        .arg(table, cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")));
    } else if (status == TUpdateStatus::usModified) {
        QStringList sets;
        for (const auto& f : m_dataFields)
            if (f->InUpdate && f->m_index < changed.size() && changed[f->m_index])
                sets << quoteIdent(f->OriginColumn) + QStringLiteral(" = ") + bind(values[f->m_index]);
        if (sets.isEmpty())
            return;
        const QString w = where();
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), w);
    } else if (status == TUpdateStatus::usDeleted) {
        const QString w = where();
        sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, w);
    } else {
        return;
    }
    QSqlQuery q = m_connection->Run(sql, markers, [&](const QString& m) {
        const QVariant v = binds.at(m.mid(1).toInt());
        return v;
    });
    if (status == TUpdateStatus::usInserted) {
        // Server defaults and serial keys come back into the record.
        if (q.next()) {
            const QSqlRecord rec = q.record();
            for (const auto& f : m_dataFields) {
                if (!f->InUpdate)
                    continue;
                const int c = rec.indexOf(f->OriginColumn);
                if (c >= 0)
                    values[f->m_index] = convertColumn(q.value(c), f->m_type);
            }
        }
    } else if (q.numRowsAffected() == 0) {
        throw EDatabaseError(QStringLiteral("Record not found or changed by another user (%1)").arg(table));
    }
}

// --- cached updates
// --------------------------------------------------------------------------------------------

int TDataSet::ApplyUpdates() {
    CheckActive();
    CheckBrowseMode();
    int errors = 0;
    for (auto& rp : m_store) {
        Record* r = rp.get();
        if (r->status == TUpdateStatus::usUnmodified || r->applied)
            continue;
        try {
            m_connection->RunInSavepoint([&] {
                const QVector<QVariant>& old =
                    r->status == TUpdateStatus::usInserted ? r->values : r->original;
                writeRecord(r->status, r->values, old, r->changed);
            });
            r->applied = true;
            r->original = r->values;
            r->changed.clear();
        } catch (const EDatabaseError&) {
            ++errors;
        }
    }
    dataEvent(TDataEvent::deDataSetChange);
    return errors;
}

void TDataSet::CommitUpdates() {
    CheckActive();
    m_store.erase(std::remove_if(m_store.begin(), m_store.end(), [](const auto& p) { return p->deleted; }),
                  m_store.end());
    for (auto& r : m_store) {
        r->status = TUpdateStatus::usUnmodified;
        r->applied = false;
        r->original.clear();
        r->changed.clear();
    }
}

void TDataSet::CancelUpdates() {
    CheckActive();
    if (m_state == TDataSetState::dsEdit || m_state == TDataSetState::dsInsert)
        Cancel();
    // Changes already applied are in the table; only the pending ones are undone.
    m_store.erase(std::remove_if(m_store.begin(), m_store.end(),
                                 [](const auto& p) {
                                     return p->applied ? p->deleted : p->status == TUpdateStatus::usInserted;
                                 }),
                  m_store.end());
    for (auto& r : m_store) {
        if (!r->applied && (r->status == TUpdateStatus::usModified || r->status == TUpdateStatus::usDeleted))
            r->values = r->original;
        r->status = TUpdateStatus::usUnmodified;
        r->deleted = false;
        r->applied = false;
        r->original.clear();
        r->changed.clear();
    }
    m_cur = -1;
    rebuildView();
    m_bof = true;
    m_eof = m_view.empty();
    dataEvent(TDataEvent::deDataSetChange);
}

bool TDataSet::UpdatesPending() const {
    return std::any_of(m_store.begin(), m_store.end(),
                       [](const auto& r) { return r->status != TUpdateStatus::usUnmodified && !r->applied; });
}

TUpdateStatus TDataSet::UpdateStatus() const {
    Record* r = current();
    return r ? r->status : TUpdateStatus::usUnmodified;
}

// --- notifications
// ---------------------------------------------------------------------------------------------

void TDataSet::setState(TDataSetState s) {
    if (s == m_state)
        return;
    m_state = s;
    dataEvent(TDataEvent::deUpdateState);
}

void TDataSet::dataEvent(TDataEvent e, TField* f) {
    if (m_disableCount > 0 && e != TDataEvent::deUpdateState)
        return;
    for (TDataSource* s : QList<TDataSource*>(m_sources))
        if (m_sources.contains(s))
            s->notify(e, f);
}

void TDataSet::EnableControls() {
    if (m_disableCount > 0 && --m_disableCount == 0)
        dataEvent(TDataEvent::deDataSetChange);
}

void TDataSet::SetMasterSource(TDataSource* source) {
    m_masterSource = source;
    m_masterLink.reset();
    if (source) {
        m_masterLink = std::make_unique<MasterLink>(this);
        m_masterLink->SetDataSource(source);
    }
}
