/*
 * Runs the product DAO against a real database and checks stock moves, history and log rows,
 * prices, rates, searches and compositions. Most tests write starting rows, call the DAO on the
 * module's working connection, commit and then read the stored result as text or number. Moves
 * stay pending until the caller commits, while some operations commit their own work without
 * touching that pending transaction. Other tests run several sessions in threads to show that
 * concurrent moves add up. SetUp empties the tables, so no test depends on rows from another.
 */
#include "registers/dao_produto.h"
#include "registers/etiquetas_produto.h"

#include "dm_fixture.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "registers/registers_exceptions.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using talvex::registers::ConsultasProduto;
using talvex::registers::EValorNaoPermitido;
using talvex::test::ModuloNoBanco;
using talvex::test::TestDatabase;

namespace {

class DaoProdutoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_db = std::make_unique<TestDatabase>(QStringLiteral("dao-produto")); }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        // log_produto is the one lower-case name and goes unquoted; the others need quotes because
        // PostgreSQL folds unquoted names to lower case. RESTART IDENTITY also sets the generated
        // codes back to their start.
        for (const char* t : {"CADPROD", "ESTOQUE_PRODUTO", "ESTOQUE_LOCALIDADE", "log_produto",
                              "CADPROD_COMP", "CADPROD_COMP_SUB", "AUX_ETIQUETA", "CADGRUPO"})
            s_db->exec(QStringLiteral("TRUNCATE %1 RESTART IDENTITY")
                           .arg(QString::fromLatin1(t) == QLatin1String("log_produto")
                                    ? QStringLiteral("log_produto")
                                    : u'"' + QString::fromLatin1(t) + u'"'));
        s_db->exec(QStringLiteral(R"(INSERT INTO "ESTOQUE_LOCALIDADE" VALUES (1, 'Depósito'), (2, 'Loja'))"));
        modulo = std::make_unique<ModuloNoBanco>(*s_db);
        dao = std::make_unique<TModeloDAOProduto>(modulo->consultasProduto());
    }
    // The DAO works on queries taken from the module, so it is released first.
    void TearDown() override {
        dao.reset();
        modulo.reset();
    }

    // Sees committed data only: a move still pending on the working connection does not show here.
    // Tests therefore commit before they read, or use the difference to prove that something is
    // pending.
    QVariant ler(const QString& sql) { return modulo->ler(sql); }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<ModuloNoBanco> modulo;
    std::unique_ptr<TModeloDAOProduto> dao;
};

// One stock move with its starting rows and the state expected after it.
struct CasoEstoque {
    const char* nome;
    double estoque, contabil;
    const char* linhaLocal; // quantity already at location 1, or nullptr
    TTipoOperacao operacao;
    TOrigemOperacao origem;
    bool localidade;
    // Amounts without a sign; operacao decides whether they are added or taken away.
    double fisico, qtdeContabil;
    double estoqueDepois, contabilDepois;
    const char* localDepois; // "qtde|historico" of location 1 afterwards, "-" when no row
};

