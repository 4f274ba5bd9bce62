// The item's tax group (imposto) with its ICMS groups and the ICMS due to the state of destination: writing.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_valores.h"
#include "fiscal/nfe/nfe_writer.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;

using namespace talvex::nfe::valores;

namespace {

using Node = std::unique_ptr<TRUVeXmlNode>;

// Whether an option that forces a tag applies to this document's environment.
bool forcarGeracaoICMS(const TNFe& n, TForcarGeracaoTag opcao) {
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
bool forcarTag938(const TNFe& n, TForcarGeracaoTag opcao) {
    return forcarGeracaoICMS(n, opcao);
}
bool forcarTag906(const TNFe& n, TForcarGeracaoTag opcao) {
    return n.Ide.indFinal == TDFeConsumidorFinal::cfConsumidorFinal && forcarGeracaoICMS(n, opcao);
}
bool comPartilhaICMS(const TICMS& icms, TCSTIcms cstPartilha) {
    return !icms.UFST.isEmpty() || !nulo(icms.pBCOp) || icms.CST == cstPartilha;
}

} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarImposto(int i) {
    Node no = gerarImpostoSemReforma(i);
    if (Node seletivo = talvex::nfe::reforma::GerarIS(*this, FNFe->Det[i]->Imposto.ISel))
        no->AppendChild(std::move(seletivo));
    // Whatever the finality, the reform group closes imposto and asks for its totals.
    if (Node reforma = GerarIBSCBS(FNFe->Det[i]->Imposto.IBSCBS)) {
        FpGerarGrupoIBSCBSTot = true;
        no->AppendChild(std::move(reforma));
    }
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::gerarImpostoSemReforma(int i) {
    const TDetCollectionItem& item = *FNFe->Det[i];
    Node no = CreateElement(QStringLiteral("imposto"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverValor(*this, f::imposto::vTotTrib, item.Imposto.vTotTrib, 0));
    const TIde& ide = FNFe->Ide;
    const bool soReforma =
        (ide.finNFe == TDFeFinalidadeNFe::fnCredito || ide.finNFe == TDFeFinalidadeNFe::fnDebito) &&
        ide.tpNFCredito != TtpNFCredito::tcRetorno;
    if (!soReforma) {
        if (talvex::nfe::imposto_outros::CaminhoServico(*FNFe, i, FVersao)) {
            if ((FVersao >= 300))
                append(p, GerarIPI(i));
            append(p, GerarISSQN(i));
        } else {
            append(p, GerarICMS(i));
            append(p, GerarIPI(i));
            append(p, GerarII(i));
        }
        append(p, GerarPIS(i));
        append(p, GerarPISST(i));
        append(p, GerarCOFINS(i));
        append(p, GerarCOFINSST(i));
        if (positivo(item.Imposto.ICMSUFDest.pICMSInterPart))
            append(p, GerarICMSUFDest(i));
    }
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMS(int i) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    Node no = CreateElement(QStringLiteral("ICMS"));
    const TCSTIcms cst = icms.CST;
    const bool monofasico =
        cst == TCSTIcms::cst02 || cst == TCSTIcms::cst15 || cst == TCSTIcms::cst53 || cst == TCSTIcms::cst61;
    const TDFeCRT crt = FNFe->Emit.CRT;
    if (!monofasico && (crt == TDFeCRT::crtSimplesNacional || crt == TDFeCRT::crtMEI)) {
        append(no.get(), GerarICMSSN(i));
        return no;
    }
    const QString sufixo = monofasico ? CSTIcmsToStr(cst) : talvex::nfe::imposto::NomeGrupoICMS(cst, FVersao);
    Node g = CreateElement(QStringLiteral("ICMS") + sufixo);
    TRUVeXmlNode* p = g.get();
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::orig, OrigemMercadoriaToStr(icms.orig), 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::CST, CSTIcmsToStr(cst), 1));
    switch (cst) {
    case TCSTIcms::cst00:
        icms00(i, p);
        break;
    case TCSTIcms::cst10:
    case TCSTIcms::cstPart10:
        icms10(i, p);
        break;
    case TCSTIcms::cst20:
        icms20(i, p);
        break;
    case TCSTIcms::cst30:
        icms30(i, p);
        break;
    case TCSTIcms::cst40:
    case TCSTIcms::cst41:
    case TCSTIcms::cst50:
        icms40(i, p);
        break;
    case TCSTIcms::cst51:
        icms51(i, p);
        break;
    case TCSTIcms::cst60:
        icms60(i, p);
        break;
    case TCSTIcms::cst70:
        icms70(i, p);
        break;
    case TCSTIcms::cst90:
    case TCSTIcms::cstPart90:
        icms90(i, p);
        break;
    case TCSTIcms::cstRep41:
    case TCSTIcms::cstRep60:
        icmsST(i, p);
        break;
    case TCSTIcms::cst02:
        icms02(i, p);
        break;
    case TCSTIcms::cst15:
        icms15(i, p);
        break;
    case TCSTIcms::cst53:
        icms53(i, p);
        break;
    case TCSTIcms::cst61:
        icms61(i, p);
        break;
    default: // only orig and CST
        break;
    }
    append(no.get(), std::move(g));
    return no;
}

void TNFeXmlWriter::icmsFCP(int i, TRUVeXmlNode* p, const char* idB, const char* idP, const char* idV,
                            int occ) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 400) || !algum({icms.vBCFCP, icms.pFCP, icms.vFCP}))
        return;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCFCP.comId(idB), icms.vBCFCP, occ));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pFCP.comId(idP).comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  icms.pFCP, occ));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vFCP.comId(idV), icms.vFCP, occ));
}

