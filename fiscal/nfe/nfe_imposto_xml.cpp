// The item's tax group (imposto) with its ICMS groups and the ICMS due to the state of destination: writing
// and reading.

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

// Writes one item's taxes through the writer's public field operations.
class GeradorImposto {
public:
    GeradorImposto(TNFeXmlWriter& w, int i)
        : w(w), n(w.NFe()), i(i), item(*n.Det[i]), icms(item.Imposto.ICMS), versao(w.VersaoLayout()) {}

    Node imposto() {
        Node no = w.CreateElement(QStringLiteral("imposto"));
        TRUVeXmlNode* p = no.get();
        anexar(p, talvex::dfe::escreverValor(w, f::imposto::vTotTrib, item.Imposto.vTotTrib, 0));
        const TIde& ide = n.Ide;
        const bool soReforma =
            (ide.finNFe == TDFeFinalidadeNFe::fnCredito || ide.finNFe == TDFeFinalidadeNFe::fnDebito) &&
            ide.tpNFCredito != TtpNFCredito::tcRetorno;
        if (!soReforma) {
            namespace o = talvex::nfe::imposto_outros;
            if (o::CaminhoServico(n, i, versao)) {
                if (desde(300))
                    anexar(p, o::GerarIPI(w, i));
                anexar(p, o::GerarISSQN(w, i));
            } else {
                anexar(p, gerarICMS());
                anexar(p, o::GerarIPI(w, i));
                anexar(p, o::GerarII(w, i));
            }
            anexar(p, o::GerarPIS(w, i));
            anexar(p, o::GerarPISST(w, i));
            anexar(p, o::GerarCOFINS(w, i));
            anexar(p, o::GerarCOFINSST(w, i));
            if (positivo(item.Imposto.ICMSUFDest.pICMSInterPart))
                anexar(p, gerarICMSUFDest());
        }
        return no;
    }

private:
    TNFeXmlWriter& w;
    TNFe& n;
    int i;
    TDetCollectionItem& item;
    TICMS& icms;
    int versao;

    bool desde(int v) const { return versao >= v; }
    // Rates take four decimals from layout 3.10 on.
    T tipoAliq() const { return desde(310) ? T::tcDe4 : T::tcDe2; }
    int maxAliq() const { return desde(310) ? 7 : 5; }

    static void anexar(TRUVeXmlNode* p, Node filho) {
        if (filho)
            p->AppendChild(std::move(filho));
    }

