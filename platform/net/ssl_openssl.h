#pragma once

#include "platform/net/ssl.h"

// Certificate back-end over OpenSSL: software certificates from PKCS#12 data, digests and RSA signatures.
class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL* ADFeSSL);
    ~TDFeOpenSSL() override;

    QString ClassName() const override { return QStringLiteral("TDFeOpenSSL"); }

    TCertContext GetCertContextWinApi() override;
    void CarregarCertificadoDeDadosPFX() override;
    void Clear() override;
    QString Versao() override;
    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, bool Assina = false) override;
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash,
                     bool Assinado = false) override;
    void DescarregarCertificado() override;
    bool CarregarCertificadoPublico(const QByteArray& DadosX509Base64) override;

    QString OpenSSLVersion();
    bool OpenSSLOldVersion();

    // The certificate (with its key) as loaded.
    const TCertContext& Certificado() const { return FCert; }

    // Helpers of the record, shared with the tests of the date and extension rules.
    static QDateTime LerDataASN1(const QByteArray& asn1Text, int anoAtual);
    static QString CNPJDeExtensoes(const QList<QByteArray>& extensionValues);
    // The version read from the library's number (0x1010117F reads 01.01.01.17F) or, for 0, from its text.
    static QString VersaoDe(unsigned long number, const QString& text);
    static bool VersaoAntiga(const QString& version);

private:
    void PreencherDadosCertificado();

    TCertContext FCert;
    TCertContext FCertContextWinApi;
    QString FVersion;
    bool FOldVersion = false;
};
