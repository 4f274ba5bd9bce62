#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::reports {

// A printout that cannot be made (a logo that cannot be read, a file that cannot be written); the message is
// the operator's.
class ERelatorio : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::reports
