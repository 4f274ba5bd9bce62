#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <memory>
#include <variant>

class TDBConnection;
class TDataSet;
class TDBQuery;
class RestDataBase;

enum class TTypeConnection { tpFiredac, tpRestDW };

// Values for the :name markers of a statement, in the order they were given. They always travel bound.
class TParamValues {
public:
    TParamValues() = default;
    TParamValues(std::initializer_list<QPair<QString, QVariant>> values) : m_values(values) {}

    // Sets the value of a marker (names compare case-insensitively, as the markers do).
    TParamValues& Add(const QString& name, const QVariant& value);
    bool Contains(const QString& name) const;
    QVariant Value(const QString& name) const;
    bool IsEmpty() const { return m_values.isEmpty(); }
    void Clear() { m_values.clear(); }
    const QList<QPair<QString, QVariant>>& Items() const { return m_values; }

    // This collection followed by the values of other that it does not name itself.
    TParamValues MergedWith(const TParamValues* other) const;

private:
    QList<QPair<QString, QVariant>> m_values;
};

// The object under a connection: the database connection, or the REST data-server client.
using TModelConnectionObject = std::variant<TDBConnection*, RestDataBase*>;

class iModelConexao {
public:
    virtual ~iModelConexao() = default;
    virtual TModelConnectionObject Connection() = 0;
    virtual bool Connected() = 0;
    virtual iModelConexao& Commit() = 0;
    virtual iModelConexao& Connect(bool aValue) = 0;
    virtual iModelConexao& CommitRetaining() = 0;
    virtual bool InTransaction() = 0;
    virtual iModelConexao& Rollback() = 0;
    virtual iModelConexao& StartTransaction() = 0;
    virtual iModelConexao& ExecSQL(const QString& ASQL) = 0;
    virtual QVariant ExecSQLScalar(const QString& ASQL) = 0;
};
using iModelConexaoPtr = std::shared_ptr<iModelConexao>;

class iModelQuery {
public:
    virtual ~iModelQuery() = default;
    // The dataset to bind to a data source.
    virtual TDataSet* Query() = 0;
    virtual iModelQuery& Open(const QString& aTable, const QString& aSQL,
                              const TParamValues* aParams = nullptr) = 0;
    virtual qint64 OpenSequence(const QString& ANameSequence) = 0;
    virtual iModelQuery& ExecSQL(const QString& aSQL, const TParamValues* aParams = nullptr) = 0;
    virtual int RecordCount() = 0;
    virtual int ApplyUpdates() = 0;
    virtual iModelQuery& CommitUpdates() = 0;
    // The database query; none on the REST path.
    virtual TDBQuery* GetQuery() = 0;
};
using iModelQueryPtr = std::shared_ptr<iModelQuery>;

class iModelConexaoFactory {
public:
    virtual ~iModelConexaoFactory() = default;
    virtual bool Connected() = 0;
    virtual iModelQueryPtr Query() = 0;
    virtual TTypeConnection TypeConnection() = 0;
    virtual iModelConexaoPtr Conexao() = 0;
};
using iModelConexaoFactoryPtr = std::shared_ptr<iModelConexaoFactory>;
