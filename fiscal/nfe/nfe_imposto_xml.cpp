// The item's tax group (imposto) with its ICMS groups and the ICMS due to the state of destination: writing.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_valores.h"
#include "fiscal/nfe/nfe_writer.h"

#include <utility>

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;

using namespace talvex::nfe::valores;

namespace {

using Node = std::unique_ptr<TRUVeXmlNode>;

// Whether an option that forces a tag applies to this document's environment.
bool forcarGeracaoICMS(const TNFe& n, TForcarGeracaoTag opcao) {
    // Any option not named here, including one added to the enum later, reaches default and forces
    // nothing. With fgtSomenteHomologacao, a document whose tpAmb is taProducao gives false.
    switch (opcao) {
    case TForcarGeracaoTag::fgtSempre:
        return true;
    case TForcarGeracaoTag::fgtSomenteProducao:
        return n.Ide.tpAmb == TRUVeTipoAmbiente::taProducao;
    case TForcarGeracaoTag::fgtSomenteHomologacao:
        return n.Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao;
    default:
        return false;
    }
}
// Adds no condition to the environment test. icmsRetido and icmsST both go through here with the
// same option, so the two writers react to it alike.
bool forcarTag938(const TNFe& n, TForcarGeracaoTag opcao) {
    return forcarGeracaoICMS(n, opcao);
}
// Forcing also needs a final consumer: with fgtSempre but another indFinal the result is still
// false. icmsEfetivo uses it to decide whether its rows appear without values.
bool forcarTag906(const TNFe& n, TForcarGeracaoTag opcao) {
    return n.Ide.indFinal == TDFeConsumidorFinal::cfConsumidorFinal && forcarGeracaoICMS(n, opcao);
}
// One signal is enough, so an item coded plain cst10 with UFST filled is treated as shared too.
// The caller passes its own sharing CST because icms10 and icms90 each serve two codes.
bool comPartilhaICMS(const TICMS& icms, TCSTIcms cstPartilha) {
    return !icms.UFST.isEmpty() || !nulo(icms.pBCOp) || icms.CST == cstPartilha;
}

} // namespace

// Index i selects an entry of FNFe->Det and is used unchecked by the methods below, so the caller
// must keep it in range. The children are attached in the order of the calls: the older taxes
// first, then IS, then IBSCBS.
TNFeXmlWriter::Node TNFeXmlWriter::GerarImposto(int i) {
    Node no = gerarImpostoSemReforma(i);
    // An empty pointer means the item has no such group and nothing is appended. Otherwise the
    // move hands the node over to the imposto tree.
    if (Node seletivo = talvex::nfe::reforma::GerarIS(*this, FNFe->Det[i]->Imposto.ISel))
        no->AppendChild(std::move(seletivo));
    // Whatever the finality, the reform group closes imposto and asks for its totals.
    if (Node reforma = GerarIBSCBS(FNFe->Det[i]->Imposto.IBSCBS)) {
        // The flag belongs to the writer, not to the item, and this code only raises it. If only
        // the second of three items has the group, it stays set after the third.
        FpGerarGrupoIBSCBSTot = true;
        no->AppendChild(std::move(reforma));
    }
    return no;
}