    bool passa(TForcarGeracaoTag opcao) const {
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
    bool ForcarTagRejeicao938() const { return passa(w.Opcoes().ForcarGerarTagRejeicao938); }
    bool ForcarTagRejeicao906() const {
        return n.Ide.indFinal == TDFeConsumidorFinal::cfConsumidorFinal &&
               passa(w.Opcoes().ForcarGerarTagRejeicao906);
    }

    Node gerarICMS() {
        Node no = w.CreateElement(QStringLiteral("ICMS"));
        const TCSTIcms cst = icms.CST;
        const bool monofasico = cst == TCSTIcms::cst02 || cst == TCSTIcms::cst15 || cst == TCSTIcms::cst53 ||
                                cst == TCSTIcms::cst61;
        const TDFeCRT crt = n.Emit.CRT;
        if (!monofasico && (crt == TDFeCRT::crtSimplesNacional || crt == TDFeCRT::crtMEI)) {
            anexar(no.get(), gerarSimples());
            return no;
        }
        const QString sufixo =
            monofasico ? CSTIcmsToStr(cst) : talvex::nfe::imposto::NomeGrupoICMS(cst, versao);
        Node g = w.CreateElement(QStringLiteral("ICMS") + sufixo);
        TRUVeXmlNode* p = g.get();
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::orig, OrigemMercadoriaToStr(icms.orig), 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::CST, CSTIcmsToStr(cst), 1));
        switch (cst) {
        case TCSTIcms::cst00:
            icms00(p);
            break;
        case TCSTIcms::cst10:
        case TCSTIcms::cstPart10:
            icms10(p);
            break;
        case TCSTIcms::cst20:
            icms20(p);
            break;
        case TCSTIcms::cst30:
            icms30(p);
            break;
        case TCSTIcms::cst40:
        case TCSTIcms::cst41:
        case TCSTIcms::cst50:
            icms40(p);
            break;
        case TCSTIcms::cst51:
            icms51(p);
            break;
        case TCSTIcms::cst60:
            icms60(p);
            break;
        case TCSTIcms::cst70:
            icms70(p);
            break;
        case TCSTIcms::cst90:
        case TCSTIcms::cstPart90:
            icms90(p);
            break;
        case TCSTIcms::cstRep41:
        case TCSTIcms::cstRep60:
            icmsST(p);
            break;
        case TCSTIcms::cst02:
            icms02(p);
            break;
        case TCSTIcms::cst15:
            icms15(p);
            break;
        case TCSTIcms::cst53:
            icms53(p);
            break;
        case TCSTIcms::cst61:
            icms61(p);
            break;
        default: // only orig and CST
            break;
        }
        anexar(no.get(), std::move(g));
        return no;
    }

    // Shared row blocks.
    void fcp(TRUVeXmlNode* p, const char* idB, const char* idP, const char* idV, int occ) {
        if (!desde(400) || !algum({icms.vBCFCP, icms.pFCP, icms.vFCP}))
            return;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCFCP.comId(idB), icms.vBCFCP, occ));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pFCP.comId(idP).comTipo(tipoAliq(), maxAliq()),
                                             icms.pFCP, occ));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vFCP.comId(idV), icms.vFCP, occ));
    }
    void st(TRUVeXmlNode* p, bool pMVASTDuasCasas = false) {
        anexar(p,
               talvex::dfe::escreverValor(w, f::ICMS::modBCST, DeterminacaoBaseIcmsSTToStr(icms.modBCST), 1));
        if (pMVASTDuasCasas)
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pMVAST, icms.pMVAST.toDouble(), 0));
        else
            anexar(p, talvex::dfe::escreverValor(
                          w, f::ICMS::pMVAST.comTipo(T::tcDe4, 7).comTipo(tipoAliq(), maxAliq()), icms.pMVAST,
                          0));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pRedBCST.comTipo(tipoAliq(), maxAliq()),
                                             icms.pRedBCST, 0));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCST, icms.vBCST, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pICMSST.comTipo(tipoAliq(), maxAliq()), icms.pICMSST,
                                             1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSST, icms.vICMSST, 1));
    }
    void fcpST(TRUVeXmlNode* p, int occ = 1) {
        if (!desde(400) || !algum({icms.vBCFCPST, icms.pFCPST, icms.vFCPST}))
            return;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCFCPST, icms.vBCFCPST, occ));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pFCPST.comTipo(tipoAliq(), maxAliq()), icms.pFCPST,
                                             occ));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vFCPST, icms.vFCPST, occ));
    }
    void deson(TRUVeXmlNode* p, int versaoMinima) {
        if (!desde(versaoMinima) || !(positivo(icms.vICMSDeson)))
            return;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSDeson, icms.vICMSDeson, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::motDesICMS,
                                             MotivoDesoneracaoICMSToStr(icms.motDesICMS), 1));
        if (desde(400))
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::indDeduzDeson,
                                                 IndicadorExToStr(icms.indDeduzDeson), 0));
    }
    void desonST(TRUVeXmlNode* p) {
        if (!desde(400) || !(positivo(icms.vICMSSTDeson)))
            return;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSSTDeson, icms.vICMSSTDeson, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::motDesICMSST,
                                             MotivoDesoneracaoICMSToStr(icms.motDesICMSST), 1));
    }
    void partilha(TRUVeXmlNode* p) {
        anexar(p,
               talvex::dfe::escreverValor(w, f::ICMS::pBCOp.comTipo(tipoAliq(), maxAliq()), icms.pBCOp, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::UFST, icms.UFST, 1));
    }
    bool comPartilha(TCSTIcms cstPartilha) const {
        return !icms.UFST.isEmpty() || !nulo(icms.pBCOp) || icms.CST == cstPartilha;
    }
    void retido(TRUVeXmlNode* p, const char* idPST) {
        const bool f938 = ForcarTagRejeicao938();
        if (!algum({icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet}) && !f938)
            return;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCSTRet, icms.vBCSTRet, 1));
        if (desde(400)) {
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pST.comId(idPST).comTipo(tipoAliq(), maxAliq()),
                                                 icms.pST, 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSSubstituto, icms.vICMSSubstituto,
                                                 f938 ? 1 : 0));
        }
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSSTRet, icms.vICMSSTRet, 1));
    }
    void fcpRetido(TRUVeXmlNode* p, const char* idB) {
        if (!desde(400) || !algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet}))
            return;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCFCPSTRet.comId(idB), icms.vBCFCPSTRet, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pFCPSTRet.comTipo(tipoAliq(), maxAliq()),
                                             icms.pFCPSTRet, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vFCPSTRet, icms.vFCPSTRet, 1));
    }
    void efetivo(TRUVeXmlNode* p) {
        if (!algum({icms.pRedBCEfet, icms.vBCEfet, icms.pICMSEfet, icms.vICMSEfet}) &&
            !ForcarTagRejeicao906())
            return;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pRedBCEfet.comTipo(tipoAliq(), maxAliq()),
                                             icms.pRedBCEfet, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCEfet, icms.vBCEfet, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pICMSEfet.comTipo(tipoAliq(), maxAliq()),
                                             icms.pICMSEfet, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSEfet, icms.vICMSEfet, 1));
    }
    void modBC(TRUVeXmlNode* p, int occ = 1) {
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::modBC, DeterminacaoBaseIcmsToStr(icms.modBC), occ));
    }

    // Normal regime.
    void icms00(TRUVeXmlNode* p) {
        modBC(p);
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBC, icms.vBC, 1));
        anexar(p,
               talvex::dfe::escreverValor(w, f::ICMS::pICMS.comTipo(tipoAliq(), maxAliq()), icms.pICMS, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, 1));
        if (desde(400) && algum({icms.pFCP, icms.vFCP})) {
            anexar(p, talvex::dfe::escreverValor(
                          w, f::ICMS::pFCP.comId("N17b").comTipo(tipoAliq(), maxAliq()), icms.pFCP, 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vFCP.comId("N17c"), icms.vFCP, 1));
        }
    }
    void icms10(TRUVeXmlNode* p) {
        const bool part = comPartilha(TCSTIcms::cstPart10);
        modBC(p);
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBC, icms.vBC, 1));
        if (part)
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pRedBC, icms.pRedBC.toDouble(), 0));
        anexar(p,
               talvex::dfe::escreverValor(w, f::ICMS::pICMS.comTipo(tipoAliq(), maxAliq()), icms.pICMS, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, 1));
        fcp(p, "N17a", "N17b", "N17c", 1);
        st(p);
        fcpST(p);
        if (part)
            partilha(p);
        desonST(p);
    }
    void icms20(TRUVeXmlNode* p) {
        modBC(p);
        anexar(p,
               talvex::dfe::escreverValor(
                   w, f::ICMS::pRedBC.comTipo(T::tcDe4, 7).comTipo(tipoAliq(), maxAliq()), icms.pRedBC, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBC, icms.vBC, 1));
        anexar(p,
               talvex::dfe::escreverValor(w, f::ICMS::pICMS.comTipo(tipoAliq(), maxAliq()), icms.pICMS, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, 1));
        fcp(p, "N17a", "N17b", "N17c", 1);
        deson(p, 310);
    }
    void icms30(TRUVeXmlNode* p) {
        st(p);
        fcpST(p);
        deson(p, 310);
    }
    void icms40(TRUVeXmlNode* p) {
        if (desde(310)) {
            if (!(positivo(icms.vICMSDeson)))
                return;
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSDeson.comId("N13a"), icms.vICMSDeson, 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::motDesICMS.comId("N13b"),
                                                 MotivoDesoneracaoICMSToStr(icms.motDesICMS), 1));
            if (desde(400))
                anexar(p, talvex::dfe::escreverValor(w, f::ICMS::indDeduzDeson.comId("N13c"),
                                                     IndicadorExToStr(icms.indDeduzDeson), 0));
            return;
        }
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, 0));
        if (positivo(icms.vICMS))
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::motDesICMS.comTamanho(1, 1),
                                                 MotivoDesoneracaoICMSToStr(icms.motDesICMS), 0));
    }
    void icms51(TRUVeXmlNode* p) {
        // These states demand the deferral rows even when zero.
        const int uf = n.Ide.cUF;
        const int estado = (uf == 33 || uf == 35 || uf == 41) ? 1 : 0;
        if (icms.modBC != TDFeDeterminacaoBaseIcms::dbiNenhum)
            modBC(p, estado);
        anexar(p, talvex::dfe::escreverValor(
                      w, f::ICMS::pRedBC.comTipo(T::tcDe4, 7).comTipo(tipoAliq(), maxAliq()), icms.pRedBC,
                      estado));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::cBenefRBC, icms.cBenefRBC, 0));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBC, icms.vBC, estado));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pICMS.comTipo(tipoAliq(), maxAliq()), icms.pICMS,
                                             estado));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSOp, icms.vICMSOp, estado));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pDif.comTipo(tipoAliq(), maxAliq()), icms.pDif,
                                             estado));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSDif, icms.vICMSDif, estado));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, estado));
        fcp(p, "N17a", "N17b", "N17c", 1);
        if (desde(400) && algum({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet})) {
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pFCPDif.comTipo(tipoAliq(), maxAliq()),
                                                 icms.pFCPDif, 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vFCPDif, icms.vFCPDif, 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vFCPEfet, icms.vFCPEfet, 0));
        }
    }
    void icms60(TRUVeXmlNode* p) {
        if (!desde(200)) {
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCST, icms.vBCST, 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSST, icms.vICMSST, 1));
            return;
        }
        retido(p, "N26.1");
        fcpRetido(p, "N23a");
        if (desde(400))
            efetivo(p);
    }
    void icms70(TRUVeXmlNode* p) {
        modBC(p);
        anexar(p,
               talvex::dfe::escreverValor(
                   w, f::ICMS::pRedBC.comTipo(T::tcDe4, 7).comTipo(tipoAliq(), maxAliq()), icms.pRedBC, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBC, icms.vBC, 1));
        anexar(p,
               talvex::dfe::escreverValor(w, f::ICMS::pICMS.comTipo(tipoAliq(), maxAliq()), icms.pICMS, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, 1));
        fcp(p, "N23a", "N23b", "N23d", 1);
        st(p);
        fcpST(p);
        deson(p, 300);
        desonST(p);
    }
    void icms90(TRUVeXmlNode* p) {
        const bool cst90 = icms.CST == TCSTIcms::cst90;
        const bool part = comPartilha(TCSTIcms::cstPart90);
        if (algum({icms.vBC, icms.vICMS})) {
            modBC(p);
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBC, icms.vBC, 1));
            anexar(p, talvex::dfe::escreverValor(
                          w, f::ICMS::pRedBC.comTipo(T::tcDe4, 7).comTipo(tipoAliq(), maxAliq()), icms.pRedBC,
                          0));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pICMS.comTipo(tipoAliq(), maxAliq()), icms.pICMS,
                                                 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, 1));
        }
        if (cst90)
            fcp(p, "N17a", "N17b", "N17c", 0);
        if (algum({icms.vBCST, icms.vICMSST, icms.pICMSST}))
            st(p, true);
        if (cst90) {
            fcpST(p, 0);
            deson(p, 310);
        }
        if (part)
            partilha(p);
        if (cst90)
            desonST(p);
    }
    void icmsST(TRUVeXmlNode* p) {
        const bool f938 = ForcarTagRejeicao938();
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCSTRet, icms.vBCSTRet, 1));
        if (desde(400)) {
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pST.comId("N26a").comTipo(tipoAliq(), maxAliq()),
                                                 icms.pST, f938 ? 1 : 0));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSSubstituto, icms.vICMSSubstituto,
                                                 f938 ? 1 : 0));
        }
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSSTRet, icms.vICMSSTRet, 1));
        if (algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet})) {
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCFCPSTRet.comId("N27a"), icms.vBCFCPSTRet, 0));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pFCPSTRet.comTipo(tipoAliq(), maxAliq()),
                                                 icms.pFCPSTRet, 0));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vFCPSTRet.comId("N27c"), icms.vFCPSTRet, 0));
        }
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBCSTDest, icms.vBCSTDest, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSSTDest, icms.vICMSSTDest, 1));
        efetivo(p);
    }

    // Monophasic fuel groups: quantities and ad rem rates always take four decimals.
    void icms02(TRUVeXmlNode* p) {
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::qBCMono, icms.qBCMono, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::adRemICMS, icms.adRemICMS, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSMono, icms.vICMSMono, 1));
    }
    void icms15(TRUVeXmlNode* p) {
        icms02(p);
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::qBCMonoReten, icms.qBCMonoReten, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::adRemICMSReten, icms.adRemICMSReten, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSMonoReten, icms.vICMSMonoReten, 1));
        if (!nulo(icms.qBCMono)) {
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pRedAdRem, icms.pRedAdRem.toDouble(), 1));
            anexar(p, talvex::dfe::escreverValor(w, f::ICMS::motRedAdRem, motRedAdRemToStr(icms.motRedAdRem),
                                                 1));
        }
    }
    void icms53(TRUVeXmlNode* p) {
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::qBCMono, icms.qBCMono, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::adRemICMS, icms.adRemICMS, 0));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSMonoOp, icms.vICMSMonoOp, 0));
        // A full deferral is written 100.00 so that it fits the five positions.
        const T formato = icms.pDif == Currency(100) ? T::tcDe2 : T::tcDe4;
        anexar(p,
               talvex::dfe::escreverValor(w, f::ICMS::pDif.comId("N15").comTipo(formato, 5), icms.pDif, 0));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSMonoDif, icms.vICMSMonoDif, 0));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSMono.comId("N39"), icms.vICMSMono, 0));
    }
    void icms61(TRUVeXmlNode* p) {
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::qBCMonoRet, icms.qBCMonoRet, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::adRemICMSRet, icms.adRemICMSRet, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMSMonoRet, icms.vICMSMonoRet, 1));
    }

    // Simples Nacional.
    void credito(TRUVeXmlNode* p) {
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pCredSN.comTipo(tipoAliq(), maxAliq()), icms.pCredSN,
                                             1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vCredICMSSN, icms.vCredICMSSN, 1));
    }
    Node gerarSimples() {
        const TCSOSNIcms c = icms.CSOSN;
        Node g = w.CreateElement(QStringLiteral("ICMSSN") + CSOSNIcmsToGrupoICMSSN(c));
        TRUVeXmlNode* p = g.get();
        const bool origOpcional = c == TCSOSNIcms::csosn102 || c == TCSOSNIcms::csosn103 ||
                                  c == TCSOSNIcms::csosn300 || c == TCSOSNIcms::csosn400 ||
                                  c == TCSOSNIcms::csosn900;
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::orig, OrigemMercadoriaToStr(icms.orig),
                                             origOpcional ? 0 : 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMS::CSOSN, CSOSNIcmsToStr(c), 1));
        switch (c) {
        case TCSOSNIcms::csosn101:
            credito(p);
            break;
        case TCSOSNIcms::csosn201:
            st(p);
            fcpST(p);
            credito(p);
            break;
        case TCSOSNIcms::csosn202:
        case TCSOSNIcms::csosn203:
            st(p);
            fcpST(p);
            break;
        case TCSOSNIcms::csosn500:
            retido(p, "N26.1");
            fcpRetido(p, "N27a");
            if (desde(400))
                efetivo(p);
            break;
        case TCSOSNIcms::csosn900:
            if (algum({icms.vBC, icms.vICMS})) {
                modBC(p);
                anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vBC, icms.vBC, 1));
                anexar(p, talvex::dfe::escreverValor(
                              w, f::ICMS::pRedBC.comTipo(T::tcDe4, 7).comTipo(tipoAliq(), maxAliq()),
                              icms.pRedBC, 0));
                anexar(p, talvex::dfe::escreverValor(w, f::ICMS::pICMS.comTipo(tipoAliq(), maxAliq()),
                                                     icms.pICMS, 1));
                anexar(p, talvex::dfe::escreverValor(w, f::ICMS::vICMS, icms.vICMS, 1));
            }
            if (algum({icms.vBCST, icms.vICMSST}))
                st(p);
            fcpST(p);
            if (positivo(icms.pCredSN))
                credito(p);
            break;
        default:
            break;
        }
        return g;
    }

    Node gerarICMSUFDest() {
        const TICMSUFDest& u = item.Imposto.ICMSUFDest;
        Node g = w.CreateElement(QStringLiteral("ICMSUFDest"));
        TRUVeXmlNode* p = g.get();
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::vBCUFDest, u.vBCUFDest, 1));
        if (desde(400))
            anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::vBCFCPUFDest, u.vBCFCPUFDest, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::pFCPUFDest.comTipo(tipoAliq(), maxAliq()),
                                             u.pFCPUFDest, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::pICMSUFDest.comTipo(tipoAliq(), maxAliq()),
                                             u.pICMSUFDest, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::pICMSInter, u.pICMSInter.toDouble(), 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::pICMSInterPart.comTipo(tipoAliq(), maxAliq()),
                                             u.pICMSInterPart, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::vFCPUFDest, u.vFCPUFDest, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::vICMSUFDest, u.vICMSUFDest, 1));
        anexar(p, talvex::dfe::escreverValor(w, f::ICMSUFDest::vICMSUFRemet, u.vICMSUFRemet, 1));
        return g;
    }
};

