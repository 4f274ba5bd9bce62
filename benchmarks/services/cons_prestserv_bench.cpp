// The service-order list over 100,000 orders of 2,000 customers, against the cluster of scripts/test-db: the
// screen's first open (every order, no filter) beside psql of the same statement, in alternating blocks of
// one run. Argument 1: the list's own pages; 0: every order made a record at once, as before it was paged.
// And the paged list over 1,000,000 orders, opened (third argument 0) and taken to its last row (1), beside
// psql of the same statement.
#include "alternado.h"
#include "bench_mode.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "services/cons_prestserv.h"
#include "tests/registers/dm_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

talvex::test::TestDatabase* g_db = nullptr;
std::unique_ptr<talvex::test::TestDatabase> g_milhao;

// `ordens` orders of 2,000 customers, a quarter of them finished.
void semear(talvex::test::TestDatabase& db, int ordens) {
    db.exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'))"));
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "BLOQUEADO") )"
                       R"(SELECT g, 'CLIENTE ' || g, 'RAZAO ' || g, false FROM generate_series(1, 2000) g)"));
    db.exec(
        QStringLiteral(
            R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO", "STATUS", "TOTALVENDA", )"
            R"("TOTALSERV", "DESCVALOR", "ACRESCIMO", "ACRESCIMO_P") SELECT g, 1 + g % 2000, 1, )"
            R"(timestamp '2026-01-01' + (g % 365) * interval '1 day', CASE WHEN g % 4 = 0 THEN 'FINALIZADO' )"
            R"(ELSE 'EM ABERTO' END, g % 500, g % 90, 0, 0, 0 FROM generate_series(1, %1) g)")
            .arg(ordens));
    db.exec(QStringLiteral(R"(ANALYZE)"));
}

// The list's first open (and, when `ultima`, its last row) beside psql of the statement.
void listaAoLadoDoPsql(benchmark::State& state, talvex::test::TestDatabase& db, bool paginas, bool ultima) {
    talvex::test::ModuloNoBanco modulo(db);
    talvex::services::ConsPrestServDados lista(modulo.trabalho(), 1);
    if (!paginas)
        lista.ZQuery1().PageSize = 0;
    const talvex::services::ComandoConsServ c = talvex::services::SqlListaConsServ(lista.Filtros);
    int feitas = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            lista.Pesquisar();
            if (ultima)
                lista.ZQuery1().Last();
            benchmark::DoNotOptimize(lista.ZQuery1().RecordCount());
            const double s = t.nsecsElapsed() / 1e9;
            feitas = lista.ZQuery1().FetchedCount();
            return s;
        },
        [&] { return talvex::bench::psqlSeconds(db, c.SQL, c.Params); });
    state.counters["linhas"] = lista.ZQuery1().RecordCount();
    state.counters["linhas_feitas"] = feitas;
    modulo.trabalho().Rollback();
}

void BM_ListaOrdens100kAoLadoDoPsql(benchmark::State& state) {
    listaAoLadoDoPsql(state, *g_db, state.range(0) == 1, false);
}
// Both lists' figures: milliseconds of the program's own clock.
void emMilissegundos(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->UseManualTime();
}

BENCHMARK(BM_ListaOrdens100kAoLadoDoPsql)
    ->Arg(1)
    ->Arg(0)
    ->Apply(emMilissegundos)
    ->Iterations(talvex::bench::iterations(9));

// Argument 0: the open; 1: the open, then the last row. The orders are made on first use, in a database of
// their own (a few thousand in the smoke pass).
void BM_ListaOrdens1MAoLadoDoPsql(benchmark::State& state) {
    if (!g_milhao) {
        g_milhao = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("bench-consserv-1m"));
        if (g_milhao->isValid())
            semear(*g_milhao, talvex::bench::smoke() ? 5000 : 1000000);
    }
    if (!g_milhao->isValid()) {
        state.SkipWithError("the database of a million orders could not be made");
        return;
    }
    listaAoLadoDoPsql(state, *g_milhao, true, state.range(0) == 1);
}
BENCHMARK(BM_ListaOrdens1MAoLadoDoPsql)
    ->Arg(0)
    ->Arg(1)
    ->Apply(emMilissegundos)
    ->Iterations(talvex::bench::iterations(5));

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-consserv"));
    if (!db.isValid())
        return 1;
    semear(db, 100000);
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_milhao.reset();
    g_db = nullptr;
    return 0;
}
