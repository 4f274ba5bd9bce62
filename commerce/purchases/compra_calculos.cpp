/*
 * Calculates the money of a purchase from plain numbers, with no database access and no kept
 * state. CalcularItemCompra gives the rounded columns of one item, while CalcularTotaisCompra
 * starts again from quantities, prices and rates instead of adding those columns up. The remaining
 * functions split instalments, spread costs per unit and turn a discount from percentage to value
 * or back.
 */
#include "commerce/purchases/compra_calculos.h"

#include "platform/base/rounding.h"

#include <QtGlobal>

namespace talvex::commerce {

double ArredondaCompra(double valor) {
    return RoundHalfEven(valor, 2);
}

double ParcelaDoRestante(double restante, int parcelas) {
    // Rounded to cents before dividing: 0.29 * 100 is just under 29 in binary, and truncation
    // would lose a cent.
    const qint64 centavos = qRound64(restante * 100);
    if (parcelas <= 1)
        return centavos / 100.0;
    // Integer division drops the odd cents: 10.00 in 6 is 1000 / 6 = 166, so 1.66. With one
    // instalment left the branch above returns the whole rest.
    return double(centavos / parcelas) / 100.0;
}

double CalculaCustoMedio(double vFrete, double qItem, double vItemUnitario, double vItemTotal,
                         double vProduto, double vItemIPI, double vItemST) {
    if (qItem <= 0)
        return ArredondaCompra(vItemUnitario);
    // Freight 30, item total 200 of 600 and quantity 10 give 30 * (200 / 600) / 10 = 1.00 per
    // unit.
    const long double frete =
        vProduto > 0 ? (long double)vFrete * (vItemTotal / (long double)vProduto) / qItem : 0;
    return ArredondaCompra(
        double(vItemUnitario + frete + vItemIPI / (long double)qItem + vItemST / (long double)qItem));
}

CalculoItemCompra CalcularItemCompra(const ValoresItemCompra& i) {
    CalculoItemCompra r;
    r.SomaTotal = ArredondaCompra(i.Qtde * i.Preco);
    if (i.PercentICMS > 0 && i.PercentRedICMS <= 0) {
        r.BaseICMS = r.SomaTotal;
        r.ValorICMS = ArredondaCompra(i.PercentICMS * r.SomaTotal / 100);
    } else if (i.PercentICMS > 0) {
        // A total of 200 with a 10% reduction and 18% ICMS gives a base of 180 and a tax of 32.40.
        r.BaseICMS = ArredondaCompra((100 - i.PercentRedICMS) / 100 * r.SomaTotal);
        r.ValorICMS = ArredondaCompra(i.PercentICMS * r.BaseICMS / 100);
    }
    if (i.PercentIPI > 0) {
        r.ValorIPI = ArredondaCompra(i.PercentIPI * r.SomaTotal / 100);
        // This is a unit price with IPI, not a line amount: 10.00 at 5% gives 10.50.
        r.ValorCustoIPI = ArredondaCompra((1 + i.PercentIPI / 100) * i.Preco);
    }
    if (i.PercentST > 0)
        r.ValorST = ArredondaCompra(i.PercentST * r.SomaTotal / 100);
    return r;
}

TotaisCompra CalcularTotaisCompra(const QList<ValoresItemCompra>& itens, double descValor, double frete,
                                  double seguro, double despesas) {
    // Sums stay unrounded until the end, so two items of 1.004 total 2.01, although each item
    // column shows 1.00.
    long double produtos = 0, ipi = 0, st = 0, baseST = 0, baseICMS = 0, icms = 0;
    for (const ValoresItemCompra& i : itens) {
        const long double v = (long double)i.Qtde * i.Preco;
        produtos += v;
        ipi += v * i.PercentIPI / 100;
        st += v * i.PercentST / 100;
        if (i.PercentST > 0)
            baseST += v;
        const long double base = v * (100 - i.PercentRedICMS) / 100;
        baseICMS += base;
        icms += base * i.PercentICMS / 100;
    }
    TotaisCompra t;
    t.Subtotal = RoundHalfEven(produtos, 2);
    t.IPI = RoundHalfEven(ipi, 2);
    t.ValorST = RoundHalfEven(st, 2);
    t.BaseST = RoundHalfEven(baseST, 2);
    t.ValorICMS = RoundHalfEven(icms, 2);
    // Items without an ICMS rate feed the base sum too, so the base is shown only when some tax
    // resulted.
    t.BaseICMS = t.ValorICMS > 0 ? RoundHalfEven(baseICMS, 2) : 0;
    t.Total = ArredondaCompra(t.Subtotal - descValor + t.IPI + t.ValorST + frete + seguro + despesas);
    return t;
}

Desconto DescontoPercentual(double percentual, double totalSemDesconto) {
    Desconto d;
    if (percentual <= 0) {
        d.Total = totalSemDesconto;
        return d;
    }
    d.Percentual = percentual;
    // The value is rounded first and the total follows from it: 10% of 99.99 is 10.00, leaving
    // 89.99.
    d.Valor = ArredondaCompra(percentual * totalSemDesconto / 100);
    d.Total = ArredondaCompra(totalSemDesconto - d.Valor);
    return d;
}

Desconto DescontoValor(double valor, double totalSemDesconto, double subtotal) {
    Desconto d;
    if (valor <= 0) {
        d.Total = totalSemDesconto;
        return d;
    }
    d.Valor = valor;
    d.Total = ArredondaCompra(totalSemDesconto - valor);
    d.Percentual = subtotal > 0 ? ArredondaCompra(100 - d.Total * 100 / subtotal) : 0;
    return d;
}

} // namespace talvex::commerce
