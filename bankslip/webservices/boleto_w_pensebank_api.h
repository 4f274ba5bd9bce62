#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// PenseBank's collection API: a fixed bearer token (the beneficiary's ClientID, no token exchange) and the
// software house's CNPJ (KeyUser) in the registration body and in a header line of every request.
class TBoletoW_PenseBank_API : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_PenseBank_API(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_PenseBank_API"); }

protected:
    void Authorization() override;
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;

private:
    QString caminhoAlteracao() const;
    QString corpoRegistro() const;
    QString corpoAlteracao() const;
    QString corpoBaixa() const;
    QString corpoConsulta() const;
    void identificacao(TRUVeJSONObject& json) const;

    QString FCaminho;
};

class TRetornoEnvio_PenseBank_API : public TRetornoEnvioRESTJSON {
public:
    explicit TRetornoEnvio_PenseBank_API(TRUVeBoleto* ABoleto) : TRetornoEnvioRESTJSON(ABoleto) {
        FConsultaPorTitulo = true;
    }
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_PenseBank_API"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParPenseBank(TBoletoWS* ws);
// The bank's title-type code of a species: "CH" 1 … "PC" 22 (letter case counts), else the species read as
// a number (0 when it is none).
int TipoTituloPenseBank(const QString& especie);
} // namespace talvex::bankslip::ws
