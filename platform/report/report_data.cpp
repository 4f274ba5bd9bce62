/*
 * Holds report rows in memory and walks them with a cursor. The cursor position indexes m_view, a
 * list of row numbers left after filter and sort, and not m_rows itself. MemoryField is just a
 * table pointer and a column number: it reads through currentRow and writes through cell, so it
 * follows the cursor as it moves. Fields have to be defined before the first record is added. The
 * view is rebuilt only when a filter or sort order is set, so later edits neither hide nor move a
 * record.
 */
#include "platform/report/report_data.h"

#include "platform/base/eruve_exception.h"

#include <algorithm>

namespace talvex::report {

bool ReportDataSource::HasField(const QString& name) const {
    return FieldNames().contains(name, Qt::CaseInsensitive);
}

ReportFieldInfo ReportDataSource::FieldInfo(const QString& name) const {
    ReportFieldInfo info;
    info.name = name;
    // The type comes from the current value, so a field that holds an invalid QVariant reports an
    // unknown type here.
    info.type = QMetaType::Type(FieldValue(name).typeId());
    return info;
}

// ---- MemoryField

const QString& MemoryField::FieldName() const {
    // The reference points into the table's field list and does not outlive a change to the field
    // definitions.
    return m_table->m_fields[m_index].name;
}

QVariant MemoryField::Value() const {
    const QVariant* row = m_table->currentRow();
    return row ? row[m_index] : QVariant();
}

bool MemoryField::IsNull() const {
    const QVariant v = Value();
    return !v.isValid() || v.isNull();
}

QString MemoryField::AsString() const {
    return IsNull() ? QString() : Value().toString();
}
int MemoryField::AsInteger() const {
    return IsNull() ? 0 : Value().toInt();
}
qint64 MemoryField::AsLargeInt() const {
    return IsNull() ? 0 : Value().toLongLong();
}
double MemoryField::AsFloat() const {
    return IsNull() ? 0.0 : Value().toDouble();
}
Currency MemoryField::AsCurrency() const {
    return Currency(AsFloat());
}
QDateTime MemoryField::AsDateTime() const {
    const QVariant v = Value();
    if (IsNull())
        return QDateTime();
    // A plain date becomes midnight of that day.
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}
bool MemoryField::AsBoolean() const {
    const QVariant v = Value();
    if (IsNull())
        return false;
    // Text flags are true for S, T, TRUE or 1, ignoring case and outer spaces. QVariant's own
    // conversion would take "N" as true.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == u"S" || s == u"T" || s == u"TRUE" || s == u"1";
    }
    return v.toBool();
}

void MemoryField::SetValue(const QVariant& value) {
    const int size = m_table->m_fields[m_index].size;
    // Only strings are cut: with size 3, "ABCD" is stored as "ABC". Other values are stored as
    // given, without conversion to the field's declared type.
    if (size > 0 && value.typeId() == QMetaType::QString && value.toString().size() > size)
        m_table->cell(m_index) = value.toString().left(size);
    else
        m_table->cell(m_index) = value;
}

// ---- MemoryTable

void MemoryTable::AddField(const QString& name, QMetaType::Type type, const QString& displayFormat,
                           bool currency) {
    // Names are compared without case, so "Total" and "TOTAL" clash.
    if (fieldIndex(name) >= 0)
        throw ERUVeException(QStringLiteral("Campo duplicado: %1").arg(name));
    // Each row is sized to the field count when it is appended; a field added later would index
    // past the end of existing rows. Rows hidden by a filter count too.
    if (!m_rows.empty())
        throw ERUVeException(QStringLiteral("Campos só podem ser definidos com a tabela vazia"));
    m_fields.push_back({name, type, displayFormat, currency});
}

void MemoryTable::AddStringField(const QString& name, int size) {
    AddField(name, QMetaType::QString);
    m_fields.back().size = size;
}

void MemoryTable::ClearFields() {
    EmptyDataSet();
    m_fields.clear();
    m_index.clear();
    // The filter and sort order go as well, since they may name fields that no longer exist.
    m_filter = nullptr;
}

int MemoryTable::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int MemoryTable::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw ERUVeException(QStringLiteral("Field '%1' not found").arg(name));
    return i;
}

const QVariant* MemoryTable::currentRow() const {
    // While a filter runs, the row being tested takes the place of the cursor's row, so the
    // predicate can use the ordinary field accessors.
    if (m_probeRow >= 0)
        return m_rows[m_probeRow].constData();
    if (m_view.empty() || m_pos < 0 || m_pos >= int(m_view.size()))
        return nullptr;
    return m_rows[m_view[m_pos]].constData();
}

QVariant& MemoryTable::cell(int field) {
    if (m_view.empty() || m_pos < 0 || m_pos >= int(m_view.size()))
        throw ERUVeException(QStringLiteral("Cannot perform this operation on an empty dataset"));
    return m_rows[m_view[m_pos]][field];
}

void MemoryTable::Append() {
    QVariantList row;
    row.resize(qsizetype(m_fields.size()));
    m_rows.push_back(row);
    // A new record stays visible until the next filter or sort, as an appended client-dataset row does.
    m_view.push_back(int(m_rows.size()) - 1);
    m_pos = int(m_view.size()) - 1;
    m_bof = false;
}

