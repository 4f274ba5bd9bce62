/*
 * Appends the IBS/CBS group to the service declaration after the ABRASF base has built it, so the
 * group comes last, and only when the note has such data.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_isse.h"

#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

TNFSeW_ISSe201::No TNFSeW_ISSe201::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    if (NFSe->IBSCBS.Informado())
        inf->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return inf;
}

} // namespace talvex::nfse
