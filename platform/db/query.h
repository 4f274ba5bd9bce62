#pragma once

#include "dataset.h"
#include "params.h"

#include <QStringList>
#include <functional>

// The lines of a statement; changing them closes the query and rebuilds its parameter list.
class TSQLStrings {
public:
    void Add(const QString& line);
    void Clear();
    QString Text() const { return m_lines.join(QLatin1Char('\n')); }
    void SetText(const QString& text);
    int Count() const { return int(m_lines.size()); }
    const QString& operator[](int i) const { return m_lines.at(i); }

private:
    friend class TDBQuery;
    QStringList m_lines;
    std::function<void()> m_onChange;
};

// A dataset over SQL text with :name parameters, always bound. With a MasterSource, the parameters named as
// the master's fields (or those listed in MasterFields) take the master's current values.
class TDBQuery : public TDataSet {
public:
    explicit TDBQuery(TDBConnection* connection = nullptr);

    TSQLStrings SQL;
    TParams& Params() { return m_params; }
    TParam& ParamByName(const QString& name) { return m_params.ParamByName(name); }
    // Runs a statement that returns no rows.
    void ExecSQL();
    int RowsAffected() const { return m_rowsAffected; }

protected:
    QSqlQuery ExecuteSelect() override;
    QString DeclareCursor(const QString& cursor) override;
    void MasterChanged(TDataSet& master) override;

private:
    void sqlChanged();
    bool takeMasterValues();
    TParams m_params;
    int m_rowsAffected = -1;
};

// A dataset over one table: all its columns, optionally ordered on the server (SortedFields "A;B DESC") and,
// as a detail, restricted to rows whose LinkedFields equal the master's MasterFields (which a new record
// takes).
class TDBTable : public TDataSet {
public:
    explicit TDBTable(TDBConnection* connection = nullptr);

    QString TableName;
    QString SortedFields;
    QString LinkedFields;

protected:
    QSqlQuery ExecuteSelect() override;
    void MasterChanged(TDataSet& master) override;
    void InitNewRecord() override;

private:
    QVariantList m_masterValues;
};
