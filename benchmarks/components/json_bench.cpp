// Parsing and writing a JSON document of about 1 MB (NF-e items in the JSON form), beside Qt's own reader and
// writer on the same text in alternating blocks of the same run. Qt keeps no member order and its numbers
// lose their text, so it is the floor of what reading and writing such a document costs, not an equal.
#include "alternado.h"
#include "components/ruve_json.h"

#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {

const QString& documento() {
    static const QString texto = [] {
        TRUVeJSONObject raiz;
        TRUVeJSONObject& inf = raiz.AddObject(QStringLiteral("NFe")).AddObject(QStringLiteral("infNFe"));
        inf.AddPair(QStringLiteral("Id"), QStringLiteral("NFe35240512345678000195550010000000011000000019"));
        TRUVeJSONArray& det = inf.AddArray(QStringLiteral("det"));
        for (int i = 1; det.Count() == 0 || raiz.ToJSON().size() < 1000000; ++i) {
            // One growth check per 100 items keeps the building short.
            for (int j = 0; j < 100; ++j) {
                TRUVeJSONObject& item = det.AddObject();
                item.AddPair(QStringLiteral("nItem"), i * 100 + j);
                TRUVeJSONObject& prod = item.AddObject(QStringLiteral("prod"));
                prod.AddPair(QStringLiteral("cProd"),
                             QStringLiteral("%1").arg(i * 100 + j, 6, 10, QLatin1Char('0')));
                prod.AddPair(QStringLiteral("xProd"), QStringLiteral("Açúcar cristal \"especial\" 5 kg"));
                prod.AddPair(QStringLiteral("NCM"), QStringLiteral("17019900"));
                prod.AddPair(QStringLiteral("qCom"), 1.5 + j);
                prod.AddPair(QStringLiteral("vUnCom"), Currency::fromRaw(101235 + j));
                prod.AddPair(QStringLiteral("indTot"), true);
                prod.AddNull(QStringLiteral("xPed"));
            }
        }
        return raiz.ToJSON();
    }();
    return texto;
}

void bytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * documento().toUtf8().size());
}

using talvex::bench::segundos;

// Beside Qt's reader on the same bytes.
void BM_JSON_Parse(benchmark::State& state) {
    const QString& texto = documento();
    const QByteArray utf8 = texto.toUtf8();
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                TRUVeJSONValue v = ParseJSON(texto);
                benchmark::DoNotOptimize(v);
            });
        },
        [&] {
            return segundos([&] {
                QJsonDocument d = QJsonDocument::fromJson(utf8);
                benchmark::DoNotOptimize(d);
            });
        });
    bytes(state);
}
BENCHMARK(BM_JSON_Parse)->Unit(benchmark::kMillisecond)->UseManualTime();

// Beside Qt's writer of the same document.
void BM_JSON_Write(benchmark::State& state) {
    const TRUVeJSONValue v = ParseJSON(documento());
    const QJsonDocument d = QJsonDocument::fromJson(documento().toUtf8());
    talvex::bench::Alternar(
        state,
        [&] {
            return segundos([&] {
                QString t = v.toJSON();
                benchmark::DoNotOptimize(t);
            });
        },
        [&] {
            return segundos([&] {
                QByteArray t = d.toJson(QJsonDocument::Compact);
                benchmark::DoNotOptimize(t);
            });
        });
    bytes(state);
}
BENCHMARK(BM_JSON_Write)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
