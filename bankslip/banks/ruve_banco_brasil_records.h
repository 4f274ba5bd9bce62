#pragma once

#include "bankslip/cnab_record.h"

class TRUVeTitulo;

// Banco do Brasil's remittance records, shared by its writers and by whoever reads them back.
namespace talvex::bankslip::brasil {

const CnabRecordLayout& segmentoP240();
const CnabRecordLayout& segmentoQ240();
const CnabRecordLayout& segmentoR240();
const CnabRecordLayout& segmentoS240();
const CnabRecordLayout& batchTrailer240();
const CnabRecordLayout& fileTrailer240();

// Write-off days for the commands "01" and "39", three blanks for the others.
QString diasBaixa(const TRUVeTitulo& t, const QString& comando);

} // namespace talvex::bankslip::brasil
