#pragma once

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace talvex::finance {
class FluxoCaixaPRC;
}

// "Fluxo de Caixa PRC": the year's actual receipts and payments, the typed plan and their difference. Thin:
// every query and rule is FluxoCaixaPRC's.
class TfrmFluxoCaixaPRC : public QWidget {
    Q_OBJECT
public:
    explicit TfrmFluxoCaixaPRC(QWidget* parent = nullptr);
    ~TfrmFluxoCaixaPRC() override;

    std::unique_ptr<talvex::finance::FluxoCaixaPRC> Dados;
    QLineEdit* Edit1 = nullptr;
    QTableWidget *sgRealizado = nullptr, *sgPrevisto = nullptr, *sgComparativo = nullptr;
    QPushButton *btnAlterar = nullptr, *btnSalvar = nullptr;

    void Edit1Exit();
    void btnAlterarClick();
    void btnSalvarClick();

private:
    int m_anoPlano = 0; // the year of the plan row in insert or edit; 0 in browse
};
