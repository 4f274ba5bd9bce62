#pragma once

#include "finance/recebimentos_sql.h"
#include "reports/impresso.h"

#include <QDate>
#include <QList>

class TDataSet;

namespace talvex::report {
class ReportSubDetail;
}

namespace talvex::reports {

// What the receivables screen hands its reports: the account kind (0 to receive, 1 received, 2 both), the
// period boxes as typed, the filter description and the field of the grid's name column.
struct EntradaContReceber {
    int TipoConta = 0;
    QString DataInicial, DataFinal;
    QString HistoricoFiltro;
    QString CampoNome = QStringLiteral("NOME");
};

// Situation of an instalment for the colours: paid (NP 1), open and not yet due, or overdue.
enum class SituacaoParcela { Paga, Aberta, Vencida };
SituacaoParcela SituacaoDe(int np, const QDate& vcto, const QDate& hoje);
QColor CorDaSituacao(SituacaoParcela s);
// "3/2025": the month without a leading zero, "/" and the year.
QString MesAno(const QDate& data);
// The receivables reports' title by account kind.
QString TituloContasReceber(int tipoConta);
// The phone number reduced to its digits.
QString SoDigitos(const QString& texto);

// The receivables reports (caption "Relatório de Contas a Receber"): the screen's list in detail, grouped
// by customer (with each customer's instalments or without), condensed, or as a WhatsApp list of phones.
// Colours follow OPCAO_RECEBER_SITUACAO_CORES and the grouped detail becomes collection coupons under
// OPCAO_RECEBER_CUPOM_COBRANCA, both read from the company's options.
class TfrmRelContReceber : public Impresso {
public:
    TfrmRelContReceber(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmRelContReceber() override;

    // Overridable "today" for the situations (tests); null: the current date.
    QDate Hoje;
    QDate DataHoje() const { return Hoje.isValid() ? Hoje : QDate::currentDate(); }

    // "Detalhado" over the screen's list and its totals (DSSoma) as they stand.
    talvex::report::Report& RelContReceber(TDataSet& lista, TDataSet& soma, const EntradaContReceber& e);
    // The selected instalments of the list, by their keys in selection order: the list's statement keeps
    // only those rows. Reads only; nothing is written on the connection.
    TDBQuery& Selecionadas(const finance::SQLRecebimentos& lista, const QList<int>& ids);

    // "Agrupado" (parcelas true) or "Resumido" by customer, plain or condensed (sintetico), and the
    // WhatsApp list, over the screen's filters: one row per customer ("relAgrupado"), their totals
    // ("relAgrupadoSoma") and each customer's instalments ("lista" of the customer).
    talvex::report::Report& RelContReceberAgrup(const finance::FiltrosRecebimentos& filtros,
                                                const EntradaContReceber& e, bool parcelas, bool sintetico);
    talvex::report::Report& RLReportWA(const finance::FiltrosRecebimentos& filtros,
                                       const EntradaContReceber& e);

    TDBQuery* ZQAgupCliente = nullptr;
    TDBQuery* ZQSomaAgrupCliente = nullptr;
    TDBQuery* ZQDetRec = nullptr;

private:
    void abrirAgrupado(finance::FiltrosRecebimentos& filtros);
    talvex::report::ReportBand* cabecalho(talvex::report::Report& r, const EntradaContReceber& e,
                                          double altura, bool pagina, bool filtro);
    void resumo(talvex::report::Report& r, TDataSet& soma, bool ocultarAcrescimos);
    void agrupado(talvex::report::Report& r, finance::FiltrosRecebimentos f, const EntradaContReceber& e,
                  bool parcelas, bool cores, bool cupom);
    // The instalments of a customer as a month grid in the situations' colours, or as collection coupons.
    void gradeDeMeses(talvex::report::ReportSubDetail& sub, TDBQuery& det, double largura, const QDate& hoje);
    void cuponsDeCobranca(talvex::report::ReportSubDetail& sub, TDBQuery& det, const EntradaContReceber& e,
                          double largura);
    void condensado(talvex::report::Report& r, finance::FiltrosRecebimentos f, const EntradaContReceber& e,
                    bool parcelas);
    void parcelasDoCliente(finance::FiltrosRecebimentos& f);
    bool opcao(const char* nome) const;
};

} // namespace talvex::reports
