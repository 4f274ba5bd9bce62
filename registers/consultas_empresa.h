#pragma once

class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TUtils;

namespace talvex::registers {

// What the company register works on: the work and company-list connections, the logged-in company's row,
// the settings and the document utilities. Whoever opens the register hands it these.
struct ConsultasEmpresa {
    TDBConnection* ZConnectionDB = nullptr;
    TDBConnection* ZConnectionEMPRESA = nullptr;
    TDBQuery* ZQEmpresa = nullptr;
    TCustomIniFile* Ini = nullptr;
    TUtils* Utils = nullptr;
};

} // namespace talvex::registers
