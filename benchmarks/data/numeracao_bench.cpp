// The number draws of the shipped schema (NF-e, RPS, "Nota Fatura") at 10,000 and at 1,000,000 numbered rows,
// against the cluster of scripts/test-db: 10,000 draws, each a statement of its own as a workstation sends
// it, beside the floor in alternating blocks of the same run: the same count of bare counter updates (one row
// locked, raised by one and returned) on the same connection. A draw that read its table would grow with the
// rows; one that reads the top of an index stays beside the floor at any size. Then twenty sessions at once
// draw NF-e numbers into a table that refuses a number twice, beside twenty sessions raising the bare
// counter.
#include "alternado.h"
#include "bench_mode.h"
#include "psql_peer.h"
#include "test_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <thread>

namespace {

struct Sorteio {
    const char* nome;
    const char* sql;
};

// The draws as the program calls them, with the rows whose numbers each one reads.
const Sorteio kSorteios[] = {
    {"nfe", "SELECT public.talvex_proximo_numero_df('11222333000181', 55, 1)"},
    {"rps", "SELECT public.talvex_proximo_numero_nfse('RPS', NULL)"},
    {"nota_fatura", "SELECT public.talvex_proxima_nota_fatura()"},
};

const char* const kPiso =
    "UPDATE bench_contador SET ultimo = ultimo + 1 WHERE sequencia = 'B' RETURNING ultimo";

// One database per size, numbered rows of every table the draws read; dropped before the program ends.
std::map<int, std::unique_ptr<talvex::test::TestDatabase>> g_bancos;

talvex::test::TestDatabase* banco(int linhas) {
    auto& b = g_bancos[linhas];
    if (b)
        return b.get();
    b = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("numeracao%1").arg(linhas));
    const QString n = QString::number(linhas);
    b->exec(
        QStringLiteral("CREATE TABLE bench_contador (sequencia text PRIMARY KEY, ultimo bigint NOT NULL)"));
    b->exec(QStringLiteral("INSERT INTO bench_contador VALUES ('B', 0)"));
    // The sales hold NF-e numbers of the company, NFC-e numbers, nothing; the orders and instalments RPS,
    // batch and invoice numbers (the orders' as text, some not numbers at all).
    b->exec(
        QStringLiteral(R"(INSERT INTO "VENDAS" ("CODVENDA", "NOME_EMPRESA", "NF", "N_CFE", "MODELO_DF") )"
                       R"(SELECT g, '11222333000181', CASE WHEN g % 3 = 0 THEN NULL ELSE g END, )"
                       R"(CASE WHEN g % 3 = 0 THEN g END, CASE WHEN g % 3 = 0 THEN 'NFCE' ELSE 'NFE' END )"
                       R"(FROM generate_series(1, %1) g)")
            .arg(n));
    b->exec(QStringLiteral(R"(INSERT INTO "SERVICOS" ("CODSERV", "CTR_NFSE", "LOTE_NFSE", "N_FATURA") )"
                           R"(SELECT g, g, g / 10, CASE WHEN g % 7 = 0 THEN 'F-' || g ELSE ' ' || g END )"
                           R"(FROM generate_series(1, %1) g)")
                .arg(n));
    b->exec(QStringLiteral(R"(INSERT INTO "VCTOVENDA" ("CODVENDA", "PARCELA", "CTR_NFSE", "LOTE_NFSE", )"
                           R"("N_FATURA") SELECT g, 1, g + 1, g / 10, g FROM generate_series(1, %1) g)")
                .arg(n));
    b->exec(QStringLiteral(R"(ANALYZE "VENDAS", "SERVICOS", "VCTOVENDA")"));
    return b.get();
}

void BM_Sorteio(benchmark::State& state) {
    const Sorteio& s = kSorteios[state.range(0)];
    const int linhas = talvex::bench::smoke() ? int(state.range(1) / 1000) : int(state.range(1));
    const int sorteios = talvex::bench::smoke() ? 10 : 10000;
    talvex::test::TestDatabase* db = banco(linhas);
    talvex::bench::LibpqPeer programa(*db), piso(*db);
    const QStringList sorteio(sorteios, QLatin1String(s.sql)), atualizacao(sorteios, QLatin1String(kPiso));
    bool erro = false;
    talvex::bench::Alternar(
        state,
        [&] {
            const double t = programa.seconds(sorteio, {});
            erro = erro || t < 0;
            return t < 0 ? 0 : t;
        },
        [&] { return piso.seconds(atualizacao, {}); });
    if (erro)
        state.SkipWithError("a draw failed");
    state.SetLabel(QStringLiteral("%1 a %2 linhas").arg(QLatin1String(s.nome)).arg(linhas).toStdString());
    state.counters["sorteios"] = sorteios;
    state.counters["linhas"] = linhas;
}

// Twenty workstations drawing at once, each on its own session: the draws of all, beside the same count of
// bare counter raises from twenty sessions. A number drawn twice fails the run.
void BM_VinteSessoes(benchmark::State& state) {
    constexpr int kSessoes = 20;
    const int porSessao = talvex::bench::smoke() ? 5 : 500;
    talvex::test::TestDatabase* db = banco(talvex::bench::smoke() ? 10 : 1000000);
    db->exec(QStringLiteral("CREATE TABLE IF NOT EXISTS bench_sorteados (numero integer PRIMARY KEY)"));
    std::vector<std::unique_ptr<talvex::bench::LibpqPeer>> sessoes;
    for (int i = 0; i < kSessoes; ++i)
        sessoes.push_back(std::make_unique<talvex::bench::LibpqPeer>(*db));
    const auto emParalelo = [&](const QString& sql) {
        const QStringList lista(porSessao, sql);
        std::vector<double> tempos(kSessoes);
        QElapsedTimer t;
        t.start();
        std::vector<std::thread> estacoes;
        for (int i = 0; i < kSessoes; ++i)
            estacoes.emplace_back([&, i] { tempos[size_t(i)] = sessoes[size_t(i)]->seconds(lista, {}); });
        for (std::thread& e : estacoes)
            e.join();
        for (double x : tempos)
            if (x < 0)
                return -1.0;
        return double(t.nsecsElapsed()) / 1e9;
    };
    bool erro = false;
    talvex::bench::Alternar(
        state,
        [&] {
            const double t =
                emParalelo(QStringLiteral("INSERT INTO bench_sorteados SELECT "
                                          "public.talvex_proximo_numero_df('11222333000181', 55, 1)"));
            erro = erro || t < 0;
            return t < 0 ? 0 : t;
        },
        [&] { return emParalelo(QLatin1String(kPiso)); });
    if (erro)
        state.SkipWithError("a draw failed or gave a number twice");
    state.counters["sessoes"] = kSessoes;
    state.counters["sorteios"] = kSessoes * porSessao;
}

} // namespace

BENCHMARK(BM_VinteSessoes)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

BENCHMARK(BM_Sorteio)
    ->ArgsProduct({{0, 1, 2}, {10000, 1000000}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_bancos.clear();
    return 0;
}
