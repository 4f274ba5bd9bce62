// The SAT device's answer line on any bytes: the split never fails and keeps every field, and a status read
// from it either fills the status or raises with the status cleared.
#include "fiscal/sat/rede.h"
#include "fiscal/sat/sat_exceptions.h"
#include "fiscal/sat/sat_resposta.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString linha = QString::fromLatin1(reinterpret_cast<const char*>(data), qsizetype(size));
    TRUVeSATResposta r;
    r.SetRetornoStr(linha);
    if (r.RetornoLst.join(QLatin1Char('|')) != linha || r.RetornoStr() != linha)
        __builtin_trap();
    if (r.RetornoLst.size() < 3 && r.mensagemRetorno != linha)
        __builtin_trap();
    TRUVeSATStatus s;
    talvex::sat::TRede rede;
    try {
        s.LerResposta(r.RetornoLst, rede);
    } catch (const ERUVeSATErro&) {
        if (!s.NSERIE.isEmpty() || s.DH_ATUAL.isValid() || r.RetornoLst.size() >= 27)
            __builtin_trap();
    }
    return 0;
}
