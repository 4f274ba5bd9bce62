#pragma once

#include "bankslip/ruve_banco_class.h"

// The remittance codes several banks' files write alike: the movement codes nearly every bank shares with
// the ones a layout adds to them, and the document kinds of the CNAB 400 layouts others took.
namespace talvex::bankslip::movimentos {

// Bradesco's CNAB 400 additions: control number changed (08), protest instruction cancelled with the
// write-off (18) or alone (19), other occurrences (31). Read back as every type "01".
const TabelaOcorrenciasRemessa& bradesco400();
// The CNAB 240 ones: discount granted (07) and cancelled (08), protest instruction cancelled (10), payer's
// name and address changed (12) and interest waived (31).
const TabelaOcorrenciasRemessa& cnab240();
// Write-off, abatement granted, due date changed, discount granted (07), protest and protest stopped (11):
// no abatement cancelled.
const TabelaOcorrenciasRemessa& semCancelarAbatimento();
// Not to protest (10), protest stopped (18) and face value changed (47).
const TabelaOcorrenciasRemessa& naoProtestar400();
// Sofisa's CNAB 400 codes, as its own layout and Itaú's write them: not to protest (10) and protest
// instruction cancelled (18).
const TabelaOcorrenciasRemessa& sofisa400();
// Mercantil's CNAB 400 codes, which C6's layout takes too: use of the company changed (07), not to protest
// (10), protest instruction cancelled with the write-off (18) or alone (19), other occurrences (31), paid
// to the beneficiary (34) and other changes (90).
const TabelaOcorrenciasRemessa& mercantil400();
// Banco do Brasil's CNAB 400 additions, which other CNAB 400 layouts take: participant's control changed
// (07), control number changed (08), protest instruction cancelled with the write-off (10), interest
// waived (11), payer's name and address changed (12), other occurrences (31) and discount cancelled (32).
const std::vector<OcorrenciaRemessa>& brasil400();
// Those and the protest instruction cancelled alone (10 as well), on the standard codes.
const TabelaOcorrenciasRemessa& cnab400();

} // namespace talvex::bankslip::movimentos

namespace talvex::bankslip::especies {

// Banco do Brasil's CNAB 400 kinds: DM 01, NP 02, NS 03, RC 05, LC 08, DS 12, ND 13.
const std::vector<EspecieDocumento>& brasil400();
// Bradesco's: DM 01, NP 02, NS 03, CS 04, ND 11, DS 12.
const std::vector<EspecieDocumento>& bradesco400();
// Safra's: DM 01, NP 02, NS 03, RC 05, DS 09.
const std::vector<EspecieDocumento>& safra400();
// Safra's CNAB 240 kinds, which Santander's layout takes too: DM 02, DS 04, NP 12, NR 13, RC 17, AP 20,
// CH 97, ND 98.
const std::vector<EspecieDocumento>& safra240();

} // namespace talvex::bankslip::especies
