#include "cenario.h"

#include <gtest/gtest.h>

namespace talvex::test {

void Passo6(Cenario&) { FAIL() << "ainda não escrito"; }

} // namespace talvex::test
