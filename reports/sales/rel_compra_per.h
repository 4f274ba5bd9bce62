#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"
#include "reports/sales/periodo_relatorio.h"

#include <QList>

namespace talvex::report {
class ReportSubDetail;
}

namespace talvex::reports {

// What the purchases-by-period screen hands over.
struct FiltroCompraPer {
    QString DataInicial, DataFinal; // "dd/MM/yyyy"
    int CodForn = 0;                // 0: every supplier
    int CodDepto = 0;               // 0: every department
    QList<int> Compradores;         // empty: every buyer
    bool Resumido = false;
    bool OcultarCustos = false;
    bool FinanceiroEfetivado = false;
    bool NfEmitida = false;
};

// The purchase entries of a period by buyer, in detail or as a summary split into cash and term, with the
// grand total and the stand-alone payables of the period (Letter, no letterhead). Only entries of a
// registered buyer count; a product entered twice in one entry prints once, at its average unit value.
class TfrmRelCompraPer : public Impresso {
public:
    TfrmRelCompraPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);

    talvex::report::Report& Montar(const FiltroCompraPer& filtro);
    talvex::report::Report& RelCompraPer() { return *m_relatorio; }

    PeriodoRelatorio Periodo;
    // The summary's cash and term sums of the current buyer, and the stand-alone payables of the report.
    Currency SomaVista, SomaPrazo, TotalAvulso;

private:
    struct Consultas;
    // The entries' selection of the run and its bound values.
    QString selecao() const;
    void vincular(TDBQuery& q) const;
    void abrirConsultas(Consultas& c);
    // The layout, part by part, in printing order.
    void montarTitulo(talvex::report::Report& r);
    void montarEntradas(talvex::report::ReportSubDetail& lista, const Consultas& c);
    void montarResumo(talvex::report::ReportSubDetail& lista, const Consultas& c);
    void montarTotais(talvex::report::Report& r, const Consultas& c);
    void montarAvulsos(talvex::report::Report& r, const Consultas& c);

    FiltroCompraPer m_filtro;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
