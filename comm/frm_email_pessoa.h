#pragma once

#include "comm/email_pessoa.h"

#include <QDialog>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTextEdit;
class QPushButton;
class QToolButton;

namespace talvex::comm {

class TFrmAuthenticateOAuth;

// "Gerenciador de E-mail": the template (an HTML file or text typed in the editor) mailed to each selected
// person of the people register, with the screen's SMTP settings or the origin's OAuth2 authorisation.
class TFrmEmailPessoa : public QDialog {
    Q_OBJECT
public:
    // linhas: the selected rows of the people list, in selection order.
    TFrmEmailPessoa(TCustomIniFile& ini, QList<QVariantMap> linhas, QWidget* parent = nullptr);
    ~TFrmEmailPessoa() override;

    std::unique_ptr<TFrmAuthenticateOAuth> FrmOAuth;
    std::unique_ptr<TEmailPessoa> Dados;
    // Messages of the screen (tests replace them).
    std::function<void(const QString&)> OnMensagem;

    void CarregarConfiguracoes();
    TConfigEmailPessoa ConfigDaTela() const;
    bool Alterado() const;
    // "Enviar e-mail": true when every message went.
    bool EnviarEmails();
    void ConverterParaHTML();
    void AbrirRtf(const QString& arquivo);
    void SalvarRtf(const QString& arquivo);
    void AtualizarBotoes();

    QLineEdit *edtSmtpHost = nullptr, *edtSmtpPort = nullptr, *edtSmtpUser = nullptr, *edtSmtpPass = nullptr,
              *edtEmailAssunto = nullptr, *edtHTML = nullptr;
    QCheckBox *cbEmailSSL = nullptr, *cbEmailTLS = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    QToolButton *sbHTML = nullptr, *btnNegrito = nullptr, *btnItalico = nullptr, *btnSublinhado = nullptr,
                *btnEsquerda = nullptr, *btnCentro = nullptr, *btnDireita = nullptr;
    QComboBox *ComboBoxFonteTipo = nullptr, *ComboBoxFonteTam = nullptr, *ColorBox1 = nullptr;
    QPushButton *btnAuthenticate = nullptr, *btnSalvarConfig = nullptr, *BitBtnEMAIL = nullptr,
                *BitBtnConvHTML = nullptr;

protected:
    void reject() override;

private:
    QWidget* criarBarra();
    void carregarModelo(const QString& arquivo);
    void salvar();

    TCustomIniFile& m_ini;
    QList<QVariantMap> m_linhas;
    QString m_textoCarregado;
};

} // namespace talvex::comm
