#pragma once

// What the distribution reads of a full NF-e (nfeProc) for its summary: the document's own rows of the
// identification, the issuer and the ICMS totals.

#include "fiscal/dfe/campos_distdfe.h"
#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/campos_total.h"

namespace talvex::nfe::campos {

inline constexpr talvex::dfe::campos::DocumentoDistribuido documentoDistribuido{
    &ide::dhEmi,      &ide::dEmi,    &ide::tpNF,    &emitente::CNPJ, &emitente::CPF,
    &emitente::xNome, &emitente::IE, &ICMSTot::vNF, nullptr};

} // namespace talvex::nfe::campos
