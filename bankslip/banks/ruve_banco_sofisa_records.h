#pragma once

#include "bankslip/cnab_record.h"

// Banco Sofisa's CNAB 400 details, under its own code and through Santander; header and message records are
// those it takes through Itaú.
namespace talvex::bankslip::sofisa {

// The detail through Santander: the nosso número at 74-86.
const CnabRecordLayout& detalheSantander();
// The detail under the bank's own code: the nosso número at 63-73.
const CnabRecordLayout& detalhePropria();
// The same followed by the NF-e access key, 444 characters long.
const CnabRecordLayout& detalheSantanderNFe();
const CnabRecordLayout& detalhePropriaNFe();
// The change to the text of the bank's records: ASCII letters in capitals, but for the NF-e key after
// position 400, which goes as written.
QString maiusculasAte400(const QString& linha);
const CnabRecordLayout& headerRetornoPropria();
const CnabRecordLayout& detalheRetornoPropria();

} // namespace talvex::bankslip::sofisa
