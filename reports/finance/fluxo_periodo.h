#pragma once

#include "platform/base/currency.h"
#include "reports/finance/lanc_manuais.h"
#include "reports/sales/periodo_relatorio.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDBConnection;
class TDBQuery;

namespace talvex::db {
class PlainColumns;
}

namespace talvex::reports {

// One means-of-payment summary (receipts or payments); payments have no discounting lines.
struct ResumoMeios {
    Currency Dinheiro, Cheque, CartaoDebito, CartaoCredito, Boleto, Deposito, Banco, DescontoCheque,
        DescontoBoleto;
    Currency Total() const {
        return Dinheiro + Cheque + CartaoDebito + CartaoCredito + Boleto + Deposito + Banco + DescontoCheque +
               DescontoBoleto;
    }
};

// The cash flow of a period: the settled instalments and the manual cash and bank entries sorted into the
// 29 sections, the sums by means of payment and the balances before and after the period.
//
// Every instalment the balances count falls into exactly one section, so the closing balance of a period is
// the opening balance of the next: partial receipts and payments of documents not sold on instalments list
// with the partial ones of their origin, an instalment whose document is gone lists with the stand-alone
// ones, and receptions count in both balances. An instalment's CODSERV is a service order when an order
// with that number belongs to the instalment's customer, otherwise a reception when one has that number
// (the reception edition only); an order of another customer yields to the reception.
class FluxoCaixaPeriodo {
public:
    // A section's rows: a stretch of one listing (the receipts and the payments are each read once, ordered
    // by section), or a manual listing whole. An instalment listing is read into plain values (Plano) and
    // its query, with its statement and parameters, is left closed; it opens as a dataset only when its
    // result cannot be read so.
    struct ListaSecao {
        TDBQuery* Dados = nullptr;
        const talvex::db::PlainColumns* Plano = nullptr;
        int Primeiro = 1; // its first record in Dados or row in Plano (1-based)
        int Linhas = 0;
        int RecordCount() const { return Linhas; }
    };

    static constexpr int Secoes = 29;
    static constexpr int SecaoRecepcao = 11, SecaoCaixa = 28, SecaoConta = 29;

    // `edicao` is the application title; receptions exist only in the Talvex edition.
    FluxoCaixaPeriodo(TDBConnection& conexao, const QString& edicao);
    ~FluxoCaixaPeriodo();
    FluxoCaixaPeriodo(const FluxoCaixaPeriodo&) = delete;
    FluxoCaixaPeriodo& operator=(const FluxoCaixaPeriodo&) = delete;

    // Reads the two boxes ("dd/MM/yyyy"; a box without a valid date stops with ERelatorio naming it) and runs
    // every query of the period.
    void Abrir(const QString& inicial, const QString& final);

    static QString Titulo(int secao);
    bool Recepcoes() const { return m_recepcoes; }

    PeriodoRelatorio Periodo;
    // The rows of a section (1..29) with the columns its lines print, ordered as printed.
    const ListaSecao& Lista(int secao) const { return m_listas[secao - 1]; }
    // The sum of VALORPAGO over a section's rows; Vazia when no row matched.
    Currency Total(int secao) const { return m_totais[secao - 1]; }
    bool Vazia(int secao) const { return m_listas[secao - 1].Linhas == 0; }

    const LancamentosManuais& Manuais() const { return *m_manuais; }
    // Section 28 and 29 totals; each "Tem" tells whether its sum had a row.
    Currency DebitosCaixa, CreditosCaixa, CreditosConta, DebitosConta, LiquidoConta;
    bool TemCaixa = false, TemConta = false;

    ResumoMeios Recebimentos, Pagamentos;
    // From the bookkeeping parameters: 30/12/1899 and zero when missing.
    QDateTime InicioEscrituracao;
    Currency SaldoEscrituracao;
    Currency SaldoInicial, SaldoFinal;
    // Statements run by the last Abrir.
    int Consultas = 0;
    // Whether a section's lines print a column of the instalment listings (set before Abrir); the listings
    // leave a column empty in the rows of the sections that do not print it. Unset: every column in every
    // row.
    std::function<bool(int secao, const QString& coluna)> ColunaImpressa;

private:
    TDBQuery& consulta(const QString& sql);
    // One side (receipts or payments): its listing, its sections' counts and sums, its sums by means.
    void abrirLado(bool recebe);

    TDBConnection& m_conexao;
    bool m_recepcoes;
    std::unique_ptr<LancamentosManuais> m_manuais;
    std::vector<std::unique_ptr<TDBQuery>> m_consultas;
    std::vector<std::unique_ptr<talvex::db::PlainColumns>> m_planos;
    std::array<ListaSecao, Secoes> m_listas{};
    std::array<Currency, Secoes> m_totais{};
};

} // namespace talvex::reports
