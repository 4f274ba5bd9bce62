// ICMS of the sale's invoice items: the situation code, own ICMS and substitution as the sale-items query
// computed them, the Simples Nacional credit, substitution retained earlier and the destination state's
// share of a sale to a consumer in another state.

#include "sales/modelo_fiscal_nfe_det.h"

#include "fiscal/nfe/nfe_model.h"
#include "fiscaltables/estados.h"
#include "fiscaltables/fiscal_utils.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/modelo_fiscal_nfe_campos.h"

#include <utility>

using namespace RUVeNFeConversao;
namespace nfv = talvex::sales::nfe_venda;

namespace {

// The situation codes of the sale desk and the field each sets; any other code sets neither.
void situacaoICMS(const QString& sitTrib, TICMS& icms) {
    // Codes are compared as whole texts, so "000" matches and "00" does not. No code stands in
    // both tables, hence at most one of CST and CSOSN is set.
    static const std::pair<const char*, TCSTIcms> cst[] = {
        {"000", TCSTIcms::cst00}, {"010", TCSTIcms::cst10}, {"020", TCSTIcms::cst20},
        {"040", TCSTIcms::cst40}, {"041", TCSTIcms::cst41}, {"050", TCSTIcms::cst50},
        {"051", TCSTIcms::cst51}, {"060", TCSTIcms::cst60}, {"090", TCSTIcms::cst90}};
    static const std::pair<const char*, TCSOSNIcms> csosn[] = {
        {"101", TCSOSNIcms::csosn101}, {"102", TCSOSNIcms::csosn102}, {"103", TCSOSNIcms::csosn103},
        {"201", TCSOSNIcms::csosn201}, {"202", TCSOSNIcms::csosn202}, {"300", TCSOSNIcms::csosn300},
        {"400", TCSOSNIcms::csosn400}, {"500", TCSOSNIcms::csosn500}, {"900", TCSOSNIcms::csosn900}};
    for (const auto& [codigo, valor] : cst)
        if (sitTrib == QLatin1String(codigo)) {
            icms.CST = valor;
            return;
        }
    for (const auto& [codigo, valor] : csosn)
        if (sitTrib == QLatin1String(codigo)) {
            icms.CSOSN = valor;
            return;
        }
}

} // namespace

// Copies rates, bases and amounts from the row, rounding the money to two decimals. Own ICMS and
// substitution are independent of each other, and each is written only when its rate is positive;
// otherwise those fields keep the model's defaults.
void TModeloFiscalNFe::detICMS(TDetCollectionItem& det, const ItemNFe& item) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    TICMS& icms = det.Imposto.ICMS;
    situacaoICMS(item.sitTrib, icms);

    const double pIcms = nfv::valor(itens, QStringLiteral("PERCENTICMS"));
    if (pIcms > 0) {
        icms.modBC = TDFeDeterminacaoBaseIcms::dbiPrecoTabelado;
        icms.pICMS = pIcms;
        icms.vICMS = RoundTo(nfv::valor(itens, QStringLiteral("vICMS")), -2);
        icms.vBC = RoundTo(nfv::valor(itens, QStringLiteral("vBaseICMS")), -2);
    }
    const double pSt = nfv::valor(itens, QStringLiteral("PERCENTICMS_SUBST"));
    if (pSt > 0) {
        const double iva = nfv::valor(itens, QStringLiteral("IVA"));
        // A positive IVA means the substitution base was formed with an added margin, which must
        // then be stated in pMVAST; without one the base is declared as a listed price.
        if (iva > 0) {
            icms.modBCST = TDFeDeterminacaoBaseIcmsST::dbisMargemValorAgregado;
            icms.pMVAST = iva;
        } else {
            icms.modBCST = TDFeDeterminacaoBaseIcmsST::dbisPrecoTabelado;
        }
        icms.pICMSST = pSt;
        icms.vICMSST = RoundTo(nfv::valor(itens, QStringLiteral("vICMS_ST")), -2);
        icms.vBCST = RoundTo(nfv::valor(itens, QStringLiteral("vBaseICMS_ST")), -2);
    }
}

// Grants the credit only for CSOSN 101 or 201 on a sale whose IND_FINAL is "Não". It writes the
// item's rate and amount and adds the amount to the document's totals, which PreencherDet has
// reset.
void TModeloFiscalNFe::detCreditoSimples(TDetCollectionItem& det, const ItemNFe& item, const TDataSet& cfop) {
    if ((item.sitTrib != QLatin1String("101") && item.sitTrib != QLatin1String("201")) ||
        nfv::texto(*m_d.ZQSaidas, QStringLiteral("IND_FINAL")) != QStringLiteral("Não"))
        return;
    const double aliqParam = nfv::valor(*m_d.ZQParamNF, QStringLiteral("ALIQ_CRED_ICMS"));
    const double aliqCfop = nfv::numeroOuZero(cfop, QStringLiteral("ALIQ_CRED_ICMS_CFOP"));
    if (aliqParam <= 0 && aliqCfop <= 0)
        return;
    // A positive rate on the CFOP overrides the general one from the parameters. With item.v
    // 200.00, no CFOP rate and a general rate of 1.25, the credit is 2.50.
    const double r = aliqCfop > 0 ? aliqCfop : aliqParam;
    const double c = RoundTo(item.v * r / 100, -2);
    // Credit under these two CFOPs is totalled apart from the rest. Each rate field holds the rate
    // of the last item that fell in its group, while the amounts accumulate.
    if (item.cfop == QLatin1String("5.102") || item.cfop == QLatin1String("6.102")) {
        valor_cred_icms_comercio += c;
        FAliqCredIcmsComercio = r;
    } else {
        valor_cred_icms += c;
        FAliqCredIcms = r;
    }
    det.Imposto.ICMS.pCredSN = r;
    det.Imposto.ICMS.vCredICMSSN = c;
}

