/*
 * Runs the company register on a PostgreSQL test database under three kinds of login: the
 * superuser, and one login each in the admin and user groups. The database and the two group
 * logins are made once, and every test starts again from a single company, number 7. A test calls
 * entrar() to open the data module and an EmpresaDados as one login. Tests of the rules work on
 * that object directly, while tests of the screen let go of it and build a TfrmCadEmp on the same
 * queries. What was really stored is then asked of the table with SQL.
 */
#include "../fiscaltables/screen_driver.h"
#include "app/cad_user_permissoes.h"
#include "cep_simulado.h"
#include "components/ruve_cep.h"
#include "empresa_fixture.h"
#include "host/familia_consultas.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/db/datasource.h"
#include "platform/ui/db_controls.h"
#include "registers/empresa_dados.h"
#include "registers/frm_cad_emp.h"

#include "qstring_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using talvex::registers::EmpresaDados;
using talvex::registers::ERegistroEmpresa;
using talvex::test::EmpresaDm;
using talvex::test::RolesDeTeste;
using talvex::test::TestDatabase;

namespace {

struct Login {
    QString usuario, senha;
};

class EmpresaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("empresa"));
        s_roles = std::make_unique<RolesDeTeste>(*s_db);
        // Logins made as the users screen makes them, with the company area's rights granted there.
        auto c = s_roles->conectar(s_db->server().user, s_db->server().password);
        // Both logins get the same four rights on the same tables, so a difference the tests see
        // between them comes from their group.
        TPapeisUsuario papeis(c.get());
        for (const char* grupo : {"admin", "user"}) {
            const QString nome = s_roles->lembrar(QStringLiteral("emp_") + QString::fromLatin1(grupo));
            // A new random password of 32 hexadecimal digits at each run; it is kept only in the
            // suite's Login values.
            const QString senha = QUuid::createUuid().toString(QUuid::Id128);
            papeis.Criar(nome, senha, QString::fromLatin1(grupo));
            papeis.ExecutarDireitos(TextoDireitos(
                TabelasDaArea(QStringLiteral("Configurações - Empresas"), QStringLiteral("Talvex")), nome,
                QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")));
            (QByteArray(grupo) == "admin" ? s_admin : s_user) = {nome, senha};
        }
        // PostgreSQL creates roles and grants inside the transaction, so the tests' own
        // connections can use them only after this commit.
        c->Commit();
    }
    static void TearDownTestSuite() {
        // The roles object was built on the database object and so has to be released before it.
        s_roles.reset();
        s_db.reset();
    }
    void SetUp() override {
        for (const char* t : {"CADCCEMP", "EMP_REFCOMERCIAL", "CADEMP", "CADBANCO"})
            s_db->exec(QStringLiteral("DELETE FROM \"%1\"").arg(QString::fromLatin1(t)));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADBANCO" ("CODBACEN", "NOMEBANCO") VALUES ('001', 'BANCO DO BRASIL'))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "UF", "DATABASE_HOST") )"
            R"(VALUES (7, 'LOJA TESTE LTDA', 'LOJA TESTE', '11.222.333/0001-81', 'SP', 'servidor1'))"));
        // The next number drawn is 8, which the tests expect for the first company they add.
        s_db->exec(QStringLiteral("SELECT setval('cademp_sequence', 7)"));
    }
    // Opens company 7 as the given login. It may be called again within a test to change login:
    // the old EmpresaDados goes before the data module whose queries it uses, and only then is the
    // new pair built.
    void entrar(const Login& l) {
        dados.reset();
        fx.reset();
        fx = std::make_unique<EmpresaDm>(*s_db, l.usuario, l.senha, 7);
        dados = std::make_unique<EmpresaDados>(fx->consultasEmpresa(), l.usuario);
        dados->Abrir();
    }
    void entrarSuper() { entrar({s_db->server().user, s_db->server().password}); }
    void TearDown() override {
        dados.reset();
        fx.reset();
    }
    // Reads and changes the row in memory, including edits not saved yet; valor() below shows what
    // the table holds.
    TField& campo(const char* nome) { return dados->Empresa().FieldByName(QString::fromLatin1(nome)); }
    QString valor(const QString& sql) { return fx->escalar(sql).toString(); }

    static inline std::unique_ptr<TestDatabase> s_db;
    static inline std::unique_ptr<RolesDeTeste> s_roles;
    static inline Login s_admin, s_user;
    std::unique_ptr<EmpresaDm> fx;
    std::unique_ptr<EmpresaDados> dados;
};

} // namespace

