#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

#include <QStringList>

class TRUVeJSONObject;

// Santander's collection-management API (v2) under the workspace the bank gave the company (KeyUser):
// registration, the changes by occurrence, write-off, the list of settled slips and the detail query, which
// may ask up to three times (PIX, beneficiary code, settlement) and hands the reader every answer as one
// array. Hosts are settings of the section TBoletoW_Santander_API; homologation uses the production host
// when its own is not set.
class TBoletoW_Santander_API : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Santander_API(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Santander_API"); }

    bool Enviar() override;

protected:
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    void DefinirParamOAuth() override;

private:
    QString montarConsulta() const;
    QString caminho() const;
    void corpoRegistro(TRUVeJSONObject& json);
    void corpoAlteracao(TRUVeJSONObject& json);
};

class TRetornoEnvio_Santander_API : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Santander_API"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;

    // Why the answers of a detail query's requests could not be read, one a line, told by the writer.
    QStringList FFalhasRequisicoes;
};

namespace talvex::bankslip::ws {
ParCriado CriarParSantanderAPI(TBoletoWS* ws);
QString CodigoSituacaoSantander(const QString& situacao);
} // namespace talvex::bankslip::ws
