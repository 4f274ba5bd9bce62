#pragma once

class TCustomIniFile;
class TDBConnection;
class TDBQuery;

namespace talvex::finance {

// What the settling dialogs and their cheque dialogs work on: the work connection, the settings file and the
// shared cheque look-ups (received and issued cheques) the lists of cheques are read into.
struct ConsultasQuitacao {
    TDBConnection* ZConnectionDB = nullptr;
    TCustomIniFile* Ini = nullptr;
    TDBQuery* ZQConsChContReceber = nullptr;
    TDBQuery* ZQConsChContPagar = nullptr;
};

// What the receivables and payables screens work on: the work connection, the settings file, the open company
// row (the receipts' letterhead and the printouts'), the active sellers, a shared query for passing reads
// (the commission's days) and the cheque look-ups of their dialogs.
struct ConsultasContas {
    TDBConnection* ZConnectionDB = nullptr;
    TCustomIniFile* Ini = nullptr;
    TDBQuery* ZQEmpresa = nullptr;
    TDBQuery* ZQCadVend = nullptr;
    TDBQuery* ZQuery = nullptr;
    TDBQuery* ZQConsChContReceber = nullptr;
    TDBQuery* ZQConsChContPagar = nullptr;
    ConsultasQuitacao Quitacao() const {
        return {ZConnectionDB, Ini, ZQConsChContReceber, ZQConsChContPagar};
    }
};

} // namespace talvex::finance
