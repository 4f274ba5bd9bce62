/*
 * Exercises saving a sale from end to end: the checks that refuse it, the writes that go with it,
 * and what the screen offers afterwards. A test opens a VendaDados, fills the header and items,
 * calls Salvar and compares the database with its state before. Some tests open a second
 * VendaDados, or start real processes, to act as another workstation on the same database. Dialogs
 * are answered from a queue, so an answer has to be queued before the call that asks. The database
 * lives for the whole suite, which is why stock is compared with a reading taken within the test.
 */
#include "host/component_host.h"
#include "host/familia_pos_printer.h"
#include "sales/venda_salvar.h"

#include "components/ruve_pos_printer.h"
#include "escpos_decoder.h"
#include "platform/base/eruve_exception.h"
#include "sales/frm_venda.h"
#include "sales/sales_exceptions.h"
#include "sales/venda_impressos.h"
#include "sales/venda_parcelas.h"
#include "tests/sales/consultas_do_modulo.h"
#include "tests/sales/venda_fechamento_fixture.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using talvex::sales::ESalvarVenda;
using talvex::sales::ParcelasVenda;
using talvex::sales::SaidasAgrupadas;
using talvex::sales::SessaoVenda;
using talvex::sales::VendaDados;

namespace venda_salvar_test {

const QString kSemData = QStringLiteral("01/01/0001");

class VendaSalvarTest : public talvex::test::VendaFechamentoTest {
protected:
    // Hides the base class's function of the same name, so the database is created here through
    // criarBanco. The four sales inserted are the ones the grouping tests mark.
    static void SetUpTestSuite() {
        criarBanco(QStringLiteral("salvar"));
        s_db->exec(
            QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "DATA", "CODCLI", "SAIDA_GRUPO") VALUES )"
                           R"((12, now(), 1, false), (13, now(), 1, false), (15, now(), 1, false), )"
                           R"((18, now(), 1, false))"));
        // New sales are numbered past the ones above.
        s_db->exec(QStringLiteral("SELECT setval('saidas_sequence', 1000)"));
    }
    // Puts back the flags that tests change in the shared database: the first test, for instance,
    // ends with optional instalments switched on. The base SetUp runs first.
    void SetUp() override {
        VendaFechamentoTest::SetUp();
        exec(QStringLiteral(
            R"(UPDATE "VENDAS" SET "SAIDA_GRUPO" = false WHERE "CODVENDA" IN (12, 13, 15, 18);)"
            R"(UPDATE "CADEMP" SET "SAIDA_CONFERIR_PARCELAS" = false, )"
            R"("SAIDA_PARCELAS_OPCIONAIS" = false)"));
    }
    // Lists the marked sales in numeric order. string_agg yields null when no row matches, which
    // toString turns into an empty text, so "none marked" compares equal to QString().
    QString agrupadas() {
        return ler(QStringLiteral(
                       R"(select string_agg("CODVENDA"::text, ',' order by "CODVENDA") from "VENDAS" )"
                       R"(where "SAIDA_GRUPO")"))
            .toString();
    }
    bool existe(int cod) {
        return ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODVENDA" = %1)").arg(cod))
                   .toInt() == 1;
    }
};

