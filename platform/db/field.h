#pragma once

#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDataSet;

enum class TFieldType {
    ftUnknown,
    ftString,
    ftMemo,
    ftSmallint,
    ftInteger,
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftBCD, // exact numeric, kept as its decimal text
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob
};

enum class TFieldKind { fkData, fkCalculated, fkLookup };

// Conversions shared by fields and parameters. Dates read and written as text use the Brazilian short forms
// ("dd/MM/yyyy", "dd/MM/yyyy hh:mm:ss"); numbers as text use a dot, as they travel between programs.
namespace talvex::db {
QString variantToString(const QVariant& v);
qint64 variantToInt64(const QVariant& v, const QString& what);
double variantToDouble(const QVariant& v, const QString& what);
Currency variantToCurrency(const QVariant& v, const QString& what);
QDateTime variantToDateTime(const QVariant& v, const QString& what);
bool variantToBoolean(const QVariant& v, const QString& what);
// Converts a value to the storage form of a field type ("12,5" for a float becomes 12.5); raises on bad text.
QVariant coerce(const QVariant& v, TFieldType type, const QString& what);
QMetaType metaTypeOf(TFieldType type);
bool isNumeric(TFieldType type);

// Delphi-style numeric and date display formats ("#,##0.00", "0.000", "R$ #,##0.00", "dd/mm/yyyy hh:nn"),
// written with the Brazilian separators.
QString FormatFloat(const QString& format, double value);
QString FormatDateTime(const QString& format, const QDateTime& value);
} // namespace talvex::db

class TField {
public:
    TField(TDataSet* dataSet, const QString& name, TFieldType type, TFieldKind kind, int size = 0);

    TDataSet* DataSet() const { return m_dataSet; }
    const QString& FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    TFieldKind FieldKind() const { return m_kind; }
    int Size() const { return m_size; }
    int Index() const { return m_index; }
    bool Calculated() const { return m_kind == TFieldKind::fkCalculated; }
    bool Lookup() const { return m_kind == TFieldKind::fkLookup; }

    // Reading: the current record, or the edit buffer while editing or inserting.
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    bool AsBoolean() const;
    // Text for grids and labels: DisplayFormat applied when set.
    QString DisplayText() const;
    QString DisplayTextOf(const QVariant& v) const;

    // Writing: only while editing or inserting (calculated fields also while their handler runs).
    void SetValue(const QVariant& v);
    void SetAsString(const QString& v);
    void SetAsInteger(qint64 v);
    void SetAsFloat(double v);
    void SetAsCurrency(Currency v);
    void SetAsDateTime(const QDateTime& v);
    void SetAsDate(const QDate& v);
    void SetAsBoolean(bool v);
    void Clear();

    // Presentation.
    QString DisplayLabel;
    int DisplayWidth = 0;
    QString DisplayFormat;
    QString EditMask;
    bool Visible = true;
    bool ReadOnly = false;
    bool Required = false;

    // Where a data field comes from: the table of its column, and whether Post writes it to the update table.
    QString Origin;
    QString OriginColumn;
    bool InUpdate = false;
    bool InKey = false;

    // Lookup definition: the value of LookupResultField in the row of LookupDataSet whose LookupKeyFields
    // equal this dataset's KeyFields (lists separated by ';').
    QString KeyFields;
    TDataSet* LookupDataSet = nullptr;
    QString LookupKeyFields;
    QString LookupResultField;

private:
    friend class TDataSet;
    TDataSet* m_dataSet;
    QString m_name;
    TFieldType m_type;
    TFieldKind m_kind;
    int m_size;
    int m_index = -1;
};
