// The "OrçamentosL2" desk's search over 100,000 quotes of 2,000 customers with 500,000 items of 500 products,
// against the cluster of scripts/test-db: every quote of a year (the desk with its start date cleared), a
// customer's name, the bonus items' quotes and a product text. Each run opens the list, the current quote's
// items, the totals and the count; the list, the totals and the count through psql stand beside it in
// alternating blocks of the same run, as the weight statement beside "Calcular Peso".
#include "alternado.h"
#include "bench_mode.h"
#include "commerce/quotes/orcamento_consulta.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "tests/registers/dm_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;

void filtros(talvex::commerce::FiltrosOrcamento& f, int caso) {
    f.DataInicial = QDate(2026, 1, 1);
    f.DataFinal = QDate(2026, 12, 31);
    if (caso == 1)
        f.Nome = QStringLiteral("CLIENTE 0123");
    else if (caso == 2)
        f.TipoPedido = 2;
    else if (caso == 3)
        f.Produto = QStringLiteral("PRODUTO 04");
}

// 0: a year; 1: a customer's name; 2: "Tipo Pedido" "Bonificação"; 3: a product text.
void BM_PesquisarOrcamentos(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::commerce::OrcamentoConsulta mesa(modulo.trabalho());
    filtros(mesa.Filtros, int(state.range(0)));
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            mesa.Pesquisar();
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] {
            // The statements of the search just made (product mode lists the quote of the first item found).
            double total = 0;
            for (const auto& c : {mesa.SqlLista(), mesa.SqlTotais(), mesa.SqlContagem()}) {
                const double s = talvex::bench::psqlSeconds(*g_db, c.Texto, c.Parametros);
                if (s < 0)
                    return s;
                total += s;
            }
            return total;
        });
    state.counters["propostas"] = mesa.NumeroPropostas();
}
BENCHMARK(BM_PesquisarOrcamentos)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(10));

// "Calcular Peso" over a year's quotes, beside the same statement through psql in alternating blocks.
void BM_CalcularPeso(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::commerce::OrcamentoConsulta mesa(modulo.trabalho());
    filtros(mesa.Filtros, 0);
    mesa.Pesquisar();
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            benchmark::DoNotOptimize(mesa.CalcularPeso());
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] {
            const auto c = mesa.SqlPeso();
            return talvex::bench::psqlSeconds(*g_db, c.Texto, c.Parametros);
        });
    state.counters["peso_kg"] = mesa.PesoKg();
}
BENCHMARK(BM_CalcularPeso)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-orcamentos"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") SELECT g, 'VENDEDOR ' || g )"
                           R"(FROM generate_series(1, 20) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC") )"
        R"(SELECT g, 'CLIENTE ' || lpad(g::text, 4, '0'), 'CLIENTE ' || lpad(g::text, 4, '0') || ' LTDA' )"
        R"(FROM generate_series(1, 2000) g)"));
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "QTDE_VOL", "PESO_BRUTO", "VALOR") )"
                       R"(SELECT g, 'PRODUTO ' || lpad(g::text, 3, '0'), 12, 0.5, 3 )"
                       R"(FROM generate_series(1, 500) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "ORC" ("CODVENDA", "CODCLI", "CODVEND", "STATUS", "DATA", "DATA_FIN", "SUBTOTAL", )"
        R"("DESCVALOR", "TOTAL", "DELETADO") )"
        R"(SELECT g, 1 + g % 2000, 1 + g % 20, (ARRAY['EM NEGOCIAÇÃO', 'APROVADO', 'NÃO APROVADO', )"
        R"('FINALIZADO', 'CONSIGNADO'])[1 + g % 5], timestamp '2026-01-01' + (g % 365) * interval '1 day' + )"
        R"((g % 600) * interval '1 minute', NULL, 50, g % 3, 50 - g % 3, g % 50 = 0 )"
        R"(FROM generate_series(1, 100000) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "ITEMORC" ("CODVENDA", "N_ITEM", "CODPROD", "DESCRICAO", "ITEMVEN_QTDE", )"
        R"("ITEMVEN_PRECO", "CALC_VOL", "TIPO_VENDA") )"
        R"(SELECT g, k + 1, 1 + (g * 7 + k) % 500, 'PRODUTO ' || lpad((1 + (g * 7 + k) % 500)::text, 3, '0'), )"
        R"(2, 5, k = 4, CASE WHEN k = 3 AND g % 10 = 0 THEN 'Bonificação' ELSE 'Venda' END )"
        R"(FROM generate_series(1, 100000) g, generate_series(0, 4) k)"));
    db.exec(QStringLiteral(R"(ANALYZE)"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
