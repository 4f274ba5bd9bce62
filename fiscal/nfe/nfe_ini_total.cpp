// The totals of the INI form: Total (ICMS and the grand total), ISTot, IBSCBSTot with gIBS, gIBSUFTot,
// gIBSMunTot, gCBSTot, gMono and gEstornoCredTot, then ISSQNtot and retTrib. Both directions copy the totals
// as the model holds them; nothing is summed from the items.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/campos_total.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

#include "fiscal/nfe/nfe_ini_total_chaves.h"
#include <initializer_list>

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;

bool algumPositivo(std::initializer_list<double> valores) {
    for (double v : valores)
        if (v > 0)
            return true;
    return false;
}

const QString kTotal = QStringLiteral("Total");
const QString kISTot = QStringLiteral("ISTot");
const QString kIBSCBSTot = QStringLiteral("IBSCBSTot");
const QString kGIBS = QStringLiteral("gIBS");
const QString kGIBSUF = QStringLiteral("gIBSUFTot");
const QString kGIBSMun = QStringLiteral("gIBSMunTot");
const QString kGCBS = QStringLiteral("gCBSTot");
const QString kGMono = QStringLiteral("gMono");
const QString kGEstorno = QStringLiteral("gEstornoCredTot");

} // namespace

void lerTotal(Leitura& l) {
    TTotal& t = l.nfe.Total;
    const IniTexto& ini = l.ini;
    // Read whether or not the section exists: a text without it zeroes these totals.
    lerChaves(ini, kTotal, t.ICMSTot, camposICMSTot());
    lerChaves(ini, kTotal, t, camposTotal());
    if (ini.existe(kISTot))
        lerChaves(ini, kISTot, t.ISTot, camposISTot());
    if (!ini.existe(kIBSCBSTot))
        return;
    TIBSCBSTot& ibs = t.IBSCBSTot;
    lerChaves(ini, kIBSCBSTot, ibs, camposIBSCBSTot());
    if (ini.existe(kGIBS)) {
        lerChaves(ini, kGIBS, ibs.gIBS, camposGIBS());
        if (ini.existe(kGIBSUF))
            lerChaves(ini, kGIBSUF, ibs.gIBS.gIBSUFTot, camposGIBSUF());
        if (ini.existe(kGIBSMun))
            lerChaves(ini, kGIBSMun, ibs.gIBS.gIBSMunTot, camposGIBSMun());
    }
    if (ini.existe(kGCBS))
        lerChaves(ini, kGCBS, ibs.gCBS, camposGCBS());
    if (ini.existe(kGMono))
        lerChaves(ini, kGMono, ibs.gMono, camposGMono());
    if (ini.existe(kGEstorno))
        lerChaves(ini, kGEstorno, ibs.gEstornoCred, camposGEstornoCred());
}

void gravarTotal(Escrita& e) {
    const TTotal& t = e.nfe.Total;
    e.gravar(kTotal, t.ICMSTot, camposICMSTot());
    e.gravar(kTotal, t, camposTotal());
    if (t.ISTot.vIS > 0)
        e.gravar(kISTot, t.ISTot, camposISTot());
    const TIBSCBSTot& ibs = t.IBSCBSTot;
    if (!(ibs.vBCIBSCBS > 0))
        return;
    e.gravar(kIBSCBSTot, ibs, camposIBSCBSTot());
    if (algumPositivo({ibs.gIBS.vIBS, ibs.gIBS.gIBSUFTot.vDif, ibs.gIBS.gIBSMunTot.vDif})) {
        e.gravar(kGIBS, ibs.gIBS, camposGIBS());
        e.gravar(kGIBSUF, ibs.gIBS.gIBSUFTot, camposGIBSUF());
        e.gravar(kGIBSMun, ibs.gIBS.gIBSMunTot, camposGIBSMun());
    }
    if (algumPositivo({ibs.gCBS.vCBS, ibs.gCBS.vDif}))
        e.gravar(kGCBS, ibs.gCBS, camposGCBS());
    const TgMono& m = ibs.gMono;
    if (algumPositivo(
            {m.vIBSMono, m.vCBSMono, m.vIBSMonoReten, m.vCBSMonoReten, m.vIBSMonoRet, m.vCBSMonoRet}))
        e.gravar(kGMono, m, camposGMono());
    if (algumPositivo({ibs.gEstornoCred.vIBSEstCred, ibs.gEstornoCred.vCBSEstCred}))
        e.gravar(kGEstorno, ibs.gEstornoCred, camposGEstornoCred());
}

void lerISSQNtot(Leitura& l) {
    lerChaves(l.ini, QStringLiteral("ISSQNtot"), l.nfe.Total.ISSQNtot, camposISSQNtot());
}

void gravarISSQNtot(Escrita& e) {
    e.gravar(QStringLiteral("ISSQNtot"), e.nfe.Total.ISSQNtot, camposISSQNtot());
}

void lerRetTrib(Leitura& l) {
    lerChaves(l.ini, QStringLiteral("retTrib"), l.nfe.Total.retTrib, camposRetTrib());
}

void gravarRetTrib(Escrita& e) {
    e.gravar(QStringLiteral("retTrib"), e.nfe.Total.retTrib, camposRetTrib());
}

std::vector<TabelaDescrita> tabelasTotal() {
    return listaTotal.descritas();
}

} // namespace talvex::nfe::ini
