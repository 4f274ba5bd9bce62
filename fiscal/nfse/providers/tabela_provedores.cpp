// The built-in registrations: the national provider's and the families' lists, joined once. A municipal
// provider is listed in its family's file, which is what keeps its file in a static link.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include <vector>

namespace talvex::nfse {
void registrarProvedorPadraoNacional(providers::RegistroProvedores& ARegistro);
}

namespace talvex::nfse::providers {

std::span<const FuncaoRegistro> registrosInternos() {
    // The decision rows are in regras_provedores.cpp.
    static const std::vector<FuncaoRegistro> todos = [] {
        std::vector<FuncaoRegistro> r{&talvex::nfse::registrarProvedorPadraoNacional};
        for (std::span<const FuncaoRegistro> lista :
             {registrosAbrasf1(), registrosAbrasf2(), registrosProprio()})
            r.insert(r.end(), lista.begin(), lista.end());
        return r;
    }();
    return todos;
}

} // namespace talvex::nfse::providers
