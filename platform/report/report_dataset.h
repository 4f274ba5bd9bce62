#pragma once

#include "platform/report/report_data.h"

class TDataSet;

namespace talvex::report {

// A data band walking a dataset of the database layer. The dataset stays the caller's: the report moves its
// cursor and reads its fields, nothing more.
class DataSetReportSource : public ReportDataSource {
public:
    explicit DataSetReportSource(TDataSet& dataSet) : m_dataSet(dataSet) {}

    void First() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    int RecordCount() const override;
    int RecNo() const override;
    QStringList FieldNames() const override;
    bool HasField(const QString& name) const override;
    QVariant FieldValue(const QString& name) const override;
    ReportFieldInfo FieldInfo(const QString& name) const override;

    // Fields printed in the money format (the dataset layer does not know which numbers are money).
    QStringList CurrencyFields;

    // Walks only `count` records from record `firstRecNo` on (1-based), as if they were the whole dataset:
    // a detail listing its master's slice of a result read once for every master.
    void SetRange(int firstRecNo, int count);
    void ClearRange() { m_first = 0; }

private:
    bool ranged() const { return m_first > 0; }

    TDataSet& m_dataSet;
    int m_first = 0, m_count = 0;
    // A dataset stays on its last record when Next finds no more; the report's cursor steps past it, so that
    // the Prior after a look-ahead lands on the last record again.
    bool m_pastEnd = false;
};

} // namespace talvex::report
