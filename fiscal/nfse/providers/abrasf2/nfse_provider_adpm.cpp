#include "fiscal/nfse/providers/abrasf2/nfse_provider_adpm.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The ABRASF 2 web-service namespace, declared as "nfse" and leading every action.
#define TALVEX_WS_ABRASF2 "http://nfse.abrasf.org.br"

#undef TALVEX_WS_ABRASF2

} // namespace talvex::nfse
