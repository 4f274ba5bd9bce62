#pragma once

#include "platform/base/currency.h"

#include <QDateTime>

class TDBConnection;

namespace talvex::reports {

// The company's balance of a period (the "Balanço" screen): received, paid, sold and bought in the period,
// what is still open, the banks, the latest cash session and the stock, with the results derived from
// them. Nothing is written.
class BalancoFinanceiro {
public:
    explicit BalancoFinanceiro(TDBConnection& conexao) : m_conexao(conexao) {}

    // Both bounds included; IgnorarPeriodo counts every date.
    QDateTime Inicio, Fim;
    bool IgnorarPeriodo = false;
    void Calcular();

    // In the period: received and paid (VALORPAGOATUAL of settled or partly settled instalments) and
    // sold and bought (VALOR by the instalment's date).
    Currency RecAvulso, RecVenda, DespAvulso, DespCompra, Venda, RecAvPer, Compra, DespAvPer;
    // Open instalments (VALOR - VALORPAGO), whatever their date.
    Currency RecAvulsoPrev, RecVendaPrev, DespAvulsoPrev, DespCompraPrev;
    Currency EstoqueCusto; // products with positive stock only
    Currency Disponivel, Provisionado, TotalBancos;
    // The latest cash session; all zero when there is none.
    bool TemCaixa = false;
    QDateTime CaixaAbertura, CaixaFechamento;
    QString CaixaEstado;
    Currency TrocoInicial, DespCaixa, CredCaixa, DespCaixaCheque, CredCaixaCheque;

    Currency TotalRecebido() const { return RecVenda + RecAvulso; }      // (A)
    Currency TotalPago() const { return DespCompra + DespAvulso; }       // (B)
    Currency TotalVendasReceitas() const { return Venda + RecAvPer; }    // (C)
    Currency TotalComprasDespesas() const { return Compra + DespAvPer; } // (D)
    Currency ResultadoCD() const { return TotalVendasReceitas() - TotalComprasDespesas(); }
    Currency AReceber() const { return RecAvulsoPrev + RecVendaPrev; }
    Currency APagar() const { return DespAvulsoPrev + DespCompraPrev; }
    Currency LucroPrevisto() const { return AReceber() - APagar(); }
    Currency SaldoDinheiro() const { return CredCaixa - DespCaixa; }
    Currency SaldoCheque() const { return CredCaixaCheque - DespCaixaCheque; }
    Currency SaldoCaixaTotal() const {
        return TrocoInicial + CredCaixa + CredCaixaCheque - DespCaixaCheque - DespCaixa;
    }
    Currency BancosMaisCaixa() const { return TotalBancos + SaldoCaixaTotal(); }
    Currency LucroBancosCaixa() const { return LucroPrevisto() + BancosMaisCaixa(); }
    Currency LucroBancosCaixaEstoque() const { return LucroBancosCaixa() + EstoqueCusto; }

private:
    TDBConnection& m_conexao;
};

} // namespace talvex::reports