TEST_F(VendaSalvarTest, TheChecksRefuseInTheirOrderAndWriteNothing) {
    // With this flag on, Salvar compares the instalments with the total, which the first two
    // refusals need.
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_CONFERIR_PARCELAS" = true)"));
    VendaDados& v = abrir({QString(), QStringLiteral("user"), 1});
    const int cod = novaVenda(v, 3);
    TDBQuery& h = v.ZTVendas();
    h.FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(1);
    h.FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(Currency(300));
    ParcelasVenda parcelas(v);
    parcelas.Calcular();
    // The instalments were calculated for 300.00, so one cent more is enough for them to diverge.
    h.FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(Currency(300.01));
    QStringList focos;
    v.OnFoco = [&](const QString& c) { focos << c; };
    // Queues one answer, expects the save to be refused with the edit still open, and returns the
    // last message shown. An answer queued before the call is consumed first, which lets one save
    // go through two dialogs.
    const auto recusa = [&](TModalResult resposta) {
        dialogos->Answer(resposta);
        EXPECT_FALSE(v.Salvar());
        EXPECT_TRUE(v.Editando());
        return dialogos->Messages().last();
    };
    EXPECT_EQ(recusa(mrOk),
              QStringLiteral("Valor Total diverge da(s) parcela(s). Calcular Parcelas antes de Salvar!"));
    h.FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(Currency(300));
    parcelas.ExcluirTodas();
    EXPECT_EQ(recusa(mrOk), QStringLiteral("Calcular Parcelas antes de Salvar!"));
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_CONFERIR_PARCELAS" = false)"));
    // Limit 1000.00 with 800.00 open: a sale of 300.00 owes 1100.00.
    EXPECT_EQ(recusa(mrNo),
              QStringLiteral("Cliente com limite de crédido excedido! Continuar?\rLimite de crédito: "
                             "R$ 1.000,00\rSaldo devedor: R$ 1.100,00"));
    // This Yes accepts the exceeded limit, and the OK queued inside recusa then closes the next
    // message. The save therefore gets past the credit question and stops at the missing
    // instalments.
    dialogos->Answer(mrYes);
    EXPECT_EQ(recusa(mrOk), QStringLiteral("Calcular as Parcelas!"));
    // Without this the missing instalments would keep stopping the save before the seller, CFOP
    // and customer checks are reached.
    exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_PARCELAS_OPCIONAIS" = true)"));
    h.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1); // limit 0: never asked
    h.FieldByName(QStringLiteral("CODVEND")).Clear();
    EXPECT_EQ(recusa(mrOk), QStringLiteral("Informe o vendedor!"));
    h.FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
    h.FieldByName(QStringLiteral("NUMCFOP")).Clear();
    EXPECT_EQ(recusa(mrOk), QStringLiteral("Informe o CFOP!"));
    h.FieldByName(QStringLiteral("NUMCFOP")).SetAsString(QStringLiteral("5.102"));
    h.FieldByName(QStringLiteral("CODCLI")).Clear();
    EXPECT_EQ(recusa(mrOk), QStringLiteral("Informe o cliente!"));
    // One focus request for each of the seven refusals, in order. Answering Yes to the credit
    // question adds none.
    EXPECT_EQ(focos, (QStringList{"parcelas", "parcelas", "cliente", "formaPagamento", "vendedor", "cfop",
                                  "cliente"}));
    EXPECT_FALSE(existe(cod));
    // A leftover answer would mean that an expected dialog never appeared.
    EXPECT_EQ(dialogos->Pending(), 0);

    // Back to customer 3 with a total of 100.00: 800.00 open plus 100.00 is 900.00, under the
    // limit of 1000.00, so no question is asked and no answer is queued.
    h.FieldByName(QStringLiteral("CODCLI")).SetAsInteger(3);
    h.FieldByName(QStringLiteral("TOTAL")).SetAsCurrency(Currency(100));
    ASSERT_TRUE(v.Salvar());
    // In PostgreSQL a concatenation with a null part is null, so a match also shows that all three
    // columns were filled.
    EXPECT_EQ(ler(QStringLiteral(R"(select "CODCIDADE" || '|' || "CODCFOP" || '|' || "FINANCEIRO_EFETIVADO" )"
                                 R"(from "VENDAS" where "CODVENDA" = %1)")
                      .arg(cod))
                  .toString(),
              QStringLiteral("3304557|1|false"));
    EXPECT_FALSE(
        ler(QStringLiteral(R"(select "DATA_ULTIMA_COMPRA" from "CADCLI" where "CODCLI" = 3)")).isNull());
}

