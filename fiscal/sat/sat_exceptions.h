#pragma once

#include "platform/base/eruve_exception.h"

// Every failure of the SAT device, its drivers and its component.
class ERUVeSATErro : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

// A saved CF-e file could not be written after the device authorised the document: the document and the
// answer are in memory, so the caller records the sale before telling the operator.
class ERUVeSATErroArquivo : public ERUVeSATErro {
public:
    using ERUVeSATErro::ERUVeSATErro;
};
