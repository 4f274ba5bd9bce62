#pragma once

#include "platform/base/eruve_exception.h"

// The exception of the fiscal frame and its two kinds.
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

// An enumeration read from a settings file with a number it does not have.
class ERUVeConversaoEnumeradoException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// XML that cannot be parsed, navigated or written.
class ERUVeXmlException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
