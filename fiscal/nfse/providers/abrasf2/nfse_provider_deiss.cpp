/*
 * Settles, right before the inherited ABRASF 2 generation starts, how often ValorIss may occur in
 * the note at hand.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_deiss.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

bool TNFSeW_DeISS203::GerarXml() {
    if (NFSe) {
        const TDadosServico& s = NFSe->Servico;
        const bool retido = s.Valores.IssRetido == TnfseSituacaoTributaria::stRetencao;
        // An empty city code never equals the text of a number, not even "0", so such a note
        // counts as due elsewhere.
        const bool proprio =
            NFSe->Prestador.Endereco.CodigoMunicipio.trimmed() == QString::number(s.MunicipioIncidencia);
        if (!retido && proprio)
            NrOcorrValorIss = -1;
        else
            NrOcorrValorIss = NFSe->Tomador.TomadorSubstitutoTributario == TnfseSimNao::snNao ? 1 : -1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
}

} // namespace talvex::nfse
