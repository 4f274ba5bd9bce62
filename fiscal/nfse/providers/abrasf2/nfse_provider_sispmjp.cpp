/*
 * Decides for each RPS whether ValorIss is written, then lets the base writer build the XML.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_sispmjp.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

bool TNFSeW_SisPMJP202::GerarXml() {
    if (NFSe) {
        const TnfseRegimeEspecialTributacao r = NFSe->RegimeEspecialTributacao;
        const bool micro = r == TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
        const bool pequena = r == TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP;
        const bool simples = NFSe->OptanteSimplesNacional == TnfseSimNao::snSim;
        // Both outcomes are assigned because the setting survives from note to note; a small
        // company inside the Simples gets -1.
        NrOcorrValorIss = micro || (pequena && !simples) ? 1 : -1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace talvex::nfse
