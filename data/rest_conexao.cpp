/*
 * Holds one RestDataBase, made and activated in the constructor, and offers it as a connection.
 * Statements go through a RestClientSQL local to each method, so no rows or parameters carry over
 * between them.
 */
#include "data/rest_conexao.h"

#include "data/rest_client_sql.h"
#include "data/rest_database.h"

TModelRestDWConexao::TModelRestDWConexao(const QString& aUserName, const QString& aPassword)
    : FConexao(std::make_unique<RestDataBase>(RestDataBase::DefaultAddress(), aUserName, aPassword)) {
    // A refused login does not throw here: SetActive catches ERestDataError, so the object exists
    // but Connected() is false.
    FConexao->SetActive(true);
}

TModelRestDWConexao::~TModelRestDWConexao() = default;

iModelConexaoPtr TModelRestDWConexao::New(const QString& aUserName, const QString& aPassword) {
    return std::make_shared<TModelRestDWConexao>(aUserName, aPassword);
}

TModelConnectionObject TModelRestDWConexao::Connection() {
    return FConexao.get();
}

bool TModelRestDWConexao::Connected() {
    return FConexao->Active();
}

iModelConexao& TModelRestDWConexao::ExecSQL(const QString& ASQL) {
    // Run on the server: a statement dropped here would look like a success to the caller.
    RestClientSQL sql(FConexao.get());
    sql.ExecSQL(ASQL, TParamValues());
    return *this;
}

QVariant TModelRestDWConexao::ExecSQLScalar(const QString& ASQL) {
    RestClientSQL sql(FConexao.get());
    sql.SetSQL(ASQL);
    sql.Open();
    if (sql.RecordCount() == 0 || sql.FieldCount() == 0)
        return QVariant();
    return sql.Value(0, 0);
}
