#pragma once

#include "platform/base/currency.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace talvex::report {

// What a report needs to know about one field besides its value: how to print it.
struct ReportFieldInfo {
    QString name;
    QMetaType::Type type = QMetaType::QString;
    QString displayFormat; // Delphi-style pattern: "000000", "0.00", ",0.00", "dd/mm/yyyy"
    bool currency = false; // printed in the regional money format
    int size = 0;          // text fields: longer values are cut to this many characters; 0 for no limit
};

// The cursor a data band walks. The dataset layer and the in-memory tables both offer it, so layouts do not
// care where their rows come from.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual void First() = 0;
    virtual void Next() = 0;
    // Groups read the next record's key before deciding to close; they step back with Prior.
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    virtual int RecordCount() const = 0;
    virtual int RecNo() const = 0; // 1-based, 0 when empty
    virtual QStringList FieldNames() const = 0;
    virtual bool HasField(const QString& name) const;
    // Raises ERUVeException for an unknown field, as the dataset layer does.
    virtual QVariant FieldValue(const QString& name) const = 0;
    virtual ReportFieldInfo FieldInfo(const QString& name) const;
    bool IsEmpty() const { return RecordCount() == 0; }
};

class MemoryTable;

// Field access on the current record of an in-memory table, with the accessor names of the dataset layer.
class MemoryField {
public:
    MemoryField(MemoryTable* table, int index) : m_table(table), m_index(index) {}

    const QString& FieldName() const;
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    bool AsBoolean() const;

    void SetValue(const QVariant& value);
    void SetAsString(const QString& v) { SetValue(v); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsCurrency(Currency v) { SetValue(v.toDouble()); }
    void SetAsDateTime(const QDateTime& v) { SetValue(v); }
    void SetAsBoolean(bool v) { SetValue(v); }
    void Clear() { SetValue(QVariant()); }

private:
    MemoryTable* m_table;
    int m_index;
};

// The client datasets the printouts fill by hand: field definitions, appended records, an optional filter and
// sort order, and a cursor.
class MemoryTable : public ReportDataSource {
public:
    MemoryTable() = default;

    void AddField(const QString& name, QMetaType::Type type = QMetaType::QString,
                  const QString& displayFormat = QString(), bool currency = false);
    // A text field of a fixed maximum length, as a client dataset's string field.
    void AddStringField(const QString& name, int size);
    int FieldCount() const { return int(m_fields.size()); }
    // Drops the records and the field definitions, so that the table can be defined anew.
    void ClearFields();

    // Appends an empty record and makes it current; fill it through FieldByName.
    void Append();
    void AppendRecord(const QVariantList& values);
    void Delete(); // removes the current record
    void EmptyDataSet();

    // Rows the predicate refuses are skipped by the cursor; an empty function shows every row.
    void SetFilter(std::function<bool(const MemoryTable&)> accept);
    // Stable sort on fields separated by ";" (the IndexFieldNames of a client dataset).
    void SetIndexFieldNames(const QString& fields);

    MemoryField FieldByName(const QString& name);
    const MemoryField FieldByName(const QString& name) const;
    MemoryField Fields(int index) { return MemoryField(this, index); }

    void First() override;
    void Next() override;
    void Prior() override;
    void Last();
    bool Eof() const override;
    bool Bof() const { return m_bof; }
    int RecordCount() const override { return int(m_view.size()); }
    int RecNo() const override { return m_view.empty() || m_pos >= int(m_view.size()) ? 0 : m_pos + 1; }
    void SetRecNo(int recNo);
    QStringList FieldNames() const override;
    bool HasField(const QString& name) const override { return fieldIndex(name) >= 0; }
    QVariant FieldValue(const QString& name) const override;
    ReportFieldInfo FieldInfo(const QString& name) const override;

private:
    friend class MemoryField;
    int fieldIndex(const QString& name) const;
    int requireField(const QString& name) const;
    QVariant& cell(int field);
    const QVariant* currentRow() const;
    void rebuildView();

    std::vector<ReportFieldInfo> m_fields;
    std::vector<QVariantList> m_rows;
    std::vector<int> m_view; // indices into m_rows after filter and sort
    std::function<bool(const MemoryTable&)> m_filter;
    QStringList m_index;
    int m_pos = 0;
    bool m_bof = true;
    int m_probeRow = -1; // row the filter is looking at while the view is rebuilt
};

} // namespace talvex::report
