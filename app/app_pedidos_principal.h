#pragma once

class TAuthentication;
class TDataSet;
class TDBConnection;
class Tfrmprincipal;

namespace talvex::app {

// With the company's USA_API_NOSKEL on, the main window logs in to the ordering app with the invoice
// parameters' user, password and address (Autenticar_API); a failed login is shown to the operator. The
// "Config_API.Ini" of the program's settings folder may name an extra authority for the app's server.
void LigarAppPedidos(Tfrmprincipal& principal, TDBConnection& conexao, const QString& pastaConfiguracao);
// The product register tells the ordering app of its deletions, and the restaurant-table register of its
// saves and deletions, through the main window's login.
void InstalarAvisoAppPedidos();
// A restaurant table's save or deletion told to the ordering app: a table it does not know yet is created
// there (its id kept in ID_MESA_NOSKEL_APP), a known one updated or deleted; a deletion of a table it never
// had sends nothing. False when the app did not take it (the reason shown, the pending change dropped).
bool PublicarMesa(TDataSet& mesa, bool exclusao, TAuthentication* autenticacao, bool usaApi);

} // namespace talvex::app
