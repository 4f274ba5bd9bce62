// A provider's own file as the real ones are written: its registration function and nothing the rest of the
// program names directly.

#include "../provedor_roteirizado.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"

void registrarProvedorExemplo(talvex::nfse::providers::RegistroProvedores& r) {
    r.Registrar(QStringLiteral("TProvedorExemplo"), [](TRUVeNFSeX&) {
        auto p =
            std::make_shared<talvex::nfse::teste::ProvedorRoteirizado>(QStringLiteral("TProvedorExemplo"));
        p->geral.Layout = RUVeNFSeXConversao::TLayout::loProprio;
        return p;
    });
}
