#pragma once

#include "commerce/delivery/expedicao_dados.h"
#include "reports/impresso.h"

#include <memory>

namespace talvex::reports {

// The two printouts of a delivery day: the expedition report (what to pick per route: products, quantities,
// boxes and weights) and the loading report (what goes on each route: its sales, customers, invoices and,
// unless summarised, their items). Both print the company's logo only under OPCAO_LOGO_EXPEDICAO.
class TfrmExpedicaoRelatorio : public Impresso {
public:
    TfrmExpedicaoRelatorio(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmExpedicaoRelatorio() override;

    // Loads the route lines of the filter and builds the chosen report; preview or PDF follow through the
    // frame.
    talvex::report::Report& Montar(const talvex::commerce::FiltroExpedicao& filtro);
    talvex::commerce::ExpedicaoDados& Dados() const { return *m_dados; }

private:
    talvex::report::ReportBand* cabecalho(talvex::report::Report& r, const QString& titulo, double altura);
    void rodape(talvex::report::Report& r);
    talvex::report::Report& montarExpedicao();
    talvex::report::Report& montarEmbarque();

    std::unique_ptr<talvex::commerce::ExpedicaoDados> m_dados;
    // OPCAO_LOGO_EXPEDICAO of the company, read as the report is built.
    bool m_logo = false;
};

} // namespace talvex::reports
