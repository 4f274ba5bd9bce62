// Items of the sale's NF-e / NFC-e: one det per item row with its product data, values, prorated freight,
// expenses and discount, and the tax estimate; the taxes are in the neighbouring files.

#include "sales/modelo_fiscal_nfe_det.h"

#include "components/ruve_validador.h"
#include "data/utils.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscaltables/dao_ibptax.h"
#include "fiscaltables/dao_ncm.h"
#include "fiscaltables/fiscal_utils.h"
#include "platform/base/rounding.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/dao_produto.h"
#include "sales/modelo_fiscal_nfe_campos.h"
#include "sales/sales_exceptions.h"

#include <cmath>

using namespace RUVeNFeConversao;
namespace nfv = talvex::sales::nfe_venda;
using talvex::sales::ECampoInvalido;

namespace talvex::sales::nfe_venda {

double numeroOuZero(const TDataSet& ds, const QString& nome) {
    const TField* f = campo(ds, nome);
    if (!f || f->IsNull())
        return 0;
    switch (f->DataType()) {
    case TFieldType::ftString:
    case TFieldType::ftMemo: {
        bool ok = false;
        const double d = f->AsString().trimmed().replace(u',', u'.').toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    default:
        return f->AsFloat();
    }
}

QString aparado(const TDataSet& ds, const QString& nome) {
    return texto(ds, nome).trimmed();
}

} // namespace talvex::sales::nfe_venda

namespace {

// Half away from zero to two decimals, where the item's own values are rounded.
double arredondarItem(double valor) {
    return SimpleRoundTo(valor, -2);
}

// A null column or a missing row reads as false, so an option that was never set counts as
// switched off. SOMA_VALOR_ITEM in detProduto needs the opposite default and therefore tests its
// field directly.
bool ligado(const TDataSet& ds, const QString& nome) {
    const TField* f = nfv::campo(ds, nome);
    return f && !f->IsNull() && f->AsBoolean();
}

} // namespace

// Walks the item rows from the first and builds one det for each, passing a single ItemNFe through
// the steps. Their order matters: detValores sets the item.v that detRateios prorates by,
// detRateios sets the vDesc and vOutro that detEstimativa and detPartilha read, and detICMS sets
// the CSOSN that detPisCofins tests. The cursor of ZQItemVenda is left at the end.
void TModeloFiscalNFe::PreencherDet(TNFe& aNFe) {
    // The item steps only add to these totals, so they must start from zero or a second filling
    // would count the items twice. The reset comes before the test for a closed dataset, which
    // thus leaves zeros behind instead of the previous sale's amounts.
    valor_cred_icms = valor_cred_icms_comercio = 0;
    valor_imposto_ibpt = valor_imposto_ibpt_estadual = 0;
    percent_imposto_ibpt = percent_imposto_ibpt_estadual = 0;
    total_FCP = total_ICMS_REM = total_ICMS_DEST = 0;
    FTotalAcrescimoItens = 0;

    TDataSet& itens = *m_d.ZQItemVenda;
    // Declared outside the loop because the soma fields must carry over from item to item; n
    // counts up from 0, and the remaining fields are overwritten by each row's steps.
    ItemNFe item;
    item.venda = nfv::texto(*m_d.ZQSaidas, QStringLiteral("CODVENDA"));
    if (!itens.Active())
        return;
    const bool normal = aNFe.Emit.CRT == TDFeCRT::crtRegimeNormal;
    itens.First();
    while (!itens.Eof()) {
        produtoDAO->ConsultarPorID(nfv::inteiro(itens, QStringLiteral("CODPROD")));
        // Renewed for each item; detPartilha later asks this object for the interstate rate.
        FFiscalUtils = FControleFiscalUtils->AddUtils()->CalcularIBPT();
        ++item.n;
        // Marks the row in which detRateios settles the rounding differences. If no row were
        // marked, the prorated shares could miss the sale's amounts by some cents.
        item.ultimo = itens.RecNo() == itens.RecordCount();
        item.descricao = nfv::texto(itens, QStringLiteral("DESC_ITEM"));
        item.sitTrib = nfv::aparado(itens, QStringLiteral("SIT_TRIB"));
        // Kept with its point, since detCreditoSimples compares it with "5.102" and "6.102"; the
        // form for the document goes into det.Prod.CFOP.
        item.cfop = nfv::aparado(itens, QStringLiteral("NUMCFOP"));

        TDetCollectionItem& det = *aNFe.Det.Add();
        det.infAdProd = nfv::texto(itens, QStringLiteral("COMPLEMENTO"));
        det.Prod.nItem = item.n;
        det.Prod.CFOP = utils->RemoveChar(item.cfop, QString());

        detProduto(det, item);
        detValores(det, item);
        detRateios(det, item);
        // The IBS and CBS group is written only when the issuer's CRT is the normal regime; for
        // the others the det keeps the group as it was created.
        if (normal)
            PreencherDetIbsCbs(det.Imposto);
        detEstimativa(det);
        detICMS(det, item);
        // Both lookups use the codes already stored in det.Prod, so they have to follow detProduto
        // and the CFOP assignment above.
        const TDataSet& ncm = ncmDAO->Consultar(det.Prod.NCM);
        const TDataSet& cfop = cfopDAO->Consultar(0, det.Prod.CFOP);
        detCreditoSimples(det, item, cfop);
        detIPI(det, item, ncm, cfop);
        detPisCofins(det, ncm, cfop);
        detPartilha(det, item, cfop);
        detListas(item);
        itens.Next();
    }
}

// Fills the product's identification: code, description, NCM, references to the customer's order,
// fuel data and bar code. Optional texts are assigned only when they are not empty, which leaves
// the model's default in place otherwise.
void TModeloFiscalNFe::detProduto(TDetCollectionItem& det, ItemNFe& item) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    const TDataSet& produto = *m_d.ZQProduto;
    TProd& prod = det.Prod;
    const QString codCliente = nfv::texto(itens, QStringLiteral("CODPROD_CLIENTE"));
    prod.cProd = codCliente.isEmpty() ? nfv::texto(itens, QStringLiteral("CODPROD")) : codCliente;
    prod.xProd = item.descricao;
    prod.NCM = nfv::aparado(itens, QStringLiteral("NCM_ITEM"));

