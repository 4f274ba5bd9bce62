#include "fiscal/nfse/providers/abrasf2/nfse_provider_sistemas4r.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {} // namespace talvex::nfse
