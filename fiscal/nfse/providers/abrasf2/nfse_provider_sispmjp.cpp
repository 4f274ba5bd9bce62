#include "fiscal/nfse/providers/abrasf2/nfse_provider_sispmjp.h"

#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// "nfse:" and the actions in the city's service namespace, else the ABRASF one; the answer escaped inside
// "outputXML", its prefixes dropped.
const TTabelaPedidoAbrasf& clienteSisPMJP() {
    static const TTabelaPedidoAbrasf t{{
        .declaracao = {"xmlns:nfse", TValorCidade::vcNameSpace, kNameSpaceServicoAbrasf},
        .prefixoAcaoPadrao = kNameSpaceServicoAbrasf,
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverPrefixosNamespace}},
    }};
    return t;
}

} // namespace

bool TNFSeW_SisPMJP202::GerarXml() {
    if (NFSe) {
        const TnfseRegimeEspecialTributacao r = NFSe->RegimeEspecialTributacao;
        const bool micro = r == TnfseRegimeEspecialTributacao::retMicroempresaMunicipal;
        const bool pequena = r == TnfseRegimeEspecialTributacao::retMicroempresarioEmpresaPP;
        const bool simples = NFSe->OptanteSimplesNacional == TnfseSimNao::snSim;
        NrOcorrValorIss = micro || (pequena && !simples) ? 1 : -1;
    }
    return TNFSeW_ABRASFv2::GerarXml();
}

const TTabelaCliente* TRUVeNFSeXWebserviceSisPMJP202::Tabela() const {
    return &clienteSisPMJP().Tabela();
}

} // namespace talvex::nfse
