#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Safra's collection gateway: registration and the list query, under a password-grant token; every request
// carries the correlation identifier the bank gave the program (the setting "CorrelationIDSafra").
class TBoletoW_Safra : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Safra(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Safra"); }

protected:
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    void DefinirParamOAuth() override;

private:
    QString parametrosConsulta() const;
    void corpoRegistro(TRUVeJSONObject& json);
};

class TRetornoEnvio_Safra : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Safra"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParSafra(TBoletoWS* ws);
// The title's number as the registration sends it.
QString NumeroSafra(TRUVeBoleto* boleto, TRUVeTitulo* titulo);
} // namespace talvex::bankslip::ws
