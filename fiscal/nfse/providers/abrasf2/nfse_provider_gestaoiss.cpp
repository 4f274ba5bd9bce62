#include "fiscal/nfse/providers/abrasf2/nfse_provider_gestaoiss.h"

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_respostas.h"

#include <QRegularExpression>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

// The answer inside "outputXML", its entities decoded, declaration, blanks between tags and line breaks
// dropped.
const TTabelaPedidoAbrasf& clienteGestaoISS() {
    static const TTabelaPedidoAbrasf t{{
        .limpeza = {{TLimpeza::lpBody},
                    {TLimpeza::lpDecodificarEntidades},
                    {TLimpeza::lpRemoverDeclaracao},
                    {TLimpeza::lpRemoverEspacosEntreTags},
                    {TLimpeza::lpRemoverQuebrasLinhaXml}},
    }};
    return t;
}

} // namespace

bool TNFSeW_GestaoISS202::GerarXml() {
    if (NFSe)
        NrOcorrAliquota = NFSe->OptanteSimplesNacional == TnfseSimNao::snSim ? 1 : 0;
    return TNFSeW_ABRASFv2::GerarXml();
}

TNFSeW_ABRASFv2::No TNFSeW_GestaoISS202::GerarInfDeclaracaoPrestacaoServico() {
    No inf = TNFSeW_ABRASFv2::GerarInfDeclaracaoPrestacaoServico();
    if (NFSe->IBSCBS.Informado())
        if (auto g = GerarIBSCBS(NFSe->IBSCBS))
            inf->AppendChild(std::move(g));
    return inf;
}

const TTabelaCliente* TRUVeNFSeXWebserviceGestaoISS202::Tabela() const {
    return &clienteGestaoISS().Tabela();
}

namespace providers {

void TRUVeNFSeProviderGestaoISS202::ValidarMensagemSchema(TNFSeWebserviceResponse& R, TMetodo M) {
    static const QRegularExpression ibscbs(QStringLiteral("<(\\w+:)?IBSCBS[\\s>]"));
    if (ibscbs.match(R.ArquivoEnvio).hasMatch())
        return;
    TRUVeNFSeProviderABRASFv2::ValidarMensagemSchema(R, M);
}

} // namespace providers

} // namespace talvex::nfse
