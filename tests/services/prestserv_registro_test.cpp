// The service-order record: saving, stock, deleting, editing apart from other screens and workstations.
#include "servicos_fixture.h"

#include "platform/base/eruve_exception.h"

#include <QRegularExpression>
#include <atomic>
#include <thread>

namespace talvex::test {
namespace {

using talvex::services::PrestServDados;

// Drives one service-order object through insert, edit, save, cancel and delete, and compares what
// it holds in memory with what the database holds. Values typed are read through the order's own
// datasets, while committed results are read with ler and estoque, which do not see an edit still
// open. Answers to dialogs are queued in dialogos before the call that asks, in the order they
// will be asked. A save is expected to write header, rows, stock and history as one unit, so the
// failure tests look for either all of it or none. The last tests put a second session or a second
// order object beside the first.
class PrestServTest : public ServicosTest {};

TEST_F(PrestServTest, SaveChecksCustomerThenEmployee) {
    auto& o = abrir();
    o.Incluir();
    dialogos->Answer(mrOk);
    // The save stops at the first missing field, so each attempt shows one message and uses one
    // queued answer. With the customer filled in, the second attempt gets as far as the employee.
    EXPECT_FALSE(o.Salvar());
    cab("CODCLI").SetAsInteger(1);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.Salvar());
    EXPECT_EQ(dialogos->Messages(), QStringList({QStringLiteral("Informe o Nome do Cliente!"),
                                                 QStringLiteral("Informe o Funcionário Responsável!")}));
    // A refused save must not close the edit, or the operator would lose what was typed.
    EXPECT_TRUE(o.Editando());
    o.Cancelar();
}

// One table of the stock a row of the composed product moves (3 of it take 6 of the supply), through the
// whole life of the order, with the rows of a new order moving nothing until the save.
TEST_F(PrestServTest, RowsMoveTheirStockAndTheSuppliesOnceAtEachSave) {
    auto& o = nova();
    // Kept in a variable because the queries after Excluir still need the number.
    const int cod = o.CodServ();
    linha(42, QStringLiteral("3"));
    EXPECT_EQ(estoque(42), 100) << "a new order's rows wait for the save";
    ASSERT_TRUE(o.Salvar());
    struct Passo {
        const char* quando;
        double produto, insumo;
    };
    const auto conferir = [&](const Passo& p) {
        EXPECT_EQ(estoque(42), p.produto) << p.quando;
        EXPECT_EQ(estoque(43), p.insumo) << p.quando;
    };
    // Both products start at 100: 3 units leave 97, and 2 supplies per unit leave 100 - 6 = 94.
    conferir({"saved with 3", 97, 94});
    ASSERT_TRUE(o.Alterar());
    ASSERT_TRUE(o.Salvar());
    // A save applies the difference from what was last saved. Taking the whole quantity again
    // would give 94 and 88.
    conferir({"saved again unchanged", 97, 94});
    ASSERT_TRUE(o.Alterar());
    o.ZTItemVenda().First();
    o.ZTItemVenda().Edit();
    o.DefinirQuantidade(QStringLiteral("5"), false);
    o.PostarItem(false);
    EXPECT_EQ(estoque(42), 97) << "nothing moves while the operator types";
    ASSERT_TRUE(o.Salvar());
    // Going from 3 to 5 moves only the 2 extra units: 97 - 2 = 95, and 94 - 4 = 90 for the supply.
    conferir({"altered to 5", 95, 90});
    ASSERT_TRUE(o.Alterar());
    o.ZTItemVenda().First();
    o.ExcluirItem(false);
    linha(44, QStringLiteral("2")); // no stock control
    // Cancelling drops both the deletion and the new row, so the 5 units already taken stay taken.
    o.Cancelar();
    conferir({"a row deleted then left without saving", 95, 90});
    ASSERT_TRUE(o.Alterar());
    o.ZTItemVenda().First();
    o.ExcluirItem(false);
    ASSERT_TRUE(o.Salvar());
    // The saved deletion gives back the row's last saved quantity: 95 + 5 and 90 + 10.
    conferir({"the row deleted", 100, 100});
    ASSERT_TRUE(o.Alterar());
    // This row gives the order something to return when it is deleted: 2 units and 4 supplies go
    // out at the save and come back with Excluir.
    linha(42, QStringLiteral("2"));
    ASSERT_TRUE(o.Salvar());
    dialogos->Answer(mrYes);
    ASSERT_TRUE(o.Excluir());
    conferir({"the order deleted", 100, 100});
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "SERVITEMVENDA" where "CODSERV" = %1)").arg(cod)).toInt(),
        0);
    // The history of all the saves accumulates in one column of the product, so a single read at
    // the end can look for each line.
    const QString hist =
        ler(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).toString();
    EXPECT_TRUE(hist.contains(QStringLiteral("ANA INCLUSÃO - OS: %1 QTDE: 3,00").arg(cod)))
        << hist.toStdString();
    // The line of an alteration carries the new quantity, 5, and not the difference of 2 that
    // moved the stock.
    EXPECT_TRUE(hist.contains(QStringLiteral("ANA ALTERAÇÃO - OS: %1 QTDE: 5,00").arg(cod)))
        << hist.toStdString();
    // The quantity 2,00 ties this line to the order's deletion, since the row deleted earlier had
    // 5. The two spaces before OS are part of the expected text.
    EXPECT_TRUE(hist.contains(QStringLiteral("ANA EXCLUSÃO -  OS: %1 QTDE: 2,00").arg(cod)))
        << hist.toStdString();
}

