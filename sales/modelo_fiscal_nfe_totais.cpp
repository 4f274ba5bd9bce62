// ICMS and ISS totals of the sale's invoice, with the destination state's share of an interstate sale to a
// consumer.

#include "fiscal/nfe/nfe_model.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "sales/modelo_fiscal_nfe.h"
#include "sales/modelo_fiscal_nfe_campos.h"

namespace nfe_venda = talvex::sales::nfe_venda;

// True when the customer's city lies outside SP, the customer is not a contributor and the
// destination share is positive. A CPF holder passes even with RG filled in: with a city in RJ and
// total_ICMS_DEST at 12.50 the answer is true, with a city in SP it is false.
bool TModeloFiscalNFe::partilhaInterestadual() {
    const TDataSet& venda = *m_d.ZQSaidas;
    // This lookup moves ZQCidade to the sale's city, which the UF test at the end reads, so it has
    // to run first.
    FCidadeDAO->ConsultarPorID(nfe_venda::inteiro(venda, QStringLiteral("CODCIDADE")));
    const TDataSet& cliente = *m_d.ZQPessoa;
    // A contributor (state registration under a CNPJ) takes no share.
    if (!nfe_venda::texto(cliente, QStringLiteral("RG")).isEmpty() &&
        nfe_venda::texto(cliente, QStringLiteral("TIPO_DOC")) != QLatin1String("CPF"))
        return false;
    return nfe_venda::texto(*m_d.ZQCidade, QStringLiteral("UF")) != QLatin1String("SP") &&
           total_ICMS_DEST > 0;
}

// Copies the sums stored in the sale's row instead of adding up the items. FTotalAcrescimoItens
// and the three share totals are only read here, so they must be complete before the call.
void TModeloFiscalNFe::PreencherTotal(TNFe& aNFe) {
    const TDataSet& venda = *m_d.ZQSaidas;
    TICMSTot& t = aNFe.Total.ICMSTot;
    t.vPIS = nfe_venda::valor(venda, QStringLiteral("VALORPIS"));
    t.vCOFINS = nfe_venda::valor(venda, QStringLiteral("VALORCOFINS"));
    t.vBC = nfe_venda::valor(venda, QStringLiteral("BASEICMS"));
    t.vICMS = nfe_venda::valor(venda, QStringLiteral("VALORICMS"));
    t.vBCST = nfe_venda::valor(venda, QStringLiteral("BASEICMS_SUBST"));
    t.vST = nfe_venda::valor(venda, QStringLiteral("VALORICMS_SUBST"));
    t.vFrete = nfe_venda::valor(venda, QStringLiteral("VALORFRETE"));
    t.vSeg = nfe_venda::valor(venda, QStringLiteral("VALORSEGURO"));
    // The items' surcharge is reported as other expenses. In the ordinary case below it is taken
    // out of vProd, so it counts once: SUBTOTAL 110 with a surcharge of 10 gives vProd 100 and 10
    // in vOutro.
    t.vOutro = nfe_venda::valor(venda, QStringLiteral("DESPESASACES")) + FTotalAcrescimoItens;
    const double ipi = nfe_venda::valor(venda, QStringLiteral("IPI"));
    t.vIPI = ipi;

    const QString finalidade = nfe_venda::texto(venda, QStringLiteral("FINALIDADE_NFE"));
    const double vf = nfe_venda::valor(venda, QStringLiteral("VF"));
    if (finalidade == QLatin1String("Complementar") || finalidade == QLatin1String("Ajuste")) {
        // A complement or adjustment carries only the IPI it adds, never the goods again.
        t.vNF = ipi > 0 ? ipi : 0.0;
        t.vProd = 0;
    } else if (vf > 0) {
        // A positive VF stands for both the goods and the invoice total, rounded to cents, and the
        // discount is zeroed so that the two agree.
        t.vNF = RoundTo(vf, -2);
        t.vProd = RoundTo(vf, -2);
        t.vDesc = 0;
    } else {
        t.vNF = RoundTo(nfe_venda::valor(venda, QStringLiteral("TOTAL")), -2);
        t.vProd = RoundTo(nfe_venda::valor(venda, QStringLiteral("SUBTOTAL")), -2) - FTotalAcrescimoItens;
        const double desconto = nfe_venda::valor(venda, QStringLiteral("DESCVALOR"));
        // A negative DESCVALOR is not a discount: -5 is written as 0, while 5 stays 5.
        t.vDesc = desconto < 0 ? 0.0 : desconto;
    }

    TISSQNtot& iss = aNFe.Total.ISSQNtot;
    iss.vServ = nfe_venda::valor(venda, QStringLiteral("TOTALISS"));
    iss.vBC = nfe_venda::valor(venda, QStringLiteral("BASEISS"));
    iss.vISS = nfe_venda::valor(venda, QStringLiteral("VALORISS"));

    // The share fields are written only when the share applies; otherwise they keep what aNFe
    // arrived with. The test also leaves ZQCidade on the sale's city.
    if (partilhaInterestadual()) {
        t.vFCPUFDest = total_FCP;
        t.vICMSUFDest = total_ICMS_DEST;
        t.vICMSUFRemet = total_ICMS_REM;
    }
}
