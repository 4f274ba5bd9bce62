// The taxes of an item in the INI form: the order of its tax sections in both directions, and the two ICMS
// sections, ICMS001.. (the whole ICMS group flat, whatever the CST or CSOSN) and ICMSUFDest001.. (written
// as ICMSUFDEST001..). The other taxes are in nfe_ini_impostos.cpp and nfe_ini_reforma.cpp.

#include "fiscal/dfe/code_tables.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

// The CST as the reader takes it back, from the reader's own table: the partilha, repasse and other-state
// variants keep their own texts, so that they do not come back as plain CSTs.
QString cstEscrito(TCSTIcms cst) {
    return dfe_tables::code(cst, dfe_tables::CSTIcmsLeitura);
}

// Both key tables below are constructed with this list, so it must stay declared above them:
// objects at namespace scope in one file are initialised in the order they are written.
TabelasDoArquivo listaICMS;

// One table serves both directions: lerICMS hands it to lerChaves and gravarImpostosItem hands it
// to e.gravar, so a key added here is both read and written with no further code. No entry depends
// on the CST or CSOSN, which is why fields that belong to different tax situations stand side by
// side.
const TabelaDeChaves<TICMS> camposICMS(listaICMS, "ICMS", [] {
    using T = TICMS;
    namespace c = f::ICMS;
    // The names given to antigas are older spellings of a key that are still accepted on reading,
    // so the ICMS base is found under vBC or ValorBase. A last argument of "0" on a code is the
    // text taken for an absent key; CSOSN and the exemption reasons carry none. Dropping an old
    // name would make files that still use it lose that field.
    return Chaves<T>{
        codigo(c::orig, &T::orig, &L::OrigToStr, &L::StrToOrig, "0").antigas({"Origem"}),
        chave<T>(
            &c::CST, nullptr, Tipo::Codigo, "00", [](const T& i) { return cstEscrito(i.CST); },
            [](T& i, const QString& s, const Local&) {
                // This is the reading half of the CST key and cstEscrito above is the writing
                // half. A text that cstEscrito produces has to come back through this converter as
                // the same CST, so a new code needs its entry on both sides. The converter
                // requires the ok argument.
                bool ok = false;
                i.CST = L::StrToCSTICMS(ok, s);
            }),
        codigo(c::CSOSN, &T::CSOSN, &L::CSOSNIcmsToStr, &L::StrToCSOSNIcms),
        codigo(c::modBC, &T::modBC, &DeterminacaoBaseIcmsToStr, &StrToDeterminacaoBaseIcms, "0")
            .antigas({"Modalidade"}),
        decimal(c::pRedBC, &T::pRedBC).antigas({"PercentualReducao"}),
        texto(c::cBenefRBC, &T::cBenefRBC),
        decimal(c::vBC, &T::vBC).antigas({"ValorBase"}),
        decimal(c::pICMS, &T::pICMS).antigas({"Aliquota"}),
        decimal(c::vICMS, &T::vICMS).antigas({"Valor"}),
        decimal(c::vBCFCP, &T::vBCFCP).antigas({"ValorBaseFCP"}),
        decimal(c::pFCP, &T::pFCP).antigas({"PercentualFCP"}),
        decimal(c::vFCP, &T::vFCP).antigas({"ValorFCP"}),
        codigo(c::modBCST, &T::modBCST, &DeterminacaoBaseIcmsSTToStr, &StrToDeterminacaoBaseIcmsST, "0")
            .antigas({"ModalidadeST"}),
        decimal(c::pMVAST, &T::pMVAST).antigas({"PercentualMargemST"}),
        decimal(c::pRedBCST, &T::pRedBCST).antigas({"PercentualReducaoST"}),
        decimal(c::vBCST, &T::vBCST).antigas({"ValorBaseST"}),
        decimal(c::pICMSST, &T::pICMSST).antigas({"AliquotaST"}),
        decimal(c::vICMSST, &T::vICMSST).antigas({"ValorST"}),
        decimal(c::vBCFCPST, &T::vBCFCPST).antigas({"ValorBaseFCPST"}),
        decimal(c::pFCPST, &T::pFCPST).antigas({"PercentualFCPST"}),
        decimal(c::vFCPST, &T::vFCPST).antigas({"ValorFCPST"}),
        texto(c::UFST, &T::UFST),
        decimal(c::pBCOp, &T::pBCOp),
        decimal(c::vBCSTRet, &T::vBCSTRet),
        decimal(c::pST, &T::pST),
        decimal(c::vICMSSTRet, &T::vICMSSTRet),
        decimal(c::vBCFCPSTRet, &T::vBCFCPSTRet).antigas({"ValorBaseFCPSTRes"}), // so spelled
        decimal(c::pFCPSTRet, &T::pFCPSTRet).antigas({"PercentualFCPSTRet"}),
        decimal(c::vFCPSTRet, &T::vFCPSTRet).antigas({"ValorFCPSTRet"}),
        // An absent reason reads as none, as an empty one does (not as the first reason, taxis).
        codigo(c::motDesICMS, &T::motDesICMS, &MotivoDesoneracaoICMSToStr, &StrToMotivoDesoneracaoICMS),
        decimal(c::pCredSN, &T::pCredSN),
        decimal(c::vCredICMSSN, &T::vCredICMSSN),
        decimal(c::vBCSTDest, &T::vBCSTDest),
        decimal(c::vICMSSTDest, &T::vICMSSTDest),
        decimal(c::vICMSDeson, &T::vICMSDeson),
        decimal(c::vICMSOp, &T::vICMSOp),
        decimal(c::pDif, &T::pDif),
        decimal(c::vICMSDif, &T::vICMSDif),
        decimal(c::pRedBCEfet, &T::pRedBCEfet),
        decimal(c::vBCEfet, &T::vBCEfet),
        decimal(c::pICMSEfet, &T::pICMSEfet),
        decimal(c::vICMSEfet, &T::vICMSEfet),
        decimal(c::vICMSSubstituto, &T::vICMSSubstituto),
        decimal(c::vICMSSTDeson, &T::vICMSSTDeson),
        codigo(c::motDesICMSST, &T::motDesICMSST, &MotivoDesoneracaoICMSToStr, &StrToMotivoDesoneracaoICMS),
        decimal(c::pFCPDif, &T::pFCPDif),
        decimal(c::vFCPDif, &T::vFCPDif),
        decimal(c::vFCPEfet, &T::vFCPEfet),
        decimal(c::adRemICMS, &T::adRemICMS),
        decimal(c::vICMSMono, &T::vICMSMono),
        decimal(c::adRemICMSReten, &T::adRemICMSReten),
        decimal(c::vICMSMonoReten, &T::vICMSMonoReten),
        decimal(c::vICMSMonoDif, &T::vICMSMonoDif),
        decimal(c::adRemICMSRet, &T::adRemICMSRet),
        decimal(c::vICMSMonoRet, &T::vICMSMonoRet),
        decimal(c::qBCMono, &T::qBCMono),
        decimal(c::qBCMonoReten, &T::qBCMonoReten),
        decimal(c::pRedAdRem, &T::pRedAdRem),
        codigo(c::motRedAdRem, &T::motRedAdRem, &motRedAdRemToStr, &StrTomotRedAdRem, "0"),
        decimal(c::qBCMonoRet, &T::qBCMonoRet),
        decimal(c::vICMSMonoOp, &T::vICMSMonoOp),
        codigo(c::indDeduzDeson, &T::indDeduzDeson, &L::TIndicadorExToStr, &L::StrToTIndicadorEx),
    };
});

