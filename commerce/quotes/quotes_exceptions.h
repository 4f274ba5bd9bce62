#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::commerce {

// A quote operation refused for its input (a number that is no number, an unknown quote to copy).
class EOrcamento : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::commerce
