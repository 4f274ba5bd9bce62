// The closing groups of the INI form: the additional information DadosAdicionais (or infAdic) with the
// observations to the taxpayer InfAdic001.. (read as obsCont001.. when that section exists), to the tax
// authority ObsFisco001.. and the processes procRef001..; the export, purchase and sugar-cane groups with
// the daily supply forDia001.. and deductions deduc001..; the NFC-e supplement, the technical contact, the
// pesticide prescriptions defensivo01.. and the transit guide.

#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/campos_resptec.h"
#include "fiscal/nfe/campos_supl.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_ini_infadic_chaves.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

// Both observation lists have the same keys.
template <class T> Chaves<T> camposObservacao(const Campo& xTexto) {
    return {texto("xCampo", &T::xCampo).antigas({"Campo"}), texto(xTexto, &T::xTexto).antigas({"Texto"})};
}

namespace {

namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

// A numbered list whose end key, read with "FIM" as its default, must have a value.
template <class L, class Item>
void lerListaFim(const IniTexto& ini, L& lista, const Chaves<Item>& t, const char* prefixo, const char* fim,
                 int largura = 3) {
    lerNumeradas(
        largura, [&](int k) { return numeradaDe(prefixo, k, largura); },
        [&](const QString& s) { return temValor(ini, s, fim); },
        [&](const QString& s, int) { lerChaves(ini, s, *lista.New(), t); });
}

// Writes the entries whose end key holds a text.
template <class L, class Item, class Fim>
void gravarListaFim(Escrita& e, const L& lista, const Chaves<Item>& t, const char* prefixo, const Fim& fim,
                    int largura = 3) {
    gravarNumeradas(
        lista, QString::fromLatin1(prefixo), largura, [&](const Item& x) { return !fim(x).isEmpty(); },
        [&](int k) { return numeradaDe(prefixo, k, largura); },
        [&](const QString& s, const Item& x, int) { e.gravar(s, x, t); });
}

} // namespace

void lerInfAdic(Leitura& l) {
    const IniTexto& ini = l.ini;
    TInfAdic& a = l.nfe.InfAdic;
    lerChaves(ini, secaoOu(ini, "DadosAdicionais", "infAdic"), a, camposDadosAdicionais());
    lerNumeradas(
        3,
        [&](int k) {
            const QString s = numeradaDe("obsCont", k);
            return ini.existe(s) ? s : numeradaDe("InfAdic", k);
        },
        [&](const QString& s) {
            return comValor(ini, s, {"xCampo", "Campo"}).has_value();
        },
        [&](const QString& s, int) { lerChaves(ini, s, *a.obsCont.New(), camposObsCont()); });
    lerNumeradas(
        3, [](int k) { return numeradaDe("obsFisco", k); },
        [&](const QString& s) {
            return comValor(ini, s, {"xCampo", "Campo"}).has_value();
        },
        [&](const QString& s, int) { lerChaves(ini, s, *a.obsFisco.New(), camposObsFisco()); });
    lerListaFim(ini, a.procRef, camposProcRef(), "procRef", "nProc");
}

void gravarInfAdic(Escrita& e) {
    const TInfAdic& a = e.nfe.InfAdic;
    e.gravar(QStringLiteral("DadosAdicionais"), a, camposDadosAdicionais());
    gravarListaFim(e, a.obsCont, camposObsCont(), "InfAdic", [](const auto& x) { return x.xCampo; });
    gravarListaFim(e, a.obsFisco, camposObsFisco(), "ObsFisco", [](const auto& x) { return x.xCampo; });
    gravarListaFim(e, a.procRef, camposProcRef(), "procRef", [](const auto& x) { return x.nProc; });
}

void lerExportaCompra(Leitura& l) {
    const IniTexto& ini = l.ini;
    const QString exp = QStringLiteral("exporta");
    // Taken when either state has a value: a layout 4.00 document carries UFSaidaPais alone.
    if (temValor(ini, exp, "UFembarq") || temValor(ini, exp, "UFSaidaPais"))
        lerChaves(ini, exp, l.nfe.exporta, camposExporta());
    const QString compra = QStringLiteral("compra");
    for (const char* k : {"xNEmp", "xPed", "xCont"})
        if (!ini.valor(compra, QLatin1String(k)).value_or(QString()).isEmpty()) {
            lerChaves(ini, compra, l.nfe.compra, camposCompra());
            break;
        }
}

void gravarExportaCompra(Escrita& e) {
    const TExporta& x = e.nfe.exporta;
    if (!x.UFembarq.isEmpty() || !x.UFSaidaPais.isEmpty())
        e.gravar(QStringLiteral("Exporta"), x, camposExporta());
    const TCompra& c = e.nfe.compra;
    if (!c.xNEmp.isEmpty() || !c.xPed.isEmpty() || !c.xCont.isEmpty())
        e.gravar(QStringLiteral("Compra"), c, camposCompra());
}

void lerCana(Leitura& l) {
    Tcana& c = l.nfe.cana;
    lerChaves(l.ini, QStringLiteral("cana"), c, camposCana());
    lerListaFim(l.ini, c.fordia, camposForDia(), "forDia", "dia");
    lerListaFim(l.ini, c.deduc, camposDeduc(), "deduc", "xDed");
}

void gravarCana(Escrita& e) {
    const Tcana& c = e.nfe.cana;
    e.gravar(QStringLiteral("cana"), c, camposCana());
    gravarListaFim(e, c.fordia, camposForDia(), "forDia",
                   [](const auto& x) { return QString::number(x.dia); });
    gravarListaFim(e, c.deduc, camposDeduc(), "deduc", [](const auto& x) { return x.xDed; });
}

void lerSuplementos(Leitura& l) {
    const IniTexto& ini = l.ini;
    if (ini.existe(QStringLiteral("infNFeSupl")))
        lerChaves(ini, QStringLiteral("infNFeSupl"), l.nfe.infNFeSupl, camposSupl());
    if (ini.existe(QStringLiteral("infRespTec")))
        lerChaves(ini, QStringLiteral("infRespTec"), l.nfe.infRespTec, camposRespTec());
    Tagropecuario& agro = l.nfe.agropecuario;
    lerListaFim(ini, agro.defensivo, camposDefensivo(), "defensivo", "nReceituario", 2);
    if (ini.existe(QStringLiteral("guiaTransito")))
        lerChaves(ini, QStringLiteral("guiaTransito"), agro.guiaTransito, camposGuia());
}

void gravarSuplementos(Escrita& e) {
    e.gravar(QStringLiteral("infNFeSupl"), e.nfe.infNFeSupl, camposSupl());
    e.gravar(QStringLiteral("infRespTec"), e.nfe.infRespTec, camposRespTec());
    const Tagropecuario& agro = e.nfe.agropecuario;
    gravarListaFim(
        e, agro.defensivo, camposDefensivo(), "defensivo", [](const auto& x) { return x.nReceituario; }, 2);
    if (agro.guiaTransito.tpGuia != TtpGuia::tpgNenhum)
        e.gravar(QStringLiteral("guiaTransito"), agro.guiaTransito, camposGuia());
}

std::vector<TabelaDescrita> tabelasInfAdic() {
    return listaInfAdic.descritas();
}

} // namespace talvex::nfe::ini
