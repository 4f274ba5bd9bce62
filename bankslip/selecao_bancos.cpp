/*
 * Chooses the bank class for a collection type, the type for a bank number, and the return codes
 * valid for a type and layout. The first two answers come from one table, built from the
 * registrations on first use; replaceBancoFactory changes it in place, so later createBancoClass
 * calls use the new factory. The codes sit in a separate table that stays constant once built.
 */
#include "bankslip/selecao_bancos.h"

#include "bankslip/cnab_record.h"

#include <utility>

namespace talvex::bankslip {
namespace {

template <class T> std::unique_ptr<TRUVeBancoClass> makeBanco(TRUVeBanco* owner) {
    return std::make_unique<T>(owner);
}

// The registrations by collection type; a type no bank registered keeps the generic class.
struct Selecao {
    std::array<BancoRegistro, TipoCobrancaCount> porTipo;
};

Selecao& selecao() {
    static Selecao s = [] {
        Selecao r;
        // Each slot starts with the generic factory and no numbers, so an unregistered type still
        // has something to call.
        for (int i = 0; i < TipoCobrancaCount; ++i)
            r.porTipo[std::size_t(i)] = {static_cast<TRUVeTipoCobranca>(i), &makeBanco<TRUVeBancoClass>, {}};
        for (const BancoRegistro& b : bancosRegistrados()) {
            const int i = static_cast<int>(b.tipo);
            // Slot 0 keeps the generic class whatever is registered for it. If a type is
            // registered twice, the later entry of the list stays.
            if (i > 0 && i < TipoCobrancaCount)
                r.porTipo[std::size_t(i)] = b;
        }
        return r;
    }();
    return s;
}

// The FEBRABAN table of return movement codes, for a bank whose layout lists none of its own.
constexpr const char* kFebraban =
    "02 03 04 05 06 07 08 09 11 12 13 14 15 17 19 20 23 24 25 26 27 28 29 30 33 34 "
    "35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54";

} // namespace

std::unique_ptr<TRUVeBancoClass> createBancoClass(TRUVeTipoCobranca tipo, TRUVeBanco* owner) {
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= TipoCobrancaCount)
        return std::make_unique<TRUVeBancoClass>(owner);
    return selecao().porTipo[std::size_t(i)].criar(owner);
}

BancoFactory replaceBancoFactory(TRUVeTipoCobranca tipo, BancoFactory factory) {
    const int i = static_cast<int>(tipo);
    if (i < 0 || i >= TipoCobrancaCount || !factory)
        return nullptr;
    // Only the factory is swapped: the slot keeps its bank numbers, so tipoCobrancaDoNumero
    // answers as before.
    return std::exchange(selecao().porTipo[std::size_t(i)].criar, factory);
}

bool tipoCobrancaDoNumero(int numero, TRUVeTipoCobranca& tipo) {
    // Free places in numeros hold 0, so without this test the number 0 would match the first slot
    // that has one.
    if (numero <= 0)
        return false;
    for (const BancoRegistro& r : selecao().porTipo)
        for (const int n : r.numeros)
            if (n == numero) {
                tipo = r.tipo;
                return true;
            }
    return false;
}

const CnabOcorrenciasRetorno& ocorrenciasRetorno(TRUVeTipoCobranca tipo, bool c240) {
    struct Tabelas {
        std::vector<std::pair<OcorrenciasDoBanco, CnabOcorrenciasRetorno>> bancos;
        CnabOcorrenciasRetorno febraban{kFebraban};
    };
    static const Tabelas tabelas = [] {
        Tabelas t;
        t.bancos.reserve(ocorrenciasRegistradas().size());
        for (const OcorrenciasDoBanco& o : ocorrenciasRegistradas())
            t.bancos.emplace_back(o, CnabOcorrenciasRetorno(o.codigos, o.brancos));
        return t;
    }();
    const int layout = c240 ? 240 : 400;
    // The first fitting row wins. With c240 false the search wants 400, so a row for 240 is passed
    // over and one for 0 is taken.
    for (const auto& [o, codigos] : tabelas.bancos)
        if (o.tipo == tipo && (o.layout == 0 || o.layout == layout))
            return codigos;
    return tabelas.febraban;
}

} // namespace talvex::bankslip
