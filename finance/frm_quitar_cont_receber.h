#pragma once

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tfrmcontreceber;

namespace talvex::finance {
class QuitacaoReceber;
}

// "Recebimento": settles the instalments selected on the receivables screen, in full or in part, by one
// means. Thin: the amounts, the checks and the writing are QuitacaoReceber's.
class TfrmQuitarContReceber : public QDialog {
    Q_OBJECT
public:
    explicit TfrmQuitarContReceber(Tfrmcontreceber& tela, QWidget* parent = nullptr);
    ~TfrmQuitarContReceber() override;

    std::unique_ptr<talvex::finance::QuitacaoReceber> Dados;

    QGroupBox* GroupTipoPagamento = nullptr;
    QButtonGroup* RadioGroupTipoPagamento = nullptr;
    QLineEdit *EditTotalParcelas = nullptr, *EditTotalMulta = nullptr, *EditTotalReceber = nullptr,
              *EditTotalDesconto = nullptr, *EditTotalAcrescimo = nullptr, *edTotalRecebido = nullptr,
              *MaskEditDataRecebimento = nullptr;
    QPlainTextEdit* mmObs = nullptr;
    QComboBox* DBLookupComboBox1 = nullptr;
    QCheckBox* CheckBoxCCUnico = nullptr;
    QPushButton *BitBtnCH = nullptr, *BitBtnCalculadora = nullptr, *BitBtnPagar = nullptr;

    // The split of an integrated receipt (written by the split dialog).
    void SetTotalDinheiro(double v);
    void SetTotalCheque(double v);
    void SetTotalCartaoDebito(double v);
    void SetTotalCartaoCredito(double v);

    void RadioGroupTipoPagamentoClick(int meio);
    // "&Cheques": the cheques received for the first instalment, when "CHEQUE" is chosen.
    void BitBtnCHClick();
    void BitBtnCalculadoraClick();
    // On leaving the discount or the surcharge; false when refused (the focus stays).
    bool EditTotalDescontoExit();
    bool edTotalRecebidoExit();
    void BitBtnPagarClick();
    void RestaurarValores();

    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Asks before leaving unsettled; true when the dialog may go (everything rolled back).
    bool podeSair();
    void mostrarValores();
    Tfrmcontreceber& m_tela;
    bool m_encerrado = false; // settled or given up: nothing left to roll back
};
