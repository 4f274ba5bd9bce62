#pragma once

#include "services/parcelas_dialogos.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Dados da Parcela": due date, amount, payment type and description of one service-order instalment. The
// focus starts on "Vencimento:"; leaving "Descrição do Recebimento:" confirms, "&Cancelar" or Esc cancels,
// closing the window keeps what was typed without either. The values typed go back into the instalment
// however it was left; an amount not touched keeps all its decimals. A due date or an amount that cannot
// be read keeps the dialog open with a message, unless it is cancelled.
class TfrmAltVctoPrestServ : public QDialog {
    Q_OBJECT
public:
    TfrmAltVctoPrestServ(talvex::services::ParcelaEmEdicao& parcela, QWidget* parent = nullptr);
    ~TfrmAltVctoPrestServ() override;

    // The dialog over the instalment, modal, centred on the owner's window.
    static talvex::services::FechamentoParcela Mostrar(QWidget* dono,
                                                       talvex::services::ParcelaEmEdicao& parcela);

    talvex::services::FechamentoParcela Fechamento() const { return m_fechamento; }

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    QComboBox* DBComboBox1 = nullptr;
    QPushButton* BitBtnCancelar = nullptr;

    void BitBtnCancelarClick();
    void DBEdit4Exit();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void devolver();
    // The due date and the amount as typed; false when the box holds what is no date or no amount.
    bool lerVcto(QDate& vcto) const;
    bool lerValor(Currency& valor) const;
    // Both readable, or the first that is not said with the focus on it.
    bool conferir();
    talvex::services::ParcelaEmEdicao& m_parcela;
    talvex::services::FechamentoParcela m_fechamento = talvex::services::FechamentoParcela::Fechada;
    bool m_fechando = false;
};

// "Finaliza Serviço": the closing date ("Data de finalização:", empty for today) and "FINALIZADO" or
// "CANCELADO", confirmed with "&Finalizar...".
class TfrmFinalizaServ : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFinalizaServ(QWidget* parent = nullptr);
    ~TfrmFinalizaServ() override;

    // Modal, centred on the owner's window; nothing when it was closed without a confirmed choice.
    static std::optional<talvex::services::EscolhaFinalizacao> Escolher(QWidget* dono);

    // The confirmed choice (after "&Finalizar..." closed the dialog).
    const std::optional<talvex::services::EscolhaFinalizacao>& Escolha() const { return m_escolha; }

    QLineEdit* MaskEdit1 = nullptr;
    QRadioButton *rbFinalizado = nullptr, *rbCancelado = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString opcao() const;
    std::optional<talvex::services::EscolhaFinalizacao> m_escolha;
};

namespace talvex::services {
// Puts both dialogs behind their hooks; the program calls it at start.
void InstalarDialogosParcelas();
} // namespace talvex::services
