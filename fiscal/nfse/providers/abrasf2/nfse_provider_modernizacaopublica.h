#pragma once

// ModernizacaoPublica: ABRASF 2.02 cities over SOAP 1.1, header and message escaped in "def:{Op}" of the
// generic default namespace, the municipal errors as "Erro" items (ErroID, ErroMensagem, ErroSolucao); and,
// for cities on its own API, the national DPS and event sent as signed XML over REST with HTTP Basic
// authentication, at each method's own address.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The RPS carries its Id: "rps" + the number's digits + the series + the RPS type's code.
class TNFSeW_ModernizacaoPublica202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ModernizacaoPublica202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
};

using TNFSeR_ModernizacaoPublica202 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteModernizacao202();
using TRUVeNFSeXWebserviceModernizacaoPublica202 =
    TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteModernizacao202>;

using TNFSeW_ModernizacaoPublicaAPIPropria = TNFSeW_PadraoNacional;

using TNFSeR_ModernizacaoPublicaAPIPropria = TNFSeR_PadraoNacional;

// The national client with the issuer's login as HTTP Basic authentication; a refusal ("sucesso" false)
// or an answer that is no JSON becomes the API's answer object with the error "E9999" holding the city's
// text.
class TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;

    // "Basic " + Base64 of user ":" password, both in Windows-1252 whatever the locale.
    static QByteArray ValorBasic(const QString& AUsuario, const QString& ASenha);
    // The answer as the national reading gets it.
    static QString TratarRetornoModernizacao(const QString& ARetorno);

protected:
    void IncluirCabecalhoHttp() override;
    QString TratarXmlRetornado(const QString& aXML) override;
    QStringList SegredosDerivados() const override;
};

namespace providers {

class TRUVeNFSeProviderModernizacaoPublica202
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ModernizacaoPublica202,
                                TNFSeR_ModernizacaoPublica202, TRUVeNFSeXWebserviceModernizacaoPublica202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // The "Erro" children of the list (or of the node itself when it has no list), each an error.
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response, const QString& AListTag,
                             const QString& AMessageTag) override;
};

class TRUVeNFSeProviderModernizacaoPublicaAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_ModernizacaoPublicaAPIPropria,
                                TNFSeR_ModernizacaoPublicaAPIPropria,
                                TRUVeNFSeXWebserviceModernizacaoPublicaAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The DPS and the event request go as signed XML on one line, by POST; the rest as prepared.
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;
    // Besides the national groups, an "erro" member that is a plain text: its code, "mensagem" the text.
    void LerMensagensJson(const QJsonObject& AJson, TNFSeWebserviceResponse& Response,
                          const QString& AGrupo) override;

protected:
    // Each method's own address, without the national path.
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorModernizacaoPublica(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