// The destination-state share has no code to tell whether the section is in use. lerImpostosItem
// goes by vBCUFDest instead, so that key has to hold a value for the other eight to be read.
const TabelaDeChaves<TICMSUFDest> camposICMSUFDest(listaICMS, "ICMSUFDest", [] {
    using T = TICMSUFDest;
    namespace c = f::ICMSUFDest;
    // These keys have no older spellings and no defaults of their own, unlike many in the ICMS
    // table.
    return Chaves<T>{
        decimal(c::vBCUFDest, &T::vBCUFDest),           decimal(c::vBCFCPUFDest, &T::vBCFCPUFDest),
        decimal(c::pICMSUFDest, &T::pICMSUFDest),       decimal(c::pICMSInter, &T::pICMSInter),
        decimal(c::pICMSInterPart, &T::pICMSInterPart), decimal(c::vICMSUFDest, &T::vICMSUFDest),
        decimal(c::vICMSUFRemet, &T::vICMSUFRemet),     decimal(c::pFCPUFDest, &T::pFCPUFDest),
        decimal(c::vFCPUFDest, &T::vFCPUFDest),
    };
});

// Fills the ICMS group of item n, or leaves it untouched when the section holds neither code. The
// code found here only decides whether to read; the fields themselves are set by lerChaves from
// the same section.
void lerICMS(Leitura& l, TICMS& icms, int n) {
    const QString sec = doItem("ICMS", n);
    // Taken when CST or, failing it, CSOSN holds a value; then every key is read whatever the code.
    const QString fim = QStringLiteral("FIM");
    // An absent key is turned into "FIM", so the tests below treat absent, empty and an explicit
    // FIM alike.
    QString cst = l.ini.valor(sec, QStringLiteral("CST")).value_or(fim);
    // CSOSN is looked up only when CST gave nothing. With "CST=" and "CSOSN=102", cst is empty
    // here, becomes "102", passes the next test and the section is read. With CST=00 the CSOSN is
    // not consulted for this decision.
    if (cst == fim || cst.isEmpty())
        cst = l.ini.valor(sec, QStringLiteral("CSOSN")).value_or(fim);
    if (cst == fim || cst.isEmpty())
        return;
    // Reading the whole table means that CST and CSOSN are both looked up again here, whichever of
    // them opened the section.
    lerChaves(l.ini, sec, icms, camposICMS());
}

} // namespace

