// The tax-reform taxes of an item in the INI form: the selective tax (IS001..) and the IBS/CBS group
// (IBSCBS001..) with its sub-sections. The reader takes every sub-section that exists under its parent;
// the writer chooses them by the CST and the document's model.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/ini_ibscbs.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

#include "fiscal/nfe/nfe_ini_reforma_chaves.h"
#include <initializer_list>

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// A decimal of a group held inside the table's object.
template <class G, class S> Chave<G> decimalEm(const Campo& e, S G::*grupo, double S::*m) {
    return chave<G>(
        &e, nullptr, Tipo::Decimal, "0", [grupo, m](const G& o) { return decimalParaTexto(o.*grupo.*m); },
        [grupo, m](G& o, const QString& s, const Local& l) { o.*grupo.*m = decimalOuRecusar(s, l); });
}

// The state IBS, the municipal IBS and the CBS: a rate and a value of their own, then the same five keys.
struct CamposEsfera {
    const Campo& aliquota;
    const Campo& valor;
    const Campo& aliquotaEfetiva;
};
template <class G> Chaves<G> camposEsfera(const CamposEsfera& c, double G::*aliquota, double G::*valor) {
    return {decimal(c.aliquota, aliquota),
            decimal(c.valor, valor),
            decimalEm(f::gDif::pDif, &G::gDif, &TgDif::pDif),
            decimalEm(f::gDif::vDif, &G::gDif, &TgDif::vDif),
            decimalEm(f::gDevTrib::vDevTrib, &G::gDevTrib, &TgDevTrib::vDevTrib),
            decimalEm(f::gRed::pRedAliq, &G::gRed, &TgRed::pRedAliq),
            decimalEm(c.aliquotaEfetiva, &G::gRed, &TgRed::pAliqEfet)};
}
Chaves<TgIBSUF> fazerCamposGIBSUFItem() {
    return camposEsfera<TgIBSUF>({f::gIBSUF::pIBSUF, f::gIBSUF::vIBSUF, f::gIBSUF::pAliqEfet},
                                 &TgIBSUF::pIBSUF, &TgIBSUF::vIBSUF);
}
Chaves<TgIBSMun> fazerCamposGIBSMunItem() {
    return camposEsfera<TgIBSMun>({f::gIBSMun::pIBSMun, f::gIBSMun::vIBSMun, f::gIBSMun::pAliqEfet},
                                  &TgIBSMun::pIBSMun, &TgIBSMun::vIBSMun);
}
Chaves<TgCBS> fazerCamposGCBSItem() {
    return camposEsfera<TgCBS>({f::gCBS::pCBS, f::gCBS::vCBS, f::gCBS::pAliqEfet}, &TgCBS::pCBS,
                               &TgCBS::vCBS);
}

bool algumPositivoItem(std::initializer_list<double> valores) {
    for (double v : valores)
        if (v > 0)
            return true;
    return false;
}

// The sub-group a CST selects when written.
enum class SubGrupo { Nenhum, IBSCBS, Mono, TransfCred, AjusteCompet };

SubGrupo selecionado(TCSTIBSCBS cst, int modelo) {
    const QString c = CSTIBSCBSToStr(cst);
    const bool nfe = modelo == 55;
    if (c == "000" || c == "200" || c == "220" || c == "510")
        return SubGrupo::IBSCBS;
    if (c == "515" || c == "550" || c == "830")
        return nfe ? SubGrupo::IBSCBS : SubGrupo::Nenhum;
    if (c == "620")
        return SubGrupo::Mono;
    if (c == "800")
        return nfe ? SubGrupo::TransfCred : SubGrupo::Nenhum;
    if (c == "811")
        return nfe ? SubGrupo::AjusteCompet : SubGrupo::Nenhum;
    return SubGrupo::Nenhum;
}

// Reads a sub-section when it exists.
template <class G>
bool lerSeExiste(const IniTexto& ini, const char* prefixo, int n, G& g, const Chaves<G>& t) {
    const QString s = doItem(prefixo, n);
    if (!ini.existe(s))
        return false;
    lerChaves(ini, s, g, t);
    return true;
}

} // namespace

