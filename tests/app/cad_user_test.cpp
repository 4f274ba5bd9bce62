/*
 * Tests the users screen, the permission areas behind it and the rights they produce on a real
 * PostgreSQL server. Plain tests check the text of the grants and the table lists of the areas;
 * the CadUserTest fixture drives TfrmCadUser as an administrator and then asks the server what the
 * new role may do, often by logging in as that role. The suite shares its database and saved
 * users, while connection, screen and scripted dialogs are new for each test. Changes not yet
 * committed show through conexao but not through valor, which opens its own connection.
 */
#include "app/cad_user.h"
#include "app/cad_user_permissoes.h"
#include "app/cons_user.h"
#include "data/atualizacao.h"
#include "data/direitos_coluna.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "users_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QThread>
#include <QUuid>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using talvex::test::conectarComo;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

// The four flags stand for INSERT, SELECT, UPDATE and DELETE in that order. "S" gives a GRANT, "N"
// a REVOKE and anything else no statement, so "S", "S", "N", "X" yields two grants, one revoke and
// nothing about DELETE.
TEST(PermissoesUsuario, GrantTextFollowsTheFlags) {
    const QStringList t = {QStringLiteral("\"CADFORN\""), QStringLiteral("\"CADCCFORN\"")};
    const QString ana = QStringLiteral("Ana");
    EXPECT_EQ(TextoDireitos(t, ana, "S", "S", "N", "X"),
              QStringLiteral("GRANT INSERT ON \"CADFORN\", \"CADCCFORN\" TO \"ana\"; "
                             "GRANT SELECT ON \"CADFORN\", \"CADCCFORN\" TO \"ana\"; "
                             "REVOKE UPDATE ON \"CADFORN\", \"CADCCFORN\" FROM \"ana\"; "));
    // Lower case is not folded here. A flag typed as "n" in the grid has to become "N" before it
    // gets this far.
    EXPECT_EQ(TextoDireitos(t, ana, "", "s", "X", " "), QString()); // only "S" and "N" count
    // With no tables there is nothing to name after ON, so the result is empty text rather than an
    // invalid statement.
    EXPECT_EQ(TextoDireitos({}, ana, "S", "S", "S", "S"), QString());
}

// PostgreSQL folds unquoted names to lower case, so the role name is lowered before it is quoted.
// Inside the quotes a double quote is doubled and an apostrophe stays as it is.
TEST(PermissoesUsuario, RoleNamesAreFoldedQuotedAndChecked) {
    EXPECT_EQ(IdentificadorPapel(QStringLiteral("Jo\"ão D'Arc")), QStringLiteral("\"jo\"\"ão d'arc\""));
    EXPECT_EQ(NomePapel(QStringLiteral(" MARIA ")), QStringLiteral("maria"));
    EXPECT_THROW(IdentificadorPapel(QString()), ERUVeException);
    // PostgreSQL keeps 63 bytes of a name and cuts the rest, so a name of 64 characters could end
    // up meaning another role; it is refused instead.
    EXPECT_THROW(IdentificadorPapel(QString(64, QLatin1Char('a'))), ERUVeException);
    // A zero character would end the text early for code that works with C strings, leaving just
    // "a".
    EXPECT_THROW(IdentificadorPapel(QStringLiteral("a") + QChar(0)), ERUVeException);
}

TEST(PermissoesUsuario, AreasAndTheirTables) {
    // Other tests count on this number too: a new user gets one permission row for each area.
    ASSERT_EQ(AreasPermissao().size(), 40);
    EXPECT_EQ(AreasPermissao().first().Descricao, QStringLiteral("Cadastro - Fornecedores"));
    EXPECT_EQ(AreasPermissao().last().Descricao, QStringLiteral("Início - Finanças"));
    EXPECT_EQ(TabelasDaArea(QStringLiteral("Fiscal - MDFe"), QStringLiteral("Talvex")),
              TabelasDaArea(QStringLiteral("Fiscal - MDFe"), QStringLiteral("Cortan")));
    EXPECT_TRUE(TabelasDaArea(QStringLiteral("Fiscal - MDFe"), QStringLiteral("Talvex"))
                    .contains(QStringLiteral("\"MDFE_PERCURSO\"")));
    // This area is asked for by name; the tests that walk through all tables also add it by hand
    // to the list from AreasPermissao.
    EXPECT_EQ(TabelasDaArea(QStringLiteral("Operacional - Ordem Produção"), QStringLiteral("Talvex")).size(),
              8);
    // An area can have no tables at all, in which case its flags lead to no grant.
    EXPECT_TRUE(TabelasDaArea(QStringLiteral("Relatórios - Vendas"), QStringLiteral("Talvex")).isEmpty());
}

// The screens run as an administrator that is not a superuser, as an installation has them.
class CadUserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The database comes first because the roles are created through it.
        s_db = std::make_unique<TestDatabase>(QStringLiteral("cad-user"));
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_admin = RolesDeTeste::nome(QStringLiteral("adm"));
        s_senhaAdmin =
            s_roles->criar(QStringLiteral("adm"), QStringLiteral("INHERIT"), QStringLiteral("admin"));
        // User 5 serves two purposes: it is the highest number in use, so the next user becomes 6,
        // and its single permission row is the source for the copying test.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") )"
                                  R"(VALUES (5, 'modelo', 'user'))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPERMISSAO" ("CODUSER", "DESCRICAO", "PM_INSERT", "PM_SELECT", )"
                           R"("PM_UPDATE", "PM_DELETE", "INTERFACE") VALUES )"
                           R"((5, 'Cadastro - Clientes', 'N', 'S', 'N', 'N', 'N'))"));
    }
    static void TearDownTestSuite() {
        // The role helper was built over *s_db, so it has to go while the database object still
        // exists.
        s_roles.reset();
        s_db.reset();
    }
    void SetUp() override {
        conexao = conectarComo(*s_db, s_admin, s_senhaAdmin);
        ASSERT_TRUE(conexao->Connected());
        tela = std::make_unique<TfrmCadUser>(nullptr, conexao.get());
        // The tables of an area are looked up by area and edition, so the edition is set before
        // any permissions are generated.
        tela->Edicao = QStringLiteral("Talvex");
    }
    void TearDown() override {
        // The screen holds a plain pointer to the connection and must be destroyed first.
        tela.reset();
        conexao.reset();
    }

    // Opens a new connection as the server's administrator for each question. It therefore sees
    // only what has been committed, which makes it the right check for "was it saved".
    QVariant valor(const QString& sql, const QVariantMap& p = {}) {
        auto c = conectarComo(*s_db, s_db->server().user, s_db->server().password);
        return c->ExecSQLScalar(sql, p);
    }
    // Asks through the screen's own connection, so it also sees grants made in a transaction that
    // is still open. Use valor to check the state after saving.
    bool privilegio(const QString& papel, const QString& tabela, const QString& tipo) {
        return conexao
            ->ExecSQLScalar(
                QStringLiteral("select has_table_privilege(:p, :t, :k)"),
                {{QStringLiteral("p"), papel}, {QStringLiteral("t"), tabela}, {QStringLiteral("k"), tipo}})
            .toBool();
    }
    // A new user of a group, permissions generated (copying from a user when given) and saved.
    void novoUsuario(const QString& nome, const QString& senha, const QString& grupo, int copiarDe = 0) {
        talvex::test::preencherUsuario(*tela, nome, senha, grupo, copiarDe);
        // An ASSERT in a helper leaves the helper only; the calling test goes on, with the failure
        // recorded and the dialog texts printed.
        ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    }
    // Joins the five flags in the order insert, select, update, delete, interface: "NSNNN" means
    // read only. In SQL a null flag would make the whole result null, so a missing flag cannot
    // look like a valid text.
    QString flags(int codUser, const QString& area) {
        return valor(QStringLiteral(
                         R"(select "PM_INSERT" || "PM_SELECT" || "PM_UPDATE" || "PM_DELETE" || "INTERFACE" )"
                         R"(from "CADPERMISSAO" where "CODUSER" = :c and "DESCRICAO" = :d)"),
                     {{QStringLiteral("c"), codUser}, {QStringLiteral("d"), area}})
            .toString();
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline std::unique_ptr<RolesDeTeste> s_roles;
    static inline QString s_admin, s_senhaAdmin;
    // Collects messages over the whole test, which is why checks after several dialogs look at the
    // last message or at the total count.
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TfrmCadUser> tela;
};

