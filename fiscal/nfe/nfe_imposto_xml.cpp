// The item's tax group (imposto) with its ICMS groups and the ICMS due to the state of destination: writing
// and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;

namespace {

using Node = std::unique_ptr<TRUVeXmlNode>;

bool positivo(const Currency& c) {
    return c.toDouble() > 0;
}
bool nulo(const Currency& c) {
    return c.toDouble() == 0;
}

bool algum(std::initializer_list<Currency> valores) {
    for (const Currency& v : valores)
        if (positivo(v))
            return true;
    return false;
}

const char* const dModBC = "Modalidade de determinação da BC do ICMS";
const char* const dModBCST = "Modalidade de determinação da BC do ICMS ST";
const char* const dVBC = "Valor da BC do ICMS";
const char* const dPRedBC = "Percentual da Redução de BC";
const char* const dPICMS = "Alíquota do imposto";
const char* const dVICMS = "Valor do ICMS";
const char* const dVBCFCP = "Valor da Base de Cálculo do FCP";
const char* const dPFCP = "Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
const char* const dVFCP = "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)";
const char* const dVBCFCPST = "Valor da Base de Cálculo do FCP por Substituição Tributária";
const char* const dPFCPST = "Percentual do FCP retido por Substituição Tributária";
const char* const dVFCPST = "Valor do FCP retido por Substituição Tributária";
const char* const dPFCPSTRet = "Percentual do FCP retido anteriormente por Substituição Tributária";
const char* const dVICMSSTRet = "Valor do ICMS Substituição Tributaria Retido";
const char* const dPST = "Alíquota suportada pelo Consumidor Final";
const char* const dVICMSSubstituto = "Valor do ICMS Substituto";
const char* const dPCredSN = "Alíquota aplicável de cálculo do crédito (Simples Nacional).";
const char* const dVCredICMSSN =
    "Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 (Simples Nacional)";
const char* const dVICMSDeson = "Valor do ICMS Desoneração";
const char* const dMotDesICMS = "Motivo da desoneração do ICMS";
const char* const dQBCMono = "Quantidade tributada";
const char* const dAdRemICMS = "Alíquota ad rem do imposto";
const char* const dVICMSMono = "Valor do ICMS próprio";

// Writes one item's taxes through the writer's public field operations.
class GeradorImposto {
public:
    GeradorImposto(TNFeXmlWriter& w, int i)
        : w(w), n(w.NFe()), i(i), item(*n.Det[i]), icms(item.Imposto.ICMS), versao(w.VersaoLayout()) {}

