/*
 * Installs the print hooks of the finance screens and gathers the figures those reports need from
 * the screens' data objects. When a screen prints, its hook collects totals or filters, builds a
 * report object on the module's connection, company query and settings, then fills and shows it.
 * The hooks run inside Tentar, which is given the error prefix, and inside NaMesmaLinha, because a
 * report may move through the very list the grid is showing.
 */
#include "app/relatorios_financeiro.h"

#include "data/tdm.h"
#include "finance/caixa.h"
#include "finance/extrato.h"
#include "finance/frm_cc.h"
#include "finance/frm_cons_det_pagto.h"
#include "finance/frm_cont_pagar.h"
#include "finance/frm_cont_receber.h"
#include "finance/frm_mov_caixa.h"
#include "finance/pagamentos.h"
#include "finance/recebimentos.h"
#include "fiscaltables/tela_comum.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace talvex::app {

using talvex::reports::CaixaRelatorio;
using talvex::reports::ContaRelatorio;

// Combines two sources: the account's own row for holder and bank, and the statement's
// recalculated balances. With every account selected, or an account that cannot be found, the
// holder and bank texts stay empty while the balances are still filled.
ContaRelatorio ContaDoExtrato(talvex::finance::ExtratoConta& extrato) {
    ContaRelatorio c;
    TDBQuery& contas = extrato.Contas();
    // The order of the tests matters: Locate runs only on an open query and for a positive code.
    // When it succeeds, it leaves the query on the matching row, and the field reads below rely on
    // that.
    if (!extrato.Todos && extrato.CodCC > 0 && contas.Active() &&
        contas.Locate(QStringLiteral("CODCC"), extrato.CodCC)) {
        const auto campo = [&](const char* nome) {
            return contas.FieldByName(QString::fromLatin1(nome)).AsString();
        };
        c.Titular = campo("TITULAR");
        c.NomeBanco = campo("nomeBanco");
        c.NumAg = campo("NUMAG");
        c.NumCC = campo("NUMCC");
        c.Tel1 = campo("TEL1");
    }
    // The balances are computed afresh here and do not depend on the row found above, so they are
    // filled for one account or for all.
    const talvex::finance::ExtratoConta::Saldos s = extrato.AtualizarSaldos();
    c.SaldoDisp = s.Disponivel;
    c.ValorProv = s.Provisionado;
    c.SaldoTotal = s.Total;
    return c;
}

// Opening values come from the session record, current balances are asked of the cash object, and
// the credit and debit sums are copied as they stand. Nothing is recalculated here, so the sums
// are as recent as the screen's last update.
CaixaRelatorio CaixaDaTela(const talvex::finance::MovCaixa& caixa) {
    const talvex::finance::SessaoCaixa s = caixa.Sessao();
    CaixaRelatorio c;
    c.DataAb = s.DataAb;
    c.DataFe = s.DataFe;
    c.TrocoIni = s.TrocoIni;
    c.SaldoInicialCheque = s.SaldoInicialCheque;
    c.SaldoDinheiro = caixa.SaldoDinheiro();
    c.SaldoCheque = caixa.SaldoCheque();
    c.DinheiroCredito = caixa.VDinheiroCredito;
    c.DinheiroDebito = caixa.VDinheiroDebito;
    c.ChequeCredito = caixa.VChequeCredito;
    c.ChequeDebito = caixa.VChequeDebito;
    return c;
}

namespace {

// The report walks the screen's list; the grid keeps its current row.
template <class Acao> void NaMesmaLinha(TDBQuery& lista, Acao acao) {
    // A closed list gives 0, which skips the restore. The list is tested again afterwards because
    // the action may have closed it. For example, printing from row 5 ends with the cursor on row
    // 5, wherever the report stopped reading.
    const int linha = lista.Active() ? lista.RecNo() : 0;
    acao();
    if (linha > 0 && lista.Active())
        lista.SetRecNo(linha);
}

} // namespace