TEST_F(CadUserTest, NewUserGetsItsRoleRowsAndNumberAndCannotChangeItsOwnPermissions) {
    // The name contains an apostrophe, which would end a string literal in a statement that had
    // been put together without quoting.
    const QString papel = s_roles->lembrar(QStringLiteral("ana'maria"));
    // The row in CADUSER keeps the spelling as typed, while the role on the server has the folded
    // name. That is why CADUSER is searched with tipado and pg_roles with papel.
    const QString tipado = papel.toUpper(); // mixed case and a quote still give valid statements
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);
    novoUsuario(tipado, senha, QStringLiteral("user"));

    const int cod = valor(QStringLiteral(R"(select "CODUSER" from "CADUSER" where "NOME_USUARIO" = :n)"),
                          {{QStringLiteral("n"), tipado}})
                        .toInt();
    // The value relies on 5 being the highest number so far. Users saved by other tests of the
    // suite stay in the shared database, so this test has to run before them.
    EXPECT_EQ(cod, 6); // the provisional number gave way to the next one
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPERMISSAO" where "CODUSER" = 6)")).toInt(),
              40);
    // The permission rows are first made under the provisional number; none may remain there once
    // the user has its final one.
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPERMISSAO" where "CODUSER" > 6)")).toInt(), 0);
    // The users area starts as read only while the other areas start with all flags set, so a new
    // user cannot raise its own rights.
    EXPECT_EQ(flags(6, QStringLiteral("Configurações - Usuários")), QStringLiteral("NSNNN"));
    EXPECT_EQ(flags(6, QStringLiteral("Cadastro - Fornecedores")), QStringLiteral("SSSSS"));
    EXPECT_EQ(valor(QStringLiteral(R"(select "OPERADOR" from "CADUSER" where "CODUSER" = 6)")).toString(),
              s_admin);
    // The four values are not superuser, no automatic inheritance, no CREATEROLE, and member of
    // the group. 'MEMBER' is true for a role that does not inherit as well; asking for 'USAGE'
    // would not be.
    EXPECT_EQ(
        valor(QStringLiteral("select rolsuper::text || rolinherit::text || rolcreaterole::text || "
                             "pg_has_role(oid, 'user', 'MEMBER')::text from pg_roles where rolname = :r"),
              {{QStringLiteral("r"), papel}})
            .toString(),
        QStringLiteral("falsefalsefalsetrue"));

    // The new login works with its password and holds exactly what its rows say.
    auto comoUsuario = conectarComo(*s_db, papel, senha);
    ASSERT_TRUE(comoUsuario->Connected());
    EXPECT_NO_THROW(comoUsuario->ExecSQL(QStringLiteral(R"(select * from "CADFORN")")));
    EXPECT_NO_THROW(comoUsuario->ExecSQL(QStringLiteral(R"(select * from "CADPERMISSAO")")));
    EXPECT_THROW(comoUsuario->ExecSQL(
                     QStringLiteral(R"(update "CADPERMISSAO" set "INTERFACE" = 'S' where "CODUSER" = 6)")),
                 ERUVeException);
    // A failed statement aborts the transaction, and the server then refuses whatever follows.
    // Without the rollback the delete below would throw for that reason and prove nothing about
    // rights.
    comoUsuario->Rollback();
    EXPECT_THROW(comoUsuario->ExecSQL(QStringLiteral(R"(delete from "CADPERMISSAO")")), ERUVeException);
}

TEST_F(CadUserTest, EditingAFlagGrantsOrRevokesAtOnce) {
    // A "user" member: members of "admin" inherit the group's rights whatever their own rows say.
    const QString papel = s_roles->lembrar(QStringLiteral("bruno"));
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("user"));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
    tela->Alterar();
    ASSERT_TRUE(
        tela->ZQPermissao->Locate(QStringLiteral("DESCRICAO"), QStringLiteral("Cadastro - Fornecedores")));
    TDataSetModel* m = tela->grdPermissoes->Model();
    // The row is remembered once, because all the edits below are meant for the same area.
    const int linha = m->CurrentRow();
    // Writes the cell through the model, as typing in the grid does, and lets pending events run.
    // The dataset must be back in browse state afterwards, meaning the row was posted without a
    // call to Salvar. Column 0 is the description, 1 to 4 are insert, select, update and delete.
    const auto editar = [&](int coluna, const QString& v) {
        ASSERT_TRUE(m->setData(m->index(linha, coluna), v));
        QCoreApplication::processEvents();
        ASSERT_EQ(tela->ZQPermissao->State(), TDataSetState::dsBrowse);
    };
    editar(1, QStringLiteral("n")); // Inclusão, typed in lower case
    EXPECT_EQ(tela->ZQPermissao->FieldByName(QStringLiteral("PM_INSERT")).AsString(), QStringLiteral("N"));
    EXPECT_FALSE(privilegio(papel, QStringLiteral("\"CADFORN\""), QStringLiteral("INSERT")));
    // The area covers more than one table, and one flag must reach them all; CADPROD belongs
    // elsewhere and keeps its right.
    EXPECT_FALSE(privilegio(papel, QStringLiteral("\"CADCCFORN\""), QStringLiteral("INSERT")));
    EXPECT_TRUE(privilegio(papel, QStringLiteral("\"CADPROD\""), QStringLiteral("INSERT")));
    editar(4, QStringLiteral("X")); // Exclusão: neither grant nor revoke
    // The user had DELETE from the default "S". A flag that is neither "S" nor "N" leaves the
    // right as it was.
    EXPECT_TRUE(privilegio(papel, QStringLiteral("\"CADFORN\""), QStringLiteral("DELETE")));
    tela->Salvar();
    ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    // Asked again from a separate connection: the revoke seen above inside the screen's session
    // must have been committed by Salvar.
    EXPECT_FALSE(valor(QStringLiteral("select has_table_privilege(:p, '\"CADFORN\"', 'INSERT')"),
                       {{QStringLiteral("p"), papel}})
                     .toBool());
    // The description column is not for typing.
    EXPECT_FALSE(m->flags(m->index(linha, 0)) & Qt::ItemIsEditable);
}

TEST_F(CadUserTest, SavingAnIncompleteUserNamesWhatIsMissing) {
    tela->Incluir();
    // An empty new user: the missing fields, the focus in the first of them.
    tela->cbxGrupo->setCurrentText(QStringLiteral("user"));
    // The answer has to be queued before Salvar, which shows the message and waits for a reply.
    dialogos->Answer(mrOk);
    tela->Salvar();
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("Preencha: Nome de Usuário, Senha, Redigite a Senha.")});
    // A refused save leaves the screen in edit mode, so what was typed is not lost.
    EXPECT_TRUE(tela->Editando());

    // Everything typed but the permissions not made yet.
    tela->edtNomeUsuario->setText(RolesDeTeste::nome(QStringLiteral("semperm")));
    tela->edtSenha->setText(QStringLiteral("Semperm#2026"));
    tela->edtRedigiteSenha->setText(QStringLiteral("Semperm#2026"));
    dialogos->Answer(mrOk);
    tela->Salvar();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Clique em Gerar Permissões!"));
    EXPECT_TRUE(tela->Editando());
}

