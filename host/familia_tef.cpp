/*
 * Creates the TEF component and destroys it where its type is complete.
 */
#include "host/familia_tef.h"

#include "components/ruve_tefd.h"

namespace talvex::host {

FamiliaTEF::FamiliaTEF() : RUVeTEFD1(std::make_unique<TRUVeTEFD>()) {}

FamiliaTEF::~FamiliaTEF() = default;

} // namespace talvex::host
