#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Banco do Brasil's collection API v2: registration, the alterations, write-off, PIX charge and the queries,
// with a client-credentials token and the developer key in the address.
class TBoletoW_BancoBrasil_API : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_BancoBrasil_API(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_BancoBrasil_API"); }

protected:
    // Nothing is sent, the token request included, before both addresses of the environment are known.
    void Authorization() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;

private:
    QString numeroTitulo();
    QString parametrosConsulta();
    void corpoRegistro(TRUVeJSONObject& json);
    void corpoAlteracao(TRUVeJSONObject& json);
    int diasProtesto();
};

class TRetornoEnvio_BancoBrasil_API : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_BancoBrasil_API"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
    // The bank's 20-character number: its last 10 characters without leading zeros; otherwise empty.
    static QString TrataNossoNumero(const QString& numero);
};

namespace talvex::bankslip::ws {
ParCriado CriarParBancoBrasilAPI(TBoletoWS* ws);
} // namespace talvex::bankslip::ws