    // With this option on, the item's reference replaces even the customer's own product code
    // chosen above, the sale bar code is appended to the description, and the GTIN is read from
    // COD_BARRA_GTIN instead of COD_BARRA.
    const bool porReferencia = ligado(*m_d.ZQEmpresa, QStringLiteral("NFE_ITEM_POR_REFERENCIA"));
    if (porReferencia) {
        prod.cProd = nfv::texto(itens, QStringLiteral("REFERENCIA_ITEM"));
        const QString barraVenda = nfv::texto(produto, QStringLiteral("COD_BARRA_VENDA"));
        if (!barraVenda.isEmpty())
            prod.xProd += QStringLiteral("  Cod. Barra: ") + barraVenda;
    }
    // Only a column that says false leaves the item out of the total; an unset one counts.
    const TField* soma = nfv::campo(itens, QStringLiteral("SOMA_VALOR_ITEM"));
    prod.IndTot = soma && !soma->IsNull() && !soma->AsBoolean() ? TDFeIndicadorTotal::itNaoSomaTotalNFe
                                                                : TDFeIndicadorTotal::itSomaTotalNFe;
    const QString cBenef = nfv::aparado(itens, QStringLiteral("CBENEF"));
    if (!cBenef.isEmpty())
        prod.cBenef = cBenef;
    const QString pedido = nfv::texto(itens, QStringLiteral("NUM_PEDIDO_COMPRA"));
    if (!pedido.isEmpty())
        prod.xPed = pedido;
    const QString itemPedido = nfv::texto(itens, QStringLiteral("NUM_ITEM_PEDIDO_COMPRA"));
    if (!itemPedido.isEmpty())
        prod.nItemPed = itemPedido;

    const QString cest = nfv::aparado(produto, QStringLiteral("CEST"));
    if (!cest.isEmpty())
        prod.CEST = cest;

