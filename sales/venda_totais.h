#pragma once

#include "platform/base/currency.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <compare>
#include <optional>

class TDataSet;
class TDBConnection;
class TParams;

namespace talvex::sales {

// An exact decimal number for rates, quantities and the steps of the tax rules: a 128-bit count at a
// decimal scale. Sums and products are exact; a quotient keeps 20 decimals (halves away from zero). A
// result that cannot be held raises EConvertError, never a wrapped value.
class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(int value) : m_valor(value) {} // NOLINT(google-explicit-constructor)
    Decimal(Currency value);                         // NOLINT

    // Plain text with a dot ("12.5", "-0.0001", "1e2" is refused); raises EConvertError on anything else.
    static Decimal fromString(const QString& text);
    // A stored floating-point value as the database turns it into a numeric: 15 significant digits.
    static Decimal fromDouble(double value);
    // A field or column value: numeric text, integer or floating point; null is 0.
    static Decimal fromVariant(const QVariant& value);

    // Two decimals, halves away from zero (the database's ROUND on a numeric).
    Currency arredondado() const;
    // At a given number of decimals, halves away from zero.
    Decimal arredondado(int casas) const;
    // Four decimals, halves away from zero, as a money value.
    Currency toCurrency() const;
    QString toString() const;
    double toDouble() const;

    bool isZero() const { return m_valor == 0; }
    bool positivo() const { return m_valor > 0; }

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal normalizado() const;
    Decimal comCasas(int casas) const;
    __int128 m_valor = 0;
    int m_casas = 0;
};

// The interstate ICMS rate of a destination state by its IBGE code (the first two digits of a city code).
int ObterAliquotaInterEstadual(int codigoUF);

// The columns of a sale item the tax rules read.
struct ItemTributavel {
    Decimal ITEMVEN_QTDE, ITEMVEN_PRECO, V_ACRESCIMO, VALOR_CUSTO_MEDIO;
    QString NUMCFOP, TIPO_VENDA;
    bool SOMA_VALOR_ITEM = true;
    Decimal PERCENTICMS, PERCENTREDICMS, PERCENTICMS_SUBST, IVA, IVADESC, ITEM_FATOR_PMPF;
    Decimal PERCENTIPI, PERCENTPIS, PERCENTCOFINS, PERCENTISS;
    int ID_CLASSTRIB = 0;
    Decimal ALIQ_IBS, P_REDUCAO_IBS, ALIQ_CBS, P_REDUCAO_CBS;

    // The item row of a data set (the edit buffer while it is being edited); VALOR_CUSTO_MEDIO is read when
    // the row carries it.
    static ItemTributavel Ler(const TDataSet& item);
};

// How the sale's accessory expenses are shared among its items: by each item's value among the items that
// count in the totals.
struct RateioDespesas {
    Currency despesas;  // the sale's DESPESASACES
    Currency somaItens; // the sum of V_PROD over the counted items, this item included
};

// The values shown per item, every one as the totals query forms it (2 decimals, halves away from zero),
// so that the items add up to the header to the cent.
struct ValoresItem {
    Currency somatotal, soma_cm;
    Currency ValorBaseICMS, ValorICMS, ValorBaseICMSSubst, ValorICMS_SUBST;
    Currency ValorBaseIPI, ValorIPI, ValorCustoIPI;
    Currency ValorBasePIS, ValorPIS, ValorBaseCOFINS, ValorCOFINS;
    Currency ValorBaseISS, ValorISS, ValorDespesasAcessorias;
    Currency VBC_IBS, V_IBS, V_IBS_DESON, VBC_CBS, V_CBS, V_CBS_DESON;

    // One per-item row of the totals query (TModeloDAOItemSaidas::ConsultarIDSaida).
    static ValoresItem DaConsulta(const TDataSet& linha);
};

// The values of an item being edited, by the rules of the totals query in exact decimals.
ValoresItem CalcularItem(const ItemTributavel& item, const Decimal& aliquotaInterEstadual,
                         const RateioDespesas& rateio);

// The totals row of the items (the query without per-item grouping), each to 2 decimals; zero for a sale
// without counted items.
struct SomaItens {
    Currency vBC_IBS, vIBS, vIBSDeson, vBC_CBS, vCBS, vCBSDeson;
    Currency vPis, vCofins, vFrete, vICMS_ST, vBaseICMS_ST, vICMS, vBaseICMS, vIPI, vTotal, vDesc;

    static SomaItens DaConsulta(const TDataSet& linha);
};

// Runs the totals query of a sale on the connection that holds its edit. While the sale is being included its
// row is not read and despesas stands for its accessory expenses.
SomaItens SomarItensVenda(TDBConnection& conexao, int codVenda, const Decimal& aliquotaInterEstadual,
                          bool inserindo = false, Currency despesas = {});

// Which discount box the operator filled last: the percent leads the value, or the value the percent.
enum class OrigemDesconto { Percentual, Valor };

// What the operator types in the header.
struct EntradaTotais {
    Decimal DESCONTO;   // "Desc. %:"
    Currency DESCVALOR; // "Desc. R$:", read when the value leads
    OrigemDesconto origem = OrigemDesconto::Percentual;
    Currency VALORFRETE, VALORSEGURO, DESPESASACES;

    // DESCONTO, DESCVALOR, VALORFRETE, VALORSEGURO and DESPESASACES of the sale row.
    static EntradaTotais Ler(const TDataSet& venda, OrigemDesconto origem = OrigemDesconto::Percentual);
};

