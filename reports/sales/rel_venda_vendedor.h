#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"
#include "reports/sales/venda_vendedor.h"

#include <QHash>
#include <vector>

class TDataSet;

namespace talvex::reports {

// The cash closing's check of the receipts against the sales (each amount a sum of the sellers'
// instalments).
struct VerificacaoFechamento {
    // Cash sales paid in the period, by payment type.
    Currency Dinheiro, Banco, Credito, Debito;
    // Cheques paid in the period on the day they were issued, of cash and of term sales.
    Currency Cheque;
    // Term instalments issued in the period and still open.
    Currency Prazo;
    // Term instalments issued before the period and paid, by payment type (the second block).
    Currency PrazoDinheiro, PrazoBanco, PrazoCredito, PrazoDebito, PrazoCheque;
    Currency TotalMovimento() const { return Dinheiro + Banco + Credito + Debito + Cheque + Prazo; }
};

// A list report's column: position and width (mm), caption, right-aligned or not.
struct ColunaVendedor {
    double x, w;
    const char* titulo;
    bool direita;
};

// What the receivables screen hands the commission statement in its receipts mode.
struct DemonstrativoRecebimentos {
    TDataSet* Dias = nullptr; // one row a day: DATA and total_pago
    QString DataInicial, DataFinal;
    QString Filtros;  // the screen's filter description
    QString Vendedor; // its typed seller text, else its seller choice's text
    int CodVendedor = 0;
};

// "Relatório de Comissão": the products the chosen sellers sold, a route seller's cash closing with its check
// against the receipts, and the commission statement of the industrial line (one line a day), which the
// receivables screen also prints from its own receipts. A4 portrait, no letterhead.
class TfrmRelVendaVendedor : public Impresso {
public:
    TfrmRelVendaVendedor(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // The report of the run's layout ("Produtos", "Fechamento de Caixa" or "Comissão - Linha industrial").
    talvex::report::Report& Montar(const VendaVendedor& venda);
    // The commission statement over the receivables screen's receipts.
    talvex::report::Report& MontarDemonstrativo(const DemonstrativoRecebimentos& recebimentos);

    // The sum of the statement's day values, zeroed as each report starts.
    Currency FSomaTotal;
    VerificacaoFechamento Verificacao;

    static QString TituloRecebimentos();

private:
    talvex::report::Report& relVendaVendedor(const VendaVendedor& venda, TDBQuery& itens, TDBQuery& soma);
    talvex::report::Report& rlFechamento(const VendaVendedor& venda, TDBQuery& itens, TDBQuery& soma);
    talvex::report::Report& rlDemonstrativo(const VendaVendedor* venda, TDataSet& dias,
                                            const DemonstrativoRecebimentos* recebimentos);
    talvex::report::ReportBand* titulo(talvex::report::Report& r, const QString& texto, const QString& inicio,
                                       const QString& fim, const QString& memo);
    talvex::report::Report& novaLista(const VendaVendedor& venda, TDBQuery& itens, const char* nome,
                                      const char* texto, const std::vector<ColunaVendedor>& colunas);
    void carregarVerificacao(const VendaVendedor& venda);
    QHash<int, double> estoqueDoVendedor(const VendaVendedor& venda);
};

} // namespace talvex::reports
