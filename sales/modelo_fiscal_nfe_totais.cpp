// ICMS and ISS totals of the sale's invoice, with the destination state's share of an interstate sale to a
// consumer.

#include "data/tdm.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/rounding.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "sales/modelo_fiscal_nfe.h"

namespace {

double valorTotais(const TDataSet& ds, const char* nome) {
    return ds.FieldByName(QString::fromLatin1(nome)).AsFloat();
}

} // namespace

bool TModeloFiscalNFe::partilhaInterestadual() {
    const TDataSet& venda = *m_dm.ZQSaidas;
    FCidadeDAO->ConsultarPorID(venda.FieldByName(QStringLiteral("CODCIDADE")).AsInteger());
    const TDataSet& cliente = *m_dm.ZQPessoa;
    // A contributor (state registration under a CNPJ) takes no share.
    if (!cliente.FieldByName(QStringLiteral("RG")).AsString().isEmpty() &&
        cliente.FieldByName(QStringLiteral("TIPO_DOC")).AsString() != QLatin1String("CPF"))
        return false;
    return m_dm.ZQCidade->FieldByName(QStringLiteral("UF")).AsString() != QLatin1String("SP") &&
           total_ICMS_DEST > 0;
}

void TModeloFiscalNFe::PreencherTotal(TNFe& aNFe) {
    const TDataSet& venda = *m_dm.ZQSaidas;
    TICMSTot& t = aNFe.Total.ICMSTot;
    t.vPIS = valorTotais(venda, "VALORPIS");
    t.vCOFINS = valorTotais(venda, "VALORCOFINS");
    t.vBC = valorTotais(venda, "BASEICMS");
    t.vICMS = valorTotais(venda, "VALORICMS");
    t.vBCST = valorTotais(venda, "BASEICMS_SUBST");
    t.vST = valorTotais(venda, "VALORICMS_SUBST");
    t.vFrete = valorTotais(venda, "VALORFRETE");
    t.vSeg = valorTotais(venda, "VALORSEGURO");
    t.vOutro = valorTotais(venda, "DESPESASACES") + FTotalAcrescimoItens;
    const double ipi = valorTotais(venda, "IPI");
    t.vIPI = ipi;

    const QString finalidade = venda.FieldByName(QStringLiteral("FINALIDADE_NFE")).AsString();
    const double vf = valorTotais(venda, "VF");
    if (finalidade == QLatin1String("Complementar") || finalidade == QLatin1String("Ajuste")) {
        // A complement or adjustment carries only the IPI it adds, never the goods again.
        t.vNF = ipi > 0 ? ipi : 0.0;
        t.vProd = 0;
    } else if (vf > 0) {
        t.vNF = RoundTo(vf, -2);
        t.vProd = RoundTo(vf, -2);
        t.vDesc = 0;
    } else {
        t.vNF = RoundTo(valorTotais(venda, "TOTAL"), -2);
        t.vProd = RoundTo(valorTotais(venda, "SUBTOTAL"), -2) - FTotalAcrescimoItens;
        const double desconto = valorTotais(venda, "DESCVALOR");
        t.vDesc = desconto < 0 ? 0.0 : desconto;
    }

    TISSQNtot& iss = aNFe.Total.ISSQNtot;
    iss.vServ = valorTotais(venda, "TOTALISS");
    iss.vBC = valorTotais(venda, "BASEISS");
    iss.vISS = valorTotais(venda, "VALORISS");

    if (partilhaInterestadual()) {
        t.vFCPUFDest = total_FCP;
        t.vICMSUFDest = total_ICMS_DEST;
        t.vICMSUFRemet = total_ICMS_REM;
    }
}
