#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDBConnection;
class TDBQuery;

namespace talvex::sales {

// What the sales-by-product screen asks of the report.
struct FiltrosVendaProduto {
    QDate DataInicial, DataFinal;
    enum class TipoClassificacao { DataSaida, DataEmissaoDFe };
    TipoClassificacao Classificacao = TipoClassificacao::DataSaida;
    enum class TipoOrdenacao { DescricaoProduto, NumeroDFe };
    TipoOrdenacao Ordenacao = TipoOrdenacao::DescricaoProduto;
    // The chosen products; none: every product whose description holds Texto.
    QList<int> Produtos;
    QString Texto;
    int CodCli = 0, CodGrupo = 0, CodFamilia = 0; // 0: not chosen
    QStringList Cfops;                            // as listed ("5.102"); compared by their digits
    enum class TriEstado { Indefinido, Marcado, Desmarcado };
    TriEstado FinanceiroEfetivado = TriEstado::Indefinido;
    bool DFeEmitido = false;
    bool Monofasicos = false;
    bool OcultarServicos = false;
    bool ConsumoMesas = false;
};

// The report form's datasets, filled from the filters: the sale lines per product, their totals and the
// sales they came from, the sales' own totals, the products and services of service orders, and the table
// consumption. The form itself lays them out.
class RelatorioVendaProduto {
public:
    explicit RelatorioVendaProduto(TDBConnection& conexao);
    ~RelatorioVendaProduto();

    std::unique_ptr<TDBQuery> ZQItemVenda, ZQSomacomissao, ZQAgrupVendas, ZQSomaVendas, ZQServItem,
        ZQSomaServ, ZQServicos, ZQSomaServicos, ZQRecepcao, ZQSomaRecepcao;
    // The detail band the layout leaves out: 1 (the standard one) for single-phase products, 7 otherwise.
    int BandaOculta = 7;
    // The sales the lines came from, comma-separated; "0" when none.
    QString CodigosVendas;
    // The filters of the last opening, which the printout's title repeats.
    FiltrosVendaProduto Filtros;

    // Closes every dataset and opens those the filters ask for. Database errors reach the caller.
    void Abrir(const FiltrosVendaProduto& f);

private:
    TDBConnection& m_conexao;
};

// The report form and the usage event are installed by the program; unset, the datasets are only filled.
extern std::function<void(RelatorioVendaProduto&)> OnVisualizarVendaProduto;
extern std::function<void(const QString& categoria, const QString& acao, const QString& rotulo)> OnEventoUso;

} // namespace talvex::sales
