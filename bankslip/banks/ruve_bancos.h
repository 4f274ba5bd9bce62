#pragma once

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_banco_class.h"

#include <memory>

namespace talvex::bankslip {

using BancoFactory = std::unique_ptr<TRUVeBancoClass> (*)(TRUVeBanco*);

// The bank class of a collection type; a value outside the table gets the generic class.
std::unique_ptr<TRUVeBancoClass> createBancoClass(TRUVeTipoCobranca tipo, TRUVeBanco* owner);

// Puts another class behind a collection type and returns the one it replaces (tests put a bank with
// detail records behind a type this way).
BancoFactory replaceBancoFactory(TRUVeTipoCobranca tipo, BancoFactory factory);

// The occurrence codes the bank of a collection type writes in its returns of one layout; the FEBRABAN
// table for a bank without one of its own.
const CnabOcorrenciasRetorno& ocorrenciasRetorno(TRUVeTipoCobranca tipo, bool c240);

// The collection type a bank number selects by itself (a return file's header when no bank is chosen);
// false when the number selects none.
bool tipoCobrancaDoNumero(int numero, TRUVeTipoCobranca& tipo);

} // namespace talvex::bankslip
