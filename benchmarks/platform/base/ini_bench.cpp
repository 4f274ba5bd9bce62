// Looking a key up in a settings file of 100, 1,000 and 12,000 keys (the city table's size), beside a plain
// hash of the same keys folded to one case, in alternating blocks of the same run. Both sides look up every
// key once per block, so the cost per lookup must stay level as the file grows.
#include "alternado.h"
#include "platform/base/ini_file.h"

#include <QHash>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <map>
#include <memory>

namespace {

struct Arquivo {
    TMemIniFile ini;
    QHash<QString, QString> hash;
    QList<QPair<QString, QString>> chaves; // section, key as a caller writes them
};

// Sections of two keys, as the city table's: a code, a name and a few settings each.
Arquivo& arquivo(int chaves) {
    static std::map<int, std::unique_ptr<Arquivo>> feitos;
    std::unique_ptr<Arquivo>& feito = feitos[chaves];
    if (feito)
        return *feito;
    feito = std::make_unique<Arquivo>();
    Arquivo* a = feito.get();
    QStringList linhas;
    for (int i = 0; i < chaves / 2; ++i) {
        const QString secao = QStringLiteral("%1").arg(1100015 + i * 7);
        linhas << QLatin1Char('[') + secao + QLatin1Char(']') << QStringLiteral("Nome=Cidade %1").arg(i)
               << QStringLiteral("Provedor=Provedor%1").arg(i % 90);
        for (const char* k : {"Nome", "Provedor"}) {
            const QString chave = QString::fromLatin1(k);
            a->chaves.append({secao, chave.toUpper()});
            a->hash.insert(secao.toCaseFolded() + QLatin1Char('\n') + chave.toCaseFolded(),
                           QStringLiteral("x"));
        }
    }
    a->ini.SetStrings(linhas);
    return *a;
}

void BM_IniLookup(benchmark::State& state) {
    Arquivo& a = arquivo(int(state.range(0)));
    TMemIniFile& ini = a.ini;
    talvex::bench::Alternar(
        state,
        [&] {
            return talvex::bench::segundos([&] {
                for (const auto& [secao, chave] : a.chaves)
                    benchmark::DoNotOptimize(ini.ReadString(secao, chave, QString()));
            });
        },
        [&] {
            return talvex::bench::segundos([&] {
                for (const auto& [secao, chave] : a.chaves)
                    benchmark::DoNotOptimize(
                        a.hash.value(secao.toCaseFolded() + QLatin1Char('\n') + chave.toCaseFolded()));
            });
        });
    state.counters["chaves"] = double(a.chaves.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * a.chaves.size());
}
BENCHMARK(BM_IniLookup)->Arg(100)->Arg(1000)->Arg(12000)->Unit(benchmark::kMicrosecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
