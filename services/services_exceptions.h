#pragma once

#include "platform/base/eruve_exception.h"

namespace talvex::services {

// A service-order operation refused for its input (an order list that is empty or holds something that is
// no order number, an order that is not there).
class EServicos : public ERUVeException {
public:
    using ERUVeException::ERUVeException;
};

} // namespace talvex::services
