#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCustomIniFile;
class TDataSet;

// What the gateway's /status answers, each member as text ("DESCONECTADO" when it sent no status).
struct TStatusWhatsApp {
    QString status, qrcode, numero, nome;
};

// The company's WhatsApp gateway: a program in the company network that answers plain HTTP with JSON and
// reads the attachments it is told about from the shared folder itself. One per login; the settings are
// read once, when it is made.
class TWhatsAppEnvio {
public:
    // Host of the gateway, its port ("9000" when empty) and the company's shared folder (PATH_FILES).
    TWhatsAppEnvio(const QString& ipServer, const QString& porta, const QString& pastaArquivos);
    // From the open company row (IP_SERVER_WPP, PATH_FILES; none open: no gateway) and the ini file
    // (WPP/Porta).
    static std::unique_ptr<TWhatsAppEnvio> DaEmpresa(TDataSet* empresa, TCustomIniFile* ini);

    QString GetIPServer() const { return m_ipServer; }
    QString GetPorta() const { return m_porta; }
    QString PastaArquivos() const { return m_pasta; }

    // The gateway answers /ping with 200 (false without settings, for a host outside the company network,
    // and on any transport error).
    bool GetServerOnline();
    // Sends one message. "GET_STATUS" as number asks whether the gateway's WhatsApp is connected and shows
    // nothing; any other number shows the result to the operator. Attachments ("|"-joined full paths) must
    // lie inside the company's folder.
    bool Enviar(const QString& ANumero, const QString& AMensagem, const QString& ANomeArquivo);
    // GET /status; false when it did not answer 200 with a JSON object. Raises EWhatsApp when the gateway
    // cannot be reached.
    bool LerStatus(TStatusWhatsApp& status);

    // Why the host may not be used: the gateway reads files by path over plain HTTP, so only loopback and
    // private network addresses qualify. Empty when it may.
    QString RecusaDoHost();
    // The file exists and lies inside the company's folder (links resolved).
    bool ArquivoPermitido(const QString& caminho) const;

    // Time-outs: the ping as a whole, and a send.
    int TempoLimitePingMs = 4000;
    int TempoLimiteEnvioMs = 30000;

private:
    QString url(const QString& caminho);
    QString m_ipServer, m_porta, m_pasta;
    QString m_endereco; // the checked address the requests go to
    bool m_verificado = false;
    QString m_recusa;
};

// The pairing QR code of /status: bare Base64 or a data URL (everything up to the first comma dropped),
// PNG or any image format Qt reads. Null when nothing is left or the bytes are no image.
QImage ImagemQrCode(const QString& qrcode);
