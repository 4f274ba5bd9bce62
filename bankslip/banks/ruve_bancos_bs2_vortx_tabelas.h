#pragma once

#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QString>

// The code tables Banco BS2 and Vortx share.
namespace talvex::bankslip::bs2vortx {

// The two-digit return code of a type; empty for a type the banks give no code, so that a title read keeps
// the code of its file.
QString codigoOcorrencia(TRUVeTipoOcorrencia tipo);
// The motive texts of rejections; a code the type's group does not list reads "<code> - Outros Motivos".
const TabelaMotivos& motivos();
// The remittance occurrence codes the banks read back; any other code registers the title, and every type
// gives "01".
const TabelaOcorrenciasRemessa& remessa();
// The type of a remittance occurrence code by that table, its own rows and the shared ones.
TRUVeTipoOcorrencia tipoRemessa(int codigo);

} // namespace talvex::bankslip::bs2vortx
