/*
 * These tests run the purchase entry's data object and its number generator against a real
 * database created once for the suite. They write through the fixture's work connection and
 * through other sessions, then check with ler, which sees committed rows and not what the work
 * connection still has pending. That difference is what proves which step commits and which one
 * only holds a change. Dialog answers are queued before the call that opens the dialog, and the
 * messages shown are compared afterwards. The tests expect the purchase and counter tables to be
 * empty when they start.
 */
#include "tests/commerce/compra_fixture.h"

#include "platform/base/dialogs_scripted.h"
#include "platform/base/eruve_exception.h"

#include <QSet>
#include <thread>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace compra_test {

using talvex::commerce::CampoPesquisaCompra;
using talvex::commerce::GerarCodCompra;
using talvex::test::CompraTest;

namespace {

class CompraDadosTest : public CompraTest {
protected:
    // Runs once before the first test of the suite, so its tests share this database and must not
    // rely on rows left by one another.
    static void SetUpTestSuite() { criarBanco(QStringLiteral("compra")); }
};

TEST_F(CompraDadosTest, NumbersStartFromThePurchasesThenOnlyGrow) {
    TDBConnection& base = modulo->trabalho();
    EXPECT_EQ(GerarCodCompra(base), 1) << "empty tables";
    // The call above already stored number 1 as a counter row. Removing it brings back the state
    // of purchases without a counter, where the next number must come from the highest purchase:
    // 57 + 1 = 58.
    s_db->exec(QStringLiteral(R"(DELETE FROM "AUX_CODCOMPRA")"));
    for (int cod : {3, 57})
        gravada(cod, QStringLiteral("2026-01-05"));
    EXPECT_EQ(GerarCodCompra(base), 58) << "purchases up to 57, no counter";
    // Deleted purchases and abandoned numbers leave the counter going.
    s_db->exec(QStringLiteral(R"(DELETE FROM "COMPRAS")"));
    // With no purchase left, only the counter row 58 can give 59; counting from the purchases
    // would start again at 1.
    EXPECT_EQ(GerarCodCompra(base), 59);
    // The rows for 58 and 59. The row for 1 was deleted above.
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "AUX_CODCOMPRA")")).toInt(), 2)
        << "each number kept";
}

TEST_F(CompraDadosTest, ReservingCommitsOnlyTheCounterAndLeavesAnotherTabsWork) {
    TDBConnection& base = modulo->trabalho();
    // Another tab's uncommitted row on the work connection.
    base.ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (900, 'PENDENTE'))"));
    // Called with the pending row above still uncommitted on the same connection. The number must
    // be visible to other sessions at once, yet without a commit of that transaction.
    const int numero = GerarCodCompra(base);
    EXPECT_EQ(ler(QStringLiteral(R"(select max("AUXCODCOMPRA") from "AUX_CODCOMPRA")")).toInt(), numero);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 900)")).toInt(), 0)
        << "the tab's row was committed with the counter";
    // An assertion that stops the test, because the count and the rollback below make sense only
    // while the pending transaction is still open.
    ASSERT_TRUE(base.InTransaction());
    EXPECT_EQ(base.ExecSQLScalar(QStringLiteral(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 900)"))
                  .toInt(),
              1)
        << "the tab's row was lost";
    // Ends the pending transaction, so group 900 never reaches the database.
    base.Rollback();
}

TEST_F(CompraDadosTest, TwoWorkstationsReservingAtOnceNeverShareANumber) {
    // One list per thread, so the threads need no lock; the lists are read only after both joins.
    QList<int> numeros[2];
    std::thread estacoes[2];
    for (int e = 0; e < 2; ++e)
        estacoes[e] = std::thread([e, &numeros] {
            // The session is opened and disconnected inside the thread that uses it, so the two
            // threads share no connection and meet only in the database.
            auto c = sessao();
            for (int i = 0; i < 100; ++i)
                numeros[e] << GerarCodCompra(*c);
            c->Disconnect();
        });
    for (auto& t : estacoes)
        t.join();
    QSet<int> todos;
    for (const auto& lista : numeros)
        for (int n : lista)
            todos.insert(n);
    // The total is checked apart from the distinct count: 200 values in the lists and 200 in the
    // set mean that no number was lost and none was given twice.
    EXPECT_EQ(numeros[0].size() + numeros[1].size(), 200);
    EXPECT_EQ(todos.size(), 200);
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "AUX_CODCOMPRA")")).toInt(), 200);
}

