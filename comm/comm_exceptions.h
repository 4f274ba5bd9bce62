#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::comm {

// A refusal of the agenda, the SMS console or the ordering app, with the operator's message.
class EComunicacao : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::comm
