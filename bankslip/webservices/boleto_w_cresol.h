#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Cresol's collection API: a password-grant token where the program logs in with the API client's own
// identity (the protected settings ClientIDAplicacao and ClientSecretAplicacao the bank issues) and the
// beneficiary's user and password; the bank's id of each slip (NossoNumeroCorrespondente) names it later.
class TBoletoW_Cresol : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Cresol(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Cresol"); }

protected:
    void Authorization() override;
    void DefinirURL() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;
    void DefinirParamOAuth() override;

private:
    QString idBoleto() const;
    QString consulta() const;
    void corpoRegistro(TRUVeJSONObject& json) const;
};

class TRetornoEnvio_Cresol : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Cresol"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParCresol(TBoletoWS* ws);
// The title's own number, empty when it has none (all zeros): the bank then numbers the slip.
QString NossoNumeroCresol(TRUVeTitulo* titulo);
} // namespace talvex::bankslip::ws
