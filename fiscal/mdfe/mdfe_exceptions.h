#pragma once

// Exceptions of the MDF-e units.

#include "platform/net/ssl_types.h"

class ERUVeMDFeException : public ERUVeDFeException {
public:
    using ERUVeDFeException::ERUVeDFeException;
};
