#include "cenario.h"

#include <gtest/gtest.h>

namespace talvex::test {

void Passo4(Cenario&) { FAIL() << "ainda não escrito"; }

void Passo5(Cenario&) { FAIL() << "ainda não escrito"; }

} // namespace talvex::test
