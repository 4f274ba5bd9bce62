// The ABRASF 1.00 providers' registrations: a provider's file adds its declaration and one line in the list
// (its registration function, which calls RegistrarProvedor).

#include "fiscal/nfse/providers/gerenciador_provedores.h"

namespace talvex::nfse::providers {

// These declarations stand in for the providers' headers, so this unit needs none of them. Each
// must keep the name, namespace and parameter of its definition: a mismatch still compiles here,
// because the table below only takes the address, and shows up at link time as an undefined
// symbol. A declaration alone registers nothing. Without its entry in kRegistros the program still
// builds, but the function is not handed out by registrosAbrasf1().
void registrarProvedorBHISS(RegistroProvedores& ARegistro);
void registrarProvedorCIGA(RegistroProvedores& ARegistro);
void registrarProvedorgeNFe(RegistroProvedores& ARegistro);
void registrarProvedorISSCuritiba(RegistroProvedores& ARegistro);
void registrarProvedorKalana(RegistroProvedores& ARegistro);
void registrarProvedorLexsom(RegistroProvedores& ARegistro);
void registrarProvedorISSSalvador(RegistroProvedores& ARegistro);
void registrarProvedorGovBr(RegistroProvedores& ARegistro);
void registrarProvedorMetropolisWeb(RegistroProvedores& ARegistro);
void registrarProvedorHorus(RegistroProvedores& ARegistro);
void registrarProvedorISSIntel(RegistroProvedores& ARegistro);
void registrarProvedorNFEletronica(RegistroProvedores& ARegistro);
void registrarProvedorNFSeBrasil(RegistroProvedores& ARegistro);
void registrarProvedorISSSJP(RegistroProvedores& ARegistro);
void registrarProvedorISSNatal(RegistroProvedores& ARegistro);
void registrarProvedorGinfes(RegistroProvedores& ARegistro);
// Declared here between Ginfes and ISSFortaleza, yet its entry closes kRegistros. The order of the
// declarations has no effect; a caller walking the span meets the functions in the table's order.
void registrarProvedorGiap101(RegistroProvedores& ARegistro);
void registrarProvedorISSFortaleza(RegistroProvedores& ARegistro);
void registrarProvedorDBSeller(RegistroProvedores& ARegistro);
void registrarProvedorISSRecife(RegistroProvedores& ARegistro);
void registrarProvedorAbaco(RegistroProvedores& ARegistro);
void registrarProvedorISSNet(RegistroProvedores& ARegistro);
void registrarProvedorBetha(RegistroProvedores& ARegistro);
void registrarProvedorSpeedGov(RegistroProvedores& ARegistro);
void registrarProvedorPublica(RegistroProvedores& ARegistro);
void registrarProvedorDSF(RegistroProvedores& ARegistro);
void registrarProvedorWebISS(RegistroProvedores& ARegistro);
void registrarProvedorPronim(RegistroProvedores& ARegistro);
void registrarProvedorSilTecnologia(RegistroProvedores& ARegistro);
void registrarProvedorSimplISS(RegistroProvedores& ARegistro);
// nfse_provider_tiplan.h declares this same function in the same namespace. Repeating a
// declaration is legal, but a change of signature has to be made in both places.
void registrarProvedorTiplan(RegistroProvedores& ARegistro);
void registrarProvedorFISSLex(RegistroProvedores& ARegistro);
void registrarProvedorThema(RegistroProvedores& ARegistro);
void registrarProvedorTinus(RegistroProvedores& ARegistro);

namespace {
// One line per provider, as added: the list is not reflowed.
// clang-format off
const FuncaoRegistro kRegistros[] = {
    &registrarProvedorBHISS,       &registrarProvedorCIGA,     &registrarProvedorgeNFe,
    &registrarProvedorISSCuritiba, &registrarProvedorKalana,   &registrarProvedorLexsom,
    &registrarProvedorISSSalvador, &registrarProvedorGovBr,    &registrarProvedorMetropolisWeb,
    &registrarProvedorHorus,       &registrarProvedorISSIntel, &registrarProvedorNFEletronica,
    &registrarProvedorNFSeBrasil,  &registrarProvedorISSSJP,   &registrarProvedorISSNatal,
    &registrarProvedorGinfes,
    &registrarProvedorISSFortaleza,
    &registrarProvedorDBSeller,
    &registrarProvedorISSRecife,
    &registrarProvedorAbaco,
    &registrarProvedorISSNet,
    &registrarProvedorBetha,
    &registrarProvedorSpeedGov,
    &registrarProvedorPublica,
    &registrarProvedorDSF,
    &registrarProvedorWebISS,
    &registrarProvedorPronim,
    &registrarProvedorSilTecnologia,
    &registrarProvedorSimplISS,
    &registrarProvedorTiplan,
    &registrarProvedorFISSLex,
    &registrarProvedorThema,
    &registrarProvedorTinus,
    &registrarProvedorGiap101,
};
// clang-format on
} // namespace

// Hands out a read-only view of the table and calls none of the functions; running them with a
// RegistroProvedores is left to the caller. The view owns nothing, but the array has static
// storage, so the span stays valid after the return.
std::span<const FuncaoRegistro> registrosAbrasf1() {
    // The span takes its length from the array type, so a new entry needs no count changed: the 34
    // entries now listed give a size of 34.
    return kRegistros;
}

} // namespace talvex::nfse::providers
