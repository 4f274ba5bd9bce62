#pragma once

#include "sales/venda_totais.h"

#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TDataSource;
class TDBConnection;
class TDBQuery;

// The "Impostos" page of the sale's item: the item's tax values and its tax-reform situation and
// classification. A saved item shows the row the totals query gives for it (what the header and the NF-e
// carry); an item being inserted or edited shows the same rules applied to its edit buffer. A hidden page
// reads nothing; showing it brings it up to date.
class TfrmVendaImpostos : public QWidget {
    Q_OBJECT
public:
    explicit TfrmVendaImpostos(QWidget* parent = nullptr);
    ~TfrmVendaImpostos() override;

    // The sale's item data source (ITEMVENDA rows of one sale) and the connection that holds the sale's edit.
    // The page follows the item's record and state changes.
    void SetItens(TDataSource* itens, TDBConnection* conexao);

    // The sale's context: the interstate rate of the customer's state, the accessory expenses and whether the
    // sale row exists yet. Asked each time the page refreshes.
    std::function<talvex::sales::Decimal()> AliquotaInterEstadual;
    std::function<Currency()> DespesasAcessorias;
    std::function<bool()> VendaEmInclusao;

    // Re-reads the saved items' values (after a post, delete or import) and shows the current item.
    void Recarregar();
    // Shows the current item again (its fields changed while it is edited).
    void Atualizar();
    // The values the page shows.
    const talvex::sales::ValoresItem& Valores() const { return m_valores; }

    // Fills the situation list (all situations) and selects the item's; then its classifications
    // (InserirIbsCbs when the shown classification is not the item's).
    void CarregarSituacoes();
    // The operator chose a situation in "CST:".
    void SituacaoEscolhida(int indice);
    // The operator chose a classification in "Classificação:".
    void ClassificacaoEscolhida(int indice);
    // Assigns a classification to the item being inserted or edited; nothing in any other state.
    void InserirIbsCbs(int AIdClassTrib);

    QComboBox* cbxCST = nullptr;
    QComboBox* cbxClassificacao = nullptr;
    // One read-only box per value, named after it (ValorBaseICMS, ValorICMS, ...).
    QLineEdit* Campo(const QString& nome) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Estado;
    std::unique_ptr<Estado> m;
    talvex::sales::ValoresItem m_valores;
};