TEST_F(VendaSalvarTest, AQuoteIsBilledOnceAndAnEditLeavesItAlone) {
    exec(QStringLiteral(
        R"(INSERT INTO "ORC" ("CODORC", "CODVENDA") VALUES (1057, 57) ON CONFLICT DO NOTHING)"));
    // a and b are two independent edits, standing for two workstations that import the same quote
    // before either one saves.
    VendaDados& a = abrir();
    VendaDados b(talvex::test::fonteVendaDoModulo(*modulo), {s_db->server().user, QString(), 0});
    const int codA = novaVenda(a);
    const int codB = novaVenda(b);
    // The sale's CODORC holds the quote's CODVENDA, 57, and not its CODORC, 1057. The queries on
    // "ORC" below look the quote up by the same column.
    a.ZTVendas().FieldByName(QStringLiteral("CODORC")).SetAsInteger(57);
    b.ZTVendas().FieldByName(QStringLiteral("CODORC")).SetAsInteger(57);
    // Gives the refused sale something to take from stock, so the check on product 42 would reveal
    // a partial save.
    item(b, 42, QStringLiteral("2"));
    const double antes = estoque(42);
    ASSERT_TRUE(a.Salvar());
    EXPECT_TRUE(ler(QStringLiteral(R"(select "FATURADO" from "ORC" where "CODVENDA" = 57)")).toBool());
    // The second workstation imported the same quote meanwhile: its save is refused whole.
    try {
        // An already billed quote raises ESalvarVenda out of Salvar, unlike the checks of the
        // first test, which make it return false.
        b.Salvar();
        ADD_FAILURE() << "a quote was billed twice";
    } catch (const ESalvarVenda& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Proposta já faturada!"));
    }
    EXPECT_TRUE(b.Editando());
    EXPECT_FALSE(existe(codB));
    EXPECT_DOUBLE_EQ(estoque(42), antes);
    // Saving an edited sale does not bill its quote again.
    ASSERT_TRUE(a.Alterar());
    ASSERT_TRUE(a.Salvar());
    EXPECT_TRUE(existe(codA));
    b.Cancelar();
}

TEST_F(VendaSalvarTest, StockMovesByTheNetOfEachProduct) {
    // esperado is the signed change in stock: a sale of 3 takes 3 out, a returned item puts 3
    // back, and a sale flagged SOMENTE_NF moves nothing.
    struct Caso {
        const char* nome;
        const char* tipo;
        bool somenteNF;
        double esperado; // change of product 42
    } casos[] = {
        {"sale", "", false, -3}, {"returned item", "DEVOLUÇÃO", false, +3}, {"NFe/Orçamento", "", true, 0}};
    for (const Caso& c : casos) {
        const double antes = estoque(42);
        VendaDados& v = abrir();
        novaVenda(v);
        item(v, 42, QStringLiteral("3"), QString::fromUtf8(c.tipo));
        // A second product on the sale, so the movement of 42 is worked out among other items.
        item(v, 44, QStringLiteral("1"));
        v.ZTVendas().FieldByName(QStringLiteral("SOMENTE_NF")).SetAsBoolean(c.somenteNF);
        ASSERT_TRUE(v.Salvar()) << c.nome;
        EXPECT_DOUBLE_EQ(estoque(42), antes + c.esperado) << c.nome;
    }
    // "Alterar" from 3 units to 5, the product twice on the sale: 2 units lower, one move for the product.
    const double antes = estoque(42);
    // Continues with the sale of the last case, the one flagged SOMENTE_NF, and loads it again by
    // its own code before editing.
    VendaDados& v = venda ? *venda : abrir();
    v.VinculaCodVenda(v.CodVenda(), false, kSemData);
    ASSERT_TRUE(v.Alterar());
    // Clearing the flag makes the sale count for stock from now on, including the 3 units it
    // already had.
    v.ZTVendas().FieldByName(QStringLiteral("SOMENTE_NF")).SetAsBoolean(false);
    item(v, 42, QStringLiteral("2"));
    ASSERT_TRUE(v.Salvar());
    EXPECT_DOUBLE_EQ(estoque(42), antes - 5); // it moved none before, now 3 + 2
    const double depois = estoque(42);
    ASSERT_TRUE(v.Alterar());
    // The first line goes from 3 to 5 units while the other keeps its 2. The product's total rises
    // from 5 to 7, so the save takes out 2 more, not 7.
    v.ZTItemVenda().First();
    v.ZTItemVenda().Edit();
    v.DefinirQuantidade(QStringLiteral("5"));
    v.PostarItem();
    ASSERT_TRUE(v.Salvar());
    EXPECT_DOUBLE_EQ(estoque(42), depois - 2);
}

