// The item step of a sale's invoice over a sale of 500 items on the cluster of scripts/test-db: products
// spread over 50 NCM codes whose tax-estimate rows are current (no outside call), CSOSN and normal-regime
// items with IPI, PIS/COFINS and IBS/CBS, freight, expenses and discount to prorate. Reports milliseconds
// per item and the table lookups (sequential and index scans the server counted) per item; beside it, in
// alternating blocks of the same run, the statements the step sent, with the same values, sent again by bare
// libpq on a kept connection (the floor of its database work; the taxes it works out in memory are the rest).
#include "alternado.h"
#include "bench_mode.h"
#include "data/tdm.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscaltables/dao_fiscal.h"
#include "host/familia_nfe.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "registers/dao_pessoa.h"
#include "sales/dao_item_saidas.h"
#include "sales/dao_saidas.h"
#include "sales/modelo_fiscal_nfe.h"
#include "test_db.h"
#include "tests/fiscaltables/fiscal_fixture.h"
#include "tests/sales/consultas_do_modulo.h"

#include <QCoreApplication>
#include <QThread>
#include <benchmark/benchmark.h>

namespace {

// Has to match the 500 rows semear puts in ITEMVENDA: the check after each fill and the per-item
// figures rest on it.
constexpr int kItens = 500;
constexpr int kVenda = 1;
talvex::test::TestDatabase* g_db = nullptr;

// Loads one company, one customer and one sale, with the tax tables its items refer to. The ids
// used here (company 1, customer 10, city 3550308) are repeated as literals in the benchmark, so
// they change together.
void semear(talvex::test::TestDatabase& db) {
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "CPF", "RG", "UF", "CEP", "CODCIDADE", "CIDADE") )"
        R"(VALUES (1, 'EMPRESA', '58.716.523/0001-19', '112.006.603.110', 'SP', '04207-040', 3550308, )"
        R"('SAO PAULO'))"));
    db.exec(QStringLiteral(R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "UF", "CODUF", "DESCRICAO") VALUES )"
                           R"((3550308, 'SP', 35, 'SAO PAULO'))"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "CPF", "TIPO_DOC", "RG", "CODCIDADE") )"
        R"(VALUES (10, 'CLIENTE', '02.536.490/0001-70', 'CNPJ', '110.042.490.114', 3550308))"));
    db.exec(QStringLiteral(R"(INSERT INTO "PARAM_NF" ("CODPARAM", "ALIQ_CRED_ICMS", "P_ICMS_INTER_PART") )"
                           R"(VALUES (1, 2.5, 100))"));
    // The first CFOP carries PIS/COFINS data and the second has nulls there, so the items using
    // 5.101 meet a CFOP row with no such values.
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO", "CST_PIS", "ALIQ_PIS", "CST_COFINS", )"
        R"("ALIQ_COFINS", "C_ENQ_IPI") VALUES (1, '5.102', 'VENDA', '01', 1.65, '01', 7.6, '999'), )"
        R"((2, '5.101', 'VENDA DE PRODUCAO', NULL, NULL, NULL, NULL, NULL))"));
    db.exec(QStringLiteral(
        R"(INSERT INTO "NCM" ("NCM_CODIGO", "CST_IPI", "ENQ_IPI", "CST_PIS", "ALIQ_PIS", "CST_COFINS", )"
        R"("ALIQ_COFINS") SELECT (61091000 + g)::text, '50', '999', '01', 1.65, '01', 7.6 )"
        R"(FROM generate_series(1, 50) g)"));
    // The end of validity is counted from the current date, so the rows stay current whatever day
    // the benchmark runs. The codes are the same 50 as in NCM, 61091001 to 61091050.
    db.exec(QStringLiteral(
        R"(INSERT INTO "IBPTAX" ("CODIGO", "EX", "ALIQ_NAC", "ALIQ_ESTADUAL", "VIGENCIA_FIM", "FONTE", "CHAVE") )"
        R"(SELECT 61091000 + g, 0, 13.45, 18, current_date + 60, 'IBPT', 'A1B2C3' FROM generate_series(1, 50) g)"));
    // Ten products share each NCM: product 49 gets 61091050 and product 50 wraps to 61091001. Odd
    // products have an empty barcode rather than null.
    db.exec(QStringLiteral(
        R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "NCM", "COD_BARRA", "CEST", "UNIDADE") )"
        R"(SELECT g, 'PRODUTO ' || g, (61091000 + 1 + g % 50)::text, )"
        R"(CASE WHEN g % 2 = 0 THEN '7891000315507' ELSE '' END, '2806300', 'UN' FROM generate_series(1, 500) g)"));
    // The subtotal is that of the items below, 500 times 50.10 = 25,050. Freight, expenses and
    // discount are nonzero so that there is something to prorate.
    db.exec(QStringLiteral(
        R"(INSERT INTO "VENDAS" ("CODVENDA", "CODCLI", "DATA", "DATANF", "CODCFOP", "NUMCFOP", "IND_FINAL", )"
        R"("FINALIDADE_NFE", "CODCIDADE", "SUBTOTAL", "TOTAL", "VALORFRETE", "DESPESASACES", "DESCVALOR", )"
        R"("DESCONTO", "VF", "NF") VALUES (1, 10, now(), now(), 1, '5.102', 'Não', 'Normal', 3550308, )"
        R"(25050, 25000, 100, 50, 100, 0.4, 0, 1))"));
    // The remainders by 2, 3, 4 and 5 mix the cases, and the pattern repeats every 60 items. Item
    // 60 has CFOP 5.101, SIT_TRIB 000 and its own IPI, PIS and COFINS codes; item 1 has 5.102, 101
    // and nulls for those three. NCM_ITEM uses the same formula as the product's NCM, so the two
    // agree.
    db.exec(QStringLiteral(
        R"(INSERT INTO "ITEMVENDA" ("CODVENDA", "N_ITEM", "CODPROD", "DESC_ITEM", "UNIDADE", "NCM_ITEM", )"
        R"("ITEMVEN_QTDE", "ITEMVEN_PRECO", "V_PROD", "SOMA_VALOR_ITEM", "NUMCFOP", "SIT_TRIB", "PERCENTICMS", )"
        R"("CST_IPI", "PERCENTIPI", "CST_PIS", "PERCENTPIS", "CST_COFINS", "PERCENTCOFINS", "CST_IBS_CBS", )"
        R"("COD_CLASSTRIB", "ALIQ_IBS", "V_IBS", "ALIQ_CBS", "V_CBS", "TIPO_VENDA") )"
        R"(SELECT 1, g, g, 'PRODUTO ' || g, 'UN', (61091000 + 1 + g % 50)::text, 2, 25.05, 50.1, true, )"
        R"(CASE WHEN g % 3 = 0 THEN '5.101' ELSE '5.102' END, CASE WHEN g % 2 = 0 THEN '000' ELSE '101' END, )"
        R"(18, CASE WHEN g % 4 = 0 THEN '50' END, 5, CASE WHEN g % 5 = 0 THEN '01' END, 1.65, )"
        R"(CASE WHEN g % 5 = 0 THEN '01' END, 7.6, '000', '000001', 0.1, 0.05, 0.9, 0.45, 'REVENDA' )"
        R"(FROM generate_series(1, 500) g)"));
    db.exec(QStringLiteral(R"(ANALYZE)"));
}