// Builds everything in imposto that comes before the reform groups. Each anexar adds a child at
// the current end, so moving a call moves the element in the XML, where the NF-e schema expects a
// fixed sequence.
TNFeXmlWriter::Node TNFeXmlWriter::gerarImpostoSemReforma(int i) {
    const TDetCollectionItem& item = *FNFe->Det[i];
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("imposto"));
    no.campo(f::imposto::vTotTrib, item.Imposto.vTotTrib, 0);
    const TIde& ide = FNFe->Ide;
    // True for credit and debit notes, which then carry vTotTrib and the reform groups but none of
    // the older taxes. The return type is the exception: fnCredito with tcRetorno gives false and
    // the older groups are written as usual.
    const bool soReforma =
        (ide.finNFe == TDFeFinalidadeNFe::fnCredito || ide.finNFe == TDFeFinalidadeNFe::fnDebito) &&
        ide.tpNFCredito != TtpNFCredito::tcRetorno;
    if (!soReforma) {
        // A service item gets ISSQN in place of ICMS and II. IPI can go with it only from version
        // 300 on, and then has to come before ISSQN.
        if (talvex::nfe::imposto_outros::CaminhoServico(*FNFe, i, FVersao)) {
            if ((FVersao >= 300))
                no.anexar(GerarIPI(i));
            no.anexar(GerarISSQN(i));
        } else {
            no.anexar(GerarICMS(i));
            no.anexar(GerarIPI(i));
            no.anexar(GerarII(i));
        }
        // PIS and COFINS, with their ST variants, are common to the service and goods paths, so
        // they stay outside the branch.
        no.anexar(GerarPIS(i));
        no.anexar(GerarPISST(i));
        no.anexar(GerarCOFINS(i));
        no.anexar(GerarCOFINSST(i));
        // The sharing percentage alone decides on the destination group: with pICMSInterPart at
        // zero it is left out, whatever its other fields hold.
        if (positivo(item.Imposto.ICMSUFDest.pICMSInterPart))
            no.anexar(GerarICMSUFDest(i));
    }
    return no.fechar();
}

// Produces two levels: an outer ICMS element holding one inner group whose name depends on the tax
// code. The inner group comes either from GerarICMSSN or from the CST table below.
TNFeXmlWriter::Node TNFeXmlWriter::GerarICMS(int i) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("ICMS"));
    const TCSTIcms cst = icms.CST;
    // These four codes take precedence over the issuer's regime. A crtSimplesNacional issuer with
    // cst61 therefore gets a group named from its CST, not an ICMSSN group.
    const bool monofasico =
        cst == TCSTIcms::cst02 || cst == TCSTIcms::cst15 || cst == TCSTIcms::cst53 || cst == TCSTIcms::cst61;
    const TDFeCRT crt = FNFe->Emit.CRT;
    if (!monofasico && (crt == TDFeCRT::crtSimplesNacional || crt == TDFeCRT::crtMEI)) {
        no.anexar(GerarICMSSN(i));
        return no.fechar();
    }
    // The single-phase codes use their own text as the suffix. The others ask NomeGrupoICMS, which
    // also receives the version, so the group name and the text in the CST row are obtained
    // separately.
    const QString sufixo = monofasico ? CSTIcmsToStr(cst) : talvex::nfe::imposto::NomeGrupoICMS(cst, FVersao);
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("ICMS") + sufixo);
    g.campo(f::ICMS::orig, OrigemMercadoriaToStr(icms.orig), 1);
    g.campo(f::ICMS::CST, CSTIcmsToStr(cst), 1);
    // The fields after orig and CST, by the group's CST; a CST not listed writes only those two.
    using Campos = void (TNFeXmlWriter::*)(int, talvex::dfe::GrupoWriter&);
    // Codes with the same rows share a writer: cst40, cst41 and cst50 all lead to icms40. Where
    // shared codes differ in detail, as in icms10 and icms90, the writer looks at icms.CST again.
    // An entry must take exactly the index and the group, so helpers with further parameters, such
    // as icmsModBC, cannot be listed.
    static const std::pair<TCSTIcms, Campos> kCampos[] = {
        {TCSTIcms::cst00, &TNFeXmlWriter::icms00},     {TCSTIcms::cst10, &TNFeXmlWriter::icms10},
        {TCSTIcms::cstPart10, &TNFeXmlWriter::icms10}, {TCSTIcms::cst20, &TNFeXmlWriter::icms20},
        {TCSTIcms::cst30, &TNFeXmlWriter::icms30},     {TCSTIcms::cst40, &TNFeXmlWriter::icms40},
        {TCSTIcms::cst41, &TNFeXmlWriter::icms40},     {TCSTIcms::cst50, &TNFeXmlWriter::icms40},
        {TCSTIcms::cst51, &TNFeXmlWriter::icms51},     {TCSTIcms::cst60, &TNFeXmlWriter::icms60},
        {TCSTIcms::cst70, &TNFeXmlWriter::icms70},     {TCSTIcms::cst90, &TNFeXmlWriter::icms90},
        {TCSTIcms::cstPart90, &TNFeXmlWriter::icms90}, {TCSTIcms::cstRep41, &TNFeXmlWriter::icmsST},
        {TCSTIcms::cstRep60, &TNFeXmlWriter::icmsST},  {TCSTIcms::cst02, &TNFeXmlWriter::icms02},
        {TCSTIcms::cst15, &TNFeXmlWriter::icms15},     {TCSTIcms::cst53, &TNFeXmlWriter::icms53},
        {TCSTIcms::cst61, &TNFeXmlWriter::icms61},
    };
    // The first match wins and ends the search, so a second entry for the same code would have no
    // effect.
    for (const auto& [codigo, campos] : kCampos) {
        if (codigo == cst) {
            (this->*campos)(i, g);
            break;
        }
    }
    // The inner group is closed and attached before the outer one is closed, since fechar yields
    // the finished node.
    no.anexar(g.fechar());
    return no.fechar();
}

