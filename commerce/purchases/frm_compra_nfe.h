#pragma once

#include <QString>
#include <functional>

class TRUVeNFe;
class TfrmNFe;
class Tfrmcompra;

namespace talvex::fiscal {
struct ConsultasFiscais;
}

namespace talvex::commerce {

// "&Nota Fiscal Eletrônica" of the purchase screen: the checks (each message shown), the question with the
// number, then the NF-e window over the purchase shown, on the fiscal tables' work connection, company row
// and settings and with the issuer's regime code. `mostrar` shows the window (modal when empty). False when a
// check or the operator stopped it.
bool EmitirNFeCompra(Tfrmcompra& tela, TRUVeNFe& nfe, const QString& crt,
                     const fiscal::ConsultasFiscais& fiscais,
                     const std::function<void(TfrmNFe&)>& mostrar = {});

} // namespace talvex::commerce
