#pragma once

// eISS: the RPS of a batch sent together as {"Notas":[...]} of the city's "NotaFiscal" documents, the whole
// text in Base64, under a bearer token that the issuer's access key obtains first. Nothing else is offered:
// the batch is not queried afterwards. Stored notes are the JSON note of nfse_json_nota.h ("DadosNfse",
// "DadosNota") and the "NotaFiscal" document this program writes.

#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/proprio/nfse_json_nota.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// {"NotaFiscal":{...}}: every key always written, in the city's order, folded to ASCII.
class TNFSeW_eISS : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// "NotaFiscal" through the writer's own keys; the JSON note otherwise.
class TNFSeR_eISS : public TNFSeR_JsonNota {
public:
    explicit TNFSeR_eISS(IRUVeNFSeXProvider& AOwner) : TNFSeR_JsonNota(AOwner, {}) {}
    bool LerXml() override;
};

// The token request (no authorisation) and the batch under "Bearer " + the token obtained.
class TRUVeNFSeXWebserviceeISS : public TRUVeNFSeXWebserviceJsonNota {
public:
    TRUVeNFSeXWebserviceeISS(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL)
        : TRUVeNFSeXWebserviceJsonNota(AOwner, AMetodo, AURL), FpMetodo(AMetodo) {}

protected:
    const TTabelaCliente* Tabela() const override;
    void IncluirCabecalhoHttp() override;
    // The token being received, masked in the answer's own file.
    QStringList SegredosDerivados() const override;

private:
    RUVeNFSeXConversao::TMetodo FpMetodo;
};

namespace providers {

class TRUVeNFSeProvidereISS : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_eISS, TNFSeR_eISS,
                                                        TRUVeNFSeXWebserviceeISS> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // A token answer that is not JSON is the token itself, taken only in a token's form: one line of
    // printable characters, no markup, bounded. Empty when it is not one.
    static QString TokenDoTexto(const QString& ATexto);

protected:
    // Each RPS followed by one "," (the frame adjusts an RPS both as it is made and as it joins the batch).
    QString AjustarPrefixoRps(const QString& ARps) override {
        return ARps.endsWith(QLatin1Char(',')) ? ARps : ARps + QLatin1Char(',');
    }
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse& Response) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse& Response) override;

private:
    // A JSON answer's non-empty "message" as "X999"; an answer that does not parse as "X999" naming it.
    void LerMensagem(TNFSeWebserviceResponse& Response, const QString& ATexto);
};

void registrarProvedoreISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
