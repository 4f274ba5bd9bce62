#include "fiscal/nfse/providers/abrasf2/nfse_provider_link3.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_Link3200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrValorIss = NrOcorrAliquota = 1;
    GerarIDDeclaracao = false;
}

} // namespace talvex::nfse
