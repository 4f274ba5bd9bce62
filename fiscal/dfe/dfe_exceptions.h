#pragma once

#include "platform/base/eruve_exception.h"
#include "platform/net/ssl_exceptions.h"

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

// A document that uses a namespace prefix it never declares; the message names the prefix.
class ERUVeXmlNamespaceException : public ERUVeXmlException {
public:
    using ERUVeXmlException::ERUVeXmlException;
};
