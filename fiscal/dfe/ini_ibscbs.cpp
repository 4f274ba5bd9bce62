#include "fiscal/dfe/ini_ibscbs.h"

#include "fiscal/dfe/conversao.h"

namespace talvex::dfe::ini {

namespace f = talvex::dfe::campos;

const Chaves<TgTribRegular>& chavesTribRegular() {
    using T = TgTribRegular;
    namespace c = f::gTribRegular;
    static const Chaves<T> t = {
        codigo(c::CSTReg, &T::CSTReg, &CSTIBSCBSToStr, &StrToCSTIBSCBS),
        texto(c::cClassTribReg, &T::cClassTribReg),
        decimal(c::pAliqEfetRegIBSUF, &T::pAliqEfetRegIBSUF),
        decimal(c::vTribRegIBSUF, &T::vTribRegIBSUF),
        decimal(c::pAliqEfetRegIBSMun, &T::pAliqEfetRegIBSMun),
        decimal(c::vTribRegIBSMun, &T::vTribRegIBSMun),
        decimal(c::pAliqEfetRegCBS, &T::pAliqEfetRegCBS),
        decimal(c::vTribRegCBS, &T::vTribRegCBS),
    };
    return t;
}

const Chaves<TgTribCompraGov>& chavesTribCompraGov() {
    using T = TgTribCompraGov;
    namespace c = f::gTribCompraGov;
    static const Chaves<T> t = {
        decimal(c::pAliqIBSUF, &T::pAliqIBSUF),   decimal(c::vTribIBSUF, &T::vTribIBSUF),
        decimal(c::pAliqIBSMun, &T::pAliqIBSMun), decimal(c::vTribIBSMun, &T::vTribIBSMun),
        decimal(c::pAliqCBS, &T::pAliqCBS),       decimal(c::vTribCBS, &T::vTribCBS)};
    return t;
}

const Chaves<TgEstornoCred>& chavesEstornoCred() {
    using T = TgEstornoCred;
    static const Chaves<T> t = {decimal(f::gEstornoCred::vIBSEstCred, &T::vIBSEstCred),
                                decimal(f::gEstornoCred::vCBSEstCred, &T::vCBSEstCred)};
    return t;
}

std::vector<TabelaDescrita> tabelasIBSCBS() {
    return {descrever("gTribRegular", chavesTribRegular()),
            descrever("gTribCompraGov", chavesTribCompraGov()),
            descrever("gEstornoCred", chavesEstornoCred())};
}

} // namespace talvex::dfe::ini