TEST_F(DaoProdutoTest, StockMovesAreRelativeAndCreateTheLocationRowOnce) {
    // A consigned move leaves both product totals alone and changes just the location row, if one
    // is asked for: with 1 and 5 in stock, taking 2 leaves 1 and 5 and creates a row of -2 with
    // the history ".". An ordinary move with a location changes both places, 1 + 2.5 = 3.5 and 10
    // + 2.5 = 12.5, and keeps the history already there. Stock may fall below zero, as 1 - 2 = -1
    // shows.
    const CasoEstoque casos[] = {
        {"below zero", 1, 5, nullptr, TTipoOperacao::opSubtrai, TOrigemOperacao::orEntradaOuSaida, false, 2,
         0, -1, 5, "-"},
        {"both quantities", 1, 5, nullptr, TTipoOperacao::opSoma, TOrigemOperacao::orEntradaOuSaida, false, 3,
         2, 4, 7, "-"},
        {"accounting only", 1, 5, nullptr, TTipoOperacao::opSubtrai, TOrigemOperacao::orEntradaOuSaida, false,
         0, 1.5, 1, 3.5, "-"},
        {"consigned without location", 1, 5, nullptr, TTipoOperacao::opSoma, TOrigemOperacao::orConsignado,
         false, 3, 3, 1, 5, "-"},
        {"new location row", 1, 5, nullptr, TTipoOperacao::opSubtrai, TOrigemOperacao::orConsignado, true, 2,
         9, 1, 5, "-2|."},
        {"existing location row", 1, 5, "10", TTipoOperacao::opSoma, TOrigemOperacao::orEntradaOuSaida, true,
         2.5, 0, 3.5, 5, "12.5|h"},
    };
    for (const CasoEstoque& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case uses product 7 again, so the rows of the case before must go first.
        s_db->exec(QStringLiteral(R"(TRUNCATE "CADPROD", "ESTOQUE_PRODUTO")"));
        s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE", "ESTOQUE_CONT") VALUES )"
                                  R"((7, %1, %2))")
                       .arg(c.estoque)
                       .arg(c.contabil));
        if (c.linhaLocal)
            s_db->exec(
                QStringLiteral(R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", )"
                               R"("QTDE", "HISTORICO") VALUES (1, 7, %1, 'h'))")
                    .arg(QString::fromLatin1(c.linhaLocal)));
        dao->AtualizarEstoque(7, c.fisico, c.qtdeContabil, c.operacao, c.origem, c.localidade, 1);
        modulo->trabalho().Commit();
        EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD")")).toDouble(),
                         c.estoqueDepois);
        EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "ESTOQUE_CONT" from "CADPROD")")).toDouble(),
                         c.contabilDepois);
        // All location rows are joined into one text, so a second row created by mistake would
        // show up after a comma. The dash stands for no row at all.
        EXPECT_EQ(ler(QStringLiteral(R"(select COALESCE(string_agg(trim_scale("QTDE")::text || '|' || )"
                                     R"("HISTORICO", ','), '-') from "ESTOQUE_PRODUTO")"))
                      .toString(),
                  QString::fromLatin1(c.localDepois));
    }
    // Exact and case-sensitive.
    EXPECT_EQ(TModeloDAOProduto::StrToTipoOperacao(QStringLiteral("subtrai")), TTipoOperacao::opSubtrai);
    // The upper-case text is not recognised and yields opSoma, so a caller has to pass the
    // lower-case word to subtract.
    EXPECT_EQ(TModeloDAOProduto::StrToTipoOperacao(QStringLiteral("SUBTRAI")), TTipoOperacao::opSoma);
}

// Each workstation runs its moves in its own thread and session, committing each one as a document would.
void produtoMovimentar(const ModuloNoBanco& modulo, int vezes, double qtde, TTipoOperacao op) {
    // The connection, its query and the DAO are created inside the calling thread and shared with
    // no other, so the moves run in a transaction of their own.
    auto conexao = modulo.outraSessao();
    TDBQuery consulta(conexao.get());
    TModeloDAOProduto dao(ConsultasProduto::sobre(*conexao, consulta));
    for (int i = 0; i < vezes; ++i) {
        dao.AtualizarEstoque(7, qtde, qtde, op, TOrigemOperacao::orEntradaOuSaida, true, 2);
        // Committing after each move releases its row locks, which lets the moves of two sessions
        // interleave instead of running one whole series after the other.
        conexao->Commit();
    }
    conexao->Disconnect();
}

TEST_F(DaoProdutoTest, TwoWorkstationsMovingOneProductEndAtTheExactSum) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE", "ESTOQUE_CONT") VALUES (7, 10, 0))"));
    std::exception_ptr falha;
    const auto rodar = [&](double qtde, TTipoOperacao op) {
        // An exception that leaves a thread's function ends the whole process, so it is kept here
        // and checked after the joins.
        try {
            produtoMovimentar(*modulo, 200, qtde, op);
        } catch (...) {
            falha = std::current_exception();
        }
    };
    // 200 moves of +1.25 and 200 of -0.5 change each total by 250 - 100 = 150, so 10 becomes 160
    // and the accounting stock goes from 0 to 150. A move that wrote back a value read earlier
    // would lose updates of the other session. Both step sizes are exact in binary, so no rounding
    // blurs the sums.
    std::thread a(rodar, 1.25, TTipoOperacao::opSoma);
    std::thread b(rodar, 0.5, TTipoOperacao::opSubtrai);
    a.join();
    b.join();
    ASSERT_FALSE(falha);
    EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD")")).toDouble(), 160.0);
    EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "ESTOQUE_CONT" from "CADPROD")")).toDouble(), 150.0);
    // Both sessions begin without a row at location 2, and they have to end up sharing a single
    // one.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) || ':' || trim_scale(sum("QTDE")) from "ESTOQUE_PRODUTO")"))
            .toString(),
        QStringLiteral("1:150"));
}

