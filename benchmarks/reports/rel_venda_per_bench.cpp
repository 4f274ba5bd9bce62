// The sales-by-period printout over a year of 50,000 sales (three items each) of 1,000 customers and 10
// sellers, against the cluster of scripts/test-db: the detailed layout grouped by customer laid out, and laid
// out and saved as PDF. Beside each, its floor in alternating blocks of the same run: psql handing over, in
// one statement, every sale and item row the printout prints; for the PDF, that and the printout's pages
// painted by a bare QPainter (PisoImpresso).
#include "alternado.h"
#include "bench_mode.h"
#include "piso_impresso.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "psql_peer.h"
#include "reports/sales/rel_venda_per.h"
#include "tests/registers/dm_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Borrowed pointer to the database that lives in main. The functions here dereference it without a
// check, so it has to be set before the benchmarks run.
talvex::test::TestDatabase* g_db = nullptr;

// Covers the whole span of seeded dates, 1 January to 31 December 2025, in day/month/year text.
// psqlDasLinhas has the same year written into its own parameters, so a change of period has to be
// made in both places or the two sides stop printing the same rows.
talvex::reports::FiltroVendaPer anoPorCliente() {
    talvex::reports::FiltroVendaPer f;
    f.DataInicial = QStringLiteral("01/01/2025");
    f.DataFinal = QStringLiteral("31/12/2025");
    f.Resumido = false;
    f.Agrupamento = TTipoAgrupamento::taCliente;
    return f;
}

// Every row the printout prints (sales with customer and city, their items) in one statement, through psql.
double psqlDasLinhas() {
    // The inner join yields one row per item with the sale's columns repeated: 50,000 sales of
    // three items give 150,000 rows. The left joins keep a sale whose customer, city or seller is
    // missing. An item of 2 at 10.00 with a null surcharge comes out as 20.00.
    const QString sql = QStringLiteral(
        R"(select v.*, c."NOME", c."CPF", c."RUA", c."NUMERO", c."BAIRRO", c."EMAIL", c."TEL", c."TEL2", )"
        R"(c."TEL3", cc."DESCRICAO", vd."NOME", i."CODPROD", p."DESCRICAO", i."ITEMVEN_QTDE", )"
        R"(round(i."ITEMVEN_PRECO" * i."ITEMVEN_QTDE" + coalesce(i."V_ACRESCIMO", 0), 2), i."TOTAL_CUSTO" )"
        R"(from "VENDAS" v join "ITEMVENDA" i on i."CODVENDA" = v."CODVENDA" )"
        R"(left join "CADCLI" c on c."CODCLI" = v."CODCLI" left join "CADCIDADE" cc on cc."CODCIDADE" = v."CODCIDADE" )"
        R"(left join "CADVEND" vd on vd."CODVEND" = v."CODVEND" left join "CADPROD" p on p."CODPROD" = i."CODPROD" )"
        R"(where v."DATA" >= :ini and v."DATA" < :fim and not coalesce(v."DELETADO", false) )"
        R"(order by c."NOME", v."DATA", i."ID_ITEMVENDA")");
    // The upper bound is the first day of the next year and is excluded. Sales carry a time of
    // day, so one of 31/12/2025 08:00 would be lost with an upper bound of midnight on the 31st.
    const QVariantMap params{{QStringLiteral("ini"), QStringLiteral("2025-01-01")},
                             {QStringLiteral("fim"), QStringLiteral("2026-01-01")}};
    return talvex::bench::psqlSeconds(*g_db, sql, params);
}

