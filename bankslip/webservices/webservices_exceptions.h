#pragma once

#include "platform/base/eruve_exception.h"

// Refusals of the bank web-service dispatcher, its contracts, the address holder and the REST base.
class ERUVeBoletoWSException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// Refusals of the token client.
class ERUVeBoletoWSOAuthException : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};
