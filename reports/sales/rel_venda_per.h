#pragma once

#include "platform/base/currency.h"
#include "platform/report/report_dataset.h"
#include "reports/impresso.h"
#include "reports/sales/periodo_relatorio.h"
#include "sales/dao_saidas.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

namespace talvex::report {
class ReportSubDetail;
}

namespace talvex::reports {

// What the sales-by-period screen hands over.
struct FiltroVendaPer {
    QString DataInicial, DataFinal; // "dd/MM/yyyy" as typed
    int CodCli = 0;                 // 0: every customer
    int CodDepto = 0;               // 0: every department
    QList<int> Vendedores;          // empty: every seller
    QStringList Cfops;              // as registered ("5.102"); empty: every CFOP
    bool Resumido = true;
    TTipoAgrupamento Agrupamento = TTipoAgrupamento::taVendedor;
    TTipoVenda TipoVenda = TTipoVenda::tvTodos;
    TClassificacao Classificacao = TClassificacao::cfDataSaida;
    TOrdenacao Ordenacao = TOrdenacao::orDataSaida;
    bool OcultarCustos = false;
    talvex::sales::EscolhaTripla FinanceiroEfetivado = talvex::sales::EscolhaTripla::Qualquer;
    bool DFeAutorizado = false;
    bool DFeCancelado = false;
    talvex::sales::EscolhaTripla DFeEmitido = talvex::sales::EscolhaTripla::Qualquer;
    // Service orders by the selected sellers' service items instead of the orders' own seller.
    bool VinculoItemServico = false;
    bool OcultarAvulsos = false;
    bool OcultarServicos = false;
};

// Captions of the screen's choices, as the title repeats them.
QString TextoAgrupamento(TTipoAgrupamento agrupamento);
QString TextoTipoVenda(TTipoVenda tipo);

// The sales of a period grouped by seller, customer, sale or item sale type, in detail (each sale with its
// items and costs) or as a summary split into cash and term; then the grand totals, the stand-alone receipts
// and the service orders closed in the period (Letter, no letterhead). The groups and their sales come from
// the sale query builder: the sales of all groups are read once, each keyed by its group, and keep every
// selection of the run, so that a group's sales add up to the group's totals.
class TfrmRelVendaPer : public Impresso {
public:
    TfrmRelVendaPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    ~TfrmRelVendaPer() override;

    // Reads the period (an empty or invalid box stops here, naming it), opens the queries and lays out the
    // report; preview, PDF or print follow through the frame.
    talvex::report::Report& Montar(const FiltroVendaPer& filtro);
    talvex::report::Report& RelVendaPer() { return *m_relatorio; }

    PeriodoRelatorio Periodo;
    // Running values, zeroed as the report (or its group, or its sale) starts.
    Currency SomaCusto, SomaCustoVendedor, SomaCustoGeral, SomaVista, SomaPrazo, SomaEntrega;
    Currency SomaQtde;
    int SomaClientes = 0;

    // An item line of the detailed layout.
    struct ItemDaVenda {
        QString Produto, Descricao, Tipo;
        Currency Qtde, Custo, Valor;
        bool TipoNulo = false;
    };

private:
    struct Consultas;
    // The sale query builder set to the run's selections; the CFOPs chosen, as digits.
    QStringList prepararSaidas(const FiltroVendaPer& filtro);
    // The detailed layout's items of the listed sales, read at once.
    void abrirItens(TDBQuery& vendas, const QStringList& cfops);
    void abrirAvulsos(Consultas& c);
    void abrirServicos(Consultas& c);
    // The layout, part by part, in printing order.
    void montarTitulo(talvex::report::Report& r);
    void montarVendasDetalhadas(talvex::report::ReportSubDetail& lista, TDBQuery& vendas);
    void montarItens(talvex::report::ReportSubDetail& produtos, TDBQuery& vendas);
    void montarVendasResumidas(talvex::report::ReportSubDetail& lista, const Consultas& c);
    void montarTotaisDoGrupo(talvex::report::Report& r, const Consultas& c);
    void montarTotaisGerais(talvex::report::Report& r, const Consultas& c);
    void montarAvulsos(talvex::report::Report& r, const Consultas& c);
    void montarServicos(talvex::report::Report& r, const Consultas& c);
    void montarTotaisServicos(talvex::report::Report& r, const Consultas& c);
    // Reads the sales of every group at once and where each group's run of them starts.
    void abrirVendas(TDBQuery& vendas);
    // Points the sales listing at the current group's sales.
    void posicionarGrupo(TDBQuery& grupos);

    struct Faixa {
        int primeira = 0, quantas = 0;
    };
    // The rows of each group's sales by the group's key, and of the group without one.
    QHash<QString, Faixa> m_vendasDosGrupos;
    Faixa m_vendasSemChave;
    talvex::report::DataSetReportSource* m_fonteVendas = nullptr;
    // The current group's key (item type grouping: the type its sales list the items of).
    QString m_tipoDoGrupo;
    bool m_tipoDoGrupoNulo = false;
    // The listed sales' items by sale (one read for the whole report), the current sale's and item.
    QHash<int, QList<ItemDaVenda>> m_itens;
    const QList<ItemDaVenda>* m_itensDaVenda = nullptr;
    qsizetype m_proximoItem = 0;
    const ItemDaVenda* m_itemAtual = nullptr;

    FiltroVendaPer m_filtro;
    std::unique_ptr<TModeloDAOSaida> m_saidas;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