// The field ids are parameters because the same three values sit at different positions by group:
// icms20 passes N17a, N17b and N17c, while icms70 passes N23a, N23b and N23d. In occ, 1 asks for a
// row even when its value is zero and 0 lets it be omitted.
void TNFeXmlWriter::icmsFCP(int i, talvex::dfe::GrupoWriter& p, const char* idB, const char* idP,
                            const char* idV, int occ) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    // One filled value is enough to open the block. With occ 1 and only vFCP filled, vBCFCP and
    // pFCP are written as zero beside it, so the three rows stay together.
    if (!(FVersao >= 400) || !algum({icms.vBCFCP, icms.pFCP, icms.vFCP}))
        return;
    p.campo(f::ICMS::vBCFCP.comId(idB), icms.vBCFCP, occ);
    p.campo(f::ICMS::pFCP.comId(idP).comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pFCP, occ);
    p.campo(f::ICMS::vFCP.comId(idV), icms.vFCP, occ);
}

// Writes the ST calculation without asking whether there is one; callers for which it is optional,
// such as icms90, test that first. The margin and the base reduction may be omitted, while the
// other four rows are required.
void TNFeXmlWriter::icmsSTBase(int i, talvex::dfe::GrupoWriter& p, bool pMVASTDuasCasas) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    p.campo(f::ICMS::modBCST, DeterminacaoBaseIcmsSTToStr(icms.modBCST), 1);
    // Only icms90 asks for this form, which fixes the margin at two decimals in five positions
    // whatever the layout version. The other callers get the format that follows FVersao.
    if (pMVASTDuasCasas)
        p.campo(f::ICMS::pMVAST.comTipo(T::tcDe2, 5), icms.pMVAST.toDouble(), 0);
    else
        p.campo(f::ICMS::pMVAST.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pMVAST, 0);
    p.campo(f::ICMS::pRedBCST.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pRedBCST, 0);
    p.campo(f::ICMS::vBCST, icms.vBCST, 1);
    p.campo(f::ICMS::pICMSST.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pICMSST, 1);
    p.campo(f::ICMS::vICMSST, icms.vICMSST, 1);
}

// Same rule as icmsFCP: nothing before version 400, and one filled value opens all three rows.
// icms90 passes occ 0, so there a zero row may be dropped.
void TNFeXmlWriter::icmsFCPST(int i, talvex::dfe::GrupoWriter& p, int occ) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 400) || !algum({icms.vBCFCPST, icms.pFCPST, icms.vFCPST}))
        return;
    p.campo(f::ICMS::vBCFCPST, icms.vBCFCPST, occ);
    p.campo(f::ICMS::pFCPST.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pFCPST, occ);
    p.campo(f::ICMS::vFCPST, icms.vFCPST, occ);
}

// The amount governs the block: without a positive vICMSDeson the reason is not written either.
// The minimum version differs by group, 300 for icms70 and 310 for icms20, icms30 and icms90.
void TNFeXmlWriter::icmsDeson(int i, talvex::dfe::GrupoWriter& p, int versaoMinima) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= versaoMinima) || !(positivo(icms.vICMSDeson)))
        return;
    p.campo(f::ICMS::vICMSDeson, icms.vICMSDeson, 1);
    p.campo(f::ICMS::motDesICMS, MotivoDesoneracaoICMSToStr(icms.motDesICMS), 1);
    // The deduction indicator has a later start than the rest of the block: version 310 gets the
    // amount and reason only.
    if ((FVersao >= 400))
        p.campo(f::ICMS::indDeduzDeson, IndicadorExToStr(icms.indDeduzDeson), 0);
}

