#pragma once

// Fields of the authorisation protocol (protNFe/infProt), as the authority returns it and as nfeProc carries
// it: the protocol rows every family shares, and the NF-e's key.

#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/campos_protocolo.h"

namespace talvex::nfe::campos {

namespace infProt {
using talvex::dfe::Campo;
using namespace talvex::dfe::campos::infProt;
inline constexpr Campo chNFe = talvex::dfe::campos::chave::NFe.comId("PR06");
inline constexpr const Campo* todos[] = {&tpAmb,  &verAplic, &chNFe,   &dhRecbto, &nProt,
                                         &digVal, &cStat,    &xMotivo, &cMsg,     &xMsg};
} // namespace infProt

} // namespace talvex::nfe::campos