// Reading.
using namespace talvex::dfe;

// An empty code is the reserved "not given" value; an unknown one the first member.
template <class E, class F> E codigoOuVazio(const QString& s, F ler, E vazio) {
    if (s.isEmpty())
        return vazio;
    bool ok = false;
    const E v = ler(ok, s);
    return ok ? v : E{};
}

void LerGrupoICMS(const TRUVeXmlNode* g, TICMS& icms) {
    bool ok = false;
    icms.orig = RUVeDFeConversao::StrToOrig(ok, texto(g, f::ICMS::orig));
    icms.CST = RUVeDFeConversao::StrToCSTICMS(ok, texto(g, f::ICMS::CST));
    icms.CSOSN = RUVeDFeConversao::StrToCSOSNIcms(ok, texto(g, f::ICMS::CSOSN));
    icms.modBC = codigoOuVazio(texto(g, f::ICMS::modBC), StrToDeterminacaoBaseIcms,
                               TDFeDeterminacaoBaseIcms::dbiNenhum);
    icms.pRedBC = valor(g, f::ICMS::pRedBC);
    icms.vBC = valor(g, f::ICMS::vBC);
    icms.pICMS = valor(g, f::ICMS::pICMS);
    icms.vICMSOp = valor(g, f::ICMS::vICMSOp);
    icms.pDif = valor(g, f::ICMS::pDif);
    icms.vICMSDif = valor(g, f::ICMS::vICMSDif);
    icms.vICMS = valor(g, f::ICMS::vICMS);
    icms.vBCFCP = valor(g, f::ICMS::vBCFCP);
    icms.pFCP = valor(g, f::ICMS::pFCP);
    icms.vFCP = valor(g, f::ICMS::vFCP);
    icms.modBCST = codigoOuVazio(texto(g, f::ICMS::modBCST), StrToDeterminacaoBaseIcmsST,
                                 valorNaoInformado<TDFeDeterminacaoBaseIcmsST>());
    icms.pMVAST = valor(g, f::ICMS::pMVAST);
    icms.pRedBCST = valor(g, f::ICMS::pRedBCST);
    icms.vBCST = valor(g, f::ICMS::vBCST);
    icms.pICMSST = valor(g, f::ICMS::pICMSST);
    icms.vICMSST = valor(g, f::ICMS::vICMSST);
    icms.vBCFCPST = valor(g, f::ICMS::vBCFCPST);
    icms.pFCPST = valor(g, f::ICMS::pFCPST);
    icms.vFCPST = valor(g, f::ICMS::vFCPST);
    icms.UFST = texto(g, f::ICMS::UFST);
    icms.pBCOp = valor(g, f::ICMS::pBCOp);
    icms.vBCSTRet = valor(g, f::ICMS::vBCSTRet);
    icms.vICMSSTRet = valor(g, f::ICMS::vICMSSTRet);
    icms.vICMSDeson = valor(g, f::ICMS::vICMSDeson);
    icms.vBCFCPSTRet = valor(g, f::ICMS::vBCFCPSTRet);
    icms.pFCPSTRet = valor(g, f::ICMS::pFCPSTRet);
    icms.vFCPSTRet = valor(g, f::ICMS::vFCPSTRet);
    icms.pST = valor(g, f::ICMS::pST);
    icms.motDesICMS = codigoOuVazio(texto(g, f::ICMS::motDesICMS), StrToMotivoDesoneracaoICMS,
                                    valorNaoInformado<TDFeMotivoDesoneracaoICMS>());
    icms.pCredSN = valor(g, f::ICMS::pCredSN);
    icms.vCredICMSSN = valor(g, f::ICMS::vCredICMSSN);
    icms.vBCSTDest = valor(g, f::ICMS::vBCSTDest);
    icms.vICMSSTDest = valor(g, f::ICMS::vICMSSTDest);
    icms.pRedBCEfet = valor(g, f::ICMS::pRedBCEfet);
    icms.vBCEfet = valor(g, f::ICMS::vBCEfet);
    icms.pICMSEfet = valor(g, f::ICMS::pICMSEfet);
    icms.vICMSEfet = valor(g, f::ICMS::vICMSEfet);
    icms.vICMSSubstituto = valor(g, f::ICMS::vICMSSubstituto);
    icms.vICMSSTDeson = valor(g, f::ICMS::vICMSSTDeson);
    icms.motDesICMSST = codigoOuVazio(texto(g, f::ICMS::motDesICMSST), StrToMotivoDesoneracaoICMS,
                                      valorNaoInformado<TDFeMotivoDesoneracaoICMS>());
    icms.pFCPDif = valor(g, f::ICMS::pFCPDif);
    icms.vFCPDif = valor(g, f::ICMS::vFCPDif);
    icms.vFCPEfet = valor(g, f::ICMS::vFCPEfet);
    icms.adRemICMS = valor(g, f::ICMS::adRemICMS);
    icms.vICMSMono = valor(g, f::ICMS::vICMSMono);
    icms.adRemICMSReten = valor(g, f::ICMS::adRemICMSReten);
    icms.vICMSMonoReten = valor(g, f::ICMS::vICMSMonoReten);
    icms.vICMSMonoDif = valor(g, f::ICMS::vICMSMonoDif);
    icms.adRemICMSRet = valor(g, f::ICMS::adRemICMSRet);
    icms.vICMSMonoRet = valor(g, f::ICMS::vICMSMonoRet);
    icms.qBCMono = valor(g, f::ICMS::qBCMono);
    icms.qBCMonoReten = valor(g, f::ICMS::qBCMonoReten);
    icms.pRedAdRem = valor(g, f::ICMS::pRedAdRem);
    if (!nulo(icms.pRedAdRem)) {
        const QString mot = texto(g, f::ICMS::motRedAdRem);
        const TmotRedAdRem m = StrTomotRedAdRem(ok, mot);
        icms.motRedAdRem = ok ? m : TmotRedAdRem::motTranspColetivo;
    }
    icms.qBCMonoRet = valor(g, f::ICMS::qBCMonoRet);
    icms.vICMSMonoOp = valor(g, f::ICMS::vICMSMonoOp);
    const QString ind = texto(g, f::ICMS::indDeduzDeson);
    icms.indDeduzDeson = ind == QLatin1String("1")   ? TIndicadorEx::tieSim
                         : ind == QLatin1String("0") ? TIndicadorEx::tieNao
                                                     : TIndicadorEx::tieNenhum;
    icms.cBenefRBC = texto(g, f::ICMS::cBenefRBC);
}

