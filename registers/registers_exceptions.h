#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::registers {

// A value that would name a column or pick a statement is not one of the fixed ones.
class EValorNaoPermitido : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::registers
