#include "fiscal/nfe/nfe_grupos.h"

#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/campos_resptec.h"
#include "fiscal/nfe/campos_total.h"

#include <iterator>

namespace talvex::nfe {

namespace {

template <std::size_t N>
constexpr talvex::dfe::GrupoDescrito grupoDescrito(const char* nome,
                                                   const talvex::dfe::Campo* const (&campos)[N]) {
    return {nome, campos, int(N)};
}

namespace c = campos;

const talvex::dfe::GrupoDescrito todosOsGrupos[] = {
    grupoDescrito("emit", c::emitente::todos),
    grupoDescrito("enderEmit", c::enderEmit::todos),
    grupoDescrito("avulsa", c::avulsa::todos),
    grupoDescrito("ICMSTot", c::ICMSTot::todos),
    grupoDescrito("ISSQNtot", c::ISSQNtot::todos),
    grupoDescrito("retTrib", c::retTrib::todos),
    grupoDescrito("total", c::total::todos),
    grupoDescrito("infRespTec", c::infRespTec::todos),
    grupoDescrito("guiaTransito", c::guiaTransito::todos),
    grupoDescrito("defensivo", c::defensivo::todos),
};

} // namespace

std::span<const talvex::dfe::GrupoDescrito> gruposDescritos() {
    return todosOsGrupos;
}

} // namespace talvex::nfe
