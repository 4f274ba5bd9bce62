// The product list against 100,000 generated products on the cluster of scripts/test-db: a search typed key
// by key (page 0 with its count), the next page while scrolling, and a search by code, each beside its peer
// in alternating blocks of the same run: the statement of the page the list ran (its text and values taken
// from the list's query) and, for a first page, the count of the same condition, through bare libpq on a
// kept connection.
#include "alternado.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "registers/produto_dados.h"
#include "test_db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using talvex::registers::ProdutoDados;

namespace {

talvex::test::TestDatabase* g_db = nullptr;

std::unique_ptr<ProdutoDados> abrir() {
    const auto& s = g_db->server();
    auto d = std::make_unique<ProdutoDados>(
        talvex::registers::SessaoBanco{g_db->name(), s.host, s.user, s.password, s.port},
        QStringLiteral("Talvex"), talvex::registers::ConfigProduto());
    d->AbrirListas();
    return d;
}

using talvex::bench::segundos;

// The statements the list has just sent: for page 0 the count, and its page.
double par(talvex::bench::LibpqPeer& peer, ProdutoDados& d) {
    TDBQuery& q = *d.FQuery->GetQuery();
    QStringList sql;
    QVariantMap valores = talvex::bench::paramValues(q.Params());
    if (d.FRegistroAtual == 0) {
        const auto c = d.Condicao();
        sql << QStringLiteral(R"(select count(*) totalRegistros from "CADPROD" cp where )") + c.Texto;
        for (const auto& [nome, valor] : c.Valores.Items())
            valores.insert(nome, valor);
    }
    sql << q.SQL.Text();
    return peer.seconds(sql, valores);
}

// Each keystroke of "PARAFUSO" searches again from the first page, with incidence, and counts the matches.
void BM_PesquisaDigitada(benchmark::State& state) {
    auto d = abrir();
    talvex::bench::LibpqPeer peer(*g_db);
    const QString palavra = QStringLiteral("PARAFUSO");
    int tecla = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            d->Filtro.Pesquisar = palavra.left(1 + tecla++ % palavra.size());
            return segundos([&] { d->Pesquisar(); });
        },
        [&] { return par(peer, *d); });
    state.counters["encontrados"] = d->FRegistroTotal;
    state.counters["par_linhas"] = peer.rows();
}

// Reaching the last loaded row loads the next page (up to ten pages deep), as a grid scrolled to its end
// does.
void BM_ProximaPagina(benchmark::State& state) {
    auto d = abrir();
    talvex::bench::LibpqPeer peer(*g_db);
    d->Filtro.Pesquisar = QStringLiteral("PARA");
    d->Pesquisar();
    talvex::bench::Alternar(
        state,
        [&] {
            if (d->FRegistroAtual >= 10)
                d->Pesquisar();
            return segundos([&] {
                d->Produto().Last();
                benchmark::DoNotOptimize(d->Produto().RecordCount());
            });
        },
        [&] { return par(peer, *d); });
    state.counters["paginas"] = d->FRegistroAtual + 1;
    state.counters["par_linhas"] = peer.rows();
}

void BM_PesquisaCodigo(benchmark::State& state) {
    auto d = abrir();
    talvex::bench::LibpqPeer peer(*g_db);
    d->Filtro.SomenteCodigo = true;
    int codigo = 1;
    talvex::bench::Alternar(
        state,
        [&] {
            d->Filtro.Pesquisar = QString::number(codigo);
            codigo = codigo * 7 % 100000 + 1;
            return segundos([&] {
                d->Pesquisar();
                benchmark::DoNotOptimize(d->Produto().RecordCount());
            });
        },
        [&] { return par(peer, *d); });
    state.counters["par_linhas"] = peer.rows();
}

} // namespace

BENCHMARK(BM_PesquisaDigitada)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProximaPagina)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PesquisaCodigo)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-produto"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(
        R"(INSERT INTO "NCM" ("NCM_CODIGO", "IVA_ST", "IVA_ST_DESC") SELECT lpad(g::text, 8, '0'), 40, 10 )"
        R"(FROM generate_series(1, 500) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "ALIQ_PIS", "ALIQ_COFINS") VALUES (1, '5.102', 1.65, 7.6), )"
        R"((2, '5.405', 0, 0))"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("DESCRICAO", "COD_BARRA", "COMPLEMENTO", "REF_CODFORN", "NCM", "NUMCFOP", )"
        R"("VALORF", "VALORFV", "VALOR", "ESTOQUE", "ESTOQUEMIN", "UNIDADE", "CODGRUPO") )"
        R"(SELECT (ARRAY['PARAFUSO', 'PORCA', 'ARRUELA', 'BROCA', 'CHAVE', 'PARAFUSADEIRA', 'LIXA', 'TINTA'])[1 + g % 8] )"
        R"(|| ' ' || upper(substr(md5(g::text), 1, 6)), lpad((7890000000000 + g)::text, 13, '0'), )"
        R"('LINHA ' || (g % 50), 'F' || (g % 997), lpad((1 + g % 500)::text, 8, '0'), )"
        R"(CASE WHEN g % 3 = 0 THEN '5.405' ELSE '5.102' END, round((g % 1000) / 7.0, 2), round((g % 1000) / 6.0, 2), )"
        R"(round((g % 1000) / 9.0, 2), g % 40, 5, 'UN', 1 + g % 20 FROM generate_series(1, 100000) g)"));
    db.exec(QStringLiteral(R"(ANALYZE "CADPROD")"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