TEST_F(VendaSalvarTest, AFailureAtAnyWriteStepCommitsNothingAndTheSaleStaysInEdit) {
    exec(QStringLiteral(R"(INSERT INTO "ORC" ("CODORC", "CODVENDA", "FATURADO") VALUES (1058, 58, false) )"
                        R"(ON CONFLICT DO NOTHING)"));
    // The date starts as null so that a customer update surviving a failed save can be seen.
    exec(QStringLiteral(R"(UPDATE "CADCLI" SET "DATA_ULTIMA_COMPRA" = NULL WHERE "CODCLI" = 1)"));
    VendaDados& v = abrir();
    const int cod = novaVenda(v);
    v.ZTVendas().FieldByName(QStringLiteral("CODORC")).SetAsInteger(58);
    // Two grouped sales give the "agrupadas" step something to mark.
    v.ZTVendas().FieldByName(QStringLiteral("COD_SAIDA_NF_GRUPO")).SetAsString(QStringLiteral("12,15"));
    item(v, 42, QStringLiteral("4"));
    const double antes = estoque(42);
    // The names are those Salvar reports through OnPassoSalvar. The same open edit is saved again
    // for each one, so a failure must leave neither database changes nor a spoilt edit behind.
    for (const char* passo : {"cliente", "proposta", "estoque", "cabecalho", "agrupadas"}) {
        // Replaced on each turn, since the lambda refers to that turn's passo. Throwing here
        // imitates a write that fails at the named step.
        v.OnPassoSalvar = [&](const QString& p) {
            if (p == QLatin1String(passo))
                throw ERUVeException(QStringLiteral("falha em ") + p);
        };
        // The exception has to reach the caller: a Salvar that swallowed it and returned false
        // would fail this check.
        EXPECT_THROW(v.Salvar(), ERUVeException) << passo;
        EXPECT_TRUE(v.Editando()) << passo;
        EXPECT_FALSE(existe(cod)) << passo;
        EXPECT_DOUBLE_EQ(estoque(42), antes) << passo;
        EXPECT_FALSE(ler(QStringLiteral(R"(select "FATURADO" from "ORC" where "CODVENDA" = 58)")).toBool());
        EXPECT_TRUE(
            ler(QStringLiteral(R"(select "DATA_ULTIMA_COMPRA" from "CADCLI" where "CODCLI" = 1)")).isNull());
        EXPECT_EQ(agrupadas(), QString()) << passo;
    }
    // The same edit then saves once, each write done a single time.
    v.OnPassoSalvar = nullptr;
    ASSERT_TRUE(v.Salvar());
    // Five failed attempts and one good one still take out 4 units once.
    EXPECT_DOUBLE_EQ(estoque(42), antes - 4);
    EXPECT_TRUE(ler(QStringLiteral(R"(select "FATURADO" from "ORC" where "CODVENDA" = 58)")).toBool());
    EXPECT_EQ(agrupadas(), QStringLiteral("12,15"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "VENDAS" where "CODVENDA" = %1)").arg(cod)).toInt(),
              1);
}

TEST_F(VendaSalvarTest, GroupedSalesAreReadAsNumbersOnly) {
    // An empty marcadas means the sale is saved and marks nothing; a null one means the save is
    // refused. "OS12" belongs to the first kind, while "12,x", "12;13" and "12,,15" belong to the
    // second. Spaces around the numbers are accepted.
    struct Caso {
        const char* lista;
        const char* marcadas; // null: refused
    } casos[] = {{"12,15,18", "12,15,18"}, {" 12 , 18 ", "12,18"}, {"OS12", ""},       {"", ""},
                 {"12,x", nullptr},        {"12;13", nullptr},     {"12,,15", nullptr}};
    for (const Caso& c : casos) {
        // Clears the marks of the previous case; otherwise agrupadas would report them again.
        exec(QStringLiteral(
            R"(UPDATE "VENDAS" SET "SAIDA_GRUPO" = false WHERE "CODVENDA" IN (12, 13, 15, 18))"));
        VendaDados& v = abrir();
        const int cod = novaVenda(v);
        v.ZTVendas()
            .FieldByName(QStringLiteral("COD_SAIDA_NF_GRUPO"))
            .SetAsString(QString::fromLatin1(c.lista));
        // A refusal shows one message, which needs an answer. Accepted lists show none, so nothing
        // is queued for them.
        if (!c.marcadas)
            dialogos->Answer(mrOk);
        EXPECT_EQ(v.Salvar(), c.marcadas != nullptr) << c.lista;
        EXPECT_EQ(agrupadas(), QString::fromLatin1(c.marcadas ? c.marcadas : "")) << c.lista;
        EXPECT_EQ(existe(cod), c.marcadas != nullptr) << c.lista;
        // A refused sale is still in edit, so it is cancelled before the next case opens another.
        if (!c.marcadas)
            v.Cancelar();
    }
    try {
        // Called directly, the parser throws where Salvar returned false. Its message quotes the
        // offending piece, "x", and not just the whole list.
        SaidasAgrupadas(QStringLiteral("12,x"));
        ADD_FAILURE();
    } catch (const ESalvarVenda& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"x\""))) << e.Message().toStdString();
    }
}