TEST_F(DaoProdutoTest, TwoFirstMovesAtANewLocationLeaveOneRowWithBoth) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE") VALUES (7, 0))"));
    // The first workstation's move is pending while the second makes its own first move there.
    dao->AtualizarEstoque(7, 3, 0, TTipoOperacao::opSoma, TOrigemOperacao::orConsignado, true, 2);
    std::exception_ptr falha;
    std::thread outra([&] {
        try {
            produtoMovimentar(*modulo, 1, 4, TTipoOperacao::opSoma);
        } catch (...) {
            falha = std::current_exception();
        }
    });
    // Gives the other session time to reach its own move while this one is still uncommitted. The
    // commit has to come before the join, because the other session may be waiting for this
    // transaction to end and the two would then block each other for good.
    QThread::msleep(300);
    modulo->trabalho().Commit();
    outra.join();
    ASSERT_FALSE(falha);
    // One row holding 3 + 4 = 7: the second move is added to the row of the first and neither
    // replaces nor duplicates it.
    EXPECT_EQ(
        ler(QStringLiteral(R"(select count(*) || ':' || trim_scale(sum("QTDE")) from "ESTOQUE_PRODUTO")"))
            .toString(),
        QStringLiteral("1:7"));
}

TEST_F(DaoProdutoTest, HistoryLinesCarryTheStockAfterTheMove) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE") VALUES (7, 1), (8, 2))"));
    // Takes the main stock of product 7 from 1 to -1 and creates its row at location 1 with -2,
    // the figures that the history lines repeat.
    dao->AtualizarEstoque(7, 2, 0, TTipoOperacao::opSubtrai, TOrigemOperacao::orEntradaOuSaida, true, 1);
    dao->AtualizaHistoricoEstoque(7, QStringLiteral("15/03/2026 10:00 ANA VENDA 12 QTDE 2"), false, 1);
    dao->AtualizaHistoricoEstoque(7, QStringLiteral(" sem local"), false, 0);
    dao->AtualizaHistoricoEstoque(7, QStringLiteral(" local vazio"), false, 2);
    modulo->trabalho().Commit();
    // The first line starts with a full stop because the history was empty; later lines are
    // appended as given, each closed by CR LF. Location 0 leaves out the location part. Location 2
    // exists but holds no row for the product, so both its name and its quantity come out empty.
    EXPECT_EQ(ler(QStringLiteral(R"(select "HIST_ESTOQUE" from "CADPROD" where "CODPROD" = 7)")).toString(),
              QStringLiteral(".15/03/2026 10:00 ANA VENDA 12 QTDE 2  ESTOQUE PRINCIPAL: -1  Depósito: -2\r\n"
                             " sem local  ESTOQUE PRINCIPAL: -1\r\n"
                             " local vazio  ESTOQUE PRINCIPAL: -1  : \r\n"));
}

