#pragma once

#include "bankslip/ruve_boleto_types.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QString>

// The motive table of the banks on Bradesco's codes: Bradesco's rows, and each other bank's rows added,
// dropped or worded otherwise, with its own text for a motive it does not list.
namespace talvex::bankslip::bradescoFamilia {

enum class Banco { Bradesco, UnicredRS, MoneyPlus, Alfa, Sulcredi };

// The description of this motive code under this occurrence type, for this bank and return layout; a code
// not listed reads as the bank's fallback ("05 - Outros Motivos"), or empty where the bank describes none.
QString descricaoMotivo(Banco banco, TRUVeLayoutRemessa layout, TRUVeTipoOcorrencia tipo,
                        const QString& codigo);

// The remittance occurrence a code of the family's remittances asks for; a code not listed registers a title.
TRUVeTipoOcorrencia tipoRemessa(int codigo);

} // namespace talvex::bankslip::bradescoFamilia