TEST_F(VendaSalvarTest, AnOpenEditNeverBlocksAnotherSave) {
    VendaDados& a = abrir();
    const int codA = novaVenda(a);
    item(a, 42, QStringLiteral("3"));
    ASSERT_TRUE(a.Salvar());
    // Taken after the sale of 3 units, so it already includes them.
    const double antes = estoque(42);
    ASSERT_TRUE(a.Alterar());
    a.ZTItemVenda().Edit();
    a.DefinirQuantidade(QStringLiteral("1"));
    a.PostarItem();
    // Another workstation sells the product while the edit is open; it must not wait for it.
    VendaDados b(talvex::test::fonteVendaDoModulo(*modulo), {s_db->server().user, QString(), 0});
    // If the open edit held a lock on the product, b's save would fail after three seconds instead
    // of hanging the run.
    b.Conexao().ExecSQL(QStringLiteral("SET SESSION lock_timeout = '3s'"));
    // PostgreSQL undoes a SET SESSION when its transaction is rolled back; committing it makes the
    // timeout last.
    b.Conexao().Commit();
    novaVenda(b);
    item(b, 42, QStringLiteral("10"));
    ASSERT_TRUE(b.Salvar());
    ASSERT_TRUE(a.Salvar());
    // b takes out 10, and the edit from 3 units to 1 gives back 2. With 100 in stock before, the
    // result is 92. An edit that wrote back a stock figure read earlier would lose b's sale.
    EXPECT_DOUBLE_EQ(estoque(42), antes - 10 + 2);
    EXPECT_TRUE(existe(codA));
}

// One workstation of the test below, in a process of its own (a real second program on the same database).
TEST(VendaEstacaoTest, SellsOneUnitOfProduct42PerSale) {
    // The parent test passes the database name this way. In an ordinary run the variable is unset
    // and the test skips itself.
    const QString banco = qEnvironmentVariable("TALVEX_ESTACAO_BANCO");
    if (banco.isEmpty())
        GTEST_SKIP() << "started by TwoWorkstationsSellingOneProductEndAtTheExactSum";
    const talvex::test::ServerParams sp = talvex::test::serverParams();
    QTemporaryDir pasta;
    // The settings file lies in a temporary folder of this process, so the two stations don't
    // share one.
    Tdm dados(pasta.filePath(QStringLiteral("Talvex.ini")));
    TDBConnection& c = *dados.ZConnectionDB;
    c.HostName = sp.host;
    c.Port = sp.port;
    c.Database = banco;
    c.User = sp.user;
    c.Password = sp.password;
    c.AutoCommit = false;
    c.Connect();
    ScopedScriptedDialogs dialogos;
    VendaDados v(talvex::test::fonteVendaDoModulo(&dados), {sp.user, QString(), 0});
    // An unset variable reads as 0, which would sell nothing; the parent asks for 25. Each turn is
    // a complete sale with its own save, so the two processes compete for the same stock row many
    // times.
    for (int i = 0; i < qEnvironmentVariableIntValue("TALVEX_ESTACAO_VENDAS"); ++i) {
        v.Incluir();
        v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
        v.ZTVendas().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        ASSERT_TRUE(v.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), 0));
        v.DefinirQuantidade(QStringLiteral("1"));
        v.PostarItem();
        ASSERT_TRUE(v.Salvar());
    }
}

