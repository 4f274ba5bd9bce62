#pragma once

#include "registers/registers_exceptions.h"

namespace talvex::sales {

// A caller's value that would name a column or a statement part is not one of the fixed ones.
using talvex::registers::EValorNaoPermitido;

} // namespace talvex::sales

namespace talvex::sales {

// A value of the sale or of the company that a fiscal document needs as a number or a code and that is not
// one; the message names the field and the value.
class ECampoInvalido : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::sales

namespace talvex::sales {

// A save refused while writing (a quote billed meanwhile, a grouped-sales list that is not one); the edit is
// kept and nothing of the save is written.
class ESalvarVenda : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::sales
