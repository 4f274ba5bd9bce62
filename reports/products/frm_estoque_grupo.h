#pragma once

#include "reports/impresso.h"
#include "reports/products/rel_estoque.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "REstoque": the period of purchases and sales, the product groups (several may be selected, none for
// all), the order and the stock choices, and the button that runs the stock or the retroactive report.
class TfrmEstoqueGrupo : public QWidget {
    Q_OBJECT
public:
    // On the connection, company row and ini file it is handed (the program's, by the menu).
    explicit TfrmEstoqueGrupo(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QDateEdit* dtInicial = nullptr;
    QDateEdit* dtFinal = nullptr;
    QTableWidget* gridGrupos = nullptr; // column "Grupo", key CODGRUPO in the item's data
    QRadioButton* rbAlfabetica = nullptr;
    QRadioButton* rbCodigo = nullptr;
    QCheckBox* chkOcultarCustos = nullptr;
    QCheckBox* chkSomenteEstoque = nullptr;
    QCheckBox* chkEstoqueMinimo = nullptr;
    QCheckBox* chkRetroativo = nullptr;
    QCheckBox* chkContabil = nullptr;
    QPushButton* btnGerar = nullptr;

    // What the controls hold now, the selected groups in the grid's order.
    talvex::reports::FiltroEstoque Filtro() const;
    // Reads the groups by description; the screen does it when shown.
    void CarregarGrupos();
    void btnGerarClick();

    // Where the built printouts go; the preview on the data module by default.
    static inline std::function<void(talvex::reports::Tfrmrelestoque&, talvex::report::Report&)> OnVisualizar;
    static inline std::function<void(talvex::reports::Tfrmrelestoqueretroativo&, talvex::report::Report&)>
        OnVisualizarRetroativo;

protected:
    void showEvent(QShowEvent* event) override;

private:
    talvex::reports::EntradasImpresso m_entradas;
};
