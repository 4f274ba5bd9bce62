#include "cenario.h"

#include <gtest/gtest.h>

namespace talvex::test {

void Passo1(Cenario&) { FAIL() << "ainda não escrito"; }

void Passo2(Cenario&) { FAIL() << "ainda não escrito"; }

void Passo3(Cenario&) { FAIL() << "ainda não escrito"; }

} // namespace talvex::test
