#pragma once

#include <QList>

namespace talvex::commerce {

// Two decimals, ties to even: the rounding of the purchase's money.
double ArredondaCompra(double valor);

// The share of one instalment in what is left for `parcelas` instalments: whole cents, the odd cents left to
// the last instalment (100.00 in three: 33.33, 33.33, 33.34).
double ParcelaDoRestante(double restante, int parcelas);

// The unit cost of an item with its share of the freight and its taxes spread over its quantity:
// unit price + freight x (item total / products total) / quantity + IPI / quantity + ST / quantity, rounded.
// The share is taken against the products total as it stands; with none yet (0) the item takes no freight,
// and the costs follow once the total is known (CompraDados recomputes them).
double CalculaCustoMedio(double vFrete, double qItem, double vItemUnitario, double vItemTotal,
                         double vProduto, double vItemIPI, double vItemST);

// What one item carries into the totals; empty rates are 0.
struct ValoresItemCompra {
    double Qtde = 0, Preco = 0, PercentIPI = 0, PercentICMS = 0, PercentRedICMS = 0, PercentST = 0;
};

// The calculated columns of an item row (0 where the rule sets nothing).
struct CalculoItemCompra {
    double SomaTotal = 0, BaseICMS = 0, ValorICMS = 0, ValorIPI = 0, ValorCustoIPI = 0, ValorST = 0;
};
CalculoItemCompra CalcularItemCompra(const ValoresItemCompra& item);

// The purchase totals over its items and the typed header amounts.
struct TotaisCompra {
    double Subtotal = 0, IPI = 0, ValorST = 0, BaseST = 0, BaseICMS = 0, ValorICMS = 0, Total = 0;
};
TotaisCompra CalcularTotaisCompra(const QList<ValoresItemCompra>& itens, double descValor, double frete,
                                  double seguro, double despesas);

// "Desc. %:" left: the value of the percentage on the total without discount, and the total after it.
struct Desconto {
    double Percentual = 0, Valor = 0, Total = 0;
};
Desconto DescontoPercentual(double percentual, double totalSemDesconto);
// "Desc. R$:" left: the total after the value and the percentage it makes of the products total (0 when
// there is no products total to take it from).
Desconto DescontoValor(double valor, double totalSemDesconto, double subtotal);

} // namespace talvex::commerce