void TNFeXmlWriter::icmsSTBase(int i, TRUVeXmlNode* p, bool pMVASTDuasCasas) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    append(p,
           talvex::dfe::escreverValor(*this, f::ICMS::modBCST, DeterminacaoBaseIcmsSTToStr(icms.modBCST), 1));
    if (pMVASTDuasCasas)
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::pMVAST, icms.pMVAST.toDouble(), 0));
    else
        append(p,
               talvex::dfe::escreverValor(
                   *this,
                   f::ICMS::pMVAST.comTipo(T::tcDe4, 7).comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                   icms.pMVAST, 0));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pRedBCST.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  icms.pRedBCST, 0));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCST, icms.vBCST, 1));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pICMSST.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pICMSST,
                  1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSST, icms.vICMSST, 1));
}

void TNFeXmlWriter::icmsFCPST(int i, TRUVeXmlNode* p, int occ) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 400) || !algum({icms.vBCFCPST, icms.pFCPST, icms.vFCPST}))
        return;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCFCPST, icms.vBCFCPST, occ));
    append(p, talvex::dfe::escreverValor(*this,
                                         f::ICMS::pFCPST.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                                         icms.pFCPST, occ));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vFCPST, icms.vFCPST, occ));
}

void TNFeXmlWriter::icmsDeson(int i, TRUVeXmlNode* p, int versaoMinima) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= versaoMinima) || !(positivo(icms.vICMSDeson)))
        return;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSDeson, icms.vICMSDeson, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::motDesICMS,
                                         MotivoDesoneracaoICMSToStr(icms.motDesICMS), 1));
    if ((FVersao >= 400))
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::indDeduzDeson,
                                             IndicadorExToStr(icms.indDeduzDeson), 0));
}

void TNFeXmlWriter::icmsDesonST(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 400) || !(positivo(icms.vICMSSTDeson)))
        return;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSSTDeson, icms.vICMSSTDeson, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::motDesICMSST,
                                         MotivoDesoneracaoICMSToStr(icms.motDesICMSST), 1));
}

void TNFeXmlWriter::icmsPartilha(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pBCOp.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pBCOp, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::UFST, icms.UFST, 1));
}

void TNFeXmlWriter::icmsRetido(int i, TRUVeXmlNode* p, const char* idPST) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const bool f938 = forcarTag938(*FNFe, Opcoes().ForcarGerarTagRejeicao938);
    if (!algum({icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet}) && !f938)
        return;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCSTRet, icms.vBCSTRet, 1));
    if ((FVersao >= 400)) {
        append(p, talvex::dfe::escreverValor(
                      *this, f::ICMS::pST.comId(idPST).comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                      icms.pST, 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSSubstituto, icms.vICMSSubstituto,
                                             f938 ? 1 : 0));
    }
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSSTRet, icms.vICMSSTRet, 1));
}

void TNFeXmlWriter::icmsFCPRetido(int i, TRUVeXmlNode* p, const char* idB) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 400) || !algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet}))
        return;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCFCPSTRet.comId(idB), icms.vBCFCPSTRet, 1));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pFCPSTRet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  icms.pFCPSTRet, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vFCPSTRet, icms.vFCPSTRet, 1));
}

