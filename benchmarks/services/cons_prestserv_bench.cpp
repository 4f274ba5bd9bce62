// The service-order list over 100,000 orders of 2,000 customers, against the cluster of scripts/test-db: the
// screen's first open (every order, no filter) beside psql of the same statement, in alternating blocks of
// one run. Argument 1: the list's own pages; 0: every order made a record at once, as before it was paged.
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

namespace {

talvex::test::TestDatabase* g_db = nullptr;

void BM_ListaOrdens100kAoLadoDoPsql(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::services::ConsPrestServDados lista(modulo.trabalho(), 1);
    if (state.range(0) == 0)
        lista.ZQuery1().PageSize = 0;
    const talvex::services::ComandoConsServ c = talvex::services::SqlListaConsServ(lista.Filtros);
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            lista.Pesquisar();
            benchmark::DoNotOptimize(lista.ZQuery1().RecordCount());
            return t.nsecsElapsed() / 1e9;
        },
        [&] { return talvex::bench::psqlSeconds(*g_db, c.SQL, c.Params); });
    state.counters["linhas"] = lista.ZQuery1().RecordCount();
    modulo.trabalho().Rollback();
}
BENCHMARK(BM_ListaOrdens100kAoLadoDoPsql)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(9));

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-consserv"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") VALUES (1, 'ANA'))"));
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "BLOQUEADO") )"
                       R"(SELECT g, 'CLIENTE ' || g, 'RAZAO ' || g, false FROM generate_series(1, 2000) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "CODVEND", "DATAEMISSAO", "STATUS", "TOTALVENDA", )"
        R"("TOTALSERV", "DESCVALOR", "ACRESCIMO", "ACRESCIMO_P") SELECT g, 1 + g % 2000, 1, )"
        R"(timestamp '2026-01-01' + (g % 365) * interval '1 day', CASE WHEN g % 4 = 0 THEN 'FINALIZADO' )"
        R"(ELSE 'EM ABERTO' END, g % 500, g % 90, 0, 0, 0 FROM generate_series(1, 100000) g)"));
    db.exec(QStringLiteral(R"(ANALYZE)"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
