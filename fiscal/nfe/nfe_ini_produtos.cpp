// The special product groups of an item in the INI form: the vehicle (Veiculo or veicProd), medicines
// (Medicamento or med), arms (Arma) and the fuel group (Combustivel or comb) with its origins (origComb,
// numbered in two digits), CIDE, pump readings and its three ICMS sections.

#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_ini_produtos_chaves.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

// The first name when that section exists, else the older one.
QString secaoDoItem(const IniTexto& ini, const char* nova, const char* antiga, int n) {
    const QString s = doItem(nova, n);
    return ini.existe(s) ? s : doItem(antiga, n);
}

// From layout 4.00 on a medicine is known by its ANVISA code; before it by its batch.
bool medicamentoComDados(const TMedCollectionItem& m, bool layout4) {
    return layout4 ? !m.cProdANVISA.isEmpty() : !m.nLote.isEmpty();
}

void lerCombustivel(Leitura& l, TComb& comb, int n) {
    const IniTexto& ini = l.ini;
    const QString sec = secaoDoItem(ini, "Combustivel", "comb", n);
    if (!temValor(ini, sec, "cProdANP"))
        return;
    lerChaves(ini, sec, comb, camposComb());
    lerNumeradas(
        2, [&](int k) { return numerada(doItem("origComb", n), k, 2); },
        [&](const QString& s) { return temValor(ini, s, "cUFOrig"); },
        [&](const QString& s, int) { lerChaves(ini, s, *comb.origComb.New(), camposOrigComb()); });
    lerChaves(ini, doItem("CIDE", n), comb.CIDE, camposCIDE());
    lerChaves(ini, doItem("encerrante", n), comb.encerrante, camposEncerrante());
    lerChaves(ini, doItem("ICMSComb", n), comb.ICMS, camposICMSComb());
    if (temValor(ini, doItem("ICMSInter", n), "vBCICMSSTDest"))
        lerChaves(ini, doItem("ICMSInter", n), comb.ICMSInter, camposICMSInter());
    if (temValor(ini, doItem("ICMSCons", n), "vBCICMSSTCons"))
        lerChaves(ini, doItem("ICMSCons", n), comb.ICMSCons, camposICMSCons());
}

} // namespace

void lerProdutosEspeciais(Leitura& l, TProd& p, int n) {
    const IniTexto& ini = l.ini;
    const QString veic = secaoDoItem(ini, "Veiculo", "veicProd", n);
    if (temValor(ini, veic, "Chassi"))
        lerChaves(ini, veic, p.veicProd, camposVeiculo());

    lerNumeradas(
        3,
        [&](int k) {
            const QString s = numerada(doItem("Medicamento", n), k, 3);
            return ini.existe(s) ? s : numerada(doItem("med", n), k, 3);
        },
        // A medicine of a layout before 4.00 has no ANVISA code: its batch tells it.
        [&](const QString& s) {
            return temValor(ini, s, "cProdANVISA") ||
                   (!ini.valor(s, QStringLiteral("cProdANVISA")) && temValor(ini, s, "nLote"));
        },
        [&](const QString& s, int) {
            TMedCollectionItem& m = *p.med.New();
            lerChaves(ini, s, m, camposMed4());
            lerChaves(ini, s, m, camposMedLote());
            lerChaves(ini, s, m, camposMedPreco());
        });

    lerNumeradas(
        3, [&](int k) { return numerada(doItem("Arma", n), k, 3); },
        [&](const QString& s) { return temValor(ini, s, "nSerie"); },
        [&](const QString& s, int) { lerChaves(ini, s, *p.arma.New(), camposArma()); });

    lerCombustivel(l, p.comb, n);
}

void gravarProdutosEspeciais(Escrita& e, const TProd& p, int n) {
    if (!p.veicProd.chassi.isEmpty())
        e.gravar(doItem("Veiculo", n), p.veicProd, camposVeiculo());

    const bool layout4 = e.nfe.infNFe.Versao >= 4;
    gravarNumeradas(
        p.med, QStringLiteral("med do item %1").arg(n), 3,
        [&](const TMedCollectionItem& m) { return medicamentoComDados(m, layout4); },
        [&](int k) { return numerada(doItem("Medicamento", n), k, 3); },
        [&](const QString& s, const TMedCollectionItem& m, int) {
            e.gravar(s, m, layout4 ? camposMed4() : camposMedLote());
            e.gravar(s, m, camposMedPreco());
        });

    gravarNumeradas(
        p.arma, QStringLiteral("arma do item %1").arg(n), 3,
        [](const TArmaCollectionItem& a) { return !a.nSerie.isEmpty(); },
        [&](int k) { return numerada(doItem("Arma", n), k, 3); },
        [&](const QString& s, const TArmaCollectionItem& a, int) { e.gravar(s, a, camposArma()); });

    const TComb& comb = p.comb;
    if (comb.cProdANP > 0)
        e.gravar(doItem("Combustivel", n), comb, camposComb());
    gravarNumeradas(
        comb.origComb, QStringLiteral("origComb do item %1").arg(n), 2,
        [](const TorigCombCollectionItem&) { return true; },
        [&](int k) { return numerada(doItem("origComb", n), k, 2); },
        [&](const QString& s, const TorigCombCollectionItem& o, int) { e.gravar(s, o, camposOrigComb()); });
    // Written for every item, zeros for one that is no fuel; the reader looks at them only after a fuel
    // section.
    e.gravar(doItem("CIDE", n), comb.CIDE, camposCIDE());
    e.gravar(doItem("encerrante", n), comb.encerrante, camposEncerrante());
    e.gravar(doItem("ICMSComb", n), comb.ICMS, camposICMSComb());
    if (positivo(comb.ICMSInter.vBCICMSSTDest))
        e.gravar(doItem("ICMSInter", n), comb.ICMSInter, camposICMSInter());
    if (positivo(comb.ICMSCons.vBCICMSSTCons))
        e.gravar(doItem("ICMSCons", n), comb.ICMSCons, camposICMSCons());
}

std::vector<TabelaDescrita> tabelasProdutos() {
    return listaProdutos.descritas();
}

} // namespace talvex::nfe::ini
