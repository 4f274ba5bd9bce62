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

// Refusals of the SOAP base: a hook its bank did not write, an answer outside 200 to 202 on the SOAP call.
class ERUVeBoletoWSSOAPException : public ERUVeBoletoWSException {
public:
    using ERUVeBoletoWSException::ERUVeBoletoWSException;
};
