#pragma once

class TCustomIniFile;
class TDBConnection;
class TDBQuery;

namespace talvex::fiscal {

// What the fiscal registers and their screens work on: the work and company-list connections, the logged-in
// company's row, the settings and the shared queries of the fiscal tables. Whoever opens a register hands
// it these; the registers never reach for the program's data module themselves.
struct ConsultasFiscais {
    TDBConnection* ZConnectionDB = nullptr;
    TDBConnection* ZConnectionEMPRESA = nullptr;
    TDBQuery* ZQEmpresa = nullptr;
    TCustomIniFile* Ini = nullptr;
    TDBQuery* ZQNCM = nullptr;
    TDBQuery* ZQParamNF = nullptr;
    TDBQuery* ZQAutXML = nullptr;
    TDBQuery* ZQNSeqArqRemessa = nullptr;
    TDBQuery* ZQManifestDest = nullptr;
    TDBQuery* ZQIBPTAX = nullptr;
    TDBQuery* ZTIBPTAX = nullptr;
};

} // namespace talvex::fiscal