// Handles two cases that exclude each other: retained substitution needs IND_FINAL "Não", the
// destination state's share needs "Consumidor Final". The first block must stay ahead of the early
// return, which would otherwise skip it.
void TModeloFiscalNFe::detPartilha(TDetCollectionItem& det, const ItemNFe& item, const TDataSet& cfop) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    const TDataSet& venda = *m_d.ZQSaidas;
    const TDataSet& cliente = *m_d.ZQPessoa;
    const TDataSet& cidade = *m_d.ZQCidade;
    const QString indFinal = nfv::texto(venda, QStringLiteral("IND_FINAL"));

    // Substitution already paid on entry, passed on to a contributor.
    const double stRetido = nfv::valor(itens, QStringLiteral("ENTRADA_VICMSSTRET"));
    TICMS& icms = det.Imposto.ICMS;
    if (stRetido > 0 && indFinal == QStringLiteral("Não")) {
        icms.vBCSTRet = nfv::valor(itens, QStringLiteral("ENTRADA_VBCSTRET"));
        icms.pST = nfv::valor(itens, QStringLiteral("ENTRADA_PST"));
        icms.vICMSSubstituto = nfv::valor(itens, QStringLiteral("ENTRADA_VICMSSUBSTITUTO"));
        icms.vICMSSTRet = stRetido;
    }

    const QString uf = nfv::aparado(cidade, QStringLiteral("UF")).toUpper();
    // The buyer counts as having no state registration when RG is empty or the document is a CPF,
    // whatever RG holds in that case.
    const bool semIE = nfv::texto(cliente, QStringLiteral("RG")).isEmpty() ||
                       nfv::texto(cliente, QStringLiteral("TIPO_DOC")) == QLatin1String("CPF");
    const TField* naoContribuinte = nfv::campo(cliente, QStringLiteral("NAO_CONTRIBUINTE_ICMS"));
    static const QStringList situacoes{QStringLiteral("102"), QStringLiteral("103"), QStringLiteral("300"),
                                       QStringLiteral("400"), QStringLiteral("500")};
    // All conditions must hold together for the share to be written. A null NAO_CONTRIBUINTE_ICMS
    // counts as a contributor, so a customer record without the flag gets no share.
    if (!semIE || uf == QLatin1String("SP") || !naoContribuinte || naoContribuinte->IsNull() ||
        !naoContribuinte->AsBoolean() || indFinal != QLatin1String("Consumidor Final") ||
        !situacoes.contains(item.sitTrib))
        return;

    TICMSUFDest& dest = det.Imposto.ICMSUFDest;
    // vOutro comes from detRateios, which therefore has to run earlier.
    const double base = item.v + det.Prod.vOutro.toDouble();
    dest.vBCUFDest = base;
    dest.vBCFCPUFDest = base;
    // A column name is built only from one of the other 26 states.
    double pFcp = 0, pDest = 0;
    if (uf != QLatin1String("SP") && talvex::fiscal::Estados().contains(uf)) {
        // For a customer in MG the columns are P_FCP_MG in the parameters and ALIQ_ICMS_MG in the
        // CFOP's row. Any state added to the list needs its column in both places.
        pFcp = nfv::valor(*m_d.ZQParamNF, QStringLiteral("P_FCP_") + uf);
        pDest = nfv::valor(cfop, QStringLiteral("ALIQ_ICMS_") + uf);
    }
    dest.pFCPUFDest = pFcp;
    dest.pICMSUFDest = pDest;
    const double pInter = FFiscalUtils->ObterAliqICMSIntEst(nfv::inteiro(cidade, QStringLiteral("CODUF")));
    const double partilha = nfv::valor(*m_d.ZQParamNF, QStringLiteral("P_ICMS_INTER_PART"));
    dest.pICMSInter = pInter;
    dest.pICMSInterPart = partilha;

    // Kept at the model's four decimals, not rounded to two.
    const double vFcp = base * pFcp / 100;
    // The amount shared is the destination rate less the interstate rate. With base 1000, rates 18
    // and 12 and a share of 80, d is 0.06, the destination gets 48 and the sender's state 12; with
    // a share of 100 they are 60 and 0.
    const double d = (pDest - pInter) / 100;
    const double vDest = partilha / 100 * base * d;
    const double vRemet = (100 - partilha) / 100 * base * d;
    dest.vFCPUFDest = vFcp;
    dest.vICMSUFDest = vDest;
    dest.vICMSUFRemet = vRemet;
    // The sums take the unrounded doubles, not the values stored in dest, so whoever uses the
    // totals has to round them.
    total_FCP += vFcp;
    total_ICMS_REM += vRemet;
    total_ICMS_DEST += vDest;
}
