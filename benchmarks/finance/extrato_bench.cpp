// Opening the statement of an account with 20,000 entries (running balance included), against the cluster
// of scripts/test-db, beside its peer in alternating blocks of the same run: the statement the screen ran
// (its text and values taken from its query) and the account's balances through bare libpq on a kept
// connection, every row fetched.
#include "alternado.h"
#include "finance/extrato.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "test_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;
int g_conta = 0;

std::unique_ptr<TDBConnection> connect() {
    auto c = std::make_unique<TDBConnection>();
    c->HostName = g_db->server().host;
    c->Port = g_db->server().port;
    c->User = g_db->server().user;
    c->Password = g_db->server().password;
    c->Database = g_db->name();
    c->Connect();
    return c;
}

// The program's step, then its list's own statement (and the balances when `saldos`) through the peer.
void alternar(benchmark::State& state, talvex::finance::ExtratoConta& extrato, bool saldos) {
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            extrato.ConsultarExtrato();
            benchmark::DoNotOptimize(extrato.Itens().RecordCount());
            if (saldos)
                benchmark::DoNotOptimize(extrato.AtualizarSaldos().Total);
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] {
            TDBQuery& q = extrato.Itens();
            const double lista = peer.seconds({q.SQL.Text()}, talvex::bench::paramValues(q.Params()));
            if (!saldos || lista < 0)
                return lista;
            const double s =
                peer.seconds({QStringLiteral(R"(select "SALDODISP" as disp, "VALORPROV" as prov, )"
                                             R"("SALDOTOTAL" as total from "CADCC" where "CODCC" = :codcc)")},
                             {{QStringLiteral("codcc"), extrato.CodCC}});
            return s < 0 ? s : lista + s;
        });
    state.counters["linhas"] = extrato.Itens().RecordCount();
}

void BM_ExtratoConta20k(benchmark::State& state) {
    auto c = connect();
    talvex::finance::ExtratoConta extrato(*c, QStringLiteral("BENCH"));
    extrato.CodCC = g_conta;
    alternar(state, extrato, true);
    c->Rollback();
}

// With a start date the rows shown shrink, the running balance still runs over every entry.
void BM_ExtratoConta20kUltimoMes(benchmark::State& state) {
    auto c = connect();
    talvex::finance::ExtratoConta extrato(*c, QStringLiteral("BENCH"));
    extrato.CodCC = g_conta;
    extrato.DataInicial = QStringLiteral("01/12/2025");
    alternar(state, extrato, false);
    c->Rollback();
}

} // namespace

BENCHMARK(BM_ExtratoConta20k)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ExtratoConta20kUltimoMes)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench_finance"));
    if (!db.isValid())
        return 1;
    g_db = &db;
    auto c = connect();
    g_conta = c->ExecSQLScalar(
                   QStringLiteral(R"(insert into "CADCC" ("TITULAR") values ('BENCH') returning "CODCC")"))
                  .toInt();
    c->ExecSQL(
        QStringLiteral(
            R"(insert into "ITEMCC" ("CODCC", "DATAEMISSAO", "DATAVCTO", "DESCRICAO", "VALOR", "COMPENSACAO") )"
            R"(select :cc, t, t, 'LANCAMENTO ' || g, ((g % 97) - 40) * 1.25, case when g % 5 = 0 then 'N' )"
            R"(else 'S' end from generate_series(1, 20000) g, lateral (select timestamp '2024-01-01' + )"
            R"(g * interval '53 minutes') d(t))"),
        {{QStringLiteral("cc"), g_conta}});
    c->Commit();
    c.reset();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