void lerReformaItem(Leitura& l, TImposto& imp, int n) {
    const IniTexto& ini = l.ini;
    lerSeExiste(ini, "IS", n, imp.ISel, camposIS());
    TIBSCBS& ibs = imp.IBSCBS;
    if (!lerSeExiste(ini, "IBSCBS", n, ibs, camposIBSCBS()))
        return;
    TgIBSCBS& g = ibs.gIBSCBS;
    if (lerSeExiste(ini, "gIBSCBS", n, g, camposGIBSCBS())) {
        lerSeExiste(ini, "gIBSUF", n, g.gIBSUF, camposGIBSUFItem());
        lerSeExiste(ini, "gIBSMun", n, g.gIBSMun, camposGIBSMunItem());
        lerSeExiste(ini, "gCBS", n, g.gCBS, camposGCBSItem());
        lerSeExiste(ini, "gTribRegular", n, g.gTribRegular, chavesTribRegular());
        lerSeExiste(ini, "gTribCompraGov", n, g.gTribCompraGov, chavesTribCompraGov());
    }
    TgIBSCBSMono& mono = ibs.gIBSCBSMono;
    if (lerSeExiste(ini, "gIBSCBSMono", n, mono, camposGIBSCBSMono())) {
        lerSeExiste(ini, "gMonoPadrao", n, mono.gMonoPadrao, camposGMonoPadrao());
        lerSeExiste(ini, "gMonoReten", n, mono.gMonoReten, camposGMonoReten());
        lerSeExiste(ini, "gMonoRet", n, mono.gMonoRet, camposGMonoRet());
        lerSeExiste(ini, "gMonoDif", n, mono.gMonoDif, camposGMonoDif());
    }
    lerSeExiste(ini, "gTransfCred", n, ibs.gTransfCred, camposGTransfCred());
    lerSeExiste(ini, "gAjusteCompet", n, ibs.gAjusteCompet, camposGAjusteCompet());
    lerSeExiste(ini, "gEstornoCred", n, ibs.gEstornoCred, chavesEstornoCred());
    TgCredPresOper& cred = ibs.gCredPresOper;
    if (lerSeExiste(ini, "gCredPresOper", n, cred, camposGCredPresOper())) {
        lerSeExiste(ini, "gIBSCredPres", n, cred.gIBSCredPres, camposGCredPres());
        lerSeExiste(ini, "gCBSCredPres", n, cred.gCBSCredPres, camposGCredPres());
    }
    lerSeExiste(ini, "gCredPresIBSZFM", n, ibs.gCredPresIBSZFM, camposGCredPresIBSZFM());
}

void gravarReformaItem(Escrita& e, const TImposto& imp, int n) {
    if (!imp.ISel.CSTIS.isEmpty())
        e.gravar(doItem("IS", n), imp.ISel, camposIS());
    const TIBSCBS& ibs = imp.IBSCBS;
    if (ibs.CST == TCSTIBSCBS::cstNenhum || ibs.cClassTrib.isEmpty())
        return;
    e.gravar(doItem("IBSCBS", n), ibs, camposIBSCBS());
    switch (selecionado(ibs.CST, e.nfe.Ide.modelo)) {
    case SubGrupo::IBSCBS: {
        const TgIBSCBS& g = ibs.gIBSCBS;
        e.gravar(doItem("gIBSCBS", n), g, camposGIBSCBS());
        e.gravar(doItem("gIBSUF", n), g.gIBSUF, camposGIBSUFItem());
        e.gravar(doItem("gIBSMun", n), g.gIBSMun, camposGIBSMunItem());
        e.gravar(doItem("gCBS", n), g.gCBS, camposGCBSItem());
        if (g.gTribRegular.pAliqEfetRegIBSUF > 0)
            e.gravar(doItem("gTribRegular", n), g.gTribRegular, chavesTribRegular());
        const TgTribCompraGov& gov = g.gTribCompraGov;
        if (algumPositivoItem({gov.pAliqIBSUF, gov.pAliqIBSMun, gov.pAliqCBS}))
            e.gravar(doItem("gTribCompraGov", n), gov, chavesTribCompraGov());
        break;
    }
    case SubGrupo::Mono: {
        const TgIBSCBSMono& m = ibs.gIBSCBSMono;
        e.gravar(doItem("gIBSCBSMono", n), m, camposGIBSCBSMono());
        e.gravar(doItem("gMonoPadrao", n), m.gMonoPadrao, camposGMonoPadrao());
        e.gravar(doItem("gMonoReten", n), m.gMonoReten, camposGMonoReten());
        e.gravar(doItem("gMonoRet", n), m.gMonoRet, camposGMonoRet());
        e.gravar(doItem("gMonoDif", n), m.gMonoDif, camposGMonoDif());
        break;
    }
    case SubGrupo::TransfCred:
        e.gravar(doItem("gTransfCred", n), ibs.gTransfCred, camposGTransfCred());
        break;
    case SubGrupo::AjusteCompet:
        e.gravar(doItem("gAjusteCompet", n), ibs.gAjusteCompet, camposGAjusteCompet());
        break;
    case SubGrupo::Nenhum:
        break;
    }
    if (algumPositivoItem({ibs.gEstornoCred.vIBSEstCred, ibs.gEstornoCred.vCBSEstCred}))
        e.gravar(doItem("gEstornoCred", n), ibs.gEstornoCred, chavesEstornoCred());
    const TgCredPresOper& cred = ibs.gCredPresOper;
    if (cred.cCredPres != TcCredPres::cpNenhum) {
        e.gravar(doItem("gCredPresOper", n), cred, camposGCredPresOper());
        if (cred.gIBSCredPres.pCredPres > 0)
            e.gravar(doItem("gIBSCredPres", n), cred.gIBSCredPres, camposGCredPres());
        if (cred.gCBSCredPres.pCredPres > 0)
            e.gravar(doItem("gCBSCredPres", n), cred.gCBSCredPres, camposGCredPres());
    } else {
        e.gravar(doItem("gCredPresIBSZFM", n), ibs.gCredPresIBSZFM, camposGCredPresIBSZFM());
    }
}

std::vector<TabelaDescrita> tabelasReforma() {
    return listaReforma.descritas(tabelasIBSCBS());
}

} // namespace talvex::nfe::ini
