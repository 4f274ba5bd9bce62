#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_soap.h"

// Banco do Brasil's older registration service: one slip per SOAP call, authorised by an OAuth bearer token
// (so sent as a raw POST); registration only.
class TBoletoW_BancoBrasil : public TBoletoWSSOAP {
public:
    explicit TBoletoW_BancoBrasil(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_BancoBrasil"); }

protected:
    void DefinirSoapEnvelopeAtributtes(QString& AAtributos) override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void Authorization() override;
    void RootElement() override;
    void GerarHeader() override {}
    void GerarDados() override;
    void DefinirEnvelopeSoap() override;
};

class TRetornoEnvio_BancoBrasil : public TRetornoEnvioSOAP {
public:
    using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_BancoBrasil"); }
    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;

protected:
    QString NossoNumeroEsperado() const override;
};

namespace talvex::bankslip::ws {
// "000", the agreement in 7 and the nosso número in 10 characters: the title's number at the bank.
QString NumeroTituloClienteBB(const QString& convenio, const QString& nossoNumero);
} // namespace talvex::bankslip::ws
