#pragma once

#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QString>
#include <span>

// The code tables Banco BS2 and Vortx share; Inter gives the same return codes back.
namespace talvex::bankslip::bs2vortx {

// The return codes the banks give back for each type, none read by their readers; a type they give no code
// has none, so that a title read keeps the code of its file.
std::span<const OcorrenciaRetorno> ocorrencias();
// The motive texts of rejections; a code the type's group does not list reads "<code> - Outros Motivos".
const TabelaMotivos& motivos();
// The remittance occurrence codes the banks read back; any other code registers the title, and every type
// gives "01".
const TabelaOcorrenciasRemessa& remessa();
// The type of a remittance occurrence code by that table, its own rows and the shared ones.
TRUVeTipoOcorrencia tipoRemessa(int codigo);

} // namespace talvex::bankslip::bs2vortx
