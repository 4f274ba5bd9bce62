/*
 * Exercises the sale screens and the sale data layer against a real PostgreSQL test database, from
 * typed numbers up to keys, focus and closing of windows. A shared fixture seeds one database for
 * the whole suite, gives each test a module of its own, and opens sale objects on top of that
 * module. Most tests follow the same path: set up rows by SQL, queue the answers for the dialogs
 * that will appear, drive the sale through its methods or its form, then read the saved rows back
 * over another path. Because the seeded rows are shared, a test that changes a company flag, a
 * customer or a product sets it back before it ends.
 */
#include "platform/base/convert_error.h"
#include "registers/dao_pessoa.h"
#include "registers/fornecedor_dados.h"
#include "registers/frm_cons_forn.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_venda.h"
#include "sales/frm_venda_impostos.h"
#include "sales/frm_venda_produto.h"
#include "sales/sales_exceptions.h"
#include "sales/venda_dados.h"
#include "sales/venda_numeros.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edicao_pendente.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>
#include <set>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace venda_test {

using talvex::sales::CampoPesquisa;
using talvex::sales::ComCasas;
using talvex::sales::Decimal;
using talvex::sales::DecisaoCliente;
using talvex::sales::NumeroDigitado;
using talvex::sales::SessaoVenda;
using talvex::sales::VendaDados;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

// The one issuing company of the suite. The same value is the company's CPF column, the owner of
// the seeded NCM row and the issuer a new sale must carry, and its bare digits, 11222333000181,
// appear in the ini key the tax test writes, so a change here has to be made there too.
const QString kCNPJ = QStringLiteral("11.222.333/0001-81");

// The database lives as long as the suite, while the module, the open sale and the dialog script
// live for one test. Rows inserted by one test are therefore seen by those after it, which is why
// tests that insert sales give them codes of their own range (9001, 9100, 9200 and so on) and
// compare stock with a value read at their start instead of with the seeded number.
class VendaTest : public ::testing::Test {
protected:
    // Runs once, before the first test. The rows below are chosen so that each rule has a product
    // or customer that triggers it alone; changing one value can make a test further down pass or
    // fail for another reason.
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("venda"));
        const QString usuario = s_db->server().user;
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'), (3304557, 33, 'RIO DE JANEIRO', 'RJ'))"));
        // The company sits in SP and sells at "Valor Vista" by default. The state decides whether
        // a sale is inside or outside it, and the price kind is what a new sale is expected to
        // start with.
        s_db->exec(
            QStringLiteral(
                R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE", )"
                R"("VALOR_VISTA_PRAZO", "SAIDA_PARCELAS_OPCIONAIS") VALUES (1, 'EMPRESA TESTE', '%1', 'SP', )"
                R"(3550308, 'Valor Vista', true))")
                .arg(kCNPJ));
        // Customer 1 is the default buyer, found by its name. Customer 2 is blocked. Customer 3
        // has a limit of 100 and customer 4 a limit of 0, which counts as no limit. Customer 5
        // lives in RJ, so its items leave the state, and brings payment form 3 and a 5 percent
        // discount.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "CPF", "LIMITE_CREDITO", )"
            R"("CODFORMAPAGTO_CLI", "BLOQUEADO", "DESC_CLI") VALUES )"
            R"((1, 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', 3550308, NULL, 0, NULL, false, 0), )"
            R"((2, 'BLOQUEADO', 'BLOQUEADO LTDA', 3550308, NULL, 0, NULL, true, 0), )"
            R"((3, 'DEVEDOR', 'DEVEDOR LTDA', 3550308, '111.444.777-35', 100, NULL, false, 0), )"
            R"((4, 'SEM LIMITE', 'SEM LIMITE LTDA', 3550308, NULL, 0, NULL, false, 0), )"
            R"((5, 'CARIOCA', 'CARIOCA LTDA', 3304557, NULL, 0, 3, false, 5))"));
        // Customer 3 owes 150 against a limit of 100, but its instalment is due in 30 days, so
        // just the limit question can appear. Customer 4 owes the same amount three days late, so
        // just the overdue question can appear. Each customer thus tests one question without the
        // other.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODCLI", "PARCELA", "VALOR", "NP", "VCTO") VALUES )"
                           R"((3, 1, 150, 0, CURRENT_DATE + 30), (4, 1, 150, 0, CURRENT_DATE - 3))"));
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false))"));
        // The user carries the database login's own name because abrir() opens sessions under that
        // login. Its seller, 7, is what a new sale must show.
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                                  R"(VALUES (1, '%1', 'admin', 7))")
                       .arg(usuario));
        // Product 77 has the barcode 00042, which read as a number is also the code of product 42,
        // so the two searches collide on purpose. Product 42 has five decimals in VALORF
        // (10.12345) to show the rounding to 10.12 when it is picked, and a different VALORFV
        // (12.5) so that a change of price kind is visible. Products 44, 45 and 77 do not control
        // stock and have none.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALORF", "VALORFV", "COD_BARRA", )"
            R"("REF_CODFORN", "ST", "NUMCFOP", "NCM", "CONTROLA_ESTOQUE", "ESTOQUE", "VALOR_CUSTO_MEDIO") VALUES )"
            R"((42, 'CAFÉ TORRADO', 'PC', 10.12345, 12.5, '7891000100103', 'REF-9', '000', '5.102', '09012100', )"
            R"(true, 10, 4), )"
            R"((43, 'AÇÚCAR', 'KG', 4, 4.5, NULL, NULL, '102', '6.102', '17019900', true, 10, 2), )"
            R"((44, 'ÁGUA MINERAL', 'UN', 2, 2, '00044', NULL, '500', '5.102', NULL, false, 0, 1), )"
            R"((45, 'REFRIGERANTE', 'UN', 6, 6, NULL, NULL, '060', '5.405', '22021000', false, 0, 3), )"
            R"((77, 'PAO DE QUEIJO', 'UN', 1, 1, '00042', NULL, '000', '5.102', NULL, false, 0, 0))"));
        // Composition 900 sells product 42 at 7.5 instead of 10.12, so the price of the item tells
        // which of the two sources was used.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", )"
                           R"("VALOR_VENDA") VALUES (900, 42, 42, 7.5))"));
        // 5.102 is the one row here with PIS and COFINS values. The two others leave them null, so
        // products under 5.405 or 6.102 have to get their values from somewhere else.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO", "CST_PIS", "CST_COFINS", "ALIQ_PIS", )"
            R"("ALIQ_COFINS") VALUES (1, '5.102', 'VENDA', '01', '01', 1.65, 7.6), (2, '5.405', 'VENDA ST', NULL, )"
            R"(NULL, NULL, NULL), (3, '6.102', 'VENDA FORA', NULL, NULL, NULL, NULL))"));
        // Tied to the company by its CNPJ and matched by product 45 alone, whose CFOP row has no
        // tax values of its own.
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "NCM" ("NCM_CODIGO", "NOME_EMPRESA", "CST_PIS", "CST_COFINS", )"
                           R"("ALIQ_PIS", "ALIQ_COFINS") VALUES ('22021000', '%1', '04', '04', 0, 0))")
                .arg(kCNPJ));
    }
    // Runs after the last test, when each test's TearDown has already released the objects that
    // worked on this database.
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { modulo = std::make_unique<ModuloNoBanco>(*s_db); }
    // The sale goes before the module because its data source was made from the module. Google
    // Test runs this also when an ASSERT has ended the test early, so the order holds on that path
    // as well.
    void TearDown() override {
        venda.reset();
        modulo.reset();
    }

    // Opens a sale object for the given session, or under the database login when no user is
    // named. The fixture keeps just one: a second call destroys the object of the first, so a
    // reference obtained earlier must not be used after it. The new object is built before the old
    // one goes, so both exist for a moment. Flags of the company are set by the tests before this
    // call.
    VendaDados& abrir(SessaoVenda s = {}) {
        if (s.Usuario.isEmpty())
            s.Usuario = s_db->server().user;
        venda = std::make_unique<VendaDados>(talvex::test::fonteVendaDoModulo(*modulo), s);
        return *venda;
    }
    // Changes rows outside the sale being tested, as another program or an earlier day would have
    // left them.
    void exec(const QString& sql) { s_db->exec(sql); }
    // Reads through the module and not through the edit's own connection. Items posted in an open
    // sale do not show here until Salvar, which is what lets the tests tell a posted item from a
    // saved one.
    QVariant ler(const QString& sql) { return modulo->ler(sql); }
    // Starts a sale and writes the customer straight into the field. SairCliente is not run, so no
    // limit or overdue question appears and the customer's discount and payment form are not
    // brought in; tests that want them call it themselves. The code returned already belongs to
    // the sale although nothing has been saved.
    int novaVenda(VendaDados& v, int codCli = 1) {
        v.Incluir();
        v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(codCli);
        return v.CodVenda();
    }
    static QString campo(TDBQuery& q, const char* nome) {
        return q.FieldByName(QString::fromLatin1(nome)).AsString();
    }

    // Static because the suite's set-up and tear-down have no fixture object to work on. It is
    // null outside the span between those two.
    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<VendaDados> venda;
    // Stands in for the message boxes. Answers are taken in the order they were queued, so each
    // must be queued before the call that asks, and the texts shown are kept for the checks. One
    // object per test means no answer is carried over to the next one.
    ScopedScriptedDialogs dialogos;
};

TEST(NumeroDigitadoTest, ReadsTheScreensNumbersExactly) {
    struct Caso {
        const char *texto, *esperado;
    } casos[] = {{"1.234,5", "1234.50000"},
                 {"0,33335", "0.33335"},
                 {"2.5", "2.50000"},
                 {"-10", "-10.00000"},
                 {"10,123456", "10.12346"}};
    for (const auto& c : casos)
        EXPECT_EQ(ComCasas(NumeroDigitado(QString::fromLatin1(c.texto)), 5), QString::fromLatin1(c.esperado))
            << c.texto;
    // The whole text has to be a number. "12a" must not be read as 12, and an empty box must not
    // turn into zero.
    for (const char* errado : {"", "abc", "1,2,3", "12a"})
        EXPECT_THROW(NumeroDigitado(QString::fromLatin1(errado)), EConvertError) << errado;
}

