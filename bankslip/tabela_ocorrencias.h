#pragma once

#include "bankslip/bankslip_text.h"
#include "bankslip/ruve_banco_class.h"

#include <QString>
#include <vector>

// A bank's tables of return and remittance occurrences as rows, and the look-ups every bank makes of them.
namespace talvex::bankslip {

// The first row of this code, or of this type; null when the table has none.
inline const OcorrenciaRetorno* linhaDoCodigo(const std::vector<OcorrenciaRetorno>& tabela, int codigo) {
    for (const OcorrenciaRetorno& o : tabela)
        if (o.codigo == codigo)
            return &o;
    return nullptr;
}

inline const OcorrenciaRetorno* linhaDoTipo(const std::vector<OcorrenciaRetorno>& tabela,
                                            TRUVeTipoOcorrencia tipo) {
    for (const OcorrenciaRetorno& o : tabela)
        if (o.tipo == tipo)
            return &o;
    return nullptr;
}

// The row's text, empty for none.
inline QString textoDaLinha(const OcorrenciaRetorno* o) {
    return o && o->descricao ? QString::fromUtf8(o->descricao) : QString();
}

// The code of a remittance type, "01" (registration) for a type the table lacks.
inline QString codigoRemessa(const std::vector<OcorrenciaRemessa>& tabela, TRUVeTipoOcorrencia tipo) {
    for (const OcorrenciaRemessa& r : tabela)
        if (r.tipo == tipo)
            return twoDigitCode(r.codigo);
    return QStringLiteral("01");
}

// The type of a remittance code, registration for a code the table lacks.
inline TRUVeTipoOcorrencia tipoRemessa(const std::vector<OcorrenciaRemessa>& tabela, int codigo) {
    for (const OcorrenciaRemessa& r : tabela)
        if (r.codigo == codigo)
            return r.tipo;
    return TRUVeTipoOcorrencia::toRemessaRegistrar;
}

} // namespace talvex::bankslip
