#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSet;
class TDataSource;

namespace talvex::services {

// "Classificar Período:": the date column the period bounds; Nenhum only on layout 2 (no kind chosen).
enum class PeriodoConsServ { Emissao, PrevisaoEntrega, Fechamento, Nenhum };
// "Status do Serviço".
enum class StatusConsServ { Todos, Finalizado, EmAberto };
// A three-state check box: ticked, unticked, or no condition.
enum class TriploConsServ { Marcado, Desmarcado, Qualquer };

// The filters of an order list's "Consulta" tab as the operator leaves them. Layout 1 reads the first group,
// layout 2 the second; both read the common ones.
struct FiltrosConsServ {
    // Common.
    QString Nome;                 // customer (by RazaoSocial's column) or requester, contained anywhere
    bool RazaoSocial = true;      // "Razão Social" (true) or "Nome Fantasia"
    QDate DataInicial, DataFinal; // null: open
    PeriodoConsServ Periodo = PeriodoConsServ::Emissao;
    StatusConsServ Status = StatusConsServ::Todos;
    TriploConsServ Financeiro = TriploConsServ::Qualquer;
    int CodServ = 0; // > 0: only that order (a row of a row search was clicked)
    // Standard layout.
    QString Placa, Modelo; // vehicle plate and model, contained anywhere
    QString CodCli;        // "Código Cliente:", used when it holds digits
    TriploConsServ TrocaOleo = TriploConsServ::Qualquer;
    // Layout 2.
    QString TipoOS;      // "Tipo O.S.:", contained anywhere; empty: every order, typed or not
    QString Rua, Numero; // building site, contained anywhere
    int CodCidade = -1;  // the customer's city; -1: any
    int CodProd = -1;    // "Selecione o Produto:"; -1: none
    int CodGrupo = -1;   // "Selecione o Grupo:"; -1: none
    bool ItensDevolver = false, SomenteFatura = false, SomenteRecebidos = false;
};

struct ComandoConsServ {
    QString SQL;
    QVariantMap Params;
};

// The order list of the standard layout: each order with its customer's NOME and RAZAOSOC and its vehicle's
// plate and model (VeiculoPlaca, VeiculoModelo); every operator value bound.
ComandoConsServ SqlListaConsServ(const FiltrosConsServ& f);
// The order list of layout 2: each order once (once per matching product row with a product or group).
ComandoConsServ SqlListaConsServ2(const FiltrosConsServ& f);
// The rows of a statement whose first column is a code and second a shown text, for a choice list.
QList<QPair<int, QString>> EscolhasServicos(TDBConnection& c, const QString& sql,
                                            const QVariantMap& params = {});
// A typed list date ("dd/mm/yyyy"; empty or only the mask is no bound). False for anything else.
bool LerDataConsServ(const QString& texto, QDate& data);

// The data of an order list: the orders (ZQuery1, with TotalGeral as the document adds it up), the product
// and service rows of the selected order, the row search of the standard layout and what the print buttons
// hand to the printouts. The screens bind these; tests drive them against the database.
class ConsPrestServDados {
public:
    ConsPrestServDados(TDBConnection& conexao, int layout);
    ~ConsPrestServDados();
    ConsPrestServDados(const ConsPrestServDados&) = delete;
    ConsPrestServDados& operator=(const ConsPrestServDados&) = delete;

    FiltrosConsServ Filtros;
    int Layout() const { return m_layout; }

    TDBQuery& ZQuery1() { return *m_lista; }
    TDBQuery& ZQItemVenda() { return *m_itemVenda; }
    TDBQuery& ZQItemServ() { return *m_itemServ; }
    TDataSource& FonteLista() { return *m_fonteLista; }
    TDataSource& FonteItemVenda() { return *m_fonteItemVenda; }
    TDataSource& FonteItemServ() { return *m_fonteItemServ; }

    // Runs the order list with the filters and loads the rows of its first order.
    void Pesquisar();
    // The listed order numbers, in the list's order.
    QList<int> CodigosListados() const;
    // The product and service rows of an order (0: none), by description; on layout 2 restricted as the
    // product, group and "Itens a Devolver" filters say.
    void CarregarLinhas(int codServ);
    // The standard layout's row search: the customer, plate and model filters are cleared, the order list
    // emptied, and the product rows (by description and supplier) and service rows (by description) of every
    // order of the chosen status listed.
    void PesquisarLinhas(const QString& descricao, const QString& fornecedor);
    // A row of the row search clicked: its order alone in the list.
    void SomenteOrdem(int codServ);

    // "&Imprimir" over the selected orders: the promissory notes per customer, or the orders themselves.
    // Nothing without orders. Raises when no printout is installed.
    void Imprimir(const QList<int>& codigos, bool promissoria, const QDate& vencimento);
    // "&Listagem" over the list as it stands.
    void Listagem(bool detalharProdutos, bool detalharServicos);
    // The choices of layout 2's city, product and group filters: (key, name) by name.
    QList<QPair<int, QString>> Cidades();
    QList<QPair<int, QString>> Produtos();
    QList<QPair<int, QString>> Grupos();
    // `codigos` as the printouts get it: the numbers joined by ",".
    static QString Codigos(const QList<int>& codigos);

private:
    TDBConnection& m_conexao;
    int m_layout;
    std::unique_ptr<TDBQuery> m_lista, m_itemVenda, m_itemServ, m_impressao;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteItemVenda, m_fonteItemServ;
};

} // namespace talvex::services
