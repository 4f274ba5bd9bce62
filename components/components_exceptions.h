#pragma once

#include "platform/base/eruve_exception.h"

// A device (printer, reader, drawer, scale file, payment manager) that is missing, busy, silent or wrongly
// set up. The message tells the operator what to check.
class ERUVeDeviceError : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// A setting of a device component that cannot be honoured (unknown port form, bad serial parameter).
class ERUVeDeviceConfig : public ERUVeDeviceError {
public:
    using ERUVeDeviceError::ERUVeDeviceError;
};

// A JSON text that breaks the grammar; the message names the character position.
class EJSONParseError : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// A JSON value of another kind than the reader asks for (an object where a text is expected, null where a
// list is expected).
class EJSONTypeError : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