void MemoryTable::AppendRecord(const QVariantList& values) {
    // Checked before Append, so a refused record leaves no row behind. With fewer values than
    // fields, the remaining ones stay null.
    if (values.size() > qsizetype(m_fields.size()))
        throw ERUVeException(QStringLiteral("Too many values for %1 fields").arg(m_fields.size()));
    Append();
    for (qsizetype i = 0; i < values.size(); ++i)
        MemoryField(this, int(i)).SetValue(values[i]);
}

void MemoryTable::Delete() {
    if (m_view.empty() || m_pos >= int(m_view.size()))
        throw ERUVeException(QStringLiteral("Cannot perform this operation on an empty dataset"));
    const int row = m_view[m_pos];
    m_rows.erase(m_rows.begin() + row);
    m_view.erase(m_view.begin() + m_pos);
    // The view stores row numbers, so those above the erased row move down by one. With view {2,
    // 0, 1} and the cursor on its second entry, row 0 goes and the view becomes {1, 0}.
    for (int& v : m_view)
        if (v > row)
            --v;
    // The cursor now stands on the record that followed; if the last one was deleted, it steps
    // back to the new last.
    if (m_pos >= int(m_view.size()) && m_pos > 0)
        --m_pos;
}

// Field definitions, filter and sort order survive, and the latter two apply again at the next
// rebuild.
void MemoryTable::EmptyDataSet() {
    m_rows.clear();
    m_view.clear();
    m_pos = 0;
    m_bof = true;
}

void MemoryTable::SetFilter(std::function<bool(const MemoryTable&)> accept) {
    m_filter = std::move(accept);
    rebuildView();
    First();
}

void MemoryTable::SetIndexFieldNames(const QString& fields) {
    m_index.clear();
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts)) {
        // An unknown name is refused here, so rebuildView can look up its keys without checking
        // them.
        requireField(f.trimmed());
        m_index << f.trimmed();
    }
    rebuildView();
    First();
}

void MemoryTable::rebuildView() {
    m_view.clear();
    for (int r = 0; r < int(m_rows.size()); ++r) {
        if (m_filter) {
            m_probeRow = r;
            const bool ok = m_filter(*this);
            m_probeRow = -1;
            if (!ok)
                continue;
        }
        // Rows enter in the order they were appended, which the stable sort then keeps for equal
        // keys.
        m_view.push_back(r);
    }
    if (m_index.isEmpty())
        return;
    std::vector<int> keys;
    for (const QString& f : m_index)
        keys.push_back(fieldIndex(f));
    std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
        for (int k : keys) {
            const QVariant& x = m_rows[a][k];
            const QVariant& y = m_rows[b][k];
            // Values that are equal or cannot be ordered fall through to the next key.
            const auto c = QVariant::compare(x, y);
            if (c == QPartialOrdering::Less)
                return true;
            if (c == QPartialOrdering::Greater)
                return false;
        }
        return false;
    });
}

MemoryField MemoryTable::FieldByName(const QString& name) {
    return MemoryField(this, requireField(name));
}

const MemoryField MemoryTable::FieldByName(const QString& name) const {
    // MemoryField needs a non-const table pointer; the const return value keeps SetValue from
    // being called directly on the result.
    return MemoryField(const_cast<MemoryTable*>(this), requireField(name));
}

void MemoryTable::First() {
    m_pos = 0;
    m_bof = true;
}

void MemoryTable::Next() {
    // The position may go one past the last record, which is what Eof tests, but no further.
    if (m_pos < int(m_view.size()))
        ++m_pos;
    m_bof = false;
}

void MemoryTable::Prior() {
    // From past the end this returns to the last record: with 3 rows, position 3 becomes 2. That
    // lets a group read ahead at the end and step back. On the first record only the Bof flag
    // changes.
    if (m_pos > 0)
        --m_pos;
    else
        m_bof = true;
}

void MemoryTable::Last() {
    m_pos = m_view.empty() ? 0 : int(m_view.size()) - 1;
    m_bof = m_view.empty();
}

bool MemoryTable::Eof() const {
    return m_pos >= int(m_view.size());
}

void MemoryTable::SetRecNo(int recNo) {
    // Record numbers count from 1 within the filtered and sorted view, so an empty view refuses
    // every number.
    if (recNo < 1 || recNo > int(m_view.size()))
        throw ERUVeException(QStringLiteral("Record %1 out of range").arg(recNo));
    m_pos = recNo - 1;
    m_bof = false;
}

QStringList MemoryTable::FieldNames() const {
    QStringList out;
    for (const auto& f : m_fields)
        out << f.name;
    return out;
}

QVariant MemoryTable::FieldValue(const QString& name) const {
    // The name is checked before the row, so an unknown field raises even when there is no current
    // record.
    const int i = requireField(name);
    const QVariant* row = currentRow();
    return row ? row[i] : QVariant();
}

ReportFieldInfo MemoryTable::FieldInfo(const QString& name) const {
    // Returns the declared definition, so type and format are known even when the value is null or
    // the table empty.
    return m_fields[requireField(name)];
}

} // namespace talvex::report
