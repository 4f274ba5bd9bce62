#include "cenario.h"

#include <gtest/gtest.h>

namespace talvex::test {

void Passo7(Cenario&) { FAIL() << "ainda não escrito"; }

} // namespace talvex::test
