#pragma once

#include "bankslip/cnab_record.h"

// Banco Sofisa's CNAB 400 details, under its own code and through Santander; header and message records are
// those it takes through Itaú.
namespace talvex::bankslip::sofisa {

// The detail through Santander: the nosso número at 74-86.
const CnabRecordLayout& detalheSantander();
// The detail under the bank's own code: the nosso número at 63-73.
const CnabRecordLayout& detalhePropria();
// The NF-e access key that follows a detail, making it 444 characters long.
const CnabRecordLayout& chaveNFe();
const CnabRecordLayout& headerRetornoPropria();
const CnabRecordLayout& detalheRetornoPropria();

} // namespace talvex::bankslip::sofisa
