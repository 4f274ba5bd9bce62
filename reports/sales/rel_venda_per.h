#pragma once

#include "platform/base/currency.h"
#include "reports/impresso.h"
#include "reports/sales/periodo_relatorio.h"
#include "sales/dao_saidas.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <memory>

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
// the sale query builder, mutated per group: a group's sales keep every selection of the run, so they add up
// to the group's totals.
class TfrmRelVendaPer : public Impresso {
public:
    TfrmRelVendaPer(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini);
    explicit TfrmRelVendaPer(Tdm& dados);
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
    };

private:
    void carregarVendasDoGrupo(TDBQuery& grupos, TDBQuery& vendas);

    // The current group's items by sale (one read per group, not per sale), the current sale's and item.
    QHash<int, QList<ItemDaVenda>> m_itensDoGrupo;
    const QList<ItemDaVenda>* m_itensDaVenda = nullptr;
    const ItemDaVenda* m_itemAtual = nullptr;

    FiltroVendaPer m_filtro;
    std::unique_ptr<TModeloDAOSaida> m_saidas;
    talvex::report::Report* m_relatorio = nullptr;
};

} // namespace talvex::reports
