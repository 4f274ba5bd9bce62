/*
 * Lets a report walk a dataset of the database layer, either whole or as a window of records set
 * by SetRange, with record numbers and counts translated to that window. First decides whether
 * there is anything to walk, Next and Prior move the dataset's own cursor, and m_pastEnd records
 * the step beyond the last record that the cursor itself cannot show. SetRange only stores the
 * window, so First has to follow it before records are read.
 */
#include "platform/report/report_dataset.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <algorithm>

namespace talvex::report {

// SetRange(5, 3) walks records 5 to 7. A negative count becomes an empty range, not an unlimited
// one.
void DataSetReportSource::SetRange(int firstRecNo, int count) {
    m_first = std::max(1, firstRecNo);
    m_count = std::max(0, count);
}

void DataSetReportSource::First() {
    if (ranged()) {
        // A range that starts after the last record counts as empty, and the cursor is left where
        // it was.
        m_pastEnd = !m_dataSet.Active() || m_count == 0 || m_first > m_dataSet.RecordCount();
        if (!m_pastEnd)
            m_dataSet.SetRecNo(m_first);
        return;
    }
    m_dataSet.First();
    m_pastEnd = !m_dataSet.Active() || m_dataSet.IsEmpty();
}

void DataSetReportSource::Next() {
    if (m_pastEnd)
        return;
    // For the range 5 to 7, Next on record 7 only sets the flag; the cursor stays.
    if (ranged() && m_dataSet.RecNo() >= m_first + m_count - 1) {
        m_pastEnd = true;
        return;
    }
    const int before = m_dataSet.RecNo();
    m_dataSet.Next();
    // Eof alone is not enough: the walk ends only when the cursor also failed to move.
    m_pastEnd = m_dataSet.Eof() && m_dataSet.RecNo() == before;
}

void DataSetReportSource::Prior() {
    if (m_pastEnd && !m_dataSet.IsEmpty() && (!ranged() || m_count > 0)) {
        m_pastEnd = false;
        return;
    }
    if (ranged() && m_dataSet.RecNo() <= m_first)
        return;
    m_dataSet.Prior();
}

bool DataSetReportSource::Eof() const {
    return !m_dataSet.Active() || m_pastEnd;
}

int DataSetReportSource::RecordCount() const {
    if (!m_dataSet.Active())
        return 0;
    // With 10 records, a range from 8 of 5 records gives 10 - 8 + 1 = 3.
    return ranged() ? std::clamp(m_dataSet.RecordCount() - m_first + 1, 0, m_count) : m_dataSet.RecordCount();
}

int DataSetReportSource::RecNo() const {
    if (!m_dataSet.Active())
        return 0;
    return ranged() ? (RecordCount() == 0 ? 0 : m_dataSet.RecNo() - m_first + 1) : m_dataSet.RecNo();
}

QStringList DataSetReportSource::FieldNames() const {
    return m_dataSet.FieldNames();
}

bool DataSetReportSource::HasField(const QString& name) const {
    return m_dataSet.FindField(name) != nullptr;
}

QVariant DataSetReportSource::FieldValue(const QString& name) const {
    const TField& f = m_dataSet.FieldByName(name); // raises for an unknown field
    return f.IsNull() ? QVariant() : f.Value();
}

ReportFieldInfo DataSetReportSource::FieldInfo(const QString& name) const {
    const TField& f = m_dataSet.FieldByName(name);
    ReportFieldInfo info;
    info.name = f.FieldName();
    info.displayFormat = f.DisplayFormat;
    info.currency = CurrencyFields.contains(name, Qt::CaseInsensitive);
    switch (f.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
        info.type = QMetaType::Int;
        break;
    case TFieldType::ftLargeint:
        info.type = QMetaType::LongLong;
        break;
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
        info.type = QMetaType::Double;
        break;
    case TFieldType::ftBoolean:
        info.type = QMetaType::Bool;
        break;
    case TFieldType::ftDate:
        info.type = QMetaType::QDate;
        break;
    case TFieldType::ftTime:
        info.type = QMetaType::QTime;
        break;
    case TFieldType::ftDateTime:
        info.type = QMetaType::QDateTime;
        break;
    default:
        info.type = QMetaType::QString;
    }
    return info;
}

} // namespace talvex::report
