// The code conversions of an own-layout provider: through its code tables (its .campos `codes`) when it has
// one for the enumeration, else the family's.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/tabela_codigos.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

#define TALVEX_NFSE_PAR_PROPRIO(Nome, Tipo)                                                                  \
    QString TRUVeNFSeProviderProprio::Nome##ToStr(Tipo t) {                                                  \
        const leiaute::TabelaCodigos* c = FCodigos ? FCodigos->de<Tipo>() : nullptr;                         \
        return c ? c->texto(t) : TRUVeNFSeXProvider::Nome##ToStr(t);                                         \
    }                                                                                                        \
    Tipo TRUVeNFSeProviderProprio::StrTo##Nome(bool& ok, const QString& s) {                                 \
        const leiaute::TabelaCodigos* c = FCodigos ? FCodigos->de<Tipo>() : nullptr;                         \
        return c ? c->lido<Tipo>(ok, s) : TRUVeNFSeXProvider::StrTo##Nome(ok, s);                            \
    }
// A table without descriptions leaves them to the family.
#define TALVEX_NFSE_DESCRICAO_PROPRIA(Nome, Funcao, Tipo)                                                    \
    QString TRUVeNFSeProviderProprio::Nome##Funcao(Tipo t) {                                                 \
        const leiaute::TabelaCodigos* c = FCodigos ? FCodigos->de<Tipo>() : nullptr;                         \
        return c && c->temDescricoes() ? c->descrito(t) : TRUVeNFSeXProvider::Nome##Funcao(t);               \
    }

TALVEX_NFSE_CODIGOS_PROPRIOS(TALVEX_NFSE_PAR_PROPRIO, TALVEX_NFSE_DESCRICAO_PROPRIA)

#undef TALVEX_NFSE_PAR_PROPRIO
#undef TALVEX_NFSE_DESCRICAO_PROPRIA

} // namespace talvex::nfse