// Sequential and index scans the server counted so far on the work tables, after the given session
// reported its own.
qint64 buscasNoServidor(talvex::test::FiscalDm& fx) {
    // A session holds back its table counters for a while, so this asks for them at the next
    // chance, and the rollback ends the transaction so that the chance comes. The rollback also
    // drops uncommitted work on this connection. The total is cumulative, so callers use the
    // difference between two readings.
    fx.d->ZConnectionDB->ExecSQLScalar(QStringLiteral("select pg_stat_force_next_flush()"));
    fx.d->ZConnectionDB->Rollback();
    QThread::msleep(50);
    // A fresh session each time, so no cached statistics snapshot.
    return fx
        .escalar(QStringLiteral("select sum(coalesce(seq_scan, 0) + coalesce(idx_scan, 0)) "
                                "from pg_stat_user_tables"))
        .toLongLong();
}

void BM_PreencherDet500Itens(benchmark::State& state) {
    talvex::test::FiscalDm fx(*g_db);
    fx.abrirEmpresa(1);
    Tdm& d = *fx.d;
    talvex::host::FamiliaNFe& nfe = fx.host->Familia<talvex::host::FamiliaNFe>();
    nfe.EmitCRT = QStringLiteral("3");
    // The filler works on the module's shared queries. The DAO objects below are temporaries; what
    // remains of them is the position they leave in those queries, so they have to run before the
    // first PreencherDet.
    TModeloFiscalNFe filler(DadosFiscalNFe::Das(talvex::test::consultasNFeDoModulo(&d), nfe));
    filler.Configuracoes = &fx.host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes();
    // The sales desk's positioning before the first step.
    TModeloDAOSaida(talvex::test::saidasDoModulo(fx))
        .Consultar(QStringLiteral("CODVENDA"), QString::number(kVenda), QStringLiteral("*"), QString());
    TModeloDAOItemSaidas({d.ZQItemVenda.get(), d.ZQuery.get()})
        .ConsultarIDSaida(QString::number(kVenda), QStringLiteral("N_ITEM"), QStringLiteral("0"));
    TModeloDAOPessoa(talvex::registers::ConsultasPessoa{d.ZConnectionDB.get(), d.ZQPessoa.get(),
                                                        d.ZQPessoaIndIntermed.get(), d.ZQUpdate.get(),
                                                        d.ZQuery.get()})
        .ConsultarPorID(10);
    filler.CidadeDAO().ConsultarPorID(3550308);
    TModeloDAOParamNF(*d.ZQParamNF, *d.ZQuery).Consultar();

    qint64 buscas = 0;
    talvex::bench::LibpqPeer peer(*g_db);
    // Refilled by each measured fill and replayed by the floor, so a fill has to come before the
    // first replay.
    std::vector<talvex::bench::LibpqPeer::Enviado> enviados;
    talvex::bench::Alternar(
        state,
        [&] {
            // A new document per run, so that Det starts empty and the count below can be exactly
            // 500. This local hides the outer nfe, which is the host's family object.
            auto nfe = std::make_unique<TNFe>();
            nfe->Emit.CRT = RUVeNFeConversao::TDFeCRT::crtRegimeNormal;
            // Read before the recorder is installed, and read again after it is removed, so the
            // statistics statements are neither replayed by the floor nor timed.
            const qint64 antes = buscasNoServidor(fx);
            enviados.clear();
            d.ZConnectionDB->SetStatementRecorder([&](const QString& sql, const QVariantList& v) {
                enviados.push_back({sql, v});
            });
            const double s = talvex::bench::segundos([&] { filler.PreencherDet(*nfe); });
            d.ZConnectionDB->SetStatementRecorder({});
            // SkipWithError marks the run as failed but does not leave the lambda; the lines after
            // it still execute.
            if (nfe->Det.Count() != kItens)
                state.SkipWithError("the sale's items were not all filled");
            buscas += buscasNoServidor(fx) - antes;
            return s;
        },
        [&] { return peer.seconds(enviados); });
    state.counters["comandos"] = double(enviados.size());
    state.SetItemsProcessed(state.iterations() * kItens);
    // The rate is items times iterations over the total time, then inverted into seconds per item:
    // 5 iterations of 1 s give 2,500 items in 5 s, or 0.002.
    state.counters["s_por_item"] = benchmark::Counter(kItens, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    // The divisor counts one fill per iteration: over 5 iterations, 10,000 scans for 2,500 items
    // read as 4.
    state.counters["buscas_por_item"] = double(buscas) / double(state.iterations() * kItens);
}

} // namespace

BENCHMARK(BM_PreencherDet500Itens)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-nfe-itens"));
    if (!db.isValid())
        return 1;
    // Seeding ends before g_db is set and the benchmarks start, so the inserts fall outside the
    // measured times and the scan differences.
    semear(db);
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
