#include "fiscal/nfse/providers/abrasf1/nfse_provider_lexsom.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The ASP.NET default web-service namespace, the same in every operation element and action.
#define TALVEX_LEXSOM_NS "http://tempuri.org/"

#undef TALVEX_LEXSOM_NS

} // namespace talvex::nfse
