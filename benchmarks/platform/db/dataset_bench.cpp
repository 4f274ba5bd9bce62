// Opening a 10,000-row result and reading it through the grid model, against the cluster of scripts/test-db;
// the open and the read beside their peer in alternating blocks of the same run: the same statement through
// bare libpq on a kept connection, every value fetched as text. And a paged list over 1,000,000 rows opened,
// and taken to its last row, beside psql running the same statement (every row to /dev/null), with the
// memory the list took beside its ceiling of 150 MB.
#include "alternado.h"
#include "bench_mode.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/db_model.h"
#include "psql_peer.h"
#include "test_db.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

talvex::test::TestDatabase* g_db = nullptr;

// The statement of every benchmark, and of the peer.
const char* const kSelect = "SELECT * FROM \"BENCH\" ORDER BY \"ID\"";

std::unique_ptr<TDBConnection> connect() {
    auto c = std::make_unique<TDBConnection>();
    c->HostName = g_db->server().host;
    c->Port = g_db->server().port;
    c->User = g_db->server().user;
    c->Password = g_db->server().password;
    c->Database = g_db->name();
    c->Connect();
    return c;
}

void BM_Open10k(benchmark::State& state) {
    auto c = connect();
    TDBQuery q(c.get());
    q.SQL.SetText(QLatin1String(kSelect));
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            q.Open();
            benchmark::DoNotOptimize(q.RecordCount());
            q.Close();
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return peer.seconds({QLatin1String(kSelect)}, {}); });
    state.counters["par_linhas"] = peer.rows();
    c->Rollback();
}

// Open, then every cell's display text through the model, as a grid scrolled from top to bottom asks for it.
void BM_OpenAndScrollModel10k(benchmark::State& state) {
    auto c = connect();
    TDBQuery q(c.get());
    q.SQL.SetText(QLatin1String(kSelect));
    TDataSource src(&q);
    TDataSetModel model;
    model.SetDataSource(&src);
    qint64 chars = 0;
    talvex::bench::LibpqPeer peer(*g_db);
    talvex::bench::Alternar(
        state,
        [&] {
            QElapsedTimer t;
            t.start();
            q.Open();
            q.FieldByName(QStringLiteral("VALOR")).DisplayFormat = QStringLiteral("#,##0.00");
            const int rows = model.rowCount(), cols = model.columnCount();
            for (int r = 0; r < rows; ++r)
                for (int col = 0; col < cols; ++col)
                    chars += model.data(model.index(r, col)).toString().size();
            q.Close();
            return double(t.nsecsElapsed()) / 1e9;
        },
        [&] { return peer.seconds({QLatin1String(kSelect)}, {}); });
    benchmark::DoNotOptimize(chars);
    state.counters["par_linhas"] = peer.rows();
    c->Rollback();
}

// A bare Qt table over the same rows, values held as read: the peer of the cursor walk below.
class TabelaNua : public QAbstractTableModel {
public:
    explicit TabelaNua(std::vector<QVariantList> linhas) : m_linhas(std::move(linhas)) {}
    int rowCount(const QModelIndex& = {}) const override { return int(m_linhas.size()); }
    int columnCount(const QModelIndex& = {}) const override {
        return m_linhas.empty() ? 0 : int(m_linhas.front().size());
    }
    QVariant data(const QModelIndex& i, int role) const override {
        return role == Qt::DisplayRole ? m_linhas[size_t(i.row())].at(i.column()) : QVariant();
    }

private:
    std::vector<QVariantList> m_linhas;
};