TEST_F(CadUserTest, CopiedPermissionsKeepTheSourceAndDefaultTheRest) {
    const QString papel = s_roles->lembrar(QStringLiteral("copia"));
    // The last argument is the user to copy from. User 5 has a row for one area only, so the other
    // areas have to be filled in from the defaults.
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("user"), 5);
    const int cod = valor(QStringLiteral(R"(select "CODUSER" from "CADUSER" where "NOME_USUARIO" = :n)"),
                          {{QStringLiteral("n"), papel}})
                        .toInt();
    // Clientes is copied from user 5, Produtos falls back to all flags set, and the users area
    // falls back to read only, the same as for a user made without copying.
    EXPECT_EQ(flags(cod, QStringLiteral("Cadastro - Clientes")), QStringLiteral("NSNNN"));
    EXPECT_EQ(flags(cod, QStringLiteral("Cadastro - Produtos")), QStringLiteral("SSSSS"));
    EXPECT_EQ(flags(cod, QStringLiteral("Configurações - Usuários")), QStringLiteral("NSNNN"));
    // The copied "N" must reach the server as well, not just the permission row.
    EXPECT_FALSE(valor(QStringLiteral("select has_table_privilege(:p, '\"CADCLI\"', 'INSERT')"),
                       {{QStringLiteral("p"), papel}})
                     .toBool());
}

TEST_F(CadUserTest, RenameAndNewPasswordKeepTheRole) {
    const QString antigo = s_roles->lembrar(QStringLiteral("carla"));
    const QString novo = s_roles->lembrar(QStringLiteral("carla2"));
    novoUsuario(antigo, QStringLiteral("primeira"), QStringLiteral("user"));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), antigo));
    tela->Alterar();
    tela->edtNomeUsuario->setText(novo);
    tela->edtSenha->setText(QStringLiteral("segunda"));
    tela->Salvar();
    ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    // Counting both names together tells a rename from a second role: 1 means that the old name is
    // gone, and the login below shows that the new one is what remains.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pg_roles where rolname in (:a, :b)"),
                    {{QStringLiteral("a"), antigo}, {QStringLiteral("b"), novo}})
                  .toInt(),
              1);
    EXPECT_TRUE(conectarComo(*s_db, novo, QStringLiteral("segunda"))->Connected());
    // The old password must stop working with the new name, or the change would have reached the
    // row but not the role.
    EXPECT_THROW(conectarComo(*s_db, novo, QStringLiteral("primeira")), ERUVeException);
}

TEST_F(CadUserTest, CancellingAnEditRollsTheRoleBack) {
    const QString papel = s_roles->lembrar(QStringLiteral("desiste"));
    tela->Incluir();
    tela->edtNomeUsuario->setText(papel);
    tela->cbxGrupo->setCurrentText(QStringLiteral("user"));
    tela->GerarPermissoes();
    // GerarPermissoes fills the grid before the user is saved, so at this point all its work
    // belongs to an edit that can still be abandoned.
    ASSERT_EQ(tela->ZQPermissao->RecordCount(), 40);
    // The screen says it is done and what is left to do.
    EXPECT_EQ(
        tela->lblPermissoes->text(),
        QStringLiteral("Permissões geradas: 40 áreas. Ajuste-as na grade e clique em Salvar para gravar o "
                       "usuário."));
    // No row beyond the areas.
    try {
        // The dataset may throw or quietly refuse; both are accepted. What counts is that it stays
        // in browse state with 40 rows.
        tela->ZQPermissao->Append();
    } catch (const ERUVeException&) {
    }
    EXPECT_EQ(tela->ZQPermissao->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(tela->ZQPermissao->RecordCount(), 40);
    // Enter walks the flag cells, then on to the next row.
    QAbstractItemModel* m = tela->grdPermissoes->model();
    // Column 4 moves to 5, the last flag. From there Enter goes to column 1 of the next row and
    // not to column 0, which holds the description and cannot be edited.
    tela->grdPermissoes->setCurrentIndex(m->index(0, 4));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(tela->grdPermissoes, &enter);
    EXPECT_EQ(tela->grdPermissoes->currentIndex(), m->index(0, 5));
    QCoreApplication::sendEvent(tela->grdPermissoes, &enter);
    EXPECT_EQ(tela->grdPermissoes->currentIndex(), m->index(1, 1));
    dialogos->Answer(mrNo);
    // The return value tells the caller whether it may leave: false after "no", with the edit
    // still open, and true after "yes", with the edit discarded.
    EXPECT_FALSE(tela->CancelarEdicao(QStringLiteral("Sair e não salvar as alterações?")));
    EXPECT_TRUE(tela->Editando());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(tela->CancelarEdicao(QStringLiteral("Sair e não salvar as alterações?")));
    // Creating a role is transactional in PostgreSQL, so abandoning the edit can take back the
    // role together with the rows.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pg_roles where rolname = :r"),
                    {{QStringLiteral("r"), papel}})
                  .toInt(),
              0);
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADUSER" where "NOME_USUARIO" = :r)"),
                    {{QStringLiteral("r"), papel}})
                  .toInt(),
              0);
}

TEST_F(CadUserTest, DeletingRemovesRowsAndRoleButKeepsWhatItOwned) {
    const QString papel = s_roles->lembrar(QStringLiteral("sai"));
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("user"));
    // PostgreSQL refuses to drop a role that still owns objects. Making the new user the owner of
    // a table forces the deletion to deal with that ownership first.
    s_db->exec(QStringLiteral("CREATE TABLE anotacoes_sai (id int); INSERT INTO anotacoes_sai VALUES (1); "
                              "ALTER TABLE anotacoes_sai OWNER TO \"%1\"")
                   .arg(papel));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
    // Answering no must leave the role in place; the second round answers yes to the same
    // question.
    dialogos->Answer(mrNo);
    tela->Excluir();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pg_roles where rolname = :r"),
                    {{QStringLiteral("r"), papel}})
                  .toInt(),
              1);
    dialogos->Answer(mrYes);
    tela->Excluir();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Tem certeza que deseja excluir este usuário?"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pg_roles where rolname = :r"),
                    {{QStringLiteral("r"), papel}})
                  .toInt(),
              0);
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADUSER" where "NOME_USUARIO" = :r)"),
                    {{QStringLiteral("r"), papel}})
                  .toInt(),
              0);
    // The table and its row outlive the owner. Dropping what the role owned would have lost the
    // data.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from anotacoes_sai")).toInt(), 1);
}

TEST_F(CadUserTest, AnAdministratorUserIsDeletedToo) {
    const QString papel = s_roles->lembrar(QStringLiteral("adm_sai"));
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("admin"));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
    dialogos->Answer(mrYes);
    tela->Excluir();
    // One message is the confirmation itself. A second one would be an error shown during the
    // deletion.
    EXPECT_EQ(dialogos->Messages().size(), 1) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pg_roles where rolname = :r"),
                    {{QStringLiteral("r"), papel}})
                  .toInt(),
              0);
}

