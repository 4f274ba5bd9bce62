#include "platform/report/report_dataset.h"

#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace talvex::report {

void DataSetReportSource::First() {
    m_dataSet.First();
    m_pastEnd = !m_dataSet.Active() || m_dataSet.IsEmpty();
}

void DataSetReportSource::Next() {
    if (m_pastEnd)
        return;
    const int before = m_dataSet.RecNo();
    m_dataSet.Next();
    m_pastEnd = m_dataSet.Eof() && m_dataSet.RecNo() == before;
}

void DataSetReportSource::Prior() {
    if (m_pastEnd && !m_dataSet.IsEmpty()) {
        m_pastEnd = false;
        return;
    }
    m_dataSet.Prior();
}

bool DataSetReportSource::Eof() const {
    return !m_dataSet.Active() || m_pastEnd;
}

int DataSetReportSource::RecordCount() const {
    return m_dataSet.Active() ? m_dataSet.RecordCount() : 0;
}

int DataSetReportSource::RecNo() const {
    return m_dataSet.Active() ? m_dataSet.RecNo() : 0;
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
