#include "app/cad_user.h"
#include "app/cad_user_permissoes.h"
#include "app/cons_user.h"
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

TEST(PermissoesUsuario, GrantTextFollowsTheFlags) {
    const QStringList t = {QStringLiteral("\"CADFORN\""), QStringLiteral("\"CADCCFORN\"")};
    const QString ana = QStringLiteral("Ana");
    EXPECT_EQ(TextoDireitos(t, ana, "S", "S", "N", "X"),
              QStringLiteral("GRANT INSERT ON \"CADFORN\", \"CADCCFORN\" TO \"ana\"; "
                             "GRANT SELECT ON \"CADFORN\", \"CADCCFORN\" TO \"ana\"; "
                             "REVOKE UPDATE ON \"CADFORN\", \"CADCCFORN\" FROM \"ana\"; "));
    EXPECT_EQ(TextoDireitos(t, ana, "", "s", "X", " "), QString()); // only "S" and "N" count
    EXPECT_EQ(TextoDireitos({}, ana, "S", "S", "S", "S"), QString());
}

TEST(PermissoesUsuario, RoleNamesAreFoldedQuotedAndChecked) {
    EXPECT_EQ(IdentificadorPapel(QStringLiteral("Jo\"ão D'Arc")), QStringLiteral("\"jo\"\"ão d'arc\""));
    EXPECT_EQ(NomePapel(QStringLiteral(" MARIA ")), QStringLiteral("maria"));
    EXPECT_THROW(IdentificadorPapel(QString()), ERUVeException);
    EXPECT_THROW(IdentificadorPapel(QString(64, QLatin1Char('a'))), ERUVeException);
    EXPECT_THROW(IdentificadorPapel(QStringLiteral("a") + QChar(0)), ERUVeException);
}

TEST(PermissoesUsuario, AreasAndTheirTables) {
    ASSERT_EQ(AreasPermissao().size(), 35);
    EXPECT_EQ(AreasPermissao().first().Descricao, QStringLiteral("Cadastro - Fornecedores"));
    EXPECT_EQ(AreasPermissao().last().Descricao, QStringLiteral("Início - Finanças"));
    EXPECT_TRUE(TabelasDaArea(QStringLiteral("Fiscal - MDFe"), QStringLiteral("Talvex")).isEmpty());
    EXPECT_EQ(TabelasDaArea(QStringLiteral("Fiscal - MDFe"), QStringLiteral("Cortan")).size(), 4);
    EXPECT_EQ(TabelasDaArea(QStringLiteral("Operacional - Ordem Produção"), QStringLiteral("Talvex")),
              QStringList({QStringLiteral("\"ORDPROD\""), QStringLiteral("\"ITEMORDPROD\"")}));
    EXPECT_TRUE(TabelasDaArea(QStringLiteral("Relatórios - Vendas"), QStringLiteral("Talvex")).isEmpty());
}

// The screens run as an administrator that is not a superuser, as an installation has them.
class CadUserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("cad-user"));
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        s_admin = RolesDeTeste::nome(QStringLiteral("adm"));
        s_senhaAdmin = s_roles->criar(QStringLiteral("adm"), QStringLiteral("CREATEROLE INHERIT"),
                                      QStringLiteral("admin"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") )"
                                  R"(VALUES (5, 'modelo', 'user'))"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPERMISSAO" ("CODUSER", "DESCRICAO", "PM_INSERT", "PM_SELECT", )"
                           R"("PM_UPDATE", "PM_DELETE", "INTERFACE") VALUES )"
                           R"((5, 'Cadastro - Clientes', 'N', 'S', 'N', 'N', 'N'))"));
    }
    static void TearDownTestSuite() {
        s_roles.reset();
        s_db.reset();
    }
    void SetUp() override {
        conexao = conectarComo(*s_db, s_admin, s_senhaAdmin);
        ASSERT_TRUE(conexao->Connected());
        tela = std::make_unique<TfrmCadUser>(nullptr, conexao.get());
        tela->Edicao = QStringLiteral("Talvex");
    }
    void TearDown() override {
        tela.reset();
        conexao.reset();
    }

    QVariant valor(const QString& sql, const QVariantMap& p = {}) {
        auto c = conectarComo(*s_db, s_db->server().user, s_db->server().password);
        return c->ExecSQLScalar(sql, p);
    }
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
        ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
    }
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
    ScopedScriptedDialogs dialogos;
    std::unique_ptr<TDBConnection> conexao;
    std::unique_ptr<TfrmCadUser> tela;
};