TEST_F(CadUserTest, NewUserStartsInTheUserGroupAndTheDiscountIsBrazilian) {
    struct Caso {
        const char* digitado;
        double gravado;
        const char* mostrado;
    };
    const QString papel = s_roles->lembrar(QStringLiteral("desconto"));
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("user"));
    // Both the comma and the point are accepted as decimal separator: "12,5" and "12.5" are stored
    // as 12.5 and shown as "12,50".
    for (const Caso& c :
         {Caso{"12,5", 12.5, "12,50"}, Caso{"12.5", 12.5, "12,50"}, Caso{"100", 100, "100,00"}}) {
        ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
        tela->Alterar();
        tela->edtDescontoMaximo->setText(QString::fromLatin1(c.digitado));
        tela->Salvar();
        ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
        // The stored number is compared as a number, apart from the text on the screen, so a
        // formatting error and a conversion error can be told apart.
        EXPECT_DOUBLE_EQ(
            valor(QStringLiteral(R"(select "LIMITE_DESC" from "CADUSER" where "NOME_USUARIO" = :n)"),
                  {{QStringLiteral("n"), papel}})
                .toDouble(),
            c.gravado)
            << c.digitado;
        // Positions the screen on the saved user again, so that the text checked next belongs to
        // the stored record.
        tela->Posicionar(valor(QStringLiteral(R"(select "CODUSER" from "CADUSER" where "NOME_USUARIO" = :n)"),
                               {{QStringLiteral("n"), papel}})
                             .toInt());
        EXPECT_EQ(tela->edtDescontoMaximo->text(), QString::fromLatin1(c.mostrado));
    }
    // A text that is no number is refused, not saved as zero.
    tela->Alterar();
    tela->edtDescontoMaximo->setText(QStringLiteral("dez"));
    dialogos->Answer(mrOk);
    tela->Salvar();
    ASSERT_FALSE(dialogos->Messages().isEmpty());
    // The message must name the field, so the user knows which text was not understood.
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("% Desconto Máximo")));
    EXPECT_TRUE(tela->Editando());
    // The refused edit is still open and has to be cancelled before a new user can be started.
    dialogos->Answer(mrYes);
    ASSERT_TRUE(tela->CancelarEdicao(QStringLiteral("Sair?")));

    // A new user starts without administrator rights.
    tela->Incluir();
    EXPECT_EQ(tela->cbxGrupo->currentText(), QStringLiteral("user"));
}

TEST_F(CadUserTest, ListFiltersByNameAndGuardsTheEditTab) {
    Tfrmconsuser lista(nullptr, conexao.get());
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Usuários"));
    // A piece from the middle of the name in capitals finds "modelo": the search matches parts of
    // a name and ignores case.
    lista.edtConsulta->setText(QStringLiteral("ODEL"));
    lista.Consultar();
    ASSERT_EQ(lista.ZQConsulta->RecordCount(), 1);
    EXPECT_EQ(lista.ZQConsulta->FieldByName(QStringLiteral("NOME_USUARIO")).AsString(),
              QStringLiteral("modelo"));
    dialogos->Answer(mrOk);
    lista.edtConsulta->setText(QStringLiteral("NINGUEM"));
    lista.Consultar();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Usuário não encontrado!")});

    lista.edtConsulta->setText(QStringLiteral("MODELO"));
    lista.Consultar();
    // Takes the found user over to the edit tab, which is index 1; the list is index 0.
    lista.LocalizaCadastro();
    EXPECT_EQ(lista.pgcPrincipal->currentIndex(), 1);
    EXPECT_EQ(lista.frmCadUser->edtNomeUsuario->text(), QStringLiteral("modelo"));
    lista.frmCadUser->Alterar();
    // The customer picker's pick reaches the user being edited, from this tab only.
    talvex::registers::ClienteEscolhido cliente;
    cliente.CodCli = 5;
    // The first argument names the tab that asked for the customer. A pick meant for another tab
    // is turned down and leaves the user untouched.
    EXPECT_FALSE(lista.ReceberClientes(QStringLiteral("Clientes"), {cliente}));
    EXPECT_TRUE(lista.ReceberClientes(QStringLiteral("Usuários"), {cliente}));
    EXPECT_EQ(lista.frmCadUser->edtCodCliente->text(), QStringLiteral("5"));
    dialogos->Answer(mrNo);
    // Leaving the edit tab during an edit asks first. After "no" the tab control must be back on
    // index 1, after "yes" the change goes through and the edit ends.
    lista.pgcPrincipal->setCurrentIndex(0);
    EXPECT_EQ(lista.pgcPrincipal->currentIndex(), 1);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Sair e NÃO SALVAR as alterações?"));
    dialogos->Answer(mrYes);
    lista.pgcPrincipal->setCurrentIndex(0);
    EXPECT_EQ(lista.pgcPrincipal->currentIndex(), 0);
    EXPECT_FALSE(lista.frmCadUser->Editando());
}

TEST_F(CadUserTest, PasswordsThatDifferAreReported) {
    tela->Incluir();
    tela->edtSenha->setText(QStringLiteral("abc"));
    tela->edtRedigiteSenha->setText(QStringLiteral("abd"));
    dialogos->Answer(mrOk);
    tela->RedigiteSenhaExit();
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Senhas não conferem!")});
    tela->edtRedigiteSenha->setText(QStringLiteral("abc"));
    tela->RedigiteSenhaExit();
    // Matching passwords show nothing, so the count stays at the one message from before.
    EXPECT_EQ(dialogos->Messages().size(), 1);
    dialogos->Answer(mrYes);
    // Closes the open edit; the queued yes answers its question.
    tela->CancelarEdicao(QStringLiteral("Sair e não salvar as alterações?"));
}

} // namespace

TEST_F(CadUserTest, ScreenTablesBesideTheMainOneFollowTheAreaFlags) {
    const QString papel = s_roles->lembrar(QStringLiteral("carla"));
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("user"));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
    tela->Alterar();
    TDataSetModel* m = tela->grdPermissoes->Model();
    // Each case pairs the main table of a screen with another table that the same screen uses.
    // Both have to follow the one flag of their area.
    const struct {
        const char* area;
        const char* principal;
        const char* extra;
    } telas[] = {{"Fiscal - NCM", "\"NCM\"", "\"NCM_CBENEF\""},
                 {"Fiscal - NCM", "\"NCM\"", "\"TAX_CLASSIFICACAO_TRIBUTARIA\""},
                 {"Configurações - Parâmetros", "\"PARAM_NF\"", "\"AUT_XML\""}};
    for (const auto& t : telas) {
        ASSERT_TRUE(tela->ZQPermissao->Locate(QStringLiteral("DESCRICAO"), QString::fromUtf8(t.area)));
        // The flag goes to "S" first and then to "N", so that both the grant and the revoke are
        // seen to happen and not just the state left by an earlier case.
        for (const QString v : {QStringLiteral("S"), QStringLiteral("N")}) {
            ASSERT_TRUE(m->setData(m->index(m->CurrentRow(), 2), v)); // Consulta
            QCoreApplication::processEvents();
            // Reading a table with secret columns is reading its other columns.
            EXPECT_EQ(conexao
                          ->ExecSQLScalar(QStringLiteral("select has_any_column_privilege(:p, :t, 'SELECT')"),
                                          {{QStringLiteral("p"), papel},
                                           {QStringLiteral("t"), QLatin1String(t.principal)}})
                          .toBool(),
                      v == "S")
                << t.principal;
            // The additional table is asked about as a whole table, unlike the main one, where a
            // right on some of the columns is enough.
            EXPECT_EQ(privilegio(papel, QLatin1String(t.extra), QStringLiteral("SELECT")), v == "S")
                << t.extra;
        }
    }
}

// Every table and sequence an area grants on is in the base schema as shipped: a missing one aborts
// "Gerar Permissões" for every user.
TEST(PermissoesUsuario, EveryTableOfAnAreaIsInTheBaseSchema) {
    TestDatabase db(QStringLiteral("areas"));
    auto c = talvex::test::conectarComo(db, db.server().user, db.server().password);
    // Asked for by name in addition to the areas that AreasPermissao lists.
    QStringList descricoes{QStringLiteral("Operacional - Ordem Produção")};
    for (const TAreaPermissao& a : AreasPermissao())
        descricoes << a.Descricao;
    // to_regclass gives null for a name that does not exist instead of raising an error, so the
    // loop goes on and reports each missing table. The names from TabelasDaArea are already
    // quoted, and "public." is simply put in front.
    for (const QString& edicao : {QStringLiteral("Talvex"), QStringLiteral("Cortan")})
        for (const QString& d : descricoes)
            for (const QString& tabela : TabelasDaArea(d, edicao))
                EXPECT_TRUE(c->ExecSQLScalar(QStringLiteral("select to_regclass(:t) is not null"),
                                             {{QStringLiteral("t"), QStringLiteral("public.") + tabela}})
                                .toBool())
                    << d.toStdString() << ": " << tabela.toStdString();
}

