#pragma once

// The exclusive canonicalisation for the signatures made while it lives (a vendor that verifies only under
// it); the shared signer gets its mode back whatever happens.

#include "platform/net/ssl.h"

namespace talvex::nfse::abrasf {

class TC14NExclusiva {
public:
    explicit TC14NExclusiva(TDFeSSL& ASSL) : FSSL(ASSL), FAntes(ASSL.SSLC14NMode) {
        ASSL.SSLC14NMode = TSSLC14NMode::cmC14N_EXCLUSIVE;
    }
    ~TC14NExclusiva() { FSSL.SSLC14NMode = FAntes; }
    TC14NExclusiva(const TC14NExclusiva&) = delete;
    TC14NExclusiva& operator=(const TC14NExclusiva&) = delete;

private:
    TDFeSSL& FSSL;
    TSSLC14NMode FAntes;
};

} // namespace talvex::nfse::abrasf