    const QString anp = nfv::aparado(produto, QStringLiteral("CPRODANP"));
    // A product without an ANP code gets no fuel group. A code that is present must be a whole
    // number: "12A" stops the filling with a message naming the product, item and sale, rather
    // than going out as 0.
    if (!anp.isEmpty()) {
        bool ok = false;
        const int codigo = anp.toInt(&ok);
        if (!ok)
            throw ECampoInvalido(
                QStringLiteral("'%1' não é um valor inteiro válido (código ANP do produto %2, "
                               "item %3 da venda %4). Corrija o código ANP no cadastro do "
                               "produto.")
                    .arg(anp, prod.cProd)
                    .arg(item.n)
                    .arg(item.venda));
        prod.comb.cProdANP = codigo;
        prod.comb.UFcons = nfv::texto(*m_d.ZQCidade, QStringLiteral("UF"));
        prod.comb.descANP = item.descricao;
    }

    // The code goes out as stored when the validator accepts it; anything else is written as "SEM GTIN".
    const QString gtin =
        nfv::texto(produto, porReferencia ? QStringLiteral("COD_BARRA_GTIN") : QStringLiteral("COD_BARRA"));
    if (!gtin.isEmpty()) {
        FRuveValidador->TipoDocto = TRUVeValTipoDocto::docGTIN;
        FRuveValidador->Documento = gtin;
        if (FRuveValidador->Validar()) {
            prod.cEAN = gtin;
            prod.cEANTrib = gtin;
        }
    }
}

// Works out item.v and item.u in stages, each replacing the result of the one before: the row's
// own values, then the area, then the sale's final value. The later steps calculate with item.v,
// so this must run before detRateios, detCreditoSimples and detPartilha.
void TModeloFiscalNFe::detValores(TDetCollectionItem& det, ItemNFe& item) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    const TDataSet& venda = *m_d.ZQSaidas;
    const double vProd = nfv::valor(itens, QStringLiteral("V_PROD"));
    const double preco = nfv::valor(itens, QStringLiteral("ITEMVEN_PRECO"));
    const double qtde = nfv::valor(itens, QStringLiteral("ITEMVEN_QTDE"));
    item.v = arredondarItem(vProd);
    item.u = preco;

    const double largura = nfv::valor(itens, QStringLiteral("LARG_CM"));
    const double altura = nfv::valor(itens, QStringLiteral("ALT_CM"));
    // Width and height in centimetres make an area in square metres after the division by 10000.
    // With V_PROD 50.00, 200 x 150 cm and quantity 2, item.v is 50 * 30000 / 10000 = 150.00 and
    // item.u is 75.00. Both measures must be positive, otherwise the row's values stand.
    if (largura > 0 && altura > 0) {
        // The unit value below divides by the quantity, so a zero has to be refused first.
        if (qtde == 0)
            throw ECampoInvalido(QStringLiteral("Venda %1, item %2 (%3): item vendido por área (largura e "
                                                "altura) com quantidade zero; não há como calcular o valor "
                                                "unitário. Informe a quantidade do item.")
                                     .arg(item.venda)
                                     .arg(item.n)
                                     .arg(item.descricao));
        item.v = arredondarItem(vProd * largura * altura / 10000);
        item.u = arredondarItem(item.v / qtde);
    }

    const double vf = nfv::valor(venda, QStringLiteral("VF"));
    // A positive VF is the final value agreed for the whole sale, and each item is scaled by VF /
    // SUBTOTAL. With SUBTOTAL 200 and VF 180, a price of 50.00 becomes 45.00 and an item value of
    // 100.00 becomes 90.00. In this case detRateios writes no discount, as the scaled values
    // already contain the difference.
    if (vf > 0) {
        const double subtotal = nfv::valor(venda, QStringLiteral("SUBTOTAL"));
        if (subtotal == 0)
            throw ECampoInvalido(
                QStringLiteral("Venda %1, item %2 (%3): o subtotal da venda é zero; não há "
                               "como distribuir o valor final (VF) entre os itens. Confira os "
                               "valores dos itens da venda.")
                    .arg(item.venda)
                    .arg(item.n)
                    .arg(item.descricao));
        item.u = arredondarItem(preco / subtotal * vf);
        item.v = arredondarItem(item.v / subtotal * vf);
    }

    TProd& prod = det.Prod;
    const QString finalidade = nfv::texto(venda, QStringLiteral("FINALIDADE_NFE"));
    // These invoices carry no goods of their own, so quantities and values go out as zero. The
    // zero in item.v carries on: vProd, the shares from ratear and the Simples credit become zero
    // too, apart from what fechar settles in the last item.
    if (finalidade == QLatin1String("Complementar") || finalidade == QLatin1String("Ajuste")) {
        prod.qCom = 0;
        prod.uCom = QStringLiteral("0");
        prod.qTrib = 0;
        prod.uTrib = QStringLiteral("0");
        item.u = item.v = 0;
    } else {
        prod.qCom = qtde;
        prod.qTrib = qtde;
        prod.uCom = nfv::texto(itens, QStringLiteral("UNIDADE"));
        prod.uTrib = prod.uCom;
    }
    // V_PROD carries the item's surcharge, which goes out in vOutro: the goods value is without it, so that
    // quantity x unit value is the product value and the totals' product sum matches.
    const double acrescimo = nfv::numeroOuZero(itens, QStringLiteral("V_ACRESCIMO"));
    // With item.v 110.00 and a surcharge of 10.00, vProd is 100.00 and detRateios puts the 10.00
    // into vOutro. A surcharge that is not below the item value is not taken off, so this
    // subtraction cannot give zero or a negative amount. item.v itself keeps the surcharge.
    prod.vProd = acrescimo > 0 && item.v > acrescimo ? arredondarItem(item.v - acrescimo) : item.v;
    prod.vUnCom = item.u;
    prod.vUnTrib = item.u;
}

