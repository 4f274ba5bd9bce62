#pragma once

// The national note some cities return inside their ABRASF answers (in CompNfse, in the layout's Nfse or
// under its own name): the groups and fields the answer readers take from it, as the national layout's rows.

#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/campos_nacional_dps.h"
#include "fiscal/nfse/campos_nacional_nfse.h"

namespace talvex::nfse::campos::retorno::notaNacional {

namespace nac = talvex::nfse::campos::nacional;

// The note under the national name, and the DPS it was issued from.
inline constexpr char NFSe[] = "NFSe";
inline constexpr char DPS[] = "DPS";

namespace infNFSe {
inline constexpr const char* nome = nac::infNFSe::grupo.nome;
// The note's identifier attribute: its access key after the letters.
inline constexpr char Id[] = "Id";
inline constexpr CampoRetorno nNFSe{nac::infNFSe::nNFSe};
inline constexpr CampoRetorno dhProc{nac::infNFSe::dhProc};
inline constexpr CampoRetorno cStat{nac::infNFSe::cStat};
inline constexpr CampoRetorno nDFSe{nac::infNFSe::nDFSe};
} // namespace infNFSe

namespace infDPS {
inline constexpr const char* nome = nac::infDPS::grupo.nome;
inline constexpr CampoRetorno nDPS{nac::infDPS::nDPS};
inline constexpr CampoRetorno serie{nac::infDPS::serie};
} // namespace infDPS

} // namespace talvex::nfse::campos::retorno::notaNacional
