#pragma once

#include "platform/base/eruve_exception.h"

// An error of the NFS-e component: the city lookup, the provider and the layouts raise it.
class ERUVeNFSeException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