void TNFeXmlWriter::icmsEfetivo(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!algum({icms.pRedBCEfet, icms.vBCEfet, icms.pICMSEfet, icms.vICMSEfet}) &&
        !forcarTag906(*FNFe, Opcoes().ForcarGerarTagRejeicao906))
        return;
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pRedBCEfet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  icms.pRedBCEfet, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCEfet, icms.vBCEfet, 1));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pICMSEfet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  icms.pICMSEfet, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSEfet, icms.vICMSEfet, 1));
}

// The ICMS rate and its reduction change format with the layout version.
talvex::dfe::Campo TNFeXmlWriter::campoPICMS() const {
    return f::ICMS::pICMS.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao));
}

talvex::dfe::Campo TNFeXmlWriter::campoPRedBC() const {
    return f::ICMS::pRedBC.comTipo(T::tcDe4, 7).comTipo(tipoAliquota(FVersao), maxAliquota(FVersao));
}

void TNFeXmlWriter::icmsModBC(int i, TRUVeXmlNode* p, int occ) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::modBC, DeterminacaoBaseIcmsToStr(icms.modBC), occ));
}

void TNFeXmlWriter::icms00(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    icmsModBC(i, p);
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBC, icms.vBC, 1));
    append(p, talvex::dfe::escreverValor(*this, campoPICMS(), icms.pICMS, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, 1));
    if ((FVersao >= 400) && algum({icms.pFCP, icms.vFCP})) {
        append(p, talvex::dfe::escreverValor(
                      *this, f::ICMS::pFCP.comId("N17b").comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                      icms.pFCP, 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vFCP.comId("N17c"), icms.vFCP, 1));
    }
}

void TNFeXmlWriter::icms10(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const bool part = comPartilhaICMS(icms, TCSTIcms::cstPart10);
    icmsModBC(i, p);
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBC, icms.vBC, 1));
    if (part)
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::pRedBC, icms.pRedBC.toDouble(), 0));
    append(p, talvex::dfe::escreverValor(*this, campoPICMS(), icms.pICMS, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, 1));
    icmsFCP(i, p, "N17a", "N17b", "N17c", 1);
    icmsSTBase(i, p);
    icmsFCPST(i, p);
    if (part)
        icmsPartilha(i, p);
    icmsDesonST(i, p);
}

void TNFeXmlWriter::icms20(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    icmsModBC(i, p);
    append(p, talvex::dfe::escreverValor(*this, campoPRedBC(), icms.pRedBC, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBC, icms.vBC, 1));
    append(p, talvex::dfe::escreverValor(*this, campoPICMS(), icms.pICMS, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, 1));
    icmsFCP(i, p, "N17a", "N17b", "N17c", 1);
    icmsDeson(i, p, 310);
}

void TNFeXmlWriter::icms30(int i, TRUVeXmlNode* p) {
    icmsSTBase(i, p);
    icmsFCPST(i, p);
    icmsDeson(i, p, 310);
}

void TNFeXmlWriter::icms40(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if ((FVersao >= 310)) {
        if (!(positivo(icms.vICMSDeson)))
            return;
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSDeson.comId("N13a"), icms.vICMSDeson, 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::motDesICMS.comId("N13b"),
                                             MotivoDesoneracaoICMSToStr(icms.motDesICMS), 1));
        if ((FVersao >= 400))
            append(p, talvex::dfe::escreverValor(*this, f::ICMS::indDeduzDeson.comId("N13c"),
                                                 IndicadorExToStr(icms.indDeduzDeson), 0));
        return;
    }
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, 0));
    if (positivo(icms.vICMS))
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::motDesICMS.comTamanho(1, 1),
                                             MotivoDesoneracaoICMSToStr(icms.motDesICMS), 0));
}

void TNFeXmlWriter::icms51(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    // These states demand the deferral rows even when zero.
    const int uf = FNFe->Ide.cUF;
    const int estado = (uf == 33 || uf == 35 || uf == 41) ? 1 : 0;
    if (icms.modBC != TDFeDeterminacaoBaseIcms::dbiNenhum)
        icmsModBC(i, p, estado);
    append(p, talvex::dfe::escreverValor(*this, campoPRedBC(), icms.pRedBC, estado));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::cBenefRBC, icms.cBenefRBC, 0));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBC, icms.vBC, estado));
    append(p, talvex::dfe::escreverValor(*this, campoPICMS(), icms.pICMS, estado));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSOp, icms.vICMSOp, estado));
    append(p, talvex::dfe::escreverValor(*this,
                                         f::ICMS::pDif.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                                         icms.pDif, estado));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSDif, icms.vICMSDif, estado));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, estado));
    icmsFCP(i, p, "N17a", "N17b", "N17c", 1);
    if ((FVersao >= 400) && algum({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet})) {
        append(p, talvex::dfe::escreverValor(
                      *this, f::ICMS::pFCPDif.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                      icms.pFCPDif, 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vFCPDif, icms.vFCPDif, 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vFCPEfet, icms.vFCPEfet, 0));
    }
}