    Node imposto() {
        Node no = w.CreateElement(QStringLiteral("imposto"));
        TRUVeXmlNode* p = no.get();
        de2(p, "M02", "vTotTrib", 0, item.Imposto.vTotTrib, "Valor Aproximado Total de Tributos");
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
    void campo(TRUVeXmlNode* p, T tipo, const char* id, const char* tag, int min, int max, int occ,
               const QVariant& valor, const char* descr) {
        anexar(p, w.AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, occ, valor,
                            QString::fromUtf8(descr)));
    }
    void str(TRUVeXmlNode* p, const char* id, const char* tag, int min, int max, int occ, const QString& v,
             const char* descr) {
        campo(p, T::tcStr, id, tag, min, max, occ, v, descr);
    }
    void de2(TRUVeXmlNode* p, const char* id, const char* tag, int occ, const Currency& v,
             const char* descr) {
        campo(p, T::tcDe2, id, tag, 1, 15, occ, v.toDouble(), descr);
    }
    void aliq(TRUVeXmlNode* p, const char* id, const char* tag, int occ, const Currency& v,
              const char* descr) {
        campo(p, tipoAliq(), id, tag, 1, maxAliq(), occ, v.toDouble(), descr);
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
        str(p, "N11", "orig", 1, 1, 1, OrigemMercadoriaToStr(icms.orig), "Origem da mercadoria");
        str(p, "N12", "CST", 2, 2, 1, CSTIcmsToStr(cst), "Código da situação tributária ");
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
        de2(p, idB, "vBCFCP", occ, icms.vBCFCP, dVBCFCP);
        aliq(p, idP, "pFCP", occ, icms.pFCP, dPFCP);
        de2(p, idV, "vFCP", occ, icms.vFCP, dVFCP);
    }
    void st(TRUVeXmlNode* p, bool pMVASTDuasCasas = false) {
        str(p, "N18", "modBCST", 1, 1, 1, DeterminacaoBaseIcmsSTToStr(icms.modBCST), dModBCST);
        if (pMVASTDuasCasas)
            campo(p, T::tcDe2, "N19", "pMVAST", 1, 5, 0, icms.pMVAST.toDouble(),
                  "Percentual da margem de valor Adicionado do ICMS ST");
        else
            aliq(p, "N19", "pMVAST", 0, icms.pMVAST, "Percentual da margem de valor Adicionado do ICMS ST");
        aliq(p, "N20", "pRedBCST", 0, icms.pRedBCST, "Percentual da Redução de BC do ICMS ST");
        de2(p, "N21", "vBCST", 1, icms.vBCST, "Valor da BC do ICMS ST");
        aliq(p, "N22", "pICMSST", 1, icms.pICMSST, "Alíquota do imposto do ICMS ST");
        de2(p, "N23", "vICMSST", 1, icms.vICMSST, "Valor do ICMS Substituição Tributaria");
    }
    void fcpST(TRUVeXmlNode* p, int occ = 1) {
        if (!desde(400) || !algum({icms.vBCFCPST, icms.pFCPST, icms.vFCPST}))
            return;
        de2(p, "N23a", "vBCFCPST", occ, icms.vBCFCPST, dVBCFCPST);
        aliq(p, "N23b", "pFCPST", occ, icms.pFCPST, dPFCPST);
        de2(p, "N23d", "vFCPST", occ, icms.vFCPST, dVFCPST);
    }
    void deson(TRUVeXmlNode* p, int versaoMinima) {
        if (!desde(versaoMinima) || !(positivo(icms.vICMSDeson)))
            return;
        de2(p, "N27a", "vICMSDeson", 1, icms.vICMSDeson, dVICMSDeson);
        str(p, "N28", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(icms.motDesICMS), dMotDesICMS);
        if (desde(400))
            str(p, "N28b", "indDeduzDeson", 1, 1, 0, IndicadorExToStr(icms.indDeduzDeson), "");
    }
    void desonST(TRUVeXmlNode* p) {
        if (!desde(400) || !(positivo(icms.vICMSSTDeson)))
            return;
        de2(p, "N33a", "vICMSSTDeson", 1, icms.vICMSSTDeson, "Valor do ICMS- ST desonerado");
        str(p, "N33b", "motDesICMSST", 1, 2, 1, MotivoDesoneracaoICMSToStr(icms.motDesICMSST),
            "Motivo da desoneração do ICMS- ST");
    }
    void partilha(TRUVeXmlNode* p) {
        aliq(p, "N25", "pBCOp", 1, icms.pBCOp, "Percentual da BC operação própria");
        str(p, "N24", "UFST", 2, 2, 1, icms.UFST, "UF para qual é devido o ICMS ST");
    }
    bool comPartilha(TCSTIcms cstPartilha) const {
        return !icms.UFST.isEmpty() || !nulo(icms.pBCOp) || icms.CST == cstPartilha;
    }
    void retido(TRUVeXmlNode* p, const char* idPST) {
        const bool f938 = ForcarTagRejeicao938();
        if (!algum({icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet}) && !f938)
            return;
        de2(p, "N26", "vBCSTRet", 1, icms.vBCSTRet, "Valor da BC do ICMS ST Retido");
        if (desde(400)) {
            aliq(p, idPST, "pST", 1, icms.pST, dPST);
            de2(p, "N26b", "vICMSSubstituto", f938 ? 1 : 0, icms.vICMSSubstituto, dVICMSSubstituto);
        }
        de2(p, "N27", "vICMSSTRet", 1, icms.vICMSSTRet, dVICMSSTRet);
    }
    void fcpRetido(TRUVeXmlNode* p, const char* idB) {
        if (!desde(400) || !algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet}))
            return;
        de2(p, idB, "vBCFCPSTRet", 1, icms.vBCFCPSTRet, dVBCFCPST);
        aliq(p, "N27b", "pFCPSTRet", 1, icms.pFCPSTRet, dPFCPSTRet);
        de2(p, "N27d", "vFCPSTRet", 1, icms.vFCPSTRet, dVFCPST);
    }
    void efetivo(TRUVeXmlNode* p) {
        if (!algum({icms.pRedBCEfet, icms.vBCEfet, icms.pICMSEfet, icms.vICMSEfet}) &&
            !ForcarTagRejeicao906())
            return;
        aliq(p, "N34", "pRedBCEfet", 1, icms.pRedBCEfet, "Percentual de redução da base de cálculo efetiva");
        de2(p, "N35", "vBCEfet", 1, icms.vBCEfet, "Valor da base de cálculo efetiva");
        aliq(p, "N36", "pICMSEfet", 1, icms.pICMSEfet, "Alíquota do ICMS efetiva");
        de2(p, "N37", "vICMSEfet", 1, icms.vICMSEfet, "Valor do ICMS efetivo");
    }
    void modBC(TRUVeXmlNode* p, int occ = 1) {
        str(p, "N13", "modBC", 1, 1, occ, DeterminacaoBaseIcmsToStr(icms.modBC), dModBC);
    }

    // Normal regime.
    void icms00(TRUVeXmlNode* p) {
        modBC(p);
        de2(p, "N15", "vBC", 1, icms.vBC, dVBC);
        aliq(p, "N16", "pICMS", 1, icms.pICMS, dPICMS);
        de2(p, "N17", "vICMS", 1, icms.vICMS, dVICMS);
        if (desde(400) && algum({icms.pFCP, icms.vFCP})) {
            aliq(p, "N17b", "pFCP", 1, icms.pFCP, dPFCP);
            de2(p, "N17c", "vFCP", 1, icms.vFCP, dVFCP);
        }
    }
    void icms10(TRUVeXmlNode* p) {
        const bool part = comPartilha(TCSTIcms::cstPart10);
        modBC(p);
        de2(p, "N15", "vBC", 1, icms.vBC, dVBC);
        if (part)
            campo(p, T::tcDe2, "N14", "pRedBC", 1, 5, 0, icms.pRedBC.toDouble(), dPRedBC);
        aliq(p, "N16", "pICMS", 1, icms.pICMS, dPICMS);
        de2(p, "N17", "vICMS", 1, icms.vICMS, dVICMS);
        fcp(p, "N17a", "N17b", "N17c", 1);
        st(p);
        fcpST(p);
        if (part)
            partilha(p);
        desonST(p);
    }
    void icms20(TRUVeXmlNode* p) {
        modBC(p);
        aliq(p, "N14", "pRedBC", 1, icms.pRedBC, dPRedBC);
        de2(p, "N15", "vBC", 1, icms.vBC, dVBC);
        aliq(p, "N16", "pICMS", 1, icms.pICMS, dPICMS);
        de2(p, "N17", "vICMS", 1, icms.vICMS, dVICMS);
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
            de2(p, "N13a", "vICMSDeson", 1, icms.vICMSDeson, dVICMSDeson);
            str(p, "N13b", "motDesICMS", 1, 2, 1, MotivoDesoneracaoICMSToStr(icms.motDesICMS), dMotDesICMS);
            if (desde(400))
                str(p, "N13c", "indDeduzDeson", 1, 1, 0, IndicadorExToStr(icms.indDeduzDeson), "");
            return;
        }
        de2(p, "N17", "vICMS", 0, icms.vICMS, dVICMS);
        if (positivo(icms.vICMS))
            str(p, "N28", "motDesICMS", 1, 1, 0, MotivoDesoneracaoICMSToStr(icms.motDesICMS), dMotDesICMS);
    }
    void icms51(TRUVeXmlNode* p) {
        // These states demand the deferral rows even when zero.
        const int uf = n.Ide.cUF;
        const int estado = (uf == 33 || uf == 35 || uf == 41) ? 1 : 0;
        if (icms.modBC != TDFeDeterminacaoBaseIcms::dbiNenhum)
            modBC(p, estado);
        aliq(p, "N14", "pRedBC", estado, icms.pRedBC, dPRedBC);
        str(p, "N14a", "cBenefRBC", 8, 10, 0, icms.cBenefRBC,
            "Código de Benefício Fiscal na UF aplicado ao item quando houver RBC.");
        de2(p, "N15", "vBC", estado, icms.vBC, dVBC);
        aliq(p, "N16", "pICMS", estado, icms.pICMS, dPICMS);
        de2(p, "N16a", "vICMSOp", estado, icms.vICMSOp, dVICMS);
        aliq(p, "N16b", "pDif", estado, icms.pDif, "Percentual do diferimento");
        de2(p, "N16c", "vICMSDif", estado, icms.vICMSDif, dVICMS);
        de2(p, "N17", "vICMS", estado, icms.vICMS, dVICMS);
        fcp(p, "N17a", "N17b", "N17c", 1);
        if (desde(400) && algum({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet})) {
            aliq(p, "N17d", "pFCPDif", 1, icms.pFCPDif,
                 "Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
            de2(p, "N17e", "vFCPDif", 1, icms.vFCPDif,
                "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido");
            de2(p, "N17f", "vFCPEfet", 0, icms.vFCPEfet,
                "Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)");
        }
    }
    void icms60(TRUVeXmlNode* p) {
        if (!desde(200)) {
            de2(p, "N21", "vBCST", 1, icms.vBCST, "Valor da BC do ICMS ST");
            de2(p, "N23", "vICMSST", 1, icms.vICMSST, "Valor do ICMS Substituição Tributaria");
            return;
        }
        retido(p, "N26.1");
        fcpRetido(p, "N23a");
        if (desde(400))
            efetivo(p);
    }
    void icms70(TRUVeXmlNode* p) {
        modBC(p);
        aliq(p, "N14", "pRedBC", 1, icms.pRedBC, dPRedBC);
        de2(p, "N15", "vBC", 1, icms.vBC, dVBC);
        aliq(p, "N16", "pICMS", 1, icms.pICMS, dPICMS);
        de2(p, "N17", "vICMS", 1, icms.vICMS, dVICMS);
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
            de2(p, "N15", "vBC", 1, icms.vBC, dVBC);
            aliq(p, "N14", "pRedBC", 0, icms.pRedBC, dPRedBC);
            aliq(p, "N16", "pICMS", 1, icms.pICMS, dPICMS);
            de2(p, "N17", "vICMS", 1, icms.vICMS, dVICMS);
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
        de2(p, "N26", "vBCSTRet", 1, icms.vBCSTRet, "BC do ICMS ST retido");
        if (desde(400)) {
            aliq(p, "N26a", "pST", f938 ? 1 : 0, icms.pST, dPST);
            de2(p, "N26b", "vICMSSubstituto", f938 ? 1 : 0, icms.vICMSSubstituto, dVICMSSubstituto);
        }
        de2(p, "N27", "vICMSSTRet", 1, icms.vICMSSTRet, dVICMSSTRet);
        if (algum({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet})) {
            de2(p, "N27a", "vBCFCPSTRet", 0, icms.vBCFCPSTRet, dVBCFCP);
            aliq(p, "N27b", "pFCPSTRet", 0, icms.pFCPSTRet, dPFCP);
            de2(p, "N27c", "vFCPSTRet", 0, icms.vFCPSTRet, dVFCP);
        }
        de2(p, "N31", "vBCSTDest", 1, icms.vBCSTDest, "BC do ICMS ST da UF de destino");
        de2(p, "N32", "vICMSSTDest", 1, icms.vICMSSTDest, "BC do ICMS ST da UF de destino");
        efetivo(p);
    }

    // Monophasic fuel groups: quantities and ad rem rates always take four decimals.
    void quatro(TRUVeXmlNode* p, const char* id, const char* tag, int max, int occ, const Currency& v,
                const char* descr) {
        campo(p, T::tcDe4, id, tag, 1, max, occ, v.toDouble(), descr);
    }
    void icms02(TRUVeXmlNode* p) {
        quatro(p, "N15", "qBCMono", 15, 1, icms.qBCMono, dQBCMono);
        quatro(p, "N15", "adRemICMS", 5, 1, icms.adRemICMS, dAdRemICMS);
        de2(p, "N17", "vICMSMono", 1, icms.vICMSMono, dVICMSMono);
    }
    void icms15(TRUVeXmlNode* p) {
        icms02(p);
        quatro(p, "N15", "qBCMonoReten", 15, 1, icms.qBCMonoReten, "Quantidade tributada sujeita a retenção");
        quatro(p, "N15", "adRemICMSReten", 5, 1, icms.adRemICMSReten,
               "Alíquota ad rem do imposto com retenção ");
        de2(p, "N17", "vICMSMonoReten", 1, icms.vICMSMonoReten, "Valor do ICMS com retenção");
        if (!nulo(icms.qBCMono)) {
            campo(p, T::tcDe2, "N15", "pRedAdRem", 1, 5, 1, icms.pRedAdRem.toDouble(),
                  "Percentual de redução do valor da alíquota adrem do ICMS");
            str(p, "N33b", "motRedAdRem", 1, 1, 1, motRedAdRemToStr(icms.motRedAdRem),
                "Motivo da redução do adrem");
        }
    }
    void icms53(TRUVeXmlNode* p) {
        quatro(p, "N15", "qBCMono", 15, 1, icms.qBCMono, dQBCMono);
        quatro(p, "N15", "adRemICMS", 5, 0, icms.adRemICMS, dAdRemICMS);
        de2(p, "N15", "vICMSMonoOp", 0, icms.vICMSMonoOp, "Valor do ICMS da operação");
        // A full deferral is written 100.00 so that it fits the five positions.
        const T formato = icms.pDif == Currency(100) ? T::tcDe2 : T::tcDe4;
        campo(p, formato, "N15", "pDif", 1, 5, 0, icms.pDif.toDouble(), "Percentual do diferimento");
        de2(p, "N43", "vICMSMonoDif", 0, icms.vICMSMonoDif, "Valor do ICMS diferido");
        de2(p, "N39", "vICMSMono", 0, icms.vICMSMono, dVICMSMono);
    }
    void icms61(TRUVeXmlNode* p) {
        quatro(p, "N15", "qBCMonoRet", 15, 1, icms.qBCMonoRet, "Quantidade tributada retida anteriormente");
        quatro(p, "N15", "adRemICMSRet", 5, 1, icms.adRemICMSRet,
               "Alíquota ad rem do imposto retido anteriormente");
        de2(p, "N17", "vICMSMonoRet", 1, icms.vICMSMonoRet, "Valor do ICMS retido anteriormente");
    }

    // Simples Nacional.
    void credito(TRUVeXmlNode* p) {
        aliq(p, "N29", "pCredSN", 1, icms.pCredSN, dPCredSN);
        de2(p, "N30", "vCredICMSSN", 1, icms.vCredICMSSN, dVCredICMSSN);
    }
    Node gerarSimples() {
        const TCSOSNIcms c = icms.CSOSN;
        Node g = w.CreateElement(QStringLiteral("ICMSSN") + CSOSNIcmsToGrupoICMSSN(c));
        TRUVeXmlNode* p = g.get();
        const bool origOpcional = c == TCSOSNIcms::csosn102 || c == TCSOSNIcms::csosn103 ||
                                  c == TCSOSNIcms::csosn300 || c == TCSOSNIcms::csosn400 ||
                                  c == TCSOSNIcms::csosn900;
        str(p, "N11", "orig", 1, 1, origOpcional ? 0 : 1, OrigemMercadoriaToStr(icms.orig),
            "Origem da mercadoria");
        str(p, "N12a", "CSOSN", 3, 3, 1, CSOSNIcmsToStr(c),
            "Código de Situação da Operação – Simples Nacional");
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
                de2(p, "N15", "vBC", 1, icms.vBC, dVBC);
                aliq(p, "N14", "pRedBC", 0, icms.pRedBC, dPRedBC);
                aliq(p, "N16", "pICMS", 1, icms.pICMS, dPICMS);
                de2(p, "N17", "vICMS", 1, icms.vICMS, dVICMS);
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
        de2(p, "NA03", "vBCUFDest", 1, u.vBCUFDest, "Valor da BC do ICMS na UF do destinatário");
        if (desde(400))
            de2(p, "NA04", "vBCFCPUFDest", 1, u.vBCFCPUFDest, "Valor da BC do ICMS na UF do destinatário");
        aliq(p, "NA05", "pFCPUFDest", 1, u.pFCPUFDest,
             "Alíquota do ICMS realtivo ao Fundo de Combate à Pobreza");
        aliq(p, "NA07", "pICMSUFDest", 1, u.pICMSUFDest, "Alíquota interna da UF do destinatário");
        campo(p, T::tcDe2, "NA09", "pICMSInter", 1, 5, 1, u.pICMSInter.toDouble(),
              "Alíquota interestadual das UF envolvidas");
        aliq(p, "NA11", "pICMSInterPart", 1, u.pICMSInterPart,
             "Percentual provisório de partilha entre os Estados");
        de2(p, "NA13", "vFCPUFDest", 1, u.vFCPUFDest, "Valor do ICMS realtivo ao Fundo de Combate à Pobreza");
        de2(p, "NA15", "vICMSUFDest", 1, u.vICMSUFDest,
            "Valor do ICMS de partilha para a UF do destinatário");
        de2(p, "NA17", "vICMSUFRemet", 1, u.vICMSUFRemet, "Valor do ICMS de partilha para a UF do remetente");
        return g;
    }
};