// The ST counterpart of icmsDeson, with a fixed start at version 400 and no deduction indicator.
void TNFeXmlWriter::icmsDesonST(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 400) || !(positivo(icms.vICMSSTDeson)))
        return;
    p.campo(f::ICMS::vICMSSTDeson, icms.vICMSSTDeson, 1);
    p.campo(f::ICMS::motDesICMSST, MotivoDesoneracaoICMSToStr(icms.motDesICMSST), 1);
}

// Both rows are required, and the decision is left to comPartilhaICMS in the caller. When only the
// CST signalled sharing, pBCOp is still written, as zero.
void TNFeXmlWriter::icmsPartilha(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    p.campo(f::ICMS::pBCOp.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pBCOp, 1);
    p.campo(f::ICMS::UFST, icms.UFST, 1);
}

// Rows for ST withheld earlier, used by icms60 and by csosn500 in GerarICMSSN. The id of pST comes
// from the caller.
void TNFeXmlWriter::icmsRetido(int i, talvex::dfe::GrupoWriter& p, const char* idPST) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const bool f938 = forcarTag938(*FNFe, Opcoes().ForcarGerarTagRejeicao938);
    // An item with no withheld values gets no rows here unless option 938 applies, in which case
    // the required rows are written with zeros.
    if (!algum({icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet}) && !f938)
        return;
    p.campo(f::ICMS::vBCSTRet, icms.vBCSTRet, 1);
    if ((FVersao >= 400)) {
        p.campo(f::ICMS::pST.comId(idPST).comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pST, 1);
        // The substitute's ICMS is normally omitted when zero; forcing turns its occurrence from 0
        // to 1.
        p.campo(f::ICMS::vICMSSubstituto, icms.vICMSSubstituto, f938 ? 1 : 0);
    }
    p.campo(f::ICMS::vICMSSTRet, icms.vICMSSTRet, 1);
}

// The base row's id depends on the group: icms60 passes N23a, csosn500 passes N27a. All three rows
// are required once one value is filled.
void TNFeXmlWriter::icmsFCPRetido(int i, talvex::dfe::GrupoWriter& p, const char* idB) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 400) || !algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet}))
        return;
    p.campo(f::ICMS::vBCFCPSTRet.comId(idB), icms.vBCFCPSTRet, 1);
    p.campo(f::ICMS::pFCPSTRet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pFCPSTRet, 1);
    p.campo(f::ICMS::vFCPSTRet, icms.vFCPSTRet, 1);
}

// All four rows appear together, either because one has a value or because option 906 applies to a
// final consumer, when zeros are written. There is no version test here; icms60 and GerarICMSSN
// make theirs before calling.
void TNFeXmlWriter::icmsEfetivo(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!algum({icms.pRedBCEfet, icms.vBCEfet, icms.pICMSEfet, icms.vICMSEfet}) &&
        !forcarTag906(*FNFe, Opcoes().ForcarGerarTagRejeicao906))
        return;
    p.campo(f::ICMS::pRedBCEfet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pRedBCEfet, 1);
    p.campo(f::ICMS::vBCEfet, icms.vBCEfet, 1);
    p.campo(f::ICMS::pICMSEfet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pICMSEfet, 1);
    p.campo(f::ICMS::vICMSEfet, icms.vICMSEfet, 1);
}

// The ICMS rate and its reduction change format with the layout version.
talvex::dfe::Campo TNFeXmlWriter::campoPICMS() const {
    return f::ICMS::pICMS.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao));
}

talvex::dfe::Campo TNFeXmlWriter::campoPRedBC() const {
    return f::ICMS::pRedBC.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao));
}

// Most callers rely on the declared default for occ; icms51 passes its own, because there the row
// depends on the state.
void TNFeXmlWriter::icmsModBC(int i, talvex::dfe::GrupoWriter& p, int occ) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    p.campo(f::ICMS::modBC, DeterminacaoBaseIcmsToStr(icms.modBC), occ);
}