TEST_F(EmpresaTest, ScreenFollowsTheServerRoleOfTheLogin) {
    const struct {
        // Including and deleting belong to the superuser, who in turn does not see the parameters
        // tab. The database host can be edited by the superuser and the admin group, and is
        // read-only for the user group.
        const char* quem;
        bool incluir, parametros, bancoEditavel;
    } casos[] = {{"super", true, false, true}, {"admin", false, true, true}, {"user", false, true, false}};
    for (const auto& k : casos) {
        const QByteArray q(k.quem);
        entrar(q == "super"   ? Login{s_db->server().user, s_db->server().password}
               : q == "admin" ? s_admin
                              : s_user);
        // The screen lasts for one turn of the loop, so it is gone before the next entrar() drops
        // the data module under it.
        TfrmCadEmp tela(fx->consultasEmpresa());
        EXPECT_EQ(!tela.btnIncluir->isHidden(), k.incluir) << k.quem;
        EXPECT_EQ(!tela.btnExcluir->isHidden(), k.incluir) << k.quem;
        // The CNPJ can be edited only by the login that may include companies.
        EXPECT_EQ(tela.edtCNPJ->isEnabled(), k.incluir) << k.quem;
        EXPECT_EQ(tela.PageControl1->isTabVisible(1), k.parametros) << k.quem;
        EXPECT_EQ(!tela.edtDatabaseHost->isReadOnly(), k.bancoEditavel) << k.quem;
        // The first tab is the open one for every login, whether or not the parameters tab is
        // there.
        EXPECT_EQ(tela.PageControl1->currentIndex(), 0);
        dados.reset();
    }
}

// EmpresaDados is used without the screen, which would hide some of these actions. Starting an
// edit or an insert and filling fields is allowed to everyone; the refusal comes as an exception
// on saving or deleting.
TEST_F(EmpresaTest, ServerRefusesWhatTheUsersGroupMayNotDo) {
    entrar(s_user);
    // The record itself the user may edit.
    dados->Alterar();
    campo("RAZAOSOC").SetAsString(QStringLiteral("LOJA TESTE EIRELI"));
    dados->Salvar();
    EXPECT_EQ(valor(QStringLiteral(R"(select "RAZAOSOC" from "CADEMP" where "CODEMP" = 7)")),
              QStringLiteral("LOJA TESTE EIRELI"));
    // Where the database lives is the administrators'.
    dados->Alterar();
    campo("DATABASE_HOST").SetAsString(QStringLiteral("outro"));
    EXPECT_THROW(dados->Salvar(), ERUVeException);
    // The refused edit is given up before the next one starts, and the table must still show the
    // old host.
    dados->Descartar();
    EXPECT_EQ(valor(QStringLiteral(R"(select "DATABASE_HOST" from "CADEMP" where "CODEMP" = 7)")),
              QStringLiteral("servidor1"));
    // Including and deleting are the superuser's.
    dados->Incluir();
    campo("RAZAOSOC").SetAsString(QStringLiteral("OUTRA LTDA"));
    campo("NOMEFANT").SetAsString(QStringLiteral("OUTRA"));
    EXPECT_THROW(dados->Salvar(), ERUVeException);
    dados->Descartar();
    // Reads the table again after the discarded insert, so that the deletion is tried on company 7
    // as it is stored.
    fx->d->ZQEmpresa->Close();
    fx->d->ZQEmpresa->Open();
    EXPECT_THROW(dados->Excluir(), ERUVeException);
    // One row left covers both refusals: nothing was added and nothing was deleted.
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADEMP")")), QStringLiteral("1"));

    dados.reset();
    entrar(s_admin);
    dados->Alterar();
    campo("DATABASE_HOST").SetAsString(QStringLiteral("outro"));
    // The change refused to the user group is taken from the admin group, but the insert that
    // follows is refused here too.
    dados->Salvar();
    EXPECT_EQ(valor(QStringLiteral(R"(select "DATABASE_HOST" from "CADEMP" where "CODEMP" = 7)")),
              QStringLiteral("outro"));
    dados->Incluir();
    campo("RAZAOSOC").SetAsString(QStringLiteral("OUTRA LTDA"));
    campo("NOMEFANT").SetAsString(QStringLiteral("OUTRA"));
    EXPECT_THROW(dados->Salvar(), ERUVeException);
    dados->Descartar();
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADEMP")")), QStringLiteral("1"));
}