// The three sales lie around the server's midnight: 9001 now, 9002 one second before the day
// began, 9003 exactly at its start. The list a sale object opens with must hold 9001 and 9003 but
// not 9002, so the lower bound belongs to the day.
TEST_F(VendaTest, OpensOnTheServersDate) {
    exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI") VALUES (9001, now(), 1), )"
                        R"((9002, date_trunc('day', now()) - interval '1 second', 1), (9003, )"
                        R"(date_trunc('day', now()), 1))"));
    VendaDados& v = abrir();
    // Collects the codes listed, because other sales of today may stand in the same list and its
    // row count would say nothing.
    std::set<int> vistas;
    for (int r = 0; r < v.ZTVendas().RecordCount(); ++r)
        vistas.insert(v.ZTVendas().ValueAt(r, QStringLiteral("CODVENDA")).toInt());
    EXPECT_TRUE(vistas.count(9001) && vistas.count(9003));
    EXPECT_FALSE(vistas.count(9002));
    // Compared with the database's date, since a workstation's clock may stand on another day.
    EXPECT_EQ(v.DataAtual(), ler(QStringLiteral("select current_date")).toDate());
    // A start date walks from that day on.
    v.VinculaCodVenda(9001, true, QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    // 9002 was outside the list a moment ago, so finding it shows that the list now starts
    // yesterday. Locate also moves the current row, which is why CodVenda follows to 9002.
    EXPECT_TRUE(v.ZTVendas().Locate(QStringLiteral("CODVENDA"), 9002));
    EXPECT_EQ(v.CodVenda(), 9002);
    // Keeps these three sales out of the lists and counts of the tests that come after.
    exec(QStringLiteral(R"(DELETE FROM "VENDAS" WHERE "CODVENDA" in (9001, 9002, 9003))"));
}

// The default customer needs both conditions: the company must not have switched it off, and a
// customer of that name must exist. Each of the last two cases breaks one of them and expects an
// empty customer field, not an error.
TEST_F(VendaTest, IncluirDefaults) {
    struct Caso {
        bool semClientePadrao;
        bool haConsumidor;
        QVariant cliente;
    } casos[] = {{false, true, 1}, {true, true, QVariant()}, {false, false, QVariant()}};
    for (const auto& c : casos) {
        exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_SEM_CLIENTE_PADRAO" = %1)")
                 .arg(c.semClientePadrao ? QStringLiteral("true") : QStringLiteral("false")));
        // Renames NOME and leaves RAZAOSOC as it was, so the third case also shows that the search
        // for the default customer goes by NOME.
        exec(QStringLiteral(R"(UPDATE "CADCLI" SET "NOME" = '%1' WHERE "CODCLI" = 1)")
                 .arg(c.haConsumidor ? QStringLiteral("CONSUMIDOR FINAL") : QStringLiteral("BALCAO")));
        VendaDados& v = abrir();
        v.Incluir();
        TDBQuery& h = v.ZTVendas();
        // A null field is turned into an empty QVariant so that "no customer" is compared as such
        // and not as a number.
        EXPECT_EQ(h.FieldByName(QStringLiteral("CODCLI")).IsNull()
                      ? QVariant()
                      : QVariant(h.FieldByName(QStringLiteral("CODCLI")).AsInteger()),
                  c.cliente);
        EXPECT_EQ(h.FieldByName(QStringLiteral("CODVEND")).AsInteger(), 7); // the user's seller
        EXPECT_EQ(campo(h, "NUMCFOP"), QStringLiteral("5.102"));
        EXPECT_EQ(campo(h, "ENTRADA_SAIDA"), QStringLiteral("Saída"));
        EXPECT_EQ(campo(h, "VALOR_VISTA_PRAZO"), QStringLiteral("Valor Vista"));
        EXPECT_EQ(campo(h, "NOME_EMPRESA"), kCNPJ);
        EXPECT_EQ(campo(h, "IND_PRES"), QStringLiteral("1 - Operação presencial"));
        // The date of a new sale is the server's, like the date the list opens on.
        EXPECT_EQ(h.FieldByName(QStringLiteral("DATA")).AsDate(),
                  ler(QStringLiteral("select current_date")).toDate());
        const int cod = v.CodVenda();
        v.Cancelar();
        // Abandoned: nothing stays, and the code is not given again.
        EXPECT_EQ(
            ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODVENDA" = %1)").arg(cod)).toInt(),
            0);
        v.Incluir();
        // The abandoned code must not come back: a number once shown to an operator never names a
        // second sale here.
        EXPECT_GT(v.CodVenda(), cod);
        v.Cancelar();
    }
    // Both rows are shared with the tests that follow, and many of them rely on customer 1 being
    // found as the default.
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_SEM_CLIENTE_PADRAO" = false)"));
    exec(QStringLiteral(R"(UPDATE "CADCLI" SET "NOME" = 'CONSUMIDOR FINAL' WHERE "CODCLI" = 1)"));
}

// The two objects take turns, so each code is requested while the other workstation has just
// received one. The set drops duplicates, hence a size of 200 means that no code was given twice.
TEST_F(VendaTest, TwoWorkstationsIncluding100SalesEachGet200Codes) {
    VendaDados& a = abrir();
    // A local object, because abrir() would replace the first one. It is destroyed when the test
    // body ends, before TearDown releases the module it works on.
    VendaDados b(talvex::test::fonteVendaDoModulo(*modulo), {s_db->server().user, QString(), 0});
    std::set<int> codigos;
    for (int i = 0; i < 100; ++i)
        for (VendaDados* v : {&a, &b}) {
            v->Incluir();
            codigos.insert(v->CodVenda());
            ASSERT_TRUE(v->Salvar());
        }
    EXPECT_EQ(codigos.size(), 200u);
    // Counts saved rows from the lowest code of this run upwards, so it also proves that no sale
    // was lost on the way to the table. It holds as long as no other sale with a higher code is
    // stored; the sales with fixed codes that stay in the table are inserted by tests further
    // down.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(distinct "CODVENDA") from "VENDAS" where "CODVENDA" >= %1)")
                      .arg(*codigos.begin()))
                  .toInt(),
              200);
}

// A sale is guarded when either of two columns says so, STATUS_COD_ENV or C_STAT_CFE, and the
// table tries them one at a time. The padded "150   " must count like "150", while 110 in the
// first column and 7000 in the second leave the sale free to edit.
TEST_F(VendaTest, GuardsOfAlterarAndExcluir) {
    struct Caso {
        const char* status;
        QVariant cfe;
        bool guardado;
    } casos[] = {{"100", QVariant(), true},
                 {"150   ", QVariant(), true},
                 {"101", QVariant(), true},
                 {"155", QVariant(), true},
                 {"110", QVariant(), false},
                 {"128", QVariant(), true},
                 {"", 128, true},
                 {"", 6000, true},
                 {"", 100, true},
                 {"", 101, true},
                 {"", 7000, false}};
    // One sale serves all cases; the loop rewrites its two status columns instead of inserting a
    // new row each time.
    exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "CODVEND", "NUMCFOP") )"
                        R"(VALUES (9100, now(), 1, 7, '5.102'))"));
    for (const auto& c : casos) {
        exec(QStringLiteral(
                 R"(UPDATE "VENDAS" SET "STATUS_COD_ENV" = '%1', "C_STAT_CFE" = %2 WHERE "CODVENDA" = 9100)")
                 .arg(QString::fromLatin1(c.status),
                      c.cfe.isNull() ? QStringLiteral("NULL") : c.cfe.toString()));
        // Opened anew in each round, so the sale is read with the status just written and not with
        // that of the case before.
        VendaDados& v = abrir();
        v.VinculaCodVenda(9100, false, QStringLiteral("01/01/0001"));
        EXPECT_EQ(v.PossuiDocumentoFiscal(), c.guardado) << c.status << " " << c.cfe.toInt();
        if (c.guardado) {
            // Alterar on a guarded sale puts a question, answered No here, and the edit does not
            // start. Excluir has nothing to ask: it shows the refusal and returns false, whence
            // the plain OK.
            dialogos->Answer(mrNo);
            EXPECT_FALSE(v.Alterar());
            dialogos->Answer(mrOk);
            EXPECT_FALSE(v.Excluir());
            EXPECT_EQ(dialogos->Messages().last(),
                      QStringLiteral("Saída possui NFe/CFe registrado. Operação não permitida!"));
            EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODVENDA" = 9100)")).toInt(),
                      1);
        } else {
            // Just the edit is tried on an unguarded sale. Deleting it would take away the row
            // that the remaining cases update.
            EXPECT_TRUE(v.Alterar());
            v.Cancelar();
        }
    }
    exec(QStringLiteral(
        R"(UPDATE "VENDAS" SET "STATUS_COD_ENV" = NULL, "C_STAT_CFE" = NULL WHERE "CODVENDA" = 9100)"));
    // A user of the group "user" needs the update grant or a release.
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_LIBERAR_ALTERACAO" = true)"));
    {
        // Same login as the database's owner but in the group "user". The group alone does not
        // refuse the edit: the grant held on the table is enough, and no release is asked for.
        VendaDados& v = abrir({s_db->server().user, QStringLiteral("user"), 1});
        v.VinculaCodVenda(9100, false, QStringLiteral("01/01/0001"));
        EXPECT_TRUE(v.Alterar()); // the owner holds the grant
        v.Cancelar();
    }
    {
        // This user name has no grant, so the edit depends on the release callback.
        VendaDados& v = abrir({QStringLiteral("sem_direitos"), QStringLiteral("user"), 1});
        int pedidos = 0;
        bool libera = false;
        // Counts the requests and answers with the current value of libera, so one handler plays
        // both the refusal and the release.
        v.OnLiberarAdmin = [&] {
            ++pedidos;
            return libera;
        };
        v.VinculaCodVenda(9100, false, QStringLiteral("01/01/0001"));
        dialogos->Answer(mrOk);
        EXPECT_FALSE(v.Alterar());
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Usuário ou senha inválido!"));
        libera = true;
        EXPECT_TRUE(v.Alterar());
        v.Cancelar();
        // One request for each Alterar: the refusal of the first was not remembered, and the
        // second asked again.
        EXPECT_EQ(pedidos, 2);
    }
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_LIBERAR_ALTERACAO" = false)"));
}

