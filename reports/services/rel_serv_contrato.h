#pragma once

#include "reports/impresso.h"

#include <QList>
#include <QString>
#include <memory>

namespace talvex::reports {

class RelServLocacao;

// What the layout-2 and layout-4 order screens hand the contract print over.
struct ImpressaoContrato {
    int Ordem = 0;
    bool Promissoria = false;        // "Promi&ssória": the order after the contract carries the note
    QList<int> ParcelasSelecionadas; // the order's chosen instalments; none: all
};

// "Contrato Locação": the equipment rental contract of an order (the lessor's letterhead, the lessee, the
// clauses, both item lists, totals and signatures), followed in the same run by the order in the rental
// layout; each document counts its own pages. The contract never carries the promissory note.
class TfrmRelServContrato : public Impresso {
public:
    TfrmRelServContrato(int layout, TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmRelServContrato() override;

    // The contract, with the order as its next report.
    talvex::report::Report& Montar(const ImpressaoContrato& entrada);

private:
    void montarItens(talvex::report::Report& r, TDBQuery& os, TDBQuery& produtos, TDBQuery& servicos,
                     const QString& nomeLocadora);

    std::unique_ptr<RelServLocacao> m_ordem;
};

// The clauses printed when the company has typed none: the fourteen clauses by their opening words.
QString ClausulasLocacaoPadrao();

} // namespace talvex::reports
