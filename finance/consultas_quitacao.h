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

} // namespace talvex::finance
