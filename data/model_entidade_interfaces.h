#pragma once

#include "data/model_conexao_interfaces.h"

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class TDataSource;

enum class TTypeCRUD { tpCreate, tpRead, tpUpdate, tpDelete, tpSQL, tpMany };

// The clause dictionary: clause name ("colSelect", "join", "condicao", "groupBy", "orderBy", "colunas",
// "valores", "retornoID") to SQL fragment. Values never go into the fragments: a fragment names a :marker and
// the value is given with Params(), so that it reaches the server bound.
class TFiltros {
public:
    // Adds a clause; a clause of that name already present is replaced.
    TFiltros& Add(const QString& key, const QString& fragment);
    TFiltros& AddOrSetValue(const QString& key, const QString& fragment) { return Add(key, fragment); }
    bool ContainsKey(const QString& key) const;
    // The fragment of a clause; a missing clause counts as empty.
    QString Value(const QString& key) const;
    int Count() const { return static_cast<int>(m_clauses.size()); }
    // Clears the clauses and their values.
    void Clear();

    // Binds a value to a :marker of the fragments.
    TFiltros& Param(const QString& name, const QVariant& value);
    TParamValues& Params() { return m_params; }
    const TParamValues& Params() const { return m_params; }

private:
    QList<QPair<QString, QString>> m_clauses;
    TParamValues m_params;
};

class iModelEntidade;
using iModelEntidadePtr = std::shared_ptr<iModelEntidade>;

class iModelEntidade {
public:
    virtual ~iModelEntidade() = default;
    virtual iModelEntidade& DataSet(TDataSource* aValue) = 0;
    virtual iModelEntidade& Open(const QString& aTable, const TFiltros& aFiltros) = 0;
    virtual qint64 GetSequence(iModelEntidade* AQuery, const QString& ANameSequence) = 0;
    // aParams binds the :markers of the fragments.
    virtual iModelEntidade& SQLOpen(const QString& colSelect, const QString& join, const QString& condicao,
                                    const QString& groupBy, const QString& orderBy, const QString& tabela,
                                    TDataSource* aDataSource, iModelEntidade& aQuery,
                                    const TParamValues* aParams = nullptr) = 0;
    virtual iModelEntidade& ExecSQL(const QString& aTable, TTypeCRUD aTypeCRUD, const TFiltros& aFiltros,
                                    const TParamValues* aParams = nullptr) = 0;
    virtual iModelEntidade& ExecSQLCustom(const QString& ASQL, const TParamValues* AParams = nullptr) = 0;
    virtual int RecordCount() = 0;
    virtual int ApplyUpdates() = 0;
    virtual iModelEntidade& CommitUpdates() = 0;
    virtual iModelQueryPtr OnCalcFields() = 0;
    virtual TDBQuery* GetQuery() = 0;
    // The entity's own clause dictionary, reused between calls.
    virtual TFiltros& Filtros() = 0;
};

class iModelEntidadeFactory {
public:
    virtual ~iModelEntidadeFactory() = default;
    virtual iModelEntidadePtr QuerySQL(const iModelConexaoFactoryPtr& aTipoConexao,
                                       const iModelConexaoPtr& aConexao) = 0;
};
using iModelEntidadeFactoryPtr = std::shared_ptr<iModelEntidadeFactory>;
