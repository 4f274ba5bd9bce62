#pragma once

#include "sales/venda_totais.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class QAction;
class QCheckBox;
class QWidget;
class TDataSet;
class TDBGrid;

namespace talvex::sales {

class VendaDados;

// The item grid of the sale screen: its columns in their order, the display options that show or hide them,
// and the editing of its cells. A cell the operator edits is written into the item row; posting that row runs
// the same item rules and totals as the entry boxes (the item data set's own post handling).
class GradeItensVenda : public QObject {
    Q_OBJECT
public:
    // Column titles, in the grid's order.
    static const QStringList& Titulos();

    // The grid and its options; the check boxes sit on Painel, a child of pai. mostrarImpostos shows the item
    // page "Impostos" (the pop-up entry "&Observação...").
    GradeItensVenda(VendaDados& dados, TDBGrid& grade, QWidget* pai, std::function<void()> mostrarImpostos);
    ~GradeItensVenda() override;

    QWidget* Painel = nullptr;

    QCheckBox *chkValorVista = nullptr, *chkValorPrazo = nullptr, *chkValorCusto = nullptr,
              *chkImpostos = nullptr, *chkPedido = nullptr;
    QAction* acaoObservacao = nullptr;

    // Showing the screen: the company's switches set the boxes, then the boxes their columns.
    void AplicarConfiguracao();
    // Browsing or editing: the cells are edited only while the sale is being edited.
    void AtualizarEstado(bool editando);
    // Whether the column of that title is shown.
    bool ColunaVisivel(const QString& titulo) const;

    // After a cell was written: the product of the item is looked up, and when it changed since the item went
    // into edit, the item takes that product's price on the sale's basis and its description.
    void CelulaEditada();
    // The product of the item last edited (0 when none).
    int auxcodprod = 0;
    // Whether the description cell of the current item can be edited (only when the item has no product).
    bool DescricaoEditavel() const;
    // Whether a column's cells can be edited at all.
    bool ColunaEditavel(int coluna) const;

    // Product values shown beside the items, by product code; read once per opening of the items and for each
    // product not read yet.
    struct Produto {
        bool existe = false;
        QString descricao, refCodForn;
        QVariant valorVista, valorPrazo, custoMedio;
    };
    Produto LerProduto(int codProd);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montarCampos();
    void calcular(TDataSet& itens);
    void lerLista();
    void definirColunas();
    void postarSeSair();
    VendaDados& m_dados;
    TDBGrid& m_grade;
    std::function<void()> m_mostrarImpostos;
    QHash<int, Produto> m_produtos;
    QHash<int, QString> m_composicoes;
    Decimal m_aliquota;
    Currency m_somaItens;
    QList<bool> m_visivel;
    // The item data set's own handlers, which these run after and give back when the grid goes.
    struct {
        std::function<void(TDataSet&)> AfterPost, AfterDelete, AfterEdit;
    } m_antes;
};

} // namespace talvex::sales
