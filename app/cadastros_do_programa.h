#pragma once

// What the registers' screens take of the program's data module, handed over where the menu makes them.

#include "app/tdi.h"
#include "registers/consulta_produto_dados.h"
#include "registers/consultas_empresa.h"

class Tdm;

namespace talvex::app {

// The work and company-list connections, the company row, the settings and the document utilities.
registers::ConsultasEmpresa ConsultasEmpresaDoPrograma(const Tdm& modulo);
// The login of the work connection, which the registers' own sessions and pickers open with.
registers::SessaoBanco SessaoDoPrograma(const Tdm& modulo);
// The suppliers' and the sellers' registers on that login, as the menu opens them.
TFormClass TelaFornecedores(Tdm& modulo);
TFormClass TelaVendedores(Tdm& modulo);
// The people registers (the pet shop's with its animals) on that login, the company row and the work
// connection's people queries.
TFormClass TelaPessoas(Tdm& modulo);
TFormClass TelaPessoasPetShop(Tdm& modulo);

} // namespace talvex::app
