// The registrations of the providers whose cities use a layout of their own (over TRUVeNFSeProviderProprio,
// with their other variants in the same file): a provider's file adds its declaration and one line in the
// list (its registration function, which calls RegistrarProvedor).

#include "fiscal/nfse/providers/gerenciador_provedores.h"

namespace talvex::nfse::providers {

// Each function is defined in its provider's own source, in this same namespace, and declared here
// without that provider's header. A declaration alone registers nothing: the function also needs
// its row in kRegistros, and a row whose function is defined nowhere stops the link.
void registrarProvedorRLZ(RegistroProvedores& ARegistro);
void registrarProvedorISSSaoPaulo(RegistroProvedores& ARegistro);
void registrarProvedorPrescon(RegistroProvedores& ARegistro);
void registrarProvedorSigISS(RegistroProvedores& ARegistro);
void registrarProvedorAspec(RegistroProvedores& ARegistro);
void registrarProvedorISSDSF(RegistroProvedores& ARegistro);
void registrarProvedorSoftPlan(RegistroProvedores& ARegistro);
void registrarProvedorBauhaus(RegistroProvedores& ARegistro);
// Also declared in nfse_provider_xtrtecnologia.h, and the two must stay alike: with another
// parameter type this would be a separate overload, and the row in kRegistros would refer to a
// function with no definition.
void registrarProvedorXTRTecnologia(RegistroProvedores& ARegistro);
void registrarProvedorSiappa(RegistroProvedores& ARegistro);
void registrarProvedorISSLencois(RegistroProvedores& ARegistro);
void registrarProvedorISSCambe(RegistroProvedores& ARegistro);
void registrarProvedorSimple(RegistroProvedores& ARegistro);
void registrarProvedorISSCampinas(RegistroProvedores& ARegistro);
void registrarProvedorSiat(RegistroProvedores& ARegistro);
void registrarProvedorISSBarueri(RegistroProvedores& ARegistro);
void registrarProvedorIPM(RegistroProvedores& ARegistro);
void registrarProvedorAssessorPublico(RegistroProvedores& ARegistro);
void registrarProvedorConam(RegistroProvedores& ARegistro);
void registrarProvedorAgili(RegistroProvedores& ARegistro);
void registrarProvedorCTA200(RegistroProvedores& ARegistro);
// The lower-case e belongs to the name, here and in registrarProvedoreGoverneISS. C++ names are
// case-sensitive, so a capital in its place would declare a different function.
void registrarProvedoreISS(RegistroProvedores& ARegistro);
void registrarProvedorSmart4(RegistroProvedores& ARegistro);
// This one and registrarProvedorGiap stand last in kRegistros although declared in the middle: the
// order of the array, not of these declarations, is what registrosProprio hands out.
void registrarProvedorEquiplano(RegistroProvedores& ARegistro);
void registrarProvedorGiap(RegistroProvedores& ARegistro);
void registrarProvedorWebFisco(RegistroProvedores& ARegistro);
void registrarProvedorISSMap(RegistroProvedores& ARegistro);
void registrarProvedorSigISSWeb(RegistroProvedores& ARegistro);
void registrarProvedorInfiscProprio(RegistroProvedores& ARegistro);
void registrarProvedorEL(RegistroProvedores& ARegistro);
void registrarProvedorSmarAPDProprio(RegistroProvedores& ARegistro);
void registrarProvedorGeisWeb(RegistroProvedores& ARegistro);
void registrarProvedorCTAConsult(RegistroProvedores& ARegistro);
void registrarProvedoreGoverneISS(RegistroProvedores& ARegistro);
void registrarProvedorGoverna(RegistroProvedores& ARegistro);

namespace {
// One line per provider, as added: the list is not reflowed.
// clang-format off
const FuncaoRegistro kRegistros[] = {
    &registrarProvedorRLZ,
    &registrarProvedorISSSaoPaulo,
    &registrarProvedorPrescon,
    &registrarProvedorSigISS,
    &registrarProvedorAspec,
    &registrarProvedorISSDSF,
    &registrarProvedorSoftPlan,
    &registrarProvedorBauhaus,
    &registrarProvedorXTRTecnologia,
    &registrarProvedorSiappa,
    &registrarProvedorISSLencois,
    &registrarProvedorISSCambe,
    &registrarProvedorSimple,
    &registrarProvedorISSCampinas,
    &registrarProvedorSiat,
    &registrarProvedorISSBarueri,
    &registrarProvedorIPM,
    &registrarProvedorAssessorPublico,
    &registrarProvedorConam,
    &registrarProvedorAgili,
    &registrarProvedorCTA200,
    &registrarProvedoreISS,
    &registrarProvedorSmart4,
    &registrarProvedorWebFisco,
    &registrarProvedorISSMap,
    &registrarProvedorSigISSWeb,
    &registrarProvedorInfiscProprio,
    &registrarProvedorEL,
    &registrarProvedorSmarAPDProprio,
    &registrarProvedorGeisWeb,
    &registrarProvedorCTAConsult,
    &registrarProvedoreGoverneISS,
    &registrarProvedorGoverna,
    &registrarProvedorEquiplano,
    &registrarProvedorGiap,
};
// clang-format on
} // namespace

// The span only views kRegistros, which lives as long as the program, so a caller may keep it. Its
// length comes from the array, so a new row needs no count changed. registrosInternos copies these
// rows, in this order, after the national provider and the two ABRASF lists.
std::span<const FuncaoRegistro> registrosProprio() {
    return kRegistros;
}

} // namespace talvex::nfse::providers