void TNFeXmlWriter::icms60(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    if (!(FVersao >= 200)) {
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCST, icms.vBCST, 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSST, icms.vICMSST, 1));
        return;
    }
    icmsRetido(i, p, "N26.1");
    icmsFCPRetido(i, p, "N23a");
    if ((FVersao >= 400))
        icmsEfetivo(i, p);
}

void TNFeXmlWriter::icms70(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    icmsModBC(i, p);
    append(p, talvex::dfe::escreverValor(*this, campoPRedBC(), icms.pRedBC, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBC, icms.vBC, 1));
    append(p, talvex::dfe::escreverValor(*this, campoPICMS(), icms.pICMS, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, 1));
    icmsFCP(i, p, "N23a", "N23b", "N23d", 1);
    icmsSTBase(i, p);
    icmsFCPST(i, p);
    icmsDeson(i, p, 300);
    icmsDesonST(i, p);
}

void TNFeXmlWriter::icms90(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const bool cst90 = icms.CST == TCSTIcms::cst90;
    const bool part = comPartilhaICMS(icms, TCSTIcms::cstPart90);
    if (algum({icms.vBC, icms.vICMS})) {
        icmsModBC(i, p);
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBC, icms.vBC, 1));
        append(p, talvex::dfe::escreverValor(*this, campoPRedBC(), icms.pRedBC, 0));
        append(p, talvex::dfe::escreverValor(*this, campoPICMS(), icms.pICMS, 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, 1));
    }
    if (cst90)
        icmsFCP(i, p, "N17a", "N17b", "N17c", 0);
    if (algum({icms.vBCST, icms.vICMSST, icms.pICMSST}))
        icmsSTBase(i, p, true);
    if (cst90) {
        icmsFCPST(i, p, 0);
        icmsDeson(i, p, 310);
    }
    if (part)
        icmsPartilha(i, p);
    if (cst90)
        icmsDesonST(i, p);
}

void TNFeXmlWriter::icmsST(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const bool f938 = forcarTag938(*FNFe, Opcoes().ForcarGerarTagRejeicao938);
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCSTRet, icms.vBCSTRet, 1));
    if ((FVersao >= 400)) {
        append(p, talvex::dfe::escreverValor(
                      *this, f::ICMS::pST.comId("N26a").comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                      icms.pST, f938 ? 1 : 0));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSSubstituto, icms.vICMSSubstituto,
                                             f938 ? 1 : 0));
    }
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSSTRet, icms.vICMSSTRet, 1));
    if (algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet})) {
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCFCPSTRet.comId("N27a"), icms.vBCFCPSTRet, 0));
        append(p, talvex::dfe::escreverValor(
                      *this, f::ICMS::pFCPSTRet.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                      icms.pFCPSTRet, 0));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::vFCPSTRet.comId("N27c"), icms.vFCPSTRet, 0));
    }
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBCSTDest, icms.vBCSTDest, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSSTDest, icms.vICMSSTDest, 1));
    icmsEfetivo(i, p);
}

void TNFeXmlWriter::icms02(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::qBCMono, icms.qBCMono, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::adRemICMS, icms.adRemICMS, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSMono, icms.vICMSMono, 1));
}

void TNFeXmlWriter::icms15(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    icms02(i, p);
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::qBCMonoReten, icms.qBCMonoReten, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::adRemICMSReten, icms.adRemICMSReten, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSMonoReten, icms.vICMSMonoReten, 1));
    if (!nulo(icms.qBCMono)) {
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::pRedAdRem, icms.pRedAdRem.toDouble(), 1));
        append(p, talvex::dfe::escreverValor(*this, f::ICMS::motRedAdRem, motRedAdRemToStr(icms.motRedAdRem),
                                             1));
    }
}

