// The totals of the INI form: Total (ICMS and the grand total), ISTot, IBSCBSTot with gIBS, gIBSUFTot,
// gIBSMunTot, gCBSTot, gMono and gEstornoCredTot, then ISSQNtot and retTrib. Both directions copy the totals
// as the model holds them; nothing is summed from the items.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/campos_total.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

#include <initializer_list>

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;

TabelasDoArquivo listaTotal;

const TabelaDeChaves<TICMSTot> camposICMSTot(listaTotal, "ICMSTot", [] {
    using T = TICMSTot;
    namespace c = f::ICMSTot;
    return Chaves<T>{
        decimal(c::vBC, &T::vBC).antigas({"BaseICMS"}),
        decimal(c::vICMS, &T::vICMS).antigas({"ValorICMS"}),
        decimal(c::vICMSDeson, &T::vICMSDeson),
        decimal(c::vFCP, &T::vFCP).antigas({"ValorFCP"}),
        decimal(c::vICMSUFDest, &T::vICMSUFDest),
        decimal(c::vICMSUFRemet, &T::vICMSUFRemet),
        decimal(c::vFCPUFDest, &T::vFCPUFDest),
        decimal(c::vBCST, &T::vBCST).antigas({"BaseICMSSubstituicao"}),
        decimal(c::vST, &T::vST).antigas({"ValorICMSSubstituicao"}),
        decimal(c::vFCPST, &T::vFCPST).antigas({"ValorFCPST"}),
        decimal(c::vFCPSTRet, &T::vFCPSTRet).antigas({"ValorFCPSTRet"}),
        decimal(c::qBCMono, &T::qBCMono),
        decimal(c::vICMSMono, &T::vICMSMono),
        decimal(c::qBCMonoReten, &T::qBCMonoReten),
        decimal(c::vICMSMonoReten, &T::vICMSMonoReten),
        decimal(c::qBCMonoRet, &T::qBCMonoRet),
        decimal(c::vICMSMonoRet, &T::vICMSMonoRet),
        decimal(c::vProd, &T::vProd).antigas({"ValorProduto"}),
        decimal(c::vFrete, &T::vFrete).antigas({"ValorFrete"}),
        decimal(c::vSeg, &T::vSeg).antigas({"ValorSeguro"}),
        decimal(c::vDesc, &T::vDesc).antigas({"ValorDesconto"}),
        decimal(c::vII, &T::vII).antigas({"ValorII"}),
        decimal(c::vIPI, &T::vIPI).antigas({"ValorIPI"}),
        decimal(c::vIPIDevol, &T::vIPIDevol).antigas({"ValorIPIDevol"}),
        decimal(c::vPIS, &T::vPIS).antigas({"ValorPIS"}),
        decimal(c::vCOFINS, &T::vCOFINS).antigas({"ValorCOFINS"}),
        decimal(c::vOutro, &T::vOutro).antigas({"ValorOutrasDespesas"}),
        decimal(c::vNF, &T::vNF).antigas({"ValorNota"}),
        decimal(c::vTotTrib, &T::vTotTrib),
    };
});

const TabelaDeChaves<TTotal> camposTotal(listaTotal, "total", [] {
    return Chaves<TTotal>{decimal(f::total::vNFTot, &TTotal::vNFTot)};
});

const TabelaDeChaves<TISTot> camposISTot(listaTotal, "ISTot",
                                         [] { return Chaves<TISTot>{decimal(f::ISTot::vIS, &TISTot::vIS)}; });

const TabelaDeChaves<TIBSCBSTot> camposIBSCBSTot(listaTotal, "IBSCBSTot", [] {
    return Chaves<TIBSCBSTot>{decimal(f::IBSCBSTot::vBCIBSCBS, &TIBSCBSTot::vBCIBSCBS)};
});

const TabelaDeChaves<TgIBSTot> camposGIBS(listaTotal, "gIBS", [] {
    using T = TgIBSTot;
    return Chaves<T>{decimal(f::gIBSTot::vIBS, &T::vIBS), decimal(f::gIBSTot::vCredPres, &T::vCredPres),
                     decimal(f::gIBSTot::vCredPresCondSus, &T::vCredPresCondSus)};
});

