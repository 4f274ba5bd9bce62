#pragma once

#include "reports/impresso.h"
#include "reports/sales/rel_compra_per.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// "Relatório de Compras por Período": the period, supplier, department and buyers (any number, none for
// all), the layout and the cost, financial and invoice choices.
class Tfrmcompraper : public QWidget {
    Q_OBJECT
public:
    // On the connection, company row and ini file it is handed (the program's, by the menu).
    explicit Tfrmcompraper(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QComboBox* cbFornecedor = nullptr; // first row empty: every supplier; Ctrl+L returns to it
    QComboBox* cbDepartamento = nullptr;
    QListWidget* lstCompradores = nullptr;
    QRadioButton* rbDetalhado = nullptr;
    QRadioButton* rbResumido = nullptr;
    QCheckBox* chkOcultarCustos = nullptr;
    QCheckBox* chkFinanceiro = nullptr;
    QCheckBox* chkNF = nullptr;
    QPushButton* btnRelatorio = nullptr;

    talvex::reports::FiltroCompraPer Filtro() const;
    void CarregarListas();
    void btnRelatorioClick();

    static inline std::function<void(talvex::reports::TfrmRelCompraPer&, talvex::report::Report&)>
        OnVisualizar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    talvex::reports::EntradasImpresso m_entradas;
};
