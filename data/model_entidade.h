/*
 * Declares an entity that joins a query and a DAO behind one interface, and a stateless factory
 * that creates such entities. The entity fixes its query at construction and reads, writes and
 * counts through it, except in SQLOpen, which opens the entity given as aQuery.
 */
#pragma once

#include "data/dao_interfaces.h"

// A query bound to one connection, read and written through the clause builder.
class TModelEntidade : public iModelEntidade {
public:
    TModelEntidade(const iModelConexaoFactoryPtr& aTipoConexao, const iModelConexaoPtr& aConexao);
    static iModelEntidadePtr New(const iModelConexaoFactoryPtr& aTipoConexao,
                                 const iModelConexaoPtr& aConexao);

    iModelEntidade& DataSet(TDataSource* aValue) override;
    iModelEntidade& Open(const QString& aTable, const TFiltros& aFiltros) override;
    qint64 GetSequence(iModelEntidade* AQuery, const QString& ANameSequence) override;
    iModelEntidade& SQLOpen(const QString& colSelect, const QString& join, const QString& condicao,
                            const QString& groupBy, const QString& orderBy, const QString& tabela,
                            TDataSource* aDataSource, iModelEntidade& aQuery,
                            const TParamValues* aParams = nullptr) override;
    iModelEntidade& ExecSQL(const QString& aTable, TTypeCRUD aTypeCRUD, const TFiltros& aFiltros,
                            const TParamValues* aParams = nullptr) override;
    iModelEntidade& ExecSQLCustom(const QString& ASQL, const TParamValues* AParams = nullptr) override;
    int RecordCount() override;
    int ApplyUpdates() override;
    iModelEntidade& CommitUpdates() override;
    iModelQueryPtr OnCalcFields() override;
    TDBQuery* GetQuery() override;
    // Hands out the member itself: what a caller puts in stays until it is cleared, and SQLOpen
    // clears and refills it.
    TFiltros& Filtros() override { return m_filtros; }

private:
    // Set once in the constructor; a shared pointer because OnCalcFields hands it out.
    iModelQueryPtr FQuery;
    iDAOPtr FDAO;
    // Open and ExecSQL use the dictionary they are given, not this one.
    TFiltros m_filtros;
};

class TModelEntidadesFactory : public iModelEntidadeFactory {
public:
    static iModelEntidadeFactoryPtr New();
    iModelEntidadePtr QuerySQL(const iModelConexaoFactoryPtr& aTipoConexao,
                               const iModelConexaoPtr& aConexao) override;
};