TEST_F(CompraDadosTest, IncluirFillsTheDefaultsOfTheCompanyInItsOwnTransaction) {
    // Company 1 has a default CFOP and company 2 has none, which must leave the field empty and
    // not stop the inclusion.
    struct Caso {
        int empresa;
        const char* cfop;
    } casos[] = {{1, "1.102"}, {2, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresa);
        auto& dados = abrir(c.empresa);
        dados.Incluir();
        ASSERT_TRUE(dados.Editando());
        TDBQuery& q = dados.ZTCompras();
        EXPECT_EQ(campo(q, "NUMCFOP"), QString::fromLatin1(c.cfop));
        EXPECT_EQ(campo(q, "FRETE_INCLUSO"), QStringLiteral("N"));
        EXPECT_EQ(campo(q, "IND_FINAL"), QStringLiteral("Não"));
        EXPECT_EQ(campo(q, "FINALIDADE_NFE"), QStringLiteral("Normal"));
        EXPECT_TRUE(q.FieldByName(QStringLiteral("ESTOQUE")).AsBoolean());
        EXPECT_FALSE(q.FieldByName(QStringLiteral("PEDIDO_SERVICO")).AsBoolean());
        EXPECT_EQ(q.FieldByName(QStringLiteral("DATA")).AsDate(), QDate::currentDate());
        // The number is known as soon as Incluir returns, while the row itself is still invisible
        // to other sessions until Salvar.
        const int cod = dados.CodCompra();
        EXPECT_EQ(
            ler(QStringLiteral(R"(select count(*) from "COMPRAS" where "CODCOMPRA" = %1)").arg(cod)).toInt(),
            0)
            << "the new purchase is committed before Salvar";
        // Abandoned: the row goes, the number stays used.
        dados.Cancelar();
        EXPECT_FALSE(dados.Editando());
        dados.Incluir();
        // The number was committed when it was reserved, so Cancelar cannot give it back: if the
        // abandoned purchase had 1, this one gets 2.
        EXPECT_EQ(dados.CodCompra(), cod + 1);
        dados.Cancelar();
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "COMPRAS")")).toInt(), 0);
    }
}

TEST_F(CompraDadosTest, SalvarCommitsThisPurchaseOnlyAndAsksForSupplierAndBuyer) {
    TDBConnection& base = modulo->trabalho();
    auto& dados = abrir();
    dados.Incluir();
    TDBQuery& q = dados.ZTCompras();
    // The answer must be queued before Salvar, which opens the message box during the call.
    dialogos->Answer(mrOk);
    EXPECT_FALSE(dados.Salvar());
    // With the supplier filled in, the second attempt gets as far as the buyer check. The two
    // messages in this order show that one refusal is reported at a time, supplier first.
    q.FieldByName(QStringLiteral("CODFORN")).SetAsInteger(2);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(dados.Salvar());
    EXPECT_EQ(dialogos->Messages(),
              QStringList({QStringLiteral("Informe o fornecedor!"), QStringLiteral("Informe o comprador!")}));
    q.FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
    // Stands for another tab's pending work on the shared connection. Salvar must commit the
    // purchase and still leave this row uncommitted.
    base.ExecSQL(
        QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (901, 'PENDENTE'))"));
    const int cod = dados.CodCompra();
    ASSERT_TRUE(dados.Salvar());
    EXPECT_FALSE(dados.Editando());
    // Neither the CFOP code nor the city was set by the test, so the entry filled them in. In SQL,
    // joining with a null gives null, so this one comparison also proves that none of the three
    // columns is empty.
    EXPECT_EQ(ler(QStringLiteral(R"(select "CODCFOP" || ' ' || "CODCIDADE" || ' ' || "AP" from "COMPRAS" )"
                                 R"(where "CODCOMPRA" = %1)")
                      .arg(cod))
                  .toString(),
              QStringLiteral("10 3304557 1"));
    EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 901)")).toInt(), 0);
    // Drops the other tab's row, now that the count above has shown it was not committed.
    base.Rollback();

    // "Alterar" abandoned gives back only this purchase's change.
    ASSERT_TRUE(dados.Alterar());
    q.FieldByName(QStringLiteral("N_PEDIDO")).SetAsString(QStringLiteral("PERDIDO"));
    // Post followed by Edit puts the change beyond a plain field edit, so Cancelar has to undo a
    // row already posted and not just discard typed text.
    q.Post();
    q.Edit();
    dados.Cancelar();
    EXPECT_TRUE(
        ler(QStringLiteral(R"(select "N_PEDIDO" from "COMPRAS" where "CODCOMPRA" = %1)").arg(cod)).isNull());
    // Cancelling an alteration keeps the purchase loaded, unlike cancelling a new one, whose row
    // disappears.
    EXPECT_EQ(campo(dados.ZTCompras(), "CODCOMPRA"), QString::number(cod));
}

