#pragma once

#include <QDialog>

class QLabel;
class QTimer;
class TWhatsAppEnvio;

// Whether the company's gateway is paired with a WhatsApp account, and the pairing QR code while it waits
// for one. Polls every 3 s while the gateway answers and no account with a number is paired.
class TFrmWhatsAppStatus : public QDialog {
    Q_OBJECT
public:
    // The client is the main window's; without one the gateway counts as off line.
    explicit TFrmWhatsAppStatus(QWidget* parent = nullptr, TWhatsAppEnvio* cliente = nullptr);

    QLabel* lblStatus = nullptr;
    QLabel* imgQrCode = nullptr;
    QLabel* whatsOff = nullptr;
    QLabel* whatsOn = nullptr;
    QLabel* lblNumero = nullptr;
    QLabel* lblNome = nullptr;
    QTimer* TimerStatus = nullptr;

    void TimerStatusTimer();
    void ExibirQrCode(const QString& qrcode);

private:
    TWhatsAppEnvio* m_cliente;
};
