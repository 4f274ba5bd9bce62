// Billing and payment in the INI form: the invoice Fatura (or fat), the instalments Duplicata001.. (or
// dup001..), the payments pag001.. with their card data and the change, and the intermediary infIntermed.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/campos_pag.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_ini_pag_chaves.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

} // namespace

void lerCobr(Leitura& l) {
    const IniTexto& ini = l.ini;
    TCobr& c = l.nfe.Cobr;
    lerChaves(ini, secaoOu(ini, "Fatura", "fat"), c.Fat, camposFatura());
    lerNumeradas(
        3,
        [&](int k) {
            const QString s = numeradaDe("Duplicata", k);
            return ini.existe(s) ? s : numeradaDe("dup", k);
        },
        [&](const QString& s) {
            return comValor(ini, s, {"nDup", "Numero"}).has_value();
        },
        [&](const QString& s, int) { lerChaves(ini, s, *c.Dup.New(), camposDuplicata()); });
}

void gravarCobr(Escrita& e) {
    const TCobr& c = e.nfe.Cobr;
    e.gravar(QStringLiteral("Fatura"), c.Fat, camposFatura());
    gravarNumeradas(
        c.Dup, QStringLiteral("Dup (duplicatas)"), 3, [](const auto& d) { return !d.nDup.isEmpty(); },
        [](int k) { return numeradaDe("Duplicata", k); },
        [&](const QString& s, const auto& d, int) { e.gravar(s, d, camposDuplicata()); });
}

void lerPag(Leitura& l) {
    const IniTexto& ini = l.ini;
    TpagCollection& pag = l.nfe.pag;
    lerNumeradas(
        3, [](int k) { return numeradaDe("pag", k); },
        [&](const QString& s) { return temValor(ini, s, "tPag"); },
        [&](const QString& s, int) {
            lerChaves(ini, s, *pag.New(), camposPag());
            // The last section with a positive change decides; none keeps what the document held.
            TpagCollection troco;
            lerChaves(ini, s, troco, camposTroco());
            if (positivo(troco.vTroco))
                pag.vTroco = troco.vTroco;
        });
}

void gravarPag(Escrita& e) {
    const TpagCollection& pag = e.nfe.pag;
    gravarNumeradas(
        pag, QStringLiteral("pag (pagamentos)"), 3, [](const auto&) { return true; },
        [](int k) { return numeradaDe("pag", k); },
        [&](const QString& s, const auto& p, int) { e.gravar(s, p, camposPag()); });
    // The change once, into the last payment's section.
    if (pag.Count() > 0)
        e.gravar(numeradaDe("pag", pag.Count()), pag, camposTroco());
}

void lerIntermed(Leitura& l) {
    lerChaves(l.ini, QStringLiteral("infIntermed"), l.nfe.infIntermed, camposIntermed());
}

void gravarIntermed(Escrita& e) {
    e.gravar(QStringLiteral("infIntermed"), e.nfe.infIntermed, camposIntermed());
}

std::vector<TabelaDescrita> tabelasPag() {
    return listaPag.descritas();
}

} // namespace talvex::nfe::ini
