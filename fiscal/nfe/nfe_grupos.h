#pragma once

// Every NF-e group whose fields are described as data, for code that walks all of them (the generic
// write-and-read check of the tests among others).

#include "fiscal/dfe/campo_layout.h"

#include <span>

namespace talvex::nfe {

std::span<const talvex::dfe::GrupoDescrito> gruposDescritos();

// The groups of the web-service requests and answers, the events and the voiding of numbers, each with the
// schema file of the package that holds it (null when no schema of it is published). `nome` tells apart
// the groups that share an element name, as a request and its answer do.
struct MensagemDescrita {
    const char* nome;
    talvex::dfe::GrupoDescrito grupo;
    const char* esquema;
};
std::span<const MensagemDescrita> mensagensDescritas();

} // namespace talvex::nfe