// A sale whose note was sent without a final answer is not deleted: the screen says what to do first.
TEST_F(VendaTest, ExcluirOfASaleWhoseNoteMayStandAtTheAuthorityIsRefused) {
    // Status 105 is a different situation from the guarded ones above: the note has a number and a
    // key but no final answer. The NF of this row, 321, must appear in the refusal so that the
    // operator knows which note to look up.
    exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "NF", "STATUS_COD_ENV", "CHAVE") )"
        R"(VALUES (9150, now(), 1, 321, '105', 'NFe3526'))"));
    VendaDados& v = abrir();
    v.VinculaCodVenda(9150, false, QStringLiteral("01/01/0001"));
    // The one answer is for the message itself. The question whether to delete is not reached.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(v.Excluir());
    EXPECT_EQ(
        dialogos->Messages().last(),
        QStringLiteral("O envio do documento fiscal desta saída (NF-e nº 321) não teve resposta final. "
                       "Consulte-o na SEFAZ antes de excluir a saída: se estiver autorizado, cancele-o; se "
                       "não constar, inutilize o número."));
    // The refusal must come before anything is removed.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODVENDA" = 9150)")).toInt(), 1);
}

// The sale is given a row in each table that hangs on it, so that a delete that forgets one of
// them leaves a count of 1 behind.
TEST_F(VendaTest, ExcluirRemovesItemsInstalmentsTheirMoneyAndKeysAndGivesStockBack) {
    exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "ENTRADA_SAIDA") VALUES (9200, now(), 1, 'Saída');)"
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
        R"("TIPO_VENDA") VALUES (9200, 1, 42, 3, 10, 'REVENDA');)"
        R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "CODCLI", "PARCELA", "VALOR", "NP") VALUES (9200, 1, 1, 30, 1);)"
        R"(INSERT INTO "DESPCAIXA" ("CODVENDA", "PARCELA", "VALOR", "DC") VALUES (9200, 1, 30, 'C');)"
        R"(INSERT INTO "REF_CHAVE_NFE" ("CODVENDA", "REF_CHAVE") VALUES (9200, '3526');)"));
    // Read and not assumed, because other tests of the suite move the stock of product 42.
    const double antes =
        ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toDouble();
    VendaDados& v = abrir();
    v.VinculaCodVenda(9200, false, QStringLiteral("01/01/0001"));
    // Answering No comes first on the same sale: were anything deleted on that path, the second
    // Excluir and the counts after it would not come out as expected.
    dialogos->Answer(mrNo);
    EXPECT_FALSE(v.Excluir());
    dialogos->Answer(mrYes);
    EXPECT_TRUE(v.Excluir());
    // The table name in the message tells which of the five was left with rows.
    for (const char* t : {"VENDAS", "ITEMVENDA", "VCTOVENDA", "DESPCAIXA", "REF_CHAVE_NFE"})
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "%1" where "CODVENDA" = 9200)")
                          .arg(QString::fromLatin1(t)))
                      .toInt(),
                  0)
            << t;
    // The item had 3 units of an outgoing sale, so deleting it returns them. The seeding insert
    // wrote the item directly and moved no stock, hence antes + 3 and not antes.
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toDouble(), antes + 3);
    // The movement is also written into the product's history, with the sale, the quantity in two
    // decimals and the kind of the item.
    EXPECT_TRUE(ler(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD" where "CODPROD" = 42)"))
                    .toString()
                    .contains(QStringLiteral("EXCLUSÃO - SAIDA: 9200 QTDE: 3.00 REVENDA")));
}

// Going from 3 to 5 units gives 3 back and takes 5, so the stock ends at antes - 2, and the total
// becomes 5 x 10 = 50. Both halves happen within Salvar; until then neither the stock nor the
// product's row lock may be touched, or other workstations would wait for an operator who is still
// typing.
TEST_F(VendaTest, AlterarGivesStockBackOnlyWithTheSaveAndLocksNoProduct) {
    exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "CODVEND", "NUMCFOP", "ENTRADA_SAIDA") )"
        R"(VALUES (9300, now(), 1, 7, '5.102', 'Saída');)"
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
        R"("TIPO_VENDA", "SOMA_VALOR_ITEM", "V_PROD") VALUES (9300, 1, 42, 3, 10, 'REVENDA', true, 30))"));
    const double antes =
        ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toDouble();
    VendaDados& v = abrir();
    v.VinculaCodVenda(9300, false, QStringLiteral("01/01/0001"));
    ASSERT_TRUE(v.Alterar());
    // The counter starts from the highest item number already in the sale, so the next item would
    // be 2.
    EXPECT_EQ(v.n_item, 1);
    v.ZTItemVenda().Edit();
    v.DefinirQuantidade(QStringLiteral("5"));
    v.PostarItem();
    // While the operator types, another workstation changes the product at once.
    auto outra = modulo->outraSessao();
    // Without a limit PostgreSQL waits for a held lock indefinitely, and a failure here would hang
    // the run. With one second it turns into an error that the test reports.
    outra->ExecSQL(QStringLiteral("SET lock_timeout = '1s'"));
    // Adding 0 takes the row lock like a true change but leaves the stock as it was, so the sums
    // further down stay right. The 1 is the number of rows updated.
    EXPECT_EQ(outra->ExecSQL(
                  QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = "ESTOQUE" + 0 WHERE "CODPROD" = 42)")),
              1);
    // Needed before the save: this session's own lock on product 42 would otherwise hold up
    // Salvar, which updates the same row.
    outra->Commit();
    ASSERT_TRUE(v.Salvar());
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toDouble(), antes - 2);
    EXPECT_EQ(ler(QStringLiteral(R"(select "TOTAL" from "VENDAS" where "CODVENDA" = 9300)")).toDouble(),
              50.0);
    // Abandoning an edit leaves the stock as it was.
    ASSERT_TRUE(v.Alterar());
    v.ZTItemVenda().Edit();
    v.DefinirQuantidade(QStringLiteral("9"));
    v.PostarItem();
    // The item was already posted with 9 units, yet posting writes nothing final. Cancelar must
    // bring back the 5 units saved before, in the item as well as in the stock.
    v.Cancelar();
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toDouble(), antes - 2);
    EXPECT_EQ(
        ler(QStringLiteral(R"(select "ITEMVEN_QTDE" from "ITEMVENDA" where "CODVENDA" = 9300)")).toDouble(),
        5.0);
}

// Two sale objects stand for two workstations on the same sale. The edit holds a lock tied to its
// database session, which gives the two halves of the test: the other workstation is refused
// without waiting, and the lock disappears by itself when that session dies.
TEST_F(VendaTest, SecondWorkstationIsToldAtOnceAndALostBackendIsReported) {
    exec(QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "CODVEND", "NUMCFOP") )"
                        R"(VALUES (9400, now(), 1, 7, '5.102'))"));
    VendaDados& a = abrir();
    VendaDados b(talvex::test::fonteVendaDoModulo(*modulo), {s_db->server().user, QString(), 0});
    a.VinculaCodVenda(9400, false, QStringLiteral("01/01/0001"));
    b.VinculaCodVenda(9400, false, QStringLiteral("01/01/0001"));
    ASSERT_TRUE(a.Alterar());
    dialogos->Answer(mrOk);
    EXPECT_FALSE(b.Alterar());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Saída em edição em outra estação!"));
    EXPECT_FALSE(b.Editando());
    // Excluir first asks for confirmation and then finds the sale in use, so two answers are
    // queued in that order.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(b.Excluir());

    // The backend of the edit dies: nothing of the edit is committed, the save says so, and the lock is gone.
    ASSERT_TRUE(a.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    a.PostarItem();
    // Asked on the edit's own connection, because the process to end is the one that holds the
    // open transaction and the lock.
    const int pid = a.Conexao().ExecSQLScalar(QStringLiteral("select pg_backend_pid()")).toInt();
    auto outra = modulo->outraSessao();
    // Ended from a separate session, as a restart of the server or a cut line would do it from
    // outside. The sale object is not told and finds out at its next statement.
    outra->ExecSQLScalar(QStringLiteral("select pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}});
    outra->Commit();
    // The save has to fail with the program's own message. A silent return would let the operator
    // believe that the item had been stored.
    try {
        a.Salvar();
        ADD_FAILURE() << "a save on a dead session succeeded";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), VendaDados::MensagemConexaoPerdida());
    }
    // After the failure the object must have left the editing state, or the screen would go on
    // with an edit that no longer exists on the server.
    EXPECT_FALSE(a.Editando());
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODVENDA" = 9400)")).toInt(), 0);
    // The server rolled back and released the lock when the session ended, so the second
    // workstation gets in without any clean-up by the first.
    EXPECT_TRUE(b.Alterar());
    b.Cancelar();
    a.VinculaCodVenda(9400, false, QStringLiteral("01/01/0001"));
    EXPECT_TRUE(a.Alterar()); // the reconnected session edits again
    a.Cancelar();
}

