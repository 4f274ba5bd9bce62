#pragma once

#include "finance/consultas_quitacao.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TfrmQuitarContReceber;

namespace talvex::finance {
class QuitacaoPagar;
}

// "Informe os Valores": splits one receipt over cash, cheques and cards. It only collects the parts into the
// settling dialog; the settlement posts them.
class TfrmRecIntegrado : public QDialog {
    Q_OBJECT
public:
    TfrmRecIntegrado(const talvex::finance::ConsultasQuitacao& dados, const QString& usuario,
                     TfrmQuitarContReceber* quitar, QWidget* parent = nullptr);

    QLineEdit *EditDinheiro = nullptr, *EditCheque = nullptr, *EditCC = nullptr, *EditCD = nullptr;
    QPushButton* BitBtnPagar = nullptr;

    void FormShow();
    // Checks the four parts in order and hands them to the settling dialog. False when a part is refused:
    // its message is shown, the focus stays on it and the settling dialog keeps what it had.
    bool AtualizarValores();
    // "&Cheques": the received cheques of the settlement; the cheque part follows what they add up to.
    void BitBtnPagarClick();

protected:
    void showEvent(QShowEvent* e) override;
    // Every way out (frame, Esc) hands the total over.
    void done(int r) override;

private:
    talvex::finance::ConsultasQuitacao m_dados;
    QString m_usuario;
    TfrmQuitarContReceber* m_quitar;
    bool m_conferindo = false;
};

// "Pagamento Integrado": the cash and card parts of a payment typed on its instalment; the cheques handed
// over are saved in their own dialog and are already in the paid value.
class TfrmPagIntegrado : public QDialog {
    Q_OBJECT
public:
    TfrmPagIntegrado(const talvex::finance::ConsultasQuitacao& dados, const QString& usuario,
                     talvex::finance::QuitacaoPagar& quitacao, QWidget* parent = nullptr);

    QLineEdit *DBEdit2 = nullptr, *DBEdit4 = nullptr, *DBEdit1 = nullptr, *DBEdit3 = nullptr,
              *DBEdit5 = nullptr, *DBEdit6 = nullptr;
    QPushButton* BitBtnPagar = nullptr;

    // "&Inserir Cheque...": the issued cheques of the instalment.
    void BitBtnPagarClick();
    // Takes the typed parts into the instalment and adds them to its paid value. False when a part is no
    // amount: its message is shown, the focus stays on it and nothing changes.
    bool FormClose();

protected:
    // Every way out (frame, Esc) goes through FormClose; a refused part keeps the dialog open.
    void done(int r) override;

private:
    void mostrar();
    talvex::finance::ConsultasQuitacao m_dados;
    QString m_usuario;
    talvex::finance::QuitacaoPagar& m_q;
};
