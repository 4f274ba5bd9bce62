#pragma once

#include "sales/dao_saidas.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>

class TDBQuery;
class TDataSource;

namespace talvex::sales {

// "Ordenação:" of the desk; Nenhuma is the list's unchosen start.
enum class OrdemConsVenda {
    Nenhuma,
    DataSaida,
    DataEmissaoNFe,
    NomeFantasia,
    RazaoSocial,
    Metragem,
    NumeroNFe,
    NumeroCFe,
    NPresencas
};
// "Classificação:": the date column the period filters.
enum class PeriodoConsVenda { DataSaida, DataEmissaoNFe, DataEntrega };
// "Status NFe:".
enum class StatusNFeConsVenda { Todas, Autorizada, Cancelada, Denegada };
// "Tipo Pedido".
enum class TipoPedidoConsVenda { Todos, Venda, Bonificacao, Troca };

// The filters of the desk's "Consulta" tab, as the operator leaves them.
struct FiltrosConsVenda {
    bool RazaoSocial = true; // "Razão Social" (true) or "Nome Fantasia"
    QString NomeOuCidade;
    QString Produto;
    int CodVend = 0; // 0: any seller
    OrdemConsVenda Ordem = OrdemConsVenda::Nenhuma;
    PeriodoConsVenda Periodo = PeriodoConsVenda::DataSaida;
    QDate DataInicial, DataFinal; // null: open
    QString Metragem, Proposta;   // used when they hold digits
    EscolhaTripla FinEfetivado = EscolhaTripla::Qualquer;
    EscolhaTripla Quitado = EscolhaTripla::Qualquer;
    EscolhaTripla Cartorio = EscolhaTripla::Qualquer;
    EscolhaTripla SomenteNFe = EscolhaTripla::Qualquer;
    EscolhaTripla SomenteNFCe = EscolhaTripla::Qualquer;
    StatusNFeConsVenda StatusNFe = StatusNFeConsVenda::Todas;
    bool ExibirExcluidos = false;
    TipoPedidoConsVenda TipoPedido = TipoPedidoConsVenda::Todos;
    bool ContratoMetragem = false; // the company's SAIDA_CONTRATO_METRAGEM
    int CodVenda = 0;              // > 0: only that sale (an item row was clicked)
};

struct ComandoConsVenda {
    QString SQL;
    QVariantMap Params;
};

// The list statement of the desk: one row per sale, every operator value bound. Sales without items, city or
// seller are listed too.
ComandoConsVenda SqlListaConsVenda(const FiltrosConsVenda& f);
// The count and sum of the sales the list statement keeps.
ComandoConsVenda SqlTotaisConsVenda(const FiltrosConsVenda& f);
// The items of the given sales.
ComandoConsVenda SqlItensConsVenda(const QList<int>& codigos);
// The "Numerações Perdidas" text for the NF-e and NFC-e gaps.
QString MensagemNumeracaoPerdida(const QList<qint64>& nfe, const QList<qint64>& nfce);

// The company settings the desk reads (booleans of the company register).
struct ConfigConsVenda {
    bool ConsultaDoDia = false;         // SAIDA_CONSULTA_DO_DIA
    bool ContratoMetragem = false;      // SAIDA_CONTRATO_METRAGEM
    bool GrupoClientesDiversos = false; // SAIDA_GRUPO_CLIENTES_DIVERSOS
};

// The desk's data: its list, totals and items queries, the lost numbering and the grouping of sales. The
// screen binds these; tests drive them against the database.
class ConsVendaDados {
public:
    // On the work connection and the sales' shared queries (the lost-numbering check and the grouping
    // run on them).
    explicit ConsVendaDados(const ConsultasSaida& saidas);
    ~ConsVendaDados();

    FiltrosConsVenda Filtros;

    TDBQuery& Lista() { return *m_lista; }
    TDBQuery& Itens() { return *m_itens; }
    TDataSource& FonteLista() { return *m_fonteLista; }
    TDataSource& FonteItens() { return *m_fonteItens; }

    // The settings of the company (the first company when that one is not registered).
    ConfigConsVenda LerConfig(int codEmpresa);

    // Rebuilds and opens the list, counts and sums it, and loads the items of the first sale. The list's rows
    // become records as they are read (its PageSize).
    void Pesquisar();
    // Every listed sale's code, in the list's order (makes every row a record).
    QList<int> CodigosListados() const;
    int TotalRegistros() const { return m_totalRegistros; }
    double ValorTotal() const { return m_valorTotal; }
    void CarregarItens(const QList<int>& codigos);

    // Every NF-e and NFC-e number missing below a number in use, over all companies and sales.
    QList<qint64> NumeracaoPerdida(const QString& coluna);
    QString MensagemNumeracaoPerdida();

    // Why the sales cannot be grouped (the message the operator sees), empty when they can.
    QString ImpedimentoAgrupar(const QList<int>& codigos, bool clientesDiversos);
    // One transaction: with excluirFinanceiro each instalment of the sales is reversed and deleted, then the
    // sales are merged into a new one; any failure undoes all. The new sale's code.
    int AgruparSaidas(const QList<int>& codigos, bool excluirFinanceiro);

private:
    ConsultasSaida m_saidas;
    std::unique_ptr<TDBQuery> m_lista, m_itens;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteItens;
    int m_totalRegistros = 0;
    double m_valorTotal = 0;
};

} // namespace talvex::sales
