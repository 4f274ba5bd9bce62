#pragma once

// The family's reader for the cities that add the IBS/CBS group at the end of InfNfse: the group is read
// into the NFS-e's own values, after everything the family reads.

#include "fiscal/nfse/nfse_r_abrasf2.h"

namespace talvex::nfse {

class TNFSeR_ABRASFv2IBSCBS : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerInfNfse(No ANode) override;
};

} // namespace talvex::nfse