// Reading.
using namespace talvex::dfe;

// An empty code is the reserved "not given" value; an unknown one the first member.
template <class E, class F> E codigo(const QString& s, F ler, E vazio) {
    if (s.isEmpty())
        return vazio;
    bool ok = false;
    const E v = ler(ok, s);
    return ok ? v : E{};
}

void LerGrupoICMS(const TRUVeXmlNode* g, TICMS& icms) {
    bool ok = false;
    icms.orig = RUVeDFeConversao::StrToOrig(ok, texto(g, "orig"));
    icms.CST = RUVeDFeConversao::StrToCSTICMS(ok, texto(g, "CST"));
    icms.CSOSN = RUVeDFeConversao::StrToCSOSNIcms(ok, texto(g, "CSOSN"));
    icms.modBC = codigo(texto(g, "modBC"), StrToDeterminacaoBaseIcms, TDFeDeterminacaoBaseIcms::dbiNenhum);
    icms.pRedBC = valor(g, "pRedBC");
    icms.vBC = valor(g, "vBC");
    icms.pICMS = valor(g, "pICMS");
    icms.vICMSOp = valor(g, "vICMSOp");
    icms.pDif = valor(g, "pDif");
    icms.vICMSDif = valor(g, "vICMSDif");
    icms.vICMS = valor(g, "vICMS");
    icms.vBCFCP = valor(g, "vBCFCP");
    icms.pFCP = valor(g, "pFCP");
    icms.vFCP = valor(g, "vFCP");
    icms.modBCST = codigo(texto(g, "modBCST"), StrToDeterminacaoBaseIcmsST,
                          valorNaoInformado<TDFeDeterminacaoBaseIcmsST>());
    icms.pMVAST = valor(g, "pMVAST");
    icms.pRedBCST = valor(g, "pRedBCST");
    icms.vBCST = valor(g, "vBCST");
    icms.pICMSST = valor(g, "pICMSST");
    icms.vICMSST = valor(g, "vICMSST");
    icms.vBCFCPST = valor(g, "vBCFCPST");
    icms.pFCPST = valor(g, "pFCPST");
    icms.vFCPST = valor(g, "vFCPST");
    icms.UFST = texto(g, "UFST");
    icms.pBCOp = valor(g, "pBCOp");
    icms.vBCSTRet = valor(g, "vBCSTRet");
    icms.vICMSSTRet = valor(g, "vICMSSTRet");
    icms.vICMSDeson = valor(g, "vICMSDeson");
    icms.vBCFCPSTRet = valor(g, "vBCFCPSTRet");
    icms.pFCPSTRet = valor(g, "pFCPSTRet");
    icms.vFCPSTRet = valor(g, "vFCPSTRet");
    icms.pST = valor(g, "pST");
    icms.motDesICMS = codigo(texto(g, "motDesICMS"), StrToMotivoDesoneracaoICMS,
                             valorNaoInformado<TDFeMotivoDesoneracaoICMS>());
    icms.pCredSN = valor(g, "pCredSN");
    icms.vCredICMSSN = valor(g, "vCredICMSSN");
    icms.vBCSTDest = valor(g, "vBCSTDest");
    icms.vICMSSTDest = valor(g, "vICMSSTDest");
    icms.pRedBCEfet = valor(g, "pRedBCEfet");
    icms.vBCEfet = valor(g, "vBCEfet");
    icms.pICMSEfet = valor(g, "pICMSEfet");
    icms.vICMSEfet = valor(g, "vICMSEfet");
    icms.vICMSSubstituto = valor(g, "vICMSSubstituto");
    icms.vICMSSTDeson = valor(g, "vICMSSTDeson");
    icms.motDesICMSST = codigo(texto(g, "motDesICMSST"), StrToMotivoDesoneracaoICMS,
                               valorNaoInformado<TDFeMotivoDesoneracaoICMS>());
    icms.pFCPDif = valor(g, "pFCPDif");
    icms.vFCPDif = valor(g, "vFCPDif");
    icms.vFCPEfet = valor(g, "vFCPEfet");
    icms.adRemICMS = valor(g, "adRemICMS");
    icms.vICMSMono = valor(g, "vICMSMono");
    icms.adRemICMSReten = valor(g, "adRemICMSReten");
    icms.vICMSMonoReten = valor(g, "vICMSMonoReten");
    icms.vICMSMonoDif = valor(g, "vICMSMonoDif");
    icms.adRemICMSRet = valor(g, "adRemICMSRet");
    icms.vICMSMonoRet = valor(g, "vICMSMonoRet");
    icms.qBCMono = valor(g, "qBCMono");
    icms.qBCMonoReten = valor(g, "qBCMonoReten");
    icms.pRedAdRem = valor(g, "pRedAdRem");
    if (!nulo(icms.pRedAdRem)) {
        const QString mot = texto(g, "motRedAdRem");
        const TmotRedAdRem m = StrTomotRedAdRem(ok, mot);
        icms.motRedAdRem = ok ? m : TmotRedAdRem::motTranspColetivo;
    }
    icms.qBCMonoRet = valor(g, "qBCMonoRet");
    icms.vICMSMonoOp = valor(g, "vICMSMonoOp");
    const QString ind = texto(g, "indDeduzDeson");
    icms.indDeduzDeson = ind == QLatin1String("1")   ? TIndicadorEx::tieSim
                         : ind == QLatin1String("0") ? TIndicadorEx::tieNao
                                                     : TIndicadorEx::tieNenhum;
    icms.cBenefRBC = texto(g, "cBenefRBC");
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
    if (Node reforma = talvex::nfe::reforma::GerarIBSCBS(*this, i)) {
        FpGerarGrupoIBSCBSTot = true;
        no->AppendChild(std::move(reforma));
    }
    return no;
}

void TNFeXmlReader::LerImposto(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TImposto& imp = item->Imposto;
    imp.vTotTrib = valor(ANode, "vTotTrib");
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
        d.vBCUFDest = valor(u, "vBCUFDest");
        d.vBCFCPUFDest = valor(u, "vBCFCPUFDest");
        d.pFCPUFDest = valor(u, "pFCPUFDest");
        d.pICMSUFDest = valor(u, "pICMSUFDest");
        d.pICMSInter = valor(u, "pICMSInter");
        d.pICMSInterPart = valor(u, "pICMSInterPart");
        d.vFCPUFDest = valor(u, "vFCPUFDest");
        d.vICMSUFDest = valor(u, "vICMSUFDest");
        d.vICMSUFRemet = valor(u, "vICMSUFRemet");
    }
    talvex::nfe::imposto_outros::Ler(*FNFe, imp, ANode);
    talvex::nfe::reforma::LerIS(imp.ISel, filho(ANode, "IS"));
    talvex::nfe::reforma::LerIBSCBS(imp.IBSCBS, filho(ANode, "IBSCBS"));
}
