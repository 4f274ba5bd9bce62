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
