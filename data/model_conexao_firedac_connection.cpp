#include "data/model_conexao_firedac_connection.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <map>

QString TModelConexaoFiredacConnection::SettingsFileName() {
    // One edition shares the main edition's file name.
    QString title = QCoreApplication::applicationName();
    if (title == QLatin1String("Gorvini"))
        title = QStringLiteral("Talvex");
    return QDir::current().filePath(title + QStringLiteral(".Ini"));
}

namespace {

bool mesmaSessao(const TDBConnection& c, const QString& banco, const QString& servidor, int porta,
                 const QString& usuario, const QString& senha) {
    return c.Database == banco && c.HostName == servidor && c.Port == porta && c.User == usuario &&
           c.Password == senha;
}

// The frame's sessions by login, shared by every screen of that login; the last screen that goes closes
// it.
std::map<QString, std::weak_ptr<TDBConnection>>& sessoesDoQuadro() {
    static std::map<QString, std::weak_ptr<TDBConnection>> m;
    return m;
}

} // namespace

TModelConexaoFiredacConnection::TModelConexaoFiredacConnection(const QString& aDataBase,
                                                               const QString& aServer,
                                                               const QString& aUserName,
                                                               const QString& aPassword, int aPort) {
    QString database = aDataBase;
    QString server = aServer;
    int port = aPort;
    if (database.isEmpty()) {
        TIniFile ini(SettingsFileName());
        database = ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("caminho"), QString());
        server = ini.ReadString(QStringLiteral("SECAO"), QStringLiteral("host"), QString());
        port = ini.ReadInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), 5432);
    }
    // The screens of a workstation read and write through one session: the data module's work connection
    // when it is this login's, else one shared by the frame's screens of this login.
    if (dm && dm->ZConnectionDB && dm->ZConnectionDB->Connected() &&
        mesmaSessao(*dm->ZConnectionDB, database, server, port, aUserName, aPassword)) {
        FConexao = std::shared_ptr<TDBConnection>(dm->ZConnectionDB.get(), [](TDBConnection*) {});
        return;
    }
    const QString chave =
        QStringList{database, server, QString::number(port), aUserName, aPassword}.join(QChar(0));
    std::weak_ptr<TDBConnection>& vaga = sessoesDoQuadro()[chave];
    FConexao = vaga.lock();
    if (FConexao && FConexao->Connected())
        return;
    auto nova = std::shared_ptr<TDBConnection>(new TDBConnection, [](TDBConnection* c) {
        Tdm::RemoverConexao(c);
        delete c;
    });
    nova->HostName = server;
    nova->Port = port;
    nova->Database = database;
    nova->User = aUserName;
    nova->Password = aPassword;
    nova->AutoCommit = false;
    // A failure to connect reaches the caller as the database's own error.
    nova->Connect();
    // The data module's keep-alive refreshes the frame's connections after it reconnects.
    Tdm::RegistrarConexao(nova.get());
    FConexao = nova;
    vaga = nova;
}

TModelConexaoFiredacConnection::~TModelConexaoFiredacConnection() = default;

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
    else if (FConexao.use_count() == 1 && !(dm && FConexao.get() == dm->ZConnectionDB.get()))
        FConexao->Disconnect(); // a session other screens share stays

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
