#include "reports/services/impressos_documento_os_relatorios.h"

#include "data/tdm.h"
#include "platform/base/eruve_exception.h"
#include "reports/finance/rel_comp_rec.h"
#include "reports/services/rel_documentos_os.h"
#include "reports/services/rel_serv.h"

namespace talvex::reports {

Tdm& ImpressosDocumentoOSRelatorios::dados() const {
    if (!m_dados && !dm)
        throw ERUVeException(
            QStringLiteral("Os dados do programa não estão abertos. Entre no sistema e tente "
                           "de novo."));
    return m_dados ? *m_dados : *dm;
}

void ImpressosDocumentoOSRelatorios::OrdemServico(const talvex::services::PedidoImpressaoOS& pedido) {
    ImpressaoOS e;
    e.Origem = ImpressaoOS::Chamador::Tela;
    e.Ordens = {pedido.CodServ};
    e.OcultarValores = pedido.OcultarValores;
    e.PreencherOS = pedido.PreencherOS;
    Tfrmrelserv rel(dados());
    rel.Visualizar(rel.Montar(e), QStringLiteral("Ordem de Serviço"));
}

void ImpressosDocumentoOSRelatorios::ComprovanteServico(int codServ, bool promissoria) {
    TfrmRelCompServ rel(dados());
    rel.Visualizar(rel.Montar({codServ, promissoria}), QStringLiteral("Comprovante de Serviço"));
}

void ImpressosDocumentoOSRelatorios::ComprovantePagamento(int idVctoVenda, int codCli, int codEmpresa) {
    Tfrmrelcomprec rel(dados());
    rel.Visualizar(rel.Montar({OrigemRecibo::OrdemServico, {idVctoVenda}, codCli, codEmpresa}),
                   QStringLiteral("Comprovante de Pagamento"));
}

} // namespace talvex::reports
