/*
 * Puts the writer's rate format and occurrence counts in place after the inherited configuration,
 * which could otherwise set its own values over them.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_desenvolve.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TNFSeW_Desenvolve203::DefinirConfiguracao() {
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    FormatoAliq = TRUVeTipoCampo::tcDe2;
    NrOcorrAliquota = NrOcorrCodigoCNAE = 1;
}

} // namespace talvex::nfse
