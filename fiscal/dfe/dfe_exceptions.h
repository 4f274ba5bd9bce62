#pragma once

#include "platform/base/eruve_exception.h"
#include "platform/net/ssl_exceptions.h"
#include "platform/xml/xml_exceptions.h"

// An enumeration read from a settings file with a number it does not have.
class ERUVeConversaoEnumeradoException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