TEST_F(EmpresaTest, SuperuserIncludesSavesAndDeletesWithTheScreensMessages) {
    entrarSuper();
    // The screen has an EmpresaDados of its own, so the fixture's is released before both would
    // work on the same query.
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    tela.btnIncluir->click();
    EXPECT_FALSE(tela.btnIncluir->isEnabled());
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    // Fields are set on the query itself, which is the one the screen edits, so no typing has to
    // be simulated.
    TDBQuery& e = *fx->d->ZQEmpresa;
    e.FieldByName(QStringLiteral("RAZAOSOC")).SetAsString(QStringLiteral("NOVA EMPRESA LTDA"));
    dialogos->Answer(mrOk);
    tela.btnSalvar->click();
    // The trade name is still empty and the corporate name filled, so only the first is asked for;
    // the next step turns the two around.
    EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("Informe o Nome Fantasia!"));
    e.FieldByName(QStringLiteral("NOMEFANT")).SetAsString(QStringLiteral("NOVA"));
    e.FieldByName(QStringLiteral("RAZAOSOC")).SetAsString(QString());
    dialogos->Answer(mrOk);
    // A refused save leaves the insert open, so this click goes on with the same new row.
    tela.btnSalvar->click();
    EXPECT_EQ(dialogos->Messages().value(1), QStringLiteral("Informe a Razão Social!"));
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADEMP")")), QStringLiteral("1"))
        << "nothing posted";

    e.FieldByName(QStringLiteral("RAZAOSOC")).SetAsString(QStringLiteral("NOVA EMPRESA LTDA"));
    // Given as bare digits, the number must be stored with its punctuation.
    e.FieldByName(QStringLiteral("CPF")).SetAsString(QStringLiteral("45997418000153"));
    tela.btnSalvar->click();
    EXPECT_TRUE(tela.btnIncluir->isEnabled());
    // Four columns the test did not fill in this form: number 8 from the sequence, the formatted
    // CNPJ, the document type worked out from it, and the login that saved.
    EXPECT_EQ(
        valor(QStringLiteral(R"(select "CODEMP" || ' ' || "CPF" || ' ' || "TIPO_DOC" || ' ' || "OPERADOR" )"
                             R"(from "CADEMP" where "NOMEFANT" = 'NOVA')")),
        QStringLiteral("8 45.997.418/0001-53 CNPJ ") + s_db->server().user);
    // The three values are joined without spaces: layout "1", search while typing "true" and field
    // "DADOS_ADIC".
    EXPECT_EQ(valor(QStringLiteral(R"(select "LAYOUT_ORCAMENTO" || "PESQUISA_PESSOA_AO_DIGITAR"::text || )"
                                   R"("CAMPO_DADOS_ADIC_PESSOA" from "CADEMP" where "CODEMP" = 8)")),
              QStringLiteral("1trueDADOS_ADIC"))
        << "a new company starts at the defaults of its named settings";

    // Answering no must keep both companies. The new one is still the current row after its save,
    // so the yes that follows deletes number 8 and not 7.
    dialogos->Answer(mrNo);
    tela.btnExcluir->click();
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Tem certeza que deseja excluir esta empresa?"));
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADEMP")")), QStringLiteral("2"));
    dialogos->Answer(mrYes);
    tela.btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADEMP" where "CODEMP" = 8)")),
              QStringLiteral("0"));
}

