/*
 * Builds a real data module in a temporary directory and connects it to a test database for the
 * fiscal tests. The screens receive raw pointers into that module, so they must be destroyed
 * before the FiscalDm they came from. Checks go through sessions separate from the module's
 * connections, which is how a test tells committed data from pending data.
 */
#pragma once

#include "data/tdm.h"
#include "fiscaltables/consultas_fiscais.h"
#include "host/component_host.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <QUuid>
#include <memory>

namespace talvex::test {

// The data module with its company-list and work connections on the suite's database, as the login leaves
// them, and its own installation key.
class FiscalDm {
public:
    explicit FiscalDm(const TestDatabase& db) : m_db(db) {
        SetInstallationKeyFile(m_dir.path() + QStringLiteral("/chave/talvex.key"));
        const QString ini = m_dir.path() + QStringLiteral("/talvex.ini");
        {
            // The inner block closes the settings file before the module is built on the same
            // path.
            TIniFile f(ini);
            // No time server outside loopback.
            f.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
        }
        d = std::make_unique<Tdm>(ini);
        host = std::make_unique<talvex::host::ComponentHost>();
        for (TDBConnection* c : {d->ZConnectionEMPRESA.get(), d->ZConnectionDB.get()}) {
            c->HostName = db.server().host;
            c->Port = db.server().port;
            c->Database = db.name();
            c->User = db.server().user;
            c->Password = db.server().password;
            c->Connect();
        }
    }
    ~FiscalDm() {
        // Released by hand because members are destroyed in reverse order: m_dir, declared last,
        // would otherwise be removed while the host and module were still alive.
        host.reset();
        d.reset();
    }

    // The module's connections, company row, settings and fiscal queries, as the menu hands them.
    talvex::fiscal::ConsultasFiscais consultasFiscais() const {
        talvex::fiscal::ConsultasFiscais c;
        c.ZConnectionDB = d->ZConnectionDB.get();
        c.ZConnectionEMPRESA = d->ZConnectionEMPRESA.get();
        c.ZQEmpresa = d->ZQEmpresa.get();
        c.Ini = d->Ini.get();
        c.ZQNCM = d->ZQNCM.get();
        c.ZQParamNF = d->ZQParamNF.get();
        c.ZQAutXML = d->ZQAutXML.get();
        c.ZQNSeqArqRemessa = d->ZQNSeqArqRemessa.get();
        c.ZQManifestDest = d->ZQManifestDest.get();
        c.ZQIBPTAX = d->ZQIBPTAX.get();
        c.ZTIBPTAX = d->ZTIBPTAX.get();
        return c;
    }

    // Closes first so that the query runs again with the new code; the row must already be visible
    // to the module's connection.
    void abrirEmpresa(int codigo) {
        d->ZQEmpresa->Close();
        d->ZQEmpresa->ParamByName(QStringLiteral("codigo")).SetAsInteger(codigo);
        d->ZQEmpresa->Open();
    }
    // A separate session, to see only what was committed.
    std::unique_ptr<TDBConnection> outraSessao() const {
        // A random name keeps sessions apart when several are open at once.
        auto c = std::make_unique<TDBConnection>(QUuid::createUuid().toString());
        c->HostName = m_db.server().host;
        c->Port = m_db.server().port;
        c->Database = m_db.name();
        c->User = m_db.server().user;
        c->Password = m_db.server().password;
        c->Connect();
        return c;
    }
    QVariant escalar(const QString& sql) const {
        auto c = outraSessao();
        QVariant v = c->ExecSQLScalar(sql);
        // The value is already held in v, so the rollback merely ends the read transaction.
        c->Rollback();
        return v;
    }

    std::unique_ptr<Tdm> d;
    std::unique_ptr<talvex::host::ComponentHost> host;

private:
    // Only a reference, so the database object must outlive this one.
    const TestDatabase& m_db;
    QTemporaryDir m_dir;
};

} // namespace talvex::test
