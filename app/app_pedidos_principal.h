#pragma once

class TDBConnection;
class Tfrmprincipal;

namespace talvex::app {

// With the company's USA_API_NOSKEL on, the main window logs in to the ordering app with the invoice
// parameters' user, password and address (Autenticar_API); a failed login is shown to the operator.
void LigarAppPedidos(Tfrmprincipal& principal, TDBConnection& conexao);
// The product register tells the ordering app of its deletions through the main window's login.
void InstalarAvisoAppPedidos();

} // namespace talvex::app
