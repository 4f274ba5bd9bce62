#pragma once

// The bank selector: which bank class serves a collection type. Each bank registers its types in its own
// file with TALVEX_BANCO; scripts/gen-bank-registry collects those lines from bankslip/banks/*.cpp into the
// list bancosRegistrados() at build time, so the frame never names a bank.

#include "bankslip/cnab_record_fwd.h"
#include "bankslip/ruve_banco_class.h"

#include <array>
#include <memory>
#include <vector>

namespace talvex::bankslip {

using BancoFactory = std::unique_ptr<TRUVeBancoClass> (*)(TRUVeBanco*);

// One collection type served by a bank class, with the bank numbers whose return files select it when no
// bank is chosen.
struct BancoRegistro {
    TRUVeTipoCobranca tipo;
    BancoFactory criar;
    std::array<int, 3> numeros;
};

// Every registration of the bank files, in no particular order (generated).
const std::vector<BancoRegistro>& bancosRegistrados();

// The occurrence codes a bank writes in the title records of its return files of one layout (240 or 400;
// 0: the same codes in both), as its return layout lists them, and whether it may leave a title's code
// blank (read as no occurrence of the table). A code outside them refuses the file: a garbled byte read as
// some other occurrence could settle or write off a title.
struct OcorrenciasDoBanco {
    TRUVeTipoCobranca tipo;
    int layout;
    const char* codigos;
    bool brancos = false;
};

// Every bank file's occurrence codes, in no particular order (generated).
const std::vector<OcorrenciasDoBanco>& ocorrenciasRegistradas();

// The bank class of a collection type; a value no bank registered gets the generic class.
std::unique_ptr<TRUVeBancoClass> createBancoClass(TRUVeTipoCobranca tipo, TRUVeBanco* owner);

// Puts another class behind a collection type and returns the one it replaces (tests put a bank with
// detail records behind a type this way).
BancoFactory replaceBancoFactory(TRUVeTipoCobranca tipo, BancoFactory factory);

// The occurrence codes the bank of a collection type writes in its returns of one layout; the FEBRABAN
// table for a bank without one of its own (Citibank, the generic bank of a file read without one chosen).
const CnabOcorrenciasRetorno& ocorrenciasRetorno(TRUVeTipoCobranca tipo, bool c240);

// The collection type a bank number selects by itself (a return file's header when no bank is chosen);
// false when the number selects none. Of two types with the same number the lower one wins.
bool tipoCobrancaDoNumero(int numero, TRUVeTipoCobranca& tipo);

} // namespace talvex::bankslip

// A bank file's registration of a collection type: TALVEX_BANCO(cobX, TRUVeBancoX, numbers...); at file
// scope. The generated list calls the function it defines, which also keeps the bank in a linked program.
// TALVEX_BANCO_OCORRENCIAS(cobX, layout, "02 03 ...", blanks allowed); gives the type's occurrence codes.
#define TALVEX_BANCO(TIPO, CLASSE, ...)                                                                      \
    namespace talvex::bankslip {                                                                             \
    BancoRegistro registroBanco_##TIPO();                                                                    \
    BancoRegistro registroBanco_##TIPO() {                                                                   \
        return {TRUVeTipoCobranca::TIPO,                                                                     \
                [](TRUVeBanco* owner) -> std::unique_ptr<TRUVeBancoClass> {                                  \
                    return std::make_unique<CLASSE>(owner);                                                  \
                },                                                                                           \
                {__VA_ARGS__}};                                                                              \
    }                                                                                                        \
    }                                                                                                        \
    static_assert(true, "")

#define TALVEX_BANCO_OCORRENCIAS(TIPO, LAYOUT, CODIGOS, ...)                                                 \
    namespace talvex::bankslip {                                                                             \
    OcorrenciasDoBanco ocorrenciasBanco_##TIPO##_##LAYOUT();                                                 \
    OcorrenciasDoBanco ocorrenciasBanco_##TIPO##_##LAYOUT() {                                                \
        return {TRUVeTipoCobranca::TIPO, LAYOUT, CODIGOS __VA_OPT__(, ) __VA_ARGS__};                        \
    }                                                                                                        \
    }                                                                                                        \
    static_assert(true, "")
