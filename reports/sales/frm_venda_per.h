#pragma once

#include "reports/impresso.h"
#include "reports/sales/rel_venda_per.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Relatório de Vendas por Período": the period, customer, department, sellers and CFOPs (any number, none
// for all), layout, grouping, sale type, classification and ordering, and the cost, financial, document and
// section choices.
class Tfrmvendaper : public QWidget {
    Q_OBJECT
public:
    // On the connection, company row and ini file it is handed (the program's, by the menu).
    explicit Tfrmvendaper(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QLineEdit* edtDataInicial = nullptr;
    QLineEdit* edtDataFinal = nullptr;
    QComboBox* cbCliente = nullptr; // first row empty: every customer; Ctrl+L returns to it
    QComboBox* cbDepartamento = nullptr;
    QTableWidget* gridVendedores = nullptr;
    QTableWidget* gridCfops = nullptr;
    QRadioButton* rbDetalhado = nullptr;
    QRadioButton* rbResumido = nullptr;
    QRadioButton* rbAgrupar[4] = {};   // Vendedor, Cliente, Saídas, Tipo Saída
    QRadioButton* rbTipoSaida[4] = {}; // Todos, Venda, Bonificação, Troca
    QComboBox* cbClassificacao = nullptr;
    QComboBox* cbOrdenacao = nullptr;
    QCheckBox* chkOcultarCustos = nullptr;
    QCheckBox* chkFinanceiro = nullptr; // three states
    QCheckBox* chkDFeAutorizado = nullptr;
    QCheckBox* chkDFeCancelado = nullptr;
    QCheckBox* chkDFeEmitido = nullptr; // three states
    QCheckBox* chkVinculoItemServico = nullptr;
    QCheckBox* chkOcultarAvulsos = nullptr;
    QCheckBox* chkOcultarServicos = nullptr;
    QPushButton* btnRelatorio = nullptr;

    talvex::reports::FiltroVendaPer Filtro() const;
    void CarregarListas();
    void btnRelatorioClick();

    static inline std::function<void(talvex::reports::TfrmRelVendaPer&, talvex::report::Report&)>
        OnVisualizar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    talvex::reports::EntradasImpresso m_entradas;
    bool m_mostrada = false;
};
