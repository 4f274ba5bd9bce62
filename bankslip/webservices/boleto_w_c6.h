#pragma once

#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_rest_json.h"

class TRUVeJSONObject;

// C6's collection API: the bank numbers the slip and gives it an id of its own, which every later request
// names (the title's NossoNumeroCorrespondente). Every request carries the partner identifier the bank gave
// the program (the setting "PartnerSoftwareName").
class TBoletoW_C6 : public TBoletoWSRESTJSON {
public:
    explicit TBoletoW_C6(TBoletoWS* ABoletoWS);
    QString ClassName() const override { return QStringLiteral("TBoletoW_C6"); }

protected:
    void DefinirURL() override;
    void GerarHeader() override;
    void GerarDados() override;
    void DefinirParamOAuth() override;

private:
    void conferirRegistro();
    void corpoRegistro(TRUVeJSONObject& json) const;
    void corpoAlteracao(TRUVeJSONObject& json) const;
};

class TRetornoEnvio_C6 : public TRetornoEnvioRESTJSON {
public:
    using TRetornoEnvioRESTJSON::TRetornoEnvioRESTJSON;
    QString ClassName() const override { return QStringLiteral("TRetornoEnvio_C6"); }

    bool LerRetorno(TRUVeBoletoRetornoWS* ARetornoWS) override;
};

namespace talvex::bankslip::ws {
ParCriado CriarParC6(TBoletoWS* ws);

// The parts of a C6 typeable line.
enum class TLinhaDigitavelInfo {
    TLDNossoNumero,
    TLDCodigoCarteira,
    TLDIdentificacaoLayout,
    TLDCodigoCedente,
    TLDFatorVencimento,
    TLDValorDocumento
};
// One part of the line, counted over its digits; the amount as decimal text with "." ("150.5"). Empty when
// the line is too short to hold it.
QString LinhaDigitavelExplodeInfo(const QString& linha, TLinhaDigitavelInfo info);
} // namespace talvex::bankslip::ws