TEST_F(CadUserTest, NewUserGetsItsRoleRowsAndNumberAndCannotChangeItsOwnPermissions) {
    const QString papel = s_roles->lembrar(QStringLiteral("ana'maria"));
    const QString tipado = papel.toUpper(); // mixed case and a quote still give valid statements
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);
    novoUsuario(tipado, senha, QStringLiteral("user"));

    const int cod = valor(QStringLiteral(R"(select "CODUSER" from "CADUSER" where "NOME_USUARIO" = :n)"),
                          {{QStringLiteral("n"), tipado}})
                        .toInt();
    EXPECT_EQ(cod, 6); // the provisional number gave way to the next one
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPERMISSAO" where "CODUSER" = 6)")).toInt(),
              35);
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADPERMISSAO" where "CODUSER" > 6)")).toInt(), 0);
    EXPECT_EQ(flags(6, QStringLiteral("Configurações - Usuários")), QStringLiteral("NSNNN"));
    EXPECT_EQ(flags(6, QStringLiteral("Cadastro - Fornecedores")), QStringLiteral("SSSSS"));
    EXPECT_EQ(valor(QStringLiteral(R"(select "OPERADOR" from "CADUSER" where "CODUSER" = 6)")).toString(),
              s_admin);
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
    const int linha = m->CurrentRow();
    const auto editar = [&](int coluna, const QString& v) {
        ASSERT_TRUE(m->setData(m->index(linha, coluna), v));
        QCoreApplication::processEvents();
        ASSERT_EQ(tela->ZQPermissao->State(), TDataSetState::dsBrowse);
    };
    editar(1, QStringLiteral("n")); // Inclusão, typed in lower case
    EXPECT_EQ(tela->ZQPermissao->FieldByName(QStringLiteral("PM_INSERT")).AsString(), QStringLiteral("N"));
    EXPECT_FALSE(privilegio(papel, QStringLiteral("\"CADFORN\""), QStringLiteral("INSERT")));
    EXPECT_FALSE(privilegio(papel, QStringLiteral("\"CADCCFORN\""), QStringLiteral("INSERT")));
    EXPECT_TRUE(privilegio(papel, QStringLiteral("\"CADPROD\""), QStringLiteral("INSERT")));
    editar(4, QStringLiteral("X")); // Exclusão: neither grant nor revoke
    EXPECT_TRUE(privilegio(papel, QStringLiteral("\"CADFORN\""), QStringLiteral("DELETE")));
    tela->Salvar();
    ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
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
    dialogos->Answer(mrOk);
    tela->Salvar();
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("Preencha: Nome de Usuário, Senha, Redigite a Senha.")});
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
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("user"), 5);
    const int cod = valor(QStringLiteral(R"(select "CODUSER" from "CADUSER" where "NOME_USUARIO" = :n)"),
                          {{QStringLiteral("n"), papel}})
                        .toInt();
    EXPECT_EQ(flags(cod, QStringLiteral("Cadastro - Clientes")), QStringLiteral("NSNNN"));
    EXPECT_EQ(flags(cod, QStringLiteral("Cadastro - Produtos")), QStringLiteral("SSSSS"));
    EXPECT_EQ(flags(cod, QStringLiteral("Configurações - Usuários")), QStringLiteral("NSNNN"));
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
    EXPECT_EQ(valor(QStringLiteral("select count(*) from pg_roles where rolname in (:a, :b)"),
                    {{QStringLiteral("a"), antigo}, {QStringLiteral("b"), novo}})
                  .toInt(),
              1);
    EXPECT_TRUE(conectarComo(*s_db, novo, QStringLiteral("segunda"))->Connected());
    EXPECT_THROW(conectarComo(*s_db, novo, QStringLiteral("primeira")), ERUVeException);
}

