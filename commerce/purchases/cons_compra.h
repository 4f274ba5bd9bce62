#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::commerce {

// A three-state box: checked, unchecked or grayed (no condition).
enum class Tripla { Marcada, Desmarcada, Qualquer };

// "Ordenação:" of the purchase desk; Nenhuma when nothing is chosen.
enum class OrdemConsCompra { Nenhuma, DataEntrada, DataEmissaoNFe, NomeFantasia, RazaoSocial };

// The filters of the "Consulta" page as the operator leaves them.
struct FiltrosConsCompra {
    QString Nome;                 // "Pesquisar por Nome / nº NFe:"
    bool RazaoSocial = true;      // "Razão Social" (true) or "Nome Fantasia"
    QDate DataInicial, DataFinal; // null: no bound
    Tripla FinanceiroEfetivado = Tripla::Qualquer;
    Tripla NFeEmitida = Tripla::Qualquer;
    OrdemConsCompra Ordem = OrdemConsCompra::DataEntrada;
    QString Produto;     // "Pesquisar por Produto:"
    bool Codigo = false; // the product text is a product code
    int CodCompra = 0;   // > 0: only that purchase (an item row was clicked)
};

struct ComandoConsCompra {
    QString SQL;
    QVariantMap Params;
};

// The purchases list: purchases with their suppliers, every operator value bound.
ComandoConsCompra SqlListaConsCompra(const FiltrosConsCompra& f);
// The items of one purchase, by product description.
ComandoConsCompra SqlItensConsCompra(int codCompra);
// The product search: the items of the purchases the filters keep, limited by product. A code without
// digits matches nothing.
ComandoConsCompra SqlProdutoConsCompra(const FiltrosConsCompra& f);

// The desk's data: its list and items queries. The screen binds these; tests drive them against the
// database.
class ConsCompraDados {
public:
    explicit ConsCompraDados(TDBConnection& conexao);
    ~ConsCompraDados();

    FiltrosConsCompra Filtros;
    TDBQuery& Lista() { return *m_lista; }
    TDBQuery& Itens() { return *m_itens; }
    TDataSource& FonteLista() { return *m_fonteLista; }
    TDataSource& FonteItens() { return *m_fonteItens; }

    // The purchase search (clears the product text first), then the items of the first purchase.
    void Pesquisar();
    // The product search: the items found, then the list of the purchase of the first item.
    void PesquisarProduto();
    // The items of the list's current purchase.
    void CarregarItens();
    // The list with only the purchase of the current item row.
    void MostrarCompraDoItem();
    int CodCompraAtual() const;

private:
    void abrir(TDBQuery& q, const ComandoConsCompra& c);
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_lista, m_itens;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteItens;
};

} // namespace talvex::commerce
