// Additional information of the sale's invoice (the sentences of infCpl), the readers authorised to obtain
// its XML and the marketplace intermediary.

#include "data/utils.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscaltables/dao_ncm.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "sales/modelo_fiscal_nfe.h"
#include "sales/modelo_fiscal_nfe_campos.h"

#include <cmath>

namespace nfe_venda = talvex::sales::nfe_venda;

namespace {

// Amounts and rates of the sentences always read the Brazilian way, whatever the process locale says.
// Currency: "R$ 1.234,56".
QString moedaInf(double valor) {
    const TFormatSettings& fs = TFormatSettings::Brazil();
    const QString texto =
        fs.CurrencyString + u' ' + FormatFloat(QStringLiteral("#,##0.00"), std::fabs(valor), fs);
    return valor < 0 ? u'-' + texto : texto;
}

// Fixed notation with two decimals and no thousands separator: "12,50".
QString fixoInf(double valor) {
    return FormatFloat(QStringLiteral("0.00"), valor, TFormatSettings::Brazil());
}

// Share of the sale; a sale without a positive base (everything discounted) has no share to state.
double percentualInf(double valor, double base) {
    return base > 0 ? valor / base * 100.0 : 0.0;
}

const QString kSeparadorInf = QStringLiteral(".  ");
const QString kCreditoInf =
    QStringLiteral("III- \"PERMITE O APROVEITAMENTO DO CRÉDITO DE ICMS NO VALOR DE R$ ");

} // namespace

