// "Salvar" of a new sale of 300 items (300 products that control their stock) split in three instalments,
// against the cluster of scripts/test-db: the checks, the customer, the net stock move and history of each
// product, the header and the commit. Typing the items is not timed. Beside it, in alternating blocks of
// the same run, the statements "Salvar" sent, with the same values, sent again by bare libpq to a twin
// database seeded alike, after the statements of the typing (untimed), so that both see the same rows.
#include "alternado.h"
#include "bench_mode.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "sales/venda_dados.h"
#include "sales/venda_parcelas.h"
#include "tests/registers/dm_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;
talvex::test::TestDatabase* g_gemeo = nullptr;

void BM_SalvarVenda(benchmark::State& state) {
    talvex::test::ModuloNoBanco modulo(*g_db);
    talvex::sales::VendaDados venda(talvex::test::fonteVendaDoModulo(modulo),
                                    {g_db->server().user, QStringLiteral("admin"), 1});
    const int itens = int(state.range(0));
    TDBConnection& conexao = venda.Conexao();
    talvex::bench::LibpqPeer peer(*g_gemeo);
    std::vector<talvex::bench::LibpqPeer::Enviado> digitacao, salvar;
    std::vector<talvex::bench::LibpqPeer::Enviado>* destino = &digitacao;
    conexao.SetStatementRecorder([&](const QString& sql, const QVariantList& v) {
        destino->push_back({sql, v});
    });
    talvex::bench::Alternar(
        state,
        [&] {
            digitacao.clear();
            salvar.clear();
            destino = &digitacao;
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
            destino = &salvar;
            bool salvou = false;
            const double s = talvex::bench::segundos([&] { salvou = venda.Salvar(); });
            if (!salvou)
                state.SkipWithError("save refused");
            return s;
        },
        [&] {
            const double antes = peer.seconds(digitacao);
            return antes < 0 ? antes : peer.seconds(salvar);
        });
    conexao.SetStatementRecorder({});
    state.counters["comandos"] = double(salvar.size());
    state.counters["itens"] = itens;
}

// The same rows in the bench's database and in its twin.
void semear(talvex::test::TestDatabase& db) {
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
}

} // namespace

BENCHMARK(BM_SalvarVenda)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(10));

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-salvar"));
    if (!db.isValid())
        return 1;
    talvex::test::TestDatabase gemeo(QStringLiteral("bench-salvar-piso"));
    if (!gemeo.isValid())
        return 1;
    semear(db);
    semear(gemeo);
    g_gemeo = &gemeo;
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    g_gemeo = nullptr;
    return 0;
}
