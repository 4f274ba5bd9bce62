#pragma once

#include "reports/finance/rel_mov_per.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

// "Relatório Pagamentos e Recebimentos": the period of the cash flow and the button that prints it.
class Tfrmmovper : public QWidget {
    Q_OBJECT
public:
    // The printout runs on the connection, company row and ini file it is given.
    explicit Tfrmmovper(talvex::reports::EntradasImpresso entradas, QWidget* parent = nullptr);

    QLineEdit* edtDataInicial = nullptr;
    QLineEdit* edtDataFinal = nullptr;
    QPushButton* btnGerar = nullptr;

    talvex::reports::FiltroMovPer Filtro() const;
    void btnGerarClick();

    // The application title, set by the program: receptions print in the Talvex edition only.
    static inline QString Edicao = QStringLiteral("Talvex");
    // Where the built printout goes; its preview by default.
    static inline std::function<void(talvex::reports::TfrmRelMovPer&, talvex::report::Report&)> OnVisualizar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    talvex::reports::EntradasImpresso m_entradas;
    bool m_mostrado = false;
};