// Each case lists the answers it will consume, and the test checks that exactly so many dialogs
// appeared. A question too many fails the case just as a missing one does.
TEST_F(VendaTest, CustomerChecks) {
    VendaDados& v = abrir();
    struct Caso {
        // An empty message means that the text is not compared, while the number of dialogs still
        // is. The payment form is what the sale must hold afterwards: customer 1 has none of its
        // own and ends with 1, customer 5 brings its 3, and customers 3 and 4 leave the field
        // null.
        int cliente;
        std::vector<TModalResult> respostas;
        DecisaoCliente decisao;
        QString mensagem;
        QVariant forma;
    } casos[] = {
        {2,
         {mrOk},
         DecisaoCliente::Bloqueado,
         QStringLiteral("Cliente bloqueado! Não é permitido efetuar a venda!"),
         QVariant()},
        {3,
         {mrNo},
         DecisaoCliente::CodigoCliente,
         QStringLiteral("Cliente com limite de crédido excedido! Continuar?\rLimite de crédito: R$ "
                        "100,00\rSaldo devedor: R$ 150,00"),
         QVariant()},
        {3, {mrYes}, DecisaoCliente::ItemCodigo, QString(), QVariant()},
        // a limit of 0 is no limit; the open instalment is overdue
        {4,
         {mrYes},
         DecisaoCliente::ItemCodigo,
         QStringLiteral("Cliente com parcela(s) em atraso! Continuar?\rVencimento c/ maior atraso: ") +
             QDate::currentDate().addDays(-3).toString(QStringLiteral("dd/MM/yyyy")),
         QVariant()},
        {1, {}, DecisaoCliente::ItemCodigo, QString(), 1},
        {5, {}, DecisaoCliente::ItemCodigo, QString(), 3},
    };
    for (const auto& c : casos) {
        novaVenda(v, c.cliente);
        for (TModalResult r : c.respostas)
            dialogos->Answer(r);
        // Messages pile up over the whole test, so the dialogs of one case are the difference from
        // this mark.
        const int antes = int(dialogos->Messages().size());
        EXPECT_EQ(v.SairCliente(), c.decisao) << c.cliente;
        if (!c.mensagem.isEmpty())
            EXPECT_EQ(dialogos->Messages().last(), c.mensagem);
        EXPECT_EQ(int(dialogos->Messages().size()) - antes, int(c.respostas.size())) << c.cliente;
        // A blocked customer ends the sale at once, so nothing is claimed about its payment form.
        if (c.decisao != DecisaoCliente::Bloqueado) {
            const TField& f = v.ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO"));
            EXPECT_EQ(f.IsNull() ? QVariant() : QVariant(f.AsInteger()), c.forma) << c.cliente;
        }
        v.Cancelar();
    }
    // The customer's discount and CPF come with it.
    novaVenda(v, 5);
    v.SairCliente();
    // The discount is the customer's DESC_CLI, and the city is the one that later decides between
    // CFOP 5 and 6.
    EXPECT_EQ(v.ZTVendas().FieldByName(QStringLiteral("DESCONTO")).AsFloat(), 5.0);
    EXPECT_EQ(v.ZTVendas().FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 3304557);
    v.Cancelar();
}

// A number is accepted with or without punctuation and is stored with it. The check digits must
// fit: the second digit of 111.444.777-35 comes from the weighted sum 204, which leaves 6 when
// divided by 11, and 11 - 6 = 5, so the same number ending in 36 is refused. Twelve digits are
// neither a CPF nor a CNPJ, and a letter is not dropped to make the rest fit.
TEST_F(VendaTest, BuyersCpfOrCnpj) {
    VendaDados& v = abrir();
    struct Caso {
        const char* texto;
        const char* gravado; // null: refused
    } casos[] = {{"11144477736", nullptr},
                 {"111444777350", nullptr},
                 {"11144477735", "111.444.777-35"},
                 {"111.444.777-35", "111.444.777-35"},
                 {"11222333000181", "11.222.333/0001-81"},
                 {"11222333000182", nullptr},
                 {"1114447773a", nullptr}};
    for (const auto& c : casos) {
        v.Incluir();
        // Removes the customer that Incluir put in by default, so the number is judged for a sale
        // with no customer attached.
        v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).Clear();
        if (!c.gravado)
            dialogos->Answer(mrOk);
        EXPECT_EQ(v.SairCpfCnpj(QString::fromLatin1(c.texto)), c.gravado != nullptr) << c.texto;
        if (c.gravado)
            EXPECT_EQ(campo(v.ZTVendas(), "CPF_VENDA"), QString::fromLatin1(c.gravado));
        else
            EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("CPF ou CNPJ inválido!"));
        v.Cancelar();
    }
}

// Two sales share the note number 123 under different issuers. With no issuer given, the newer
// 9501 is taken; naming the company's CNPJ leads to 9500. Letters inside a note number are
// skipped, so "12a3" searches for 123. Both sales are from earlier days, so the search must look
// beyond the list of today.
TEST_F(VendaTest, Searches) {
    exec(
        QStringLiteral(
            R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "NF", "NUM_CF", "NOME_EMPRESA", "CODSERV", "N_CFE") VALUES )"
            R"((9500, now() - interval '2 days', 123, 'A''1', '%1', 55, 66), )"
            R"((9501, now() - interval '1 day', 123, NULL, '99.999.999/0001-99', NULL, NULL))")
            .arg(kCNPJ));
    VendaDados& v = abrir();
    // The quote in "A'1" belongs to the value searched, and the longer text built around it must
    // match nothing instead of widening the condition. Twenty nines do not fit a 64-bit integer
    // and have to end as "not found", not as an error.
    struct Caso {
        CampoPesquisa campo;
        const char* texto;
        const char* emitente;
        int esperado; // 0: not found
    } casos[] = {
        {CampoPesquisa::NFe, "12a3", "", 9501},   {CampoPesquisa::NFe, "123", "11.222.333/0001-81", 9500},
        {CampoPesquisa::Vale, "A'1", "", 9500},   {CampoPesquisa::Vale, "A'1' or '1'='1", "", 0},
        {CampoPesquisa::Saida, "9500", "", 9500}, {CampoPesquisa::OS, "55", "", 9500},
        {CampoPesquisa::CFe, "66", "", 9500},     {CampoPesquisa::NFe, "99999999999999999999", "", 0}};
    for (const auto& c : casos) {
        // Just a search that fails shows a message, so an answer is queued for those cases alone.
        if (!c.esperado)
            dialogos->Answer(mrOk);
        EXPECT_EQ(v.Pesquisar(c.campo, QString::fromUtf8(c.texto), QString::fromLatin1(c.emitente)),
                  c.esperado != 0)
            << c.texto;
        if (c.esperado)
            EXPECT_EQ(v.CodVenda(), c.esperado) << c.texto;
        else
            EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Saída não encontrada!"));
    }
}

// The price comes from the composition when one is given, otherwise from the product, rounded to
// two decimals: 10.12345 becomes 10.12000. The first digit of the CFOP follows the buyer's state
// in both directions: product 43 is registered with 6.102 but gets 5.102 inside SP, and product 45
// turns from 5.405 into 6.405 for the customer in RJ.
TEST_F(VendaTest, AddingItems) {
    // The filter decides how the text is read. With "codigo" a barcode wins over a product code,
    // so "00042" finds product 77 and not 42, while "43", which is nobody's barcode, falls back to
    // the code. When the company searches by supplier reference there is no such fallback: "42"
    // finds nothing, though product 42 exists.
    struct Caso {
        const char* nome;
        int cliente;
        const char* produto;
        const char* filtro;
        int comp;
        bool porRef;
        int codProd; // 0: nothing added
        const char* preco;
        const char* cfop;
        const char* sitTrib;
    } casos[] = {
        {"barcode", 1, "7891000100103", "codigo", 0, false, 42, "10.12000", "5.102", "000"},
        {"code 00042 prefers the barcode", 1, "00042", "codigo", 0, false, 77, "1.00000", "5.102", "000"},
        {"code 43", 1, "43", "codigo", 0, false, 43, "4.00000", "5.102", "102"},
        {"CST 102 in the state", 1, "43", "codigoID", 0, false, 43, "4.00000", "5.102", "102"},
        {"CST 500 in the state", 1, "44", "codigo", 0, false, 44, "2.00000", "5.102", "500"},
        {"another state", 5, "43", "codigo", 0, false, 43, "4.00000", "6.102", "102"},
        {"another state 5.405", 5, "45", "codigo", 0, false, 45, "6.00000", "6.405", "060"},
        {"supplier reference", 1, "REF-9", "codigo", 0, true, 42, "10.12000", "5.102", "000"},
        {"reference never the code", 1, "42", "codigo", 0, true, 0, nullptr, nullptr, nullptr},
        {"composition price", 1, "42", "codigoID", 900, false, 42, "7.50000", "5.102", "000"},
        {"description", 1, "ÁGUA MINERAL", "descricao", 0, false, 44, "2.00000", "5.102", "500"},
        {"not found", 1, "999999", "codigo", 0, false, 0, nullptr, nullptr, nullptr},
        {"quote in the code", 1, "1' or '1'='1", "codigo", 0, false, 0, nullptr, nullptr, nullptr},
    };
    for (const auto& c : casos) {
        // Set before abrir(), so that the sale object of this round works with the flag of its own
        // case.
        exec(QStringLiteral(R"(UPDATE "CADEMP" SET "BUSCA_POR_REF_FORNECEDOR" = %1)")
                 .arg(c.porRef ? QStringLiteral("true") : QStringLiteral("false")));
        VendaDados& v = abrir();
        novaVenda(v, c.cliente);
        if (!c.codProd)
            dialogos->Answer(mrOk);
        EXPECT_EQ(v.AdicionaProduto(QString::fromUtf8(c.produto), QString::fromLatin1(c.filtro), c.comp),
                  c.codProd != 0)
            << c.nome;
        TDBQuery& it = v.ZTItemVenda();
        if (c.codProd) {
            EXPECT_EQ(it.FieldByName(QStringLiteral("CODPROD")).AsInteger(), c.codProd) << c.nome;
            EXPECT_EQ(
                ComCasas(Decimal::fromVariant(it.FieldByName(QStringLiteral("ITEMVEN_PRECO")).Value()), 5),
                QString::fromLatin1(c.preco))
                << c.nome;
            EXPECT_EQ(campo(it, "NUMCFOP"), QString::fromLatin1(c.cfop)) << c.nome;
            EXPECT_EQ(campo(it, "SIT_TRIB"), QString::fromLatin1(c.sitTrib)) << c.nome;
            // A new sale starts its numbering at 1, whichever way the product was found.
            EXPECT_EQ(campo(it, "N_ITEM"), QStringLiteral("1")) << c.nome;
        } else {
            EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Produto não encontrado!")) << c.nome;
            // A failed search must not leave an empty row open in the item list.
            EXPECT_EQ(it.RecordCount(), 0) << c.nome;
        }
        v.Cancelar();
    }
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "BUSCA_POR_REF_FORNECEDOR" = false)"));

    VendaDados& v = abrir();
    // Without a customer nothing is added.
    v.Incluir();
    v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).Clear();
    dialogos->Answer(IDOK);
    // The barcode is a valid one, so the refusal can come from the missing customer alone.
    EXPECT_FALSE(v.AdicionaProduto(QStringLiteral("7891000100103"), QStringLiteral("codigo"), 0));
    EXPECT_EQ(dialogos->Messages().last(),
              QStringLiteral("Selecione o cliente antes de adicionar os itens!"));
    EXPECT_EQ(v.ZTItemVenda().RecordCount(), 0);
    v.Cancelar();
}