// The header totals: a pure function of the items' sums and the typed values, so no order of entering and
// leaving boxes moves them.
struct TotaisVenda {
    Currency TOT_VBC_IBS, TOT_V_IBS, TOT_V_IBS_DESON, TOT_VBC_CBS, TOT_V_CBS, TOT_V_CBS_DESON;
    Currency VALORPIS, VALORCOFINS, VALORFRETE, VALORSEGURO, DESPESASACES;
    Currency VALORICMS_SUBST, BASEICMS_SUBST, VALORICMS, BASEICMS, IPI;
    Currency SUBTOTAL, DESCVALOR, TOTAL;
    Decimal DESCONTO;

    // Writes the totals into the sale row being edited (IND_TRIBUTACAO_REFORMA := 0 with them).
    void Gravar(TDataSet& venda) const;
};

// TOTAL = SUBTOTAL - DESCVALOR + IPI + VALORICMS_SUBST + VALORFRETE + VALORSEGURO + DESPESASACES. A percent
// discount is taken on SUBTOTAL + VALORFRETE; a typed value gives its percent of SUBTOTAL. Items that carry
// their own freight or discount shares give the header those sums.
TotaisVenda CalcularTotais(const SomaItens& itens, const EntradaTotais& entrada);

// Change: VALOR_PAGO - TOTAL when the amount received is greater than the total, nothing otherwise.
std::optional<Currency> ValorTrocoCalc(Currency valorPago, Currency total);
// A positive amount received that does not exceed the total cannot give change: the message to show.
bool TrocoRecusado(Currency valorPago, Currency total);
inline const char* const kMensagemTroco =
    "Valor igual ou menor que o Total! Para cálculo do troco informe um valor maior que o Total!";

// "Considerar": the price basis of the items.
enum class BasePreco { ValorVista, ValorPrazo };
std::optional<BasePreco> BasePrecoDeTexto(const QString& texto); // "Valor Vista" / "Valor Prazo"

// An item's new price on that basis: the product's cash (VALORF) or term (VALORFV) price to 2 decimals,
// negated for an incoming return, raised by the surcharge (percent, unrounded) when one is given.
Decimal PrecoPorBase(const Decimal& valorVista, const Decimal& valorPrazo, BasePreco base,
                     bool devolucaoEntrada, const std::optional<Decimal>& acrescimo);

// Reprices every item of the open item data set on the basis; each item is posted, so its own post handling
// runs. Returns how many items changed price.
int RepricarItens(TDataSet& itens, TDBConnection& conexao, BasePreco base, bool devolucaoEntrada,
                  const std::optional<Decimal>& acrescimo);

// An incoming return (ENTRADA_SAIDA "Entrada", FINALIDADE_NFE "Devolução") of the sale row.
bool DevolucaoEntrada(const TDataSet& venda);

// "Considerar" on the sale being edited (venda in edit or insert): reprices the items on the basis of
// VALOR_VISTA_PRAZO, with the sale's P_ACRESCIMO when comAcrescimo. Nothing without items or a basis; returns
// whether it ran.
bool AplicarConsiderar(TDataSet& venda, TDataSet& itens, TDBConnection& conexao, bool comAcrescimo);
// Leaving the payment-form list with a form whose surcharge is positive: asks "Aplicar o Acréscimo de 5% ?";
// Yes puts the rate into P_ACRESCIMO and reprices with it. A refusal leaves prices and P_ACRESCIMO as they
// were. Returns whether it was applied.
bool OferecerAcrescimo(TDataSet& venda, TDataSet& itens, TDBConnection& conexao, const Decimal& taxaForma);
// "Atualizar Acréscimo": asks "Atualizar o Acréscimo?" and on Yes reprices with the sale's P_ACRESCIMO.
bool AtualizarAcrescimo(TDataSet& venda, TDataSet& itens, TDBConnection& conexao);

// The description of an item's composition row (the component's product), empty when it has none.
QString DescricaoComposicao(TDBConnection& conexao, int codprodComp);

// Return CFOPs of an incoming return: "x.401" to "2.410"/"1.410", "x.101" to "2.201"/"1.201", "x.102" to
// "2.202"/"1.202" (the second when the customer is in "SP"); any other CFOP unchanged.
QString CfopDevolucao(const QString& numcfop, const QString& ufCliente);

// The tax-reform classification an item takes.
struct ClassificacaoTributaria {
    int ID = 0;
    QString CODIGO_CLASSTRIB;
    Decimal ALIQ_IBS_REF, ALIQ_CBS_REF, PERC_REDUCAO_IBS, PERC_REDUCAO_CBS;

    QString CST() const { return CODIGO_CLASSTRIB.left(3); }
    // Reads one classification; nothing when the id is unknown.
    static std::optional<ClassificacaoTributaria> Ler(TDBConnection& conexao, int id);
};

// The reform values of an item of that base (quantity x price) with that classification, as the totals query
// forms them, so what is stored with the item is what the header sums.
struct ValoresReforma {
    Currency VBC_IBS, V_IBS, V_IBS_DESON, VBC_CBS, V_CBS, V_CBS_DESON;
};
ValoresReforma CalcularReforma(const Decimal& base, const ClassificacaoTributaria& classe);

// Puts the classification and its values into the item being edited (ID_CLASSTRIB, COD_CLASSTRIB,
// CST_IBS_CBS, the rates and reductions, the bases and values); without one every reform column is cleared.
void AplicarClassificacao(TDataSet& item, const std::optional<ClassificacaoTributaria>& classe);

// The same for an imported item's insert statement, whose parameters are named as the columns: the
// classification's codes, rates and values from the base itemven_qtde x itemven_preco, every other reform
// parameter 0; without a classification the codes are cleared and every reform number is 0.
void AplicarClassificacao(TParams& insercao, const std::optional<ClassificacaoTributaria>& classe);

} // namespace talvex::sales
