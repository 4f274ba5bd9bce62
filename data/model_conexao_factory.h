#pragma once

#include "data/model_conexao_interfaces.h"

// Chooses the connection: the database first, the REST data server when the database reports not connected.
class TModelConexaoFactory : public iModelConexaoFactory {
public:
    TModelConexaoFactory(const iModelConexaoPtr& aFiredac, const QString& aUserName,
                         const QString& aPassword);

    static iModelConexaoFactoryPtr New(const QString& aDataBase, const QString& aServer,
                                       const QString& aUserName, const QString& aPassword, int aPort);
    // With a database connection already made; the REST fallback carries the same user.
    static iModelConexaoFactoryPtr New(const iModelConexaoPtr& aFiredac, const QString& aUserName,
                                       const QString& aPassword);

    bool Connected() override;
    iModelQueryPtr Query() override;
    TTypeConnection TypeConnection() override { return FTypeConnection; }
    iModelConexaoPtr Conexao() override { return FConexao; }

private:
    iModelConexaoPtr FConexao;
    TTypeConnection FTypeConnection = TTypeConnection::tpFiredac;
};
