#pragma once

// The INI keys of the tax-reform groups NF-e and CT-e carry alike (ibscbs_comum.h): one table each, read and
// written by both families' forms.

#include "fiscal/dfe/ibscbs_comum.h"
#include "fiscal/dfe/ini_campos.h"

#include <vector>

namespace talvex::dfe::ini {

const Chaves<TgTribRegular>& chavesTribRegular();
const Chaves<TgTribCompraGov>& chavesTribCompraGov();
const Chaves<TgEstornoCred>& chavesEstornoCred();

// The three as the schema check sees them, for the list of the family file that reads them.
std::vector<TabelaDescrita> tabelasIBSCBS();

} // namespace talvex::dfe::ini