const TabelaDeChaves<TgIBSUFTot> camposGIBSUF(listaTotal, "gIBSUF", [] {
    using T = TgIBSUFTot;
    return Chaves<T>{decimal(f::gIBSUFTot::vDif, &T::vDif), decimal(f::gIBSUFTot::vDevTrib, &T::vDevTrib),
                     decimal(f::gIBSUFTot::vIBSUF, &T::vIBSUF)};
});

const TabelaDeChaves<TgIBSMunTot> camposGIBSMun(listaTotal, "gIBSMun", [] {
    using T = TgIBSMunTot;
    return Chaves<T>{decimal(f::gIBSMunTot::vDif, &T::vDif), decimal(f::gIBSMunTot::vDevTrib, &T::vDevTrib),
                     decimal(f::gIBSMunTot::vIBSMun, &T::vIBSMun)};
});

const TabelaDeChaves<TgCBSTot> camposGCBS(listaTotal, "gCBS", [] {
    using T = TgCBSTot;
    return Chaves<T>{decimal(f::gCBSTot::vDif, &T::vDif), decimal(f::gCBSTot::vDevTrib, &T::vDevTrib),
                     decimal(f::gCBSTot::vCBS, &T::vCBS), decimal(f::gCBSTot::vCredPres, &T::vCredPres),
                     decimal(f::gCBSTot::vCredPresCondSus, &T::vCredPresCondSus)};
});

const TabelaDeChaves<TgMono> camposGMono(listaTotal, "gMono", [] {
    using T = TgMono;
    return Chaves<T>{decimal(f::gMonoTot::vIBSMono, &T::vIBSMono),
                     decimal(f::gMonoTot::vCBSMono, &T::vCBSMono),
                     decimal(f::gMonoTot::vIBSMonoReten, &T::vIBSMonoReten),
                     decimal(f::gMonoTot::vCBSMonoReten, &T::vCBSMonoReten),
                     decimal(f::gMonoTot::vIBSMonoRet, &T::vIBSMonoRet),
                     decimal(f::gMonoTot::vCBSMonoRet, &T::vCBSMonoRet)};
});

const TabelaDeChaves<TgEstornoCred> camposGEstornoCred(listaTotal, "gEstornoCred", [] {
    using T = TgEstornoCred;
    return Chaves<T>{decimal(f::gEstornoCred::vIBSEstCred, &T::vIBSEstCred),
                     decimal(f::gEstornoCred::vCBSEstCred, &T::vCBSEstCred)};
});

const TabelaDeChaves<TISSQNtot> camposISSQNtot(listaTotal, "ISSQNtot", [] {
    using T = TISSQNtot;
    namespace c = f::ISSQNtot;
    return Chaves<T>{
        decimal(c::vServ, &T::vServ).antigas({"ValorServicos"}),
        decimal(c::vBC, &T::vBC).antigas({"ValorBaseISS"}),
        decimal(c::vISS, &T::vISS).antigas({"ValorISSQN"}),
        decimal(c::vPIS, &T::vPIS).antigas({"ValorPISISS"}),
        decimal(c::vCOFINS, &T::vCOFINS).antigas({"ValorCONFINSISS"}), // so spelled by the older programs
        data(c::dCompet, &T::dCompet),
        decimal(c::vDeducao, &T::vDeducao),
        decimal(c::vOutro, &T::vOutro),
        decimal(c::vDescIncond, &T::vDescIncond),
        decimal(c::vDescCond, &T::vDescCond),
        decimal(c::vISSRet, &T::vISSRet),
        // An unknown or empty regime reads as none.
        codigo(c::cRegTrib, &T::cRegTrib, &L::RegTribISSQNToStr, &L::StrToRegTribISSQN, "0")
            .vazioComoPadrao(),
    };
});

const TabelaDeChaves<TretTrib> camposRetTrib(listaTotal, "retTrib", [] {
    using T = TretTrib;
    namespace c = f::retTrib;
    return Chaves<T>{decimal(c::vRetPIS, &T::vRetPIS),   decimal(c::vRetCOFINS, &T::vRetCOFINS),
                     decimal(c::vRetCSLL, &T::vRetCSLL), decimal(c::vBCIRRF, &T::vBCIRRF),
                     decimal(c::vIRRF, &T::vIRRF),       decimal(c::vBCRetPrev, &T::vBCRetPrev),
                     decimal(c::vRetPrev, &T::vRetPrev)};
});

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
