#include "fiscal/nfse/providers/abrasf1/nfse_provider_abaco.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_Abaco::MontarIdRps() {
    NFSe->InfID.ID = SomenteDigitos(NFSe->IdentificacaoRps.Numero) + NFSe->IdentificacaoRps.Serie;
}

namespace providers {

QString TRUVeNFSeProviderAbaco::MontarIdLote(const QString& ALote) {
    return AtributoIdentificador(QLatin1Char('L') + ALote);
}

} // namespace providers

} // namespace talvex::nfse
