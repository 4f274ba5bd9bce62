#include "data/model_conexao_firedac_connection.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>

QString TModelConexaoFiredacConnection::SettingsFileName() {
    // One edition shares the main edition's file name.
    QString title = QCoreApplication::applicationName();
    if (title == QLatin1String("Gorvini"))
        title = QStringLiteral("Talvex");
    return QDir::current().filePath(title + QStringLiteral(".Ini"));
}

TModelConexaoFiredacConnection::TModelConexaoFiredacConnection(const QString& aDataBase,
                                                               const QString& aServer,
                                                               const QString& aUserName,
                                                               const QString& aPassword, int aPort)
    : FConexao(std::make_unique<TDBConnection>()) {
    QString database = aDataBase;
    QString server = aServer;
    int port = aPort;
    if (database.isEmpty()) {
        TIniFile ini(SettingsFileName());
        database = ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("caminho"), QString());
        server = ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("host"), QString());
        port = ini.ReadInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), 5432);
    }
    FConexao->HostName = server;
    FConexao->Port = port;
    FConexao->Database = database;
    FConexao->User = aUserName;
    FConexao->Password = aPassword;
    FConexao->AutoCommit = false;
    // The screens of a workstation take turns on its sessions to the work database; each screen's
    // transactions stay its own (see TDBConnection), so a save commits that screen's statements only.
    FConexao->SessionMode = TSessionMode::Shared;
    if (const TDBConnection* trabalho = dm ? dm->ZConnectionDB.get() : nullptr;
        trabalho && trabalho->Database == database && trabalho->HostName == server &&
        trabalho->Port == port && trabalho->User == aUserName && trabalho->Password == aPassword) {
        FConexao->Properties = trabalho->Properties;
        FConexao->LibraryLocation = trabalho->LibraryLocation;
    }
    // A failure to connect reaches the caller as the database's own error.
    FConexao->Connect();
    // The data module's keep-alive refreshes the frame's connections after it reconnects.
    Tdm::RegistrarConexao(FConexao.get());
}

TModelConexaoFiredacConnection::~TModelConexaoFiredacConnection() {
    Tdm::RemoverConexao(FConexao.get());
}

iModelConexaoPtr TModelConexaoFiredacConnection::New(const QString& aDataBase, const QString& aServer,
                                                     const QString& aUserName, const QString& aPassword,
                                                     int aPort) {
    return std::make_shared<TModelConexaoFiredacConnection>(aDataBase, aServer, aUserName, aPassword, aPort);
}

TModelConnectionObject TModelConexaoFiredacConnection::Connection() {
    return FConexao.get();
}

bool TModelConexaoFiredacConnection::Connected() {
    return FConexao->Connected();
}

iModelConexao& TModelConexaoFiredacConnection::Commit() {
    FExplicitTransaction = false;
    if (FConexao->InTransaction())
        FConexao->Commit();
    return *this;
}

iModelConexao& TModelConexaoFiredacConnection::Connect(bool aValue) {
    if (aValue)
        FConexao->Connect();
    else
        FConexao->Disconnect();
    return *this;
}

iModelConexao& TModelConexaoFiredacConnection::CommitRetaining() {
    // The work so far becomes final and a transaction stays open for what follows.
    if (FConexao->InTransaction())
        FConexao->Commit();
    FConexao->StartTransaction();
    FExplicitTransaction = true;
    return *this;
}

bool TModelConexaoFiredacConnection::InTransaction() {
    return FConexao->InTransaction();
}

iModelConexao& TModelConexaoFiredacConnection::Rollback() {
    FExplicitTransaction = false;
    if (!FConexao->InTransaction())
        return *this;
    try {
        FConexao->Rollback();
    } catch (const ERUVeException&) {
        // A session the server has dropped has nothing left to roll back.
        if (FConexao->Ping())
            throw;
    }
    return *this;
}

iModelConexao& TModelConexaoFiredacConnection::StartTransaction() {
    if (!FConexao->InTransaction()) {
        try {
            FConexao->StartTransaction();
        } catch (const ERUVeException&) {
            // Nothing is pending yet, so a lost session may be replaced before the caller's work begins.
            if (!ReconnectIfLost())
                throw;
            FConexao->StartTransaction();
        }
    }
    FExplicitTransaction = true;
    return *this;
}

iModelConexao& TModelConexaoFiredacConnection::ExecSQL(const QString& ASQL) {
    // The statement opens a transaction by itself when none is open; it stays open until Commit or Rollback.
    try {
        FConexao->ExecSQL(ASQL);
    } catch (...) {
        // The server has aborted the transaction; leave none behind.
        rollbackAfterFailure();
        throw;
    }
    return *this;
}

QVariant TModelConexaoFiredacConnection::ExecSQLScalar(const QString& ASQL) {
    try {
        return FConexao->ExecSQLScalar(ASQL);
    } catch (...) {
        rollbackAfterFailure();
        throw;
    }
}

void TModelConexaoFiredacConnection::rollbackAfterFailure() {
    try {
        Rollback();
    } catch (const ERUVeException&) {
        // The statement's own failure is the one to report.
    }
}

bool TModelConexaoFiredacConnection::ReconnectIfLost() {
    if (FConexao->Ping())
        return false;
    FExplicitTransaction = false;
    // A new session without re-running the connection's datasets: one of them may hold a statement that
    // wrote (an insert opened for its returning clause), and running it again would write twice.
    try {
        FConexao->Disconnect();
        FConexao->Connect();
    } catch (const ERUVeException&) {
        return false;
    }
    return FConexao->Connected();
}

bool TModelConexaoFiredacConnection::dbInTransaction() const {
    return FConexao->InTransaction();
}
