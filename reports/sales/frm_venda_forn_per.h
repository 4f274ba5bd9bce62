#pragma once

#include "reports/impresso.h"
#include "reports/sales/rel_venda_forn_per.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// "Relatório de Vendas por Fornecedor e Período": the period, one supplier or all, and the button that runs
// the printout.
class Tfrmvendafornper : public QWidget {
    Q_OBJECT
public:
    // On the connection, company row and ini file it is handed (the program's, by the menu).
    explicit Tfrmvendafornper(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QLineEdit* edtDataInicial = nullptr;
    QLineEdit* edtDataFinal = nullptr;
    QComboBox* cbFornecedor = nullptr; // by trade name, key CODFORN
    QCheckBox* chkGeral = nullptr;
    QPushButton* btnGerar = nullptr;

    // What the boxes hold now.
    talvex::reports::FiltroVendaForn Filtro() const;
    // Opens the suppliers; the screen does it when shown.
    void CarregarFornecedores();
    void btnGerarClick();

    // Where the built printout goes; the preview on the data module by default.
    static inline std::function<void(talvex::reports::TfrmRelVendaFornPer&, talvex::report::Report&)>
        OnVisualizar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    talvex::reports::EntradasImpresso m_entradas;
};
