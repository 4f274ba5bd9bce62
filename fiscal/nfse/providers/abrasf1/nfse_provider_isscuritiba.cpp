/*
 * Runs the inherited check of required keys, then also demands the city's XML namespace.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_isscuritiba.h"

namespace talvex::nfse::providers {

void TRUVeNFSeProviderISSCuritiba::VerificarChavesRequeridas(TNFSeWebserviceResponse& R) {
    TProvedorMunicipal::VerificarChavesRequeridas(R);
    ExigirXMLNameSpaceDaCidade(R);
}

} // namespace talvex::nfse::providers
