#pragma once

#include "../platform/net/support/qstring_print.h"
#include "data/tdm.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/dao_produto.h"
#include "registers/pessoa_dados.h"
#include "test_db.h"

#include <QTemporaryDir>
#include <QUuid>
#include <memory>
#include <ostream>

namespace talvex::test {

// The data module of a run, its work connection on the suite's database (as a login would leave it).
class ModuloNoBanco {
public:
    // `porta`: where the work connection reaches the server (a relay before it), when not the server's own.
    explicit ModuloNoBanco(const TestDatabase& db, int porta = 0) : m_db(db) {
        const QString ini = m_dir.filePath(QStringLiteral("Talvex.ini"));
        {
            TIniFile arquivo(ini);
            arquivo.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
        }
        m_dados = std::make_unique<Tdm>(ini);
        configurar(*m_dados->ZConnectionDB);
        if (porta > 0)
            m_dados->ZConnectionDB->Port = porta;
        // With the login's options, which make the module's sessions its own workstation's.
        m_dados->ZConnectionDB->Properties = m_dados->OpcoesConexao();
        m_dados->ZConnectionDB->Connect();
    }

    Tdm& dados() { return *m_dados; }
    TDBConnection& trabalho() { return *m_dados->ZConnectionDB; }
    // The module's work connection and shared queries as the people and the product data access take them.
    registers::ConsultasPessoa consultasPessoa() {
        return {m_dados->ZConnectionDB.get(), m_dados->ZQPessoa.get(), m_dados->ZQPessoaIndIntermed.get(),
                m_dados->ZQUpdate.get(), m_dados->ZQuery.get()};
    }
    // The company row and the people queries, as the menu hands them to the people screens.
    registers::ContextoPessoa contextoPessoa() { return {m_dados->ZQEmpresa.get(), consultasPessoa()}; }
    registers::ConsultasProduto consultasProduto() {
        return {m_dados->ZConnectionDB.get(), m_dados->ZQUpdate.get(),
                m_dados->ZQProduto.get(),     m_dados->ZQuery.get(),
                m_dados->ZQEstoque.get(),     m_dados->ZQEstoqueLocalidadeDAO.get()};
    }

    // Another workstation's session on the same database.
    std::unique_ptr<TDBConnection> outraSessao() const {
        auto c = std::make_unique<TDBConnection>(QStringLiteral("outra-") +
                                                 QUuid::createUuid().toString(QUuid::WithoutBraces));
        configurar(*c);
        c->Connect();
        return c;
    }

    // One value as another workstation sees it: only what was committed.
    QVariant ler(const QString& sql) const {
        auto c = outraSessao();
        const QVariant v = c->ExecSQLScalar(sql);
        c->Rollback();
        return v;
    }

private:
    void configurar(TDBConnection& c) const {
        c.HostName = m_db.server().host;
        c.Port = m_db.server().port;
        c.Database = m_db.name();
        c.User = m_db.server().user;
        c.Password = m_db.server().password;
        c.AutoCommit = false;
    }

    const TestDatabase& m_db;
    QTemporaryDir m_dir;
    std::unique_ptr<Tdm> m_dados;
};

} // namespace talvex::test
