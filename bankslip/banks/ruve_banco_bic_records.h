#pragma once

#include "bankslip/banks/ruve_banco_bic_registros.h"
#include "bankslip/cnab_record.h"
#include "bankslip/ruve_banco_class.h"

#include <initializer_list>
#include <vector>

// Banco Bic's CNAB 400 remittance records.
namespace talvex::bankslip::bic {

// The return occurrences of the banks collecting through Bradesco: code, type and text.
using OcorrenciaRetorno = talvex::bankslip::OcorrenciaRetorno;
const std::vector<OcorrenciaRetorno>& ocorrencias();
// The same table with a bank's changes: a row takes the place of the row of its code, a code the table
// lacks goes in code order.
std::vector<OcorrenciaRetorno> ocorrenciasCom(std::initializer_list<OcorrenciaRetorno> alteracoes);

} // namespace talvex::bankslip::bic
