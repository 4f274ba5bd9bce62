#pragma once

#include "comm/email_documento.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace talvex::comm {

// "E-mail": the SMTP settings, subject, text and PDF folder of the active tab's kind of document, its
// addresses, and the send of its PDF.
class TfrmEmail : public QDialog {
    Q_OBJECT
public:
    TfrmEmail(TCustomIniFile& ini, TRUVeMail* mail, QWidget* parent = nullptr);
    ~TfrmEmail() override;

    TEmailDocumento Dados;
    // The recipient prompt ("Enviar Email", "Email de destino"); false when the operator cancels.
    std::function<bool(QString& destino)> PerguntarDestino;

    // Shows the settings of Dados.Config and the addresses.
    void MostrarConfig();
    TConfigEmailDocumento ConfigDaTela() const;
    bool Alterado() const { return !(ConfigDaTela() == Dados.Config); }
    // "Enviar e-&mail"; false when nothing was sent (cancelled or failed, the error shown).
    bool EnviarDaTela();

    QLineEdit *edtSmtpHost = nullptr, *edtSmtpPort = nullptr, *edtSmtpUser = nullptr, *edtSmtpPass = nullptr,
              *edtEmailAssunto = nullptr, *edtPathLogs = nullptr;
    QPlainTextEdit* mmEmailMsg = nullptr;
    QCheckBox *cbEmailSSL = nullptr, *cbEmailTLS = nullptr;
    QToolButton* sbtnPathSalvar = nullptr;
    QPushButton *btnSalvarConfig = nullptr, *BitBtnEMAIL = nullptr;
    QListWidget* ListBox1 = nullptr;

protected:
    void reject() override;

private:
    void salvar();
};

} // namespace talvex::comm
