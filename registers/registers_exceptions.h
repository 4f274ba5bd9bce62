#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::registers {

// A value that would name a column or pick a statement is not one of the fixed ones.
class EValorNaoPermitido : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::registers

namespace talvex::registers {

// A record that cannot be saved as it stands: the message for the operator and the column whose box takes
// the focus.
class EPessoaInvalida : public ERUVeException {
public:
    EPessoaInvalida(const QString& message, const QString& campo) : ERUVeException(message), Campo(campo) {}
    QString Campo;
};

} // namespace talvex::registers
