// The import of a published IBPT table of 20,000 lines into IBPTAX on the cluster of scripts/test-db: the
// file read, the old table replaced and the new rows written in one transaction.
#include "bench_mode.h"
#include "fiscal_fixture.h"
#include "fiscaltables/tabela_ibptax.h"
#include "test_db.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

talvex::test::TestDatabase* g_db = nullptr;
QString g_arquivo;

void gerar(const QString& caminho, int linhas) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write("codigo;ex;tipo;descricao;nacionalfederal;importadosfederal;estadual;municipal;vigenciainicio;"
            "vigenciafim;chave;versao;fonte\r\n");
    for (int i = 0; i < linhas; ++i) {
        const QString l = QStringLiteral("%1;%2;0;\"Mercadoria nº %3; descrição de teste\";%4;%5;18.00;0.00;"
                                         "01/07/2025;31/12/2025;W7X9Y1;25.2.B;IBPT/empresometro.com.br\r\n")
                              .arg(10000000 + i * 3)
                              .arg(i % 7 == 0 ? QStringLiteral("01") : QString())
                              .arg(i)
                              .arg(4.2 + (i % 50) / 10.0, 0, 'f', 2)
                              .arg(6.5 + (i % 30) / 10.0, 0, 'f', 2);
        f.write(l.toUtf8());
    }
}

void BM_ImportarTabela(benchmark::State& state) {
    talvex::test::FiscalDm fx(*g_db);
    talvex::fiscal::TabelaIBPTAX tabela;
    int linhas = 0;
    for (auto _ : state)
        linhas = tabela.Importar(g_arquivo);
    state.counters["linhas"] = linhas;
    state.counters["linhas_por_s"] =
        benchmark::Counter(double(linhas) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ImportarTabela)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(talvex::bench::iterations(5))
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    talvex::test::TestDatabase db(QStringLiteral("bench-ibptax"));
    g_db = &db;
    QTemporaryDir pasta;
    g_arquivo = pasta.filePath(QStringLiteral("tabela_ibpt.csv"));
    gerar(g_arquivo, 20000);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
