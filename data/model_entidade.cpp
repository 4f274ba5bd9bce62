/*
 * Puts one query on a connection and hands the work to two partners: a query object chosen by
 * connection type, and a DAO that receives that query for opening, executing and sequences.
 * Callers bind a data source, open or execute, then count rows or apply updates on the same query.
 * Methods without a result of their own return the entity, so that calls can be chained. SQLOpen
 * differs: it fills this entity's clause dictionary but opens the entity passed in.
 */
#include "data/model_entidade.h"

#include "data/dao.h"
#include "data/model_conexao_firedac_query.h"
#include "data/rest_query.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/datasource.h"

TModelEntidade::TModelEntidade(const iModelConexaoFactoryPtr& aTipoConexao,
                               const iModelConexaoPtr& aConexao) {
    if (!aTipoConexao || !aConexao)
        throw ERUVeException(QStringLiteral("Conexão não informada."));
    // tpFiredac gets the database query and any other type falls to the REST one, so a new
    // TTypeConnection value needs its own branch here.
    if (aTipoConexao->TypeConnection() == TTypeConnection::tpFiredac)
        FQuery = TModelConexaoFiredacQuery::New(aConexao);
    else
        FQuery = TModelRestDWQuery::New(aConexao);
    FDAO = TDAO::New();
}

iModelEntidadePtr TModelEntidade::New(const iModelConexaoFactoryPtr& aTipoConexao,
                                      const iModelConexaoPtr& aConexao) {
    return std::make_shared<TModelEntidade>(aTipoConexao, aConexao);
}

iModelEntidade& TModelEntidade::DataSet(TDataSource* aValue) {
    // A null source is skipped, which leaves earlier bindings as they are.
    if (aValue)
        aValue->SetDataSet(FQuery->Query());
    return *this;
}

iModelEntidade& TModelEntidade::Open(const QString& aTable, const TFiltros& aFiltros) {
    FDAO->Open(*FQuery, aTable, aFiltros);
    return *this;
}

qint64 TModelEntidade::GetSequence(iModelEntidade* /*AQuery*/, const QString& ANameSequence) {
    // Always the entity's own query, whatever the caller passes.
    return FDAO->OpenSequence(*FQuery, ANameSequence);
}

iModelEntidade& TModelEntidade::SQLOpen(const QString& colSelect, const QString& join,
                                        const QString& condicao, const QString& groupBy,
                                        const QString& orderBy, const QString& tabela,
                                        TDataSource* aDataSource, iModelEntidade& aQuery,
                                        const TParamValues* aParams) {
    // The dictionary is reused, so the clauses and values of the previous call go first. aParams
    // must not point to this entity's own Filtros().Params(), which would be emptied here before
    // it is copied.
    m_filtros.Clear();
    m_filtros.Add(QStringLiteral("colSelect"), colSelect);
    m_filtros.Add(QStringLiteral("join"), join);
    m_filtros.Add(QStringLiteral("condicao"), condicao);
    m_filtros.Add(QStringLiteral("groupBy"), groupBy);
    m_filtros.Add(QStringLiteral("orderBy"), orderBy);
    if (aParams)
        for (const auto& [name, value] : aParams->Items())
            m_filtros.Param(name, value);
    aQuery.DataSet(aDataSource);
    // aQuery reads this entity's m_filtros, not its own dictionary; it may also be this same
    // entity.
    aQuery.Open(tabela, m_filtros);
    return *this;
}

iModelEntidade& TModelEntidade::ExecSQL(const QString& aTable, TTypeCRUD aTypeCRUD, const TFiltros& aFiltros,
                                        const TParamValues* aParams) {
    FDAO->ExecSQL(*FQuery, aTable, aTypeCRUD, aFiltros, aParams);
    return *this;
}

iModelEntidade& TModelEntidade::ExecSQLCustom(const QString& ASQL, const TParamValues* AParams) {
    FDAO->ExecSQLCustom(*FQuery, ASQL, AParams);
    return *this;
}

int TModelEntidade::RecordCount() {
    return FQuery->RecordCount();
}

int TModelEntidade::ApplyUpdates() {
    return FQuery->ApplyUpdates();
}

iModelEntidade& TModelEntidade::CommitUpdates() {
    FQuery->CommitUpdates();
    return *this;
}

// Shares ownership, so the query outlives the entity while a caller holds the pointer.
iModelQueryPtr TModelEntidade::OnCalcFields() {
    return FQuery;
}

TDBQuery* TModelEntidade::GetQuery() {
    return FQuery->GetQuery();
}

iModelEntidadeFactoryPtr TModelEntidadesFactory::New() {
    return std::make_shared<TModelEntidadesFactory>();
}

iModelEntidadePtr TModelEntidadesFactory::QuerySQL(const iModelConexaoFactoryPtr& aTipoConexao,
                                                   const iModelConexaoPtr& aConexao) {
    return TModelEntidade::New(aTipoConexao, aConexao);
}
