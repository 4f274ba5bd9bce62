// The people search over 100,000 generated people, against the cluster of scripts/test-db: a keystroke search
// with its count, the next page, a CPF search and the pet-shop search, each beside its peer in alternating
// blocks of the same run: the same statements (the count and the page) with the same values through bare
// libpq on a connection kept open.
#include "alternado.h"
#include "data/colunas_cliente.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "registers/consulta_produto_dados.h"
#include "registers/pessoa_dados.h"
#include "test_db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace talvex::registers;

namespace {

talvex::test::TestDatabase* g_db = nullptr;

SessaoBanco sessao() {
    return {g_db->name(), g_db->server().host, g_db->server().user, g_db->server().password,
            g_db->server().port};
}

QVariantMap valores(const TParamValues& a, const TParamValues& b) {
    QVariantMap m;
    for (const TParamValues* v : {&a, &b})
        for (const auto& [nome, valor] : v->Items())
            m.insert(nome, valor);
    return m;
}

// The statements the screen sends for page `pagina` (0: the count, then the first page).
struct Comandos {
    QStringList sql;
    QVariantMap params;
};

Comandos comandos(PessoaDados& d, bool petShop, const FiltroPessoa& f, int pagina) {
    const ConsultaPessoaSQL c = MontarConsultaPessoa(f, petShop, talvex::data::ColunasCliente(d.Conexao()));
    TParamValues pp;
    const QString page = c.SQLPagina(0, (pagina + 1) * PessoaDados::kTamanhoPagina, pp);
    Comandos r;
    if (pagina == 0)
        r.sql << c.SQLTotal();
    r.sql << page;
    r.params = valores(c.Params, pp);
    return r;
}

using talvex::bench::segundos;

void pesquisar(benchmark::State& state, bool petShop, const FiltroPessoa& f) {
    PessoaDados d(sessao(), petShop, {}); // searches only: no seller link is written
    talvex::bench::LibpqPeer par(*g_db);
    const Comandos c = comandos(d, petShop, f, 0);
    talvex::bench::Alternar(
        state, [&] { return segundos([&] { d.Pesquisar(f); }); },
        [&] { return par.seconds(c.sql, c.params); });
    state.counters["total"] = d.Total();
    state.counters["par_linhas"] = par.rows();
}

void BM_PesquisaAoDigitar(benchmark::State& state) {
    FiltroPessoa f;
    f.Texto = QStringLiteral("SILVA 12");
    pesquisar(state, false, f);
}

// One letter: too short for the trigram indexes, the whole register is read.
void BM_PrimeiraTecla(benchmark::State& state) {
    FiltroPessoa f;
    f.Texto = QStringLiteral("S");
    pesquisar(state, false, f);
}

// The first keystrokes match a sixth of the register.
void BM_PesquisaAmpla(benchmark::State& state) {
    FiltroPessoa f;
    f.Texto = QStringLiteral("SILVA");
    pesquisar(state, false, f);
}

void BM_PesquisaCPF(benchmark::State& state) {
    FiltroPessoa f;
    f.Texto = QStringLiteral("10000000909");
    pesquisar(state, false, f);
}

void BM_PesquisaPetShop(benchmark::State& state) {
    FiltroPessoa f;
    f.Texto = QStringLiteral("SILVA 12");
    pesquisar(state, true, f);
}

// The first search, then the following page as the grid reaches its end (the program reads the pages so
// far again, keeping the current row; the peer sends the same statement).
void BM_ProximaPagina(benchmark::State& state) {
    PessoaDados d(sessao(), false, {}); // searches only: no seller link is written
    FiltroPessoa f;
    f.Texto = QStringLiteral("SILVA");
    talvex::bench::LibpqPeer par(*g_db);
    const Comandos c = comandos(d, false, f, 1);
    talvex::bench::Alternar(
        state,
        [&] {
            d.Pesquisar(f);
            return segundos([&] { benchmark::DoNotOptimize(d.CarregarProximaPagina()); });
        },
        [&] { return par.seconds(c.sql, c.params); });
    state.counters["linhas"] = d.Consulta().RecordCount();
    state.counters["par_linhas"] = par.rows();
}

} // namespace

BENCHMARK(BM_PesquisaAoDigitar)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PrimeiraTecla)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PesquisaAmpla)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProximaPagina)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PesquisaCPF)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PesquisaPetShop)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-pessoa"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(R"SQL(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF")
        SELECT 3500000 + g, 35, 'CIDADE ' || g, 'SP' FROM generate_series(1, 600) g)SQL"));
    db.exec(
        QStringLiteral(R"SQL(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "TEL", "EMAIL",
        "CODCIDADE", "INATIVO", "DATA_NASCIMENTO")
        SELECT g, (ARRAY['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'LIMA', 'PEREIRA'])[1 + g % 6] || ' ' || g,
               'RAZÃO ' || g || ' LTDA',
               to_char(10000000000 + g * 9, 'FM000"."000"."000"-"00'), 'RUA ' || (g % 900), '(11) 9' || lpad(g::text, 8, '0'),
               'p' || g || '@exemplo.com.br', 3500001 + g % 600, g % 50 = 0, DATE '1950-01-01' + (g % 20000)
          FROM generate_series(1, 100000) g)SQL"));
    db.exec(QStringLiteral(R"SQL(INSERT INTO "CADVEICULO" ("CODCLI", "MODELO", "PLACA")
        SELECT g * 4, 'MODELO ' || (g % 50), 'ABC' || lpad(g::text, 4, '0') FROM generate_series(1, 25000) g)SQL"));
    // As autovacuum leaves a register in use: the trigram indexes merged, the statistics read.
    db.exec(QStringLiteral(R"(VACUUM ANALYZE)"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
