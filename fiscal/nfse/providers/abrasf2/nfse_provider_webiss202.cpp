/*
 * Builds the client's operation table from pedidoWebISS202(), with CDATA parts for three sending
 * operations, and reads a declaration's IBS/CBS group into the note after the ordinary fields.
 */
#include "fiscal/nfse/providers/abrasf2/nfse_provider_webiss202.h"

#include "fiscal/nfse/campos_abrasf2_declaracao.h"
#include "fiscal/nfse/campos_abrasf2_nfse.h"
#include "fiscal/nfse/campos_ibscbs.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

// The batches and the single RPS carry the header and the message in CDATA sections.
const TTabelaCliente& tabelaWebISS202() {
    // Built once, on the first call, over a copy; operations outside the three methods keep the
    // embedding pedidoWebISS202() gave them.
    static const TTabelaCliente t = [] {
        TTabelaCliente c = pedidoWebISS202();
        for (TOperacaoCliente& l : c.operacoes)
            if (l.metodo == TMetodo::tmRecepcionar || l.metodo == TMetodo::tmRecepcionarSincrono ||
                l.metodo == TMetodo::tmGerar) {
                l.cabecalho = {"nfseCabecMsg", TEmbutir::emCDATA};
                l.mensagem = {"nfseDadosMsg", TEmbutir::emCDATA};
            }
        return c;
    }();
    return t;
}

void TNFSeR_WebISS202::LerInfDeclaracaoPrestacaoServico(No ANode) {
    TNFSeR_ABRASFv2IBSCBS::LerInfDeclaracaoPrestacaoServico(ANode);
    // A declaration without the group leaves NFSe->IBSCBS as it stood after the call above.
    if (const No g = GrupoIBSCBS(ANode, campos::abrasf2::InfDeclaracaoPrestacaoServico::grupo))
        LerIBSCBS(g, NFSe->IBSCBS);
}

} // namespace talvex::nfse
