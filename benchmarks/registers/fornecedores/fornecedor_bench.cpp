// A keystroke in the supplier search and in the customer picker against 100,000 generated suppliers and
// 100,000 generated customers on the cluster of scripts/test-db: the word typed key by key, each key running
// the search again for the rows the grid shows first; and the next rows as the grid scrolls. Each beside its
// peer in alternating blocks of the same run: the statement the list has just run (its text and values taken
// from the list's query, with the batch's LIMIT) through bare libpq on a kept connection.
#include "alternado.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "registers/fornecedor_dados.h"
#include "registers/selecao_dados.h"
#include "test_db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

using namespace talvex::registers;

namespace {

talvex::test::TestDatabase* g_db = nullptr;

SessaoBanco sessao() {
    const auto& s = g_db->server();
    return SessaoBanco{g_db->name(), s.host, s.user, s.password, s.port};
}

const QString kPalavra = QStringLiteral("COMERCIAL");

// Times the program's step, then its list's own statement through the peer, in turn.
void alternar(benchmark::State& state, TDBQuery& lista, const std::function<void()>& passo) {
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            passo();
            benchmark::DoNotOptimize(lista.RecordCount());
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return peer.seconds({lista.SQL.Text()}, talvex::bench::paramValues(lista.Params())); });
    state.counters["linhas"] = lista.RecordCount();
    state.counters["par_linhas"] = peer.rows();
}

void BM_TeclaPesquisaFornecedor(benchmark::State& state) {
    FornecedorDados d(sessao());
    int tecla = 0;
    alternar(state, d.Consulta(), [&] {
        d.Pesquisar(kPalavra.left(1 + tecla++ % kPalavra.size()), true, OrdemFornecedor::NomeFantasia);
    });
}

void BM_TeclaPesquisaFornecedorPorCidade(benchmark::State& state) {
    FornecedorDados d(sessao());
    const QString cidade = QStringLiteral("CIDADE 1");
    int tecla = 0;
    alternar(state, d.Consulta(),
             [&] { d.Pesquisar(cidade.left(1 + tecla++ % cidade.size()), true, OrdemFornecedor::Cidade); });
}

// A word no supplier holds: every row is read to find none.
void BM_TeclaPesquisaFornecedorRaro(benchmark::State& state) {
    FornecedorDados d(sessao());
    const QString raro = QStringLiteral("XYZW");
    int tecla = 0;
    alternar(state, d.Consulta(),
             [&] { d.Pesquisar(raro.left(1 + tecla++ % raro.size()), true, OrdemFornecedor::NomeFantasia); });
}

void BM_TeclaEscolhaCliente(benchmark::State& state) {
    SelecaoDados d(sessao());
    const QString sql = ConsultaClienteVendaSQL(OrdemClienteVenda::RazaoSocial);
    int tecla = 0;
    alternar(state, d.Lista(),
             [&] { d.Pesquisar(sql, PadraoPesquisa(kPalavra.left(1 + tecla++ % kPalavra.size()), true)); });
}

// A word that few rows hold, so the search reads the whole table to fill the first rows.
void BM_TeclaEscolhaClienteRaro(benchmark::State& state) {
    SelecaoDados d(sessao());
    const QString sql = ConsultaClienteVendaSQL(OrdemClienteVenda::NomeFantasia);
    const QString raro = QStringLiteral("XYZW");
    int tecla = 0;
    alternar(state, d.Lista(),
             [&] { d.Pesquisar(sql, PadraoPesquisa(raro.left(1 + tecla++ % raro.size()), true)); });
}

void BM_RolagemEscolhaCliente(benchmark::State& state) {
    SelecaoDados d(sessao());
    const QString sql = ConsultaClienteVendaSQL(OrdemClienteVenda::RazaoSocial);
    d.Pesquisar(sql, PadraoPesquisa(QString(), true));
    int lotes = 0;
    // Ten batches deep at most: the search again, outside the clock.
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state,
        [&] {
            if (++lotes > 10) {
                d.Pesquisar(sql, PadraoPesquisa(QString(), true));
                lotes = 1;
            }
            QElapsedTimer t;
            t.start();
            d.Demanda().CarregarMais();
            benchmark::DoNotOptimize(d.Lista().RecordCount());
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return peer.seconds({d.Lista().SQL.Text()}, talvex::bench::paramValues(d.Lista().Params())); });
    state.counters["linhas"] = d.Lista().RecordCount();
    state.counters["par_linhas"] = peer.rows();
}

} // namespace

BENCHMARK(BM_TeclaPesquisaFornecedor)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TeclaPesquisaFornecedorPorCidade)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TeclaPesquisaFornecedorRaro)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TeclaEscolhaCliente)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TeclaEscolhaClienteRaro)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_RolagemEscolhaCliente)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-fornecedor"));
    if (!db.isValid())
        return 1;
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") )"
                       R"(SELECT 1000000 + g, 35, 'CIDADE ' || g, 'SP' FROM generate_series(1, 5570) g)"));
    const QString nomes = QStringLiteral(
        R"((ARRAY['COMERCIAL', 'DISTRIBUIDORA', 'MERCADO', 'COMERCIO', 'INDUSTRIA', 'TRANSPORTES', 'PADARIA', )"
        R"('FERRAGENS'])[1 + g % 8] || ' ' || upper(substr(md5(g::text), 1, 8)))");
    db.exec(
        QStringLiteral(
            R"(INSERT INTO "CADFORN" ("CODFORN", "NOMEFANT", "RAZAOSOC", "RUA", "TEL", "CPF", )"
            R"("CODCIDADE") SELECT g, %1, %1 || ' LTDA', 'RUA ' || g, '(11) 3' || lpad(g::text, 7, '0'), )"
            R"(lpad(g::text, 14, '0'), CASE WHEN g % 100 = 0 THEN NULL ELSE 1000001 + g % 5570 END )"
            R"(FROM generate_series(1, 100000) g)")
            .arg(nomes));
    db.exec(
        QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "CODCIDADE", "INATIVO") )"
            R"(SELECT g, %1, %1 || ' ME', lpad(g::text, 11, '0'), 'RUA ' || g, 1000001 + g % 5570, )"
            R"(g % 50 = 0 FROM generate_series(1, 100000) g)")
            .arg(nomes));
    db.exec(QStringLiteral(R"(ANALYZE "CADFORN"; ANALYZE "CADCLI"; ANALYZE "CADCIDADE")"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
