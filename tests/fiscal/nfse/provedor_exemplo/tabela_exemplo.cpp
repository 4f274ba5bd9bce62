// The registry table of the example library, as the providers' table lists their registration functions.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

void registrarProvedorExemplo(talvex::nfse::providers::RegistroProvedores& r);

std::span<const talvex::nfse::providers::FuncaoRegistro> registrosExemplo() {
    static const talvex::nfse::providers::FuncaoRegistro tabela[] = {&registrarProvedorExemplo};
    return tabela;
}
