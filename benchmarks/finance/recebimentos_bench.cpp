// The receivables search (list with its overdue charge, and the totals) over 100,000 instalments of 2,000
// customers, against the cluster of scripts/test-db; the screen's open beside psql of its two statements, and
// the totals beside their statement through bare libpq, in alternating blocks of one run.
#include "alternado.h"
#include "bench_mode.h"
#include "data/tdm.h"
#include "finance/recebimentos.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "psql_peer.h"
#include "test_db.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Base {
    std::unique_ptr<talvex::test::TestDatabase> db;
    QTemporaryDir pasta;
    std::unique_ptr<Tdm> dados;
};

// Made on first use and kept to the end of the run (the program's objects outlive the benchmarks; the
// cluster of the run goes with it).
Base& base() {
    static Base* b = nullptr;
    if (!b) {
        b = new Base;
        Base& r = *b;
        r.db = std::make_unique<talvex::test::TestDatabase>(QStringLiteral("bench_receber"));
        const QString ini = r.pasta.filePath(QStringLiteral("Talvex.ini"));
        {
            TIniFile arquivo(ini);
            arquivo.WriteString(QStringLiteral("SECAO"), QStringLiteral("SERVIDOR_HORA"), QString());
        }
        r.dados = std::make_unique<Tdm>(ini);
        TDBConnection& c = *r.dados->ZConnectionDB;
        c.HostName = r.db->server().host;
        c.Port = r.db->server().port;
        c.User = r.db->server().user;
        c.Password = r.db->server().password;
        c.Database = r.db->name();
        c.Connect();
        c.ExecSQL(QStringLiteral(
            R"(insert into "CADCIDADE" ("CODCIDADE", "DESCRICAO", "UF") values (1, 'CIDADE', 'SP'))"));
        c.ExecSQL(QStringLiteral(
            R"(insert into "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CODCIDADE", "BLOQUEADO") )"
            R"(select g, 'CLIENTE ' || g, 'RAZAO ' || g, case when g % 10 = 0 then null else 1 end, )"
            R"(false from generate_series(1, 2000) g)"));
        c.ExecSQL(QStringLiteral(R"(insert into "PARAM_NF" ("MULTA_VCTO", "MORA_DIA") values (2, 0.033))"));
        c.ExecSQL(QStringLiteral(
            R"(insert into "VCTOVENDA" ("CODVENDA", "PARCELA", "CODCLI", "VALOR", "VCTO", "DATA", "NP", "VALORPAGO", )"
            R"("TIPOPAGTO") select g / 4 + 1, g % 4 + 1, g % 2000 + 1, 50 + (g % 300), current_date - (g % 400), )"
            R"(current_date - (g % 400) - 30, case when g % 3 = 0 then 1 else 0 end, case when g % 3 = 0 then )"
            R"(50 + (g % 300) else 0 end, case when g % 3 = 0 then 'DINHEIRO' end from generate_series(1, 100000) g)"));
        c.Commit();
    }
    return *b;
}

// What the program hands the receivables screen, from the run's data module.
talvex::finance::ConsultasContas contasDaBase(Base& b) {
    Tdm& d = *b.dados;
    return {d.ZConnectionDB.get(),    d.Ini.get(),    d.ZQEmpresa.get(),
            d.ZQCadVend.get(),        d.ZQuery.get(), d.ZQConsChContReceber.get(),
            d.ZQConsChContPagar.get()};
}

// The screen opened and searching every instalment: "Todas", no period.
void todasAsParcelas(talvex::finance::TRecebimentos& recebimentos) {
    recebimentos.Abrir();
    recebimentos.Filtros.Marcados[0] = true;
    recebimentos.Filtros.Status = 2;
}

// The totals alone, as every search runs them, beside the same statement through bare libpq.
void BM_Somas100k(benchmark::State& state) {
    Base& b = base();
    talvex::finance::TRecebimentos recebimentos(contasDaBase(b));
    todasAsParcelas(recebimentos);
    talvex::bench::LibpqPeer peer(*b.db);
    const talvex::finance::SQLRecebimentos soma =
        recebimentos.EscreverSQLRecebimentos(QStringLiteral("soma"));
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            TDBQuery& q = recebimentos.ZQSoma();
            const talvex::finance::SQLRecebimentos s =
                recebimentos.EscreverSQLRecebimentos(QStringLiteral("soma"));
            q.Close();
            q.SQL.SetText(s.Texto);
            for (auto it = s.Parametros.cbegin(); it != s.Parametros.cend(); ++it)
                q.ParamByName(it.key()).SetValue(it.value());
            q.Open();
            benchmark::DoNotOptimize(recebimentos.TotalGeralJuros());
            return t.nsecsElapsed() / 1e9;
        },
        [&] { return peer.seconds({soma.Texto}, soma.Parametros); });
    b.dados->ZConnectionDB->Rollback();
}

// List and totals as the screen opens them, each iteration beside psql of the same two statements.
// Argument 1: the list's own pages; 0: every instalment made a record at once, as before it was paged.
void BM_ListaESomas100kAoLadoDoPsql(benchmark::State& state) {
    Base& b = base();
    talvex::finance::TRecebimentos recebimentos(contasDaBase(b));
    todasAsParcelas(recebimentos);
    if (state.range(0) == 0)
        recebimentos.ZQuery1().PageSize = 0;
    const talvex::finance::SQLRecebimentos lista =
        recebimentos.EscreverSQLRecebimentos(QStringLiteral("lista"));
    const talvex::finance::SQLRecebimentos soma =
        recebimentos.EscreverSQLRecebimentos(QStringLiteral("soma"));
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            recebimentos.PesquisarRecebimentos();
            benchmark::DoNotOptimize(recebimentos.ZQuery1().RecordCount());
            benchmark::DoNotOptimize(recebimentos.TotalGeralJuros());
            return t.nsecsElapsed() / 1e9;
        },
        [&] {
            const double a = talvex::bench::psqlSeconds(*b.db, lista.Texto, lista.Parametros);
            const double c = talvex::bench::psqlSeconds(*b.db, soma.Texto, soma.Parametros);
            return a < 0 || c < 0 ? -1 : a + c;
        });
    state.counters["linhas"] = recebimentos.ZQuery1().RecordCount();
    b.dados->ZConnectionDB->Rollback();
}

} // namespace

BENCHMARK(BM_ListaESomas100kAoLadoDoPsql)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(9));
BENCHMARK(BM_Somas100k)->Unit(benchmark::kMillisecond)->UseManualTime();
