// Reading a large CNAB 240 return: 10,000 titles, one segment T and one U each.
#include "bankslip/ruve_banco.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_cedente.h"
#include "bankslip/ruve_titulo.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

QString benchRecord(std::initializer_list<std::pair<int, QString>> parts) {
    QString line(240, QLatin1Char(' '));
    for (const auto& [pos, text] : parts)
        line.replace(pos - 1, text.size(), text);
    return line;
}

QByteArray benchRetorno240(int titulos) {
    QStringList lines;
    lines << benchRecord(
        {{1, "75600000"}, {18, "211222333000181"}, {73, "LOJA"}, {143, "2"}, {144, "14012026"}});
    lines << benchRecord({{1, "75600011T01"}});
    for (int i = 0; i < titulos; ++i) {
        const QString nosso = QStringLiteral("%1").arg(i + 1, 10, 10, QLatin1Char('0'));
        lines << benchRecord({{1, "7560001300001T 06"},
                              {46, nosso},
                              {58, "1"},
                              {74, "05032026"},
                              {82, "000000000012345"},
                              {199, "000000000000150"},
                              {214, "0000000000"}});
        lines << benchRecord(
            {{1, "7560001300002U 06"}, {78, "000000000012345"}, {138, "10022026"}, {146, "11022026"}});
    }
    lines << benchRecord({{1, "75600015"}});
    lines << benchRecord({{1, "75699999"}});
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

void BM_LerRetorno240(benchmark::State& state) {
    const int titulos = int(state.range(0));
    const QByteArray bytes = benchRetorno240(titulos);
    TRUVeBoleto boleto;
    boleto.Banco()->SetTipoCobranca(TRUVeTipoCobranca::cobBancoSicoob);
    boleto.Cedente()->SetCNPJCPF(QStringLiteral("11222333000181"));
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        boleto.LerRetorno(&buffer);
        benchmark::DoNotOptimize(boleto.ListadeBoletos().Count());
    }
    const int64_t lines = int64_t(titulos) * 2 + 4;
    state.counters["lines/s"] =
        benchmark::Counter(double(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_LerRetorno240)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