TEST_F(EmpresaTest, CpfCnpjAndStateRegistrationAreCheckedBeforeSaving) {
    entrarSuper();
    // Eleven digits are taken as a CPF and fourteen as a CNPJ, with or without punctuation, and
    // come back formatted. The number ending in 82 fails on its last check digit: the weighted sum
    // is 120, the remainder by 11 is 10, and 11 - 10 gives 1. Twelve digits fit neither kind.
    const struct {
        const char* digitado;
        const char* formatado; // empty: refused
    } documentos[] = {
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-82", ""},
        {"112223330001", ""},
        {"529.982.247-25", "529.982.247-25"},
        {"52998224725", "529.982.247-25"},
    };
    for (const auto& d : documentos) {
        const QString esperado = QString::fromLatin1(d.formatado);
        if (esperado.isEmpty()) {
            EXPECT_THROW(dados->DocumentoFormatado(QString::fromLatin1(d.digitado)), ERegistroEmpresa)
                << d.digitado;
        } else {
            EXPECT_EQ(dados->DocumentoFormatado(QString::fromLatin1(d.digitado)), esperado);
        }
    }
    // The rule depends on the state, so each number is tried with its own. The refused ones differ
    // from the accepted only in the last digit, and the word ISENTO passes without any digits.
    const struct {
        const char *ie, *uf;
        bool aceita;
    } ies[] = {{"110.042.490.114", "SP", true},
               {"110.042.490.115", "SP", false},
               {"062.307.904/0081", "MG", true},
               {"062.307.904/0082", "MG", false},
               {"123.45678-50", "PR", true},
               {"123.45678-51", "PR", false},
               {"ISENTO", "RJ", true}};
    for (const auto& k : ies) {
        // Each case edits the same company again, on top of whatever the last accepted case saved.
        dados->Alterar();
        campo("RG").SetAsString(QString::fromLatin1(k.ie));
        campo("UF").SetAsString(QString::fromLatin1(k.uf));
        if (k.aceita) {
            EXPECT_NO_THROW(dados->Salvar()) << k.ie;
        } else {
            try {
                dados->Salvar();
                ADD_FAILURE() << k.ie << " saved";
            } catch (const ERegistroEmpresa& e) {
                // The exception names the column it refuses as well as giving a message, so a
                // caller can tell which field is meant.
                EXPECT_EQ(e.Campo, QStringLiteral("RG"));
                EXPECT_FALSE(e.Message().isEmpty());
            }
            // A refused row would otherwise still be in edit when the next case starts.
            dados->Descartar();
        }
    }
    // A CNPJ typed wrong stays as typed on the screen, and the save refuses it.
    dados->Alterar();
    campo("CPF").SetAsString(QStringLiteral("11.222.333/0001-82"));
    // Caught by hand and not with EXPECT_THROW, because the message is checked too.
    try {
        dados->Salvar();
        ADD_FAILURE() << "saved";
    } catch (const ERegistroEmpresa& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("CPF ou CNPJ inválido!"));
    }
    EXPECT_EQ(campo("CPF").AsString(), QStringLiteral("11.222.333/0001-82"));
    dados->Descartar();
    EXPECT_EQ(valor(QStringLiteral(R"(select "CPF" from "CADEMP" where "CODEMP" = 7)")),
              QStringLiteral("11.222.333/0001-81"));
}