void TModeloFiscalNFe::PreencherInf(TNFe& aNFe) {
    DadosFiscalNFe& d = m_d;
    const TDataSet& venda = *d.ZQSaidas;

    // Substitution tax already collected, by the article that covers each item list.
    const QString prefixoST = QStringLiteral("- ICMS rec. Subst. Trib. termos: Prod. ");
    if (!seq_item_312.isEmpty())
        seq_item_geral = prefixoST + seq_item_312 + QStringLiteral(" art. 312 RICMS/00 ");
    if (!seq_item_313.isEmpty())
        seq_item_geral += prefixoST + seq_item_313 + QStringLiteral(" art. 313-K RICMS/00 ");
    if (!seq_item_412.isEmpty())
        seq_item_geral += prefixoST + seq_item_412 + QStringLiteral(" art. 412 RICMS/00 ");

    if (!seq_item_consumo.isEmpty())
        seq_item_consumo =
            QStringLiteral("Item ") + seq_item_consumo + QStringLiteral(" destinado para consumo ");
    if (!seq_item_insumo.isEmpty())
        seq_item_insumo = QStringLiteral("Item ") + seq_item_insumo + QStringLiteral(" - INSUMO ");

    const QString pedido = nfe_venda::texto(venda, QStringLiteral("N_PEDIDO"));
    if (!pedido.isEmpty())
        n_pedido = QStringLiteral("PEDIDO: ") + pedido;
    const QString pedidoCliente = nfe_venda::texto(venda, QStringLiteral("NUM_PEDIDO_CLIENTE_VENDA"));
    if (!pedidoCliente.isEmpty())
        n_pedido += QStringLiteral(" Nº Pedido Cliente: ") + pedidoCliente;

    // The CFOP sentence names the first two CFOPs of the items; the observations of both go along.
    TDataSet& itens = *d.ZQItemVenda;
    if (itens.Active())
        itens.First();
    n_cfop = nfe_venda::texto(itens, QStringLiteral("NUMCFOP"));
    cfopDAO->Consultar(0, utils->RemoveChar(n_cfop, QString()));
    duplo_cfop = false;
    inf_cfop = QStringLiteral("CFOP: ") + n_cfop;
    inf_cpl = nfe_venda::texto(*d.ZQCFOP, QStringLiteral("OBS_CORPO_NF"));
    if (nfe_venda::temLinha(itens)) {
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const QString cfop = nfe_venda::texto(itens, QStringLiteral("NUMCFOP"));
            if (cfop == n_cfop)
                continue;
            duplo_cfop = true;
            inf_cfop += QStringLiteral(" / ") + cfop;
            cfopDAO->Consultar(0, utils->RemoveChar(cfop, QString()));
            const QString obs = nfe_venda::texto(*d.ZQCFOP, QStringLiteral("OBS_CORPO_NF"));
            if (!obs.isEmpty())
                inf_cpl += QStringLiteral(".;") + obs;
            break;
        }
    }
    if (!duplo_cfop)
        inf_cfop.clear();

    if (valor_imposto_ibpt > 0) {
        const double base = nfe_venda::valor(venda, QStringLiteral("SUBTOTAL")) -
                            nfe_venda::valor(venda, QStringLiteral("DESCVALOR"));
        percent_imposto_ibpt = percentualInf(valor_imposto_ibpt, base);
        percent_imposto_ibpt_estadual = percentualInf(valor_imposto_ibpt_estadual, base);
        inf_cpl += QStringLiteral(".  IBPT - Tributação aproximada: ") + moedaInf(valor_imposto_ibpt) +
                   QStringLiteral(" (% ") + fixoInf(percent_imposto_ibpt) +
                   QStringLiteral(") Federal e    ") + moedaInf(valor_imposto_ibpt_estadual) +
                   QStringLiteral(" (% ") + fixoInf(percent_imposto_ibpt_estadual) +
                   QStringLiteral(") Estadual    Fonte: ") + fonte_ibpt + QStringLiteral("  ") + chave_ibpt;
    }

    // Empty pieces keep their separators: the printed layout counts on them.
    QString texto = nfe_venda::texto(venda, QStringLiteral("DADOSADIC"));
    for (const QString* parte :
         {&inf_cfop, &retorno, &seq_item_consumo, &seq_item_insumo, &seq_item_geral, &n_pedido, &inf_cpl})
        texto += kSeparadorInf + *parte;
    texto += kSeparadorInf;

    if (d.RegimeEmitente() == QLatin1String("1"))
        texto += QStringLiteral("I- \"DOCUMENTO EMITIDO POR ME OU EPP OPTANTE PELO SIMPLES NACIONAL\". "
                                "II- \"NÃO GERA DIREITO A CRÉDITO FISCAL DE IPI\".");

    // Each credit is stated once, with the rate that computed it.
    if (valor_cred_icms > 0)
        texto += QStringLiteral("\rProdutos INDUSTRIALIZADOS: ") + kCreditoInf + fixoInf(valor_cred_icms) +
                 QStringLiteral(", CORRESPONDENTE A ALÍQUOTA DE ") + fixoInf(FAliqCredIcms) +
                 QStringLiteral("% NOS TERMOS DO ART. 23 DA LC 123\".");
    if (valor_cred_icms_comercio > 0)
        texto += QStringLiteral("\rProdutos REVENDA: ") + kCreditoInf + fixoInf(valor_cred_icms_comercio) +
                 QStringLiteral(", CORRESPONDENTE A ALÍQUOTA DE ") + fixoInf(FAliqCredIcmsComercio) +
                 QStringLiteral("% NOS TERMOS DO ART. 23 DA LC 123\".");

    if (partilhaInterestadual())
        texto += QStringLiteral(" \"DIFAL: valor do ICMS para a UF de destino ") + moedaInf(total_ICMS_DEST) +
                 QStringLiteral(" valor do FCEP/FCP (Fundo de Pobreza) ") + moedaInf(total_FCP) +
                 QStringLiteral(" e valor do ICMS para UF de origem ") + moedaInf(total_ICMS_REM) +
                 QStringLiteral("\". \"Partilha do ICMS conforme Emenda Constitucional no.87/2015 c/c "
                                "Convênio ICMS no. 93/2015 e Lei no. 15.856/2015 (SP)\"");
    aNFe.InfAdic.infCpl = texto;

    // The working query: the invoice parameters screen keeps its own list of readers open on ZQAutXML.
    TDBQuery& autorizados = *d.ZQuery;
    autorizados.Close();
    autorizados.SQL.SetText(QStringLiteral(R"(select * from "AUT_XML")"));
    autorizados.Open();
    for (autorizados.First(); !autorizados.Eof(); autorizados.Next()) {
        const QString doc =
            utils->RemoveChar(nfe_venda::texto(autorizados, QStringLiteral("CNPJCPF")), QString());
        if (!doc.isEmpty())
            aNFe.autXML.New()->CNPJCPF = doc;
    }
    autorizados.Close();

    // The intermediary is read once per sale: the dataset is closed here so that the next sale without one
    // does not carry it over.
    TDBQuery& intermediador = *d.ZQPessoaIndIntermed;
    if (intermediador.Active()) {
        const QString cnpj = nfe_venda::texto(intermediador, QStringLiteral("CPF"));
        const QString nome = nfe_venda::texto(intermediador, QStringLiteral("RAZAOSOC"));
        if (!cnpj.isEmpty() && !nome.isEmpty()) {
            aNFe.infIntermed.CNPJ = utils->RemoveChar(cnpj, QString());
            aNFe.infIntermed.idCadIntTran = nome;
        }
        intermediador.Close();
    }
}
