#include "fiscal/nfse/providers/abrasf1/nfse_provider_tiplan.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The service's namespace is the default one of each request element and, followed by the operation, its
// action; the answer is decoded by the charset it declared, its declaration left in place.
#define TALVEX_TIPLAN_NS "http://www.nfe.com.br/"

#undef TALVEX_TIPLAN_NS

} // namespace talvex::nfse
