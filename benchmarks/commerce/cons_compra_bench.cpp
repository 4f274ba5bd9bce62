// The purchase desk's two search boxes over 200,000 purchases of 2,000 suppliers with 1,000,000 items of 500
// products, against the cluster of scripts/test-db: a keystroke in "Pesquisar por Nome / nº NFe:" (the list
// and the first purchase's items) and in "Pesquisar por Produto:" (the items found and their purchase).
// Each beside its peer in alternating blocks of the same run: the desk's two statements with the same values
// through bare libpq on a kept connection, every row fetched.
#include "alternado.h"
#include "bench_mode.h"
#include "commerce/purchases/cons_compra.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "tests/registers/dm_fixture.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;

using talvex::commerce::ComandoConsCompra;

using talvex::bench::segundos;

// The two statements in turn, each with its own values.
double par(talvex::bench::LibpqPeer& peer, const ComandoConsCompra& a, const ComandoConsCompra& b) {
    const double x = peer.seconds({a.SQL}, a.Params);
    const double y = x < 0 ? -1 : peer.seconds({b.SQL}, b.Params);
    return y < 0 ? -1 : x + y;
}

// 0: a supplier's name; 1: a number (name, supplier NF-e or own NF-e).
void BM_PesquisarNome(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::commerce::ConsCompraDados mesa(modulo.trabalho());
    mesa.Filtros.Nome = state.range(0) == 0 ? QStringLiteral("FORNECEDOR 012") : QStringLiteral("12345");
    mesa.Filtros.DataInicial = QDate(2025, 1, 1);
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state, [&] { return segundos([&] { mesa.Pesquisar(); }); },
        [&] {
            // The list, then the items of the purchase the desk shows first.
            return par(peer, talvex::commerce::SqlListaConsCompra(mesa.Filtros),
                       talvex::commerce::SqlItensConsCompra(mesa.CodCompraAtual()));
        });
    state.counters["linhas"] = mesa.Lista().FetchedCount();
}
BENCHMARK(BM_PesquisarNome)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(10));

// 0: a description; 1: a product code.
void BM_PesquisarProduto(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::commerce::ConsCompraDados mesa(modulo.trabalho());
    mesa.Filtros.Produto = state.range(0) == 0 ? QStringLiteral("PRODUTO 04") : QStringLiteral("123");
    mesa.Filtros.Codigo = state.range(0) == 1;
    mesa.Filtros.DataInicial = QDate(2025, 1, 1);
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state, [&] { return segundos([&] { mesa.PesquisarProduto(); }); },
        [&] {
            // The items found, then the list of the purchase of the first item.
            talvex::commerce::FiltrosConsCompra compra;
            compra.CodCompra = mesa.CodCompraAtual();
            return par(peer, talvex::commerce::SqlProdutoConsCompra(mesa.Filtros),
                       talvex::commerce::SqlListaConsCompra(compra));
        });
    state.counters["itens"] = mesa.Itens().FetchedCount();
}
BENCHMARK(BM_PesquisarProduto)
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(10));

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-conscompra"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC") )"
        R"(SELECT g, 'FORNECEDOR ' || lpad(g::text, 4, '0'), 'FORNECEDOR ' || lpad(g::text, 4, '0') )"
        R"(FROM generate_series(1, 2000) g)"));
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") )"
                       R"(SELECT g, 'PRODUTO ' || lpad(g::text, 3, '0') FROM generate_series(1, 500) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "COMPRAS" ("CODCOMPRA", "CODFORN", "DATA", "DATANF", "N_PED_FORN", "NF", "TOTAL") )"
        R"(SELECT g, 1 + g % 2000, timestamp '2025-01-01' + (g % 700) * interval '1 day', )"
        R"(timestamp '2025-01-01' + (g % 700) * interval '1 day', g::text, CASE WHEN g % 3 = 0 THEN g::text END, )"
        R"(g % 1000 FROM generate_series(1, 200000) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "ITEMCOMPRA" ("CODCOMPRA", "CODPROD", "ITEMCOM_QTDE", "ITEMCOM_PRECO") )"
        R"(SELECT g, 1 + (g * 7 + k) % 500, 1, 10 FROM generate_series(1, 200000) g, )"
        R"(generate_series(0, 4) k)"));
    db.exec(QStringLiteral(R"(ANALYZE)"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