void TNFeXmlWriter::icms53(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::qBCMono, icms.qBCMono, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::adRemICMS, icms.adRemICMS, 0));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSMonoOp, icms.vICMSMonoOp, 0));
    // A full deferral is written 100.00 so that it fits the five positions.
    const T formato = icms.pDif == Currency(100) ? T::tcDe2 : T::tcDe4;
    append(p,
           talvex::dfe::escreverValor(*this, f::ICMS::pDif.comId("N15").comTipo(formato, 5), icms.pDif, 0));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSMonoDif, icms.vICMSMonoDif, 0));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSMono.comId("N39"), icms.vICMSMono, 0));
}

void TNFeXmlWriter::icms61(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::qBCMonoRet, icms.qBCMonoRet, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::adRemICMSRet, icms.adRemICMSRet, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMSMonoRet, icms.vICMSMonoRet, 1));
}

void TNFeXmlWriter::icmsCredito(int i, TRUVeXmlNode* p) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMS::pCredSN.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)), icms.pCredSN,
                  1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::vCredICMSSN, icms.vCredICMSSN, 1));
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSSN(int i) {
    const TICMS& icms = FNFe->Det[i]->Imposto.ICMS;
    const TCSOSNIcms c = icms.CSOSN;
    Node g = CreateElement(QStringLiteral("ICMSSN") + CSOSNIcmsToGrupoICMSSN(c));
    TRUVeXmlNode* p = g.get();
    const bool origOpcional = c == TCSOSNIcms::csosn102 || c == TCSOSNIcms::csosn103 ||
                              c == TCSOSNIcms::csosn300 || c == TCSOSNIcms::csosn400 ||
                              c == TCSOSNIcms::csosn900;
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::orig, OrigemMercadoriaToStr(icms.orig),
                                         origOpcional ? 0 : 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMS::CSOSN, CSOSNIcmsToStr(c), 1));
    switch (c) {
    case TCSOSNIcms::csosn101:
        icmsCredito(i, p);
        break;
    case TCSOSNIcms::csosn201:
        icmsSTBase(i, p);
        icmsFCPST(i, p);
        icmsCredito(i, p);
        break;
    case TCSOSNIcms::csosn202:
    case TCSOSNIcms::csosn203:
        icmsSTBase(i, p);
        icmsFCPST(i, p);
        break;
    case TCSOSNIcms::csosn500:
        icmsRetido(i, p, "N26.1");
        icmsFCPRetido(i, p, "N27a");
        if ((FVersao >= 400))
            icmsEfetivo(i, p);
        break;
    case TCSOSNIcms::csosn900:
        if (algum({icms.vBC, icms.vICMS})) {
            icmsModBC(i, p);
            append(p, talvex::dfe::escreverValor(*this, f::ICMS::vBC, icms.vBC, 1));
            append(p, talvex::dfe::escreverValor(*this, campoPRedBC(), icms.pRedBC, 0));
            append(p, talvex::dfe::escreverValor(*this, campoPICMS(), icms.pICMS, 1));
            append(p, talvex::dfe::escreverValor(*this, f::ICMS::vICMS, icms.vICMS, 1));
        }
        if (algum({icms.vBCST, icms.vICMSST}))
            icmsSTBase(i, p);
        icmsFCPST(i, p);
        if (positivo(icms.pCredSN))
            icmsCredito(i, p);
        break;
    default:
        break;
    }
    return g;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSUFDest(int i) {
    const TDetCollectionItem& item = *FNFe->Det[i];
    const TICMSUFDest& u = item.Imposto.ICMSUFDest;
    Node g = CreateElement(QStringLiteral("ICMSUFDest"));
    TRUVeXmlNode* p = g.get();
    append(p, talvex::dfe::escreverValor(*this, f::ICMSUFDest::vBCUFDest, u.vBCUFDest, 1));
    if ((FVersao >= 400))
        append(p, talvex::dfe::escreverValor(*this, f::ICMSUFDest::vBCFCPUFDest, u.vBCFCPUFDest, 1));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMSUFDest::pFCPUFDest.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  u.pFCPUFDest, 1));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMSUFDest::pICMSUFDest.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  u.pICMSUFDest, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMSUFDest::pICMSInter, u.pICMSInter.toDouble(), 1));
    append(p, talvex::dfe::escreverValor(
                  *this, f::ICMSUFDest::pICMSInterPart.comTipo(tipoAliquota(FVersao), maxAliquota(FVersao)),
                  u.pICMSInterPart, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMSUFDest::vFCPUFDest, u.vFCPUFDest, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMSUFDest::vICMSUFDest, u.vICMSUFDest, 1));
    append(p, talvex::dfe::escreverValor(*this, f::ICMSUFDest::vICMSUFRemet, u.vICMSUFRemet, 1));
    return g;
}