// Each hook keeps a reference to the module, so the module must outlive the screens that print.
// Its connection, company query and settings are dereferenced at print time, not here, so they
// need to be ready only when a report is asked for.
void InstalarRelatoriosFinanceiro(Tdm& modulo) {
    TfrmCC::ImprimirRelatorio = [&modulo](TfrmCC& tela) {
        talvex::fiscal::Tentar(QStringLiteral("Erro ao gerar o relatório: "), [&] {
            // Taken before the list is walked, so the report receives finished account data and
            // balances as plain values.
            const ContaRelatorio conta = ContaDoExtrato(*tela.Dados);
            NaMesmaLinha(tela.Dados->Itens(), [&] {
                talvex::reports::TfrmRelCC rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
                rel.Visualizar(
                    rel.Montar(tela.Dados->Itens(), conta, tela.MaskEdit1->text(), tela.MaskEdit2->text()),
                    QStringLiteral("Relatório de Conta Corrente"));
            });
        });
    };
    Tfrmmovcaixa::ImprimirRelatorio = [&modulo](Tfrmmovcaixa& tela, bool sintetico) {
        talvex::fiscal::Tentar(QStringLiteral("Erro ao gerar o relatório: "), [&] {
            NaMesmaLinha(tela.Dados->Lancamentos(), [&] {
                talvex::reports::TfrmRelMovCaixa rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
                rel.Visualizar(rel.Montar(tela.Dados->Lancamentos(), CaixaDaTela(*tela.Dados), sintetico),
                               QStringLiteral("Relatório de Movimento de Caixa"));
            });
        });
    };
    Tfrmcontreceber::ImprimirRelatorio = [&modulo](Tfrmcontreceber& tela) {
        talvex::fiscal::Tentar(QStringLiteral("Erro ao gerar o relatório: "), [&] {
            talvex::finance::TRecebimentos& dados = *tela.Dados;
            talvex::reports::EntradaContReceber e;
            e.TipoConta = tela.RadioGroupTipoConta->checkedId();
            e.DataInicial = tela.MaskEdit1->text();
            e.DataFinal = tela.MaskEdit2->text();
            e.HistoricoFiltro = dados.HistoricoFiltro;
            e.CampoNome = dados.Filtros.CampoNome;
            // The combo's position selects the report: 0 prints the list, 3 the RLReportWA report,
            // and any other position the grouped one, with a flag set for position 2. Reordering
            // the combo's items would therefore change what gets printed.
            const int tipo = tela.cbTipoRel->currentIndex();
            NaMesmaLinha(dados.ZQuery1(), [&] {
                talvex::reports::TfrmRelContReceber rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa,
                                                        *modulo.Ini);
                rel.Hoje = dados.Hoje;
                // A pointer, because the branches produce different reports and a reference could
                // not be set afterwards. The report is shown while rel is still in scope.
                talvex::report::Report* r = nullptr;
                if (tipo == 0) {
                    // Several rows chosen: only those, by their keys; otherwise the whole list.
                    const QList<int> ids = dados.IdsDaSelecao(tela.Selecao());
                    // One selected row is treated as no selection: with one key the whole list
                    // prints, with three keys just those three rows. The cast gives both arms the
                    // same type, so the list is bound by reference and not copied.
                    TDataSet& lista =
                        ids.size() > 1
                            ? rel.Selecionadas(dados.EscreverSQLRecebimentos(QStringLiteral("lista")), ids)
                            : static_cast<TDataSet&>(dados.ZQuery1());
                    r = &rel.RelContReceber(lista, dados.ZQSoma(), e);
                } else if (tipo == 3) {
                    r = &rel.RLReportWA(dados.Filtros, e);
                } else {
                    // The grouped reports take the filters instead of the screen's list, so a row
                    // selection has no effect on them.
                    r = &rel.RelContReceberAgrup(dados.Filtros, e, tipo == 2,
                                                 tela.CheckBoxRelSintetico->isChecked());
                }
                rel.Visualizar(*r, QStringLiteral("Relatório de Contas a Receber"));
            });
        });
    };
    Tfrmcontpagar::ImprimirRelatorio = [&modulo](Tfrmcontpagar& tela, int tipo) {
        talvex::fiscal::Tentar(QStringLiteral("Erro ao gerar o relatório: "), [&] {
            NaMesmaLinha(tela.Dados->ZQuery1(), [&] {
                talvex::reports::TfrmRelContPagar rel(*modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
                // Type 0 prints the rows and sums already on screen; other types work from the
                // filters, and type 2 sets the grouping flag. Unlike the receivables hook, the
                // type arrives from the caller and row selection is not considered.
                talvex::report::Report& r =
                    tipo == 0
                        ? rel.RelContPagar(tela.Dados->ZQuery1(), tela.Dados->ZQSoma(), tela.Dados->Filtros)
                        : rel.RelContPagarAgrup(tela.Dados->Filtros, tipo == 2);
                rel.Visualizar(r, QStringLiteral("Relatório de Contas a Pagar"));
            });
        });
    };
    TfrmConsDetPagtoBase::ImprimirRelatorio = [&modulo](TfrmConsDetPagtoBase& tela) {
        talvex::fiscal::Tentar(QStringLiteral("Erro ao gerar o relatório: "), [&] {
            TDBQuery& cheques = tela.Dados->Lista();
            NaMesmaLinha(cheques, [&] {
                // The side decides both the report class and the title. Issued cheques are
                // payments; the other side is printed as receipts.
                const bool pagos = tela.Lado() == talvex::finance::TLadoCheque::lcEmitido;
                // Held through the base type so that filling and showing are written once for both
                // sides.
                std::unique_ptr<talvex::reports::TfrmRelCHCont> rel;
                if (pagos)
                    rel = std::make_unique<talvex::reports::TfrmRelCHContPagar>(
                        *modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
                else
                    rel = std::make_unique<talvex::reports::TfrmRelCHContReceber>(
                        *modulo.ZConnectionDB, *modulo.ZQEmpresa, *modulo.Ini);
                rel->Visualizar(
                    rel->Montar(cheques, tela.Dados->Total(), tela.MaskEdit1->text(), tela.MaskEdit2->text()),
                    pagos ? QStringLiteral("Cheques - Pagamentos")
                          : QStringLiteral("Cheques - Recebimentos"));
            });
        });
    };
}

} // namespace talvex::app
