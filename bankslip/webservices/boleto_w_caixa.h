#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_soap.h"

// Caixa's SOAP service bus, production only: registration, change, write-off and the query of one slip,
// each carrying the bank's authentication hash of the slip's data.
class TBoletoW_Caixa : public TBoletoWSSOAP {
public:
    using TBoletoWSSOAP::TBoletoWSSOAP;
    QString ClassName() const override { return QStringLiteral("TBoletoW_Caixa"); }

    // The text the authentication hash is computed from, for the configured operation and the title.
    QString TextoHash() const;
    QString Hash() { return CalcularHash(TextoHash()); }

protected:
    void DefinirSoapEnvelopeAtributtes(QString& AAtributos) override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void RootElement() override;
    void GerarHeader() override;
    void GerarDados() override;
    void DefinirEnvelopeSoap() override;

private:
    void gerarTitulo();
};

class TRetornoEnvio_Caixa : public TRetornoEnvioSOAP {
public:
    using TRetornoEnvioSOAP::TRetornoEnvioSOAP;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Caixa"); }
    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;

protected:
    QString NossoNumeroEsperado() const override;

private:
    void lerTitulo(TRUVeBoletoRetornoWS& r, bool pix);
};

namespace talvex::bankslip::ws {
// "14" and the title's number in 15 characters (its first 15 when longer).
QString NossoNumeroCaixa(const QString& nossoNumero);
// The situation's code: "01" open, "07" written off by return, "13" by protest, "02" at the notary, "10"
// paid at the notary, "06" paid; empty for any other text.
QString CodigoSituacaoCaixa(const QString& situacao);
} // namespace talvex::bankslip::ws
