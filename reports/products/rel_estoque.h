#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"
#include "reports/sales/periodo_relatorio.h"

#include <QList>
#include <QStringList>

namespace talvex::reports {

// What the stock filter screen hands over.
struct FiltroEstoque {
    QString DataInicial, DataFinal; // "dd/MM/yyyy"; the retroactive report's date is the first
    QList<int> Grupos;              // empty: every group
    QStringList NomesGrupos;        // the chosen groups' descriptions, in the screen's order
    bool OrdemCodigo = false;       // by product code instead of description
    bool OcultarCustos = false;
    bool SomenteEstoque = false;
    bool EstoqueMinimo = false;
    bool Retroativo = false;
    bool Contabil = false;
};

// "Grupo: " and each chosen group's description followed by ", ".
QString LegendaGrupos(const QStringList& nomes);

// Products with cost, sale price, stock, minimum stock and the quantities sold and bought in the period,
// after the stock value and profit totals. Deleted sales move no stock and count nowhere.
class Tfrmrelestoque : public Impresso {
public:
    Tfrmrelestoque(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    // Reads the period (an empty or invalid box stops here, naming it), opens the queries, lays out.
    talvex::report::Report& Montar(const FiltroEstoque& filtro);

    PeriodoRelatorio Periodo;
};

// Each product's stock and stock value at the first date, computed back from the current (or accounting)
// stock through the sales and purchases dated after that day; each page's foot carries the running sums of
// the printed stock and value.
class Tfrmrelestoqueretroativo : public Impresso {
public:
    Tfrmrelestoqueretroativo(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const FiltroEstoque& filtro);

    QDate Data;
    // Running sums of the printed stock and value, restarted by each preparation.
    Currency Q, V;
};

} // namespace talvex::reports