// Reads every tax section of item n into imp, which the caller owns. Each group is tested
// separately, so an item without an ICMS section still gets its other taxes.
void lerImpostosItem(Leitura& l, TImposto& imp, int n) {
    lerICMS(l, imp.ICMS, n);
    const QString uf = doItem("ICMSUFDest", n);
    // A section that lacks a value for vBCUFDest is skipped as a whole, even if it has rates or
    // amounts. A zero written as text still counts as a value here, because only empty and FIM are
    // refused.
    if (temValor(l.ini, uf, "vBCUFDest"))
        lerChaves(l.ini, uf, imp.ICMSUFDest, camposICMSUFDest());
    lerOutrosImpostos(l, imp, n);
    lerReformaItem(l, imp, n);
}

// The calls below fix the order in which an item's tax sections reach the file: ICMS, the
// destination-state share, the other taxes, then the reform taxes.
void gravarImpostosItem(Escrita& e, const TImposto& imp, int n) {
    // Neither ICMS section is tested before it is handed over, unlike IPI or II in
    // gravarOutrosImpostos, which are written only when they have data.
    e.gravar(doItem("ICMS", n), imp.ICMS, camposICMS());
    e.gravar(doItem("ICMSUFDEST", n), imp.ICMSUFDest, camposICMSUFDest());
    gravarOutrosImpostos(e, imp, n);
    gravarReformaItem(e, imp, n);
}

// Reports the tables that were constructed with listaICMS; a further table in this file appears
// here once it is given the same list.
std::vector<TabelaDescrita> tabelasICMS() {
    return listaICMS.descritas();
}

} // namespace talvex::nfe::ini