// A save that fails at any step is undone whole and leaves the edit as typed, items and instalments with
// it; the next save stores the purchase.
TEST_F(CompraDadosTest, AFailedSaveIsUndoneAndKeepsTheEditOpen) {
    struct Caso {
        const char* nome;
        // True makes the hook throw after its own insert. False lets the hook pass and makes the
        // header itself fail, so the undo is tested at two different steps.
        bool falhaNoGancho;
    } casos[] = {{"a write before the header's", true}, {"the header refused by the server", false}};
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        auto& dados = abrir();
        dados.Incluir();
        const int cod = dados.CodCompra();
        TDBQuery& q = dados.ZTCompras();
        q.FieldByName(QStringLiteral("CODFORN")).SetAsInteger(1);
        q.FieldByName(QStringLiteral("CODCOMP")).SetAsInteger(7);
        q.FieldByName(QStringLiteral("N_PED_FORN")).SetAsString(QStringLiteral("NF-77"));
        ASSERT_TRUE(dados.AdicionaProduto(QStringLiteral("42"), QStringLiteral("codigoID")));
        dados.PostarItem();
        bool falhar = true;
        // The hook writes through the connection of the object being saved, so its row belongs to
        // the save and must share its fate. It holds references to falhar and caso, so it must not
        // be called after this iteration ends.
        dados.OnGravar = [&](talvex::commerce::CompraDados& d) {
            d.Conexao().ExecSQL(QStringLiteral(
                R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (902, 'PARCIAL'))"));
            if (falhar && caso.falhaNoGancho)
                throw ERUVeException(QStringLiteral("falha forçada"));
        };
        if (!caso.falhaNoGancho)
            q.FieldByName(QStringLiteral("N_PEDIDO")).SetAsString(QString(61, QLatin1Char('X')));
        EXPECT_ANY_THROW(dados.Salvar());
        EXPECT_TRUE(dados.Editando());
        EXPECT_EQ(dados.CodCompra(), cod);
        EXPECT_EQ(campo(q, "N_PED_FORN"), QStringLiteral("NF-77"));
        EXPECT_EQ(dados.ZTItemCompra().RecordCount(), 1);
        // The hook had inserted group 902 before the failure in both cases, so zero rows proves
        // that the earlier write was undone too.
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADGRUPO" where "CODGRUPO" = 902)")).toInt(),
                  0);
        // The hook captured this flag by reference, so changing it here disarms the hook already
        // installed.
        falhar = false;
        q.FieldByName(QStringLiteral("N_PEDIDO")).SetAsString(QStringLiteral("DOC-9"));
        ASSERT_TRUE(dados.Salvar());
        EXPECT_EQ(
            ler(QStringLiteral(R"(select "N_PED_FORN" || ' ' || "N_PEDIDO" || ' ' || "AP" from "COMPRAS" )"
                               R"(where "CODCOMPRA" = %1)")
                    .arg(cod))
                .toString(),
            QStringLiteral("NF-77 DOC-9 1"));
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "ITEMCOMPRA" where "CODCOMPRA" = %1)").arg(cod))
                      .toInt(),
                  1);
        // The successful save committed the hook's row. It has to go before the next case, which
        // inserts the same code and expects to count none after its failure.
        s_db->exec(QStringLiteral(R"(DELETE FROM "CADGRUPO" WHERE "CODGRUPO" = 902)"));
        // Releases the object together with its hook before the variables the hook refers to go
        // out of scope.
        compra.reset();
    }
}

