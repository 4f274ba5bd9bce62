#include "fiscal/nfse/providers/abrasf2/nfse_provider_sistemas4r.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_Sistemas4R200::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoEmissao = FormatoCompetencia = TRUVeTipoCampo::tcDatHor;
    GerarIDDeclaracao = false;
    GerarIDRps = true;
}

} // namespace talvex::nfse
