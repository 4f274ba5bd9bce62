#pragma once

// The address fields of issuer and recipient side by side, for the text forms that read both through one
// table of keys.

#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/campos_emit.h"

namespace talvex::nfe::campos {

struct CamposEnderEmit {
    const talvex::dfe::Campo &xLgr = enderEmit::xLgr, &nro = enderEmit::nro, &xCpl = enderEmit::xCpl,
                             &xBairro = enderEmit::xBairro, &cMun = enderEmit::cMun, &xMun = enderEmit::xMun,
                             &UF = enderEmit::UF, &CEP = enderEmit::CEP, &cPais = enderEmit::cPais,
                             &xPais = enderEmit::xPais, &fone = enderEmit::fone;
};
struct CamposEnderDest {
    const talvex::dfe::Campo &xLgr = enderDest::xLgr, &nro = enderDest::nro, &xCpl = enderDest::xCpl,
                             &xBairro = enderDest::xBairro, &cMun = enderDest::cMun, &xMun = enderDest::xMun,
                             &UF = enderDest::UF, &CEP = enderDest::CEP, &cPais = enderDest::cPais,
                             &xPais = enderDest::xPais, &fone = enderDest::fone;
};

} // namespace talvex::nfe::campos
