#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

// Cora's invoice API over mutual TLS (the token request too): the bank numbers the slip and gives the invoice
// an id, which later requests name (the title's NossoNumeroCorrespondente). Amounts travel in cents.
class TBoletoW_Cora : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Cora(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Cora"); }

    void GerarRemessa(QString& ADados) override;
    bool Enviar() override;

protected:
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;
    void DefinirParamOAuth() override;

private:
    QString idFatura() const;
    QString consulta() const;
    QString corpoRegistro() const;

    QString FCaminho;
};

class TRetornoEnvio_Cora : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Cora"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParCora(TBoletoWS* ws);
// The key of one invoice request: the same beneficiary and body give the same key, so a title sent again
// after a lost answer is not issued twice, and a corrected title gets a key of its own.
QString ChaveIdempotenciaCora(const QString& beneficiario, const QString& corpo);
} // namespace talvex::bankslip::ws
