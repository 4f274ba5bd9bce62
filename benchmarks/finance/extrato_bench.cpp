// Opening the statement of an account with 20,000 entries (running balance included), against the cluster
// of scripts/test-db.
#include "finance/extrato.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "test_db.h"

#include <QCoreApplication>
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

void BM_ExtratoConta20k(benchmark::State& state) {
    auto c = connect();
    talvex::finance::ExtratoConta extrato(*c, QStringLiteral("BENCH"));
    extrato.CodCC = g_conta;
    for (auto _ : state) {
        extrato.ConsultarExtrato();
        benchmark::DoNotOptimize(extrato.Itens().RecordCount());
        benchmark::DoNotOptimize(extrato.AtualizarSaldos().Total);
    }
    c->Rollback();
}

// With a start date the rows shown shrink, the running balance still runs over every entry.
void BM_ExtratoConta20kUltimoMes(benchmark::State& state) {
    auto c = connect();
    talvex::finance::ExtratoConta extrato(*c, QStringLiteral("BENCH"));
    extrato.CodCC = g_conta;
    extrato.DataInicial = QStringLiteral("01/12/2025");
    for (auto _ : state) {
        extrato.ConsultarExtrato();
        benchmark::DoNotOptimize(extrato.Itens().RecordCount());
    }
    c->Rollback();
}

} // namespace

BENCHMARK(BM_ExtratoConta20k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtratoConta20kUltimoMes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench_finance"));
    if (!db.isValid())
        return 1;
    g_db = &db;
    auto c = connect();
    g_conta = c->ExecSQLScalar(QStringLiteral(R"(insert into "CADCC" ("TITULAR") values ('BENCH') returning "CODCC")"))
                  .toInt();
    c->ExecSQL(QStringLiteral(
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
