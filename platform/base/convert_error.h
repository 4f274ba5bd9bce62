#pragma once

#include "platform/base/eruve_exception.h"

// Raised by the text-to-number and text-to-date conversions and by the date encoders, with the run-time
// library's message forms ("'abc' is not a valid floating point value").
class EConvertError : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