TEST_F(CompraDadosTest, TheLatestClosingIsReadAtEachAlterar) {
    gravada(5, QStringLiteral("2026-03-10 15:30"));
    // The closing is compared by day: one at 08:00 blocks a purchase of 15:30 on the same date,
    // while one at 23:00 on the day before does not. A null means no closing at all.
    struct Caso {
        const char* fechamento;
        bool permitido;
    } casos[] = {{"2026-03-10 08:00", false}, {"2026-03-09 23:00", true}, {nullptr, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fechamento ? c.fechamento : "none");
        s_db->exec(QStringLiteral(R"(DELETE FROM "FECHAMENTO")"));
        auto& dados = abrir();
        dados.VinculaCodCompra(5, false, QStringLiteral("01/01/0001"));
        // Made after the screen opened.
        if (c.fechamento)
            s_db->exec(QStringLiteral(R"(INSERT INTO "FECHAMENTO" ("DATA_FECHAMENTO") VALUES ('%1'))")
                           .arg(QString::fromLatin1(c.fechamento)));
        if (!c.permitido)
            dialogos->Answer(mrOk);
        EXPECT_EQ(dados.Alterar(), c.permitido);
        EXPECT_EQ(dados.Editando(), c.permitido);
        // Also runs after the refused case, where no edit was opened.
        dados.Cancelar();
    }
    // Only the first case refuses, so exactly one message is expected for the whole loop.
    EXPECT_EQ(
        dialogos->Messages(),
        QStringList{QStringLiteral("Registro incluso no fechamento. Não é permitido alteração/exclusão!")});
}

TEST_F(CompraDadosTest, ASecondWorkstationIsToldThePurchaseIsInEdit) {
    gravada(6, QStringLiteral("2026-04-01"));
    auto& primeira = abrir();
    primeira.VinculaCodCompra(6, false, QStringLiteral("01/01/0001"));
    // A second data object plays the other workstation. It is local to the test, so it is gone
    // before the fixture tears down the connection it was given.
    talvex::commerce::CompraDados segunda(modulo->trabalho(), {s_db->server().user, 1});
    segunda.VinculaCodCompra(6, false, QStringLiteral("01/01/0001"));
    ASSERT_TRUE(primeira.Alterar());
    dialogos->Answer(mrOk);
    EXPECT_FALSE(segunda.Alterar());
    EXPECT_EQ(dialogos->Messages(), QStringList{QStringLiteral("Entrada em edição em outra estação!")});
    // Cancelling frees the purchase, and the same call that was refused a moment ago now succeeds.
    primeira.Cancelar();
    EXPECT_TRUE(segunda.Alterar());
    segunda.Cancelar();
}

TEST_F(CompraDadosTest, ABlockedSupplierIsRefusedWhenTheListIsLeft) {
    auto& dados = abrir();
    dados.Incluir();
    TDBQuery& q = dados.ZTCompras();
    // Supplier 3 is the blocked one in the fixture's data; supplier 2 below is accepted and brings
    // its city with it.
    q.FieldByName(QStringLiteral("CODFORN")).SetAsInteger(3);
    dialogos->Answer(mrOk);
    EXPECT_FALSE(dados.SairFornecedor());
    EXPECT_EQ(dialogos->Messages(),
              QStringList{QStringLiteral("Fornecedor bloqueado! Não é permitido efetuar a entrada!")});
    q.FieldByName(QStringLiteral("CODFORN")).SetAsInteger(2);
    EXPECT_TRUE(dados.SairFornecedor());
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODCIDADE")).AsInteger(), 3304557);
    // The picker's choice goes to the box that opened it.
    dados.DefinirFornecedor(1, true);
    // The second argument sends the choice to the carrier, so the supplier must still be the 2 set
    // above.
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODTRANSP")).AsInteger(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CODFORN")).AsInteger(), 2);
    dados.Cancelar();
}

