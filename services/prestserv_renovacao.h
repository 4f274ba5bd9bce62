#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TDBQuery;
class TModeloDAORecebimentos;
class TDataSource;

namespace talvex::services {

class PrestServDados;

// The instalments, renewals and finishing of the rental layouts (2 and 4), over the order of a
// PrestServDados.
//
// Instalments are always created open: each one is filled by PreencherParcela and confirmed in "Dados da
// Parcela", whose "&Cancelar" only closes it. Deleting an instalment removes its received cheques and then
// its bank and cash entries through the receivables' reversal, open or paid.
//
// A renewal extends the rental by one period, has one instalment due on its last day and moves the order's
// expected end there. A changed renewal updates its own instalment (due date and amount); one already paid,
// in whole or in part, refuses the change. While the order is edited, renewals are part of the edit; while it
// is only browsed, each renewal change is a unit of its own under the order's edit lock: the renewal, its
// instalments and the expected end alone are written and committed, nothing else typed on the order.
class RenovacoesOS {
public:
    explicit RenovacoesOS(PrestServDados& os);
    ~RenovacoesOS();
    RenovacoesOS(const RenovacoesOS&) = delete;
    RenovacoesOS& operator=(const RenovacoesOS&) = delete;

    // The order's renewals, by number, with their whole days (qtdeDias).
    TDBQuery& ZQRenovacao() { return *m_renovacao; }
    TDataSource& FonteRenovacao() { return *m_fonteRenovacao; }
    // "Forma de Pagamento:" and "Departamento:" of the "Financeiro" tab.
    TDBQuery& ZQFormaPagto() { return *m_formas; }
    TDataSource& FonteFormaPagto() { return *m_fonteFormas; }
    TDBQuery& ZQDepto() { return *m_deptos; }
    TDataSource& FonteDepto() { return *m_fonteDeptos; }

    // Reopens the renewals of an order (with the order's other rows).
    void Abrir(int codServ);

    // "Calcular Parcelas" (while the order is edited): with instalments present, asks and deletes them all;
    // then, with none left and a payment form chosen, one open instalment per plan row, each the services
    // total (the total when the order has no type) divided by their number. False when nothing was made.
    bool CalcularParcelas();
    // An instalment added by hand: due on the expected end for the services total.
    bool IncluirParcela();
    // The current instalment, with its cheques and its bank and cash entries.
    bool ExcluirParcela();
    // The instalment typed in the grid, posted.
    bool PostarParcela();
    // At the save: every instalment of the order takes the order's customer.
    void AtualizarCliente();

    // The renewal navigator: a new renewal after the last one, from the day after the expected end for 30
    // days at the services total; the renewal typed, written; the current renewal deleted with its
    // instalments. False with a message when refused.
    bool IncluirRenovacao();
    bool GravarRenovacao();
    bool ExcluirRenovacao();
    // A renewal typed in the grid of a browsed order and not written yet: leaving the order would lose it
    // (while the order is edited a typed renewal is part of the edit, written by its save).
    bool RenovacaoPendente() const;
    // Drops the renewal as typed.
    void DescartarRenovacao();

    // "&Finalizar OS" on a browsed order: a finished order is reopened after asking (and saved, with the
    // save's questions); a rental whose expected end is not today asks to move it to today and stays in
    // editing for the operator to save; otherwise "Finaliza Serviço" is asked and its choice written on this
    // order alone, committed.
    enum class TFinalizacao { fnNada, fnReaberta, fnDataAtualizada, fnFinalizada };
    TFinalizacao FinalizarOS();

    // Set while instalments are being generated: the hand-added rule stays out of the way.
    bool auxParcela = false;
    // The number of the last renewal when a new one is inserted.
    int nItem = 0;
    // The window the dialogs belong to.
    QWidget* Dono = nullptr;
    // After a renewal or a finishing changed the order outside an edit (the screen refreshes).
    std::function<void()> OnAlterado;

private:
    void PreencherParcela(int i, int n, Currency x);
    void aposIncluirParcela();
    void antesDePostarParcela();
    void antesDeExcluirParcela();
    // Cheques first, then the bank and cash entries of one instalment.
    void estornarParcela(int codServ, int parcela);
    TModeloDAORecebimentos recebimentos() const;
    bool temParcelas() const;
    int proximaParcela() const;
    QDate prevEntrega() const;
    // Runs a renewal change: inside the edit as a savepoint, or as a unit of its own on a browsed order. A
    // failure is shown after `erro`.
    bool unidade(const std::function<void()>& trabalho,
                 const QString& erro = QStringLiteral("Erro ao gravar a renovação: "));
    static bool confirmaExclusao();
    void novaPrevEntrega(const QDate& fim);
    void recarregar();

    PrestServDados& m_os;
    std::unique_ptr<TDBQuery> m_renovacao, m_formas, m_deptos;
    std::unique_ptr<TDataSource> m_fonteRenovacao, m_fonteFormas, m_fonteDeptos;
    bool m_renovando = false; // an instalment is being made for a renewal
    QDate m_fimRenovacao;
    int m_numeroRenovacao = 0;
};

} // namespace talvex::services
