#include "app/telas_relatorios.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "app/venda_produto_impressao.h"
#include "data/tdm.h"
#include "reports/finance/frm_grafico.h"
#include "reports/finance/frm_mov_per.h"
#include "reports/sales/frm_compra_per.h"
#include "reports/sales/frm_compra_produto.h"
#include "reports/sales/frm_venda_forn_per.h"
#include "reports/sales/frm_venda_per.h"
#include "sales/frm_venda_produto.h"

void InstalarTelasRelatorios() {
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmvendafornper"), FormClass<Tfrmvendafornper>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmCompraProduto"), FormClass<TfrmCompraProduto>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmcompraper"), FormClass<Tfrmcompraper>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmvendaper"), FormClass<Tfrmvendaper>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmmovper"), FormClass<Tfrmmovper>());
    Tfrmmovper::Edicao = QStringLiteral(TALVEX_EDITION);
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmgrafico"), FormClass<Tfrmgrafico>());
    // The sales-by-product screen, whose printout is the one below.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmVendaProduto"), FormClass<TfrmVendaProduto>());
    // The sales-by-product screen's printout.
    talvex::sales::OnVisualizarVendaProduto = [](talvex::sales::RelatorioVendaProduto& dados) {
        talvex::reports::TfrmRelVendaProduto rel(*dm);
        rel.Visualizar(rel.Montar(talvex::app::DadosVendaProdutoDe(dados)),
                       QStringLiteral("Relatório de Vendas por Produto"));
    };
}