TEST_F(CompraDadosTest, QuickSearchBoxes) {
    gravada(12, QStringLiteral("2026-02-01"));
    // The extra columns and values are appended to the fixture's own lists, which is why both
    // texts begin with a comma.
    gravada(123, QStringLiteral("2026-02-02"), 1, QStringLiteral(R"(, "NF", "N_PED_FORN", "N_PEDIDO")"),
            QStringLiteral(", '77', '000555', 'AB-12'"));
    // Entry and own NF-e searches keep the digits and compare as numbers: "12a3" finds 123 and "nº
    // 0077" finds 77. The supplier's NF-e also drops punctuation but keeps its zeros, so "000.555"
    // matches and "555" does not. The document is matched as typed. An entry number too long for a
    // 32-bit integer is simply not found.
    struct Caso {
        CampoPesquisaCompra campo;
        const char* texto;
        int esperado; // 0: not found
        // Null when the search succeeds and no dialog may appear.
        const char* mensagem;
    } casos[] = {
        {CampoPesquisaCompra::Entrada, "00012", 12, nullptr},
        {CampoPesquisaCompra::Entrada, "12a3", 123, nullptr},
        {CampoPesquisaCompra::Entrada, "999", 0, "Entrada não encontrada!"},
        {CampoPesquisaCompra::Entrada, "99999999999", 0, "Entrada não encontrada!"},
        {CampoPesquisaCompra::NFe, "nº 0077", 123, nullptr},
        {CampoPesquisaCompra::NFe, "78", 0, "NFe não encontrada!"},
        {CampoPesquisaCompra::NFeFornecedor, "000.555", 123, nullptr},
        {CampoPesquisaCompra::NFeFornecedor, "555", 0, "NFe Fornecedor não encontrada!"},
        {CampoPesquisaCompra::Documento, "AB-12", 123, nullptr},
        {CampoPesquisaCompra::Documento, "AB12", 0, "Nº Documento não encontrado!"},
        {CampoPesquisaCompra::Documento, "x' or '1'='1", 0, "Nº Documento não encontrado!"},
    };
    auto& dados = abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Loads purchase 12 again before each search, so a miss has a known purchase to keep and a
        // hit on 123 is a real move.
        dados.VinculaCodCompra(12, false, QStringLiteral("01/01/0001"));
        // A fresh script for each case, so the messages compared below belong to this search
        // alone.
        ScopedScriptedDialogs caixas;
        if (c.mensagem)
            caixas->Answer(mrOk);
        EXPECT_EQ(dados.Pesquisar(c.campo, QString::fromUtf8(c.texto)), c.esperado != 0);
        EXPECT_EQ(dados.CodCompra(), c.esperado ? c.esperado : 12) << "a miss keeps the loaded purchase";
        EXPECT_EQ(caixas->Messages(),
                  c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList());
    }
    // Nothing left after the digits: nothing happens.
    EXPECT_FALSE(dados.Pesquisar(CampoPesquisaCompra::Entrada, QStringLiteral("abc")));
}

TEST_F(CompraDadosTest, TheDaysPurchasesAreThoseOfTheServersDay) {
    const QDate hoje = QDate::currentDate();
    // The four rows sit on both edges of the day: midnight at its start belongs to it, while the
    // last second of the day before and the next midnight do not.
    gravada(30, hoje.addDays(-1).toString(Qt::ISODate) + QStringLiteral(" 23:59:59"));
    gravada(31, hoje.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    gravada(32, hoje.toString(Qt::ISODate) + QStringLiteral(" 18:45:00"));
    gravada(33, hoje.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
    auto& dados = abrir();
    QList<int> codigos;
    // CodCompra follows the cursor of ZTCompras, so walking the query collects the code of each
    // listed purchase.
    for (dados.ZTCompras().First(); !dados.ZTCompras().Eof(); dados.ZTCompras().Next())
        codigos << dados.CodCompra();
    EXPECT_EQ(codigos, QList<int>({31, 32}));
}

} // namespace

} // namespace compra_test
