/*
 * Drives the administrator release dialog against a test database. The suite makes two
 * administrator roles and one plain user once, and each test gets its own connection, query and
 * dialog. The tests type into the boxes, click the button and read FLiberado, while sonda, the
 * connection handed to the dialog, must end up closed.
 */
#include "app/libera_admin.h"

#include "platform/db/query.h"
#include "users_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using talvex::test::conectarComo;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

class LiberaAdminTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("libera-admin"));
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_senhaAdm1 =
            s_roles->criar(QStringLiteral("lib_adm1"), QStringLiteral("INHERIT"), QStringLiteral("admin"));
        s_senhaAdm2 =
            s_roles->criar(QStringLiteral("lib_adm2"), QStringLiteral("INHERIT"), QStringLiteral("admin"));
        s_senhaUsr =
            s_roles->criar(QStringLiteral("lib_usr"), QStringLiteral("NOINHERIT"), QStringLiteral("user"));
    }
    static void TearDownTestSuite() {
        // The roles were made from *s_db, so they go before the database does.
        s_roles.reset();
        s_db.reset();
    }
    void SetUp() override {
        trabalho = conectarComo(*s_db, s_db->server().user, s_db->server().password);
        consulta = std::make_unique<TDBQuery>(trabalho.get());
        dialogo = std::make_unique<TFrmLiberaAdmin>(nullptr, &sonda, consulta.get());
        dialogo->Servidor = s_db->server().host;
        dialogo->Porta = s_db->server().port;
        dialogo->Banco = s_db->name();
    }
    // click() emits its signal before returning, so FLiberado already holds the outcome of this
    // attempt when it is read.
    bool liberar(const QString& usuario, const QString& senha) {
        dialogo->edtUsuario->setText(usuario);
        dialogo->edtSenha->setText(senha);
        dialogo->btnLiberar->click();
        return dialogo->FLiberado;
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline std::unique_ptr<RolesDeTeste> s_roles;
    static inline QString s_senhaAdm1, s_senhaAdm2, s_senhaUsr;
    // Members are destroyed in reverse order, so dialogo goes before consulta, trabalho and sonda,
    // whose pointers it was given.
    TDBConnection sonda{QStringLiteral("libera-admin-probe")};
    std::unique_ptr<TDBConnection> trabalho;
    std::unique_ptr<TDBQuery> consulta;
    std::unique_ptr<TFrmLiberaAdmin> dialogo;
};

TEST_F(LiberaAdminTest, AcceptsOnlyAnAdministratorWithItsOwnPassword) {
    const QString adm1 = RolesDeTeste::nome(QStringLiteral("lib_adm1"));
    const QString adm2 = RolesDeTeste::nome(QStringLiteral("lib_adm2"));
    const QString usr = RolesDeTeste::nome(QStringLiteral("lib_usr"));
    struct Caso {
        QString usuario, senha;
        bool liberado;
    };
    // The rows share one dialog. The fourth follows three releases, so it also shows that a
    // refusal sets FLiberado back to false.
    const Caso casos[] = {
        {adm1, s_senhaAdm1, true},
        {adm2, s_senhaAdm2, true},           // the second administrator works as well as the first
        {adm2.toUpper(), s_senhaAdm2, true}, // the name as typed folds like a role name
        {adm1, s_senhaAdm2, false},          // another administrator's password
        {usr, s_senhaUsr, false},            // a real password of a role that is not an administrator
        {adm1, QString(), false},
        {QString(), s_senhaAdm1, false},
        {QStringLiteral("admin"), s_senhaAdm1, false}, // the group cannot log in
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(liberar(c.usuario, c.senha), c.liberado) << c.usuario.toStdString();
        // The result is Accepted for refused rows too, so a caller has to look at FLiberado, not
        // at the result.
        EXPECT_EQ(dialogo->result(), QDialog::Accepted);
        EXPECT_FALSE(sonda.Connected()); // the session only proved the password
    }
}

TEST_F(LiberaAdminTest, ClosingWithoutReleasingLeavesItRefused) {
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Liberação"));
    dialogo->edtUsuario->setText(RolesDeTeste::nome(QStringLiteral("lib_adm1")));
    dialogo->edtSenha->setText(s_senhaAdm1);
    // FSenha already holds the typed text although the button was not clicked.
    EXPECT_EQ(dialogo->FSenha, s_senhaAdm1);
    dialogo->reject();
    EXPECT_FALSE(dialogo->FLiberado);
}

} // namespace
