#pragma once

#include "bankslip/ruve_banco_class.h"
#include "bankslip/ruve_boleto_types.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QString>

// The motive table of the banks on Bradesco's codes: Bradesco's rows, and each other bank's rows added,
// dropped or worded otherwise, with its own text for a motive it does not list.
namespace talvex::bankslip::bradescoFamilia {

// The motive tables are listed in this order.
enum class Banco {
    Bradesco,
    UnicredRS,
    MoneyPlus,
    Alfa,
    Sulcredi,
    Uniprime,
    Sisprime,
    Nordeste,
    BradescoSICOOB,
    Bic,
    HSBC
};

// The bank's motive table in this return layout; a code not listed reads as the bank's fallback
// ("05 - Outros Motivos"), or empty where the bank describes none.
const TabelaMotivos* motivos(Banco banco, TRUVeLayoutRemessa layout);

// The remittance occurrence a code of the family's remittances asks for; a code not listed registers a title.
TRUVeTipoOcorrencia tipoRemessa(int codigo);

// Bradesco's return occurrences in a layout: the layout's own rows first, then those both layouts share, each
// with its code's text (the layout's own first); a code not listed is "other occurrences", a type none lists
// gives 02 back, and a type's text is that of its code.
TabelaOcorrenciasRetorno ocorrencias(TRUVeLayoutRemessa layout);
// The remittance movement code of an occurrence in this layout; 1 (registration) for one not listed.
int codigoRemessa(TRUVeLayoutRemessa layout, TRUVeTipoOcorrencia tipo);

} // namespace talvex::bankslip::bradescoFamilia
