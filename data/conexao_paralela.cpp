/*
 * Supplies a session whose transactions stay apart from those of a given connection, by lending
 * the data module's second connection or by making a new one with the same settings.
 */
#include "data/conexao_paralela.h"

#include "data/tdm.h"
#include "platform/db/connection.h"

#include <QUuid>

namespace talvex::data {

namespace {

TDBConnection* paralelaDoModulo() {
    return dm && dm->ZConnectionAUT ? dm->ZConnectionAUT.get() : nullptr;
}

} // namespace

std::shared_ptr<TDBConnection> ConexaoParalela(const TDBConnection& base, const QString& prefixo) {
    // The empty deleter leaves ownership with the data module, so the returned pointer must not be
    // used after that connection is gone. When base is itself that connection, a new session is
    // made instead.
    if (TDBConnection* p = paralelaDoModulo();
        p && p != &base && p->Connected() && p->Database == base.Database && p->HostName == base.HostName &&
        p->Port == base.Port && p->User == base.User && p->Password == base.Password)
        return std::shared_ptr<TDBConnection>(p, [](TDBConnection*) {});
    return SessaoPropria(base, prefixo);
}

std::unique_ptr<TDBConnection> SessaoPropria(const TDBConnection& base, const QString& prefixo) {
    // The UUID keeps names distinct when the same prefixo is used twice.
    auto c = std::make_unique<TDBConnection>(prefixo + QUuid::createUuid().toString(QUuid::WithoutBraces));
    c->HostName = base.HostName;
    c->Port = base.Port;
    c->Database = base.Database;
    c->User = base.User;
    c->Password = base.Password;
    c->Properties = base.Properties;
    c->LibraryLocation = base.LibraryLocation;
    c->SessionSetup = base.SessionSetup;
    // Its transactions are its own also when it takes turns on base's sessions.
    c->SessionMode = base.SessionMode;
    c->AutoCommit = false;
    return c;
}

bool ConexaoCompartilhada(const TDBConnection& conexao) {
    return &conexao == paralelaDoModulo();
}

} // namespace talvex::data
