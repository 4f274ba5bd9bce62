// IPI, PIS and COFINS of the sale's invoice items: the item's own codes and rates, else those of its CFOP or
// NCM, else the regime's default.

#include "sales/modelo_fiscal_nfe_det.h"

#include "fiscal/nfe/nfe_model.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/modelo_fiscal_nfe_campos.h"

using namespace RUVeNFeConversao;
namespace nfv = talvex::sales::nfe_venda;

namespace {

// PIS or COFINS: the model's group, its situation enumeration and the codes the defaults use.
template <class Grupo, class Cst> struct Contribuicao {
    Grupo& grupo;
    Cst (*converter)(const QString&);
    Cst tributado, outras49, outras99;
    Currency Grupo::*aliquota;
    Currency Grupo::*valor;
    const char* cstColuna;
    const char* aliqColuna;
};

template <class Grupo, class Cst>
void contribuicaoDaTabela(const Contribuicao<Grupo, Cst>& c, const TDataSet& tabela, double vProd) {
    c.grupo.CST = c.converter(nfv::aparado(tabela, QLatin1String(c.cstColuna)));
    if (c.grupo.CST == c.tributado) {
        c.grupo.vBC = vProd;
        c.grupo.*c.aliquota = nfv::valor(tabela, QLatin1String(c.aliqColuna));
        // Left at the model's four decimals.
        c.grupo.*c.valor = vProd * nfv::valor(tabela, QLatin1String(c.aliqColuna)) / 100;
    }
}

} // namespace

void TModeloFiscalNFe::detIPI(TDetCollectionItem& det, const ItemNFe& item, const TDataSet& ncm,
                              const TDataSet& cfop) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    TIPI& ipi = det.Imposto.IPI;
    const QString doItem = nfv::aparado(itens, QStringLiteral("CST_IPI"));
    const QString doNcm = nfv::aparado(ncm, QStringLiteral("CST_IPI"));
    if (doItem.isEmpty() && doNcm.isEmpty()) {
        ipi.CST =
            m_d.RegimeEmitente().trimmed() == QLatin1String("1") ? TDFeCstIpi::ipi99 : TDFeCstIpi::ipi53;
        ipi.cEnq = QStringLiteral("999");
        return;
    }
    const QString codigo = doItem.isEmpty() ? doNcm : doItem;
    bool ok = false;
    ipi.CST = StrToCstIpi(ok, codigo);
    if (!ok) // never as taxed IPI by default
        throw ERUVeException(QStringLiteral("Valor string inválido para TDFeCstIpi: %1").arg(codigo));
    const QString enqCfop = nfv::aparado(cfop, QStringLiteral("C_ENQ_IPI"));
    const QString enqNcm = nfv::aparado(ncm, QStringLiteral("ENQ_IPI"));
    if (!enqCfop.isEmpty())
        ipi.cEnq = enqCfop;
    else if (!enqNcm.isEmpty())
        ipi.cEnq = enqNcm;

    const double pIpi = nfv::numeroOuZero(itens, QStringLiteral("PERCENTIPI"));
    if (pIpi > 0) {
        const double base = nfv::valor(itens, QStringLiteral("vBaseIPI"));
        ipi.vBC = base;
        if (base == 0) {
            ipi.qUnid = det.Prod.qCom;
            ipi.vUnid = item.u;
        }
        ipi.pIPI = pIpi;
        ipi.vIPI = nfv::valor(itens, QStringLiteral("vIPI"));
    }
}

void TModeloFiscalNFe::detPisCofins(TDetCollectionItem& det, const TDataSet& ncm, const TDataSet& cfop) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    const double vProd = det.Prod.vProd.toDouble();
    const bool simples = m_d.RegimeEmitente().trimmed() == QLatin1String("1");
    const Contribuicao<TPIS, TCSTPis> pis{det.Imposto.PIS, &StrToCSTPis,   TCSTPis::pis01,
                                          TCSTPis::pis49,  TCSTPis::pis99, &TPIS::pPIS,
                                          &TPIS::vPIS,     "CST_PIS",      "ALIQ_PIS"};
    const Contribuicao<TCOFINS, TCSTCofins> cofins{det.Imposto.COFINS, &StrToCSTCofins,   TCSTCofins::cof01,
                                                   TCSTCofins::cof49,  TCSTCofins::cof99, &TCOFINS::pCOFINS,
                                                   &TCOFINS::vCOFINS,  "CST_COFINS",      "ALIQ_COFINS"};

    const QString pisItem = nfv::aparado(itens, QStringLiteral("CST_PIS"));
    const QString cofinsItem = nfv::aparado(itens, QStringLiteral("CST_COFINS"));
    // The item's value as the sale-items query computed it for the sale's totals (exact, halves away from
    // zero), so that the items add up to the sale's header; computed here only when the row lacks it.
    const auto doItem = [&](const auto& c, const QString& codigo, const char* percentual,
                            const char* calculado) {
        c.grupo.CST = c.converter(codigo);
        if (c.grupo.CST == c.tributado) {
            const double p = nfv::valor(itens, QLatin1String(percentual));
            c.grupo.vBC = vProd;
            c.grupo.*c.aliquota = p;
            const TField* v = itens.FindField(QLatin1String(calculado));
            c.grupo.*c.valor = v && !v->IsNull() ? RoundTo(v->AsFloat(), -2) : RoundTo(p / 100 * vProd, -2);
        }
    };
    if (!pisItem.isEmpty())
        doItem(pis, pisItem, "PERCENTPIS", "vPis");
    if (!cofinsItem.isEmpty())
        doItem(cofins, cofinsItem, "PERCENTCOFINS", "vCofins");
    if (!pisItem.isEmpty() || !cofinsItem.isEmpty())
        return;

    // Both empty: the CFOP when it has both codes, else the NCM for each one, else the regime's default; a
    // Simples Nacional item without ICMS credit (CSOSN 102) always takes the default.
    const bool cfopCompleto = !nfv::aparado(cfop, QStringLiteral("CST_PIS")).isEmpty() &&
                              !nfv::aparado(cfop, QStringLiteral("CST_COFINS")).isEmpty();
    const bool semCredito = det.Imposto.ICMS.CSOSN == TCSOSNIcms::csosn102;
    const auto escolher = [&](const auto& c) {
        const auto padrao = simples ? c.outras49 : c.outras99;
        if (semCredito)
            c.grupo.CST = padrao;
        else if (cfopCompleto)
            contribuicaoDaTabela(c, cfop, vProd);
        else if (!nfv::aparado(ncm, QLatin1String(c.cstColuna)).isEmpty())
            contribuicaoDaTabela(c, ncm, vProd);
        else
            c.grupo.CST = padrao;
    };
    escolher(pis);
    escolher(cofins);
}