// A product of an older register whose NCM is wider than the item keeps: the item is refused naming the
// product and its NCM, when the product is picked and when an item carrying that code is saved; the sale
// stays open and its transaction usable.
TEST_F(VendaTest, AProductWithAnNcmWiderThanTheItemIsRefusedNamingIt) {
    // "8471.30.12" has ten characters with its dots, and the column normally holds eight. Widening
    // it for this test lets the register contain such a code, as an older one may.
    exec(QStringLiteral(R"(ALTER TABLE "CADPROD" ALTER COLUMN "NCM" TYPE varchar(10))"));
    const QString recusa =
        QStringLiteral("O NCM \"8471.30.12\" do produto %1 tem mais de 8 dígitos. Corrija-o no "
                       "cadastro de produtos (8 dígitos, sem pontos) e inclua o item de novo.");
    // Read from the table, so the expected message follows whatever name the product is seeded
    // with.
    const QString nome =
        ler(QStringLiteral(R"(select trim("DESCRICAO") from "CADPROD" where "CODPROD" = 43)")).toString();
    exec(QStringLiteral(R"(UPDATE "CADPROD" SET "NCM" = '8471.30.12' WHERE "CODPROD" = 43)"));
    VendaDados& v = abrir();
    novaVenda(v);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(v.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigoID"), 0));
    // The first message is checked, not the last, so nothing else may be shown before the refusal.
    EXPECT_EQ(dialogos->Messages().value(0), recusa.arg(nome));
    EXPECT_EQ(v.ZTItemVenda().RecordCount(), 0);

    // An item that brings the wide code along (imported from an older quote) is refused at its save.
    ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigoID"), 0));
    // Written into the item after product 42 was accepted with its own valid NCM. This goes round
    // the check made when picking, and leaves the one at the save of the item as the last barrier.
    v.ZTItemVenda().FieldByName(QStringLiteral("NCM_ITEM")).SetAsString(QStringLiteral("8471.30.12"));
    const QString nome42 =
        ler(QStringLiteral(R"(select trim("DESCRICAO") from "CADPROD" where "CODPROD" = 42)")).toString();
    // Here the refusal is an exception and not a dialog, and it names product 42, the one on the
    // item, although the code is the same as before.
    try {
        v.PostarItem();
        ADD_FAILURE() << "posted";
    } catch (const talvex::sales::ECampoInvalido& e) {
        EXPECT_EQ(e.Message(), recusa.arg(nome42));
    }
    EXPECT_TRUE(v.Editando());
    // PostgreSQL rejects further statements in a transaction in which one has failed, until it is
    // rolled back. That this query runs shows that the refusal left the sale's transaction intact.
    EXPECT_EQ(v.Conexao().ExecSQLScalar(QStringLiteral("select 1")).toInt(), 1);
    v.Cancelar();
    // The values are put right before the column is narrowed, because PostgreSQL refuses to
    // convert to varchar(8) while a longer code is stored. The edit is cancelled beforehand, since
    // ALTER TABLE needs the table to itself and would wait for a transaction still holding a lock
    // on it.
    exec(QStringLiteral(
        R"(UPDATE "CADPROD" SET "NCM" = case "CODPROD" when 42 then '09012100' else '17019900' end )"
        R"(WHERE "CODPROD" in (42, 43); )"
        R"(ALTER TABLE "CADPROD" ALTER COLUMN "NCM" TYPE varchar(8))"));
}

// Letters in the item's quantity and price are refused as a whole, naming the box; the item keeps what it
// had.
TEST_F(VendaTest, LettersInTheItemsNumbersAreRefusedNamingTheBox) {
    VendaDados& v = abrir();
    novaVenda(v);
    ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    // A quantity other than the starting one, so that a refused entry which reset the item would
    // be noticed.
    v.DefinirQuantidade(QStringLiteral("3"));
    const QString preco = campo(v.ZTItemVenda(), "ITEMVEN_PRECO");
    // "12a0,00" must be taken neither as 12 nor as 120, and "2x" not as 2. Each message carries
    // the caption of the box, so the operator can find it.
    const struct {
        bool quantidade;
        const char* digitado;
        const char* recusa;
    } casos[] = {{false, "12a0,00", "O campo Valor Unitário aceita apenas números."},
                 {true, "2x", "O campo Qtde aceita apenas números."}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        try {
            if (c.quantidade)
                v.DefinirQuantidade(QString::fromLatin1(c.digitado));
            else
                v.DefinirPreco(QString::fromLatin1(c.digitado));
            ADD_FAILURE() << "accepted";
        } catch (const ERUVeException& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.recusa));
        }
    }
    // The 3 entered earlier and the price the product brought must have survived both refusals.
    EXPECT_EQ(campo(v.ZTItemVenda(), "ITEMVEN_QTDE").toDouble(), 3.0);
    EXPECT_EQ(campo(v.ZTItemVenda(), "ITEMVEN_PRECO"), preco);
    v.Cancelar();
}

// The sign belongs to the kind of item and not to what was typed: a return is negative even if
// typed as 10, and a consumption positive even if typed as -10. The price keeps five decimals and
// just the product of the two numbers is rounded to cents: 3 x 0.33335 = 1.00005 gives 1.00, and
// 1.5 x 10.12345 = 15.185175 gives 15.19.
TEST_F(VendaTest, PriceSignsTotalsAndIncomingReturns) {
    VendaDados& v = abrir();
    struct Caso {
        const char* tipo;
        const char* qtde;
        const char* preco;
        const char* precoGravado;
        const char* total;
    } casos[] = {{"DEVOLUÇÃO", "1", "10", "-10.00000", "-10.00"},
                 {"CONSUMO", "1", "-10", "10.00000", "10.00"},
                 {"REVENDA", "3", "0,33335", "0.33335", "1.00"},
                 {"REVENDA", "1,5", "10,12345", "10.12345", "15.19"}};
    for (const auto& c : casos) {
        novaVenda(v);
        ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
        v.DefinirQuantidade(QString::fromLatin1(c.qtde));
        ASSERT_TRUE(v.DefinirPreco(QString::fromUtf8(c.preco)));
        // The kind is set after the price, as an operator may do it, so the sign has to be right
        // at the latest when the item is posted.
        v.ZTItemVenda().FieldByName(QStringLiteral("TIPO_VENDA")).SetAsString(QString::fromUtf8(c.tipo));
        v.PostarItem();
        EXPECT_EQ(ComCasas(Decimal::fromVariant(
                               v.ZTItemVenda().FieldByName(QStringLiteral("ITEMVEN_PRECO")).Value()),
                           5),
                  QString::fromLatin1(c.precoGravado))
            << c.tipo;
        EXPECT_EQ(
            ComCasas(Decimal::fromVariant(v.ZTItemVenda().FieldByName(QStringLiteral("V_PROD")).Value()), 2),
            QString::fromLatin1(c.total))
            << c.tipo;
        // The sale has a single item, so its total must equal that item's.
        EXPECT_EQ(
            ComCasas(Decimal::fromVariant(v.ZTVendas().FieldByName(QStringLiteral("TOTAL")).Value()), 2),
            QString::fromLatin1(c.total));
        v.Cancelar();
    }
    novaVenda(v);
    ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    // An empty or zero price is answered with a message and a false return, unlike letters, which
    // raise an exception.
    for (const char* errado : {"", "0"}) {
        dialogos->Answer(mrOk);
        EXPECT_FALSE(v.DefinirPreco(QString::fromLatin1(errado)));
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Informe o Valor Unitário!"));
    }
    v.Cancelar();
    // An incoming return takes the product's price negated.
    novaVenda(v);
    // The document must be both incoming and a return; the product's 10.12 then enters as -10.12
    // with nothing typed.
    v.ZTVendas().FieldByName(QStringLiteral("ENTRADA_SAIDA")).SetAsString(QStringLiteral("Entrada"));
    v.ZTVendas().FieldByName(QStringLiteral("FINALIDADE_NFE")).SetAsString(QStringLiteral("Devolução"));
    ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    EXPECT_EQ(
        ComCasas(Decimal::fromVariant(v.ZTItemVenda().FieldByName(QStringLiteral("ITEMVEN_PRECO")).Value()),
                 5),
        QStringLiteral("-10.12000"));
    v.Cancelar();
}

// The sources are tried through products that fit just one of them. Product 42 finds its values in
// the row of CFOP 5.102. Product 45 has a CFOP row without values and takes those of its NCM.
// Product 43 has neither, so it ends at 49 under Simples Nacional and at 99 otherwise, both with
// zero rates.
TEST_F(VendaTest, PisAndCofinsRules) {
    struct Caso {
        const char* nome;
        int produto;
        bool simples;
        const char *pis, *cofins;
        double pPis, pCofins;
    } casos[] = {{"from the CFOP", 42, false, "01", "01", 1.65, 7.6},
                 {"from the NCM", 45, false, "04", "04", 0, 0},
                 {"Simples Nacional", 43, true, "49", "49", 0, 0},
                 {"otherwise", 43, false, "99", "99", 0, 0}};
    for (const auto& c : casos) {
        // The key ends in the company's CNPJ without punctuation. 0 makes the company count as
        // Simples Nacional and 2 does not. It is written before abrir(), so the sale object is
        // created under the regime of its case.
        modulo->dados().Ini->WriteInteger(QStringLiteral("CRT"), QStringLiteral("Tributacao_11222333000181"),
                                          c.simples ? 0 : 2);
        VendaDados& v = abrir();
        novaVenda(v);
        ASSERT_TRUE(v.AdicionaProduto(QString::number(c.produto), QStringLiteral("codigoID"), 0)) << c.nome;
        TDBQuery& it = v.ZTItemVenda();
        EXPECT_EQ(campo(it, "CST_PIS"), QString::fromLatin1(c.pis)) << c.nome;
        EXPECT_EQ(campo(it, "CST_COFINS"), QString::fromLatin1(c.cofins)) << c.nome;
        EXPECT_DOUBLE_EQ(it.FieldByName(QStringLiteral("PERCENTPIS")).AsFloat(), c.pPis) << c.nome;
        EXPECT_DOUBLE_EQ(it.FieldByName(QStringLiteral("PERCENTCOFINS")).AsFloat(), c.pCofins) << c.nome;
        v.Cancelar();
    }
}

