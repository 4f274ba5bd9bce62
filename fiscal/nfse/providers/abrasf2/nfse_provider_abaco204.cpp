#include "fiscal/nfse/providers/abrasf2/nfse_provider_abaco204.h"

#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// As the 1.00 service: the prefix "e" and every action in the system's namespace, with no slash before
// "action/".
#define TALVEX_ABACO_NS "http://www.e-nfs.com.br"

#undef TALVEX_ABACO_NS

} // namespace talvex::nfse