void TNFeXmlWriter::icms00(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    icmsModBC(i, p);
    p.campo(f::ICMS::vBC, icms.vBC, 1);
    p.campo(campoPICMS(), icms.pICMS, 1);
    p.campo(f::ICMS::vICMS, icms.vICMS, 1);
    // icmsFCP does not fit here: this group has no vBCFCP row, and a filled vBCFCP alone must not
    // open the block.
    if ((FVersao >= 400) && algum({icms.pFCP, icms.vFCP})) {
        p.campo(f::ICMS::pFCP.comId("N17b").comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pFCP,
                1);
        p.campo(f::ICMS::vFCP.comId("N17c"), icms.vFCP, 1);
    }
}

void TNFeXmlWriter::icms10(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    // Sharing adds rows in two places, the base reduction before the rate and icmsPartilha after
    // the ST rows, so it is worked out once up front.
    const bool part = comPartilhaICMS(icms, TCSTIcms::cstPart10);
    icmsModBC(i, p);
    p.campo(f::ICMS::vBC, icms.vBC, 1);
    if (part)
        p.campo(f::ICMS::pRedBC.comTipo(T::tcDe2, 5), icms.pRedBC.toDouble(), 0);
    p.campo(campoPICMS(), icms.pICMS, 1);
    p.campo(f::ICMS::vICMS, icms.vICMS, 1);
    icmsFCP(i, p, "N17a", "N17b", "N17c", 1);
    icmsSTBase(i, p);
    icmsFCPST(i, p);
    if (part)
        icmsPartilha(i, p);
    icmsDesonST(i, p);
}

// Common opening of icms20 and icms70, which differ only in the FCP ids. The reduction is required
// and stands before vBC, whereas icms90 writes it after vBC and lets it be omitted.
void TNFeXmlWriter::icmsBCReduzida(int i, talvex::dfe::GrupoWriter& p, const char* idB, const char* idP,
                                   const char* idV) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    icmsModBC(i, p);
    p.campo(campoPRedBC(), icms.pRedBC, 1);
    p.campo(f::ICMS::vBC, icms.vBC, 1);
    p.campo(campoPICMS(), icms.pICMS, 1);
    p.campo(f::ICMS::vICMS, icms.vICMS, 1);
    icmsFCP(i, p, idB, idP, idV, 1);
}

void TNFeXmlWriter::icms20(int i, talvex::dfe::GrupoWriter& p) {
    icmsBCReduzida(i, p, "N17a", "N17b", "N17c");
    icmsDeson(i, p, 310);
}

// Has no rows for the operation's own ICMS, only ST and the relief, so nothing here writes vBC or
// vICMS.
void TNFeXmlWriter::icms30(int i, talvex::dfe::GrupoWriter& p) {
    icmsSTBase(i, p);
    icmsFCPST(i, p);
    icmsDeson(i, p, 310);
}

void TNFeXmlWriter::icms40(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    // From version 310 an item without a positive vICMSDeson ends with just orig and CST. The rows
    // repeat those of icmsDeson because this group gives them other ids, N13a to N13c.
    if ((FVersao >= 310)) {
        if (!(positivo(icms.vICMSDeson)))
            return;
        p.campo(f::ICMS::vICMSDeson.comId("N13a"), icms.vICMSDeson, 1);
        p.campo(f::ICMS::motDesICMS.comId("N13b"), MotivoDesoneracaoICMSToStr(icms.motDesICMS), 1);
        if ((FVersao >= 400))
            p.campo(f::ICMS::indDeduzDeson.comId("N13c"), IndicadorExToStr(icms.indDeduzDeson), 0);
        return;
    }
    // Before version 310 the relieved amount travels in vICMS itself, and the reason follows only
    // when that amount is positive.
    p.campo(f::ICMS::vICMS, icms.vICMS, 0);
    if (positivo(icms.vICMS))
        p.campo(f::ICMS::motDesICMS.comTamanho(1, 1), MotivoDesoneracaoICMSToStr(icms.motDesICMS), 0);
}

