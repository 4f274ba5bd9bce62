#pragma once

#include <QString>
#include <functional>

class TDBConnection;
class TRUVeNFe;
class TfrmNFe;
class Tfrmcompra;

namespace talvex::commerce {

// "&Nota Fiscal Eletrônica" of the purchase screen: the checks (each message shown), the question with the
// number, then the NF-e window over the purchase shown, on the window's connection and with the issuer's
// regime code. `mostrar` shows the window (modal when empty). False when a check or the operator stopped it.
bool EmitirNFeCompra(Tfrmcompra& tela, TRUVeNFe& nfe, const QString& crt, TDBConnection& janela,
                     const std::function<void(TfrmNFe&)>& mostrar = {});

} // namespace talvex::commerce
