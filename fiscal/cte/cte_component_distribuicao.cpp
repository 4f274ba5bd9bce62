// The component's roads of the national distribution.

#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_webservices.h"
#include "fiscal/cte/cte_ws_distribuicao.h"

namespace {

// Common path of the public distribution calls. Each input of the shared service object is
// overwritten and chCTe cleared, so nothing from an earlier request leaks into this one. When the
// run fails, its Msg goes to GerarException; if that returns instead of raising, the caller still
// gets false.
bool distribuir(TRUVeCTe& c, int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                const QString& ANSU) {
    TCTeDistribuicaoDFe& op = c.WebServices().DistribuicaoDFe();
    op.cUFAutor = AcUFAutor;
    op.CNPJCPF = ACNPJCPF;
    op.ultNSU = AultNSU;
    op.NSU = ANSU;
    op.chCTe.clear();
    const bool resultado = op.Executar();
    if (!resultado)
        c.GerarException(op.Msg);
    return resultado;
}

} // namespace

bool TRUVeCTe::DistribuicaoDFe(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU,
                               const QString& ANSU, const QString& AchNFe) {
    // A key is refused before the service object is touched, so its previous state stays as it
    // was.
    if (!AchNFe.isEmpty()) {
        GerarException(
            QStringLiteral("Aguardando a SEFAZ implementar consulta pela chave, já existente para a NF-e."));
        return false;
    }
    return distribuir(*this, AcUFAutor, ACNPJCPF, AultNSU, ANSU);
}

bool TRUVeCTe::DistribuicaoDFePorUltNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& AultNSU) {
    // The empty NSU leaves ultNSU as the only position in the request; the query by NSU below does
    // the reverse.
    return distribuir(*this, AcUFAutor, ACNPJCPF, AultNSU, QString());
}

bool TRUVeCTe::DistribuicaoDFePorNSU(int AcUFAutor, const QString& ACNPJCPF, const QString& ANSU) {
    return distribuir(*this, AcUFAutor, ACNPJCPF, QString(), ANSU);
}

bool TRUVeCTe::DistribuicaoDFePorChaveCTe(int, const QString&, const QString&) {
    GerarException(QStringLiteral("Aguardando a SEFAZ implementar esse recurso já existente para a NF-e."));
    return false;
}
