#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::finance {

// A finance operation the rules refuse; the message is the operator's.
class EFinanceiro : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// No open cash session for the terminal's register (or the terminal has no register).
class ECaixaFechado : public EFinanceiro {
public:
    ECaixaFechado();
};

} // namespace talvex::finance