// Accents are ignored in the typed text as well as in the stored one, so "acucar" and the
// half-accented "AÇUCAR" both find AÇÚCAR. "çúc" shows that a part from the middle of the
// description is enough.
TEST_F(VendaTest, DescriptionSearchIgnoresAccentsBothWays) {
    VendaDados& v = abrir();
    novaVenda(v);
    for (const char* t : {"acucar", "AÇUCAR", "çúc"}) {
        v.PesquisarDescricao(QString::fromUtf8(t));
        ASSERT_EQ(v.ZQProd().RecordCount(), 1) << t;
        EXPECT_EQ(v.ZQProd().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 43);
    }
    v.PesquisarDescricao(QStringLiteral("%"));
    EXPECT_EQ(v.ZQProd().RecordCount(), 0); // a typed % is a character, not a wildcard
    v.Cancelar();
}

// Items get 1, 2 and 3; number 2 is deleted and the next item is 4, one more than the highest and
// not the count of rows plus one, which would repeat 3. After saving and altering again the next
// is 5.
TEST_F(VendaTest, ItemNumbersFollowTheHighest) {
    VendaDados& v = abrir();
    novaVenda(v);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
        v.PostarItem();
    }
    // Walks to the second row, so the one deleted lies between two others.
    v.ZTItemVenda().First();
    v.ZTItemVenda().Next();
    EXPECT_EQ(v.ZTItemVenda().FieldByName(QStringLiteral("N_ITEM")).AsInteger(), 2);
    v.ExcluirItem();
    ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    EXPECT_EQ(v.ZTItemVenda().FieldByName(QStringLiteral("N_ITEM")).AsInteger(), 4);
    v.PostarItem();
    ASSERT_TRUE(v.Salvar());
    // "Alterar" goes on after the highest number too.
    ASSERT_TRUE(v.Alterar());
    ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    EXPECT_EQ(v.ZTItemVenda().FieldByName(QStringLiteral("N_ITEM")).AsInteger(), 5);
    v.Cancelar();
    // The picker closed without a product adds no row.
    ASSERT_TRUE(v.Alterar());
    // The picker returns the product's code and writes the composition into its argument. 0 means
    // that it was closed without a choice, and then no row may be opened.
    v.OnEscolherProduto = [](int&) { return 0; };
    EXPECT_FALSE(v.IncluirItemPeloSeletor());
    v.OnEscolherProduto = [](int& comp) {
        comp = 900;
        return 42;
    };
    EXPECT_TRUE(v.IncluirItemPeloSeletor());
    // The composition chosen in the picker must reach the item, since the price depends on it.
    EXPECT_EQ(campo(v.ZTItemVenda(), "CODPROD_COMP"), QStringLiteral("900"));
    v.Cancelar();
}

// The same keys mean different things while browsing and while editing, so the test walks through
// both states in one window: F1 includes, F2 saves, F10 alters, F4 deletes, and each must do
// nothing in the state it does not belong to.
TEST_F(VendaTest, KeysOfBothStates) {
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   {s_db->server().user, QStringLiteral("admin"), 1});
    tela.show();
    QApplication::processEvents();
    // Sends the key straight to the window and returns when it has been handled, so the state can
    // be checked on the next line.
    const auto tecla = [&](int k) {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(&tela, &e);
    };
    // Browsing: F2 and F8 do nothing, F1 includes.
    tecla(Qt::Key_F2);
    EXPECT_FALSE(tela.Dados().Editando());
    tecla(Qt::Key_F1);
    ASSERT_TRUE(tela.Dados().Editando());
    EXPECT_FALSE(tela.btnIncluir->isEnabled());
    EXPECT_TRUE(tela.btnSalvar->isEnabled());
    const int cod = tela.Dados().CodVenda();
    // Editing: F1, F4, F10 and Esc do nothing; F9 focuses the code box; a barcode read there adds the item.
    tecla(Qt::Key_F10);
    tecla(Qt::Key_F4);
    tecla(Qt::Key_Escape);
    EXPECT_TRUE(tela.Dados().Editando());
    // The same code shows that none of the ignored keys abandoned the sale and started another.
    EXPECT_EQ(tela.Dados().CodVenda(), cod);
    tecla(Qt::Key_F9);
    // Typing, reading the code and leaving the kind box are the steps an operator goes through
    // with a scanner; after them the item must be in the list.
    tela.edtCodBarras->setText(QStringLiteral("7891000100103"));
    tela.LerCB();
    tela.TipoVendaExit();
    EXPECT_EQ(tela.Dados().ZTItemVenda().RecordCount(), 1);
    dialogos->Answer(mrNo); // "Imprimir comprovante?"
    tecla(Qt::Key_F2);
    EXPECT_FALSE(tela.Dados().Editando());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODVENDA" = %1)").arg(cod)).toInt(), 1);
    // Browsing again: F10 alters, Esc in editing keeps it, and F4 while browsing asks before deleting.
    tecla(Qt::Key_F10);
    EXPECT_TRUE(tela.Dados().Editando());
    // Leaving the edit by the cancel button asks first; Yes gives up the changes, while the sale
    // saved before stays.
    dialogos->Answer(mrYes);
    tela.CancelarClick();
    EXPECT_FALSE(tela.Dados().Editando());
    // With No the delete must stop at its question. The count after it shows that the sale and its
    // row are still there.
    dialogos->Answer(mrNo);
    tecla(Qt::Key_F4);
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Tem certeza que deseja excluir esta venda?"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODVENDA" = %1)").arg(cod)).toInt(),
              1);
}

} // namespace

namespace {

// Two units of product 43 at 4 make 8, and a freight of 20 brings the saved total to 28. Between
// the two steps the focus moves in and out of boxes, which must not add or subtract anything.
TEST_F(VendaTest, TotalFollowsEveryChangeAndF2InTheFreightBoxSavesIt) {
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   {s_db->server().user, QStringLiteral("admin"), 1});
    tela.show();
    // Focus events reach the boxes just in an active window, and this test depends on them.
    QApplication::setActiveWindow(&tela);
    QApplication::processEvents();
    tela.IncluirClick();
    const int cod = tela.Dados().CodVenda();
    ASSERT_TRUE(tela.AdicionaProduto(QStringLiteral("43"), QStringLiteral("codigo"), 0));
    tela.Dados().DefinirQuantidade(QStringLiteral("2"));
    tela.Dados().PostarItem();
    const auto total = [&] {
        return tela.Dados().ZTVendas().FieldByName(QStringLiteral("TOTAL")).AsCurrency();
    };
    EXPECT_EQ(total(), Currency(8));
    // Pictures are taken just when the variable names a folder. The extra item that fills the list
    // for them is deleted again and the first tab restored, so the checks below expect the same
    // total of 8 either way.
    if (const char* pasta = std::getenv("TALVEX_SCREENSHOTS")) {
        ASSERT_TRUE(tela.AdicionaProduto(QStringLiteral("7891000100103"), QStringLiteral("codigo"), 0));
        tela.Dados().PostarItem();
        tela.resize(1280, 760);
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("venda_itens.png")));
        tela.PageControl->setCurrentWidget(tela.Impostos);
        QApplication::processEvents();
        tela.grab().save(QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("venda_impostos.png")));
        tela.PageControl->setCurrentIndex(0);
        tela.Dados().ZTItemVenda().Last();
        tela.Dados().ExcluirItem();
    }
    // Entering and leaving boxes moves nothing.
    for (int i = 0; i < 3; ++i) {
        tela.edtDesconto->setFocus();
        QApplication::processEvents();
        tela.edtCodBarras->setFocus();
        QApplication::processEvents();
    }
    EXPECT_EQ(total(), Currency(8));
    // F2 typed inside "Valor Frete:" saves the freight with the sale.
    tela.edtFrete->setFocus();
    QApplication::processEvents();
    tela.edtFrete->selectAll();
    // Key code 0 with a text is enough for a line edit to insert the character. The content was
    // selected beforehand, so the typing replaces it instead of being added to it.
    for (QChar c : QStringLiteral("20,00")) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(tela.edtFrete, &tecla);
    }
    ASSERT_EQ(tela.edtFrete->text(), QStringLiteral("20,00"));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    dialogos->Answer(mrNo); // "Imprimir comprovante?"
    // F2 goes to the window while the cursor is still in the freight box. The box has not been
    // left, so the save itself has to take in the text typed there.
    QApplication::sendEvent(&tela, &f2);
    EXPECT_FALSE(tela.Dados().Editando());
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "TOTAL" from "VENDAS" where "CODVENDA" = %1)").arg(cod)).toDouble(),
        28.0);
    EXPECT_DOUBLE_EQ(
        ler(QStringLiteral(R"(select "VALORFRETE" from "VENDAS" where "CODVENDA" = %1)").arg(cod)).toDouble(),
        20.0);
    EXPECT_EQ(tela.PageControl->tabText(1), QStringLiteral("Impostos"));
}

} // namespace

