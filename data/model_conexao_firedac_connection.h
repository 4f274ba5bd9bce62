#pragma once

#include "data/model_conexao_interfaces.h"

#include <QList>

// The database connection of the data-access frame: a transaction starts by itself on the first statement and
// stays open until Commit or Rollback; nothing commits on its own.
class TModelConexaoFiredacConnection : public iModelConexao {
public:
    TModelConexaoFiredacConnection(const QString& aDataBase, const QString& aServer, const QString& aUserName,
                                   const QString& aPassword, int aPort);
    ~TModelConexaoFiredacConnection() override;
    // An empty database name takes database, server and port from the settings file of the frame.
    static iModelConexaoPtr New(const QString& aDataBase, const QString& aServer, const QString& aUserName,
                                const QString& aPassword, int aPort);

    TModelConnectionObject Connection() override;
    bool Connected() override;
    iModelConexao& Commit() override;
    iModelConexao& Connect(bool aValue) override;
    iModelConexao& CommitRetaining() override;
    bool InTransaction() override;
    iModelConexao& Rollback() override;
    iModelConexao& StartTransaction() override;
    iModelConexao& ExecSQL(const QString& ASQL) override;
    QVariant ExecSQLScalar(const QString& ASQL) override;

    TDBConnection& DBConnection() { return *FConexao; }
    // When the server no longer answers, connects again (the connection reconnects by itself); true when a
    // new session replaced a lost one.
    bool ReconnectIfLost();
    // A transaction the caller began with StartTransaction: statements of the frame's queries leave it to the
    // caller's Commit instead of committing it themselves.
    bool ExplicitTransaction() const { return FExplicitTransaction && dbInTransaction(); }

    // The settings file the frame reads: the application title with ".Ini", in the working folder.
    static QString SettingsFileName();

private:
    bool dbInTransaction() const;
    void rollbackAfterFailure();

    std::unique_ptr<TDBConnection> FConexao;
    bool FExplicitTransaction = false;
};
