#pragma once

#include "reports/finance/balanco.h"

#include <QWidget>
#include <array>

class QBarSet;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QValueAxis;

// "Balanço": the balance of the period chosen, with a bar chart of received, sold, paid and bought.
class Tfrmgrafico : public QWidget {
    Q_OBJECT
public:
    // On the data module's work connection.
    explicit Tfrmgrafico(QWidget* parent = nullptr);

    QDateTimeEdit* dtInicial = nullptr;
    QDateTimeEdit* dtFinal = nullptr;
    QCheckBox* chkIgnorar = nullptr;
    QPushButton* btnCalcular = nullptr;
    QTableWidget* gridContas = nullptr;
    // The bars "Receitas", "Vendas", "Despesas", "Compras".
    std::array<QBarSet*, 4> Barras{};
    double ValorBarra(size_t i) const;

    void btnCalcularClick();
    // The box under a caption ("Total Pago:" …); the first of that caption within the group title given.
    QLineEdit* Caixa(const QString& grupo, const QString& legenda) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostrar(const talvex::reports::BalancoFinanceiro& b);

    // The value axis the bars stand on: its range follows the values shown.
    QValueAxis* m_eixo = nullptr;
};
