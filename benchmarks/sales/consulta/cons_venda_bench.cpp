// The sales desk's search over 200,000 sales of 2,000 customers in 50 cities (two items each), against the
// cluster of scripts/test-db: by customer name alone, by name and a 30-day period, and by name, period and
// product. Each run builds the statement, opens the list, totals it and loads the first sale's items. Each
// figure stands beside its peer in alternating blocks of the same run: the same three statements (list,
// totals, the first sale's items) with the same values, through bare libpq on a kept connection for the
// searches, through one psql run for the desk's first open (every sale listed, the first page on screen).
#include "alternado.h"
#include "bench_mode.h"
#include "platform/db/query.h"
#include "platform/ui/db_model.h"
#include "psql_peer.h"
#include "sales/cons_venda.h"
#include "tests/registers/dm_fixture.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;

using talvex::bench::segundos;

// What a search sends: the list, its totals and the items of the sale listed first (as the desk has just
// listed it).
struct Comandos {
    QStringList sql;
    QVariantMap params;
};

// The work connection and the sales' shared queries of the data module, as the desk gets them.
talvex::sales::ConsultasSaida saidasDoModulo(Tdm& d) {
    return {d.ZConnectionDB.get(), d.ZQSaidas.get(), d.ZQUpdate.get(), d.ZQuery.get(), d.ZQuery2.get()};
}

Comandos comandos(talvex::sales::ConsVendaDados& mesa) {
    TDBQuery& lista = mesa.Lista();
    const QList<int> codigos =
        lista.IsEmpty()
            ? QList<int>{}
            : QList<int>{lista.ValueAt(0, lista.FieldByName(QStringLiteral("CODVENDA")).Index()).toInt()};
    Comandos r;
    for (const talvex::sales::ComandoConsVenda& c :
         {talvex::sales::SqlListaConsVenda(mesa.Filtros), talvex::sales::SqlTotaisConsVenda(mesa.Filtros),
          talvex::sales::SqlItensConsVenda(codigos)}) {
        r.sql << c.SQL;
        r.params.insert(c.Params);
    }
    return r;
}

void BM_PesquisarSaidas(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::sales::ConsVendaDados mesa(saidasDoModulo(modulo.dados()));
    mesa.Filtros.NomeOuCidade = QStringLiteral("CLIENTE 0123");
    if (state.range(0) >= 1) {
        mesa.Filtros.DataInicial = QDate(2026, 6, 1);
        mesa.Filtros.DataFinal = QDate(2026, 6, 30);
    }
    if (state.range(0) >= 2)
        mesa.Filtros.Produto = QStringLiteral("PRODUTO 1");
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state, [&] { return segundos([&] { mesa.Pesquisar(); }); },
        [&] {
            const Comandos c = comandos(mesa);
            return peer.seconds(c.sql, c.params);
        });
    state.counters["linhas"] = mesa.TotalRegistros();
}

// The desk's list bound to a grid on screen.
struct MesaNaTela {
    talvex::test::ModuloNoBanco modulo{*g_db};
    talvex::sales::ConsVendaDados mesa{saidasDoModulo(modulo.dados())};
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
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                t.mesa.Pesquisar();
                QCoreApplication::processEvents();
            });
        },
        [&] {
            const Comandos c = comandos(t.mesa);
            return talvex::bench::psqlSeconds(*g_db, c.sql.join(QStringLiteral(";\n")), c.params);
        });
    state.counters["linhas"] = t.mesa.TotalRegistros();
}
BENCHMARK(BM_AbrirTodasNaGrade)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime();

// The open, then the grid taken to its last row: every sale becomes a record on the way.
void BM_AbrirERolarAteOFim(benchmark::State& state) {
    MesaNaTela t;
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                t.mesa.Pesquisar();
                QCoreApplication::processEvents();
                t.grade.scrollToBottom();
                QCoreApplication::processEvents();
            });
        },
        [&] {
            const Comandos c = comandos(t.mesa);
            return talvex::bench::psqlSeconds(*g_db, c.sql.join(QStringLiteral(";\n")), c.params);
        });
    state.counters["linhas"] = t.mesa.Lista().FetchedCount();
}
BENCHMARK(BM_AbrirERolarAteOFim)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

// 0: name; 1: name and period; 2: name, period and product.
BENCHMARK(BM_PesquisarSaidas)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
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