namespace {

QByteArray lerLog(const QString& caminho) {
    QFile f(caminho);
    // A log that cannot be read gives empty bytes, and the test below then fails on the statements
    // it expects to find.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The server logs every statement of the administrator: what reaches it of a password must be the verifier
// only, also when the change fails.
TEST_F(CadUserTest, PasswordsReachTheServerOnlyAsVerifiersEvenInTheLogAndInErrors) {
    const QString logFile = s_db->server().logFile;
    ASSERT_FALSE(logFile.isEmpty()) << "scripts/test-db exports the server log";
    s_db->exec(QStringLiteral(R"(ALTER ROLE "%1" SET log_statement = 'all')").arg(s_admin));
    // Resets the role's logging on every way out of the test, including an ASSERT that returns
    // early; the role is shared by the suite.
    struct Volta {
        const TestDatabase& db;
        QString papel;
        ~Volta() { db.exec(QStringLiteral(R"(ALTER ROLE "%1" RESET log_statement)").arg(papel)); }
    } volta{*s_db, s_admin};
    // The log is shared by the whole server, so only what is written after this position is
    // searched.
    const qint64 inicio = QFileInfo(logFile).size();
    // A setting made with ALTER ROLE applies to sessions opened afterwards. The connection is
    // therefore replaced, and the screen has to go first because it points to the old one.
    tela.reset();
    conexao = conectarComo(*s_db, s_admin, s_senhaAdmin); // a session that logs every statement
    tela = std::make_unique<TfrmCadUser>(nullptr, conexao.get());
    tela->Edicao = QStringLiteral("Talvex");

    const QString papel = s_roles->lembrar(QStringLiteral("log"));
    // The random part makes each password unique, so a match in the log cannot come from anything
    // else.
    const QString primeira = QStringLiteral("Prim3ira-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString segunda = QStringLiteral("S3gunda-") + QUuid::createUuid().toString(QUuid::Id128);
    const QString terceira = QStringLiteral("T3rceira-") + QUuid::createUuid().toString(QUuid::Id128);
    novoUsuario(papel, primeira, QStringLiteral("user"));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
    tela->Alterar();
    tela->edtSenha->setText(segunda);
    tela->edtRedigiteSenha->setText(segunda);
    tela->Salvar();
    ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(conectarComo(*s_db, papel, segunda)->Connected());

    // A change the server refuses: its error names the cause, never the statement or the password.
    try {
        // The target is the server's superuser, which the administrator may not change. The same
        // name goes in as old and new, so only the password and group would differ.
        TPapeisUsuario(conexao.get())
            .Alterar(s_db->server().user, s_db->server().user, terceira, QStringLiteral("user"));
        ADD_FAILURE() << "an administrator changed a superuser's password";
    } catch (const ERUVeException& e) {
        EXPECT_FALSE(e.Message().contains(terceira)) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("ALTER ROLE"), Qt::CaseInsensitive))
            << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("SCRAM-SHA-256$"))) << e.Message().toStdString();
    }
    // The refused call left the transaction aborted; without this the next call would fail
    // whatever it contained.
    conexao->Rollback();
    // A clear value handed to the function directly is refused, not stored.
    EXPECT_THROW(conexao->ExecSQLScalar(QStringLiteral("select talvex_senha_papel(:p, :s)"),
                                        {{QStringLiteral("p"), papel},
                                         {QStringLiteral("s"), QStringLiteral("sem-verificador")}}),
                 ERUVeException);
    conexao->Rollback();
    // The refused value must not have replaced the password: the login with the second one still
    // works.
    EXPECT_TRUE(conectarComo(*s_db, papel, segunda)->Connected());
    conexao->Rollback();

    const QByteArray log = lerLog(logFile).mid(inicio);
    // The statements were logged (so the log is the one to search), the passwords were not.
    EXPECT_TRUE(log.contains("talvex_senha_papel")) << "the server log shows no statement of the session";
    // The verifier does appear in the log. That shows the password calls were logged with their
    // values and gives the absence of the clear passwords its meaning.
    EXPECT_TRUE(log.contains("SCRAM-SHA-256$"));
    for (const QString& senha : {primeira, segunda, terceira})
        EXPECT_FALSE(log.contains(senha.toUtf8())) << senha.toStdString();
}

// Two administrators saving new users at the same moment both get a number; the second waits for the first.
TEST_F(CadUserTest, TwoAdministratorsNumberingUsersAtOnceBothSucceed) {
    // The two promises fix the order between the sessions: primeiroNumero tells the main thread
    // that the first number has been taken and its row inserted, podeGravar tells the first
    // session that it may commit.
    std::promise<int> primeiroNumero;
    std::promise<void> podeGravar;
    std::shared_future<void> liberado = podeGravar.get_future().share();
    std::atomic<bool> primeiroGravou{false};
    QString erroPrimeiro;
    std::thread primeiro([&] {
        try {
            auto c = conectarComo(*s_db, s_admin, s_senhaAdmin);
            const int n = TPapeisUsuario(c.get()).ProximoCodigo(0);
            // The row is inserted but not committed, so another session cannot see it. Just
            // reading the highest number would give the second administrator the same value.
            c->ExecSQL(
                QStringLiteral(
                    R"(insert into "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") values (:c, 'par1', 'user'))"),
                {{QStringLiteral("c"), n}});
            primeiroNumero.set_value(n);
            liberado.wait();
            // Set before the commit that releases the second session, so the flag is already true
            // by the time the second number arrives.
            primeiroGravou = true;
            c->Commit();
        } catch (const std::exception& e) {
            erroPrimeiro = QString::fromUtf8(e.what());
            // -1 lets the main thread get past its wait and print the error text, which was stored
            // just before.
            primeiroNumero.set_value(-1);
        }
    });
    const int n1 = primeiroNumero.get_future().get();
    ASSERT_GT(n1, 0) << erroPrimeiro.toStdString();
    auto c2 = conectarComo(*s_db, s_admin, s_senhaAdmin);
    // Let the first one commit only after the second is waiting for its number.
    std::thread soltar([&] {
        QThread::msleep(300);
        podeGravar.set_value();
    });
    // Returns only once the first session has committed, and so counts its row.
    const int n2 = TPapeisUsuario(c2.get()).ProximoCodigo(0);
    EXPECT_TRUE(primeiroGravou) << "the second number was taken while the first was not saved";
    EXPECT_NO_THROW(c2->ExecSQL(
        QStringLiteral(
            R"(insert into "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") values (:c, 'par2', 'user'))"),
        {{QStringLiteral("c"), n2}}));
    EXPECT_NO_THROW(c2->Commit());
    soltar.join();
    primeiro.join();
    // For example, if the first session gets 7, the second one gets 8 and not a second 7.
    EXPECT_EQ(n2, n1 + 1);
    // The database is shared by the suite, so the two rows are taken out again.
    s_db->exec(QStringLiteral(R"(delete from "CADUSER" where "NOME_USUARIO" in ('par1', 'par2'))"));
}

