#include "app/telas_relatorios.h"

#include "app/principal.h"
#include "app/tdi.h"
#include "app/venda_produto_impressao.h"
#include "data/tdm.h"
#include "platform/db/datasource.h"
#include "registers/frm_pessoa.h"
#include "reports/people/rel_pessoa.h"
#include "reports/products/frm_estoque_grupo.h"
#include "reports/products/impressos_produto.h"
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
    // The sales-by-product screen, whose printout is the one below.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmVendaProduto"), FormClass<TfrmVendaProduto>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmEstoqueGrupo"), FormClass<TfrmEstoqueGrupo>());
    // The sales-by-product screen's printout.
    talvex::sales::OnVisualizarVendaProduto = [](talvex::sales::RelatorioVendaProduto& dados) {
        talvex::reports::TfrmRelVendaProduto rel(*dm);
        rel.Visualizar(rel.Montar(talvex::app::DadosVendaProdutoDe(dados)),
                       QStringLiteral("Relatório de Vendas por Produto"));
    };
    // The product register's and the purchase screen's printouts.
    talvex::registers::ImpressosProduto() = std::make_shared<talvex::reports::ImpressosProdutoRelatorios>();
    // Both people screens print the list they show.
    TFrmPessoa::OnRelatorio = [](TDataSource* lista, bool resumido, bool whatsApp,
                                 const QString& aniversarioInicial, const QString& aniversarioFinal) {
        if (!lista || !lista->DataSet())
            return;
        TDataSet& pessoas = *lista->DataSet();
        talvex::reports::TfrmReportPessoa rel(*dm);
        pessoas.DisableControls();
        struct Liberar {
            TDataSet& d;
            ~Liberar() { d.EnableControls(); }
        } liberar{pessoas};
        rel.Visualizar(rel.Montar({resumido, whatsApp, aniversarioInicial, aniversarioFinal}, pessoas),
                       QStringLiteral("Relatório de Clientes"));
    };
}
