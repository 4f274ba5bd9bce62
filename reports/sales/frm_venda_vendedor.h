#pragma once

#include "reports/sales/venda_vendedor.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace talvex::report {
class Report;
}
namespace talvex::reports {
class Impresso;
}

// "Relatório de Vendas por Vendedor": the period, department and sellers, the layout (products, a route
// seller's cash closing, the industrial or the domestic commission statement) and its options; the button
// runs the printout through the headless run.
class TfrmVendaVendedor : public QWidget {
    Q_OBJECT
public:
    // On the data module's work connection.
    explicit TfrmVendaVendedor(QWidget* parent = nullptr);

    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QComboBox* cbDepartamento = nullptr; // first row empty: every department
    QTableWidget* gridVendedores = nullptr;
    QCheckBox* chkCobrador = nullptr;
    QRadioButton* rbLayout[4] = {};
    QRadioButton* rbTipoPedido[4] = {};
    QCheckBox* chkNFEmitida = nullptr;    // three states
    QCheckBox* chkFinanceiro = nullptr;   // three states
    QCheckBox* chkOcultarPrazo = nullptr; // three states
    QCheckBox* chkDomesticaResumido = nullptr;
    QLineEdit* edtNomeVendedor = nullptr;
    QLineEdit* edtComissao = nullptr;
    QPushButton* BitBtn1 = nullptr; // "&Gerar Relatório"

    talvex::reports::FiltroVendaVendedor Filtro() const;
    // Opens the sellers and departments; the screen does it when first shown.
    void CarregarListas();
    void BitBtn1Click();

    // Where a built printout goes (its form and report); the preview by default.
    static inline std::function<void(talvex::reports::Impresso&, talvex::report::Report&)> OnVisualizar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void visualizar(talvex::reports::Impresso& impresso, talvex::report::Report& r, const QString& titulo);
    bool m_mostrada = false;
};
