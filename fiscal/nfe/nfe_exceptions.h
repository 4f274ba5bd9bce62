#pragma once

// Exceptions of the NF-e units.

#include "platform/net/ssl_types.h"

class ERUVeNFeException : public ERUVeDFeException {
public:
    using ERUVeDFeException::ERUVeDFeException;
};
