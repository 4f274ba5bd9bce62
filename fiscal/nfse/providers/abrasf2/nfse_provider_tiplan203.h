#pragma once

// Tiplan on the ABRASF 2.03 layout, on the city's own web service: the ABRASF request form ("nfse:" +
// operation + "Request", header and message escaped) on the ABRASF namespace; at most three RPS per
// issue; the batch, the cancellation and each RPS of a single issue signed. The writer puts the ABRASF
// namespace on the declaration, the NBS code after the first municipal tax code, the PIS/COFINS situation
// and rates after the values and the IBS/CBS group after the additional information.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Tiplan203 : public TNFSeW_ABRASFv2 {
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;

protected:
    QString ObterNameSpaceInfDeclaracao() override;
    No GerarServico() override;
    No GerarValores() override;

private:
    No GerarIBSCBSTiplan();
};

using TNFSeR_Tiplan203 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceTiplan203 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderTiplan203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Tiplan203, TNFSeR_Tiplan203,
                                TRUVeNFSeXWebserviceTiplan203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // Held to the package, which predates the PIS/COFINS and IBS/CBS elements, on a copy without them.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
};

void registrarProvedorTiplan203(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
