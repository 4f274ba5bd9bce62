#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::commerce {

class OrcamentoDados;

// The filters of the "OrçamentosL2" desk.
struct FiltrosOrcamento {
    // "Nome ou Razão do Cliente:": the customer's RAZAOSOC or NOME, or the quote's NOME_ORC, contains it.
    QString Nome;
    // "Status": 0 "&Todos", 1 "EM NEGOCIAÇÃO", 2 "APROVADO", 3 "NÃO APROVADO", 4 "FINALIZADO", 5
    // "CONSIGNADO".
    int Status = 0;
    // "Data inicial:" from 00:00:00, "Data final:" to the end of that day.
    QDate DataInicial, DataFinal;
    // "Ordenação:": 0 "DATA EMISSÃO", 1 "NOME CLIENTE", 2 "Nº PROPOSTA", 3 "DATA APROVAÇÃO", 4 "DATA
    // FINALIZAÇÃO".
    int Ordenacao = 0;
    int CodVend = 0;
    // "Exibir Excluídos": the deleted quotes instead of the others.
    bool ExibirExcluidos = false;
    // "Tipo Pedido": 0 "Todos", 1 "Venda", 2 "Bonificação", 3 "Troca".
    int TipoPedido = 0;
    // "Produto:": product mode, the items whose description contains the text.
    QString Produto;
    // "N° Proposta:": the one quote of that number, whatever the other filters.
    int Numero = 0;
};

// One statement of the desk with its values, as it reaches the server.
struct ConsultaOrcamentos {
    QString Texto;
    QVariantMap Parametros;
};

// The text colour of a quote of the list by its status.
QColor CorDoStatusOrcamento(const QString& status);

// The "OrçamentosL2" desk: the quotes of the filters with their customer and seller (a quote without items
// is listed and counted as well, and with "Tipo Pedido" only quotes holding items of that kind), the items
// of the current quote, or in product mode every matching item, and the totals of what is listed. Read only,
// on the connection it is given.
class OrcamentoConsulta {
public:
    explicit OrcamentoConsulta(TDBConnection& conexao);
    ~OrcamentoConsulta();
    OrcamentoConsulta(const OrcamentoConsulta&) = delete;
    OrcamentoConsulta& operator=(const OrcamentoConsulta&) = delete;

    FiltrosOrcamento Filtros;

    // The list, the items and the totals under the filters.
    void Pesquisar();
    // "N° Proposta:" left: with digits, the one quote of that number is listed (true); otherwise nothing.
    bool PesquisarNumero(const QString& texto);
    // The items of the list's current quote (normal mode).
    void AbrirItens();
    // A click on an item in product mode: the list holds that item's quote.
    void SoOrcamentoDoItem();
    // "Calcular Peso": the gross weight of the listed quotes' items, box items by their units. Zero when
    // nothing is listed.
    double CalcularPeso();

    double ValorTotal() const { return m_totalOrc; }           // "Valor Total:"
    int NumeroPropostas() const { return m_numOrc; }           // "N° Propostas:"
    double QtdeTotalItens() const { return m_totalQtdeItens; } // "Qtde Total Itens:"
    double PesoKg() const { return m_peso; }                   // "Peso Kg:"
    bool ModoProduto() const;
    int CodVendaAtual() const;

    // The statements the search runs now (the list, the totals and the count) and the one "Calcular Peso"
    // runs, for whoever measures them.
    ConsultaOrcamentos SqlLista() const;
    ConsultaOrcamentos SqlTotais() const;
    ConsultaOrcamentos SqlContagem() const;
    ConsultaOrcamentos SqlPeso() const;

    // The captions the list printout carries: "Status: " + the option, and the period typed.
    static QStringList LegendasRelatorio(const QString& status, const QString& dataInicial,
                                         const QString& dataFinal);

    // Leaving "Cadastro" while a quote is being entered or altered, after the operator said yes: that edit
    // is rolled back, and a new quote's number leaves AUX_CODORC in a commit of that row alone.
    static void DescartarEdicao(OrcamentoDados& cadastro);

    TDBQuery& ZQuery1() { return *m_lista; }
    TDBQuery& ZQProd() { return *m_itens; }
    TDataSource& FonteLista() { return *m_fonteLista; }
    TDataSource& FonteItens() { return *m_fonteItens; }

private:
    QString condicoes(QVariantMap& p, bool modoProduto) const;
    QString origemLista(QVariantMap& p) const;
    void abrirItensProduto();
    void somar();

    TDBConnection& m_conexao;
    std::unique_ptr<TDBQuery> m_lista, m_itens;
    std::unique_ptr<TDataSource> m_fonteLista, m_fonteItens;
    double m_totalOrc = 0, m_totalQtdeItens = 0, m_peso = 0;
    int m_numOrc = 0;
    int m_orcDoItem = -1; // product mode: the quote of the items grid's current row
};

} // namespace talvex::commerce