// A batch leaves every product as the same moves and lines made one by one: products 1-4 are moved one by
// one, 101-104 (the same starting rows) in one batch, without and with a location.
TEST_F(DaoProdutoTest, ABatchOfMovesEndsAsTheMovesOneByOne) {
    using talvex::registers::HistoricoEstoque;
    using talvex::registers::MovimentoEstoque;
    // Quantities are signed decimal texts. Product 1 moves twice, 10 - 3 + 1 = 8, product 2 starts
    // from a null stock, product 4 goes from 7 to 5.875, and product 3 has no move at all.
    const QList<MovimentoEstoque> movimentos{{1, QStringLiteral("-3")},
                                             {2, QStringLiteral("2.5")},
                                             {1, QStringLiteral("1")},
                                             {4, QStringLiteral("-0.125")},
                                             {4, QStringLiteral("-1")}};
    // The second text holds quotes, a backslash, braces and a comma, characters with a meaning in
    // SQL strings or array literals, and they must be stored unchanged. Product 3 gets a line
    // without a move.
    const QList<HistoricoEstoque> historicos{{1, QStringLiteral("01/02/2026 09:00 ANA Saída: 5 QTDE: 3,00")},
                                             {2, QStringLiteral(" O'BRIEN \"x\" \\ {a,b}")},
                                             {1, QStringLiteral(" segunda")},
                                             {3, QStringLiteral(" sem movimento")}};
    // 0 runs the round without a location and 1 with it.
    for (int local : {0, 1}) {
        SCOPED_TRACE(local);
        s_db->exec(QStringLiteral(R"(TRUNCATE "CADPROD", "ESTOQUE_PRODUTO")"));
        // The cross join with 0 and 100 writes each starting row twice, as codes 1 to 4 and 101 to
        // 104, so both ways start from equal data, nulls included.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE", "HIST_ESTOQUE") SELECT b + p, e, h FROM )"
            R"((VALUES (1, 10, NULL), (2, NULL, '.old'), (3, 5, NULL), (4, 7, 'x')) v(p, e, h), )"
            R"((VALUES (0), (100)) o(b))"));
        // Only product 4 and its twin have a location row at the start; for the others that are
        // moved, the row has to be created.
        s_db->exec(QStringLiteral(R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", )"
                                  R"("QTDE", "HISTORICO") VALUES (1, 4, 4, 'h'), (1, 104, 4, 'h'))"));
        for (const auto& m : movimentos) {
            // The single call takes an amount and an operation, so the signed text is split: "-3"
            // becomes 3 with opSubtrai.
            const double q = m.qtdeFisico.toDouble();
            dao->AtualizarEstoque(m.codProd, std::abs(q), 0,
                                  q < 0 ? TTipoOperacao::opSubtrai : TTipoOperacao::opSoma,
                                  TOrigemOperacao::orEntradaOuSaida, local > 0, local);
        }
        // All lines follow all moves, so both lines of product 1 show its final stock of 8. The
        // batch is compared with this order; writing each line right after its move would give
        // other figures.
        for (const auto& h : historicos)
            dao->AtualizaHistoricoEstoque(h.codProd, h.historico, false, local);
        QList<MovimentoEstoque> movs;
        for (auto m : movimentos)
            movs.append({m.codProd + 100, m.qtdeFisico});
        QList<HistoricoEstoque> hists;
        for (auto h : historicos)
            hists.append({h.codProd + 100, h.historico});
        dao->AtualizarEstoqueLote(movs, hists, local > 0, local);
        modulo->trabalho().Commit();
        // Puts stock, history and location quantity of one product into a single text, with "null"
        // and "-" as marks, since a null would otherwise turn the whole text into null.
        const QString um = QStringLiteral(
            R"(select coalesce(trim_scale(p."ESTOQUE")::text, 'null') || '|' || coalesce(p."HIST_ESTOQUE", 'null') )"
            R"(|| '|' || coalesce((select trim_scale("QTDE")::text from "ESTOQUE_PRODUTO" e where )"
            R"(e."ID_PRODUTO" = p."CODPROD"), '-') from "CADPROD" p where "CODPROD" = %1)");
        for (int p = 1; p <= 4; ++p) {
            const QString sozinho = ler(um.arg(p)).toString();
            EXPECT_EQ(ler(um.arg(p + 100)).toString(), sozinho) << p;
            // If neither product were found, two empty texts would compare equal, so an empty one
            // must fail.
            EXPECT_FALSE(sozinho.isEmpty());
        }
        // Ties the comparison to a known value, 10 - 3 + 1 = 8, so the two ways cannot agree on a
        // wrong result.
        EXPECT_TRUE(ler(um.arg(1)).toString().startsWith(QStringLiteral("8|.01/02/2026")));
    }
    // Nothing to do is no statement; a quantity that is not plain decimal text is refused.
    dao->AtualizarEstoqueLote({}, {}, true, 1);
    // Exponents, a decimal comma, infinity, an empty text and trailing SQL are all refused with
    // EValorNaoPermitido. A caller holding operator input has to bring it to a plain decimal point
    // first.
    for (const char* q : {"1e3", "2,5", "inf", "", "1.5; drop table x"})
        EXPECT_THROW(dao->AtualizarEstoqueLote({{1, QString::fromLatin1(q)}}, {}, false, 0),
                     EValorNaoPermitido)
            << q;
}

