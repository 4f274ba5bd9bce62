#pragma once

// The hooks a city's own Servico tree (a layout of its .campos) writes the ABRASF 2 family's elements with,
// each as the family's writer writes it: the Valores group ("valores", the writer's GerarValores), the ISS
// retention and the withholding party by the provider's tables ("situacaoEscrita", "responsavelEscrito"),
// the service item in the writer's format ("itemListaServico"), a code's digits ("digitosEscritos"), a free
// text with the writer's line breaks ("quebrasEscritas") and the service's country ("codigoPais"). None of
// them reads: the family's reader reads those elements back itself.

#include "fiscal/nfse/leiaute_proprio.h"

namespace talvex::nfse::providers::abrasf2 {

leiaute::Ganchos ganchosServico();

} // namespace talvex::nfse::providers::abrasf2
