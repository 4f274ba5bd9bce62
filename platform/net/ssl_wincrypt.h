#pragma once

#include "platform/net/ssl.h"

namespace talvex::crypto {
class CertificateStore;
}

// Certificate back-end over the installation's certificate store: PKCS#12 files of the user's (or the
// machine's) store folder and the certificates of hardware tokens, whose PIN is handed once per load.
class TDFeWinCrypt : public TDFeSSLCryptClass {
public:
    explicit TDFeWinCrypt(TDFeSSL* ADFeSSL);
    ~TDFeWinCrypt() override;

    QString ClassName() const override { return QStringLiteral("TDFeWinCrypt"); }

    TCertContext GetCertContextWinApi() override;
    QByteArray GetCertPFXData() override;
    void CarregarCertificadoDeDadosPFX() override;
    void CarregarCertificadoDeNumeroSerie() override;
    void CarregarInfoCertificado() override;
    QString Versao() override;
    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina = false) override;
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash,
                     bool Assinado = false) override;
    void DescarregarCertificado() override;
    QString SelecionarCertificado() override;
    void LerCertificadosStore() override;
    bool CarregarCertificadoPublico(const QByteArray& DadosX509Base64) override;

    const TCertContext& Certificado() const { return FpCertContext; }

    // Serial numbers of the token certificates whose PIN was handed in this process, each followed by ",".
    static QString CertificadosA3ComPin();

private:
    void AbrirStore();
    void PreencherDadosCertificado(TDadosCertificado& ADadosCertificado, const TCertContext& ACertContext,
                                   bool LerTipo);
    // Hands the PIN to the token of the certificate; an empty PIN withdraws it.
    void SetCertPIN(const TCertContext& ACertContext, const QByteArray& APin, bool RaiseUnknown);
    QByteArray ExportCertStoreToPFXData(const TCertContext& ACertContext, const QByteArray& APass);
    // The private key of the certificate, asking the token's PIN when it was not handed yet.
    void ObterChavePrivada();

    TCertContext FpCertContext;
    std::unique_ptr<talvex::crypto::CertificateStore> FpStore;
    QByteArray FpPFXData;
};

// Opens PKCS#12 data as the platform certificate with its private key.
TCertContext PFXDataToCertContextWinApi(const QByteArray& AData, const QByteArray& APass);
// The text of a key-provider failure code.
QString MsgErroGetCryptProvider(quint32 ACode);
