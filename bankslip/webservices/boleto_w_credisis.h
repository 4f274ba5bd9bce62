#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_soap.h"

// CrediSIS's SOAP service, production only and registration only: the beneficiary's access token and
// agreement travel in the SOAP header.
class TBoletoW_Credisis : public TBoletoWSSOAP {
public:
    using TBoletoWSSOAP::TBoletoWSSOAP;
    QString ClassName() const override { return QStringLiteral("TBoletoW_Credisis"); }

protected:
    void DefinirSoapEnvelopeAtributtes(QString& AAtributos) override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void RootElement() override;
    void GerarHeader() override {}
    void GerarDados() override;
    void DefinirEnvelopeSoap() override;
};

class TRetornoEnvio_Credisis : public TRetornoEnvioSOAP {
public:
    using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Credisis"); }
    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;

protected:
    QString NossoNumeroEsperado() const override;
};

namespace talvex::bankslip::ws {
// "097", the check digit, the agency in 4, the agreement in 6 and the title's number in 6 characters.
QString NossoNumeroCredisis(const QString& agencia, const QString& convenio, const QString& nossoNumero);
} // namespace talvex::bankslip::ws