TEST_F(DaoProdutoTest, LogRowTakesTheOperatorsTextsAsNumbersAndATimestamp) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE") VALUES (7, 8.5))"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "ESTOQUE_PRODUTO" ("ID_ESTOQUE_LOCALIDADE", "ID_PRODUTO", "QTDE") )"
                       R"(VALUES (1, 7, 1.75))"));
    // The texts are in the operator's format: the day comes first, so 05/02 is the fifth of
    // February, and the decimals use a comma. The last two, 3,00 and 9,75, are the quantities
    // before the move at the location and in the main stock.
    dao->AtualizarLogProduto({QStringLiteral("05/02/2026 14:30:15"), QStringLiteral("ANA"),
                              QStringLiteral("2"), QStringLiteral("CONSIGNADO"), QStringLiteral("31"),
                              QStringLiteral("1"), QStringLiteral("1,25"), QStringLiteral("3,00"),
                              QStringLiteral("9,75")},
                             7, true);
    // The current quantities 1.75 and 8.5 were not passed in; they are read from the stock tables
    // when the row is written. concat_ws skips nulls, so a column left empty would shorten the
    // text and fail the comparison.
    EXPECT_EQ(ler(QStringLiteral(
                      "select concat_ws('|', data, operador, tipo_crud, origem, id_origem, "
                      "id_estoque_localidade, trim_scale(qtde), trim_scale(qtde_estoque_localidade), "
                      "trim_scale(qtde_estoque_principal), trim_scale(qtde_estoque_anterior_localidade), "
                      "trim_scale(qtde_estoque_anterior_principal), id_produto) from log_produto"))
                  .toString(),
              QStringLiteral("2026-02-05 14:30:15|ANA|2|CONSIGNADO|31|1|1.25|1.75|8.5|3|9.75|7"));
    EXPECT_EQ(ler(QStringLiteral("select data_type from information_schema.columns where table_name = "
                                 "'log_produto' and column_name = 'data'"))
                  .toString(),
              QStringLiteral("timestamp without time zone"));
    // A date the operator could not have meant is refused before anything is written.
    EXPECT_THROW(dao->AtualizarLogProduto({QStringLiteral("31/02/2026"),
                                           {},
                                           QStringLiteral("0"),
                                           {},
                                           QStringLiteral("1"),
                                           QStringLiteral("0"),
                                           QStringLiteral("1"),
                                           QStringLiteral("0"),
                                           QStringLiteral("0")},
                                          7, true),
                 EValorNaoPermitido);
    // Still just the row from the first call, so the refused date left nothing behind.
    EXPECT_EQ(ler(QStringLiteral("select count(*) from log_produto")).toInt(), 1);
}

// The committing operations commit what they wrote themselves, never another screen's pending edit.
TEST_F(DaoProdutoTest, CommittingOperationsLeaveOtherPendingEditsAlone) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE") VALUES (7, 4))"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD_COMP" ("CODPROD_COMP", "CODPROD_ACAB", "CODPROD_SUPR", )"
                       R"("N_ITEM") VALUES (3, 9, 7, 1))"));
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD_COMP_SUB" ("CODPROD_COMP_SUB", "CODPROD_SUPR", "N_ITEM") )"
                       R"(VALUES (4, 3, 1))"));
    // This workstation's batch goes; another workstation's stays.
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "AUX_ETIQUETA" ("CODPROD", "ESTACAO") VALUES (7, '%1'), (7, '%1'), )"
                       R"((8, 'outra'))")
            .arg(talvex::registers::EstacaoEtiquetas()));
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    // The hex text expected below therefore has all eight bytes.
    QByteArray png("\x89PNG\r\n\x00\x01", 8);
    QBuffer imagem(&png);
    imagem.open(QIODevice::ReadOnly);
    // Each case has an operation that commits by itself, a query for what it wrote and the
    // expected text. For the labels, both rows of this workstation go and code 8 of the other one
    // stays. The history and log calls commit because their flag is true.
    const struct {
        const char* nome;
        std::function<void()> operacao;
        const char* consulta;
        const char* esperado;
    } casos[] = {
        {"labels", [&] { dao->DeletarEtiquetas(); },
         R"(select string_agg("CODPROD"::text, ',') from "AUX_ETIQUETA")", "8"},
        {"image", [&] { dao->AtualizarImagem(QStringLiteral("7"), imagem); },
         R"(select encode("IMAGEM", 'hex') from "CADPROD")", "89504e470d0a0001"},
        {"composition", [&] { dao->AtualizarQuantidadeValorVendaComposicao(3, 2.5, 19.9); },
         R"(select "QTDE_UNIT" || '|' || "VALOR_VENDA" from "CADPROD_COMP")", "2.5|19.9"},
        {"sub-composition", [&] { dao->AtualizarQuantidadeSubComposicao(4, 1.5); },
         R"(select "QTDE_UNIT" from "CADPROD_COMP_SUB")", "1.5"},
        {"history", [&] { dao->AtualizaHistoricoEstoque(7, QStringLiteral("x"), true, 0); },
         R"(select "HIST_ESTOQUE" from "CADPROD")", ".x  ESTOQUE PRINCIPAL: 4\r\n"},
        {"log",
         [&] {
             dao->AtualizarLogProduto({QStringLiteral("01/01/2026 08:00"), QStringLiteral("ANA"),
                                       QStringLiteral("0"), QStringLiteral("OS"), QStringLiteral("5"),
                                       QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                       QStringLiteral("4")},
                                      7, true);
         },
         "select count(*) from log_produto", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Stands for another screen's unsaved edit on the working connection. If an operation
        // committed through that connection, this row would be saved along with it.
        modulo->trabalho().ExecSQL(
            QStringLiteral(R"(INSERT INTO "CADGRUPO" ("CODGRUPO", "DESCRICAO") VALUES (1, 'pendente'))"));
        c.operacao();
        // The operation's result is already visible outside the working transaction, while the
        // group row is not, so the commit took place in a transaction of its own.
        EXPECT_EQ(ler(QString::fromUtf8(c.consulta)).toString(), QString::fromUtf8(c.esperado));
        EXPECT_EQ(ler(QStringLiteral(R"(select count(*) from "CADGRUPO")")).toInt(), 0);
        // The pending edit must also survive: a rollback inside the operation would leave the
        // group count at 0 too, but would end this transaction.
        EXPECT_TRUE(modulo->trabalho().InTransaction());
        // Drops the pending group, so the next case can insert code 1 again.
        modulo->trabalho().Rollback();
    }
}

