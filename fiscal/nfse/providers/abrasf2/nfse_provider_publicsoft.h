#pragma once

// PublicSoft: the ABRASF 2.0x messages as bare XML posted to the city's address plus a fixed REST path per
// operation, authenticated by the headers "codigoCidade" (the issuer's WSSenha) and "token" (the token its
// GerarToken obtained with the issuer's WSChaveAcesso); "producao" in production.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The declaration's Id element always written.
class TNFSeW_PublicSoft203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_PublicSoft203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_PublicSoft203 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebservicePublicSoft203 : public TRUVeNFSeXWebserviceRest {
public:
    using TRUVeNFSeXWebserviceRest::TRUVeNFSeXWebserviceRest;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString GerarToken(const QString& ACabecalho, const QString& AMSG) override;

    // The token in a token answer as received (bare text, or the text of its "Mensagem"); empty when the
    // answer names an error ("erro" in any case) or holds none.
    static QString TokenDaResposta(const QString& ARetorno);

protected:
    const TTabelaCliente* Tabela() const override;
    void IncluirCabecalhoHttp() override;
    // An answer that is no XML becomes one message whose text is the answer.
    QString TratarXmlRetornado(const QString& aXML) override;
    QStringList SegredosDerivados() const override;

private:
    // While the token is requested: the header "token" carries the issuer's key.
    bool FSetHeaderTokenPrefeitura = false;
};

namespace providers {

class TRUVeNFSeProviderPublicSoft203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_PublicSoft203, TNFSeR_PublicSoft203,
                                TRUVeNFSeXWebservicePublicSoft203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

    // The REST path of the operation being prepared.
    const QString& Caminho() const { return FpPath; }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;

    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    // The batch's LoteRps carries only the version; a single note goes in its send element alone.
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse& Response) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse& Response) override;
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;

private:
    QString FpPath;
};

void registrarProvedorPublicSoft(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