namespace {

// Every entry of every area (with the areas of the other editions) and what the server holds it to be.
QStringList entradasDasAreas() {
    QStringList descricoes{QStringLiteral("Operacional - Ordem Produção")};
    for (const TAreaPermissao& a : AreasPermissao())
        descricoes << a.Descricao;
    QStringList r;
    // The lists of the two editions overlap, so a table is added only the first time it is met.
    for (const QString& edicao : {QStringLiteral("Talvex"), QStringLiteral("Cortan")})
        for (const QString& d : descricoes)
            for (const QString& t : TabelasDaArea(d, edicao))
                if (!r.contains(t))
                    r << t;
    return r;
}

// The server log from now on, as far as the session's own server process wrote it.
class LogDaSessao {
public:
    LogDaSessao(const TestDatabase& db, TDBConnection& sessao) : m_arquivo(db.server().logFile) {
        EXPECT_FALSE(m_arquivo.isEmpty()) << "scripts/test-db exports the server log";
        // The process number identifies the session in a log that other sessions write to as well.
        m_pid = sessao.ExecSQLScalar(QStringLiteral("select pg_backend_pid()")).toInt();
        // Ends the transaction that the query opened, so the session is handed back as it was.
        sessao.Rollback();
        // Taken last, so that the query for the process number falls before the part that is
        // searched.
        m_inicio = QFileInfo(m_arquivo).size();
    }
    // Reads again from the starting point on each call, so a later call includes what has been
    // logged since. If the file cannot be opened or positioned, the list is empty.
    QStringList Linhas() const {
        QFile f(m_arquivo);
        if (!f.open(QIODevice::ReadOnly) || !f.seek(m_inicio))
            return {};
        // The brackets keep process 123 from matching 1234. Further lines of one long message do
        // not carry the number and are left out.
        const QString marca = QStringLiteral("[%1]").arg(m_pid);
        QStringList r;
        for (const QString& l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
            if (l.contains(marca))
                r << l;
        return r;
    }

private:
    QString m_arquivo;
    qint64 m_inicio = 0;
    int m_pid = 0;
};

} // namespace

// Every table, view and sequence of the base schema as shipped is in an area: one left out keeps, after
// "Gerar Permissões", every right a user starts with.
TEST(PermissoesUsuario, EveryTableOfTheBaseSchemaIsInAnArea) {
    TestDatabase db(QStringLiteral("areas-esquema"));
    auto c = talvex::test::conectarComo(db, db.server().user, db.server().password);
    // string_agg over no rows gives null, which becomes the empty text expected here; on a failure
    // the result names the relations left out. The kinds asked for are tables, partitioned tables,
    // views, materialized views, foreign tables and sequences.
    EXPECT_EQ(c->ExecSQLScalar(
                   QStringLiteral("select string_agg(c.relname, ', ' order by c.relname) from pg_class c "
                                  "where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', "
                                  "'p', 'v', 'm', 'f', 'S') and not exists (select 1 from "
                                  "unnest(string_to_array(:areas, '|')) e where "
                                  "to_regclass('public.' || e) = c.oid)"),
                   {{QStringLiteral("areas"), entradasDasAreas().join(QLatin1Char('|'))}})
                  .toString()
                  .toStdString(),
              "");
}

// A plain user made through the screen holds on no table of the areas TRUNCATE, TRIGGER or REFERENCES, nor
// setval on a sequence, and cannot empty a table; making it leaves no warning in the server log.
TEST_F(CadUserTest, APlainUserCannotEmptyTablesOrPutTriggersOnThem) {
    // Created before the user, so that warnings from the grants fall inside the part that is read.
    // PostgreSQL logs one when a GRANT could give nothing, for example.
    const LogDaSessao log(*s_db, *conexao);
    const QString papel = s_roles->lembrar(QStringLiteral("vera"));
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);
    novoUsuario(papel, senha, QStringLiteral("user"));
    const QStringList avisos = log.Linhas().filter(QStringLiteral("WARNING"));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.size() << " warnings, first: " << avisos.value(0).toStdString();

    for (const QString& t : entradasDasAreas()) {
        SCOPED_TRACE(t.toStdString());
        const bool sequencia =
            valor(QStringLiteral("select relkind = 'S' from pg_class where oid = to_regclass(:t)"),
                  {{QStringLiteral("t"), QStringLiteral("public.") + t}})
                .toBool();
        // EhSequencia decides from the entry itself; the server's catalogue is the reference it
        // has to agree with.
        EXPECT_EQ(EhSequencia(t), sequencia);
        if (sequencia) {
            // UPDATE on a sequence is what setval needs. Drawing the next number works with USAGE
            // alone.
            EXPECT_FALSE(valor(QStringLiteral("select has_sequence_privilege(:p, :t, 'UPDATE')"),
                               {{QStringLiteral("p"), papel}, {QStringLiteral("t"), t}})
                             .toBool());
            // Drawn by whoever an area naming it lets add rows.
            QStringList areas;
            for (const TAreaPermissao& a : AreasPermissao())
                if (a.Tabelas.contains(t))
                    areas << a.Descricao;
            // The right and the permission rows must agree: USAGE is held exactly when at least
            // one area naming the sequence has the insert flag "S". With two such areas, "N" in
            // one and "S" in the other still gives the right.
            EXPECT_EQ(
                valor(QStringLiteral("select has_sequence_privilege(:p, :t, 'USAGE')"),
                      {{QStringLiteral("p"), papel}, {QStringLiteral("t"), t}})
                    .toBool(),
                valor(QStringLiteral(
                          R"(select exists (select 1 from "CADPERMISSAO" m join "CADUSER" u on )"
                          R"(u."CODUSER" = m."CODUSER" where lower(btrim(u."NOME_USUARIO")) = :p )"
                          R"(and m."PM_INSERT" = 'S' and m."DESCRICAO" = any(string_to_array(:a, '|'))))"),
                      {{QStringLiteral("p"), papel}, {QStringLiteral("a"), areas.join(QLatin1Char('|'))}})
                    .toBool());
            // The three rights checked below exist for tables and not for sequences.
            continue;
        }
        for (const char* direito : {"TRUNCATE", "TRIGGER", "REFERENCES"})
            EXPECT_FALSE(privilegio(papel, t, QString::fromLatin1(direito))) << direito;
    }
    // The same question put to all tables of the schema, so that a table missing from the areas
    // would be noticed as well.
    EXPECT_EQ(
        valor(QStringLiteral("select count(*) from pg_class c where c.relnamespace = 'public'::regnamespace "
                             "and c.relkind in ('r', 'p') and (has_table_privilege(:p, c.oid, 'TRUNCATE') "
                             "or has_table_privilege(:p, c.oid, 'TRIGGER') or "
                             "has_table_privilege(:p, c.oid, 'REFERENCES'))"),
              {{QStringLiteral("p"), papel}})
            .toInt(),
        0);