void TModeloFiscalNFe::detRateios(TDetCollectionItem& det, ItemNFe& item) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    const TDataSet& venda = *m_d.ZQSaidas;
    const double subtotal = nfv::valor(venda, QStringLiteral("SUBTOTAL"));
    // The item's share of a sale amount, rounded to two decimals (ties to even), with the rounding left
    // over moved into the last item so that the shares add up to the amount.
    const auto ratear = [&](double total, const char* oQue) {
        // Tested here and not at the start of the method, so a sale with a zero subtotal fails
        // only when there is an amount to prorate.
        if (subtotal == 0)
            throw ECampoInvalido(QStringLiteral("Venda %1, item %2 (%3): o subtotal da venda é zero; não há "
                                                "como ratear %4 entre os itens. Confira os valores dos itens "
                                                "da venda.")
                                     .arg(item.venda)
                                     .arg(item.n)
                                     .arg(item.descricao, QString::fromUtf8(oQue)));
        return RoundTo(item.v / subtotal * total, -2);
    };
    // Each amount has its own running sum in ItemNFe, passed by reference. Freight of 10.00 over
    // three equal items gives 3.33 each; at the last one the sum is 9.99, so that item receives
    // 3.34.
    const auto fechar = [&](double parte, double total, double& soma) {
        soma += parte;
        if (item.ultimo && soma != total)
            parte += total - soma;
        return parte;
    };
    TProd& prod = det.Prod;

    const double freteItem = nfv::valor(itens, QStringLiteral("VALOR_FRETE"));
    const double frete = nfv::valor(venda, QStringLiteral("VALORFRETE"));
    // An item's own freight takes precedence and stays out of somaFrete; only without it is the
    // sale's freight prorated.
    if (freteItem > 0)
        prod.vFrete = freteItem;
    else if (frete > 0)
        prod.vFrete = fechar(ratear(frete, "o frete"), frete, item.somaFrete);

    // The insurance is shared like the freight, so that the items add up to the document's vSeg.
    const double seguro = nfv::valor(venda, QStringLiteral("VALORSEGURO"));
    if (seguro > 0)
        prod.vSeg = fechar(ratear(seguro, "o seguro"), seguro, item.somaSeguro);

    const double despesas = nfv::valor(venda, QStringLiteral("DESPESASACES"));
    double outro = 0;
    if (despesas > 0)
        outro = fechar(ratear(despesas, "as despesas acessórias"), despesas, item.somaOutro);
    const double acrescimo = nfv::numeroOuZero(itens, QStringLiteral("V_ACRESCIMO"));
    // Added after fechar, because somaOutro is compared with DESPESASACES alone; a surcharge
    // inside the sum would be taken back out of the last item.
    if (acrescimo > 0) {
        outro += acrescimo;
        FTotalAcrescimoItens += acrescimo;
    }
    prod.vOutro = outro;

    const double desconto = nfv::valor(venda, QStringLiteral("DESCVALOR"));
    if (desconto > 0 && nfv::valor(venda, QStringLiteral("VF")) <= 0) {
        // When the sale's DESCONTO is null, the discounts stand in the rows; otherwise DESCVALOR
        // is prorated. Both ways pass through fechar: with DESCVALOR 10.00 and row discounts of
        // 3.00 and 6.99, the last item goes out with 7.00.
        const double parte = nfv::nulo(venda, QStringLiteral("DESCONTO"))
                                 ? nfv::valor(itens, QStringLiteral("V_DESC"))
                                 : ratear(desconto, "o desconto");
        prod.vDesc = fechar(parte, desconto, item.somaDesc);
    }
}

