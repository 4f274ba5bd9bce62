#pragma once

#include "platform/base/eruve_exception.h"

// A refusal of the delivery screens (route, vehicle, expedition), in the operator's words.
class EEntrega : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
