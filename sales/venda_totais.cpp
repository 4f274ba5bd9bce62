/*
 * Works out the money of a sale, item by item and for the header. CalcularItem computes an item's
 * taxes in memory, while SomarItensVenda has the server sum the items; CalcularTotais joins those
 * sums with the typed freight, expenses and discount, and Gravar puts the result in the header.
 * Repricing starts from the header's price choice in AplicarConsiderar and ends in RepricarItens,
 * with the two surcharge questions leading into it. A tax classification is read by id, run
 * through CalcularReforma and written to an item or to insert parameters. Nothing is remembered
 * between calls: data sets and connections come in as arguments.
 */
#include "sales/venda_totais.h"

#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/params.h"
#include "platform/db/query.h"
#include "sales/dao_item_saidas.h"
#include "sales/saidas_sql.h"

#include <QVariantList>

namespace talvex::sales {

namespace {

// A column the data set lacks counts as zero instead of raising, so the same readers serve data
// sets with different columns.
Decimal campo(const TDataSet& ds, const char* nome) {
    const TField* f = ds.FindField(QLatin1String(nome));
    return f ? Decimal::fromVariant(f->Value()) : Decimal();
}

// A value the totals query computes. Its per-item rows also carry the item's own columns, and a stored column
// of the same name in other case ("VBC_IBS" beside "vBC_IBS") comes first: the computed one is the column of
// exactly that name.
Currency moeda(const TDataSet& ds, const char* nome) {
    const QString n = QLatin1String(nome);
    // Goes from the last column back, so of two columns with exactly this name the later one wins.
    // Without an exact match the lookup falls back to campo, where a missing column ends as zero.
    for (int i = ds.FieldCount() - 1; i >= 0; --i)
        if (ds.Fields(i).OriginColumn == n)
            return Decimal::fromVariant(ds.Fields(i).Value()).toCurrency();
    return campo(ds, nome).toCurrency();
}

QString texto(const TDataSet& ds, const char* nome) {
    const TField* f = ds.FindField(QLatin1String(nome));
    return f ? f->AsString().trimmed() : QString();
}

const Decimal kCem = 100;

// The result is not rounded: 33.33 at 18 gives 5.9994. Callers round the finished amount, so that
// partial results do not add cents of their own.
Decimal porcento(const Decimal& valor, const Decimal& taxa) {
    return valor * taxa / kCem;
}

} // namespace

// Code 29 gives 7, 35 gives 12, and a code outside the lists, such as 0 or 30, gives 0. Passed to
// CalcularItem, a 0 deducts nothing from the substitution tax.
int ObterAliquotaInterEstadual(int codigoUF) {
    if ((codigoUF >= 11 && codigoUF <= 17) || (codigoUF >= 21 && codigoUF <= 29) || codigoUF == 32 ||
        (codigoUF >= 50 && codigoUF <= 53))
        return 7;
    if (codigoUF == 31 || codigoUF == 33 || codigoUF == 35 || (codigoUF >= 41 && codigoUF <= 43))
        return 12;
    return 0;
}

// Missing columns come out as zero, empty text or false. In CalcularItem a zero rate switches its
// tax off, so a partly filled item can still be computed.
ItemTributavel ItemTributavel::Ler(const TDataSet& item) {
    ItemTributavel i;
    i.ITEMVEN_QTDE = campo(item, "ITEMVEN_QTDE");
    i.ITEMVEN_PRECO = campo(item, "ITEMVEN_PRECO");
    i.V_ACRESCIMO = campo(item, "V_ACRESCIMO");
    i.VALOR_CUSTO_MEDIO = campo(item, "VALOR_CUSTO_MEDIO");
    i.NUMCFOP = texto(item, "NUMCFOP");
    i.TIPO_VENDA = texto(item, "TIPO_VENDA");
    const TField* soma = item.FindField(QStringLiteral("SOMA_VALOR_ITEM"));
    i.SOMA_VALOR_ITEM = soma && !soma->IsNull() && soma->AsBoolean();
    i.PERCENTICMS = campo(item, "PERCENTICMS");
    i.PERCENTREDICMS = campo(item, "PERCENTREDICMS");
    i.PERCENTICMS_SUBST = campo(item, "PERCENTICMS_SUBST");
    i.IVA = campo(item, "IVA");
    i.IVADESC = campo(item, "IVADESC");
    i.ITEM_FATOR_PMPF = campo(item, "ITEM_FATOR_PMPF");
    i.PERCENTIPI = campo(item, "PERCENTIPI");
    i.PERCENTPIS = campo(item, "PERCENTPIS");
    i.PERCENTCOFINS = campo(item, "PERCENTCOFINS");
    i.PERCENTISS = campo(item, "PERCENTISS");
    const TField* classe = item.FindField(QStringLiteral("ID_CLASSTRIB"));
    // 0 stands for an unclassified item, and CalcularItem then skips the IBS and CBS values.
    i.ID_CLASSTRIB = classe && !classe->IsNull() ? classe->AsInteger() : 0;
    i.ALIQ_IBS = campo(item, "ALIQ_IBS");
    i.P_REDUCAO_IBS = campo(item, "P_REDUCAO_IBS");
    i.ALIQ_CBS = campo(item, "ALIQ_CBS");
    i.P_REDUCAO_CBS = campo(item, "P_REDUCAO_CBS");
    return i;
}

// Most taxes have a positive rate of their own as their gate; behind a closed gate the amounts
// keep their defaults. v leaves out V_ACRESCIMO, which counts in somatotal and through it in the
// expense share: 10 units at 5.00 with a surcharge of 2.00 give a v of 50.00 and a somatotal of
// 52.00.
ValoresItem CalcularItem(const ItemTributavel& item, const Decimal& aliquotaInterEstadual,
                         const RateioDespesas& rateio) {
    ValoresItem r;
    const Decimal v = item.ITEMVEN_QTDE * item.ITEMVEN_PRECO;
    r.somatotal = (v + item.V_ACRESCIMO).arredondado();
    r.soma_cm = (item.ITEMVEN_QTDE * item.VALOR_CUSTO_MEDIO).arredondado();

    // Both conditions are needed: a rate under another CFOP gives no ISS, and the CFOP has to be
    // written with its dot.
    if (item.NUMCFOP == QLatin1String("5.933") && item.PERCENTISS.positivo()) {
        r.ValorBaseISS = v.arredondado();
        r.ValorISS = porcento(v, item.PERCENTISS).arredondado();
    }

    // ICMS-ST: the first rule that applies, by the PMPF factor, the CFOP class and the item kind.
    const QChar classe = item.NUMCFOP.isEmpty() ? QChar() : item.NUMCFOP.at(0);
    // The first digit decides. An empty CFOP is neither interno nor externo, which leaves the PMPF
    // and "DOAÇÃO" rules as the ones that can apply.
    const bool interno = classe == u'5' || classe == u'1';
    const bool externo = classe == u'6' || classe == u'2';
    const QString tipo = item.TIPO_VENDA.toUpper();
    const bool st = item.PERCENTICMS_SUBST.positivo();
    const Decimal margem = Decimal(1) + item.IVA / kCem;
    // An IVA of zero would divide by zero in the "DOAÇÃO" rule; 1 takes its place and leaves v as
    // it is.
    const Decimal ivaDivisor = item.IVA.isZero() ? Decimal(1) : item.IVA;
    // This rule comes first and does not look at st or the CFOP. A factor of 8 with 10 units gives
    // a base of 80.00, and a rate of 18 gives 14.40 with nothing deducted.
    if (item.ITEM_FATOR_PMPF.positivo()) {
        const Decimal base = item.ITEM_FATOR_PMPF * item.ITEMVEN_QTDE;
        r.ValorICMS_SUBST = porcento(base, item.PERCENTICMS_SUBST).arredondado();
        r.ValorBaseICMSSubst = base.arredondado();
    } else if (st && interno) {
        // The tax on the marked-up value less the IVADESC part of the plain value. With v 100, IVA
        // 40, and 18 for both rates: 140 at 18 is 25.20, less 18.00, leaves 7.20 on a base of
        // 140.00. The difference is rounded once, at the end.
        r.ValorICMS_SUBST =
            (porcento(v * margem, item.PERCENTICMS_SUBST) - porcento(v, item.IVADESC)).arredondado();
        r.ValorBaseICMSSubst = (v * margem).arredondado();
    } else if (st && externo && (tipo == QLatin1String("REVENDA") || tipo == QLatin1String("VENDA"))) {
        // Same markup, but the interstate rate is deducted in place of IVADESC: the same item with
        // a rate of 12 gives 25.20 - 12.00 = 13.20.
        r.ValorICMS_SUBST =
            (porcento(v * margem, item.PERCENTICMS_SUBST) - porcento(v, aliquotaInterEstadual)).arredondado();
        r.ValorBaseICMSSubst = (v * margem).arredondado();
    } else if (st && externo && tipo == QLatin1String("CONSUMO")) {
        // Goods for consumption carry no markup: 100 at 18 less 100 at 12 gives 6.00 on a base of
        // 100.00.
        r.ValorICMS_SUBST =
            (porcento(v, item.PERCENTICMS_SUBST) - porcento(v, aliquotaInterEstadual)).arredondado();
        r.ValorBaseICMSSubst = v.arredondado();
    } else if (st && tipo == QStringLiteral("DOAÇÃO")) {
        // A donation under a CFOP of class 5 or 1 was already taken by the interno rule, so this
        // one serves the other classes. Nothing is deducted from the tax.
        const Decimal base = v / ivaDivisor;
        r.ValorICMS_SUBST = porcento(base, item.PERCENTICMS_SUBST).arredondado();
        r.ValorBaseICMSSubst = base.arredondado();
    }

    // ValorCustoIPI is the cost of one unit, not of the line: a price of 10.00 with an IPI of 5
    // gives 10.50 whatever the quantity.
    if (item.PERCENTIPI.positivo()) {
        r.ValorIPI = porcento(v, item.PERCENTIPI).arredondado();
        r.ValorBaseIPI = v.arredondado();
        r.ValorCustoIPI = (item.ITEMVEN_PRECO * (Decimal(1) + item.PERCENTIPI / kCem)).toCurrency();
    }

    // The item's part of the accessory expenses, by its own total among the counted items.
    Decimal parte;
    // The test keeps a sum of zero from dividing. An item of 50.00 among items of 200.00 carries
    // 5.00 of expenses of 20.00.
    if (Decimal(rateio.somaItens).positivo())
        parte = Decimal(r.somatotal) * Decimal(rateio.despesas) / Decimal(rateio.somaItens);
    // The reduction applies to the goods and not to the expense share: v 100 reduced by 20 plus a
    // share of 5 gives a base of 85.00, and a rate of 18 gives 15.30. Without an ICMS rate the
    // item reports no expense share either.
    if (item.PERCENTICMS.positivo()) {
        const Decimal base = v * (kCem - item.PERCENTREDICMS) / kCem + parte;
        r.ValorDespesasAcessorias = parte.arredondado();
        r.ValorBaseICMS = base.arredondado();
        r.ValorICMS = porcento(base, item.PERCENTICMS).arredondado();
    }

    // PIS, and COFINS after it, are taken on the plain v, without the expense share or the ICMS
    // reduction.
    if (item.PERCENTPIS.positivo()) {
        r.ValorPIS = porcento(v, item.PERCENTPIS).arredondado();
        r.ValorBasePIS = v.arredondado();
    }
    if (item.PERCENTCOFINS.positivo()) {
        r.ValorCOFINS = porcento(v, item.PERCENTCOFINS).arredondado();
        r.ValorBaseCOFINS = v.arredondado();
    }

    // The item's own stored rates are dressed up as a classification, so the formula in
    // CalcularReforma serves here too and the classification table is not read again.
    if (item.ID_CLASSTRIB > 0) {
        ClassificacaoTributaria classe;
        classe.ID = item.ID_CLASSTRIB;
        classe.ALIQ_IBS_REF = item.ALIQ_IBS;
        classe.PERC_REDUCAO_IBS = item.P_REDUCAO_IBS;
        classe.ALIQ_CBS_REF = item.ALIQ_CBS;
        classe.PERC_REDUCAO_CBS = item.P_REDUCAO_CBS;
        const ValoresReforma f = CalcularReforma(v, classe);
        r.VBC_IBS = f.VBC_IBS;
        r.V_IBS = f.V_IBS;
        r.V_IBS_DESON = f.V_IBS_DESON;
        r.VBC_CBS = f.VBC_CBS;
        r.V_CBS = f.V_CBS;
        r.V_CBS_DESON = f.V_CBS_DESON;
    }
    return r;
}

// Builds the same result as CalcularItem from a row of the totals query. The taxes are taken as
// the server computed them; somatotal, soma_cm and the unit cost with IPI are formed here with
// CalcularItem's formulas. Computed columns go through moeda, because a name such as "vBC_IBS"
// differs from a stored column by case alone.
ValoresItem ValoresItem::DaConsulta(const TDataSet& linha) {
    ValoresItem r;
    const Decimal qtde = campo(linha, "ITEMVEN_QTDE");
    const Decimal preco = campo(linha, "ITEMVEN_PRECO");
    r.somatotal = (qtde * preco + campo(linha, "V_ACRESCIMO")).arredondado();
    r.soma_cm = (qtde * campo(linha, "VALOR_CUSTO_MEDIO")).arredondado();
    r.ValorBaseICMS = moeda(linha, "vBaseICMS");
    r.ValorICMS = moeda(linha, "vICMS");
    r.ValorBaseICMSSubst = moeda(linha, "vBaseICMS_ST");
    r.ValorICMS_SUBST = moeda(linha, "vICMS_ST");
    r.ValorBaseIPI = moeda(linha, "vBaseIPI");
    r.ValorIPI = moeda(linha, "vIPI");
    const Decimal ipi = campo(linha, "PERCENTIPI");
    if (ipi.positivo())
        r.ValorCustoIPI = (preco * (Decimal(1) + ipi / kCem)).toCurrency();
    r.ValorBasePIS = moeda(linha, "vBasePis");
    r.ValorPIS = moeda(linha, "vPis");
    r.ValorBaseCOFINS = moeda(linha, "vBaseCofins");
    r.ValorCOFINS = moeda(linha, "vCofins");
    r.ValorBaseISS = moeda(linha, "vBaseISS");
    r.ValorISS = moeda(linha, "vISS");
    r.ValorDespesasAcessorias = moeda(linha, "vDespesasAces");
    r.VBC_IBS = moeda(linha, "vBC_IBS");
    r.V_IBS = moeda(linha, "vIBS");
    r.V_IBS_DESON = moeda(linha, "vIBSDeson");
    r.VBC_CBS = moeda(linha, "vBC_CBS");
    r.V_CBS = moeda(linha, "vCBS");
    r.V_CBS_DESON = moeda(linha, "vCBSDeson");
    return r;
}

SomaItens SomaItens::DaConsulta(const TDataSet& linha) {
    SomaItens s;
    // Each sum is rounded before it enters the header, so TOTAL is added up from the very amounts
    // the header shows. The names must keep their exact case for moeda to find the computed
    // column.
    const auto c = [&](const char* nome) { return Decimal(moeda(linha, nome)).arredondado(); };
    s.vBC_IBS = c("vBC_IBS");
    s.vIBS = c("vIBS");
    s.vIBSDeson = c("vIBSDeson");
    s.vBC_CBS = c("vBC_CBS");
    s.vCBS = c("vCBS");
    s.vCBSDeson = c("vCBSDeson");
    s.vPis = c("vPis");
    s.vCofins = c("vCofins");
    s.vFrete = c("vFrete");
    s.vICMS_ST = c("vICMS_ST");
    s.vBaseICMS_ST = c("vBaseICMS_ST");
    s.vICMS = c("vICMS");
    s.vBaseICMS = c("vBaseICMS");
    s.vIPI = c("vIPI");
    s.vTotal = c("vTotal");
    s.vDesc = c("vDesc");
    return s;
}

// Reads both discount fields as they stand; origem tells CalcularTotais which of them the operator
// typed and which one is to be derived.
EntradaTotais EntradaTotais::Ler(const TDataSet& venda, OrigemDesconto origem) {
    EntradaTotais e;
    e.DESCONTO = campo(venda, "DESCONTO");
    e.DESCVALOR = moeda(venda, "DESCVALOR");
    e.origem = origem;
    e.VALORFRETE = moeda(venda, "VALORFRETE");
    e.VALORSEGURO = moeda(venda, "VALORSEGURO");
    e.DESPESASACES = moeda(venda, "DESPESASACES");
    return e;
}

// Works on its arguments alone and touches no data set, so it can be called for a preview as well
// as before Gravar.
TotaisVenda CalcularTotais(const SomaItens& itens, const EntradaTotais& entrada) {
    TotaisVenda t;
    t.TOT_VBC_IBS = itens.vBC_IBS;
    t.TOT_V_IBS = itens.vIBS;
    t.TOT_V_IBS_DESON = itens.vIBSDeson;
    t.TOT_VBC_CBS = itens.vBC_CBS;
    t.TOT_V_CBS = itens.vCBS;
    t.TOT_V_CBS_DESON = itens.vCBSDeson;
    t.VALORPIS = itens.vPis;
    t.VALORCOFINS = itens.vCofins;
    t.VALORICMS_SUBST = itens.vICMS_ST;
    // A base is reported only together with its tax: when the substitution tax is zero, its base
    // becomes zero too. BASEICMS follows VALORICMS in the same way.
    t.BASEICMS_SUBST =
        t.VALORICMS_SUBST > Currency() && itens.vBaseICMS_ST > Currency() ? itens.vBaseICMS_ST : Currency();
    t.VALORICMS = itens.vICMS;
    t.BASEICMS = t.VALORICMS > Currency() ? itens.vBaseICMS : Currency();
    t.IPI = itens.vIPI;
    t.SUBTOTAL = itens.vTotal;
    // Items that carry their own freight shares (an import) give the header their sum; otherwise the typed
    // freight stands.
    t.VALORFRETE = itens.vFrete != Currency() ? itens.vFrete : Decimal(entrada.VALORFRETE).arredondado();
    t.VALORSEGURO = Decimal(entrada.VALORSEGURO).arredondado();
    t.DESPESASACES = Decimal(entrada.DESPESASACES).arredondado();

    // A typed percentage or value has to be above zero to count. Clearing it to 0 falls through to
    // the last branch, where the items' own discounts apply.
    if (entrada.origem == OrigemDesconto::Percentual && entrada.DESCONTO.positivo()) {
        t.DESCONTO = entrada.DESCONTO;
        // The percentage is taken on the goods plus the freight, so the freight has to be settled
        // first: 10 percent of 200.00 + 20.00 gives 22.00.
        t.DESCVALOR = porcento(Decimal(t.SUBTOTAL) + Decimal(t.VALORFRETE), entrada.DESCONTO).arredondado();
    } else if (entrada.origem == OrigemDesconto::Valor && entrada.DESCVALOR > Currency()) {
        t.DESCVALOR = Decimal(entrada.DESCVALOR).arredondado();
        // The percentage is derived from the typed value, 15.00 off a SUBTOTAL of 120.00 giving
        // 12.5. A SUBTOTAL of zero would divide by zero, so DESCONTO then keeps its default.
        if (t.SUBTOTAL > Currency())
            t.DESCONTO = (Decimal(t.DESCVALOR) * kCem / Decimal(t.SUBTOTAL)).arredondado(2);
    } else {
        // No discount typed: the items' own discounts.
        t.DESCVALOR = itens.vDesc;
    }
    // IPI and the substitution tax are added on top; ICMS, PIS, COFINS, IBS and CBS are reported
    // in the header without changing TOTAL. A SUBTOTAL of 200.00 less 20.00, with IPI 10.00,
    // substitution tax 5.00 and freight 15.00, makes 210.00.
    t.TOTAL =
        t.SUBTOTAL - t.DESCVALOR + t.IPI + t.VALORICMS_SUBST + t.VALORFRETE + t.VALORSEGURO + t.DESPESASACES;
    return t;
}

// Columns the data set lacks are skipped. The values are set but not posted, so the caller decides
// when the header is stored.
void TotaisVenda::Gravar(TDataSet& venda) const {
    const auto poe = [&](const char* nome, Currency valor) {
        if (TField* f = venda.FindField(QLatin1String(nome)))
            f->SetAsCurrency(valor);
    };
    if (TField* f = venda.FindField(QStringLiteral("IND_TRIBUTACAO_REFORMA")))
        f->SetAsInteger(0);
    poe("TOT_VBC_IBS", TOT_VBC_IBS);
    poe("TOT_V_IBS", TOT_V_IBS);
    poe("TOT_V_IBS_DESON", TOT_V_IBS_DESON);
    poe("TOT_VBC_CBS", TOT_VBC_CBS);
    poe("TOT_V_CBS", TOT_V_CBS);
    poe("TOT_V_CBS_DESON", TOT_V_CBS_DESON);
    poe("VALORPIS", VALORPIS);
    poe("VALORCOFINS", VALORCOFINS);
    poe("VALORFRETE", VALORFRETE);
    poe("VALORSEGURO", VALORSEGURO);
    poe("DESPESASACES", DESPESASACES);
    poe("VALORICMS_SUBST", VALORICMS_SUBST);
    poe("BASEICMS_SUBST", BASEICMS_SUBST);
    poe("VALORICMS", VALORICMS);
    poe("BASEICMS", BASEICMS);
    poe("IPI", IPI);
    poe("SUBTOTAL", SUBTOTAL);
    poe("DESCVALOR", DESCVALOR);
    poe("TOTAL", TOTAL);
    // The percentage goes in as text and not through Currency, which keeps the digits of the
    // Decimal.
    if (TField* f = venda.FindField(QStringLiteral("DESCONTO")))
        f->SetAsString(DESCONTO.toString());
}

// Equal amounts give no value rather than a change of 0. The test for a payment above zero matters
// when the total is negative: nothing paid on a total of -10 would otherwise return 10 of change.
std::optional<Currency> ValorTrocoCalc(Currency valorPago, Currency total) {
    if (valorPago > Currency() && valorPago > total)
        return valorPago - total;
    return std::nullopt;
}

// For a payment above zero, exactly one of this and ValorTrocoCalc answers: 50 paid on 50 is
// refused here, 60 paid on 50 gives a change of 10. With nothing paid neither does.
bool TrocoRecusado(Currency valorPago, Currency total) {
    return valorPago > Currency() && valorPago <= total;
}

// The text must match in letter case, blanks at the ends aside. Any other text gives no base, and
// AplicarConsiderar then leaves the prices alone.
std::optional<BasePreco> BasePrecoDeTexto(const QString& texto) {
    const QString t = texto.trimmed();
    if (t == QLatin1String("Valor Vista"))
        return BasePreco::ValorVista;
    if (t == QLatin1String("Valor Prazo"))
        return BasePreco::ValorPrazo;
    return std::nullopt;
}

Decimal PrecoPorBase(const Decimal& valorVista, const Decimal& valorPrazo, BasePreco base,
                     bool devolucaoEntrada, const std::optional<Decimal>& acrescimo) {
    Decimal preco = (base == BasePreco::ValorVista ? valorVista : valorPrazo).arredondado(2);
    if (devolucaoEntrada)
        preco = -preco;
    if (acrescimo && acrescimo->positivo())
        preco = preco * (Decimal(1) + *acrescimo / kCem);
    return preco;
}

// Returns how many items got a new price. The price is built from the product record and not from
// the item's present price, so a second run does not add the surcharge twice, and a price typed by
// hand is replaced.
int RepricarItens(TDataSet& itens, TDBConnection& conexao, BasePreco base, bool devolucaoEntrada,
                  const std::optional<Decimal>& acrescimo) {
    if (!itens.Active() || itens.IsEmpty())
        return 0;
    // The keys first: an item's post may reopen the item data set.
    QVariantList chaves;
    for (int row = 0; row < itens.RecordCount(); ++row)
        chaves << itens.ValueAt(row, QStringLiteral("ID_ITEMVENDA"));
    TDBQuery produto(&conexao);
    produto.SQL.SetText(
        QStringLiteral(R"(select "VALORF", "VALORFV" from "CADPROD" where "CODPROD" = :codprod)"));
    int alterados = 0;
    for (const QVariant& chave : chaves) {
        // Row positions may have moved after a post, so each item is found again by its key; one
        // that is gone is skipped.
        if (!itens.Locate(QStringLiteral("ID_ITEMVENDA"), chave))
            continue;
        produto.Close();
        produto.ParamByName(QStringLiteral("codprod"))
            .SetValue(itens.FieldByName(QStringLiteral("CODPROD")).Value());
        produto.Open();
        // An item whose product has no record keeps its price and is not counted.
        if (produto.IsEmpty())
            continue;
        const Decimal preco = PrecoPorBase(campo(produto, "VALORF"), campo(produto, "VALORFV"), base,
                                           devolucaoEntrada, acrescimo);
        itens.Edit();
        itens.FieldByName(QStringLiteral("ITEMVEN_PRECO")).SetAsString(preco.arredondado(5).toString());
        itens.Post();
        ++alterados;
    }
    return alterados;
}

// Both conditions are needed, in any letter case: an incoming sale with another purpose keeps
// positive prices.
bool DevolucaoEntrada(const TDataSet& venda) {
    return texto(venda, "ENTRADA_SAIDA").compare(QLatin1String("Entrada"), Qt::CaseInsensitive) == 0 &&
           texto(venda, "FINALIDADE_NFE").compare(QStringLiteral("Devolução"), Qt::CaseInsensitive) == 0;
}

namespace {

bool vendaEmEdicao(const TDataSet& venda) {
    return venda.State() == TDataSetState::dsEdit || venda.State() == TDataSetState::dsInsert;
}

// A rate as the operator reads it: "5", "2,5".
QString taxaEmTexto(const Decimal& taxa) {
    return taxa.toString().replace(u'.', u',');
}

} // namespace

// False means nothing was touched: the header is not in edit, the price choice is not one of the
// two known texts, or there are no items. True means the repricing ran, even if it changed no
// item.
bool AplicarConsiderar(TDataSet& venda, TDataSet& itens, TDBConnection& conexao, bool comAcrescimo) {
    const std::optional<BasePreco> base = BasePrecoDeTexto(texto(venda, "VALOR_VISTA_PRAZO"));
    if (!vendaEmEdicao(venda) || !base || !itens.Active() || itens.IsEmpty())
        return false;
    // Without comAcrescimo the header's P_ACRESCIMO is ignored, and the items return to the plain
    // price of the chosen base.
    const std::optional<Decimal> acrescimo =
        comAcrescimo ? std::optional<Decimal>(campo(venda, "P_ACRESCIMO")) : std::nullopt;
    RepricarItens(itens, conexao, *base, DevolucaoEntrada(venda), acrescimo);
    return true;
}

// A rate of zero or less ends without a question. True means the operator accepted and the rate is
// in the header; it does not tell whether items were repriced.
bool OferecerAcrescimo(TDataSet& venda, TDataSet& itens, TDBConnection& conexao, const Decimal& taxaForma) {
    if (!vendaEmEdicao(venda) || !taxaForma.positivo())
        return false;
    if (MessageDlg(QStringLiteral("Aplicar o Acréscimo de ") + taxaEmTexto(taxaForma) + QStringLiteral("% ?"),
                   mtConfirmation, mbYesNo) != mrYes)
        return false;
    // The rate has to be in the header before the next call, since AplicarConsiderar reads it from
    // there.
    venda.FieldByName(QStringLiteral("P_ACRESCIMO")).SetAsString(taxaForma.toString());
    AplicarConsiderar(venda, itens, conexao, true);
    return true;
}

// Applies the rate already in P_ACRESCIMO to the current items. After a Yes the result is
// AplicarConsiderar's, so it can still be false, for example on a sale without items.
bool AtualizarAcrescimo(TDataSet& venda, TDataSet& itens, TDBConnection& conexao) {
    if (!vendaEmEdicao(venda))
        return false;
    if (MessageDlg(QStringLiteral("Atualizar o Acréscimo?"), mtConfirmation, mbYesNo) != mrYes)
        return false;
    return AplicarConsiderar(venda, itens, conexao, true);
}

// The left join keeps a composition row whose product is missing; its null description comes back
// as empty text, as an unknown code does.
QString DescricaoComposicao(TDBConnection& conexao, int codprodComp) {
    if (codprodComp <= 0)
        return {};
    return conexao
        .ExecSQLScalar(
            QStringLiteral(R"(select p."DESCRICAO" from "CADPROD_COMP" cp left join "CADPROD" p on )"
                           R"(p."CODPROD" = cp."CODPROD_SUPR" where cp."CODPROD_COMP" = :c)"),
            {{QStringLiteral("c"), codprodComp}})
        .toString();
}

// The ending alone is compared, so the first digit of the original does not matter: "5.102"
// becomes "1.202" for a customer in SP and "2.202" for any other state, a blank one included. A
// CFOP with another ending comes back exactly as given, untrimmed.
QString CfopDevolucao(const QString& numcfop, const QString& ufCliente) {
    const bool sp = ufCliente.trimmed().toUpper() == QLatin1String("SP");
    const QString c = numcfop.trimmed();
    if (c.endsWith(QLatin1String("401")))
        return sp ? QStringLiteral("1.410") : QStringLiteral("2.410");
    if (c.endsWith(QLatin1String("101")))
        return sp ? QStringLiteral("1.201") : QStringLiteral("2.201");
    if (c.endsWith(QLatin1String("102")))
        return sp ? QStringLiteral("1.202") : QStringLiteral("2.202");
    return numcfop;
}

// An id without a row gives no value, which AplicarClassificacao takes as the order to clear the
// item's classification.
std::optional<ClassificacaoTributaria> ClassificacaoTributaria::Ler(TDBConnection& conexao, int id) {
    TDBQuery q(&conexao);
    q.SQL.SetText(
        QStringLiteral(R"(select "ID", "CODIGO_CLASSTRIB", "ALIQ_IBS_REF", "ALIQ_CBS_REF", )"
                       R"("PERC_REDUCAO_IBS", "PERC_REDUCAO_CBS" from "TAX_CLASSIFICACAO_TRIBUTARIA" )"
                       R"(where "ID" = :id)"));
    q.ParamByName(QStringLiteral("id")).SetAsInteger(id);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    ClassificacaoTributaria c;
    c.ID = q.FieldByName(QStringLiteral("ID")).AsInteger();
    c.CODIGO_CLASSTRIB = q.FieldByName(QStringLiteral("CODIGO_CLASSTRIB")).AsString().trimmed();
    c.ALIQ_IBS_REF = campo(q, "ALIQ_IBS_REF");
    c.ALIQ_CBS_REF = campo(q, "ALIQ_CBS_REF");
    c.PERC_REDUCAO_IBS = campo(q, "PERC_REDUCAO_IBS");
    c.PERC_REDUCAO_CBS = campo(q, "PERC_REDUCAO_CBS");
    return c;
}

ValoresReforma CalcularReforma(const Decimal& base, const ClassificacaoTributaria& classe) {
    // As the totals query forms them: a base and value with a rate, the relieved part with a reduction.
    ValoresReforma r;
    const auto um = [&](const Decimal& aliquota, const Decimal& reducao, Currency& bc, Currency& valor,
                        Currency& deson) {
        // reduzido is the tax left after the reduction. A base of 100 at a rate of 10 with a
        // reduction of 60 leaves 4.00, and the relieved part is 10.00 - 4.00 = 6.00. The
        // subtraction uses unrounded amounts, so rounding happens once for each result.
        const Decimal reduzido = base * aliquota * (Decimal(1) - reducao / kCem) / kCem;
        if (aliquota.positivo()) {
            bc = base.arredondado();
            valor = reduzido.arredondado();
        }
        if (reducao.positivo())
            deson = (porcento(base, aliquota) - reduzido).arredondado();
    };
    um(classe.ALIQ_IBS_REF, classe.PERC_REDUCAO_IBS, r.VBC_IBS, r.V_IBS, r.V_IBS_DESON);
    um(classe.ALIQ_CBS_REF, classe.PERC_REDUCAO_CBS, r.VBC_CBS, r.V_CBS, r.V_CBS_DESON);
    return r;
}

// Without a classification the identifying columns become null and the amounts and rates zero, so
// nothing of an earlier one stays behind. With one, the values are computed from the item's
// present quantity and price; after either changes, they have to be applied again. The VBC_IS,
// ALIQ_IS and ADREM columns are then left as they are.
void AplicarClassificacao(TDataSet& item, const std::optional<ClassificacaoTributaria>& classe) {
    const auto poe = [&](const char* nome, const QVariant& valor) {
        if (TField* f = item.FindField(QLatin1String(nome)))
            f->SetValue(valor);
    };
    // Numbers are handed over as decimal text, so no digits are lost in a binary double.
    const auto dec = [](const Decimal& d) { return QVariant(d.toString()); };
    const auto cur = [](Currency c) { return QVariant(Decimal(c).toString()); };
    if (!classe) {
        for (const char* c : {"CST_IBS_CBS", "COD_CLASSTRIB", "ID_CLASSTRIB"})
            poe(c, QVariant());
        for (const char* c : {"ALIQ_IBS", "P_REDUCAO_IBS", "ALIQ_CBS", "P_REDUCAO_CBS", "VBC_IBS", "V_IBS",
                              "V_IBS_DESON", "VBC_CBS", "V_CBS", "V_CBS_DESON", "VBC_IS", "V_IS", "ALIQ_IS",
                              "QBC_IBS_ADREM", "ALIQ_IBS_ADREM", "QBC_CBS_ADREM", "ALIQ_CBS_ADREM"})
            poe(c, QVariant(QStringLiteral("0")));
        return;
    }
    poe("ID_CLASSTRIB", classe->ID);
    poe("COD_CLASSTRIB", classe->CODIGO_CLASSTRIB);
    poe("CST_IBS_CBS", classe->CST());
    poe("ALIQ_IBS", dec(classe->ALIQ_IBS_REF));
    poe("ALIQ_CBS", dec(classe->ALIQ_CBS_REF));
    poe("P_REDUCAO_IBS", dec(classe->PERC_REDUCAO_IBS));
    poe("P_REDUCAO_CBS", dec(classe->PERC_REDUCAO_CBS));
    const ValoresReforma v =
        CalcularReforma(campo(item, "ITEMVEN_QTDE") * campo(item, "ITEMVEN_PRECO"), *classe);
    poe("VBC_IBS", cur(v.VBC_IBS));
    poe("V_IBS", cur(v.V_IBS));
    poe("V_IBS_DESON", cur(v.V_IBS_DESON));
    poe("VBC_CBS", cur(v.VBC_CBS));
    poe("V_CBS", cur(v.V_CBS));
    poe("V_CBS_DESON", cur(v.V_CBS_DESON));
}

// The counterpart for an item not inserted yet. Parameters the statement lacks are skipped, as
// missing columns are in the data set form.
void AplicarClassificacao(TParams& insercao, const std::optional<ClassificacaoTributaria>& classe) {
    const auto poe = [&](const char* nome, const QVariant& valor) {
        if (TParam* p = insercao.FindParam(QLatin1String(nome)))
            p->SetValue(valor);
    };
    const auto param = [&](const char* nome) {
        const TParam* p = insercao.FindParam(QLatin1String(nome));
        return p ? Decimal::fromVariant(p->Value()) : Decimal();
    };
    // The zeros go in first in both cases, so parameters that no classification fills, such as
    // VBC_IS, still get a value; the rates and amounts of a classification overwrite theirs below.
    for (const char* c : {"ALIQ_IBS", "P_REDUCAO_IBS", "ALIQ_CBS", "P_REDUCAO_CBS", "VBC_IBS", "V_IBS",
                          "V_IBS_DESON", "VBC_CBS", "V_CBS", "V_CBS_DESON", "VBC_IS", "V_IS", "ALIQ_IS",
                          "QBC_IBS_ADREM", "ALIQ_IBS_ADREM", "QBC_CBS_ADREM", "ALIQ_CBS_ADREM"})
        poe(c, QVariant(QStringLiteral("0")));
    if (!classe) {
        for (const char* c : {"CST_IBS_CBS", "COD_CLASSTRIB", "ID_CLASSTRIB"})
            poe(c, QVariant());
        return;
    }
    poe("ID_CLASSTRIB", classe->ID);
    poe("COD_CLASSTRIB", classe->CODIGO_CLASSTRIB);
    poe("CST_IBS_CBS", classe->CST());
    poe("ALIQ_IBS", classe->ALIQ_IBS_REF.toString());
    poe("ALIQ_CBS", classe->ALIQ_CBS_REF.toString());
    poe("P_REDUCAO_IBS", classe->PERC_REDUCAO_IBS.toString());
    poe("P_REDUCAO_CBS", classe->PERC_REDUCAO_CBS.toString());
    // Quantity and price come from the insert's own parameters, so both must be set before this
    // call; a missing one counts as zero and makes all the amounts zero.
    const ValoresReforma v = CalcularReforma(param("itemven_qtde") * param("itemven_preco"), *classe);
    poe("VBC_IBS", Decimal(v.VBC_IBS).toString());
    poe("V_IBS", Decimal(v.V_IBS).toString());
    poe("V_IBS_DESON", Decimal(v.V_IBS_DESON).toString());
    poe("VBC_CBS", Decimal(v.VBC_CBS).toString());
    poe("V_CBS", Decimal(v.V_CBS).toString());
    poe("V_CBS_DESON", Decimal(v.V_CBS_DESON).toString());
}

SomaItens SomarItensVenda(TDBConnection& conexao, int codVenda, const Decimal& aliquotaInterEstadual,
                          bool inserindo, Currency despesas) {
    TModeloDAOItemSaidas dao;
    // Set before the SQL and its parameters are asked for, because the DAO is the way the expenses
    // reach the totals query.
    dao.DespesasAcessoriasSaida = Decimal(despesas).toString();
    const QString id = QString::number(codVenda);
    TDBQuery q(&conexao);
    // The statement and its parameters are built in two calls that must get the same sale, rate
    // and inserindo.
    abrirConsulta(q, dao.GetCalculatedSQL(id, {}, aliquotaInterEstadual.toString(), 0, false, inserindo),
                  dao.CalculatedParams(id, {}, aliquotaInterEstadual.toString(), inserindo));
    // No row gives a default sum, and CalcularTotais then lets the typed freight stand.
    return q.IsEmpty() ? SomaItens() : SomaItens::DaConsulta(q);
}

} // namespace talvex::sales