void TNFeXmlWriter::icms51(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    // These states demand the deferral rows even when zero.
    const int uf = FNFe->Ide.cUF;
    // The result is handed on as the occurrence. With uf 35 and a zero base, vBC is still written;
    // with uf 31 the same row may be omitted.
    const int estado = (uf == 33 || uf == 35 || uf == 41) ? 1 : 0;
    // An unset base type is skipped even for the three states above, since there is no code to
    // write.
    if (icms.modBC != TDFeDeterminacaoBaseIcms::dbiNenhum)
        icmsModBC(i, p, estado);
    p.campo(campoPRedBC(), icms.pRedBC, estado);
    p.campo(f::ICMS::cBenefRBC, icms.cBenefRBC, 0);
    p.campo(f::ICMS::vBC, icms.vBC, estado);
    p.campo(campoPICMS(), icms.pICMS, estado);
    p.campo(f::ICMS::vICMSOp, icms.vICMSOp, estado);
    p.campo(f::ICMS::pDif.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pDif, estado);
    p.campo(f::ICMS::vICMSDif, icms.vICMSDif, estado);
    p.campo(f::ICMS::vICMS, icms.vICMS, estado);
    icmsFCP(i, p, "N17a", "N17b", "N17c", 1);
    // Any of the three deferred FCP values opens the block. The percentage and deferred amount are
    // then required, while vFCPEfet is dropped when empty.
    if ((FVersao >= 400) && algum({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet})) {
        p.campo(f::ICMS::pFCPDif.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pFCPDif, 1);
        p.campo(f::ICMS::vFCPDif, icms.vFCPDif, 1);
        p.campo(f::ICMS::vFCPEfet, icms.vFCPEfet, 0);
    }
}

void TNFeXmlWriter::icms60(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    // Versions below 200 have no withheld rows in this group and carry the amounts in vBCST and
    // vICMSST. The return keeps the two forms from mixing.
    if (!(FVersao >= 200)) {
        p.campo(f::ICMS::vBCST, icms.vBCST, 1);
        p.campo(f::ICMS::vICMSST, icms.vICMSST, 1);
        return;
    }
    icmsRetido(i, p, "N26.1");
    icmsFCPRetido(i, p, "N23a");
    if ((FVersao >= 400))
        icmsEfetivo(i, p);
}

// Joins the reduced-base rows of icms20 with the ST rows of icms10. The relief is accepted from
// version 300 here, earlier than in the other groups.
void TNFeXmlWriter::icms70(int i, talvex::dfe::GrupoWriter& p) {
    icmsBCReduzida(i, p, "N23a", "N23b", "N23d");
    icmsSTBase(i, p);
    icmsFCPST(i, p);
    icmsDeson(i, p, 300);
    icmsDesonST(i, p);
}

void TNFeXmlWriter::icms90(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const bool cst90 = icms.CST == TCSTIcms::cst90;
    const bool part = comPartilhaICMS(icms, TCSTIcms::cstPart90);
    // The own-ICMS rows depend on the base or the amount; a rate filled alone does not bring them
    // out.
    if (algum({icms.vBC, icms.vICMS})) {
        icmsModBC(i, p);
        p.campo(f::ICMS::vBC, icms.vBC, 1);
        p.campo(campoPRedBC(), icms.pRedBC, 0);
        p.campo(campoPICMS(), icms.pICMS, 1);
        p.campo(f::ICMS::vICMS, icms.vICMS, 1);
    }
    if (cst90)
        icmsFCP(i, p, "N17a", "N17b", "N17c", 0);
    // A filled ST rate also opens this block, unlike csosn900 in GerarICMSSN, which looks only at
    // the base and the amount.
    if (algum({icms.vBCST, icms.vICMSST, icms.pICMSST}))
        icmsSTBase(i, p, true);
    // The cst90 test is repeated around icmsPartilha to keep the row order: FCP ST and relief,
    // then sharing, then ST relief. Merging the tests would move the sharing rows. A plain cst90
    // item with UFST filled passes both tests and gets both sets.
    if (cst90) {
        icmsFCPST(i, p, 0);
        icmsDeson(i, p, 310);
    }
    if (part)
        icmsPartilha(i, p);
    if (cst90)
        icmsDesonST(i, p);
}

