#include "fiscal/nfse/providers/abrasf1/nfse_provider_webiss.h"

#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The namespace of the WebISS package: the ABRASF host followed by "/nfse".

// The service's .NET namespace: declared by each operation element, and the start of every action.

} // namespace

} // namespace talvex::nfse
