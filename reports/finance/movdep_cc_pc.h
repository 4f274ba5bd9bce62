#pragma once

#include "platform/base/currency.h"
#include "reports/finance/lanc_manuais.h"
#include "reports/finance/rec_cc.h"
#include "reports/impresso.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class TDBConnection;

namespace talvex::reports {

class LinhasImpressas;

// What the expenses-and-receipts filter form hands over; codes of 0 mean no filter. The modes are those of
// the receipts report: "&Previsto" (to receive and pay), "&Realizado" (settled), "&Todos" (by due date).
struct FiltroMovDep {
    QDate Inicial, Final;
    int Depto = 0, CentroCusto = 0;
    FiltroRecCC::Modo Situacao = FiltroRecCC::Modo::Recebido;
    bool Previsto() const { return Situacao == FiltroRecCC::Modo::AReceber; }
};

// The cash flow of a period by department: receipts in cash and instalment form, expenses by cost centre
// and chart-of-accounts item, the manual cash and bank entries (not in the forecast), and the balance at the
// end of the day before the period.
class MovDepCCPC {
public:
    struct Receita {
        int Codigo = 0;
        QString Descricao;
        Currency AVista, APrazo;
        Currency Total() const { return AVista + APrazo; }
    };
    struct Item {
        QString Descricao;
        Currency Valor;
    };
    struct Centro {
        QString Descricao;
        std::vector<Item> Itens;
        Currency Total;
    };
    struct Despesa {
        int Codigo = 0;
        QString Descricao;
        std::vector<Centro> Centros;
        Currency Total;
    };

    explicit MovDepCCPC(TDBConnection& conexao);
    ~MovDepCCPC();
    void Abrir(const FiltroMovDep& filtro);

    FiltroMovDep Filtro;
    std::vector<Receita> Receitas;
    std::vector<Despesa> Despesas;
    // Opened unless the mode is the forecast.
    LancamentosManuais Manuais;
    // From the bookkeeping parameters (30/12/1899 and zero without them) and the movements before.
    QDateTime InicioEscrituracao;
    Currency SaldoEscrituracao, ReceitasAntes, DespesasAntes, SaldoAnterior;

private:
    TDBConnection& m_conexao;
};

// "Relatório de Despesas e Receitas": with the installation's logo and the store name; each page foot
// carries the credits, the debits and the running balance reached on it (A4).
class TfrmRelMovdep_cc_pc : public Impresso {
public:
    TfrmRelMovdep_cc_pc(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmRelMovdep_cc_pc() override;

    talvex::report::Report& Montar(const FiltroMovDep& filtro);
    talvex::report::Report& RelMovdep_cc_pc() { return *m_relatorio; }
    const MovDepCCPC& Dados() const { return *m_dados; }

    // "28/Fevereiro/2026".
    static QString DataPorExtenso(const QDate& data);

    // The running amounts of the preparation.
    Currency Creditos, Debitos;
    Currency Saldo() const;

private:
    // The layout, part by part, in printing order.
    void montarTitulo(talvex::report::Report& r, const FiltroMovDep& filtro);
    void montarLinhas(talvex::report::Report& r);
    void montarRodape(talvex::report::Report& r, const FiltroMovDep& filtro);

    std::unique_ptr<MovDepCCPC> m_dados;
    std::unique_ptr<LinhasImpressas> m_linhas;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
