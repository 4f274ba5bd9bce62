#pragma once

#include "reports/finance/fluxo_periodo.h"
#include "reports/impresso.h"

#include <memory>

namespace talvex::reports {

// What the cash-flow screen hands over: the two boxes as typed and the application title.
struct FiltroMovPer {
    QString DataInicial, DataFinal; // "dd/MM/yyyy"
    QString Edicao = QStringLiteral("Talvex");
};

// "Relatório de Movimento de Caixa por Período": the summary by means of payment, the two balances and the
// sections of the period's cash flow, each printed only when it has rows (A4, no letterhead).
class TfrmRelMovPer : public Impresso {
public:
    TfrmRelMovPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmRelMovPer() override;

    talvex::report::Report& Montar(const FiltroMovPer& filtro);
    talvex::report::Report& RelMovPer() { return *m_relatorio; }
    const FluxoCaixaPeriodo& Fluxo() const { return *m_fluxo; }

private:
    void secao(talvex::report::Report& r, int numero);

    std::unique_ptr<FluxoCaixaPeriodo> m_fluxo;
    // The sections' sources over the listings (kept with the printouts that read them).
    std::vector<std::unique_ptr<talvex::report::ReportDataSource>> m_fontesListagem;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
