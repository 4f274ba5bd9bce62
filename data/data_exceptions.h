#pragma once

#include "platform/base/eruve_exception.h"

// A failure reported by the REST data server, or the server not reached; the message is the server's text.
class ERestDataError : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// A component setting of the ini file that cannot be read; nothing of that configuration was applied.
class EConfiguracaoComponente : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