// Must follow detRateios, since the estimate is taken on the product value less the discount. The
// answer is read from ZQIBPTAX, which belongs to m_d and so outlasts the DAO released here;
// without a row the item adds nothing.
void TModeloFiscalNFe::detEstimativa(TDetCollectionItem& det) {
    const TDataSet& itens = *m_d.ZQItemVenda;
    ibptaxDAO = std::make_unique<TModeloDAOIBPTAX>(consultasIBPT());
    ibptaxDAO->ConsultarAPI(
        nfv::aparado(itens, QStringLiteral("NCM_ITEM")), nfv::texto(itens, QStringLiteral("CODPROD")),
        nfv::texto(itens, QStringLiteral("DESC_ITEM")), nfv::texto(itens, QStringLiteral("UNIDADE")),
        nfv::texto(*m_d.ZQProduto, QStringLiteral("COD_BARRA")), det.Prod.vProd);
    ibptaxDAO.reset();
    const TDataSet& estimativa = *m_d.ZQIBPTAX;
    if (!nfv::temLinha(estimativa))
        return;
    // With vProd 100.00, vDesc 10.00 and ALIQ_NAC 13.45, the base is 90.00 and 12.105 is added.
    // The sums are not rounded here.
    const double base = det.Prod.vProd.toDouble() - det.Prod.vDesc.toDouble();
    valor_imposto_ibpt += nfv::valor(estimativa, QStringLiteral("ALIQ_NAC")) / 100 * base;
    valor_imposto_ibpt_estadual += nfv::valor(estimativa, QStringLiteral("ALIQ_ESTADUAL")) / 100 * base;
    // Overwritten by each item that has an estimate, so the last such item decides the source and
    // key kept for the document.
    fonte_ibpt = nfv::texto(estimativa, QStringLiteral("FONTE"));
    chave_ibpt = nfv::texto(estimativa, QStringLiteral("CHAVE"));
}

// Collects item numbers by kind of sale, and for resale also by the product's article, as texts
// such as "1/3/4". An item whose kind or article matches none of the cases enters no list.
void TModeloFiscalNFe::detListas(const ItemNFe& item) {
    const QString tipo = nfv::texto(*m_d.ZQItemVenda, QStringLiteral("TIPO_VENDA"));
    const QString artigo = nfv::aparado(*m_d.ZQProduto, QStringLiteral("N_ARTIGO"));
    const auto juntar = [&item](QString& lista) {
        if (!lista.isEmpty())
            lista += QLatin1Char('/');
        lista += QString::number(item.n);
    };
    if (tipo == QLatin1String("REVENDA")) {
        if (artigo == QLatin1String("312"))
            juntar(seq_item_312);
        else if (artigo == QLatin1String("313"))
            juntar(seq_item_313);
        else if (artigo == QLatin1String("412"))
            juntar(seq_item_412);
    } else if (tipo == QLatin1String("CONSUMO")) {
        juntar(seq_item_consumo);
    } else if (tipo == QLatin1String("INSUMO")) {
        juntar(seq_item_insumo);
    }
}