TEST_F(VendaSalvarTest, TwoWorkstationsSellingOneProductEndAtTheExactSum) {
    const double antes = estoque(42);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The children open this suite's database, not one of their own.
    env.insert(QStringLiteral("TALVEX_ESTACAO_BANCO"), s_db->name());
    env.insert(QStringLiteral("TALVEX_ESTACAO_VENDAS"), QStringLiteral("25"));
    // Lets the children run Qt without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess estacoes[2];
    // Both are started before either is waited for, so that their sales overlap.
    for (QProcess& p : estacoes) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        // On Linux this path is the running program itself, so each child is this same test
        // binary. The filter limits it to the station test, which keeps a child from starting
        // children of its own.
        p.start(QStringLiteral("/proc/self/exe"), {QStringLiteral("--gtest_filter=VendaEstacaoTest.*")});
    }
    for (QProcess& p : estacoes) {
        // The wait is up to three minutes per process.
        ASSERT_TRUE(p.waitForFinished(180000));
        const QString saida = QString::fromUtf8(p.readAll());
        EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
        // GoogleTest also exits with 0 when a test is skipped, so the exit code alone would not
        // prove that anything was sold. The output has to show one test passed and none skipped.
        EXPECT_TRUE(saida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << saida.toStdString();
        EXPECT_FALSE(saida.contains(QStringLiteral("SKIPPED"))) << saida.toStdString();
    }
    // Two stations with 25 sales of one unit each. A lost update between them would leave more
    // than antes - 50.
    EXPECT_DOUBLE_EQ(estoque(42), antes - 50);
}

// After a save the screen asks "Imprimir comprovante?": No prints nothing; Yes prints the non-fiscal receipt,
// or the A4 one when the company prints A4 receipts.
TEST_F(VendaSalvarTest, TheReceiptOfferedAfterASave) {
    // pos and pedidoA4 say which receipt must come out: the printer file, the A4 request, or
    // neither.
    struct Caso {
        const char* nome;
        TModalResult resposta;
        bool a4;
        bool pos, pedidoA4;
    } casos[] = {{"No", mrNo, false, false, false},
                 {"Yes, non-fiscal", mrYes, false, true, false},
                 {"Yes, A4", mrYes, true, false, true},
                 {"No, A4", mrNo, true, false, false}};
    // Takes the place of the A4 receipt and just notes which sale was requested. It points to the
    // test's list without owning it.
    struct Registro : talvex::sales::ImpressoComprovanteA4 {
        QList<int>* vendas;
        explicit Registro(QList<int>* v) : vendas(v) {}
        void Gerar(TDBConnection&, const talvex::sales::PedidoComprovanteA4& p) override {
            vendas->append(p.CodVenda);
        }
    };
    QList<int> pedidos;
    // A global that refers to the local list pedidos, so it is cleared at the end of the test.
    talvex::sales::FabricaComprovanteA4 = [&pedidos] { return std::make_unique<Registro>(&pedidos); };
    QTemporaryDir dir;
    // The screen prints on the run's host, as the program makes it.
    talvex::host::ComponentHost componentesDoTeste;
    // A reference into componentesDoTeste, valid while that host lives.
    TRUVePosPrinter& impressora =
        *componentesDoTeste.Familia<talvex::host::FamiliaPosPrinter>().RUVePosPrinter1;
    impressora.Desativar();
    impressora.Device.PastaArquivos = dir.path();
    modulo->dados().Ini->WriteInteger(QStringLiteral("PosPrinter"), QStringLiteral("Modelo"), 1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        pedidos.clear();
        // One file per case, such as "Yesnon-fiscal.bin". Its existence can then be tied to that
        // case alone.
        const QString arquivo = dir.filePath(QString::fromLatin1(c.nome).remove(u' ').remove(u',') + ".bin");
        impressora.SetPorta(QStringLiteral("FILE:") + arquivo);
        exec(QStringLiteral(R"(UPDATE "CADEMP" SET "SAIDA_COMPROVANTE_A4" = %1)")
                 .arg(c.a4 ? "true" : "false"));
        Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                       SessaoVenda{s_db->server().user, QStringLiteral("admin"), 1});
        tela.show();
        QApplication::processEvents();
        tela.IncluirClick();
        VendaDados& v = tela.Dados();
        v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
        v.ZTVendas().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        item(v, 44, QStringLiteral("2"));
        const int cod = v.CodVenda();
        // Queued before the click, because SalvarClick asks about the receipt before it returns.
        dialogos->Answer(c.resposta);
        tela.SalvarClick();
        // On failure the dialog texts are printed, which show why the save was refused.
        ASSERT_FALSE(v.Editando()) << dialogos->Messages().join(u'\n').toStdString();
        ASSERT_FALSE(dialogos->Messages().isEmpty());
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Imprimir comprovante?"));
        EXPECT_EQ(pedidos, c.pedidoA4 ? QList<int>{cod} : QList<int>{});
        QFile f(arquivo);
        EXPECT_EQ(f.exists(), c.pos);
        // The file holds printer commands, so it is decoded to plain text first. The space after
        // the code stops sale 1001 from matching a longer number such as 10012.
        if (c.pos && f.open(QIODevice::ReadOnly))
            EXPECT_TRUE(escPosPlainText(f.readAll()).contains(QStringLiteral("Saida: %1 ").arg(cod)));
    }
    // A refused save asks nothing.
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   SessaoVenda{s_db->server().user, QStringLiteral("admin"), 1});
    tela.IncluirClick();
    // A sale without a seller can't be saved, and the queued OK closes the refusal message.
    tela.Dados().ZTVendas().FieldByName(QStringLiteral("CODVEND")).Clear();
    dialogos->Answer(mrOk);
    tela.SalvarClick();
    EXPECT_TRUE(tela.Dados().Editando());
    EXPECT_NE(dialogos->Messages().last(), QStringLiteral("Imprimir comprovante?"));
    talvex::sales::FabricaComprovanteA4 = nullptr;
}

