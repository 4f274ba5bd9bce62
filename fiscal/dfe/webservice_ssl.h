#pragma once

// The certificate and transport object of a fiscal component: the settings mirror themselves into it, and
// web-service calls sign and send through it.

#include "fiscal/dfe/configuracoes.h"

#include <memory>

class TDFeSSL;

class TDFeSSLComponente : public DFeSSLMirror {
public:
    TDFeSSLComponente();
    ~TDFeSSLComponente() override;
    TDFeSSL& SSL() { return *FSSL; }

    void SetSSLCryptLib(TSSLCryptLib v) override;
    void SetSSLHttpLib(TSSLHttpLib v) override;
    void SetSSLXmlSignLib(TSSLXmlSignLib v) override;
    void SetURLPFX(const QString& v) override;
    void SetArquivoPFX(const QString& v) override;
    void SetDadosPFX(const QByteArray& v) override;
    void SetNumeroSerie(const QString& v) override;
    void SetSenha(const QByteArray& v) override;
    void SetProxyHost(const QString& v) override;
    void SetProxyPort(const QString& v) override;
    void SetProxyUser(const QString& v) override;
    void SetProxyPass(const QString& v) override;
    void SetTimeOut(int v) override;
    void SetTimeOutPorThread(bool v) override;
    void SetSSLType(TSSLType v) override;
    void SetNameSpaceURI(const QString& v) override;
    QString CertCNPJ() override;

private:
    std::unique_ptr<TDFeSSL> FSSL;
};
