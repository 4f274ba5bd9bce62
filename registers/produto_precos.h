#pragma once

#include <QList>
#include <QString>
#include <functional>

class TDataSet;
class TDBConnection;

namespace talvex::registers {

class ProdutoDados;

// The typed values of "Alterações de Valores".
struct AlteracaoValores {
    QString PercentCusto, PercentVista, PercentPrazo; // "% Custo", "% Venda Vista", "% Venda Prazo"
    QString CSOSN, NCM, CFOP, Unidade;                // blank leaves the column as it is
};

// The typed values of "Adicionar/Subtrair Percentual nos Valores de Venda".
struct PercentuaisUF {
    QString UF;
    QString Revenda, RevendaPromocao, Consumo, ConsumoPromocao;
};

// Prices, costs and margins of the product register: the rules of the price fields while a product is
// being included or edited (questions through the dialog facade), the calculated fields of the record and
// the two bulk tools. Amounts are four-decimal currency; roundings to cents go to the even neighbour.
class PrecosProduto {
public:
    explicit PrecosProduto(ProdutoDados& dados);

    // Leaving a margin field: the term price, then the cash price.
    void CalcularValorPrazo();
    void CalcularValorVista();
    void SairMargem();
    // Leaving "Valor Venda Vista:": the cash margin from the average cost.
    void SairValorVista();
    // Leaving "IPI %:" or "ST %:".
    void SairIPIouST();
    // Leaving "Custo Caixa:".
    void SairCustoCaixa();
    // A group typed (doCodigo, with the text of the code field) or chosen in the box-cost layout.
    void PrecosDoGrupo(bool doCodigo, const QString& codigoDigitado);

    void CalcularCampos(TDataSet& produto);
    // Box-cost layout: a sale price above 0 that does not exceed the minimum sale price.
    bool AbaixoDoMinimo(const TDataSet& produto, const QString& campo) const;
    // Currency display of the money columns and of the layout's own.
    void FormatarColunas();
    // The list's price columns for a state ("SP": the base columns).
    static QString ColunaVista(const QString& uf);
    static QString ColunaPrazo(const QString& uf);

    // Both tools commit their own statements only, all or none, then search again. False when the operator
    // said No; raises ERegistroProduto with the text to show.
    bool AplicarPercentualUF(const PercentuaisUF& valores, const QList<int>& codigos);
    bool AplicarAlteracoes(const AlteracaoValores& valores, const QList<int>& codigos);

private:
    bool editando() const;
    bool confirmar(const QString& texto, const QString& titulo = QString()) const;
    double parametro(const QString& coluna) const;
    // Runs the writes of a bulk tool on the register's session and commits them, all or none; then the
    // list is searched again.
    void emLote(const std::function<void(TDBConnection&)>& escrita);

    ProdutoDados& m_dados;
};

} // namespace talvex::registers
