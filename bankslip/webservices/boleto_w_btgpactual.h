#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONArray;
class TRUVeJSONObject;

// BTG Pactual's collection API: every request names the beneficiary's account (Convenio) in "accountId";
// a slip is addressed by the bank's id of it (the title's NossoNumeroCorrespondente). The token parameters
// travel in the body alone, without a client secret.
class TBoletoW_BTGPactual : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_BTGPactual(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_BTGPactual"); }

protected:
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;
    void DefinirParamOAuth() override;

private:
    QString conta() const;
    QString boletoDaConta() const;
    QString corpoRegistro() const;
    QString corpoAlteracao() const;
    void juros(TRUVeJSONObject& json) const;
    void descontos(TRUVeJSONArray& lista) const;

    QString FCaminho;
};

class TRetornoEnvio_BTGPactual : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_BTGPactual"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParBTGPactual(TBoletoWS* ws);
} // namespace talvex::bankslip::ws
