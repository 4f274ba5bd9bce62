#include "fiscal/nfse/providers/abrasf2/nfse_provider_isslegal.h"

#include "fiscal/nfse/configuracoes_nfse.h"
#include "platform/net/ssl.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

void TRUVeNFSeXWebserviceISSLegal203::IncluirCabecalhoHttp() {
    // The key itself is the header's value; the provider has refused an empty one before this.
    auto* c = dynamic_cast<TConfiguracoesNFSe*>(FPConfiguracoes);
    FPHttpClient->HeaderReq.append(
        {QByteArrayLiteral("Authorization"),
         c ? c->Geral().Emitente.WSChaveAutoriz.trimmed().toUtf8() : QByteArray()});
}

} // namespace talvex::nfse
