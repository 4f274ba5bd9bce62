#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;
class TModeloDAOOrc;

namespace talvex::commerce {

// "Consulta" of the older quote search: 0 "&Todos", 1 "&Em Negociação", 2 "&Aprovado", 3 "Nã&o Aprovado",
// 4 "&Finalizado".
struct FiltrosConsOrc {
    QString Texto; // "Pesquisar:"
    int Status = 0;
    QDate DataInicial, DataFinal; // null: no bound
};

// The status a "Consulta" choice lists; empty for "&Todos".
QString StatusConsOrc(int escolha);

// The older quote search screen's data: the quotes of the filters with their customer, seller and vehicle,
// their total, and the items of one quote. A quote of a customer without register (code 0) or of a seller
// no longer registered is listed too, under the name typed on the quote.
class ConsOrcDados {
public:
    explicit ConsOrcDados(TDBConnection& conexao);
    ~ConsOrcDados();

    FiltrosConsOrc Filtros;
    // The search; a code > 0 keeps that quote alone. Without a code the items of the first row follow.
    void Pesquisar(int codOrc = 0);
    // The items of the list's current quote.
    void ConsultarItens();
    // A click on an item row: the list holds that item's quote.
    void SoOrcamentoDoItem();
    // "&Duplicar" over the selected quotes (none: the current one): a new quote copied from it, and the
    // search again. Returns its number; 0 with "Selecione somente um orçamento para duplicar!" for two or
    // more.
    int Duplicar(const QList<int>& selecionados);

    double ValorTotal() const { return m_total; }
    int CodVendaAtual() const;
    TDBQuery& ZQuery1() { return *m_lista; }
    TDBQuery& ZQProd() { return *m_itens; }
    TDataSource& FonteLista() { return *m_fonteLista; }
    TDataSource& FonteItens() { return *m_fonteItens; }

private:
    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_lista, m_itens, m_consulta;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteItens;
    std::unique_ptr<TModeloDAOOrc> m_orcDAO;
    double m_total = 0;
};

} // namespace talvex::commerce
