#pragma once

// The report screens' tests run on a data module whose work connection is the suite's database.
#include "data/tdm.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "test_db.h"

#include <QString>
#include <memory>

namespace reporttest {

inline std::unique_ptr<Tdm> moduloConectado(const talvex::test::TestDatabase& db, const QString& ini) {
    TIniFile(ini).WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"),
                              QString()); // no outside clock
    auto modulo = std::make_unique<Tdm>(ini);
    TDBConnection* c = modulo->ZConnectionDB.get();
    c->HostName = db.server().host;
    c->Port = db.server().port;
    c->Database = db.name();
    c->User = db.server().user;
    c->Password = db.server().password;
    c->Connect();
    return modulo;
}

} // namespace reporttest