    auto comoUsuario = conectarComo(*s_db, papel, senha);
    // Tries the statements for real. The trigger uses a function that PostgreSQL itself provides,
    // so the refusal cannot be due to a missing function.
    for (const char* sql : {R"(TRUNCATE "CADUSER" CASCADE)", R"(TRUNCATE "VCTOVENDA")",
                            R"(TRUNCATE "MOVCAIXA")", R"(TRUNCATE "ITEMCC")",
                            R"(CREATE TRIGGER tg_vera BEFORE UPDATE ON "CADFORN" FOR EACH ROW )"
                            R"(EXECUTE FUNCTION suppress_redundant_updates_trigger())"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(comoUsuario->ExecSQL(QString::fromLatin1(sql)), ERUVeException);
        // 42501 is the code for insufficient privilege. It tells a refusal for lack of rights from
        // other errors, such as a table that does not exist.
        EXPECT_EQ(comoUsuario->LastErrorCode(), QStringLiteral("42501"));
        comoUsuario->Rollback();
    }
}

// An administrator has no CREATEROLE: it cannot grant itself a predefined role (and so run programs on the
// server), nor reach one through the user functions, yet the users screen still makes users; an
// administrator made there makes users in turn.
TEST_F(CadUserTest, AnAdministratorCannotGrantItselfAPredefinedRole) {
    for (const char* papel : {"pg_execute_server_program", "pg_read_server_files", "pg_write_server_files",
                              "pg_read_all_data", "pg_signal_backend", "talvex_dono"}) {
        SCOPED_TRACE(papel);
        // First the direct way with GRANT, then the function that creates users, with the
        // predefined role passed in as if it were a group. Each failure is rolled back so that the
        // next attempt is judged by itself.
        EXPECT_THROW(
            conexao->ExecSQL(QStringLiteral(R"(GRANT "%1" TO "%2")").arg(QLatin1String(papel), s_admin)),
            ERUVeException);
        conexao->Rollback();
        EXPECT_THROW(
            conexao->ExecSQLScalar(QStringLiteral("select talvex_criar_papel(:n, :g)"),
                                   {{QStringLiteral("n"), RolesDeTeste::nome(QStringLiteral("intruso"))},
                                    {QStringLiteral("g"), QLatin1String(papel)}}),
            ERUVeException);
        conexao->Rollback();
    }
    EXPECT_THROW(
        conexao->ExecSQL(
            QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(RolesDeTeste::nome(QStringLiteral("direto")))),
        ERUVeException);
    conexao->Rollback();
    // Roles outside the system's users are out of the functions' reach.
    for (const QString& alvo :
         {s_db->server().user, s_db->server().serviceUser, QStringLiteral("talvex_dono")}) {
        SCOPED_TRACE(alvo.toStdString());
        // The old and the new name are the same, so nothing but the choice of target can be the
        // reason for the refusal.
        EXPECT_THROW(conexao->ExecSQLScalar(QStringLiteral("select talvex_alterar_papel(:a, :a, 'admin')"),
                                            {{QStringLiteral("a"), alvo}}),
                     ERUVeException);
        conexao->Rollback();
        EXPECT_THROW(conexao->ExecSQLScalar(QStringLiteral("select talvex_excluir_papel(:a)"),
                                            {{QStringLiteral("a"), alvo}}),
                     ERUVeException);
        conexao->Rollback();
    }
    // Running a program through COPY needs a superuser or a member of pg_execute_server_program,
    // so this shows in practice that the grants above did not take hold.
    EXPECT_THROW(conexao->ExecSQL(QStringLiteral("COPY \"CADUSER\" FROM PROGRAM 'true'")), ERUVeException);
    conexao->Rollback();

    const QString adm = s_roles->lembrar(QStringLiteral("adm_novo"));
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);
    novoUsuario(adm, senha, QStringLiteral("admin"));
    // Unlike a plain user, an administrator inherits the rights of its group, hence "true" first.
    // It still has neither CREATEROLE nor superuser.
    EXPECT_EQ(
        valor(QStringLiteral("select rolinherit::text || rolcreaterole::text || rolsuper::text || "
                             "pg_has_role(oid, 'admin', 'MEMBER')::text from pg_roles where rolname = :r"),
              {{QStringLiteral("r"), adm}})
            .toString(),
        QStringLiteral("truefalsefalsetrue"));
    auto comoAdm = conectarComo(*s_db, adm, senha);
    const QString novo = s_roles->lembrar(QStringLiteral("do_adm_novo"));
    TPapeisUsuario papeis(comoAdm.get());
    ASSERT_NO_THROW(papeis.Criar(novo, QStringLiteral("S3nha-do-novo"), QStringLiteral("user")));
    ASSERT_NO_THROW(papeis.ConcederTudo(novo));
    // A login sees only committed roles, so without the commit the connection below would find no
    // such user.
    comoAdm->Commit();
    EXPECT_TRUE(conectarComo(*s_db, novo, QStringLiteral("S3nha-do-novo"))->Connected());
}

