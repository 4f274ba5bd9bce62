#pragma once

#include "bankslip/cnab_record.h"

// Records of the banks on Bradesco's layout that write their own.
namespace talvex::bankslip::athena {

const CnabRecordLayout& header400();

} // namespace talvex::bankslip::athena