TEST_F(DaoProdutoTest, PricesPerStateNameOnlyTheStatesColumns) {
    // Each column has a different value, so the number returned tells which one was read. The
    // columns without a suffix are the ones used for SP.
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "VALORF", "VALORFV", "VALORF_RJ", )"
                              R"("VALORFV_RJ", "ALIQICMS", "ALIQ_ICMS_RJ", "ALIQIPI") VALUES )"
                              R"((7, 10, 11.115, 12, 2.125, 18, 20, 5))"));
    const auto valor = [&](const char* uf, const char* unidade, TTipoValor tipo = TTipoValor::vVista) {
        return dao->ObterValorPorUF(QStringLiteral("7"), QString::fromLatin1(uf),
                                    QString::fromLatin1(unidade), tipo);
    };
    EXPECT_DOUBLE_EQ(valor("RJ", "CX"), 2.12); // VALORFV_RJ, a half rounded to even
    // The even neighbour lies above this time: 11.115 becomes 11.12, whereas 2.125 went down to
    // 2.12. The unit CX reads VALORFV and UN reads VALORF.
    EXPECT_DOUBLE_EQ(valor("SP", "CX"), 11.12);
    EXPECT_DOUBLE_EQ(valor("RJ", "UN"), 12);
    EXPECT_DOUBLE_EQ(valor("SP", "UN", TTipoValor::pICMS), 18);
    EXPECT_DOUBLE_EQ(valor("RJ", "UN", TTipoValor::pICMS), 20);
    // The state selects a column, and a column name cannot be passed as a bound value, so anything
    // but a known state in capitals has to be refused before the SQL is run. Even "rj" is turned
    // down.
    for (const char* uf : {"", "XX", "rj", "RJ\" , \"VALOR", "SP'; DELETE FROM \"CADPROD\"; --"})
        EXPECT_THROW(valor(uf, "UN"), EValorNaoPermitido) << uf;
    EXPECT_THROW(dao->ObterValoresPorUF(QStringLiteral("7"), QStringLiteral("ZZ"), QStringLiteral("UN")),
                 EValorNaoPermitido);

    // The list reader takes an empty state as the home state.
    dao->ObterValoresPorUF(QStringLiteral("7"), QString(), QStringLiteral("UN"));
    EXPECT_DOUBLE_EQ(modulo->dados().ZQProduto->FieldByName(QStringLiteral("valor")).AsFloat(), 10);
    EXPECT_DOUBLE_EQ(modulo->dados().ZQProduto->FieldByName(QStringLiteral("icms")).AsFloat(), 18);
    EXPECT_DOUBLE_EQ(modulo->dados().ZQProduto->FieldByName(QStringLiteral("ALIQIPI")).AsFloat(), 5);
    dao->ObterValoresPorUF(QStringLiteral("7"), QStringLiteral("RJ"), QStringLiteral("CX"));
    // The list reader returns the stored 2.125, while ObterValorPorUF rounds the same column to
    // 2.12.
    EXPECT_DOUBLE_EQ(modulo->dados().ZQProduto->FieldByName(QStringLiteral("valor")).AsFloat(), 2.125);
    // A code that is not a number is the database's error.
    EXPECT_THROW(
        dao->ObterValorPorUF(QStringLiteral("7a"), QStringLiteral("SP"), QString(), TTipoValor::vVista),
        EDatabaseError);
}

