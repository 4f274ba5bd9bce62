#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Sicredi's older e-commerce collection service: each request carries a transaction key the service
// issues, at "/autenticacao", for the beneficiary's access token (the ClientID); a new key is asked for
// every request and kept nowhere.
class TBoletoW_Sicredi_APIECOMM : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Sicredi_APIECOMM(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Sicredi_APIECOMM"); }

    bool NovoTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken) override;

protected:
    void Authorization() override;
    void DefinirURL() override;
    void GerarDados() override;
    QString ObterTokenOAuth() override;

private:
    QString filtroConsulta() const;
    QString baseServico() const;
    void requisicaoInclui(TRUVeJSONObject& json) const;
    void requisicaoInstrucao(TRUVeJSONObject& json, bool baixa) const;
};

class TRetornoEnvio_Sicredi_APIECOMM : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Sicredi_APIECOMM"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParSicrediECOMM(TBoletoWS* ws);
// The letter Sicredi's e-commerce service takes for a document kind ("A" for one it does not know).
QString EspecieSicrediECOMM(const QString& especie);
// The title's number as both Sicredi services take it: the digits of its printed form.
QString NossoNumeroSicrediECOMM(TRUVeBoleto* boleto, TRUVeTitulo* titulo);
QString TipoJurosSicrediECOMM(const TRUVeTitulo* titulo);
QString SeuNumeroSicrediECOMM(const TRUVeTitulo* titulo);
} // namespace talvex::bankslip::ws
