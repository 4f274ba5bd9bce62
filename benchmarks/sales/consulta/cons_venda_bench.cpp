// The sales desk's search over 200,000 sales of 2,000 customers in 50 cities (two items each), against the
// cluster of scripts/test-db: by customer name alone, by name and a 30-day period, and by name, period and
// product. Each run builds the statement, opens the list, totals it and loads the first sale's items. The
// desk's first open (every sale listed, the first page on screen) stands beside psql of the same statement.
#include "bench_mode.h"
#include "platform/db/query.h"
#include "platform/ui/db_model.h"
#include "psql_peer.h"
#include "sales/cons_venda.h"
#include "tests/registers/dm_fixture.h"

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;

void BM_PesquisarSaidas(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::sales::ConsVendaDados mesa(modulo.dados());
    mesa.Filtros.NomeOuCidade = QStringLiteral("CLIENTE 0123");
    if (state.range(0) >= 1) {
        mesa.Filtros.DataInicial = QDate(2026, 6, 1);
        mesa.Filtros.DataFinal = QDate(2026, 6, 30);
    }
    if (state.range(0) >= 2)
        mesa.Filtros.Produto = QStringLiteral("PRODUTO 1");
    for (auto _ : state)
        mesa.Pesquisar();
    state.counters["linhas"] = mesa.TotalRegistros();
}

// The desk's list bound to a grid on screen.
struct MesaNaTela {
    talvex::test::ModuloNoBanco modulo{*g_db};
    talvex::sales::ConsVendaDados mesa{modulo.dados()};
    TDataSetModel modelo;
    QTableView grade;
    MesaNaTela() {
        modelo.SetDataSource(&mesa.FonteLista());
        grade.setModel(&modelo);
        grade.resize(1300, 500);
        grade.show();
    }
};

// The first open as the screen makes it: no filter, every sale listed into the bound grid on screen.
// Argument 1: the desk's own pages; 0: every sale made a record at once, as the list did before it was
// paged.
void BM_AbrirTodasNaGrade(benchmark::State& state) {
    MesaNaTela t;
    if (state.range(0) == 0)
        t.mesa.Lista().PageSize = 0;
    for (auto _ : state) {
        t.mesa.Pesquisar();
        QCoreApplication::processEvents();
    }
    state.counters["linhas"] = t.mesa.TotalRegistros();
}
BENCHMARK(BM_AbrirTodasNaGrade)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The open, then the grid taken to its last row: every sale becomes a record on the way.
void BM_AbrirERolarAteOFim(benchmark::State& state) {
    MesaNaTela t;
    for (auto _ : state) {
        t.mesa.Pesquisar();
        QCoreApplication::processEvents();
        t.grade.scrollToBottom();
        QCoreApplication::processEvents();
    }
    state.counters["linhas"] = t.mesa.Lista().FetchedCount();
}
BENCHMARK(BM_AbrirERolarAteOFim)->Unit(benchmark::kMillisecond);

// The peer: psql of the same statement with the same values.
void BM_PsqlTodas(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::sales::ConsVendaDados mesa(modulo.dados());
    const talvex::sales::ComandoConsVenda c = talvex::sales::SqlListaConsVenda(mesa.Filtros);
    for (auto _ : state) {
        const double segundos = talvex::bench::psqlSeconds(*g_db, c.SQL, c.Params);
        if (segundos < 0)
            state.SkipWithError("psql failed");
        state.SetIterationTime(std::max(segundos, 0.0));
    }
}
BENCHMARK(BM_PsqlTodas)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// 0: name; 1: name and period; 2: name, period and product.
BENCHMARK(BM_PesquisarSaidas)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(talvex::bench::iterations(10));

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-consvenda"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") )"
                           R"(SELECT g, 'CIDADE ' || g, 'SP' FROM generate_series(1, 50) g)"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'), (2, 'BETO'))"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") )"
        R"(SELECT g, 'CLIENTE ' || lpad(g::text, 4, '0'), 'CLIENTE ' || lpad(g::text, 4, '0') )"
        R"(FROM generate_series(1, 2000) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "CODCIDADE", "DATA", "TOTAL", "DELETADO") )"
        R"(SELECT g, 1 + g % 2000, 1 + g % 2, 1 + g % 50, timestamp '2026-01-01' + (g % 365) * interval '1 day', )"
        R"(g % 1000, false FROM generate_series(1, 200000) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "DESC_ITEM", "TIPO_VENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO") )"
        R"(SELECT g, 'PRODUTO ' || ((g + k) % 300), 'Venda', 1, 10 FROM generate_series(1, 200000) g, )"
        R"(generate_series(0, 1) k)"));
    db.exec(QStringLiteral(R"(ANALYZE)"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
