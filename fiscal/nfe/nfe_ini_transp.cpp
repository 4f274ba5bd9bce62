// The transport of the INI form: Transportador (or transp) with the carrier, the retained ICMS and the
// towing vehicle flat, the trailers Reboque001.., the volumes Volume001.. (or vol001..) and each volume's
// seals Lacre001001.. (read as lacres001001.. when that section exists).

#include "fiscal/nfe/campos_transp.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_ini_transp_chaves.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

// The text of the first name present, else empty: the volume's test, in which "FIM" means nothing.
QString primeiroPresente(const IniTexto& ini, const QString& sec, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes)
        if (const std::optional<QString> v = ini.valor(sec, QLatin1String(n)))
            return *v;
    return QString();
}

bool volumeComDados(const IniTexto& ini, const QString& sec) {
    const std::initializer_list<const char*> pares[] = {
        {"qVol", "Quantidade"}, {"esp", "Especie"},       {"Marca"},
        {"nVol", "Numeracao"},  {"pesoL", "PesoLiquido"}, {"pesoB", "PesoBruto"}};
    for (const auto& nomes : pares)
        if (!primeiroPresente(ini, sec, nomes).isEmpty())
            return true;
    return false;
}

} // namespace

void lerTransp(Leitura& l) {
    const IniTexto& ini = l.ini;
    TTransp& t = l.nfe.Transp;
    lerChaves(ini, secaoOu(ini, "Transportador", "transp"), t, camposTransportador());
    lerNumeradas(
        3, [](int k) { return numeradaDe("Reboque", k); },
        [&](const QString& s) { return temValor(ini, s, "placa"); },
        [&](const QString& s, int) { lerChaves(ini, s, *t.Reboque.New(), camposReboque()); });
    lerNumeradas(
        3,
        [&](int k) {
            const QString s = numeradaDe("Volume", k);
            return ini.existe(s) ? s : numeradaDe("vol", k);
        },
        [&](const QString& s) { return volumeComDados(ini, s); },
        [&](const QString& s, int k) {
            TVolCollectionItem& v = *t.Vol.New();
            lerChaves(ini, s, v, camposVolume());
            lerNumeradas(
                3,
                [&](int m) {
                    const QString lacres = numerada(numeradaDe("lacres", k), m, 3);
                    return ini.existe(lacres) ? lacres : numerada(numeradaDe("Lacre", k), m, 3);
                },
                [&](const QString& s2) { return temValor(ini, s2, "nLacre"); },
                [&](const QString& s2, int) { lerChaves(ini, s2, *v.Lacres.New(), camposLacre()); });
        });
}

void gravarTransp(Escrita& e) {
    const TTransp& t = e.nfe.Transp;
    e.gravar(QStringLiteral("Transportador"), t, camposTransportador());
    gravarNumeradas(
        t.Reboque, QStringLiteral("Reboque"), 3, [](const auto& r) { return !r.placa.isEmpty(); },
        [](int k) { return numeradaDe("Reboque", k); },
        [&](const QString& s, const auto& r, int) { e.gravar(s, r, camposReboque()); });
    // Each volume's seals follow it, before the next volume.
    gravarNumeradas(
        t.Vol, QStringLiteral("Vol (volumes)"), 3, [](const auto&) { return true; },
        [](int k) { return numeradaDe("Volume", k); },
        [&](const QString& s, const TVolCollectionItem& v, int k) {
            e.gravar(s, v, camposVolume());
            gravarNumeradas(
                v.Lacres, QStringLiteral("Lacres do volume %1").arg(k), 3,
                [](const auto& x) { return !x.nLacre.isEmpty(); },
                [k](int m) { return numerada(numeradaDe("Lacre", k), m, 3); },
                [&](const QString& s2, const auto& x, int) { e.gravar(s2, x, camposLacre()); });
        });
}

std::vector<TabelaDescrita> tabelasTransp() {
    return listaTransp.descritas();
}

} // namespace talvex::nfe::ini
