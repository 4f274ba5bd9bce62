#pragma once

// Exceptions of the NF-e units.

#include "fiscal/dfe/ssl_types.h"

class ERUVeNFeException : public ERUVeDFeException {
public:
    using ERUVeDFeException::ERUVeDFeException;
};
