#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"
#include "services/impressos_servicos.h"

#include <QDate>
#include <QString>

namespace talvex::reports {

// The filter screen's choices (see services/impressos_servicos.h).
using talvex::services::FiltroOSPeriodo;

// Writes the period filter's two statements, the orders with customer and seller ("NOME_1") and the one row
// of their sums ("totalvenda", "totaldesc", "totalserv", "totalacres"), binding every chosen value, and
// opens them.
void AbrirConsultasOSPeriodo(TDBQuery& ordens, TDBQuery& somas, const FiltroOSPeriodo& filtro);

// "Relatório de OS por Período": the orders the filter selects, as a detailed listing with their service and
// product items, rental and commission figures and totals, or as a summary list; A4 portrait, no letterhead.
class TfrmRelComPrestServ : public Impresso {
public:
    TfrmRelComPrestServ(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const FiltroOSPeriodo& filtro);

    // Running totals, zeroed as each preparation starts.
    Currency somaServ, FSomaVenda, FSomaLocacao, FSomaComissao;
    Currency FSomaVendaGeral, FSomaLocacaoGeral, FSomaComissaoGeral;

private:
    struct Consultas;
    // The orders and their sums (under the wait cursor), and the statements of an order's items.
    void abrirConsultas(Consultas& c, const FiltroOSPeriodo& f);
    // The layout, part by part, in printing order.
    void montarTitulo(talvex::report::Report& r, const FiltroOSPeriodo& f);
    void montarResumo(talvex::report::Report& r, const Consultas& c, const FiltroOSPeriodo& f);
    void montarOrdem(talvex::report::Report& r, const Consultas& c, const FiltroOSPeriodo& f);
    void montarProdutos(talvex::report::Report& r, const Consultas& c, const FiltroOSPeriodo& f);
    void montarGeral(talvex::report::Report& r, const Consultas& c, const FiltroOSPeriodo& f);
};

} // namespace talvex::reports