// Moving the dataset cursor row by row through the model (the grid's current row following the keyboard),
// beside a bare Qt selection model's current index walked over the same rows, in alternating blocks.
void BM_CursorThroughModel10k(benchmark::State& state) {
    auto c = connect();
    TDBQuery q(c.get());
    q.SQL.SetText(QLatin1String(kSelect));
    TDataSource src(&q);
    TDataSetModel model;
    model.SetDataSource(&src);
    q.Open();
    std::vector<QVariantList> linhas;
    for (int r = 0; r < model.rowCount(); ++r) {
        QVariantList l;
        for (int col = 0; col < model.columnCount(); ++col)
            l << model.data(model.index(r, col));
        linhas.push_back(std::move(l));
    }
    TabelaNua nua(std::move(linhas));
    QItemSelectionModel selecao(&nua);
    talvex::bench::Alternar(
        state,
        [&] {
            return talvex::bench::segundos([&] {
                for (int r = 0; r < model.rowCount(); ++r)
                    model.SetCurrentRow(r);
                q.First();
            });
        },
        [&] {
            return talvex::bench::segundos([&] {
                for (int r = 0; r < nua.rowCount(); ++r)
                    selecao.setCurrentIndex(nua.index(r, 0), QItemSelectionModel::NoUpdate);
                selecao.setCurrentIndex(nua.index(0, 0), QItemSelectionModel::NoUpdate);
            });
        });
    c->Rollback();
}

// The resident memory of the process now, and the most it held since the last resetPeak, in bytes.
qint64 statusBytes(const char* field) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
void resetPeak() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

const char* const kSelect1M = "SELECT * FROM \"BENCH1M\" ORDER BY \"ID\"";

// Argument 0: the open (count and first page); 1: the open, then the last row.
void BM_Lista1M(benchmark::State& state) {
    static const bool criada = [] {
        g_db->exec(QStringLiteral(
            "CREATE TABLE \"BENCH1M\" AS SELECT g AS \"ID\", 'Cliente número ' || g AS \"NOME\", "
            "(g * 1.37)::numeric(15,2) AS \"VALOR\", DATE '2020-01-01' + (g % 1000) AS \"DATA\", "
            "(g % 2 = 0) AS \"ATIVO\", md5(g::text) AS \"CODIGO\" FROM generate_series(1, 1000000) g"));
        g_db->exec(QStringLiteral("ALTER TABLE \"BENCH1M\" ADD PRIMARY KEY (\"ID\")"));
        g_db->exec(QStringLiteral("VACUUM ANALYZE \"BENCH1M\""));
        return true;
    }();
    benchmark::DoNotOptimize(criada);
    auto c = connect();
    TDBQuery q(c.get());
    q.SQL.SetText(QLatin1String(kSelect1M));
    q.PageSize = 200;
    const bool ultima = state.range(0) == 1;
    qint64 maisMemoria = 0;
    int linhas = 0, feitas = 0;
    talvex::bench::Alternar(
        state,
        [&] {
            const qint64 antes = statusBytes("VmRSS:");
            resetPeak();
            QElapsedTimer t;
            t.start();
            q.Open();
            if (ultima)
                q.Last();
            benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("NOME")).AsString());
            const double s = double(t.nsecsElapsed()) / 1e9;
            linhas = q.RecordCount();
            feitas = q.FetchedCount();
            maisMemoria = std::max(maisMemoria, statusBytes("VmHWM:") - antes);
            q.Close();
            return s;
        },
        [&] { return talvex::bench::psqlSeconds(*g_db, QLatin1String(kSelect1M), {}); });
    state.counters["linhas"] = linhas;
    state.counters["linhas_feitas"] = feitas;
    state.counters["memoria_mb"] = double(maisMemoria) / (1024.0 * 1024.0);
    state.counters["teto_memoria_mb"] = 150;
    c->Rollback();
}
BENCHMARK(BM_Lista1M)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(talvex::bench::iterations(5));

} // namespace

BENCHMARK(BM_Open10k)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_OpenAndScrollModel10k)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CursorThroughModel10k)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench"));
    if (!db.isValid())
        return 1;
    db.exec(
        QStringLiteral("CREATE TABLE \"BENCH\" AS SELECT g AS \"ID\", 'Cliente número ' || g AS \"NOME\", "
                       "(g * 1.37)::numeric(15,2) AS \"VALOR\", DATE '2020-01-01' + (g % 1000) AS \"DATA\", "
                       "(g % 2 = 0) AS \"ATIVO\", "
                       "md5(g::text) AS \"CODIGO\" FROM generate_series(1, 10000) g"));
    db.exec(QStringLiteral("ALTER TABLE \"BENCH\" ADD PRIMARY KEY (\"ID\")"));
    g_db = &db;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_db = nullptr;
    return 0;
}