TEST_F(EmpresaTest, PostalCodeFillsTheAddressAndAnUnknownOneLeavesIt) {
    talvex::test::CepSimulado cep;
    entrarSuper();
    // The lookup is pointed at the simulated service, so the test does not depend on an outside
    // one.
    fx->d->Ini->WriteString(QStringLiteral("SECAO"), QStringLiteral("URL_CEP"), cep.url());
    // Limits how long a lookup may wait for its answer.
    fx->host->Familia<talvex::host::FamiliaConsultas>().RUVeCEP1->TimeOut = 3000;
    // The lookup writes into the row's fields, so the row has to be in edit first.
    dados->Alterar();
    campo("LOGRADOURO").SetAsString(QStringLiteral("Rua Antiga"));
    // The unknown code is tried first: a successful lookup replaces the street and would hide
    // whether the failed one had touched it.
    EXPECT_FALSE(dados->BuscarCEP(QStringLiteral("99999-999")));
    EXPECT_EQ(campo("LOGRADOURO").AsString(), QStringLiteral("Rua Antiga"));
    EXPECT_TRUE(dados->BuscarCEP(QStringLiteral("01001-000")));
    // The street is split in two: the kind, "Praça", goes to its own column and the rest, "da Sé",
    // stays here. The city comes with its IBGE code, 3550308 for São Paulo.
    EXPECT_EQ(campo("LOGRADOURO").AsString(), QStringLiteral("da Sé"));
    EXPECT_EQ(campo("TIPO_LOGRADOURO").AsString(), QStringLiteral("Praça"));
    EXPECT_EQ(campo("CIDADE").AsString(), QStringLiteral("São Paulo"));
    EXPECT_EQ(campo("CODCIDADE").AsInteger(), 3550308);
    dados->Descartar();
}

TEST_F(EmpresaTest, CnpjFieldIsFormattedOnLeavingAndAnInvalidOneIsReported) {
    entrarSuper();
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    TField& cpf = fx->d->ZQEmpresa->FieldByName(QStringLiteral("CPF"));
    tela.btnAlterar->click();
    tela.edtCNPJ->setText(QStringLiteral("45997418000153"));
    // setText moves no focus, so the step that runs on leaving the box is called directly.
    tela.SairCNPJ();
    EXPECT_EQ(cpf.AsString(), QStringLiteral("45.997.418/0001-53"));
    EXPECT_TRUE(dialogos->Shown().empty()) << "no lookup offered without a lookup screen";

    // Thirteen digits, one short of a CNPJ: the message appears, and the field keeps the text as
    // typed for the operator to correct.
    tela.edtCNPJ->setText(QStringLiteral("4599741800015"));
    dialogos->Answer(mrOk);
    tela.SairCNPJ();
    EXPECT_EQ(dialogos->Messages().value(0), QStringLiteral("CPF ou CNPJ inválido!"));
    EXPECT_EQ(cpf.AsString(), QStringLiteral("4599741800015"));

    QString consultado;
    // The hook is static, so it would serve later screens too, and it writes to a local of this
    // test. It has to be cleared before the test ends, as is done further down.
    TfrmCadEmp::OnConsultarCNPJ = [&](QWidget*, const QString& cnpj) { consultado = cnpj; };
    tela.edtCNPJ->setText(QStringLiteral("11.222.333/0001-81"));
    dialogos->Answer(mrYes);
    tela.SairCNPJ();
    EXPECT_EQ(dialogos->Messages().value(1), QStringLiteral("Consultar o CNPJ?"));
    // The lookup receives the number with its punctuation.
    EXPECT_EQ(consultado, QStringLiteral("11.222.333/0001-81"));
    // Leaving the box again with the same number asks nothing; another number asks again.
    const auto perguntas = [&] { return dialogos->Messages().count(QStringLiteral("Consultar o CNPJ?")); };
    tela.SairCNPJ();
    EXPECT_EQ(perguntas(), 1);
    tela.edtCNPJ->setText(QStringLiteral("45.997.418/0001-53"));
    dialogos->Answer(mrNo);
    // The question is counted as asked even when the answer is no.
    tela.SairCNPJ();
    EXPECT_EQ(perguntas(), 2);
    TfrmCadEmp::OnConsultarCNPJ = nullptr;
    // The row is still in edit, so this answer is for the question asked on closing.
    dialogos->Answer(mrYes);
    EXPECT_TRUE(tela.close());
}