TEST_F(PrestServTest, WithoutStockMovesTheSaveMovesNothingAndWritesNoHistory) {
    s_db->exec(QStringLiteral(R"(UPDATE "CADEMP" SET "OS_SEM_MOVIMENTO_ESTOQUE" = true)"));
    auto& o = nova();
    linha(42, QStringLiteral("3"));
    ASSERT_TRUE(o.Salvar());
    EXPECT_EQ(estoque(42), 100);
    // The column must still be null, so even an empty text written by the save would fail here.
    EXPECT_TRUE(ler(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD" where "CODPROD" = 42)")).isNull());
}

// The history line of a new row of order 57 with quantity 3.
TEST_F(PrestServTest, TheHistoryLineNamesWhenWhoWhatOrderAndQuantity) {
    // The next order takes the number after this one, 57, which the exact text below relies on.
    s_db->exec(QStringLiteral(R"(INSERT INTO "AUX_CODSERV" VALUES (56))"));
    auto& o = nova();
    ASSERT_EQ(o.CodServ(), 57);
    // Only builds the text: the order is cancelled afterwards without a save. The quantity comes
    // in as typed, "3", and goes out with two decimals, "3,00".
    const QString l = o.LinhaHistorico(QStringLiteral(" INCLUSÃO -"), QStringLiteral("3"));
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d ANA INCLUSÃO - OS: 57 QTDE: 3,00$)"))
                    .match(l)
                    .hasMatch())
        << l.toStdString();
    o.Cancelar();
}

TEST_F(PrestServTest, FinancialFlagNeedsInstalmentsAndAPaymentForm) {
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO") VALUES (3, '30 DIAS'))"));
    struct Caso {
        bool parcela;
        int forma;
        bool efetivado;
    };
    // All four combinations of instalment and payment form; only the one with both sets the flag.
    for (const Caso& c :
         {Caso{true, 3, true}, Caso{true, 0, false}, Caso{false, 3, false}, Caso{false, 0, false}}) {
        auto& o = nova();
        const int cod = o.CodServ();
        // Zero stands for no payment form, and the field is then left as the new order has it.
        if (c.forma)
            cab("CODFORMAPAGTO").SetAsInteger(c.forma);
        // Inserted through the order's own connection, so the instalment belongs to the same
        // uncommitted edit and is committed by the save.
        if (c.parcela)
            o.Conexao().ExecSQL(
                QStringLiteral(R"(insert into "VCTOVENDA" ("CODSERV", "CODCLI", "PARCELA", "VALOR", "NP") )"
                               R"(values (:c, 1, 1, 50, 0))"),
                {{QStringLiteral("c"), cod}});
        // The instalment went in by SQL, without passing through the order's datasets, so the
        // order is bound to its number again before saving.
        o.VinculaCodServ(cod);
        ASSERT_TRUE(o.Salvar());
        EXPECT_EQ(ler(QStringLiteral(R"(select "FINANCEIRO_EFETIVADO" from "SERVICOS" where "CODSERV" = %1)")
                          .arg(cod))
                      .toBool(),
                  c.efetivado)
            << c.parcela << ' ' << c.forma;
    }
}

