#pragma once

#include "../app/users_fixture.h"
#include "data/tdm.h"
#include "host/component_host.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/consultas_empresa.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <QUuid>
#include <memory>

namespace talvex::test {

// The data module as the login leaves it: the company list on the service login, the work connection on the
// given login, the logged-in company's row open, and an installation key of its own.
class EmpresaDm {
public:
    EmpresaDm(const TestDatabase& db, const QString& usuario, const QString& senha, int codemp) : m_db(db) {
        SetInstallationKeyFile(m_dir.path() + QStringLiteral("/chave/talvex.key"));
        ini = m_dir.path() + QStringLiteral("/talvex.ini");
        {
            TIniFile f(ini);
            f.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
        }
        d = std::make_unique<Tdm>(ini);
        host = std::make_unique<talvex::host::ComponentHost>();
        ligar(*d->ZConnectionEMPRESA, db.server().user, db.server().password);
        ligar(*d->ZConnectionDB, usuario, senha);
        d->ZQEmpresa->Close();
        d->ZQEmpresa->ParamByName(QStringLiteral("codigo")).SetAsInteger(codemp);
        d->ZQEmpresa->Open();
    }
    ~EmpresaDm() {
        host.reset();
        d.reset();
    }

    // A separate session, to see only what was committed.
    QVariant escalar(const QString& sql, const QVariantMap& p = {}) const {
        TDBConnection c(QUuid::createUuid().toString());
        ligarEm(c, m_db.server().user, m_db.server().password);
        const QVariant v = c.ExecSQLScalar(sql, p);
        c.Rollback();
        return v;
    }

    // The module's connections, company row, settings and utilities, as the menu hands them to the register.
    registers::ConsultasEmpresa consultasEmpresa() const {
        return {d->ZConnectionDB.get(), d->ZConnectionEMPRESA.get(), d->ZQEmpresa.get(), d->Ini.get(),
                d->Utils.get()};
    }

    std::unique_ptr<Tdm> d;
    std::unique_ptr<talvex::host::ComponentHost> host;
    QString ini;

private:
    void ligar(TDBConnection& c, const QString& u, const QString& s) const { ligarEm(c, u, s); }
    void ligarEm(TDBConnection& c, const QString& u, const QString& s) const {
        c.HostName = m_db.server().host;
        c.Port = m_db.server().port;
        c.Database = m_db.name();
        c.User = u;
        c.Password = s;
        c.Connect();
    }
    const TestDatabase& m_db;
    QTemporaryDir m_dir;
};

} // namespace talvex::test
