#include "fiscal/nfse/providers/abrasf2/nfse_provider_gestaoiss.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

bool TNFSeW_GestaoISS202::GerarXml() {
    if (NFSe)
        NrOcorrAliquota = NFSe->OptanteSimplesNacional == TnfseSimNao::snSim ? 1 : 0;
    return TNFSeW_ABRASFv2::GerarXml();
}

namespace providers {

void TRUVeNFSeProviderGestaoISS202::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    static const QRegularExpression ibscbs(QStringLiteral("<(\\w+:)?IBSCBS[\\s>]"));
    if (ibscbs.match(R.ArquivoEnvio).hasMatch())
        return;
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

} // namespace providers

} // namespace talvex::nfse