TEST_F(EmpresaTest, NamedSettingsAndTheWhatsAppPortAreSavedWithTheRecord) {
    // The purchase NF-e's stock switch comes from the row and goes back to it.
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "ESTOQUE_NA_AUTORIZACAO" = true WHERE "CODEMP" = 7)"));
    // The row was changed before this login opened it, so the screen loads the switch already on.
    entrar(s_user);
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    // Setting widgets carry the name of their column after the prefix chk or cbx.
    auto* estoque = tela.findChild<QCheckBox*>(QStringLiteral("chkESTOQUE_NA_AUTORIZACAO"));
    ASSERT_TRUE(estoque);
    EXPECT_TRUE(estoque->isChecked());
    auto* pet = tela.findChild<QCheckBox*>(QStringLiteral("chkLAYOUT_PET_SHOP"));
    auto* orc = tela.findChild<QComboBox*>(QStringLiteral("cbxLAYOUT_ORCAMENTO"));
    auto* campo = tela.findChild<QComboBox*>(QStringLiteral("cbxCAMPO_DADOS_ADIC_PESSOA"));
    ASSERT_TRUE(pet && orc && campo);
    // Company 7 was inserted without this column, so the box shows its default.
    EXPECT_EQ(orc->currentText(), QStringLiteral("1"));
    tela.btnAlterar->click();
    pet->click();
    estoque->click();
    orc->setCurrentIndex(1);
    // As the index is set by code, activated does not come by itself; emitting it stands for the
    // user's choice.
    emit orc->activated(1);
    campo->setCurrentIndex(2);
    emit campo->activated(2);
    tela.edtPortaWpp->setText(QStringLiteral("9100"));
    tela.btnSalvar->click();
    // No answer was queued: a valid save must finish without a message or a question.
    EXPECT_TRUE(dialogos->Shown().empty()) << dialogos->Messages().join(QLatin1Char(' ')).toStdString();
    // The joined text is "true" for the ticked box, "2" for the second layout and "INF_ADIC" for
    // the third choice of field.
    EXPECT_EQ(valor(QStringLiteral(
                  R"(select "LAYOUT_PET_SHOP"::text || "LAYOUT_ORCAMENTO" || "CAMPO_DADOS_ADIC_PESSOA" )"
                  R"(from "CADEMP" where "CODEMP" = 7)")),
              QStringLiteral("true2INF_ADIC"));
    // The switch started as true and was clicked once, so false shows both that it was loaded from
    // the row and that it was written back.
    EXPECT_EQ(
        valor(QStringLiteral(R"(select "ESTOQUE_NA_AUTORIZACAO"::text from "CADEMP" where "CODEMP" = 7)")),
        QStringLiteral("false"));
    // The port is not kept in the company row: it must be found in the ini after the same save.
    TIniFile ini(fx->ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("WPP"), QStringLiteral("Porta"), QString()),
              QStringLiteral("9100"));
}

// The settings pages without inner pages (the certificate's, the proxy's) show their fields.
TEST_F(EmpresaTest, SettingsPagesWithoutInnerPagesShowTheirFields) {
    entrar(s_user);
    dados.reset();
    ScopedScriptedDialogs dialogos;
    TfrmCadEmp tela(fx->consultasEmpresa());
    tela.resize(1300, 700);
    // isVisible() is true only when every parent is shown as well, so the window has to be really
    // open here.
    tela.show();
    auto* paginas = tela.findChild<QTabWidget*>();
    ASSERT_TRUE(paginas);
    for (const char* nome : {"Certificado_Caminho", "Certificado_Senha", "Certificado_NumSerie"}) {
        SCOPED_TRACE(nome);
        auto* campo = tela.findChild<QLineEdit*>(QString::fromLatin1(nome));
        ASSERT_TRUE(campo);
        // Opens only the outer page that holds the field. A field left on an inner page that is
        // not the current one would still be invisible and fail below.
        for (int i = 0; i < paginas->count(); ++i)
            if (paginas->widget(i)->isAncestorOf(campo))
                paginas->setCurrentIndex(i);
        // Lets Qt handle the pending events of the page change before visibility is asked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(campo->isVisible());
    }
}

