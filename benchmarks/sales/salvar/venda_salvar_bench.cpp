// "Salvar" of a new sale of 300 items (300 products that control their stock) split in three instalments,
// against the cluster of scripts/test-db: the checks, the customer, the net stock move and history of each
// product, the header and the commit. Typing the items is not timed.
#include "bench_mode.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "sales/venda_dados.h"
#include "sales/venda_parcelas.h"
#include "tests/registers/dm_fixture.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;

void BM_SalvarVenda(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::sales::VendaDados venda(modulo.dados(), {g_db->server().user, QStringLiteral("admin"), 1});
    const int itens = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        venda.Incluir();
        venda.ZTVendas().FieldByName(QStringLiteral("CODCLI")).SetAsInteger(1);
        venda.ZTVendas().FieldByName(QStringLiteral("CODVEND")).SetAsInteger(7);
        venda.ZTVendas().FieldByName(QStringLiteral("CODFORMAPAGTO")).SetAsInteger(1);
        for (int i = 1; i <= itens; ++i) {
            if (!venda.AdicionaProduto(QString::number(i), QStringLiteral("codigo"), 0))
                state.SkipWithError("product not found");
            venda.DefinirQuantidade(QStringLiteral("2"));
            venda.PostarItem();
        }
        talvex::sales::ParcelasVenda(venda).Calcular();
        state.ResumeTiming();
        if (!venda.Salvar())
            state.SkipWithError("save refused");
    }
    state.counters["itens"] = itens;
}

} // namespace

BENCHMARK(BM_SalvarVenda)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(talvex::bench::iterations(10));

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-salvar"));
    if (!db.isValid())
        return 1;
    db.exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES )"
                           R"((3550308, 35, 'SAO PAULO', 'SP'))"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "UF", "CODCIDADE") VALUES )"
                           R"((1, 'EMPRESA', '11.222.333/0001-81', 'SP', 3550308))"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE") VALUES )"
                           R"((1, 'CONSUMIDOR FINAL', 'CONSUMIDOR FINAL', 3550308))"));
    db.exec(
        QStringLiteral(R"(INSERT INTO "CADVEND" ("CODVEND", "NOME", "INATIVO") VALUES (7, 'ANA', false))"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "CODVEND") )"
                           R"(VALUES (1, '%1', 'admin', 7))")
                .arg(db.server().user));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES (1, '5.102', 'VENDA'))"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC", "AUTO_GERAR", )"
        R"("TIPO_PAGTO") VALUES (1, '30/60/90', 3, true, 'BOLETO'))"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES )"
                           R"((1, 1, 30), (1, 2, 60), (1, 3, 90))"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "UNIDADE", "VALORF", "VALORFV", "ST", "NUMCFOP", )"
        R"("CONTROLA_ESTOQUE", "ESTOQUE", "VALOR_CUSTO_MEDIO") )"
        R"(SELECT g, 'PRODUTO ' || g, 'UN', 1 + g % 50, 1 + g % 50, '000', '5.102', true, 100000, 1 )"
        R"(FROM generate_series(1, 300) g)"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
