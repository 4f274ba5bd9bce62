#pragma once

#include "data/model_conexao_interfaces.h"

#include <QList>
#include <QString>
#include <QVariant>

class RestDataBase;

struct RestField {
    QString Name;
    QString Type; // "integer", "float", "string", "boolean", "date", "time", "datetime", "blob"
};

// The rows of one statement run on the REST data server. An edited or appended row is written to the server
// (to the update table) when it is posted; a deleted row at once.
class RestClientSQL {
public:
    explicit RestClientSQL(RestDataBase* database);

    RestDataBase* DataBase() const { return m_database; }
    void SetUpdateTableName(const QString& table) { m_updateTable = table; }
    const QString& UpdateTableName() const { return m_updateTable; }
    void SetSQL(const QString& sql) { m_sql = sql; }
    const QString& SQL() const { return m_sql; }
    TParamValues& Params() { return m_params; }

    void Open();
    void Close();
    bool Active() const { return m_active; }
    // Runs a statement that returns no rows; the number of rows it touched.
    int ExecSQL(const QString& sql, const TParamValues& params);

    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    int FieldCount() const { return static_cast<int>(m_fields.size()); }
    const QList<RestField>& Fields() const { return m_fields; }
    int FieldIndex(const QString& name) const;
    QVariant Value(int row, int column) const;

    // Cursor, 0-based row; Eof past the last row.
    void First() { m_row = 0; }
    void Next();
    bool Eof() const { return m_row >= RecordCount(); }
    int RecNo() const { return m_row + 1; }
    QVariant FieldValue(const QString& name) const;

    enum class State { Inactive, Browse, Edit, Insert };
    State CurrentState() const { return m_state; }
    void Edit();
    void Append();
    void SetFieldValue(const QString& name, const QVariant& value);
    void Post();
    void Cancel();
    void Delete();

private:
    QJsonObject RowObject(const QList<QVariant>& row) const;
    void Apply(const QJsonObject& change);

    RestDataBase* m_database;
    QString m_updateTable;
    QString m_sql;
    TParamValues m_params;
    bool m_active = false;
    QList<RestField> m_fields;
    QList<QList<QVariant>> m_rows;
    int m_row = 0;
    State m_state = State::Inactive;
    QList<QVariant> m_editBuffer;
    QList<QVariant> m_oldValues;
};
