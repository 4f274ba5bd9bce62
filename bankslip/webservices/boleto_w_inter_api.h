#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// Inter's collection API in its two generations, chosen per call by the beneficiary's PIX flag: version 2
// addresses a slip by its nosso número, version 3 (slip with PIX) by the bank's request code, which the
// title keeps in NossoNumeroCorrespondente. A version 3 registration is the POST and then the GET of the
// slip it created.
class TBoletoW_Inter_API : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_Inter_API(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_Inter_API"); }

    bool Enviar() override;

protected:
    void DefinirURL() override;
    void GerarDados() override;
    void DefinirParamOAuth() override;

private:
    bool pix() const;
    QString consulta() const;
    void corpoRegistro(TRUVeJSONObject& json) const;
    void corpoAlteracao(TRUVeJSONObject& json) const;
};

class TRetornoEnvio_Inter_API : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_Inter_API"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
    bool LerListaRetorno() override;

private:
    bool pix() const;
    void lerTitulo(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r);
    void lerTituloPix(const TRUVeJSONObject* o, TRUVeBoletoRetornoWS* r);
};

namespace talvex::bankslip::ws {
ParCriado CriarParInterAPI(TBoletoWS* ws);
// The version 2 address of a title: its nosso número on 11 characters.
QString NumeroInter(const QString& nossoNumero);
} // namespace talvex::bankslip::ws
