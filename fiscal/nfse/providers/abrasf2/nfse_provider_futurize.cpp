#include "fiscal/nfse/providers/abrasf2/nfse_provider_futurize.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/leiaute_proprio.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/providers/abrasf2/campos_futurize.h"
#include "fiscal/nfse/providers/abrasf2/ganchos_servico.h"

using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace cfut = campos::futurize;

// The family's elements where Futurize keeps them (campos_futurize.campos), its exigibility as the family
// writes it (a code that is no number the writer's alert).
TNFSeW_ABRASFv2::No TNFSeW_Futurize202::GerarServico() {
    const leiaute::Ganchos g = providers::abrasf2::ganchosServico().escrito(
        "exigibilidadeISS", [this](const leiaute::Contexto&, GrupoWriter& w, const talvex::dfe::Campo&) {
            campoExigibilidadeISS(w);
        });
    return leiaute::escrever(*this, cfut::leiautes::servico, *NFSe, g);
}

void TNFSeR_Futurize202::LerServico(No ANode) {
    namespace la = leitura_abrasf;
    TNFSeR_ABRASFv2::LerServico(ANode);
    const No g = la::filho(ANode, campos::abrasf2::Servico::grupo);
    if (!g)
        return;
    TDadosServico& sv = NFSe->Servico;
    // The writer's spelling first; the capitalised one some answers carry too.
    QString codigo = la::texto(g, cfut::kCTribNac);
    if (codigo.isEmpty())
        codigo = la::texto(g, cfut::kCTribNacMaiusculo);
    if (!codigo.isEmpty()) {
        sv.ItemListaServico = CompletarItemListaServico(codigo);
        sv.xItemListaServico = BuscarDescricaoServico(sv.ItemListaServico);
    } else if (la::texto(g, campos::abrasf2::Servico::ItemListaServico.campo).isEmpty()) {
        // No code at all stays no code, not the normalisation of an empty text.
        sv.ItemListaServico.clear();
        sv.xItemListaServico.clear();
    }
    sv.CodigoNBS = la::texto(g, cfut::kCNBS);
}

} // namespace talvex::nfse