TEST_F(DaoProdutoTest, ConditionalPriceUpdatesAndRates) {
    // Product 1 has all it needs, product 2 has no cost and product 3 has no margins. The last two
    // start with prices of 1 or 0, so an unwanted update would be seen.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("CODPROD", "VALOR", "VALORF", "VALORFV", "VALOR_CUSTO_MEDIO", )"
        R"("PERCENT_LUCRO_MIN", "PERCENT_LUCRO_MAX", "ALIQIPI", "ICMS_ST_CONVERSAO") VALUES )"
        R"((1, 10, 1, 1, 10, 50, 40, 10, 5), (2, 0, 1, 1, 0, 50, 20, 10, 5), (3, 10, 1, 0, 10, 0, 0, 0, 0))"));
    for (int cod : {1, 2, 3}) {
        dao->AtualizarValorVendaPrazo(cod);
        dao->AtualizarValorVenda(cod);
        dao->AtualizaCustoMedioReal(cod);
    }
    // Both negative rates are stored as 0, and the 4 between them is kept as given.
    dao->AtualizaAliquotas(3, -2, 4, -0.01);
    modulo->trabalho().Commit();
    const QString linhas =
        ler(QStringLiteral(R"(select string_agg(concat_ws('|', "VALORFV", "VALORF", "VALOR_CUSTO_REAL", )"
                           R"("ALIQIPI", "ICMS_ST_CONVERSAO", "ALIQICMS"), ',' order by "CODPROD") )"
                           R"(from "CADPROD")"))
            .toString();
    // Only a positive cost and margin recompute a price; a negative rate is stored as 0.
    EXPECT_EQ(linhas, QStringLiteral("15|14|11.5|10|5,1|1|10|5,0|1|10|0|4|0"));
    // Replaces the 14 just checked in VALORF, so it has to run after that text was read.
    dao->AtualizarValorVendaDescontoPrazo(1);
    modulo->trabalho().Commit();
    EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "VALORF" from "CADPROD" where "CODPROD" = 1)")).toDouble(),
                     9);
}

} // namespace

namespace {

TEST_F(DaoProdutoTest, TypedTextSearchAndSupplierDataFill) {
    // 7891 is the barcode of product 12 and also the code and supplier reference of the other
    // product, so one typed number can reach both. The NCM of product 12 is two blanks, which must
    // count as empty.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "COD_BARRA", "COD_BARRA_VENDA", "REFERENCIA", )"
        R"("REF_CODFORN", "NCM", "VALORF", "PROD_INATIVO") VALUES (12, 'CAFÉ', '7891', 'V12', 'R-7', 'F-1', '  ', )"
        R"(10.125, false), (7891, 'CHA', NULL, NULL, NULL, '7891', '09021000', 3, true))"));
    const auto achados = [&](const char* texto, const char* filtro) {
        dao->ConsultarPorID(QString::fromUtf8(texto), QString::fromLatin1(filtro));
        QStringList r;
        TDBQuery& q = *modulo->dados().ZQProduto;
        for (q.First(); !q.Eof(); q.Next())
            r << q.FieldByName(QStringLiteral("CODPROD")).AsString();
        // The codes are sorted as text, so these checks do not depend on the order of the query.
        r.sort();
        return r.join(u',');
    };
    // The digits are taken out of the typed text and read as a number, so PROD-0012 finds 12.
    EXPECT_EQ(achados("PROD-0012", "codigoID"), QStringLiteral("12"));
    EXPECT_EQ(achados("7891", "codigo"), QStringLiteral("12,7891")); // the code, or the barcode
    EXPECT_EQ(achados("CAFÉ", "descricao"), QStringLiteral("12"));
    EXPECT_EQ(achados("' or ''='", "descricao"), QString());
    dao->BuscaPorReferencia = true;
    EXPECT_EQ(achados("R-7", "codigo"), QStringLiteral("12"));
    // With the reference search on, neither code nor barcode is looked at, and 7891 finds nothing.
    EXPECT_EQ(achados("7891", "codigo"), QString());
    dao->BuscaPorReferencia = false;
    dao->BuscaPorRefFornecedor = true;
    // The supplier reference is added to the usual search and does not replace it: product 12,
    // whose own reference is F-1, is still found by its barcode.
    EXPECT_EQ(achados("7891", "codigo"), QStringLiteral("12,7891"));

    dao->ConsultarPorDescricao(QStringLiteral("CAF%"));
    EXPECT_EQ(modulo->dados().ZQProduto->RecordCount(), 1); // accents and inactive products left out
    EXPECT_DOUBLE_EQ(dao->ObterValor(12, TTipoValor::vVista).toDouble(), 10.12);
    EXPECT_EQ(dao->ObterValor(12, TTipoValor::xProd).toString(), QStringLiteral("CAFÉ"));
    // A value that was never filled in comes back as an invalid QVariant, which a caller must tell
    // apart from 0.
    EXPECT_FALSE(dao->ObterValor(12, TTipoValor::pIVA).isValid());

    // An empty NCM is filled; a barcode already there is kept.
    dao->AtualizarNCM_BARRA(QStringLiteral("12"), QStringLiteral("09011110"), QStringLiteral("000"));
    // Here the NCM is already set and must stay 09021000, and an empty barcode leaves the missing
    // one empty.
    dao->AtualizarNCM_BARRA(QStringLiteral("7891"), QStringLiteral("11111111"), QString());
    EXPECT_EQ(dao->ObterNCM(QStringLiteral("12")), QStringLiteral("09011110"));
    EXPECT_EQ(dao->ObterCEAN(QStringLiteral("12")), QStringLiteral("7891"));
    EXPECT_EQ(dao->ObterNCM(QStringLiteral("7891")), QStringLiteral("09021000"));
    EXPECT_TRUE(dao->ObterCEAN(QStringLiteral("7891")).isEmpty());
    // The column is chosen by name, so a column that is not a permitted date is refused.
    EXPECT_THROW(dao->AtualizarData(12, QStringLiteral("DESCRICAO"), QStringLiteral("01/01/2026")),
                 EValorNaoPermitido);
    // The fills were not committed; the reads above saw them from within the same transaction.
    modulo->trabalho().Rollback();
}

} // namespace

