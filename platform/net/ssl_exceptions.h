#pragma once

#include "platform/base/eruve_exception.h"

// The exceptions of the certificate and transport facade, also those of the fiscal frame above it.
class ERUVeDFeException : public ERUVeException {
public:
    explicit ERUVeDFeException(const QString& message) : ERUVeException(message) {}
    // The number is accepted and not used, as callers of the older form pass one.
    ERUVeDFeException(const QString& message, int) : ERUVeException(message) {}
};

class ERUVeDFeExceptionTimeOut : public ERUVeDFeException {
public:
    using ERUVeDFeException::ERUVeDFeException;
};

class ERUVeDFeExceptionNoPrivateKey : public ERUVeDFeException {
public:
    using ERUVeDFeException::ERUVeDFeException;
};
