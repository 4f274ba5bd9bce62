#include "app/telas_relatorios.h"

#include "app/comprovante_a4.h"
#include "app/principal.h"
#include "app/relatorios_compra.h"
#include "app/relatorios_financeiro.h"
#include "app/relatorios_servicos.h"
#include "app/tdi.h"
#include "app/venda_produto_impressao.h"
#include "data/tdm.h"
#include "finance/consultas_quitacao.h"
#include "finance/frm_cont_receber.h"
#include "finance/tela_contas.h"
#include "host/component_host.h"
#include "host/familia_pos_printer.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/frm_pessoa.h"
#include "reports/finance/frm_grafico.h"
#include "reports/finance/frm_mov_per.h"
#include "reports/finance/frm_rel_financeiro.h"
#include "reports/finance/rel_comp_pag.h"
#include "reports/finance/rel_comp_rec.h"
#include "reports/people/rel_pessoa.h"
#include "reports/products/frm_estoque_grupo.h"
#include "reports/products/impressos_produto.h"
#include "reports/quotes/impressos_orcamento.h"
#include "reports/reports_exceptions.h"
#include "reports/sales/frm_compra_per.h"
#include "reports/sales/frm_compra_produto.h"
#include "reports/sales/frm_rel_vendas.h"
#include "reports/sales/frm_venda_forn_per.h"
#include "reports/sales/frm_venda_per.h"
#include "reports/sales/frm_venda_vendedor.h"
#include "reports/sales/rel_cons_venda.h"
#include "reports/sales/rel_venda_prazo.h"
#include "reports/sales/rel_venda_vendedor.h"
#include "reports/services/rel_serv2.h"
#include "sales/cons_venda.h"
#include "sales/frm_cons_venda.h"
#include "sales/frm_venda_produto.h"

#include <QTabWidget>

namespace {

// A report menu's "Fechar": the tab that holds the menu, never the home tab nor whichever tab is active.
void FecharAbaDe(QWidget* menu) {
    if (!frmprincipal || !frmprincipal->TDI || !menu)
        return;
    TTDI& abas = *frmprincipal->TDI;
    for (int i = 1; i < abas.PageControl()->count(); ++i) {
        QWidget* aba = abas.PageControl()->widget(i);
        if (aba == menu || aba->isAncestorOf(menu)) {
            abas.FecharAba(i);
            return;
        }
    }
}

// A report screen made on the program's connection, company row and ini file.
template <class T> TFormClass TelaDeRelatorio(Tdm& modulo) {
    return FormClass<T>(std::function<T*(QWidget*)>(
        [&modulo](QWidget* dono) { return new T(talvex::app::EntradasDoModulo(modulo), dono); }));
}

} // namespace

talvex::reports::EntradasImpresso talvex::app::EntradasDoModulo(Tdm& modulo) {
    return {*modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini};
}

