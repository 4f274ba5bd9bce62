#pragma once

#include "data/opcoes_empresa.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TDataSet;
class TDataSource;
class TModeloDAOOrc;
class TModeloDAOProduto;
class TRUVePosPrinter;

// Where an item comes from: the stock-location minimums, or the operator.
enum class TAddProduto { adProdutoEstoque, adProduto };

namespace talvex::commerce {

// Who works the quote screen: the login, the company chosen at login and the login's seller (0: none).
struct SessaoOrcamento {
    QString Usuario;
    int CodEmpresa = 0;
    int CodVendedor = 0;
};

// What a quote works on besides its own session: the work connection (whose login opens the session) and
// the shared queries the stock checks leave their rows in (a look-up query and the location's stock).
struct BaseOrcamento {
    TDBConnection* Trabalho = nullptr;
    TDBQuery* Consulta = nullptr;
    TDBQuery* EstoqueProduto = nullptr;
};

// The receipt printer of the device pack, set up from the company's settings each time it is asked for,
// and the ini beside the program. Without both "Não Fiscal" is off.
struct ImpressoraNaoFiscal {
    std::function<TRUVePosPrinter*()> Preparar;
    TCustomIniFile* Ini = nullptr;
};

// The quote document behind the newer quote entry screen: the header (ZTVendas) and items (ZTItemVenda) of
// one quote and its item rules: prices under the company options, the per-box toggle, the fiscal columns,
// item and quote totals, and the consigned stock moves with their product log. An edit ("Incluir" or
// "Alterar" up to "Salvar") is one transaction of a session of its own; the stock moves run in it and are
// committed or rolled back with the quote. Questions and messages go through the dialog facade.
class OrcamentoDados {
public:
    OrcamentoDados(const BaseOrcamento& base, const SessaoOrcamento& sessao);
    ~OrcamentoDados();
    OrcamentoDados(const OrcamentoDados&) = delete;
    OrcamentoDados& operator=(const OrcamentoDados&) = delete;

    TDBConnection& Conexao() { return *m_conexao; }
    TModeloDAOOrc& orcDAO() { return *m_orcDAO; }
    // The logged-in company's options.
    const talvex::data::OpcoesDaEmpresa& Opcoes() const { return m_opcoes; }
    TDBQuery& ZTVendas() { return *m_vendas; }
    TDBQuery& ZTItemVenda() { return *m_itens; }
    TDataSource& FonteVendas() { return *m_fonteVendas; }
    TDataSource& FonteItens() { return *m_fonteItens; }

    // Header lifecycle.
    bool Editando() const { return m_editando; }
    bool Incluindo() const { return m_editando && m_incluindo; }
    int CodVenda() const;
    // Loads quote codVenda and its items; the header is not reloaded while it is being edited. With 0, from
    // the navigator or with a start date: the quotes issued since that date, or on the server's today
    // whatever their time, standing on codVenda when it is among them.
    void VinculaCodVenda(int codVenda, bool navegador = false, const QDate& inicio = QDate());
    // "&Incluir": a new quote under the next number, "EM NEGOCIAÇÃO" (or "CONSIGNADO" when the operator says
    // so under OPCAO_ORCAMENTO_CONSIGNADO). Returns the number.
    int Incluir();
    // "&Alterar"; false with its message for a finished quote, a consigned one issued before the server's
    // today, or one another workstation is altering or deleting ("Orçamento em edição em outra estação!").
    bool Alterar();
    // "&Salvar": false with its message without customer or seller. Moves the consigned stock of a new
    // consigned quote, stores the header and commits. A failure raises with the edit still open and nothing
    // of the save's moves left.
    bool Salvar();
    // "&Excluir": asks, returns every item's consigned stock and marks the quote deleted, committed. False
    // when refused (finished, in edit elsewhere, consigned for a restricted user) or declined; on an error
    // rolls back and shows "Erro ao excluir: ".
    bool Excluir();
    // "&Salvar" as the button does it: the save, then for a consigned quote the reminder to check its date.
    bool SalvarComLembrete();

    // Header fields, while the header is edited.
    // The customer left: under OPCAO_PRECO_POR_FORMA_PAGTO the customer's payment form (kept in
    // FormaPagtoUnica when the customer pays on a fixed day, 0 otherwise) and discount; a registered
    // customer clears the texts of a customer without register.
    void SairCliente();
    int FormaPagtoUnica = 0;
    // Entering either discount field takes the discount amount back into TOTAL while it is typed.
    void EntrarDesconto();
    // "Desc. (%):" left: the amount from the percentage, or both zero.
    void SairDescontoPercentual();
    // "Desc. R$:" left: the percentage from the amount.
    void SairDescontoValor();
    // The issue date left: false with "Data deve ser igual ou maior que hoje!" for a consigned quote dated
    // before the server's today.
    bool ConferirDataEmissao();
    // Under OPCAO_RESTRINGE_USUARIO_ORCAMENTO: the login belongs to the group "user" (not "admin"), as the
    // server says; such a user may not delete a consigned quote nor see the totals and the report.
    bool UsuarioRestrito();
    // Leaves the edit: everything since "Incluir" or "Alterar" is rolled back.
    void Cancelar();
    // Leaving the seller list: the seller's stock location, and for a consigned quote the offer to import the
    // items below the location's minimum.
    void SairVendedor();

