#pragma once

#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QString>

namespace talvex::bankslip::pefisa {

// The text of one of Pefisa's four-digit motive codes: the table of the occurrence type first, then the
// general one; empty for a code neither lists.
QString descricaoMotivo(TRUVeTipoOcorrencia tipo, int codigo);

} // namespace talvex::bankslip::pefisa
