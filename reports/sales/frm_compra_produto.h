#pragma once

#include "reports/impresso.h"
#include "reports/sales/rel_compra_produto.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Relatório de Compras por Produto": the period, the products (any number, none for all), one supplier or
// all, the financial and invoice choices, and the button that runs the printout.
class TfrmCompraProduto : public QWidget {
    Q_OBJECT
public:
    // On the connection, company row and ini file it is handed (the program's, by the menu).
    explicit TfrmCompraProduto(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QLineEdit* edtDataInicial = nullptr;
    QLineEdit* edtDataFinal = nullptr;
    QTableWidget* gridProdutos = nullptr; // "Cód. Prod.", "Produtos", "Grupo"; rows selected for the report
    QLineEdit* edtPesquisa = nullptr;
    QRadioButton* rbCodigo = nullptr;
    QRadioButton* rbDescricao = nullptr;
    QComboBox* cbFornecedor = nullptr; // first row empty: every supplier; Ctrl+L returns to it
    QCheckBox* chkFinanceiro = nullptr;
    QCheckBox* chkNF = nullptr;
    QPushButton* btnGerar = nullptr;

    // What the boxes and the grid's selection hold now.
    talvex::reports::FiltroCompraProduto Filtro() const;
    // Reloads the grid: by description (contains, any case) or by the code typed.
    void PesquisarProdutos();
    void CarregarFornecedores();
    void btnGerarClick();

    static inline std::function<void(talvex::reports::TfrmRelCompraProduto&, talvex::report::Report&)>
        OnVisualizar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    talvex::reports::EntradasImpresso m_entradas;
};