    // Items (only while the header is edited).
    // Finds the product ("codigo": code, barcode or reference; "codigoID": the code alone; "descricao": the
    // whole description) and fills the current item; false when nothing happened (empty text, no customer or
    // seller, no product).
    bool AdicionaProduto(const QString& Produto, const QString& filtro, TAddProduto aAddProduto);
    // The code field left: its digits as a product code.
    bool LerCB(const QString& texto);
    // "Descrição do Produto: ": the active products whose description, upper case and without accents,
    // contains the text, by description (ZQProd); an empty text closes the list. Kept in descricao_filtro.
    void PesquisarDescricao(const QString& texto);
    TDBQuery& ZQProd() { return *m_produtos; }
    // The grid's row typed in: under OPCAO_ORCAMENTO_FISCAL a changed reference adds that product; otherwise
    // a product code changed on a row that had one takes the product's cash price.
    void ConferirLinhaDigitada();
    // Appends an empty item; false outside an edit or without the REVENDA/CONSUMO choice the option asks for.
    bool IncluirItem();
    // Puts the current item into edit, remembering its quantity.
    bool AlterarItem();
    // Posts the item being entered or altered ("Nenhum item foi selecionado, operação cancelada!" and cancel
    // when it has no product), then the totals.
    void PostarItem();
    void CancelarItem();
    void ExcluirItem();
    // "Qtde: " left: an empty text is 1. Under OPCAO_PRECO_POR_FORMA_PAGTO an altered item is repriced.
    void DefinirQuantidade(const QString& texto);
    // "Valor Unitário:" left: false and "Informe o Valor Unitário!" for an empty or zero text; otherwise the
    // price is set and the item posted.
    bool DefinirPreco(const QString& texto);
    // A click on "CX": the item between box and unit; false when nothing changed.
    bool AlternarItemPorCX();
    // The payment form changed: under OPCAO_PRECO_POR_FORMA_PAGTO asks and reprices every item.
    void AlterarFormaPagto(int codFormaPagto);
    // Items below the minimum of the quote's stock location, each added with its missing quantity.
    void ImportarItensAbaixoDoMinimo();
    // SUBTOTAL over the stored "Venda" items, the discount and TOTAL.
    void AtualizaTotais();

    // Item amounts, as the grid's calculated columns show them.
    static double SomaTotal(double qtde, double preco);
    double ValorICMS(const TDataSet& item);

    // Working state of the item entry.
    int n_item = 0;
    QString descricao_filtro;
    int aux_cons_prod = 0;

    // The screen clears its code and description boxes (product not found).
    std::function<void()> OnLimparProduto;

private:
    struct Produto;
    struct Destino {
        int CodCli = -1;
        QString Empresa;
        QString UFCliente, UFEmitente;
        int CidadeCliente = 0;
    };
    void montarItens();
    void abrirCabecalho(int codVenda);
    void abrirItens(int codVenda);
    bool acharProduto(const QString& texto, const QString& filtro, Produto& p);
    void regraFiscal(const Produto& p);
    void regraFormaPagto(const Produto& p);
    double precoPorUF(int codProd, const QString& unidade);
    const Destino& destino();
    talvex::data::OpcoesDaEmpresa opcoesEmitente();
    void antesDePostar();
    void moverConsignado(int codProd, double qtde, bool soma, const char* codigoLog);
    bool consignado() const;
    void encerrarEdicao();
    bool travarEdicao(int codVenda);
    void liberarEdicao();
    bool abrirParaEdicao(bool exclusao);
    QDate hojeNoServidor();

    BaseOrcamento m_base;
    SessaoOrcamento m_sessao;
    talvex::data::OpcoesDaEmpresa m_opcoes;
    std::unique_ptr<TDBConnection> m_conexao;
    std::unique_ptr<TDBQuery> m_vendas, m_itens, m_consulta, m_consultaProduto, m_produtos;
    std::unique_ptr<TDataSource> m_fonteVendas, m_fonteItens;
    std::unique_ptr<TModeloDAOOrc> m_orcDAO;
    std::unique_ptr<TModeloDAOProduto> m_produtoDAO;
    QString m_cnpjEmpresa;
    int m_cidadeEmpresa = 0;
    Destino m_destino;
    bool m_editando = false, m_incluindo = false;
    double m_qtdeAntes = 0;          // FQtdeAntesDeAlterar
    double m_qtdeMinimaFaltante = 0; // of the location row being imported
    int m_auxCodProd = 0;            // the row's product and reference when it was entered
    QString m_auxReferencia;
    int m_travada = 0; // the quote whose advisory lock this session holds
};

} // namespace talvex::commerce
