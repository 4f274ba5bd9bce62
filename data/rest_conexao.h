#pragma once

#include "data/model_conexao_interfaces.h"

// The REST data server as a connection. It has no transactions: each statement is final on the server.
class TModelRestDWConexao : public iModelConexao {
public:
    TModelRestDWConexao(const QString& aUserName, const QString& aPassword);
    ~TModelRestDWConexao() override;
    // The logged-in user's credentials go with every call; without a user name the connection is refused.
    static iModelConexaoPtr New(const QString& aUserName, const QString& aPassword);

    TModelConnectionObject Connection() override;
    bool Connected() override;
    iModelConexao& Commit() override { return *this; }
    iModelConexao& Connect(bool) override { return *this; }
    iModelConexao& CommitRetaining() override { return *this; }
    bool InTransaction() override { return false; }
    iModelConexao& Rollback() override { return *this; }
    iModelConexao& StartTransaction() override { return *this; }
    iModelConexao& ExecSQL(const QString& ASQL) override;
    QVariant ExecSQLScalar(const QString& ASQL) override;

    RestDataBase& DataBase() { return *FConexao; }

private:
    std::unique_ptr<RestDataBase> FConexao;
};