namespace {

// Nothing the user typed or chose changes on its own, one case a row, each on the program's own screen: the
// wheel over a closed list, a date typed into a date box, closing an unsaved sale, items after one is
// deleted, the city typed on the suppliers' list.
TEST_F(VendaTest, WhatTheUserChoseStaysAsChosenOnTheScreens) {
    // Types character by character, because the boxes react to single keys; setting the text in
    // one step would pass by the behaviour under test.
    const auto digitar = [](QWidget* w, const QString& texto) {
        for (QChar c : texto) {
            QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &tecla);
        }
    };
    // Moves the focus and also sends the FocusOut event by hand, so the box handles being left
    // even where the change of focus alone brings no event.
    const auto sair = [](QWidget* de, QWidget* para) {
        para->setFocus();
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(de, &saida);
        QApplication::processEvents();
    };
    // Hides the fixture's method of the same name: this one works on a window and presses its
    // include button, with the default customer.
    const auto novaVenda = [&](Tfrmvenda& tela) {
        tela.show();
        QApplication::setActiveWindow(&tela);
        QApplication::processEvents();
        tela.IncluirClick();
    };
    const struct {
        const char* nome;
        std::function<void()> caso;
    } casos[] = {
        {"the wheel over a closed list leaves its value",
         [&] {
             Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                            {s_db->server().user, QStringLiteral("admin"), 1});
             novaVenda(tela);
             // The first entry, REVENDA, is where a turn of the wheel downwards would have
             // somewhere to go.
             tela.cbxTipoVenda->setCurrentIndex(0);
             const QPointF meio(tela.cbxTipoVenda->width() / 2.0, tela.cbxTipoVenda->height() / 2.0);
             // The list is tried without and with the focus, since a box that ignores the wheel
             // just while unfocused would still change under the operator's hand.
             for (const bool comFoco : {false, true}) {
                 if (comFoco)
                     tela.cbxTipoVenda->setFocus();
                 // -120 is one notch downwards, the step that normally selects the next entry of a
                 // closed list.
                 QWheelEvent roda(meio, tela.cbxTipoVenda->mapToGlobal(meio), QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                 QApplication::sendEvent(tela.cbxTipoVenda, &roda);
                 EXPECT_EQ(tela.cbxTipoVenda->currentText(), QStringLiteral("REVENDA")) << comFoco;
             }
             tela.Dados().Cancelar();
         }},
        {"a date typed into a date box is the date taken",
         [&] {
             TfrmVendaProduto tela;
             tela.show();
             QApplication::setActiveWindow(&tela);
             // The shown date matters as much as the typed one. Starting from 28/02/2027, the day
             // 31 does not exist until the month has been typed as well, so a box that corrects
             // itself after each key would lose it on the way to 31/03/2027.
             const struct {
                 QDate mostrada;
                 const char* digitado;
                 QDate esperada;
             } datas[] = {{QDate(2027, 2, 28), "31/03/2027", QDate(2027, 3, 31)},
                          {QDate(2027, 2, 28), "15/02/2027", QDate(2027, 2, 15)},
                          {QDate(2026, 12, 30), "01/12/2026", QDate(2026, 12, 1)}};
             for (const auto& d : datas) {
                 tela.dtFinal->setDate(d.mostrada);
                 tela.dtFinal->setFocus();
                 digitar(tela.dtFinal, QString::fromLatin1(d.digitado));
                 sair(tela.dtFinal, tela.dtInicial);
                 EXPECT_EQ(tela.dtFinal->date(), d.esperada) << d.digitado;
             }
         }},
        {"closing an unsaved sale asks once and its Sim saves",
         [&] {
             // Both answers are tried: Sim must store the sale and Não must leave no row of it.
             for (const bool sim : {true, false}) {
                 SCOPED_TRACE(sim);
                 Tfrmconsvenda mesa(talvex::test::fonteVendaDoModulo(*modulo),
                                    talvex::test::saidasDoModulo(*modulo),
                                    {s_db->server().user, QStringLiteral("admin"), 1});
                 mesa.show();
                 QApplication::processEvents();
                 Tfrmvenda& venda = *mesa.Venda();
                 venda.IncluirClick();
                 const int cod = venda.Dados().CodVenda();
                 ASSERT_TRUE(venda.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
                 venda.Dados().PostarItem();
                 // The surrounding window must know of the edit inside it, for that is what makes
                 // it ask on closing.
                 ASSERT_TRUE(talvex::ui::EmEdicao(&mesa));
                 // Marks the place of the next dialog, so that the first one shown by the closing
                 // can be picked out.
                 const size_t antes = dialogos->Shown().size();
                 // Saving leads to the question about the receipt, so the Sim path takes two
                 // answers and the other one just one. With an answer too many in the queue, the
                 // check after the case would fail.
                 dialogos->Answer(sim ? mrYes : mrNo); // "Salvar as alterações?"
                 if (sim)
                     dialogos->Answer(mrNo); // "Imprimir comprovante?" after the save
                 EXPECT_TRUE(mesa.close());
                 ASSERT_GT(dialogos->Shown().size(), antes);
                 EXPECT_EQ(dialogos->Shown()[antes].text, QStringLiteral("Salvar as alterações?"));
                 const QStringList depois = dialogos->Messages().mid(int(antes));
                 // One question is enough: having decided about saving, the operator must not be
                 // asked again whether to leave.
                 EXPECT_FALSE(depois.contains(QStringLiteral("Sair e NÃO SALVAR as alterações?")))
                     << depois.join(u'|').toStdString();
                 EXPECT_EQ(
                     ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODVENDA" = %1)").arg(cod))
                         .toInt(),
                     sim ? 1 : 0);
             }
         }},
        {"items are added again after one is deleted",
         [&] {
             Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                            {s_db->server().user, QStringLiteral("admin"), 1});
             novaVenda(tela);
             // What leaving the barcode box does with the code typed.
             const auto codigoDeBarras = [&](const char* codigo) {
                 EXPECT_TRUE(tela.AdicionaProduto(QString::fromLatin1(codigo), QStringLiteral("codigo"), 0))
                     << codigo << " " << dialogos->Messages().join(u'|').toStdString();
             };
             // Counts the rows of the list on the screen, posted or saved alike.
             const auto itens = [&] { return tela.Dados().ZTItemVenda().RecordCount(); };
             codigoDeBarras("42");
             tela.btnSalvarItem->click();
             codigoDeBarras("43");
             tela.btnSalvarItem->click();
             ASSERT_EQ(itens(), 2) << dialogos->Messages().join(u'|').toStdString();
             tela.btnExcluirItem->click(); // a saved item
             EXPECT_EQ(itens(), 1);
             // The item is left open on purpose. The insert state checked next shows that a new
             // row could be opened right after a deletion.
             codigoDeBarras("43");
             EXPECT_EQ(tela.Dados().ZTItemVenda().State(), TDataSetState::dsInsert)
                 << dialogos->Messages().join(u'|').toStdString();
             // Deleting an item that was never posted just gives up its row: the list returns to
             // browsing and the saved item remains.
             tela.btnExcluirItem->click(); // the item still open
             EXPECT_EQ(tela.Dados().ZTItemVenda().State(), TDataSetState::dsBrowse);
             EXPECT_EQ(itens(), 1);
             codigoDeBarras("42");
             tela.btnSalvarItem->click();
             EXPECT_EQ(itens(), 2) << dialogos->Messages().join(u'|').toStdString();
             // From the first row, two clicks in a row have to empty the list, so after the first
             // deletion the cursor must stand on the row that is left.
             tela.Dados().ZTItemVenda().First();
             tela.btnExcluirItem->click();
             tela.btnExcluirItem->click();
             EXPECT_EQ(itens(), 0);
             codigoDeBarras("42");
             tela.btnSalvarItem->click();
             EXPECT_EQ(itens(), 1) << dialogos->Messages().join(u'|').toStdString();
             // The screen count alone could hide a row that was deleted or added just in memory,
             // so the one remaining item is also counted in the table after the save.
             EXPECT_TRUE(tela.Dados().Salvar());
             EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODVENDA" = %1)")
                               .arg(tela.Dados().CodVenda()))
                           .toInt(),
                       1);
         }},
        {"the city typed on the suppliers' list is the city taken",
         [&] {
             // Neighbours in the list, so that a highlight moved a few rows shows.
             exec(
                 QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                                R"((4319901, 43, 'SAPIRANGA', 'RS'), (1507755, 15, 'SAPUCAIA', 'PA'), )"
                                R"((3305406, 33, 'SAPUCAIA', 'RJ'), (2708907, 27, 'SATUBA', 'AL'), )"
                                R"((2111722, 21, 'SATUBINHA', 'MA') ON CONFLICT DO NOTHING)"));
             // The city is typed once into the closed list and once with the list dropped down,
             // where the keys go to the list's view and Enter takes the highlighted row.
             for (const bool aberta : {false, true}) {
                 SCOPED_TRACE(aberta);
                 TfrmConsForn tela(talvex::registers::SessaoDaConexao(*modulo->dados().ZConnectionDB));
                 tela.show();
                 QApplication::setActiveWindow(&tela);
                 tela.PageControl1->setCurrentWidget(tela.tbsCadastro);
                 Tfrmcadforn& cad = *tela.frmcadforn;
                 cad.btnIncluir->click();
                 ASSERT_TRUE(tela.Dados().Editando());
                 cad.cbxCidade->setFocus();
                 if (aberta) {
                     cad.cbxCidade->showPopup();
                     digitar(cad.cbxCidade->view(), QStringLiteral("SAPIRANGA"));
                     QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                     QApplication::sendEvent(cad.cbxCidade, &enter);
                 } else {
                     digitar(cad.cbxCidade, QStringLiteral("SAPIRANGA"));
                 }
                 sair(cad.cbxCidade, cad.edtCPF);
                 // Compared by code, since leaving the box must store the row of the name typed
                 // and not a neighbour's; two of the neighbours even share one name.
                 EXPECT_EQ(tela.Dados().Fornecedor().FieldByName(QStringLiteral("CODCIDADE")).AsInteger(),
                           4319901)
                     << cad.cbxCidade->currentText().toStdString();
                 tela.Dados().Cancelar();
             }
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.caso();
        // An answer left over means that an expected question never came, and it would answer a
        // dialog of the next case.
        EXPECT_EQ(dialogos->Pending(), 0);
    }
}