const char* const gruposICMS[] = {
    "ICMS00",    "ICMS02",    "ICMS10",    "ICMS15",    "ICMS20",    "ICMS30",   "ICMS40",
    "ICMS51",    "ICMS53",    "ICMS60",    "ICMS61",    "ICMS70",    "ICMS90",   "ICMSSN101",
    "ICMSSN102", "ICMSSN201", "ICMSSN202", "ICMSSN500", "ICMSSN900", "ICMSPart", "ICMSST"};

const char* const gruposSemLeitura[] = {"ICMS", "ICMSSN", "ICMS80", "ICMS81"};

} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarImposto(int i) {
    Node no = GeradorImposto(*this, i).imposto();
    if (Node seletivo = talvex::nfe::reforma::GerarIS(*this, FNFe->Det[i]->Imposto.ISel))
        no->AppendChild(std::move(seletivo));
    // Whatever the finality, the reform group closes imposto and asks for its totals.
    if (Node reforma = GerarIBSCBS(FNFe->Det[i]->Imposto.IBSCBS)) {
        FpGerarGrupoIBSCBSTot = true;
        no->AppendChild(std::move(reforma));
    }
    return no;
}

void TNFeXmlReader::LerImposto(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TImposto& imp = item->Imposto;
    imp.vTotTrib = valor(ANode, f::imposto::vTotTrib);
    if (const TRUVeXmlNode* icms = filho(ANode, "ICMS")) {
        // The writer also emits groups the published list leaves out: the bare inner ICMS and ICMSSN of the
        // codes without a group of their own (01, 12, 45, an empty code, ...) and ICMS80/ICMS81. Read them
        // first so that a listed group still wins.
        for (const char* nome : gruposSemLeitura)
            if (const TRUVeXmlNode* g = filho(icms, nome))
                LerGrupoICMS(g, imp.ICMS);
        for (const char* nome : gruposICMS)
            if (const TRUVeXmlNode* g = filho(icms, nome))
                LerGrupoICMS(g, imp.ICMS);
        TCSTIcms& cst = imp.ICMS.CST;
        if (icms->Childrens().FindAnyNs(QStringLiteral("ICMSPart"))) {
            if (cst == TCSTIcms::cst10)
                cst = TCSTIcms::cstPart10;
            else if (cst == TCSTIcms::cst90)
                cst = TCSTIcms::cstPart90;
        } else if (icms->Childrens().FindAnyNs(QStringLiteral("ICMSST"))) {
            if (cst == TCSTIcms::cst41)
                cst = TCSTIcms::cstRep41;
            else if (cst == TCSTIcms::cst60)
                cst = TCSTIcms::cstRep60;
        } else if (const TRUVeXmlNode* g60 = filho(icms, "ICMS60"); g60 && filho(g60, "vBCSTDest")) {
            // Before 4.00 the repasse of code 60 is written under ICMS60; only it carries the destination
            // base.
            if (cst == TCSTIcms::cst60)
                cst = TCSTIcms::cstRep60;
        }
    }
    if (const TRUVeXmlNode* u = filho(ANode, "ICMSUFDest")) {
        TICMSUFDest& d = imp.ICMSUFDest;
        d.vBCUFDest = valor(u, f::ICMSUFDest::vBCUFDest);
        d.vBCFCPUFDest = valor(u, f::ICMSUFDest::vBCFCPUFDest);
        d.pFCPUFDest = valor(u, f::ICMSUFDest::pFCPUFDest);
        d.pICMSUFDest = valor(u, f::ICMSUFDest::pICMSUFDest);
        d.pICMSInter = valor(u, f::ICMSUFDest::pICMSInter);
        d.pICMSInterPart = valor(u, f::ICMSUFDest::pICMSInterPart);
        d.vFCPUFDest = valor(u, f::ICMSUFDest::vFCPUFDest);
        d.vICMSUFDest = valor(u, f::ICMSUFDest::vICMSUFDest);
        d.vICMSUFRemet = valor(u, f::ICMSUFDest::vICMSUFRemet);
    }
    talvex::nfe::imposto_outros::Ler(*FNFe, imp, ANode);
    talvex::nfe::reforma::LerIS(imp.ISel, filho(ANode, "IS"));
    talvex::nfe::reforma::LerIBSCBS(imp.IBSCBS, filho(ANode, "IBSCBS"));
}
