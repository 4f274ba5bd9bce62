/*
 * Builds the table of named hooks through which a city's layout writes the service elements the
 * way the ABRASF 2 writer does. The hooks hold no state: each one takes the writer and the note
 * from the context it is called with, so writer settings are read at the moment of writing.
 */
#include "fiscal/nfse/providers/abrasf2/ganchos_servico.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/ruve_nfsex.h"

namespace talvex::nfse::providers::abrasf2 {

namespace {

using leiaute::Contexto;

// The cast is unchecked, so these hooks may run only with a writer derived from TNFSeW_ABRASFv2.
TNFSeW_ABRASFv2& escritorAbrasf2(const Contexto& c) {
    return static_cast<TNFSeW_ABRASFv2&>(*c.escritor);
}

// A shared conversion's writing alone.
void soEscrita(leiaute::Ganchos& g, const char* ANome, const char* AConversao) {
    // Pairs the shared conversion's writing function with a reader that does nothing. AConversao
    // must name an existing shared conversion, since the result is dereferenced directly.
    g.conversao(ANome, leiaute::conversoesComuns().conversaoDe(AConversao)->escrever,
                [](const Contexto&, const TRUVeXmlNode*, const talvex::dfe::Campo&, const leiaute::Ref&) {});
}

} // namespace

leiaute::Ganchos ganchosServico() {
    using P = IRUVeNFSeXProvider;
    using RUVeNFSeXConversao::TnfseResponsavelRetencao;
    using RUVeNFSeXConversao::TnfseSituacaoTributaria;
    leiaute::Ganchos g;
    g.grupo(
        "valores", [](const Contexto& c, const QString&) { return escritorAbrasf2(c).GerarValores(); },
        [](const Contexto&, const TRUVeXmlNode*) {});
    g.codigoEscrito<TnfseSituacaoTributaria>("situacaoEscrita", &P::SituacaoTributariaToStr)
        .codigoEscrito<TnfseResponsavelRetencao>("responsavelEscrito", &P::ResponsavelRetencaoToStr)
        .escritoTexto("itemListaServico",
                      [](const Contexto& c) {
                          // The item list format is the writer's own setting, so the layout
                          // follows a city's configuration.
                          return TNFSeW_ABRASFv2::AjustarCodigoItemServico(
                              c.nota.Servico.ItemListaServico, escritorAbrasf2(c).FormatoItemListaServico);
                      })
        .escrito("codigoPais", [](const Contexto& c, talvex::dfe::GrupoWriter& w, const talvex::dfe::Campo&) {
            w.anexar(escritorAbrasf2(c).GerarCodigoPaisServico());
        });
    soEscrita(g, "digitosEscritos", "digitos");
    soEscrita(g, "quebrasEscritas", "quebras");
    return g;
}

} // namespace talvex::nfse::providers::abrasf2
