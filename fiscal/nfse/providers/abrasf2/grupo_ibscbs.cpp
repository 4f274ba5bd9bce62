/*
 * Extends the family's writer and reader with the IBS/CBS group by running the inherited method
 * first and handling the group afterwards. That order puts the group last among the children
 * written, and a note without the group leaves the values already held untouched.
 */
#include "fiscal/nfse/providers/abrasf2/grupo_ibscbs.h"

#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"

namespace talvex::nfse {

TNFSeW_ABRASFv2::No TNFSeW_ABRASFv2IBSCBS::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    // Only when the note declares any tax-reform data: a recipient's name alone is enough.
    if (NFSe->IBSCBS.Informado())
        inf->AppendChild(GerarIBSCBS(NFSe->IBSCBS));
    return inf;
}

void TNFSeR_ABRASFv2IBSCBS::LerInfNfse(No ANode) {
    TNFSeR_ABRASFv2::LerInfNfse(ANode);
    // ANode is the parent of InfNfse, the same node the inherited reader receives.
    if (const No g = GrupoIBSCBS(ANode, campos::abrasf2::InfNfse::grupo))
        LerIBSCBSNFSe(g, NFSe->infNFSe.IBSCBS);
}

TNFSeR_ABRASFv2::No TNFSeR_ABRASFv2IBSCBS::GrupoIBSCBS(No ANode,
                                                       const talvex::dfe::GrupoDescrito& AGrupo) const {
    return leitura_abrasf::filho(leitura_abrasf::filho(ANode, AGrupo), campos::IBSCBS::grupo);
}

} // namespace talvex::nfse
