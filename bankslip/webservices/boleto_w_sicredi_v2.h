#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Sicredi's partner collection API: a password-grant token and the beneficiary's API key on every call;
// changes go to one sub-resource each, and the settled titles of a day come page by page.
class TBoletoW_Sicredi_APIV2 : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Sicredi_APIV2(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Sicredi_APIV2"); }

protected:
    void DefinirContentType() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;
    void DefinirParamOAuth() override;

private:
    QString codigoBeneficiario() const;
    void requisicaoInclui(TRUVeJSONObject& json) const;
    void requisicaoAltera(TRUVeJSONObject& json) const;
};

class TRetornoEnvio_Sicredi_APIV2 : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Sicredi_APIV2"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParSicrediV2(TBoletoWS* ws);
// The bank's number read back as the title's own: of a 9-character number, characters 4 to 8 (4 to 9 when
// the whole number is read) without leading zeros; empty for any other length.
QString CorrespondenteSicrediV2(const QString& nossoNumero, bool completo);
} // namespace talvex::bankslip::ws
