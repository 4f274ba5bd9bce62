/*
 * Declares the e-mail dialog, whose widgets are filled from Dados on construction and copied back
 * before a save or a send.
 */
#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace talvex::finance {
class TBoletoEmail;
class TCobrancaBancaria;
} // namespace talvex::finance

// "Boleto e-mail": mails the slips of the bank-slip screen's listed instalments. Thin: settings and the
// run are TBoletoEmail's.
class TfrmBoletoEmail : public QDialog {
    Q_OBJECT
public:
    TfrmBoletoEmail(talvex::finance::TCobrancaBancaria& tela, QWidget* parent = nullptr);
    // Declared here and defined in the source file, because TBoletoEmail is incomplete at this
    // point and the unique_ptr could not delete it.
    ~TfrmBoletoEmail() override;

    std::unique_ptr<talvex::finance::TBoletoEmail> Dados;

    QLineEdit* edtPathLogs = nullptr;
    QToolButton* sbtnPathSalvar = nullptr;
    QLineEdit* edtEmailAssunto = nullptr;
    QPlainTextEdit* mmEmailMsg = nullptr;
    QPlainTextEdit* mmEmailDeposito = nullptr;
    QPushButton* btnSalvarConfig = nullptr;
    QListWidget* ListBoxEmailBoleto = nullptr;
    QPushButton* BitBtnEMAIL = nullptr;
    QLabel* lblStatus = nullptr;

    void btnSalvarConfigClick();
    void sbtnPathSalvarClick();
    void BitBtnEMAILClick();

private:
    // paraDados copies widgets to Dados; mostrarEnderecos goes the other way, for the address list
    // only.
    void paraDados();
    void mostrarEnderecos();
};
