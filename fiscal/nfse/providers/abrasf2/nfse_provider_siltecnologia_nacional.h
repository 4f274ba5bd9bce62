#pragma once

// SilTecnologia's own API: the signed national NFS-e and the national event request, each as CDATA inside
// the system's SOAP operations; the queries the city names under "ServicosPadraoNacional" go to the national
// API.

#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <functional>

namespace talvex::nfse {

// The note goes as the national NFS-e document, with its IBS/CBS group and without tpAmb.
class TNFSeW_SilTecnologiaAPIPropria : public TNFSeW_PadraoNacional {
public:
    explicit TNFSeW_SilTecnologiaAPIPropria(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
};

// The INI's issuer is also the note's Emitente.
class TNFSeR_SilTecnologiaAPIPropria : public TNFSeR_PadraoNacional {
public:
    using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
    void LerIniEmitente(TCustomIniFile& AINIRec) override;
};

class TRUVeNFSeXWebserviceSilTecnologiaAPIPropria
    : public providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceSoap11> {
public:
    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;
    QString EnviarEvento(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderSilTecnologiaAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_SilTecnologiaAPIPropria,
                                TNFSeR_SilTecnologiaAPIPropria, TRUVeNFSeXWebserviceSilTecnologiaAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;

private:
    // The answer parsed inside the guard, its messages read (a bare "return" text is "X201"); ALeitura gets
    // the root.
    void LerRetornoXml(TNFSeWebserviceResponse& Response,
                       const std::function<void(const TRUVeXmlNode*)>& ALeitura);
};

void registrarProvedorSilTecnologiaAPIPropria(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