// Serves cstRep41 and cstRep60. Unlike icmsRetido it has no opening test, so the withheld and
// destination amounts are written even when all are zero.
void TNFeXmlWriter::icmsST(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const bool f938 = forcarTag938(*FNFe, Opcoes().ForcarGerarTagRejeicao938);
    p.campo(f::ICMS::vBCSTRet, icms.vBCSTRet, 1);
    if ((FVersao >= 400)) {
        // Option 938 acts row by row here: it makes pST and vICMSSubstituto required, where
        // icmsRetido uses it to open the whole block.
        p.campo(f::ICMS::pST.comId("N26a").comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pST,
                f938 ? 1 : 0);
        p.campo(f::ICMS::vICMSSubstituto, icms.vICMSSubstituto, f938 ? 1 : 0);
    }
    p.campo(f::ICMS::vICMSSTRet, icms.vICMSSTRet, 1);
    // Written out instead of calling icmsFCPRetido, because here each row may be omitted by itself
    // and the ids are N27a and N27c.
    if (algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet})) {
        p.campo(f::ICMS::vBCFCPSTRet.comId("N27a"), icms.vBCFCPSTRet, 0);
        p.campo(f::ICMS::pFCPSTRet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pFCPSTRet, 0);
        p.campo(f::ICMS::vFCPSTRet.comId("N27c"), icms.vFCPSTRet, 0);
    }
    p.campo(f::ICMS::vBCSTDest, icms.vBCSTDest, 1);
    p.campo(f::ICMS::vICMSSTDest, icms.vICMSSTDest, 1);
    icmsEfetivo(i, p);
}

// Also supplies the first three rows of icms15, so a change here alters both groups.
void TNFeXmlWriter::icms02(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    p.campo(f::ICMS::qBCMono, icms.qBCMono, 1);
    p.campo(f::ICMS::adRemICMS, icms.adRemICMS, 1);
    p.campo(f::ICMS::vICMSMono, icms.vICMSMono, 1);
}

void TNFeXmlWriter::icms15(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    icms02(i, p);
    p.campo(f::ICMS::qBCMonoReten, icms.qBCMonoReten, 1);
    p.campo(f::ICMS::adRemICMSReten, icms.adRemICMSReten, 1);
    p.campo(f::ICMS::vICMSMonoReten, icms.vICMSMonoReten, 1);
    // The reduction rows depend on the quantity, not on the reduction: with qBCMono filled and
    // pRedAdRem at zero, both rows are still written.
    if (!nulo(icms.qBCMono)) {
        p.campo(f::ICMS::pRedAdRem, icms.pRedAdRem.toDouble(), 1);
        p.campo(f::ICMS::motRedAdRem, motRedAdRemToStr(icms.motRedAdRem), 1);
    }
}

void TNFeXmlWriter::icms53(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    // Only the quantity is required in this group; the rates and amounts after it may be omitted
    // when zero.
    p.campo(f::ICMS::qBCMono, icms.qBCMono, 1);
    p.campo(f::ICMS::adRemICMS, icms.adRemICMS, 0);
    p.campo(f::ICMS::vICMSMonoOp, icms.vICMSMonoOp, 0);
    // A full deferral is written 100.00 so that it fits the five positions.
    const T formato = icms.pDif == Currency(100) ? T::tcDe2 : T::tcDe4;
    // With four decimals, 100 would become 100.0000, seven digits; with two it is 100.00, five
    // digits. Only exactly 100 takes the short form.
    p.campo(f::ICMS::pDif.comId("N15").comTipo(formato, 5), icms.pDif, 0);
    p.campo(f::ICMS::vICMSMonoDif, icms.vICMSMonoDif, 0);
    p.campo(f::ICMS::vICMSMono.comId("N39"), icms.vICMSMono, 0);
}

void TNFeXmlWriter::icms61(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    p.campo(f::ICMS::qBCMonoRet, icms.qBCMonoRet, 1);
    p.campo(f::ICMS::adRemICMSRet, icms.adRemICMSRet, 1);
    p.campo(f::ICMS::vICMSMonoRet, icms.vICMSMonoRet, 1);
}

// Both rows are required, so the caller decides whether there is a credit: csosn101 and csosn201
// always write it, csosn900 only with a positive pCredSN.
void TNFeXmlWriter::icmsCredito(int i, talvex::dfe::GrupoWriter& p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    p.campo(f::ICMS::pCredSN.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pCredSN, 1);
    p.campo(f::ICMS::vCredICMSSN, icms.vCredICMSSN, 1);
}