// A save failing at any of its writes commits nothing and leaves the order in edit as typed.
TEST_F(PrestServTest, ASaveFailingAtEachWriteCommitsNothingAndKeepsTheEdit) {
    for (const char* falha : {"estoque", "cabecalho", "fim"}) {
        auto& o = nova();
        const int cod = o.CodServ();
        cab("SOLICITANTE").SetAsString(QStringLiteral("CARLOS"));
        linha(42, QStringLiteral("3"));
        // The save reports its steps by name to OnPasso, and throwing there makes it fail at the
        // chosen one. The exception must not leave Salvar: it becomes the message and the false
        // result checked below.
        o.OnPasso = [&](const QString& p) {
            if (p == QLatin1String(falha))
                throw ERUVeException(QStringLiteral("falha simulada"));
        };
        dialogos->Answer(mrOk);
        EXPECT_FALSE(o.Salvar()) << falha;
        EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("Erro ao salvar: falha simulada"));
        EXPECT_TRUE(o.Editando()) << falha;
        EXPECT_EQ(cab("SOLICITANTE").AsString(), QStringLiteral("CARLOS")) << falha;
        EXPECT_EQ(
            ler(QStringLiteral(R"(select count(*) from "SERVICOS" where "CODSERV" = %1)").arg(cod)).toInt(),
            0);
        // Stock is part of the same unit as the header, so it must be back at 100 whichever step
        // failed.
        EXPECT_EQ(estoque(42), 100) << falha;
        // The hook has to go before the second attempt, which would otherwise fail at the same
        // step.
        o.OnPasso = nullptr;
        // Saves the same edit again with nothing retyped. Ending at 97 rather than 94 shows that
        // the failed attempt left no movement behind.
        ASSERT_TRUE(o.Salvar()) << falha;
        EXPECT_EQ(estoque(42), 97) << falha;
        EXPECT_EQ(ler(QStringLiteral(R"(select "SOLICITANTE" from "SERVICOS" where "CODSERV" = %1)").arg(cod))
                      .toString(),
                  QStringLiteral("CARLOS"));
        // The orders of earlier passes stay saved, so the stock is put back for the next pass to
        // start from 100 again.
        s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 100 WHERE "CODPROD" IN (42, 43))"));
    }
}

// Deleting an order whose instalment was paid in cash, by bank and by cheque leaves none of those entries.
TEST_F(PrestServTest, DeletingAnOrderReversesItsPaidInstalments) {
    auto& o = nova();
    const int cod = o.CodServ();
    ASSERT_TRUE(o.Salvar());
    // Instalment 1 is the received one, with a cash, a bank and a cheque entry tied to it by order
    // and instalment number. Instalment 2 is open and has none, and must go as well.
    s_db->exec(
        QStringLiteral(
            R"(INSERT INTO "VCTOVENDA" ("CODSERV", "CODCLI", "PARCELA", "VALOR", "NP") VALUES (%1, 1, 1, 50, 1), (%1, 1, 2, 50, 0);)"
            R"(INSERT INTO "DESPCAIXA" ("CODSERV", "PARCELA", "VALOR", "DC", "DESCRICAO") VALUES (%1, 1, 50, 'C', 'Serviço');)"
            R"(INSERT INTO "ITEMCC" ("CODSERV", "PARCELA", "VALOR", "DESCRICAO") VALUES (%1, 1, 50, 'Serviço');)"
            R"(INSERT INTO "CHCONTRECEBERCLIENTE" ("CODSERV", "PARCELA") VALUES (%1, 1))")
            .arg(cod));
    // Answering No must leave the order in place, as the second Excluir still has to find it.
    dialogos->Answer(mrNo);
    EXPECT_FALSE(o.Excluir());
    dialogos->Answer(mrYes);
    ASSERT_TRUE(o.Excluir());
    for (const char* t : {"VCTOVENDA", "DESPCAIXA", "ITEMCC", "CHCONTRECEBERCLIENTE", "SERVICOS"})
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "%1" where "CODSERV" = %2)")
                          .arg(QLatin1String(t))
                          .arg(cod))
                      .toInt(),
                  0)
            << t;
}

// The edit is its own unit: another screen's commit on the work connection takes none of it.
TEST_F(PrestServTest, AnotherScreensCommitLeavesTheEditUncommitted) {
    auto& o = nova();
    const int cod = o.CodServ();
    linha(42, QStringLiteral("3"));
    // Runs on the shared work connection. If the order were edited there too, the commit that
    // follows would write its unsaved row.
    modulo->trabalho().ExecSQL(
        QStringLiteral(R"(update "CADCLI" set "DADOS_ADIC" = 'X' where "CODCLI" = 3)"));
    modulo->trabalho().Commit();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "SERVITEMVENDA" where "CODSERV" = %1)").arg(cod)).toInt(),
        0);
    o.Cancelar();
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) from "SERVITEMVENDA" where "CODSERV" = %1)").arg(cod)).toInt(),
        0);
}

