#pragma once

#include "platform/base/currency.h"
#include "platform/report/report.h"
#include "reports/sales/periodo_relatorio.h"

#include <QDateTime>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;

namespace talvex::reports {

class Impresso;

// The manual cash entries (DESPCAIXA) and the manual bank entries (compensated ITEMCC) of a period: those
// tied to no sale, purchase, service order or stand-alone receipt or payment, which the instalments already
// count. Their listings, their sums and the sums before the period.
class LancamentosManuais {
public:
    explicit LancamentosManuais(TDBConnection& conexao);
    ~LancamentosManuais();
    LancamentosManuais(const LancamentosManuais&) = delete;
    LancamentosManuais& operator=(const LancamentosManuais&) = delete;

    // Listings and sums of the period's entries.
    void Abrir(const PeriodoRelatorio& periodo);
    // The sums of the entries from `desde` up to (not including) `ate`.
    void AbrirAnteriores(const QDateTime& desde, const QDateTime& ate);

    // "a" as the alias of DESPCAIXA or ITEMCC: the entry belongs to no document.
    static QString SemVinculo(const QString& alias);

    TDBQuery& Caixa() const { return *m_caixa; }
    TDBQuery& Conta() const { return *m_conta; }

    // The period's sums: bank debits are the negative entries, negative; each "Tem" tells whether its sum
    // had a row.
    Currency DebitosCaixa, CreditosCaixa, CreditosConta, DebitosConta, LiquidoConta;
    bool TemCaixa = false, TemConta = false;
    // Before the period, likewise (bank debits negative or zero).
    Currency CreditosCaixaAntes, DebitosCaixaAntes, CreditosContaAntes, DebitosContaAntes;
    int Consultas = 0;

private:
    void abrirSomas(TDBQuery& q, const QDateTime& desde, const QDateTime& ate);

    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_caixa, m_conta, m_somas, m_antes;
};

// The two printed sections of the manual entries ("Créditos / Débitos de Caixa", "Créditos / Débitos de
// Conta Corrente"): a heading and the rows only when there are rows, the totals line only when its sum had
// a row. The cash totals line puts the debits at the left, or the credits when asked.
struct SecaoManual {
    talvex::report::ReportSubDetail* Secao = nullptr;
    talvex::report::ReportBand* Totais = nullptr;
};
SecaoManual AdicionarSecaoCaixa(Impresso& impresso, talvex::report::Report& r, const LancamentosManuais& m,
                                talvex::report::ReportSection::Positioning onde, bool creditosAEsquerda);
SecaoManual AdicionarSecaoConta(Impresso& impresso, talvex::report::Report& r, const LancamentosManuais& m,
                                talvex::report::ReportSection::Positioning onde);

} // namespace talvex::reports