namespace {

TEST_F(DaoProdutoTest, CompositionMovesEachComponentByItsQuantity) {
    s_db->exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE") VALUES (1, 0), (2, 10), (3, 1))"));
    // One unit of product 1 takes 0.5 of product 2 and 2 of product 3. The line of product 9 also
    // uses product 3 and must not be counted.
    s_db->exec(QStringLiteral(
        R"(INSERT INTO "CADPROD_COMP" ("CODPROD_ACAB", "CODPROD_SUPR", "QTDE_UNIT", "N_ITEM") )"
        R"(VALUES (1, 2, 0.5, 1), (1, 3, 2, 2), (9, 3, 7, 1))"));
    // The sign gives the direction: -4 units change product 2 by -4 * 0.5, from 10 to 8, and
    // product 3 by -4 * 2, from 1 to -7. The finished product itself stays at 0.
    dao->AtualizaEstoqueComposicao(1, -4);
    modulo->trabalho().Commit();
    EXPECT_EQ(ler(QStringLiteral(R"(select string_agg(trim_scale("ESTOQUE")::text, ',' order by "CODPROD") )"
                                 R"(from "CADPROD")"))
                  .toString(),
              QStringLiteral("0,8,-7"));
    // Gives the highest item number in use for the product, not the next free one.
    EXPECT_EQ(dao->RecuperarUltimoNumeroItemComposicao(1), 2);
}

} // namespace

namespace {

// The log of a move commits by itself while the move waits for the caller's document, and shows the
// quantities after that move.
TEST_F(DaoProdutoTest, CommittedLogShowsTheCallersPendingMove) {
    s_db->exec(QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "ESTOQUE") VALUES (7, 4))"));
    // Left uncommitted on purpose: within this transaction the main stock is 4 - 2.5 = 1.5 and the
    // new location row holds -2.5.
    dao->AtualizarEstoque(7, 2.5, 0, TTipoOperacao::opSubtrai, TOrigemOperacao::orEntradaOuSaida, true, 1);
    dao->AtualizarLogProduto({QStringLiteral("01/01/2026 08:00"), QStringLiteral("ANA"), QStringLiteral("0"),
                              QStringLiteral("OS"), QStringLiteral("5"), QStringLiteral("1"),
                              QStringLiteral("2,5"), QStringLiteral("0"), QStringLiteral("4")},
                             7, true);
    // The log row is already committed and yet holds the pending figures. They have to be read on
    // the caller's connection, since any other session would still find 4 and no location row.
    EXPECT_EQ(ler(QStringLiteral("select trim_scale(qtde_estoque_localidade) || '|' || "
                                 "trim_scale(qtde_estoque_principal) from log_produto"))
                  .toString(),
              QStringLiteral("-2.5|1.5"));
    // Still the old stock from outside, so saving the log did not commit the move with it.
    EXPECT_DOUBLE_EQ(ler(QStringLiteral(R"(select "ESTOQUE" from "CADPROD")")).toDouble(), 4);
    modulo->trabalho().Rollback();
}

} // namespace
