#pragma once

#include "finance/frm_quitacao.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class Tfrmcontreceber;

namespace talvex::finance {
class QuitacaoReceber;
}

// "Recebimento": settles the instalments selected on the receivables screen, in full or in part, by one
// means. Thin: the amounts, the checks and the writing are QuitacaoReceber's.
class TfrmQuitarContReceber : public TfrmQuitacao {
    Q_OBJECT
public:
    explicit TfrmQuitarContReceber(Tfrmcontreceber& tela, QWidget* parent = nullptr);
    ~TfrmQuitarContReceber() override;

    std::unique_ptr<talvex::finance::QuitacaoReceber> Dados;

    QLineEdit *EditTotalParcelas = nullptr, *EditTotalMulta = nullptr, *EditTotalReceber = nullptr,
              *EditTotalDesconto = nullptr, *EditTotalAcrescimo = nullptr, *edTotalRecebido = nullptr,
              *MaskEditDataRecebimento = nullptr;
    QPlainTextEdit* mmObs = nullptr;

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

protected:
    void Desistir() override;

private:
    void mostrarValores();
    Tfrmcontreceber& m_tela;
};
