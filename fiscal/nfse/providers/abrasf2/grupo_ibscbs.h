#pragma once

// The family's writer and reader for the cities that take the IBS/CBS group with the ABRASF messages: the
// writer adds the group at the end of InfDeclaracaoPrestacaoServico when the note declares any tax-reform
// data; the reader reads the group at the end of InfNfse into the NFS-e's own values, after everything the
// family reads.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"

namespace talvex::dfe {
struct GrupoDescrito;
} // namespace talvex::dfe

namespace talvex::nfse {

class TNFSeW_ABRASFv2IBSCBS : public TNFSeW_ABRASFv2 {
public:
    using TNFSeW_ABRASFv2::TNFSeW_ABRASFv2;
    No GerarInfDeclaracaoPrestacaoServico() override;
};

class TNFSeR_ABRASFv2IBSCBS : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerInfNfse(No ANode) override;

protected:
    // The IBS/CBS group inside the group AGrupo below ANode; none when either is missing.
    No GrupoIBSCBS(No ANode, const talvex::dfe::GrupoDescrito& AGrupo) const;
};

} // namespace talvex::nfse