TEST_F(CadUserTest, CancellingAnEditRollsTheRoleBack) {
    const QString papel = s_roles->lembrar(QStringLiteral("desiste"));
    tela->Incluir();
    tela->edtNomeUsuario->setText(papel);
    tela->cbxGrupo->setCurrentText(QStringLiteral("user"));
    tela->GerarPermissoes();
    ASSERT_EQ(tela->ZQPermissao->RecordCount(), 35);
    // No row beyond the areas.
    try {
        tela->ZQPermissao->Append();
    } catch (const ERUVeException&) {
    }
    EXPECT_EQ(tela->ZQPermissao->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(tela->ZQPermissao->RecordCount(), 35);
    // Enter walks the flag cells, then on to the next row.
    QAbstractItemModel* m = tela->grdPermissoes->model();
    tela->grdPermissoes->setCurrentIndex(m->index(0, 4));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(tela->grdPermissoes, &enter);
    EXPECT_EQ(tela->grdPermissoes->currentIndex(), m->index(0, 5));
    QCoreApplication::sendEvent(tela->grdPermissoes, &enter);
    EXPECT_EQ(tela->grdPermissoes->currentIndex(), m->index(1, 1));
    dialogos->Answer(mrNo);
    EXPECT_FALSE(tela->CancelarEdicao(QStringLiteral("Sair e não salvar as alterações?")));
    EXPECT_TRUE(tela->Editando());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(tela->CancelarEdicao(QStringLiteral("Sair e não salvar as alterações?")));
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
    s_db->exec(QStringLiteral("CREATE TABLE anotacoes_sai (id int); INSERT INTO anotacoes_sai VALUES (1); "
                              "ALTER TABLE anotacoes_sai OWNER TO \"%1\"")
                   .arg(papel));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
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
    EXPECT_EQ(valor(QStringLiteral("select count(*) from anotacoes_sai")).toInt(), 1);
}

TEST_F(CadUserTest, AnAdministratorUserIsDeletedToo) {
    const QString papel = s_roles->lembrar(QStringLiteral("adm_sai"));
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("admin"));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
    dialogos->Answer(mrYes);
    tela->Excluir();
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
    for (const Caso& c :
         {Caso{"12,5", 12.5, "12,50"}, Caso{"12.5", 12.5, "12,50"}, Caso{"100", 100, "100,00"}}) {
        ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
        tela->Alterar();
        tela->edtDescontoMaximo->setText(QString::fromLatin1(c.digitado));
        tela->Salvar();
        ASSERT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_DOUBLE_EQ(
            valor(QStringLiteral(R"(select "LIMITE_DESC" from "CADUSER" where "NOME_USUARIO" = :n)"),
                  {{QStringLiteral("n"), papel}})
                .toDouble(),
            c.gravado)
            << c.digitado;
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
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("% Desconto Máximo")));
    EXPECT_TRUE(tela->Editando());
    dialogos->Answer(mrYes);
    ASSERT_TRUE(tela->CancelarEdicao(QStringLiteral("Sair?")));

    // A new user starts without administrator rights.
    tela->Incluir();
    EXPECT_EQ(tela->cbxGrupo->currentText(), QStringLiteral("user"));
}

TEST_F(CadUserTest, ListFiltersByNameAndGuardsTheEditTab) {
    Tfrmconsuser lista(nullptr, conexao.get());
    EXPECT_EQ(lista.windowTitle(), QStringLiteral("Usuários"));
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
    lista.LocalizaCadastro();
    EXPECT_EQ(lista.pgcPrincipal->currentIndex(), 1);
    EXPECT_EQ(lista.frmCadUser->edtNomeUsuario->text(), QStringLiteral("modelo"));
    lista.frmCadUser->Alterar();
    dialogos->Answer(mrNo);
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
    EXPECT_EQ(dialogos->Messages().size(), 1);
    dialogos->Answer(mrYes);
    tela->CancelarEdicao(QStringLiteral("Sair e não salvar as alterações?"));
}

} // namespace

