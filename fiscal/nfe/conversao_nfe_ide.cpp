#include "fiscal/nfe/conversao_nfe.h"

namespace RUVeNFeConversao {

QString ModeloDFToPrefixo(TDFeModeloDF t) {
    return t == TDFeModeloDF::moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

TDFeVersaoDF DblToVersaoDF(bool& ok, double d) {
    ok = true;
    // The 3.1 bound is compared in extended precision so that the double read from versao="3.10" (a hair
    // above 3.1) always lands in ve310.
    const long double v = d;
    if (v < 3.0L)
        return TDFeVersaoDF::ve200;
    if (v >= 3.0L && v < 3.1L)
        return TDFeVersaoDF::ve300;
    if (v >= 3.1L && v < 4.0L)
        return TDFeVersaoDF::ve310;
    if (v >= 4.0L)
        return TDFeVersaoDF::ve400;
    ok = false; // not a number
    return TDFeVersaoDF::ve310;
}

} // namespace RUVeNFeConversao
