#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TUtils;

// The send dialog: the operator checks the number, the text and the attachments before a document goes by
// WhatsApp. The caller fills the inputs, shows it modally and reads the outputs after OK.
class TFrmWhatsAppEnvio : public QDialog {
    Q_OBJECT
public:
    explicit TFrmWhatsAppEnvio(QWidget* parent = nullptr);
    ~TFrmWhatsAppEnvio() override;

    QString NumeroCelular; // in: proposed; out: digits only
    QString Mensagem;
    QStringList Anexos; // in: full paths offered
    QString AnexosPipe; // out: the ticked paths joined by "|"
    // The company's folder (PATH_FILES): only files inside it are offered, since the gateway reads them
    // there.
    QString PastaArquivos;

    QLabel* lblOrigem = nullptr;
    QLabel* lblAviso = nullptr;
    QLineEdit* edtNumeroCelular = nullptr;
    QPlainTextEdit* mmMsg = nullptr;
    QListWidget* lvAnexos = nullptr;
    QPushButton* spbEnviar = nullptr;
    QPushButton* spbCancelar = nullptr;

    void CarregarAnexos();
    void spbEnviarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::unique_ptr<TUtils> FUtils;
    bool m_carregado = false;
};
