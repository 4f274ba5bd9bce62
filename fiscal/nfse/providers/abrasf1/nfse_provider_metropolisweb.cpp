/*
 * Writes the city's variant of the ABRASF service group and has the batch checked against a schema
 * that does not know the three added elements. GerarServico and ValidarMensagemSchema are tied by
 * those element names.
 */
#include "fiscal/nfse/providers/abrasf1/nfse_provider_metropolisweb.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf1.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_ibscbs.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf1/campos_metropolisweb.h"
#include "fiscal/nfse/providers/abrasf1/esquema_sem_elementos.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

TNFSeW_MetropolisWeb::No TNFSeW_MetropolisWeb::GerarServico() {
    namespace s = campos::abrasf1::Servico;
    talvex::dfe::GrupoWriter g(*this, QStringLiteral("Servico"));
    const TDadosServico& v = NFSe->Servico;
    // The calls run in the order of the city's layout, with the values group first; moving one
    // moves its element in the XML.
    g.anexar(GerarValores());
    g.campo(s::ItemListaServico, AjustarCodigoItemServico(v.ItemListaServico, FormatoItemListaServico),
            NrOcorrItemListaServico);
    campo(g, s::CodigoCnae, SomenteDigitos(v.CodigoCnae));
    g.campo(s::CodigoTributacaoMunicipio.campo, v.CodigoTributacaoMunicipio, 0);
    g.campo(campos::metropolisweb::CodigoNbs, v.CodigoNBS, 0);
    // Written also empty: the city's layout always has them.
    const TIBSCBSDPS& ibs = NFSe->IBSCBS;
    g.campo(campos::metropolisweb::IndOp, ibs.cIndOp, 1);
    g.campo(campos::metropolisweb::CclassTrib, ibs.valores.trib.gIBSCBS.cClassTrib, 1);
    g.campo(s::Discriminacao.campo, ComQuebras(v.Discriminacao), 1);
    g.campo(s::CodigoMunicipio.campo, SomenteDigitos(v.CodigoMunicipio), 1);
    return g.fechar();
}

namespace providers {

void TRUVeNFSeProviderMetropolisWeb::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    // These names are literals, apart from the field constants GerarServico writes with, so
    // renaming an element or adding one means changing both places. The base validation is handed
    // over as a callback and does not run directly here.
    ValidarLoteSemElementos(R, M, {"CodigoNbs", "IndOp", "CclassTrib"},
                            [&] { TRUVeNFSeProviderABRASFv1::ValidarMensagemSchema(R, M); });
}

} // namespace providers

} // namespace talvex::nfse
