#pragma once

#include "bankslip/cnab_record.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <vector>

// Banco Bic's CNAB 400 remittance records.
namespace talvex::bankslip::bic {

const CnabRecordLayout& header();
const CnabRecordLayout& detalhe1();
const CnabRecordLayout& detalhe2();

// The return occurrences of the banks collecting through Bradesco: code, type and text.
struct OcorrenciaRetorno {
    int codigo;
    TRUVeTipoOcorrencia tipo;
    const char* descricao;
};
const std::vector<OcorrenciaRetorno>& ocorrencias();

} // namespace talvex::bankslip::bic
