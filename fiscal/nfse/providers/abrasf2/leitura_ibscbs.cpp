/*
 * Runs the family's reading of InfNfse, then looks for the IBS/CBS group directly inside that
 * element and reads it into the note when it is there.
 */
#include "fiscal/nfse/providers/abrasf2/leitura_ibscbs.h"

#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"

namespace talvex::nfse {

void TNFSeR_ABRASFv2IBSCBS::LerInfNfse(No ANode) {
    TNFSeR_ABRASFv2::LerInfNfse(ANode);
    namespace la = leitura_abrasf;
    const No inf = la::filho(ANode, campos::abrasf2::InfNfse::grupo);
    if (const No g = la::filho(inf, campos::IBSCBS::grupo))
        LerIBSCBSNFSe(g, NFSe->infNFSe.IBSCBS);
}

} // namespace talvex::nfse
