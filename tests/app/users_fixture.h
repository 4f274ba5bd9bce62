#pragma once

#include "app/cad_user.h"
#include "app/cad_user_permissoes.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "test_db.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>

namespace talvex::test {

// Login roles of the user tests are cluster-wide: their names carry the process id, and each is dropped at
// the end.
class RolesDeTeste {
public:
    explicit RolesDeTeste(const TestDatabase& db) : m_db(db) {}
    // Dropped by the service login the way the user screen drops a user.
    ~RolesDeTeste() {
        auto c = conectar(m_db.server().user, m_db.server().password);
        TPapeisUsuario papeis(c.get());
        for (const QString& r : m_roles) {
            try {
                if (papeis.Existe(r))
                    papeis.Excluir(r);
                c->Commit();
            } catch (const ERUVeException& e) {
                c->Rollback();
                ADD_FAILURE() << r.toStdString() << ": " << e.Message().toStdString();
            }
        }
    }
    std::unique_ptr<TDBConnection> conectar(const QString& usuario, const QString& senha) const {
        auto c = std::make_unique<TDBConnection>(QUuid::createUuid().toString());
        c->HostName = m_db.server().host;
        c->Port = m_db.server().port;
        c->Database = m_db.name();
        c->User = usuario;
        c->Password = senha;
        c->Connect();
        return c;
    }
    static QString nome(const QString& base) {
        return QStringLiteral("t%1_").arg(QCoreApplication::applicationPid()) + base;
    }
    // Remembers a role the code under test creates, so that it is dropped too.
    QString lembrar(const QString& base) {
        m_roles << nome(base);
        return m_roles.last();
    }
    // An administrator made as an installation makes its first one (a login role of the group "admin",
    // without CREATEROLE, by the service login); every other user comes from the users screen.
    // Returns the password.
    QString criar(const QString& base, const QString& atributos, const QString& grupo) {
        const QString r = lembrar(base);
        m_db.exec(QStringLiteral("CREATE ROLE \"%1\" LOGIN %2 IN ROLE \"%3\"").arg(r, atributos, grupo));
        const QString senha = QUuid::createUuid().toString(QUuid::Id128);
        const QString c = QUuid::createUuid().toString();
        {
            QSqlDatabase d = m_db.open(c);
            QSqlQuery q(d);
            q.prepare(QStringLiteral("select talvex_senha_papel(?, ?)"));
            q.addBindValue(r);
            q.addBindValue(VerificadorSenha(d, r, senha));
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(c);
        return senha;
    }

private:
    const TestDatabase& m_db;
    QStringList m_roles;
};

// "Incluir", name, password, group, "Gerar Permissões" and "Salvar" on the users screen, as an administrator
// makes a user; the screen reports what fails through the dialogs.
inline void preencherUsuario(TfrmCadUser& tela, const QString& nome, const QString& senha,
                             const QString& grupo, int copiarDe = 0) {
    tela.Incluir();
    tela.edtNomeUsuario->setText(nome);
    tela.edtSenha->setText(senha);
    tela.edtRedigiteSenha->setText(senha);
    tela.cbxGrupo->setCurrentText(grupo);
    if (copiarDe)
        tela.cbxCopiarPermissoes->setCurrentIndex(tela.cbxCopiarPermissoes->findData(copiarDe));
    tela.GerarPermissoes();
    tela.Salvar();
}

// A user made on the users screen by an administrator that was made as an installation makes its first
// one; a dialog on the way fails the test.
inline void usuarioPelaTela(RolesDeTeste& roles, const QString& adminBase, const QString& papel,
                            const QString& senha, const QString& grupo) {
    const QString admin = RolesDeTeste::nome(adminBase);
    const QString senhaAdmin = roles.criar(adminBase, QStringLiteral("INHERIT"), QStringLiteral("admin"));
    auto conexao = roles.conectar(admin, senhaAdmin);
    ScopedScriptedDialogs dialogos;
    TfrmCadUser tela(nullptr, conexao.get());
    tela.Edicao = QStringLiteral("Talvex");
    preencherUsuario(tela, papel, senha, grupo);
    ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(u'|').toStdString();
}

// An administrator made as an installation makes its first one, and a plain user that administrator makes
// with the users' own statements and every right of the areas ("Gerar Permissões" of the group "user").
struct AdministradorEUsuario {
    QString admin, senhaAdmin, usuario, senha;
};
inline AdministradorEUsuario administradorEUsuario(RolesDeTeste& roles, const QString& adminBase,
                                                   const QString& usuarioBase) {
    AdministradorEUsuario r;
    r.admin = RolesDeTeste::nome(adminBase);
    r.senhaAdmin = roles.criar(adminBase, QStringLiteral("INHERIT"), QStringLiteral("admin"));
    r.usuario = roles.lembrar(usuarioBase);
    r.senha = QUuid::createUuid().toString(QUuid::Id128);
    auto adm = roles.conectar(r.admin, r.senhaAdmin);
    TPapeisUsuario papeis(adm.get());
    papeis.Criar(r.usuario, r.senha, QStringLiteral("user"));
    papeis.ConcederTudo(r.usuario);
    adm->Commit();
    return r;
}

// The workstation's settings for a login to the work database and the company list of the suffix.
inline void iniDeLogin(const QString& arquivo, const TestDatabase& work, const QString& sufixo) {
    TIniFile ini(arquivo);
    const auto& srv = work.server();
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("HOST"), srv.host);
    ini.WriteInteger(QStringLiteral("SECAO"), QStringLiteral("PORT"), srv.port);
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("EMPRESA"), sufixo);
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("CAMINHO"), work.name());
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
}

inline std::unique_ptr<TDBConnection> conectarComo(const TestDatabase& db, const QString& usuario,
                                                   const QString& senha) {
    return RolesDeTeste(db).conectar(usuario, senha);
}

// A plain user (group "user", its areas as "Gerar Permissões" makes them) made on the users screen as above,
// and its own connection; no connection when making it failed the test.
struct UsuarioComum {
    QString papel;
    std::unique_ptr<TDBConnection> conexao;
};
inline UsuarioComum usuarioComumConectado(RolesDeTeste& roles, const TestDatabase& db, const QString& base,
                                          const QString& senha) {
    UsuarioComum u;
    u.papel = roles.lembrar(base);
    usuarioPelaTela(roles, base + QStringLiteral("_adm"), u.papel, senha, QStringLiteral("user"));
    if (!::testing::Test::HasFatalFailure())
        u.conexao = conectarComo(db, u.papel, senha);
    return u;
}

} // namespace talvex::test
