#include "data/model_conexao_factory.h"

#include "data/model_conexao_firedac_connection.h"
#include "data/model_conexao_firedac_query.h"
#include "data/rest_conexao.h"
#include "data/rest_query.h"

TModelConexaoFactory::TModelConexaoFactory(const iModelConexaoPtr& aFiredac, const QString& aUserName,
                                           const QString& aPassword) {
    FTypeConnection = TTypeConnection::tpFiredac;
    if (aFiredac && aFiredac->Connected()) {
        FConexao = aFiredac;
    } else {
        FTypeConnection = TTypeConnection::tpRestDW;
        FConexao = TModelRestDWConexao::New(aUserName, aPassword);
    }
}

iModelConexaoFactoryPtr TModelConexaoFactory::New(const QString& aDataBase, const QString& aServer,
                                                  const QString& aUserName, const QString& aPassword,
                                                  int aPort) {
    // A failure to connect raises here and reaches the caller: no fallback then.
    iModelConexaoPtr firedac =
        TModelConexaoFiredacConnection::New(aDataBase, aServer, aUserName, aPassword, aPort);
    return New(firedac, aUserName, aPassword);
}

iModelConexaoFactoryPtr TModelConexaoFactory::New(const iModelConexaoPtr& aFiredac, const QString& aUserName,
                                                  const QString& aPassword) {
    return std::make_shared<TModelConexaoFactory>(aFiredac, aUserName, aPassword);
}

bool TModelConexaoFactory::Connected() {
    return FConexao->Connected();
}

iModelQueryPtr TModelConexaoFactory::Query() {
    if (FTypeConnection == TTypeConnection::tpFiredac)
        return TModelConexaoFiredacQuery::New(FConexao);
    return TModelRestDWQuery::New(FConexao);
}
