#include "fiscal/nfse/providers/abrasf2/nfse_provider_isaneto.h"
#include "fiscal/dfe/xml_namespaces.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

constexpr const char* kDsig = TALVEX_XMLNS_DSIG;

} // namespace

namespace providers {

void TRUVeNFSeProviderIsaneto203::DefinirNameSpacesMensagem(TNFSeParamsResponse& P, const TDocElement& E,
                                                            const QString& ACompara) {
    TRUVeNFSeProviderABRASFv2::DefinirNameSpacesMensagem(P, E, ACompara);
    P.NameSpace += DeclaracaoNameSpace(QString::fromLatin1(kDsig), QStringLiteral("ns2"));
}

} // namespace providers

} // namespace talvex::nfse
