/*
 * Turns each call of the service-order document into one report: it maps the arguments to the
 * printout's own input type, builds the printout on freshly fetched inputs and previews what
 * Montar returns. The methods share nothing but m_entradas.
 */
#include "reports/services/impressos_documento_os_relatorios.h"

#include "reports/finance/rel_comp_rec.h"
#include "reports/services/rel_documentos_os.h"
#include "reports/services/rel_serv.h"

namespace talvex::reports {

void ImpressosDocumentoOSRelatorios::OrdemServico(const talvex::services::PedidoImpressaoOS& pedido) {
    ImpressaoOS e;
    e.Origem = ImpressaoOS::Chamador::Tela;
    e.Ordens = {pedido.CodServ};
    e.OcultarValores = pedido.OcultarValores;
    e.PreencherOS = pedido.PreencherOS;
    // Declared before rel, so the inputs are still there while the printout is destroyed.
    const EntradasImpresso entradas = m_entradas();
    Tfrmrelserv rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
    rel.Visualizar(rel.Montar(e), QStringLiteral("Ordem de Serviço"));
}

void ImpressosDocumentoOSRelatorios::ComprovanteServico(int codServ, bool promissoria) {
    const EntradasImpresso entradas = m_entradas();
    TfrmRelCompServ rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
    rel.Visualizar(rel.Montar({codServ, promissoria}), QStringLiteral("Comprovante de Serviço"));
}

void ImpressosDocumentoOSRelatorios::ComprovantePagamento(int idVctoVenda, int codCli, int codEmpresa) {
    const EntradasImpresso entradas = m_entradas();
    Tfrmrelcomprec rel(entradas.Conexao, entradas.Empresa, entradas.Ini);
    // The receipt takes a list of instalments; here it holds just the one given.
    rel.Visualizar(rel.Montar({OrigemRecibo::OrdemServico, {idVctoVenda}, codCli, codEmpresa}),
                   QStringLiteral("Comprovante de Pagamento"));
}

} // namespace talvex::reports
