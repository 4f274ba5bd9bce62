#include "fiscal/nfse/providers/abrasf1/nfse_provider_isscuritiba.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The target namespace of the city's schema package: its service host followed by "/iss/nfse.xsd".

} // namespace

} // namespace talvex::nfse
