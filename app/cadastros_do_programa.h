#pragma once

// What the registers' screens take of the program's data module, handed over where the menu makes them.

#include "app/tdi.h"
#include "registers/consulta_produto_dados.h"
#include "registers/consultas_empresa.h"

namespace talvex::app {

// The work and company-list connections, the company row, the settings and the document utilities.
registers::ConsultasEmpresa ConsultasEmpresaDoPrograma();
// The login of the work connection, which the registers' own sessions and pickers open with.
registers::SessaoBanco SessaoDoPrograma();
// The suppliers' and the sellers' registers on that login, as the menu opens them.
TFormClass TelaFornecedores();
TFormClass TelaVendedores();

} // namespace talvex::app
