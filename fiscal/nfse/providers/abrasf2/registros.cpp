// The ABRASF 2.0x providers' registrations: one line per provider file.

#include "fiscal/nfse/providers/gerenciador_provedores.h"

#include <array>

namespace talvex::nfse::providers {

// The functions are only declared here, so no provider header has to be included. The price is
// that the compiler cannot compare these lines with the definitions: a definition whose parameter
// type changes, or that leaves talvex::nfse::providers, still compiles in its own source and fails
// only at link time, because the array below takes the address of the function declared here.
void registrarProvedorAdm(RegistroProvedores& ARegistro);
void registrarProvedorActcon(RegistroProvedores& ARegistro);
void registrarProvedorADPM(RegistroProvedores& ARegistro);
void registrarProvedorBWSistemas(RegistroProvedores& ARegistro);
void registrarProvedorDeISS(RegistroProvedores& ARegistro);
void registrarProvedorDesenvolve(RegistroProvedores& ARegistro);
// The lower-case letter after "Provedor" belongs to the identifier, as it does for fintelISS and
// iiBrasil further down. C++ names are case-sensitive, so the declaration, the array entry and the
// definition have to share this exact spelling.
void registrarProvedoreReceita(RegistroProvedores& ARegistro);
void registrarProvedorISSCamacari(RegistroProvedores& ARegistro);
void registrarProvedorISSPortoVelho(RegistroProvedores& ARegistro);
void registrarProvedorMitra(RegistroProvedores& ARegistro);
void registrarProvedorProdata(RegistroProvedores& ARegistro);
void registrarProvedorPRODAUB(RegistroProvedores& ARegistro);
// nfse_provider_virtual.h declares this same function too, as the VersaTecnologia and WebISS202
// headers do theirs. Repeating a declaration is legal and names one function, but that header is
// not included here, so a change of signature has to be made in both places by hand.
void registrarProvedorVirtual(RegistroProvedores& ARegistro);
void registrarProvedorElmar(RegistroProvedores& ARegistro);
void registrarProvedorABase(RegistroProvedores& ARegistro);
void registrarProvedorCenti(RegistroProvedores& ARegistro);
void registrarProvedorISSe(RegistroProvedores& ARegistro);
void registrarProvedorISSVitoria(RegistroProvedores& ARegistro);
void registrarProvedorLibre(RegistroProvedores& ARegistro);
void registrarProvedorLink3(RegistroProvedores& ARegistro);
void registrarProvedorNotaInteligente(RegistroProvedores& ARegistro);
void registrarProvedorSiam(RegistroProvedores& ARegistro);

// The order of the declarations has no effect; what a caller walks is the order of the array, and
// the two differ. registrarProvedorISSe, for example, is the 17th declaration but the 20th array
// entry, since DBSeller204, Citta and Coplan come before it there. Sorting these lines is
// harmless, while sorting the array changes the sequence that registrosAbrasf2() hands out.
void registrarProvedorDBSeller204(RegistroProvedores& ARegistro);
void registrarProvedorCitta(RegistroProvedores& ARegistro);
void registrarProvedorCoplan(RegistroProvedores& ARegistro);
void registrarProvedorAbaco204(RegistroProvedores& ARegistro);
void registrarProvedorBetha202(RegistroProvedores& ARegistro);
void registrarProvedorISSNet204(RegistroProvedores& ARegistro);
void registrarProvedorFuturize(RegistroProvedores& ARegistro);
void registrarProvedorGestaoISS(RegistroProvedores& ARegistro);
void registrarProvedorGiss(RegistroProvedores& ARegistro);
void registrarProvedorGovDigital(RegistroProvedores& ARegistro);
void registrarProvedorIsaneto(RegistroProvedores& ARegistro);
void registrarProvedorNEAInformatica(RegistroProvedores& ARegistro);
void registrarProvedorSistemas4R(RegistroProvedores& ARegistro);
void registrarProvedorSysISS(RegistroProvedores& ARegistro);
void registrarProvedorSystemPro(RegistroProvedores& ARegistro);
void registrarProvedorAEG(RegistroProvedores& ARegistro);
void registrarProvedorAsten(RegistroProvedores& ARegistro);
void registrarProvedorDataSmart(RegistroProvedores& ARegistro);
void registrarProvedorEloTech(RegistroProvedores& ARegistro);
void registrarProvedorDigifred(RegistroProvedores& ARegistro);
void registrarProvedorFiorilli(RegistroProvedores& ARegistro);
void registrarProvedorDSF200(RegistroProvedores& ARegistro);
void registrarProvedorISSDSF203(RegistroProvedores& ARegistro);
void registrarProvedorEtherium(RegistroProvedores& ARegistro);
void registrarProvedorFisco(RegistroProvedores& ARegistro);
void registrarProvedorfintelISS(RegistroProvedores& ARegistro);
void registrarProvedorISSLegal(RegistroProvedores& ARegistro);
void registrarProvedorSaatri(RegistroProvedores& ARegistro);
void registrarProvedorSafeWeb(RegistroProvedores& ARegistro);
void registrarProvedorSSInformatica(RegistroProvedores& ARegistro);
void registrarProvedorTcheInfo(RegistroProvedores& ARegistro);
void registrarProvedorTributus(RegistroProvedores& ARegistro);
void registrarProvedorSH3(RegistroProvedores& ARegistro);
void registrarProvedorSintese(RegistroProvedores& ARegistro);
void registrarProvedorSiapSistemas(RegistroProvedores& ARegistro);
void registrarProvedorSigCorp(RegistroProvedores& ARegistro);
// One entry covers the whole provider file, not one layout: the header of this one declares
// provider classes for 2.00, 2.01, 2.02 and 2.04 beside this single function. A further layout in
// the same file therefore needs no new line here.
void registrarProvedorVersaTecnologia(RegistroProvedores& ARegistro);
void registrarProvedorISSJoinville(RegistroProvedores& ARegistro);
void registrarProvedorSigep(RegistroProvedores& ARegistro);
void registrarProvedorMegaSoft(RegistroProvedores& ARegistro);
void registrarProvedorISSGoiania(RegistroProvedores& ARegistro);
void registrarProvedoriiBrasil(RegistroProvedores& ARegistro);
void registrarProvedorSisPMJP(RegistroProvedores& ARegistro);
void registrarProvedorSudoeste(RegistroProvedores& ARegistro);
void registrarProvedorSiapNet(RegistroProvedores& ARegistro);
void registrarProvedorWebISS202(RegistroProvedores& ARegistro);
void registrarProvedorEL204(RegistroProvedores& ARegistro);
void registrarProvedorInfisc(RegistroProvedores& ARegistro);
void registrarProvedorSmarAPD(RegistroProvedores& ARegistro);
void registrarProvedorPronim202(RegistroProvedores& ARegistro);
void registrarProvedorSilTecnologia203(RegistroProvedores& ARegistro);
void registrarProvedorSimplISS203(RegistroProvedores& ARegistro);
void registrarProvedorTiplan203(RegistroProvedores& ARegistro);
void registrarProvedorTecnos(RegistroProvedores& ARegistro);
void registrarProvedorTinus203(RegistroProvedores& ARegistro);
// Separate from registrarProvedorSilTecnologia203 above: each is a function of its own with its
// own array entry, so removing or renaming one leaves the other's entry as it is.
void registrarProvedorSilTecnologiaAPIPropria(RegistroProvedores& ARegistro);
void registrarProvedorISSDigital(RegistroProvedores& ARegistro);
void registrarProvedorModernizacaoPublica(RegistroProvedores& ARegistro);
void registrarProvedorPublicSoft(RegistroProvedores& ARegistro);
// A new provider needs two edits, a declaration here and an entry in the array. An entry without
// its declaration does not compile, but a declaration without its entry builds without an error
// and the function is simply absent from the list. The array's length is deduced from its entries,
// so there is no count to update; the deduction does require every entry to have the same function
// pointer type.
void registrarProvedorIPM204(RegistroProvedores& ARegistro);

namespace {
// One line per provider, as added: the list is not reflowed.
// clang-format off
const std::array kRegistrosAbrasf2{
    &registrarProvedorAdm,        &registrarProvedorActcon, &registrarProvedorADPM,
    &registrarProvedorBWSistemas, &registrarProvedorDeISS,  &registrarProvedorDesenvolve,
    &registrarProvedoreReceita,
    &registrarProvedorISSCamacari,
    &registrarProvedorISSPortoVelho,
    &registrarProvedorMitra,
    &registrarProvedorProdata,
    &registrarProvedorPRODAUB,
    &registrarProvedorVirtual,
    &registrarProvedorElmar,
    &registrarProvedorABase,
    &registrarProvedorCenti,
    &registrarProvedorDBSeller204,
    &registrarProvedorCitta,
    &registrarProvedorCoplan,
    &registrarProvedorISSe,
    &registrarProvedorISSVitoria,
    &registrarProvedorLibre,
    &registrarProvedorLink3,
    &registrarProvedorNotaInteligente,
    &registrarProvedorSiam,
    &registrarProvedorAbaco204,
    &registrarProvedorBetha202,
    &registrarProvedorISSNet204,
    &registrarProvedorFuturize,
    &registrarProvedorGestaoISS,
    &registrarProvedorGiss,
    &registrarProvedorGovDigital,
    &registrarProvedorIsaneto,
    &registrarProvedorNEAInformatica,
    &registrarProvedorSistemas4R,
    &registrarProvedorSysISS,
    &registrarProvedorSystemPro,
    &registrarProvedorAEG,
    &registrarProvedorAsten,
    &registrarProvedorDataSmart,
    &registrarProvedorEloTech,
    &registrarProvedorDigifred,
    &registrarProvedorFiorilli,
    &registrarProvedorDSF200,
    &registrarProvedorISSDSF203,
    &registrarProvedorEtherium,
    &registrarProvedorFisco,
    &registrarProvedorfintelISS,
    &registrarProvedorISSLegal,
    &registrarProvedorSaatri,
    &registrarProvedorSafeWeb,
    &registrarProvedorSSInformatica,
    &registrarProvedorTcheInfo,
    &registrarProvedorTributus,
    &registrarProvedorSH3,
    &registrarProvedorSintese,
    &registrarProvedorSiapSistemas,
    &registrarProvedorSigCorp,
    &registrarProvedorVersaTecnologia,
    &registrarProvedorISSJoinville,
    &registrarProvedorSigep,
    &registrarProvedorMegaSoft,
    &registrarProvedorISSGoiania,
    &registrarProvedoriiBrasil,
    &registrarProvedorSisPMJP,
    &registrarProvedorSudoeste,
    &registrarProvedorSiapNet,
    &registrarProvedorWebISS202,
    &registrarProvedorEL204,
    &registrarProvedorInfisc,
    &registrarProvedorSmarAPD,
    &registrarProvedorPronim202,
    &registrarProvedorSilTecnologia203,
    &registrarProvedorSimplISS203,
    &registrarProvedorTiplan203,
    &registrarProvedorTecnos,
    &registrarProvedorTinus203,
    &registrarProvedorSilTecnologiaAPIPropria,
    &registrarProvedorISSDigital,
    &registrarProvedorModernizacaoPublica,
    &registrarProvedorPublicSoft,
    &registrarProvedorIPM204,
};
// clang-format on
} // namespace

// Calls no registrar: it hands out the pointers, and whoever walks them supplies the
// RegistroProvedores. The span copies nothing and views an array of static storage duration, so it
// can be kept for the whole run. Its length follows the array, and the conversion holds only while
// FuncaoRegistro is the pointer type of the functions declared above. The addresses are constants,
// so the list is ready even for code that runs during static initialization.
std::span<const FuncaoRegistro> registrosAbrasf2() {
    return kRegistrosAbrasf2;
}

} // namespace talvex::nfse::providers