TEST_F(EmpresaTest, PrintoutLogoIsFoundByTheFormattedCnpjFirst) {
    entrarSuper();
    TIniFile ini(fx->ini);
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL"), QStringLiteral("/logos/geral.png"));
    // With no entry for this CNPJ, the general logo is the one used.
    EXPECT_EQ(dados->LogoFicha().Arquivo, QStringLiteral("/logos/geral.png"));
    ini.WriteString(QStringLiteral("SECAO"), QStringLiteral("LOGOREL_11.222.333/0001-81"),
                    QStringLiteral("/logos/loja.png"));
    // The company's own entry wins as soon as it exists. It was written with dados already open,
    // so the choice is made again at each call.
    EXPECT_EQ(dados->LogoFicha().Chave, QStringLiteral("LOGOREL_11.222.333/0001-81"));
    EXPECT_EQ(dados->LogoFicha().Arquivo, QStringLiteral("/logos/loja.png"));
}

TEST_F(EmpresaTest, TelephonesAreMaskedWhileTheRowIsEdited) {
    entrarSuper();
    dados.reset();
    TfrmCadEmp tela(fx->consultasEmpresa());
    auto* tel = tela.findChild<QLineEdit*>(QStringLiteral("edtTel1"));
    ASSERT_NE(tel, nullptr);
    // The company number is shown padded with zeros to six digits.
    EXPECT_EQ(tela.edtCodigo->text(), QStringLiteral("000007"));
    tela.btnAlterar->click();
    // The mask follows the number of digits: ten give four before the hyphen, as in (11)3333-4444,
    // and eleven give five, as in (11)98765-4321.
    const struct {
        const char *digitado, *mostrado;
    } casos[] = {{"1133334444", "(11)3333-4444"}, {"11987654321", "(11)98765-4321"}};
    for (const auto& c : casos) {
        tel->clear();
        // The digits are typed into the box instead of set as a text, so the mask works as it does
        // for an operator.
        talvex::test::digitar(tel, QString::fromLatin1(c.digitado));
        EXPECT_EQ(tel->text(), QString::fromLatin1(c.mostrado));
    }
    // The edit is dropped before the screen is destroyed, and nothing typed is saved.
    tela.Dados->Descartar();
}

TEST_F(EmpresaTest, EmptyRegisterTakesItsFirstCompanyFromASuperuserOnly) {
    s_db->exec(QStringLiteral(R"(DELETE FROM "CADEMP")"));
    // The user group goes first: its refusal must leave the register empty, so the superuser then
    // also adds to an empty one.
    for (const Login& l : {s_user, Login{s_db->server().user, s_db->server().password}}) {
        // The data module is opened for company 7, which no longer exists, so opening and
        // including must work without any row.
        entrar(l);
        dados->Incluir();
        campo("RAZAOSOC").SetAsString(QStringLiteral("PRIMEIRA LTDA"));
        campo("NOMEFANT").SetAsString(QStringLiteral("PRIMEIRA"));
        if (l.usuario == s_user.usuario) {
            EXPECT_THROW(dados->Salvar(), ERUVeException);
            dados->Descartar();
            EXPECT_EQ(valor(QStringLiteral(R"(select count(*) from "CADEMP")")), QStringLiteral("0"));
        } else {
            dados->Salvar();
            // The sequence stood at 7. PostgreSQL does not give back a drawn number when a
            // transaction fails, so 8 also shows that the refused attempt used none.
            EXPECT_EQ(valor(QStringLiteral(R"(select "CODEMP" from "CADEMP")")), QStringLiteral("8"));
        }
    }
}
