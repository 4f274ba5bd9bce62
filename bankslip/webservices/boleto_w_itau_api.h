#pragma once

#include "bankslip/ruve_tipo_ocorrencia.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Itaú's cash-management API (v2): registration with or without a PIX QR code, the changes by occurrence,
// write-off, the slip queries and the movement list, under a client-credentials token. The hosts of the five
// services are settings of the section TBoletoW_Itau_API (ApiProducao/ApiHomologacao/ApiSandBox for cash
// management, TokenProducao... for the token service, PixProducao..., ConsultaProducao... and
// MovimentoProducao... for the others); homologation uses the production host when its own is not set.
class TBoletoW_Itau_API : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Itau_API(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Itau_API"); }

    bool Enviar() override;

protected:
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;
    void DefinirParamOAuth() override;

private:
    QString idBeneficiario() const;
    QString idBoleto();
    // The path and query of the operation below its service's path; refuses what cannot be asked.
    QString montarRota();
    void corpoRegistro(TRUVeJSONObject& json);
    void dadoBoleto(TRUVeJSONObject& d);
    // The interest code the registration sends; set on the title only once the request went out.
    QString FCodigoMoraDerivado;
};

class TRetornoEnvio_Itau_API : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Itau_API"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;

private:
    bool LerListaPorSituacao(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r);
    void LerListaMovimentos(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r, bool pix);
};

namespace talvex::bankslip::ws {
ParCriado CriarParItauAPI(TBoletoWS* ws);
// The last segment of the slip's path for a change by that occurrence; null when the bank has no such change.
const char* SegmentoAlteracaoItau(TRUVeTipoOcorrencia tipo);
// The body of the title's change; refuses what the bank would not take.
void CorpoAlteracaoItau(TRUVeTitulo* t, TRUVeJSONObject& json);
// The status code of a slip's status text, and the description of a movement's status code.
QString CodigoSituacaoItau(const QString& situacao);
QString DescricaoSituacaoItau(const QString& codigo);
} // namespace talvex::bankslip::ws
