#pragma once

#include "platform/base/eruve_exception.h"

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
