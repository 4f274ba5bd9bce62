#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Banrisul's collection API: registration, write-off and the queries, the beneficiary named in the
// "bergs-beneficiario" header. Production goes to the production host (the settings' production slot); the
// homologation and sandbox environments both go to the bank's development host (the sandbox slot), the letter
// "T" telling the bank it is a test.
class TBoletoW_Banrisul : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Banrisul(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Banrisul"); }

protected:
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    void DefinirParamOAuth() override;

private:
    QString numeroTitulo();
    QString letraAmbiente() const;
    QString parametrosConsulta();
    void corpoRegistro(TRUVeJSONObject& json);
};

class TRetornoEnvio_Banrisul : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Banrisul"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
    // A number left-filled with "0" to 10 characters (its first 10 when longer); empty stays empty.
    static QString TrataNossoNumero(const QString& numero);
};

namespace talvex::bankslip::ws {
ParCriado CriarParBanrisul(TBoletoWS* ws);
} // namespace talvex::bankslip::ws
