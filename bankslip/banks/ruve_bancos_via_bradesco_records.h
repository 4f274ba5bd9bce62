#pragma once

#include "bankslip/cnab_record.h"

// Records of the banks on Bradesco's layout that write their own.
namespace talvex::bankslip::athena {

const CnabRecordLayout& header400();
// Bradesco's record "1" without the beneficiary's wallet, agency and account (positions 21 to 37 zeroed).
const CnabRecordLayout& detalhe400();

} // namespace talvex::bankslip::athena
