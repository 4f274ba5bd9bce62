#pragma once

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace talvex::finance {
class Transferencia;
}

// "Transferência": between two accounts, or (opened from the cash register) between the shown session and
// one account. Accepted when a transfer completed.
class TfrmFinanceiroTransferencia : public QDialog {
    Q_OBJECT
public:
    TfrmFinanceiroTransferencia(QWidget* parent, bool modoCaixa, int codMov = 0, int nCaixa = 0);
    ~TfrmFinanceiroTransferencia() override;

    std::unique_ptr<talvex::finance::Transferencia> Dados;
    QLabel *lblContaOrigem = nullptr, *lblContaDestino = nullptr;
    QComboBox *cbContaOrigem = nullptr, *cbContaDestino = nullptr;
    QLineEdit* edtValor = nullptr;
    QRadioButton *rbDebitoCaixa = nullptr, *rbCreditoCaixa = nullptr;
    QPushButton* btnTransf = nullptr;

    void btnTransfClick();
};