void InstalarTelasRelatorios(Tdm& modulo) {
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmvendafornper"),
                                 TelaDeRelatorio<Tfrmvendafornper>(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmCompraProduto"),
                                 TelaDeRelatorio<TfrmCompraProduto>(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmcompraper"), TelaDeRelatorio<Tfrmcompraper>(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmvendaper"), TelaDeRelatorio<Tfrmvendaper>(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmmovper"), TelaDeRelatorio<Tfrmmovper>(modulo));
    Tfrmmovper::Edicao = QStringLiteral(TALVEX_EDITION);
    Tfrmprincipal::RegistrarTela(QStringLiteral("Tfrmgrafico"), FormClass<Tfrmgrafico>());
    // The sales-by-product screen, whose printout is the one below.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmVendaProduto"), FormClass<TfrmVendaProduto>());
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmEstoqueGrupo"),
                                 TelaDeRelatorio<TfrmEstoqueGrupo>(modulo));
    // The sales-by-product screen's printout.
    talvex::sales::OnVisualizarVendaProduto = [&modulo](talvex::sales::RelatorioVendaProduto& dados) {
        talvex::reports::TfrmRelVendaProduto rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
        rel.Visualizar(rel.Montar(talvex::app::DadosVendaProdutoDe(dados)),
                       QStringLiteral("Relatório de Vendas por Produto"));
    };
    // The receivables screen's "Ordem de serviço": the orders of the selected instalments in the layout-2
    // printout, as a list (no promissory note).
    Tfrmcontreceber::ImprimirOrdensServico = [](QWidget*, const talvex::finance::ConsultasContas& dados,
                                                const QList<int>& ordens) {
        talvex::reports::TfrmRelServ2 rel(*dados.ZConnectionDB, *dados.ZQEmpresa, *dados.Ini);
        talvex::reports::ImpressaoOSLocacao e;
        e.Origem = talvex::reports::ImpressaoOSLocacao::Chamador::Lista;
        e.Ordens = ordens;
        rel.Visualizar(rel.Montar(e), QStringLiteral("Ordem de Serviço"));
    };
    // The product register's and the purchase screen's printouts.
    talvex::registers::ImpressosProduto() = std::make_shared<talvex::reports::ImpressosProdutoRelatorios>();
    // The quote screens' printouts of both generations, the receipt copy on the host's receipt printer.
    {
        auto orcamentos = std::make_shared<talvex::reports::ImpressosOrcamentoRelatorios>(
            [&modulo] { return talvex::app::EntradasDoModulo(modulo); });
        orcamentos->ImpressoraPos = [&modulo]() -> TRUVePosPrinter* {
            return talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaPosPrinter>(
                       talvex::host::ContextoDe(*modulo.Ini, *modulo.ZQEmpresa))
                .RUVePosPrinter1.get();
        };
        talvex::commerce::ImpressosOrcamento() = orcamentos;
    }
    // Both people screens print the list they show.
    TFrmPessoa::OnRelatorio = [&modulo](TDataSource* lista, bool resumido, bool whatsApp,
                                        const QString& aniversarioInicial, const QString& aniversarioFinal) {
        if (!lista || !lista->DataSet())
            return;
        TDataSet& pessoas = *lista->DataSet();
        talvex::reports::TfrmReportPessoa rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
        pessoas.DisableControls();
        struct Liberar {
            TDataSet& d;
            ~Liberar() { d.EnableControls(); }
        } liberar{pessoas};
        rel.Visualizar(rel.Montar({resumido, whatsApp, aniversarioInicial, aniversarioFinal}, pessoas),
                       QStringLiteral("Relatório de Clientes"));
    };
    // The page receipts of the receivables and payables screens, previewed.
    talvex::finance::ImprimirReciboPagina = [](const talvex::finance::ConsultasContas& dados,
                                               talvex::finance::OrigemReciboPagina origem,
                                               const QList<int>& parcelas, int pessoa) {
        if (origem == talvex::finance::OrigemReciboPagina::Pagamentos) {
            talvex::reports::Tfrmrelcomppag rel(*dados.ZConnectionDB, *dados.ZQEmpresa, *dados.Ini);
            rel.Visualizar(rel.Montar({parcelas, pessoa}));
            return;
        }
        talvex::reports::Tfrmrelcomprec rel(*dados.ZConnectionDB, *dados.ZQEmpresa, *dados.Ini);
        rel.Visualizar(rel.Montar({talvex::reports::OrigemRecibo::Recebimentos, parcelas, pessoa,
                                   frmprincipal ? frmprincipal->CodEmpresa : 0}));
    };
    // The sale screen's A4 receipt and its e-mail copy.
    talvex::sales::FabricaComprovanteA4 =
        [&modulo]() -> std::unique_ptr<talvex::sales::ImpressoComprovanteA4> {
        return std::make_unique<talvex::app::ComprovanteA4Paginas>(
            *modulo.ZQEmpresa, *modulo.Ini, frmprincipal ? frmprincipal->CodEmpresa : 0);
    };
    // The sale screen's booklet and credit-sale contract.
    talvex::sales::ImprimirVendaPrazo = [&modulo](TDBConnection& conexao, int codEmpresa, int codVenda,
                                                  talvex::sales::ImpressoVendaPrazo qual) {
        if (qual == talvex::sales::ImpressoVendaPrazo::Carne) {
            talvex::reports::Tfrmrelvendacarne rel(conexao, *modulo.ZQEmpresa, *modulo.Ini);
            rel.Visualizar(rel.Montar(codVenda, codEmpresa));
            return;
        }
        talvex::reports::Tfrmrelvendacontrato rel(conexao, *modulo.ZQEmpresa, *modulo.Ini);
        rel.Visualizar(rel.Montar(codVenda, codEmpresa));
    };
    // The sales desk's "&Relatório": the customers of the sales it lists, in its order.
    Tfrmconsvenda::AbrirRelatorio = [&modulo](Tfrmconsvenda& mesa, bool listagemNomeCPF) {
        talvex::reports::TfrmRelConsVenda rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
        rel.Visualizar(rel.Montar(talvex::app::SaidasDaLista(mesa.Dados().Lista()), listagemNomeCPF));
    };
    // The bank-account statement and the cash-register report.
    talvex::app::InstalarRelatoriosFinanceiro(modulo);
    // The purchase-order printouts and the purchase search's list.
    talvex::app::InstalarRelatoriosCompra(modulo);
    // The service-order lists' orders, promissory notes and list.
    talvex::app::InstalarRelatoriosServicos(modulo);
    // The sales and purchase report menus of "Relatórios" and the sales-by-seller screen they dock.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmRelVendas"), TelaDeRelatorio<TfrmRelVendas>(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmRelCompras"), TelaDeRelatorio<TfrmRelCompras>(modulo));
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmVendaVendedor"), FormClass<TfrmVendaVendedor>());
    TfrmRelVendas::OnFechar = [](QWidget* menu) { FecharAbaDe(menu); };
    // The receivables screen's "Comissão": the sellers' commission statement over its receipts.
    Tfrmcontreceber::ImprimirComissao = [](const talvex::finance::ConsultasContas& dados,
                                           const Tfrmcontreceber::ComissaoRecebida& c) {
        talvex::reports::TfrmRelVendaVendedor rel(*dados.ZConnectionDB, *dados.ZQEmpresa, *dados.Ini);
        talvex::reports::DemonstrativoRecebimentos d;
        d.Dias = c.Dias;
        d.DataInicial = c.DataInicial;
        d.DataFinal = c.DataFinal;
        d.Filtros = c.Filtros;
        d.Vendedor = c.Vendedor;
        d.CodVendedor = c.CodVendedor;
        rel.Visualizar(rel.MontarDemonstrativo(d), QStringLiteral("Relatório de Comissão"));
    };
    // The financial reports menu; "Fechar" closes its own tab, never the home tab.
    Tfrmprincipal::RegistrarTela(QStringLiteral("TfrmRelFinanceiro"),
                                 TelaDeRelatorio<TfrmRelFinanceiro>(modulo));
    TfrmRelFinanceiro::OnFechar = [](TfrmRelFinanceiro& menu) { FecharAbaDe(&menu); };
}