// The server ends the edit's session: the save says so, nothing is written, the typed values stay.
TEST_F(PrestServTest, ALostConnectionIsReportedAndNothingIsWritten) {
    auto& o = nova();
    const int cod = o.CodServ();
    linha(42, QStringLiteral("3"));
    cab("SOLICITANTE").SetAsString(QStringLiteral("CARLOS"));
    // Asked through the order's own connection, because the function returns the process serving
    // the session that calls it.
    const int pid = o.Conexao().ExecSQLScalar(QStringLiteral("select pg_backend_pid()")).toInt();
    auto outra = modulo->outraSessao();
    outra->ExecSQLScalar(QStringLiteral("select pg_terminate_backend(:p)"), {{QStringLiteral("p"), pid}});
    // Ends only the helper session's transaction; a termination already requested is not undone by
    // a rollback.
    outra->Rollback();
    dialogos->Answer(mrOk);
    EXPECT_FALSE(o.Salvar());
    EXPECT_TRUE(dialogos->Messages().last().startsWith(QStringLiteral("Erro ao salvar: ")));
    EXPECT_TRUE(dialogos->Messages().last().contains(QStringLiteral("conexão")));
    EXPECT_EQ(cab("SOLICITANTE").AsString(), QStringLiteral("CARLOS"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "SERVICOS" where "CODSERV" = %1)").arg(cod)).toInt(),
              0);
    EXPECT_EQ(estoque(42), 100);
}

TEST_F(PrestServTest, TwoWorkstationsCannotEditOneOrder) {
    auto& o = nova();
    const int cod = o.CodServ();
    ASSERT_TRUE(o.Salvar());
    ASSERT_TRUE(o.Alterar());
    // A second order object with another user plays the other workstation within the same process.
    PrestServDados outra(modulo->trabalho(), {QStringLiteral("BETO"), 1, 0});
    outra.VinculaCodServ(cod);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(outra.Alterar());
    // The deletion asks for confirmation before it finds the order taken, so it needs two answers:
    // Yes to the question, then OK to the refusal.
    dialogos->Answer(mrYes);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(outra.Excluir());
    EXPECT_EQ(dialogos->Messages().last(), QStringLiteral("OS em edição em outra estação!"));
    // The save ends the first edit and releases the order, which is why the next Alterar succeeds.
    ASSERT_TRUE(o.Salvar());
    EXPECT_TRUE(outra.Alterar());
    outra.Cancelar();
}

// Two workstations saving 50 orders each of one product end at the exact stock.
TEST_F(PrestServTest, TwoWorkstationsSavingTogetherEndAtTheExactStock) {
    s_db->exec(QStringLiteral(R"(UPDATE "CADPROD" SET "ESTOQUE" = 1000 WHERE "CODPROD" IN (42, 43))"));
    // Atomic because both threads may count a failure at the same moment.
    std::atomic<int> falhas{0};
    const auto estacao = [&] {
        // An exception leaving a thread's function would end the whole test program, so it is
        // counted as a failure instead.
        try {
            // Each thread opens a session of its own, so the saves really compete in the database
            // and no connection is shared between threads.
            auto base = modulo->outraSessao();
            PrestServDados d(*base, {QStringLiteral("ANA"), 1, 0});
            for (int i = 0; i < 50; ++i) {
                d.Incluir();
                d.ZTPrestServ().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
                d.ZTPrestServ().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
                d.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigo"), false);
                d.DefinirQuantidade(QStringLiteral("1,5"), false);
                d.PostarItem(false);
                if (!d.Salvar())
                    ++falhas;
            }
        } catch (...) {
            ++falhas;
        }
    };
    std::thread a(estacao), b(estacao);
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    // 100 orders of 1,5 take 150 of the product and, at 2 supplies per unit, 300 of the supply:
    // 1000 becomes 850 and 700. An update lost between the two stations would leave a higher
    // figure.
    EXPECT_EQ(estoque(42), 850);
    EXPECT_EQ(estoque(43), 700);
}

} // namespace
} // namespace talvex::test