// The booklet and the contract: their buttons stay hidden; the screen's interface hands the current sale to
// the installed printouts, and says so when none is installed.
TEST_F(VendaSalvarTest, BookletAndContractGoToTheInstalledPrintouts) {
    Tfrmvenda tela(talvex::test::fonteVendaDoModulo(*modulo),
                   SessaoVenda{s_db->server().user, QStringLiteral("admin"), 1});
    // isVisibleTo tells whether a button would appear if the screen were shown, so the screen need
    // not be opened.
    EXPECT_FALSE(tela.btnImprimirCarne->isVisibleTo(&tela));
    EXPECT_FALSE(tela.btnImprimirContrato->isVisibleTo(&tela));
    tela.IncluirClick();
    VendaDados& v = tela.Dados();
    v.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
    v.ZTVendas().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
    item(v, 44, QStringLiteral("2"));
    // Declines the receipt offered after the save; this test is about the other two printouts.
    dialogos->Answer(mrNo);
    tela.SalvarClick();
    ASSERT_FALSE(v.Editando()) << dialogos->Messages().join(u'\n').toStdString();
    QList<std::pair<int, talvex::sales::ImpressoVendaPrazo>> pedidos;
    // Stands in for the installed printouts and records each request. It refers to locals, so it
    // is reset before the test ends.
    talvex::sales::ImprimirVendaPrazo = [&](TDBConnection&, int codEmpresa, int codVenda,
                                            talvex::sales::ImpressoVendaPrazo qual) {
        EXPECT_EQ(codEmpresa, 1);
        pedidos.append({codVenda, qual});
    };
    tela.ImprimirCarneClick();
    tela.ImprimirContratoClick();
    // Each click makes one request, in click order, carrying the code of the sale just saved.
    EXPECT_EQ(pedidos, (QList<std::pair<int, talvex::sales::ImpressoVendaPrazo>>{
                           {v.CodVenda(), talvex::sales::ImpressoVendaPrazo::Carne},
                           {v.CodVenda(), talvex::sales::ImpressoVendaPrazo::Contrato}}));
    talvex::sales::ImprimirVendaPrazo = nullptr;
    // With no printout installed the click shows a message instead, and this OK closes it.
    dialogos->Answer(mrOk);
    tela.ImprimirCarneClick();
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("não estão disponíveis")))
        << dialogos->Messages().last().toStdString();
}

} // namespace venda_salvar_test
