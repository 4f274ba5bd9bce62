/*
 * Keeps the connection factory that Connection() makes and answers the other connection calls from
 * it. Connection() must come first, as Conexao() and TipoConexao() throw without it.
 */
#include "data/controller.h"

#include "platform/base/eruve_exception.h"
#include "data/model_conexao_factory.h"
#include "data/model_entidade.h"

iControllerPtr TController::New() {
    return std::make_shared<TController>();
}

iModelEntidadeFactoryPtr TController::Entidades() {
    return TModelEntidadesFactory::New();
}

iModelConexaoFactoryPtr TController::Connection(const QString& aDataBase, const QString& aServer,
                                                const QString& aUserName, const QString& aPassword,
                                                int aPort) {
    // If New throws, the assignment does not happen and the earlier factory stays in place.
    FConexao = TModelConexaoFactory::New(aDataBase, aServer, aUserName, aPassword, aPort);
    return FConexao;
}

bool TController::Connected() {
    // Gives false before Connection() has been called, where the two getters below would throw.
    return FConexao && FConexao->Connected();
}

iModelConexaoPtr TController::Conexao() {
    if (!FConexao)
        throw ERUVeException(QStringLiteral("Conexão não iniciada."));
    return FConexao->Conexao();
}

iModelConexaoFactoryPtr TController::TipoConexao() {
    if (!FConexao)
        throw ERUVeException(QStringLiteral("Conexão não iniciada."));
    return FConexao;
}
