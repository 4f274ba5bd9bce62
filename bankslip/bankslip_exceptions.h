#pragma once

#include "platform/base/eruve_exception.h"

// Refusals of the bank-slip component, its selector and the bank layouts; the message is shown as it stands.
class ERUVeBoleto : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