TEST_F(CadUserTest, ScreenTablesBesideTheMainOneFollowTheAreaFlags) {
    const QString papel = s_roles->lembrar(QStringLiteral("carla"));
    novoUsuario(papel, QStringLiteral("x"), QStringLiteral("user"));
    ASSERT_TRUE(tela->ZQCadUser->Locate(QStringLiteral("NOME_USUARIO"), papel));
    tela->Alterar();
    TDataSetModel* m = tela->grdPermissoes->Model();
    const struct {
        const char* area;
        const char* principal;
        const char* extra;
    } telas[] = {{"Fiscal - NCM", "\"NCM\"", "\"NCM_CBENEF\""},
                 {"Fiscal - NCM", "\"NCM\"", "\"TAX_CLASSIFICACAO_TRIBUTARIA\""},
                 {"Configurações - Parâmetros", "\"PARAM_NF\"", "\"AUT_XML\""}};
    for (const auto& t : telas) {
        ASSERT_TRUE(tela->ZQPermissao->Locate(QStringLiteral("DESCRICAO"), QString::fromUtf8(t.area)));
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
    QStringList descricoes{QStringLiteral("Operacional - Ordem Produção")};
    for (const TAreaPermissao& a : AreasPermissao())
        descricoes << a.Descricao;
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
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The server logs every statement of the administrator: what reaches it of a password must be the verifier
// only, also when the change fails.
TEST_F(CadUserTest, PasswordsReachTheServerOnlyAsVerifiersEvenInTheLogAndInErrors) {
    const QString logFile = s_db->server().logFile;
    ASSERT_FALSE(logFile.isEmpty()) << "scripts/test-db exports the server log";
    s_db->exec(QStringLiteral(R"(ALTER ROLE "%1" SET log_statement = 'all')").arg(s_admin));
    struct Volta {
        const TestDatabase& db;
        QString papel;
        ~Volta() { db.exec(QStringLiteral(R"(ALTER ROLE "%1" RESET log_statement)").arg(papel)); }
    } volta{*s_db, s_admin};
    const qint64 inicio = QFileInfo(logFile).size();
    tela.reset();
    conexao = conectarComo(*s_db, s_admin, s_senhaAdmin); // a session that logs every statement
    tela = std::make_unique<TfrmCadUser>(nullptr, conexao.get());
    tela->Edicao = QStringLiteral("Talvex");

    const QString papel = s_roles->lembrar(QStringLiteral("log"));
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
        TPapeisUsuario(conexao.get())
            .Alterar(s_db->server().user, s_db->server().user, terceira, QStringLiteral("user"));
        ADD_FAILURE() << "an administrator changed a superuser's password";
    } catch (const ERUVeException& e) {
        EXPECT_FALSE(e.Message().contains(terceira)) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("ALTER ROLE"), Qt::CaseInsensitive))
            << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("SCRAM-SHA-256$"))) << e.Message().toStdString();
    }
    conexao->Rollback();
    // A clear value handed to the function directly is refused, not stored.
    EXPECT_THROW(conexao->ExecSQLScalar(QStringLiteral("select talvex_senha_papel(:p, :s)"),
                                        {{QStringLiteral("p"), papel},
                                         {QStringLiteral("s"), QStringLiteral("sem-verificador")}}),
                 ERUVeException);
    conexao->Rollback();
    EXPECT_TRUE(conectarComo(*s_db, papel, segunda)->Connected());
    conexao->Rollback();

    const QByteArray log = lerLog(logFile).mid(inicio);
    // The statements were logged (so the log is the one to search), the passwords were not.
    EXPECT_TRUE(log.contains("talvex_senha_papel")) << "the server log shows no statement of the session";
    EXPECT_TRUE(log.contains("SCRAM-SHA-256$"));
    for (const QString& senha : {primeira, segunda, terceira})
        EXPECT_FALSE(log.contains(senha.toUtf8())) << senha.toStdString();
}

// Two administrators saving new users at the same moment both get a number; the second waits for the first.
TEST_F(CadUserTest, TwoAdministratorsNumberingUsersAtOnceBothSucceed) {
    std::promise<int> primeiroNumero;
    std::promise<void> podeGravar;
    std::shared_future<void> liberado = podeGravar.get_future().share();
    std::atomic<bool> primeiroGravou{false};
    QString erroPrimeiro;
    std::thread primeiro([&] {
        try {
            auto c = conectarComo(*s_db, s_admin, s_senhaAdmin);
            const int n = TPapeisUsuario(c.get()).ProximoCodigo(0);
            c->ExecSQL(
                QStringLiteral(
                    R"(insert into "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") values (:c, 'par1', 'user'))"),
                {{QStringLiteral("c"), n}});
            primeiroNumero.set_value(n);
            liberado.wait();
            primeiroGravou = true;
            c->Commit();
        } catch (const std::exception& e) {
            erroPrimeiro = QString::fromUtf8(e.what());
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
    const int n2 = TPapeisUsuario(c2.get()).ProximoCodigo(0);
    EXPECT_TRUE(primeiroGravou) << "the second number was taken while the first was not saved";
    EXPECT_NO_THROW(c2->ExecSQL(
        QStringLiteral(
            R"(insert into "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO") values (:c, 'par2', 'user'))"),
        {{QStringLiteral("c"), n2}}));
    EXPECT_NO_THROW(c2->Commit());
    soltar.join();
    primeiro.join();
    EXPECT_EQ(n2, n1 + 1);
    s_db->exec(QStringLiteral(R"(delete from "CADUSER" where "NOME_USUARIO" in ('par1', 'par2'))"));
}
