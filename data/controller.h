/*
 * Declares the interface through which callers open a connection and reach entities, together with
 * the class that implements it.
 */
#pragma once

#include "data/model_entidade_interfaces.h"

class iController {
public:
    virtual ~iController() = default;
    virtual iModelEntidadeFactoryPtr Entidades() = 0;
    // Sets the factory that Connected, Conexao and TipoConexao work on; calling it again replaces
    // that factory.
    virtual iModelConexaoFactoryPtr Connection(const QString& aDataBase, const QString& aServer,
                                               const QString& aUserName, const QString& aPassword,
                                               int aPort) = 0;
    virtual bool Connected() = 0;
    virtual iModelConexaoPtr Conexao() = 0;
    virtual iModelConexaoFactoryPtr TipoConexao() = 0;
};
using iControllerPtr = std::shared_ptr<iController>;

// What a screen or data-access object holds: one connection, and entities made on it.
class TController : public iController {
public:
    // Returns the interface pointer, so callers depend on iController and share ownership of the
    // object.
    static iControllerPtr New();

    iModelEntidadeFactoryPtr Entidades() override;
    iModelConexaoFactoryPtr Connection(const QString& aDataBase, const QString& aServer,
                                       const QString& aUserName, const QString& aPassword,
                                       int aPort) override;
    bool Connected() override;
    iModelConexaoPtr Conexao() override;
    iModelConexaoFactoryPtr TipoConexao() override;

private:
    // Empty until Connection() is called; the .cpp tests it before each use.
    iModelConexaoFactoryPtr FConexao;
};