// Returns just the inner group, which GerarICMS wraps in the ICMS element. The group name and the
// CSOSN row use separate conversions, so a code's group need not carry the code's own text.
TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSSN(int i) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const TCSOSNIcms c = icms.CSOSN;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("ICMSSN") + CSOSNIcmsToGrupoICMSSN(c));
    // For these five codes the origin may be left out; for the others the row is required.
    const bool origOpcional = c == TCSOSNIcms::csosn102 || c == TCSOSNIcms::csosn103 ||
                              c == TCSOSNIcms::csosn300 || c == TCSOSNIcms::csosn400 ||
                              c == TCSOSNIcms::csosn900;
    g.campo(f::ICMS::orig, OrigemMercadoriaToStr(icms.orig), origOpcional ? 0 : 1);
    g.campo(f::ICMS::CSOSN, CSOSNIcmsToStr(c), 1);
    // csosn102, csosn103, csosn300 and csosn400 have no case and end in default, so their groups
    // hold only the origin and the code.
    switch (c) {
    case TCSOSNIcms::csosn101:
        icmsCredito(i, g);
        break;
    case TCSOSNIcms::csosn201:
        icmsSTBase(i, g);
        icmsFCPST(i, g);
        icmsCredito(i, g);
        break;
    case TCSOSNIcms::csosn202:
    case TCSOSNIcms::csosn203:
        icmsSTBase(i, g);
        icmsFCPST(i, g);
        break;
    case TCSOSNIcms::csosn500:
        icmsRetido(i, g, "N26.1");
        icmsFCPRetido(i, g, "N27a");
        if ((FVersao >= 400))
            icmsEfetivo(i, g);
        break;
    case TCSOSNIcms::csosn900:
        // Own ICMS, ST, FCP ST and credit are tested separately, so an item can carry any
        // combination of them, in this order.
        if (algum({icms.vBC, icms.vICMS})) {
            icmsModBC(i, g);
            g.campo(f::ICMS::vBC, icms.vBC, 1);
            g.campo(campoPRedBC(), icms.pRedBC, 0);
            g.campo(campoPICMS(), icms.pICMS, 1);
            g.campo(f::ICMS::vICMS, icms.vICMS, 1);
        }
        if (algum({icms.vBCST, icms.vICMSST}))
            icmsSTBase(i, g);
        icmsFCPST(i, g);
        if (positivo(icms.pCredSN))
            icmsCredito(i, g);
        break;
    default:
        break;
    }
    return g.fechar();
}

// GerarICMSUFDest is called only when pICMSInterPart is positive. From there each row is required,
// so a zero FCP or remittance share appears as zero instead of vanishing.
TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSUFDest(int i) {
    const TDetCollectionItem& item = *FNFe->Det[i];
    const TICMSUFDest& u = item.Imposto.ICMSUFDest;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("ICMSUFDest"));
    g.campo(f::ICMSUFDest::vBCUFDest, u.vBCUFDest, 1);
    // The separate FCP base exists only from version 400; in earlier layouts the FCP percentage
    // and amount are written without it.
    if ((FVersao >= 400))
        g.campo(f::ICMSUFDest::vBCFCPUFDest, u.vBCFCPUFDest, 1);
    g.campo(f::ICMSUFDest::pFCPUFDest.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), u.pFCPUFDest, 1);
    g.campo(f::ICMSUFDest::pICMSUFDest.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), u.pICMSUFDest,
            1);
    // The interstate rate keeps the format declared with its field, unlike the other percentages
    // here, whose type and maximum follow the layout version.
    g.campo(f::ICMSUFDest::pICMSInter, u.pICMSInter.toDouble(), 1);
    g.campo(f::ICMSUFDest::pICMSInterPart.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
            u.pICMSInterPart, 1);
    g.campo(f::ICMSUFDest::vFCPUFDest, u.vFCPUFDest, 1);
    g.campo(f::ICMSUFDest::vICMSUFDest, u.vICMSUFDest, 1);
    g.campo(f::ICMSUFDest::vICMSUFRemet, u.vICMSUFRemet, 1);
    return g.fechar();
}
