#include "bankslip/selecao_bancos.h"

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
        for (int i = 0; i < TipoCobrancaCount; ++i)
            r.porTipo[std::size_t(i)] = {static_cast<TRUVeTipoCobranca>(i), &makeBanco<TRUVeBancoClass>, {}};
        for (const BancoRegistro& b : bancosRegistrados()) {
            const int i = static_cast<int>(b.tipo);
            if (i > 0 && i < TipoCobrancaCount)
                r.porTipo[std::size_t(i)] = b;
        }
        return r;
    }();
    return s;
}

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
    return std::exchange(selecao().porTipo[std::size_t(i)].criar, factory);
}

bool tipoCobrancaDoNumero(int numero, TRUVeTipoCobranca& tipo) {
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

} // namespace talvex::bankslip