// A password change the server refuses leaves the verifier out of the server log: the error and the
// statement are logged, the verifier travels as a parameter that a failing call does not log.
TEST_F(CadUserTest, AFailedPasswordChangeLeavesNoVerifierInTheServerLog) {
    const LogDaSessao log(*s_db, *conexao);
    for (const QString& alvo : {s_db->server().user, QStringLiteral("talvex_dono")}) {
        // Both targets exist as roles but are not users of the system, so the call fails on the
        // server after the verifier has been sent.
        EXPECT_THROW(TPapeisUsuario(conexao.get())
                         .Alterar(alvo, alvo, QStringLiteral("N0va-senha"), QStringLiteral("user")),
                     ERUVeException);
        conexao->Rollback();
    }
    const QString texto = log.Linhas().join(QLatin1Char('\n'));
    // The refusal and the function's name must be in the log; otherwise the missing verifier would
    // only show that nothing had been logged.
    EXPECT_TRUE(texto.contains(QStringLiteral("não é um usuário do sistema"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("talvex_senha_papel"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("SCRAM-SHA-256$"))) << texto.toStdString();
}

// A plain user changes neither where nor how the mail password goes (server, port, login, TLS/SSL), nor the
// password, the bank's API keys or the API address the restricted passwords are sent to; it reads neither
// bank key and cannot wipe the audit log. The rest of those rows stays its to change, and the log its to add
// to.
TEST_F(CadUserTest, APlainUserCannotRedirectSecrets) {
    const QString papel = s_roles->lembrar(QStringLiteral("davi"));
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);
    novoUsuario(papel, senha, QStringLiteral("user"));
    auto u = conectarComo(*s_db, papel, senha);
    // Each statement is paired with whether the plain user may run it. PostgreSQL checks rights
    // before it looks at rows, so the updates and deletes are refused even when the table is
    // empty.
    const struct {
        const char* sql;
        bool permitido;
    } casos[] = {
        {R"(update "CADCC" set "SMTP_HOST" = 'smtp.fora.example')", false},
        {R"(insert into "CADCC" ("SMTP_HOST") values ('smtp.fora.example'))", false},
        {R"(update "CADCC" set "SMTP_PORTA" = '2525')", false},
        {R"(update "CADCC" set "SMTP_USUARIO" = 'caixa')", false},
        {R"(update "CADCC" set "EMAIL_USAR_TLS" = false)", false},
        {R"(update "CADCC" set "EMAIL_USAR_SSL" = false)", false},
        {R"(update "CADCC" set "SMTP_SENHA" = 'x')", false},
        {R"(update "CADCC" set "CLIENT_ID" = 'outro')", false},
        {R"(update "CADCC" set "CLIENT_SECRET" = 'x')", false},
        {R"(select "CLIENT_SECRET" from "CADCC")", false},
        {R"(select "KEY_USER" from "CADCC")", false},
        {R"(update "PARAM_NF" set "URL_API_NOSKEL" = 'https://fora.example')", false},
        {R"(delete from "LOG")", false},
        {R"(update "LOG" set "TEXTO" = '')", false},
        {R"(select "SMTP_HOST", "SMTP_PORTA", "SMTP_USUARIO", "CLIENT_ID" from "CADCC")", true},
        {R"(update "CADCC" set "TITULAR" = "TITULAR")", true},
        {R"(insert into "LOG" ("USUARIO", "TEXTO") values ('davi', 'conta alterada'))", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        if (c.permitido) {
            EXPECT_NO_THROW(u->ExecSQL(QString::fromLatin1(c.sql)));
        } else {
            EXPECT_THROW(u->ExecSQL(QString::fromLatin1(c.sql)), ERUVeException);
            // Makes sure the refusal is about rights and not about a misspelt column, which would
            // throw too.
            EXPECT_EQ(u->LastErrorCode(), QStringLiteral("42501"));
        }
        // Clears the aborted transaction after a refusal and takes back the changes of the
        // permitted statements.
        u->Rollback();
    }
    // The administrator keeps them.
    EXPECT_NO_THROW(conexao->ExecSQL(QStringLiteral(R"(update "CADCC" set "SMTP_HOST" = "SMTP_HOST")")));
    conexao->Rollback();
    // PodeGravarColuna has to give the same answer as the server did above: no for the plain user
    // and yes for the administrator on the same columns.
    for (const char* coluna : {"SMTP_HOST", "SMTP_USUARIO", "CLIENT_ID", "KEY_USER"}) {
        EXPECT_FALSE(talvex::data::PodeGravarColuna(*u, QStringLiteral("CADCC"), QLatin1String(coluna)))
            << coluna;
        EXPECT_TRUE(talvex::data::PodeGravarColuna(*conexao, QStringLiteral("CADCC"), QLatin1String(coluna)))
            << coluna;
    }
    EXPECT_TRUE(talvex::data::PodeGravarColuna(*u, QStringLiteral("CADCC"), QStringLiteral("TITULAR")));
    EXPECT_TRUE(talvex::data::PodeGravarColuna(*conexao, QStringLiteral("PARAM_NF"),
                                               QStringLiteral("URL_API_NOSKEL")));
}

// A plain user made by this screen is kept from the accounts' secret columns, yet adds accounts through a
// query of the columns it may read and gets the serial key and the server's defaults back.
TEST_F(CadUserTest, APlainUserAddsAccountsThroughTheColumnsItMayRead) {
    const QString papel = s_roles->lembrar(QStringLiteral("eva"));
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);
    novoUsuario(papel, senha, QStringLiteral("user"));
    auto u = conectarComo(*s_db, papel, senha);
    // Since this column is refused, a query with "select *" on the table would be refused as well;
    // the query below therefore names its columns.
    EXPECT_THROW(u->ExecSQL(QStringLiteral(R"(select "SMTP_SENHA" from "CADCC")")), ERUVeException);
    u->Rollback();
    TDBQuery q(u.get());
    q.SQL.SetText(QStringLiteral(R"(select "CODCC", "TITULAR", "INATIVO" from "CADCC")"));
    q.Open();
    // Two rows are added one after the other, so the second Append starts from a dataset that has
    // just received values back from the server.
    for (const char* titular : {"LOJA", "FILIAL"}) {
        q.Append();
        q.FieldByName(QStringLiteral("TITULAR")).SetAsString(QString::fromLatin1(titular));
        EXPECT_NO_THROW(q.Post()) << titular;
        // The key was never set here. A value above zero shows that the number the server drew
        // came back into the record.
        EXPECT_GT(q.FieldByName(QStringLiteral("CODCC")).AsInteger(), 0) << titular;
        // Null is checked apart from the value, so that the server's default of false is told from
        // a field that was never filled.
        EXPECT_FALSE(q.FieldByName(QStringLiteral("INATIVO")).IsNull()) << titular;
        EXPECT_FALSE(q.FieldByName(QStringLiteral("INATIVO")).AsBoolean()) << titular;
    }
    // The accounts are not kept; the checks needed only the values returned by Post.
    u->Rollback();
}

// A database of an older version: its users held every right and its administrators CREATEROLE. The owner's
// next start takes back what the areas do not name, in the rights and in the default rights.
TEST(PermissoesUsuario, TheUpkeepTakesBackWhatOlderVersionsGranted) {
    // A database of its own, because the test changes rights on all tables and the default rights
    // for tables yet to be made.
    TestDatabase db(QStringLiteral("direitos-antigos"));
    RolesDeTeste roles(db);
    const QString adm = RolesDeTeste::nome(QStringLiteral("adm_antigo"));
    const QString senhaAdm =
        roles.criar(QStringLiteral("adm_antigo"), QStringLiteral("INHERIT"), QStringLiteral("admin"));
    const QString papel = roles.lembrar(QStringLiteral("antigo"));
    {
        // The user is first made the present way, so that it has the group and the rights the
        // areas name. The older, wider rights are put on top afterwards.
        auto c = conectarComo(db, adm, senhaAdm);
        TPapeisUsuario p(c.get());
        p.Criar(papel, QStringLiteral("x"), QStringLiteral("user"));
        p.ConcederTudo(papel);
        c->Commit();
    }
    // What the older "Gerar Permissões" and installation did.
    db.exec(QStringLiteral(
                R"(SET ROLE "admin"; GRANT ALL ON ALL TABLES IN SCHEMA public TO "%1"; )"
                R"(GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO "%1"; RESET ROLE; )"
                R"(ALTER DEFAULT PRIVILEGES FOR ROLE postgres IN SCHEMA public GRANT ALL ON TABLES TO "%1"; )"
                R"(ALTER ROLE "%2" CREATEROLE)")
                .arg(papel, adm));
    auto dono = conectarComo(db, db.server().user, db.server().password);
    // Adds up four counts, each zero once the upkeep is done: tables with one of the three rights,
    // sequences with UPDATE, entries in the default rights, and the administrator with CREATEROLE.
    // The CASE matters: has_sequence_privilege raises an error for a relation that is not a
    // sequence, and SQL does not promise to evaluate an AND from left to right.
    const auto contar = [&] {
        const QVariant v = dono->ExecSQLScalar(
            QStringLiteral(
                "select (select count(*) from pg_class c where c.relnamespace = 'public'::regnamespace and "
                "c.relkind in ('r', 'p') and (has_table_privilege(:p, c.oid, 'TRUNCATE') or "
                "has_table_privilege(:p, c.oid, 'TRIGGER') or has_table_privilege(:p, c.oid, 'REFERENCES'))) "
                "+ "
                "(select count(*) from pg_class c where c.relnamespace = 'public'::regnamespace and "
                "case when c.relkind = 'S' then has_sequence_privilege(:p, c.oid, 'UPDATE') else false end) "
                "+ "
                "(select count(*) from pg_default_acl d, aclexplode(d.defaclacl) a where a.grantee = "
                "to_regrole(:p) "
                "and a.privilege_type in ('TRUNCATE', 'TRIGGER', 'REFERENCES')) + "
                "(select count(*) from pg_roles where rolname = :a and rolcreaterole)"),
            {{QStringLiteral("p"), papel}, {QStringLiteral("a"), adm}});
        // Ends the transaction of the query, so that it holds no locks while the upkeep works.
        dono->Commit();
        return v.toInt();
    };
    // Makes sure the old state was really set up; otherwise the zero after the upkeep would say
    // nothing.
    ASSERT_GT(contar(), 0);
    ScopedScriptedDialogs dialogos;
    TDBQuery consulta(dono.get());
    // The upkeep runs as the owner, on the same connection that counts before and after.
    TModeloDAOManutencaoBD(dono.get(), dono.get(), &consulta).AtualizarLogin();
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(contar(), 0);
    // What the areas name stays.
    EXPECT_TRUE(
        dono->ExecSQLScalar(QStringLiteral(R"(select has_table_privilege(:p, '"CADFORN"', 'INSERT'))"),
                            {{QStringLiteral("p"), papel}})
            .toBool());
    dono->Commit();
}

// The private cluster's socket admits only its own account as the administrator; no local account is
// trusted without a password.
TEST(PermissoesUsuario, TheServerTrustsNoLocalAccount) {
    TestDatabase db(QStringLiteral("pg-hba"));
    auto c = conectarComo(db, db.server().user, db.server().password);
    TDBQuery q(c.get());
    // Reads the rules of pg_hba.conf as text, in the order in which the server tries them, each as
    // type, users and method. Lines the server could not parse are left out.
    q.SQL.SetText(
        QStringLiteral("select type || ' ' || array_to_string(user_name, ',') || ' ' || auth_method "
                       "from pg_hba_file_rules where error is null order by line_number"));
    q.Open();
    QStringList regras;
    for (q.First(); !q.Eof(); q.Next())
        regras << q.Fields(0).AsString();
    // With no rules read, the loop below would pass without having checked anything.
    ASSERT_FALSE(regras.isEmpty());
    for (const QString& r : regras) {
        // The method is the last word of the text, so looking at the end is enough; the leading
        // space keeps it a whole word.
        EXPECT_FALSE(r.endsWith(QStringLiteral(" trust"))) << r.toStdString();
        // "local" rules are for the Unix socket. There "peer" compares the operating system
        // account with the role name, and the administrator is the one role admitted.
        if (r.startsWith(QStringLiteral("local ")))
            EXPECT_EQ(r, QStringLiteral("local %1 peer").arg(db.server().user)) << r.toStdString();
    }
}
