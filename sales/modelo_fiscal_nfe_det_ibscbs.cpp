// IBS and CBS of the tax reform for an issuer under the normal regime: the item group from the item row and
// the document totals from the sale's totals. The whole IBS is the state's share; the municipal share is
// written as zero.

#include "sales/modelo_fiscal_nfe_det.h"

#include "fiscal/nfe/nfe_model.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/modelo_fiscal_nfe_campos.h"

namespace nfv = talvex::sales::nfe_venda;

// Called by PreencherDet for each item. Rates and amounts are copied from the row; only the
// effective rates are calculated here.
void TModeloFiscalNFe::PreencherDetIbsCbs(TImposto& AImposto) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    TIBSCBS& g = AImposto.IBSCBS;
    g.CST = StrToCSTIBSCBS(nfv::aparado(itens, QStringLiteral("CST_IBS_CBS")));
    g.cClassTrib = nfv::aparado(itens, QStringLiteral("COD_CLASSTRIB"));
    g.indDoacao = nfv::texto(itens, QStringLiteral("TIPO_VENDA")) == QStringLiteral("DOAÇÃO")
                      ? TIndicadorEx::tieSim
                      : TIndicadorEx::tieNao;

    TgIBSCBS& v = g.gIBSCBS;
    v.vBC = SimpleRoundTo(nfv::valor(itens, QStringLiteral("V_PROD")), -2);

    const double aliqIbs = nfv::valor(itens, QStringLiteral("ALIQ_IBS"));
    const double vIbs = nfv::valor(itens, QStringLiteral("V_IBS"));
    // A fresh group clears earlier values, including a gRed that is written only when there is a
    // reduction.
    v.gIBSUF = TgIBSUF();
    v.gIBSUF.pIBSUF = aliqIbs;
    v.gIBSUF.vIBSUF = vIbs;
    const double redIbs = nfv::valor(itens, QStringLiteral("P_REDUCAO_IBS"));
    if (redIbs > 0) {
        v.gIBSUF.gRed.pRedAliq = redIbs;
        // The reduction is a percentage of the rate, not points taken off it: a rate of 10 with a
        // reduction of 60 gives (1 - 0.6) * 10 = 4. vIBS is not recalculated from it.
        v.gIBSUF.gRed.pAliqEfet = (1 - redIbs / 100) * aliqIbs;
    }
    v.gIBSMun = TgIBSMun();
    v.vIBS = vIbs;

    const double aliqCbs = nfv::valor(itens, QStringLiteral("ALIQ_CBS"));
    v.gCBS = TgCBS();
    v.gCBS.pCBS = aliqCbs;
    v.gCBS.vCBS = nfv::valor(itens, QStringLiteral("V_CBS"));
    const double redCbs = nfv::valor(itens, QStringLiteral("P_REDUCAO_CBS"));
    if (redCbs > 0) {
        v.gCBS.gRed.pRedAliq = redCbs;
        v.gCBS.gRed.pAliqEfet = (1 - redCbs / 100) * aliqCbs;
    }
}

// Reads the sale's stored totals instead of adding up the items, so it does not depend on
// PreencherDet having run.
void TModeloFiscalNFe::PreencherTotalIbsCbs(TNFe& ANFe) {
    const TDataSet& venda = *m_d.ZQSaidas;
    const auto total = [&venda](const char* coluna) {
        return RoundTo(nfv::valor(venda, QLatin1String(coluna)), -2);
    };
    TTotal& t = ANFe.Total;
    t.ISTot.vIS = total("TOT_V_IS");
    TIBSCBSTot& r = t.IBSCBSTot;
    r.vBCIBSCBS = total("TOT_VBC_IBS");
    r.gIBS = TgIBSTot();
    r.gIBS.vIBS = total("TOT_V_IBS");
    r.gIBS.gIBSUFTot.vIBSUF = total("TOT_V_IBS");
    r.gCBS = TgCBSTot();
    r.gCBS.vCBS = total("TOT_V_CBS");
    // The two columns are added before rounding, so 100.004 + 0.004 gives 100.01, where rounding
    // each first would give 100.00. IBS and CBS are not part of this sum.
    t.vNFTot = RoundTo(
        nfv::valor(venda, QStringLiteral("TOT_VBC_IBS")) + nfv::valor(venda, QStringLiteral("TOT_V_IS")), -2);
}