// Each sale starts with 3 units written directly, is changed to 5 and is then deleted. For an
// outgoing sale the save moves +3 - 5 = -2, and the deletion returns 5, which makes +3 from the
// start. A returned item or an incoming document runs the other way, +2 and then -3. With
// SOMENTE_NF or ESTOQUE_NF_GRUPO set the sale moves no stock.
TEST_F(VendaTest, StockOfAlteringAndDeletingFollowsTheKindOfDocument) {
    struct Caso {
        const char* nome;
        const char* entradaSaida;
        bool somenteNF, estoqueGrupo;
        const char* tipo;
        double aposSalvar,
            aposExcluir; // stock change from the start, the sale having been saved with 3 units
    } casos[] = {{"outgoing sale", "Saída", false, false, "REVENDA", -2, 3},
                 {"NFe/Orçamento", "Saída", true, false, "REVENDA", 0, 0},
                 {"grouped issue", "Saída", false, true, "REVENDA", 0, 0},
                 {"returned item", "Saída", false, false, "DEVOLUÇÃO", 2, -3},
                 {"incoming document", "Entrada", false, false, "REVENDA", 2, -3}};
    int cod = 9600;
    for (const auto& c : casos) {
        ++cod;
        // The first arg fills both places of %1 with the code; the second call then fills %2 to %5
        // in order. The item insert must follow the sale it belongs to.
        exec(QStringLiteral(
                 R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "CODVEND", "NUMCFOP", )"
                 R"("ENTRADA_SAIDA", "SOMENTE_NF", "ESTOQUE_NF_GRUPO") VALUES (%1, now(), 1, 7, '5.102', )"
                 R"('%2', %3, %4);)"
                 R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "ITEMVEN_QTDE", )"
                 R"("ITEMVEN_PRECO", "TIPO_VENDA", "SOMA_VALOR_ITEM") VALUES (%1, 1, 43, 3, 4, '%5', true))")
                 .arg(cod)
                 .arg(QString::fromUtf8(c.entradaSaida),
                      c.somenteNF ? QStringLiteral("true") : QStringLiteral("false"),
                      c.estoqueGrupo ? QStringLiteral("true") : QStringLiteral("false"),
                      QString::fromUtf8(c.tipo)));
        // Read anew at each call, so the start, the save and the deletion can be compared with
        // each other.
        const auto estoque = [&] {
            return ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD" where "CODPROD" = 43)")).toDouble();
        };
        const double inicio = estoque();
        VendaDados& v = abrir();
        v.VinculaCodVenda(cod, false, QStringLiteral("01/01/0001"));
        ASSERT_TRUE(v.Alterar()) << c.nome;
        v.ZTItemVenda().Edit();
        v.DefinirQuantidade(QStringLiteral("5"));
        v.PostarItem();
        EXPECT_DOUBLE_EQ(estoque(), inicio) << c.nome; // nothing moves before the save
        ASSERT_TRUE(v.Salvar()) << c.nome;
        EXPECT_DOUBLE_EQ(estoque(), inicio + c.aposSalvar) << c.nome;
        dialogos->Answer(mrYes);
        ASSERT_TRUE(v.Excluir()) << c.nome;
        EXPECT_DOUBLE_EQ(estoque(), inicio + c.aposExcluir) << c.nome;
    }
}

// The question is put the other way round: Yes cancels the item and No keeps it. Both the flag of
// the company and a stock of 0 are needed for it to appear.
TEST_F(VendaTest, StockWarningCancelsTheItemWhenAsked) {
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_AVISO_ESTOQUE" = true)"));
    exec(QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 0 WHERE "CODPROD" = 42)"));
    VendaDados& v = abrir();
    novaVenda(v);
    dialogos->Answer(mrYes);
    EXPECT_FALSE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Estoque = 0. CANCELAR INCLUSÃO?"));
    // After Yes the row opened for the item must be gone as well.
    EXPECT_EQ(v.ZTItemVenda().RecordCount(), 0);
    dialogos->Answer(mrNo);
    EXPECT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    // A product that controls no stock is never asked about.
    v.PostarItem();
    // Product 44 also has a stock of 0, and no answer is queued for it.
    EXPECT_TRUE(v.AdicionaProduto(QStringLiteral("44"), QStringLiteral("codigo"), 0));
    v.Cancelar();
    // Other tests add product 42 without expecting this question, so both the flag and the stock
    // are set back.
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_AVISO_ESTOQUE" = false)"));
    exec(QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 10 WHERE "CODPROD" = 42)"));
}

} // namespace

namespace {

// The edit must run on a connection of its own. If it shared the module's work connection, the
// commit of another tab would save a half-typed sale and a rollback would throw it away.
TEST_F(VendaTest, OtherScreensCommitsAndRollbacksLeaveTheEditWhole) {
    VendaDados& v = abrir();
    const int cod = novaVenda(v);
    ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    v.PostarItem();
    // Another tab commits and rolls back on the data module's work connection, and its keep-alive runs.
    modulo->trabalho().ExecSQL(QStringLiteral(R"(UPDATE "CADEMP" SET "RAZAOSOC" = "RAZAOSOC")"));
    modulo->trabalho().Commit();
    // Setting the column to itself changes no data but makes the transaction a writing one, so the
    // commit and the rollback have something to act on.
    modulo->trabalho().ExecSQL(QStringLiteral(R"(UPDATE "CADEMP" SET "RAZAOSOC" = "RAZAOSOC")"));
    modulo->trabalho().Rollback();
    modulo->dados().TimerBDTimer();
    // Checked from both sides: nothing of the sale has been committed by the other tab, and the
    // item has not vanished from the list either. The save afterwards still works.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODVENDA" = %1)").arg(cod)).toInt(), 0);
    EXPECT_EQ(v.ZTItemVenda().RecordCount(), 1);
    ASSERT_TRUE(v.Salvar());
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "ITEMVENDA" where "CODVENDA" = %1)").arg(cod)).toInt(), 1);
}

} // namespace

namespace {

// Product 42 has both prices: 2 x 10.12 = 20.24 at "Valor Vista" and 2 x 12.50 = 25.00 at "Valor
// Prazo". Changing the choice must reprice the item already in the list, and the total after it.
TEST_F(VendaTest, ConsiderarRepricesTheItemsAndTheTotalFollows) {
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   {s_db->server().user, QStringLiteral("admin"), 1});
    tela.IncluirClick();
    ASSERT_TRUE(tela.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
    tela.Dados().DefinirQuantidade(QStringLiteral("2"));
    tela.Dados().PostarItem();
    TDBQuery& v = tela.Dados().ZTVendas();
    EXPECT_EQ(v.FieldByName(QStringLiteral("TOTAL")).AsCurrency(), Currency(20.24));
    tela.cbxConsiderar->setCurrentText(QStringLiteral("Valor Prazo"));
    // Qt emits activated just for a choice made by the user, not when the text is set by code, so
    // the signal is sent by hand to run the screen's handler.
    emit tela.cbxConsiderar->activated(tela.cbxConsiderar->currentIndex());
    EXPECT_EQ(campo(v, "VALOR_VISTA_PRAZO"), QStringLiteral("Valor Prazo"));
    EXPECT_EQ(ComCasas(Decimal::fromVariant(
                           tela.Dados().ZTItemVenda().FieldByName(QStringLiteral("V_PROD")).Value()),
                       2),
              QStringLiteral("25.00"));
    EXPECT_EQ(v.FieldByName(QStringLiteral("TOTAL")).AsCurrency(), Currency(25));
    tela.Dados().Cancelar();
}

} // namespace

namespace {

// Customer 5 is chosen through the picker and product 43 through the description grid, so the CFOP
// at the end, 6.102, shows that both choices met in the same sale.
TEST_F(VendaTest, DescriptionDropDownAndCustomerPickerFillTheSale) {
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   {s_db->server().user, QStringLiteral("admin"), 1});
    tela.show();
    QApplication::processEvents();
    tela.IncluirClick();
    // An emptied customer box opens the picker, whose choice the screen takes as the active tab.
    tela.Dados().ZTVendas().FieldByName(QStringLiteral("CODCLI")).Clear();
    tela.edtCodCli->clear();
    int aberto = 0;
    // The hook is a static member and so shared by all windows of the class. It captures locals of
    // this test by reference and is therefore cleared right after use, before they go out of
    // scope.
    Tfrmvenda::AbrirSeletorClientes = [&](QWidget*) {
        ++aberto;
        talvex::registers::ClienteEscolhido c;
        c.CodCli = 5;
        tela.ReceberClientes(QStringLiteral("Saídas"), {c});
    };
    tela.ClienteExit();
    Tfrmvenda::AbrirSeletorClientes = nullptr;
    // Once and no more: the choice sets the customer, and that must not lead back into opening the
    // picker.
    EXPECT_EQ(aberto, 1);
    EXPECT_EQ(tela.Dados().ZTVendas().FieldByName(QStringLiteral("CODCLI")).AsInteger(), 5);
    // Payment form 3 belongs to customer 5, so the picker's choice went through the same steps as
    // a typed customer and did more than fill in the code.
    EXPECT_EQ(tela.Dados().ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).AsInteger(), 3);

    // Typing part of a description shows the product grid; Enter in it adds the product.
    tela.edtDescricao->setFocus();
    // Typed without accent and in lower case: the box turns it into capitals, and the search still
    // finds AÇÚCAR alone.
    for (QChar c : QStringLiteral("acu")) {
        QKeyEvent tecla(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(tela.edtDescricao, &tecla);
    }
    EXPECT_EQ(tela.edtDescricao->text(), QStringLiteral("ACU"));
    ASSERT_TRUE(tela.grdProdutos->isVisible());
    ASSERT_EQ(tela.Dados().ZQProd().RecordCount(), 1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter is sent to the grid and not to the box. It takes the current row, hides the grid and
    // opens the item.
    QApplication::sendEvent(tela.grdProdutos, &enter);
    EXPECT_FALSE(tela.grdProdutos->isVisible());
    EXPECT_EQ(tela.Dados().ZTItemVenda().FieldByName(QStringLiteral("CODPROD")).AsInteger(), 43);
    EXPECT_EQ(campo(tela.Dados().ZTItemVenda(), "NUMCFOP"), QStringLiteral("6.102")); // the customer is in RJ
    tela.Dados().Cancelar();
}

} // namespace

} // namespace venda_test
