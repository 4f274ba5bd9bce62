#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::transport {

// A record that cannot be saved or sent as it stands: the message for the operator and the column whose box
// takes the focus (empty when none).
class ERegistroInvalido : public ERUVeException {
public:
    ERegistroInvalido(const QString& message, const QString& campo = QString())
        : ERUVeException(message), Campo(campo) {}
    QString Campo;
};

// A column or value that would name a part of a statement is not one of the fixed ones.
class EValorNaoPermitido : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::transport
