// A barcode read into a sale that already has 300 items, against 100,000 products on the cluster of
// scripts/test-db: the product lookup, the item's fiscal codes, its post and the header totals; beside it,
// in alternating blocks of the same run, the same statements with the same values sent again by bare libpq
// on a kept connection.
#include "alternado.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "sales/venda_dados.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Borrowed from main, whose local database outlives the benchmark runs; main sets it after seeding
// and clears it once they end.
talvex::test::TestDatabase* g_db = nullptr;

// Must yield the same text as the lpad in main's seed, or the lookups find no product: g = 1 gives
// "7890000000001".
QString codigoBarras(int g) {
    return QStringLiteral("%1").arg(7890000000000LL + g, 13, 10, QLatin1Char('0'));
}

// Google Benchmark may call this more than once while it settles the iteration count, and each
// call builds its own sale outside the timed part.
void BM_LeituraCodigoBarras(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::sales::VendaDados venda(talvex::test::fonteVendaDoModulo(modulo),
                                    {g_db->server().user, QStringLiteral("admin"), 1});
    venda.Incluir();
    for (int i = 1; i <= 300; ++i) {
        // 300 * 331 is 99300, below the modulus, so the codes never repeat: product 332 comes
        // first and 99301 last, within the seeded range.
        if (!venda.AdicionaProduto(codigoBarras(i * 331 % 100000 + 1), QStringLiteral("codigo"), 0))
            state.SkipWithError("product not found");
        venda.PostarItem();
    }
    // The desk's own connection and the module's (its product and fiscal lookups), into one list.
    TDBConnection* const conexoes[] = {&venda.Conexao(), &modulo.trabalho()};
    talvex::bench::LibpqPeer peer(*g_db);
    std::vector<talvex::bench::LibpqPeer::Enviado> enviados;
    int g = 1;
    talvex::bench::Alternar(
        state,
        [&] {
            // Runs 8, 57, 400 and so on, within 1 to 100000, and two passes in a row never read
            // the same product.
            g = g * 7 % 100000 + 1;
            // Left uncleared, the peer would also send the statements of earlier passes.
            enviados.clear();
            for (TDBConnection* c : conexoes)
                c->SetStatementRecorder([&](const QString& sql, const QVariantList& v) {
                    enviados.push_back({sql, v});
                });
            const double s = talvex::bench::segundos([&] {
                venda.AdicionaProduto(codigoBarras(g), QStringLiteral("codigo"), 0);
                venda.PostarItem();
            });
            // Recording stops before the clean-up below, so the deletion is neither timed nor sent
            // by the peer.
            for (TDBConnection* c : conexoes)
                c->SetStatementRecorder({});
            // Moves to the item just posted, so that the deletion takes that one; without it the
            // sale would grow with each pass.
            venda.ZTItemVenda().Last();
            venda.ExcluirItem(); // back to 300 items
            return s;
        },
        [&] { return peer.seconds(enviados); });
    state.counters["comandos"] = double(enviados.size());
    // The added 1 stands for the item deleted after timing: the figure is 301, the sale's size
    // with the timed item in it.
    state.counters["itens"] = venda.ZTItemVenda().RecordCount() + 1;
    venda.Cancelar();
}

} // namespace

BENCHMARK(BM_LeituraCodigoBarras)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-venda"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'))"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE") VALUES )"
                           R"((1, 'EMPRESA', '11.222.333/0001-81', 'SP', 3550308))"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE") VALUES )"
                           R"((1, 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', 3550308))"));
    // Codes 00000001 to 00000500 cover what the products below use, 1 + g % 500: product 499 gets
    // 00000500 and product 500 gets 00000001.
    db.exec(QStringLiteral(
        R"(INSERT INTO "NCM" ("NCM_CODIGO", "NOME_EMPRESA", "CST_PIS", "CST_COFINS", "ALIQIPI") )"
        R"(SELECT lpad(g::text, 8, '0'), '11.222.333/0001-81', '01', '01', 5 )"
        R"(FROM generate_series(1, 500) g)"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "CST_PIS", "CST_COFINS", "ALIQ_PIS", "ALIQ_COFINS") )"
        R"(VALUES (1, '5.102', '01', '01', 1.65, 7.6), (2, '5.405', NULL, NULL, 0, 0))"));
    // Product 3 gets CFOP 5.405 with ST 060, product 4 gets 5.102 with 000, so the readings meet
    // both CFOP rows, the one with PIS and COFINS codes and the one with NULL.
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("DESCRICAO", "COD_BARRA", "REF_CODFORN", "NCM", "NUMCFOP", "ST", "VALORF", )"
        R"("VALORFV", "VALOR_CUSTO_MEDIO", "ESTOQUE", "UNIDADE") )"
        R"(SELECT 'PRODUTO ' || upper(substr(md5(g::text), 1, 8)), lpad((7890000000000 + g)::text, 13, '0'), )"
        R"('F' || (g % 997), lpad((1 + g % 500)::text, 8, '0'), CASE WHEN g % 3 = 0 THEN '5.405' ELSE '5.102' END, )"
        R"(CASE WHEN g % 3 = 0 THEN '060' ELSE '000' END, round((g % 1000) / 7.0, 5), round((g % 1000) / 6.0, 5), )"
        R"(round((g % 1000) / 9.0, 2), g % 40, 'UN' FROM generate_series(1, 100000) g)"));
    // Gives the planner statistics on the rows just loaded; without them it could choose plans
    // from poor estimates.
    db.exec(QStringLiteral(R"(ANALYZE "CADPROD")"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