// 0: laid out; 1: laid out and saved as PDF.
void BM_VendasPorClienteDetalhado(benchmark::State& state) {
    // Declared first so that it is destroyed last: conexao is a reference obtained from it, and
    // the query and the reports below work on that connection.
    talvex::test::ModuloNoBanco modulo(*g_db);
    TDBConnection& conexao = modulo.trabalho();
    QTemporaryDir dir;
    TDBQuery empresa(&conexao);
    TMemIniFile ini(dir.filePath(QStringLiteral("Talvex.ini")));
    const QString pdf = dir.filePath(QStringLiteral("vendas.pdf"));
    int paginas = 0;
    // The PDF's floor paints the pages of one layout made here.
    std::unique_ptr<talvex::bench::PisoImpresso> piso;
    // This layout is made before the measured blocks, so its cost is in neither figure. piso
    // outlives rel, from which r was obtained, so painting later must not rely on rel still
    // existing. For argument 0 piso stays null, which the floor below tests.
    if (state.range(0) == 1) {
        talvex::reports::TfrmRelVendaPer rel(conexao, empresa, ini);
        talvex::report::Report& r = rel.Montar(anoPorCliente());
        rel.Preparar(r);
        piso = std::make_unique<talvex::bench::PisoImpresso>(r);
    }
    talvex::bench::Alternar(
        state,
        [&] {
            // The clock starts before the form is built, so each run pays for construction, Montar
            // and the layout, not just the last step.
            QElapsedTimer t;
            t.start();
            talvex::reports::TfrmRelVendaPer rel(conexao, empresa, ini);
            talvex::report::Report& r = rel.Montar(anoPorCliente());
            if (state.range(0) == 0)
                rel.Preparar(r);
            else
                rel.SalvarPdf(r, pdf);
            paginas = r.PageCount();
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] {
            // A negative time signals failure and is returned as it is. Added to the painting time
            // it could pass for a real figure: -1 + 1.5 would read as half a second.
            const double linhas = psqlDasLinhas();
            if (linhas < 0 || !piso)
                return linhas;
            const double pintura = piso->segundos();
            return pintura < 0 ? pintura : linhas + pintura;
        });
    state.counters["paginas"] = paginas;
    // Same condition as the one that created piso, so the dereference below holds. The PDF is
    // still on disk here because dir removes its contents only when the function ends.
    if (state.range(0) == 1) {
        state.counters["MB_pdf"] = double(QFileInfo(pdf).size()) / (1024 * 1024);
        state.counters["piso_MB_pdf"] = double(piso->bytes()) / (1024 * 1024);
    }
}
BENCHMARK(BM_VendasPorClienteDetalhado)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(3));

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-relvendaper"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") )"
                           R"(SELECT g, 'CIDADE ' || g, 'SP' FROM generate_series(1, 50) g)"));
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME") )"
                       R"(SELECT g, 'VENDEDOR ' || lpad(g::text, 2, '0') FROM generate_series(1, 10) g)"));
    // The zero padding makes text order equal numeric order, 0002 before 0010, and four digits are
    // enough for customer 1000.
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "RUA", "NUMERO", "BAIRRO", "EMAIL", "TEL") )"
        R"(SELECT g, 'CLIENTE ' || lpad(g::text, 4, '0'), 'CLIENTE ' || lpad(g::text, 4, '0') || ' LTDA', )"
        R"('123.456.789-' || lpad((g % 100)::text, 2, '0'), 'RUA ' || g, (g % 900)::text, 'CENTRO', )"
        R"('cliente' || g || '@example.com', '(11) 3333-' || lpad(g::text, 4, '0') FROM generate_series(1, 1000) g)"));
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO") )"
                       R"(SELECT g, 'PRODUTO ' || lpad(g::text, 3, '0') FROM generate_series(1, 200) g)"));
    // The remainders spread the sales evenly: 50 per customer and 5,000 per seller. Sale 1000 goes
    // to customer 1, seller 1 and city 1, on day offset 270 (28/09/2025), with no NF because 1000
    // is not a multiple of 3. The offsets run from 0 to 364, so no sale leaves 2025. The ids
    // produced must stay within the ranges seeded above.
    db.exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "CODVEND", "CODCIDADE", "DATA", "CODFORMAPAGTO", "NF", )"
        R"("DATANF", "SUBTOTAL", "DESCVALOR", "TOTAL", "DELETADO") )"
        R"(SELECT g, 1 + g % 1000, 1 + g % 10, 1 + g % 50, timestamp '2025-01-01 08:00' + (g % 365) * interval '1 day', )"
        R"(1 + g % 2, CASE WHEN g % 3 = 0 THEN g END, timestamp '2025-01-01' + (g % 365) * interval '1 day', )"
        R"(60, 2, 58, false FROM generate_series(1, 50000) g)"));
    // Three consecutive products per sale, wrapping at 200: sale 1000 gets products 1, 2 and 3.
    // Three items of 2 at 10 make the 60 stored as each sale's subtotal.
    db.exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "CODPROD", "TIPO_VENDA", "ITEMVEN_QTDE", "ITEMVEN_PRECO", )"
        R"("TOTAL_CUSTO", "NUMCFOP") )"
        R"(SELECT g, 1 + (g * 3 + k) % 200, 'Venda', 2, 10, 12, '5.102' FROM generate_series(1, 50000) g, )"
        R"(generate_series(0, 2) k)"));
    // Gives the planner statistics for the rows just loaded, so that plans do not depend on
    // whether autovacuum has already come by.
    db.exec(QStringLiteral(R"(ANALYZE)"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
