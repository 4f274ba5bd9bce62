#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_soap.h"

// Santander's SOAP services, production only: the ticket service (tpTicket, empty body) and the collection
// service that registers a slip quoting the ticket (tpInclui). Other operations are refused.
class TBoletoW_Santander : public TBoletoWSSOAP {
public:
    using TBoletoWSSOAP::TBoletoWSSOAP;
    QString ClassName() const override { return QStringLiteral("TBoletoW_Santander"); }

protected:
    void DefinirSoapEnvelopeAtributtes(QString& AAtributos) override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void RootElement() override;
    void GerarHeader() override {}
    void GerarDados() override;
    void DefinirEnvelopeSoap() override;

private:
    QString atributos(const QString& chaveNamespace) const;
};

class TRetornoEnvio_Santander : public TRetornoEnvioSOAP {
public:
    using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Santander"); }
    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;

protected:
    QString NossoNumeroEsperado() const override;
};
