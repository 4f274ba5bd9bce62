#pragma once

// What a provider's source opens with when it writes and reads its groups as field rows: the NFS-e
// conversions, the field and the group writer, and the test the layouts make before a group of the note.
// Included by sources only, never by a header.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_conversao.h"

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse::abrasf {

// True when an address has none of what the layouts write of it (street, number, district, city, state and
// postal code): its group is left out.
inline bool EnderecoSemDados(const TEndereco& x) {
    return x.Endereco.isEmpty() && x.Numero.isEmpty() && x.Bairro.isEmpty() && x.CodigoMunicipio.isEmpty() &&
           x.UF.isEmpty() && x.CEP.isEmpty();
}

} // namespace talvex::nfse::abrasf
