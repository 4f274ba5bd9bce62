#pragma once

#include "data/opcoes_empresa.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class TCustomIniFile;
class TModeloDAOProduto;
class TDBConnection;
class TDBQuery;
class TDataSource;

namespace talvex::commerce {

// Who works the purchase screen: the login of the session and the company chosen at login.
struct SessaoCompra {
    QString Usuario;
    int CodEmpresa = 0;
};

// Reserves the next purchase number and returns it. The number is drawn under the lock of the counters and
// committed at once on a session of its own, so two workstations never take the same number, an abandoned
// number is not given again, and nothing pending on `base` (another tab's work) is committed or lost.
int GerarCodCompra(const TDBConnection& base);

// The sale prices of one product after a purchase, by the company's OPCAO_PRECO_VENDA_ENTRADA (an unset or
// unknown value reads as CALCULADO).
void AtualizarValorProduto(TModeloDAOProduto& produto, const QString& opcao, int codProd, double valorVenda,
                           bool atualizaCusto);

// One item of a purchase as its save applies it to the product.
struct EfeitoItemCompra {
    int CodProd = 0;
    double Qtde = 0, Preco = 0, CustoMedio = 0, Venda = 0, ICMS = 0, ST = 0, IPI = 0;
    bool AtualizaCusto = true;
};
struct EfeitosCompra {
    int CodCompra = 0;
    QString Usuario;
    QString OpcaoPreco;
    QString DataUltimaCompra; // yyyy-MM-dd; empty leaves the date alone (an edited purchase)
    QString Acao;             // the stock history's words before the purchase code
    std::function<void(const QString& passo)> OnPasso;
};
// What saving a purchase does to its products, in the caller's transaction: costs, sale prices, rates, the
// last-purchase date and one net stock move per product (its items less `anteriores`, the quantities the
// purchase held before) with its history line. The purchase screen and the supplier NF-e import share it.
void GravarEfeitosCompra(TDBConnection& conexao, const QList<EfeitoItemCompra>& itens,
                         const QMap<int, double>& anteriores, const EfeitosCompra& e);

// The quick-search boxes of the entry screen.
enum class CampoPesquisaCompra { Entrada, NFe, NFeFornecedor, Documento };

// The purchase document behind Tfrmcompra: the header, items, instalments and referenced keys of one
// purchase, the lists the screen picks from, and its rules. An edit ("Incluir" or "Alterar" up to "Salvar")
// is one transaction of a connection of its own, so no other screen's commit or rollback takes part of it; a
// second workstation's edit of the same purchase is refused by a session advisory lock on the purchase's
// code.
class CompraDados {
public:
    CompraDados(TDBConnection& base, const SessaoCompra& sessao, TCustomIniFile* ini = nullptr);
    ~CompraDados();
    CompraDados(const CompraDados&) = delete;
    CompraDados& operator=(const CompraDados&) = delete;

    TDBConnection& Conexao() { return *m_conexao; }
    TCustomIniFile* Ini() const { return m_ini; }
    const SessaoCompra& Sessao() const { return m_sessao; }
    const talvex::data::OpcoesDaEmpresa& Opcoes() const { return m_opcoes; }

    TDBQuery& ZTCompras() { return *m_compras; }
    TDBQuery& ZTItemCompra() { return *m_itens; }
    TDBQuery& ZTVctoCompra() { return *m_vcto; }
    TDBQuery& ZTRefChave() { return *m_refChave; }
    TDBQuery& ZQFornecedores() { return *m_fornecedores; }
    TDBQuery& ZQCompradores() { return *m_compradores; }
    TDBQuery& ZQCFOP() { return *m_cfop; }
    TDBQuery& ZQFormaPagto() { return *m_formaPagto; }
    TDBQuery& ZQDepto() { return *m_depto; }
    TDBQuery& ZQCentroCusto() { return *m_centroCusto; }
    TDBQuery& ZQPlanoConta() { return *m_planoConta; }
    TDataSource& FonteCompras() { return *m_fonteCompras; }
    TDataSource& FonteItens() { return *m_fonteItens; }
    TDataSource& FonteVcto() { return *m_fonteVcto; }
    TDataSource& FonteRefChave() { return *m_fonteRefChave; }
    TDataSource& FonteFornecedores() { return *m_fonteFornecedores; }
    TDataSource& FonteCompradores() { return *m_fonteCompradores; }
    TDataSource& FonteCFOP() { return *m_fonteCFOP; }
    TDataSource& FonteFormaPagto() { return *m_fonteFormaPagto; }
    TDataSource& FonteDepto() { return *m_fonteDepto; }
    TDataSource& FonteCentroCusto() { return *m_fonteCentroCusto; }
    TDataSource& FontePlanoConta() { return *m_fontePlanoConta; }

    // The server's date (the machine's when the server gave none), read again on each call.
    QDate DataServidor();

    bool Editando() const { return m_editando; }
    bool Incluindo() const { return m_editando && m_incluindo; }
    int CodCompra() const;

    // Loads purchases into the screen (dataInicio "01/01/0001": the server day's); does nothing to the header
    // while editing. Then reopens the items, instalments and referenced keys of the code.
    void VinculaCodCompra(int codCompra, bool clickDBNavigator, const QString& dataInicio);

    // "Incluir": a new purchase with its defaults under a reserved number. A failure rolls back, stays in
    // browse and raises.
    void Incluir();
    // "Alterar"; false when the closing, another workstation's edit or a vanished row refused it.
    bool Alterar();
    // The closing guard of "Alterar" and "Excluir", read at the moment asked: false and its message when the
    // purchase is dated on or before the latest closing.
    bool ForaDoFechamento();
    // "Salvar": the header's checks, the product effects (costs, prices, rates, stock), the header and the
    // orders, what OnGravar adds, and the commit; false when a check refused it. A failed write undoes all of
    // it and leaves the edit open as typed (a lost transaction ends it), and raises.
    bool Salvar();
    // What a save says when the connection to the server is lost and nothing of the purchase was written.
    static QString MensagemConexaoPerdida();
    // Further writes of the save, after the product effects and in the same savepoint.
    std::function<void(CompraDados&)> OnGravar;
    // Called before each write of the product effects and of the delete with the step's name ("custo",
    // "preco", "aliquotas", "custo real", "data", "estoque", "historico", "parcela", "exclusao", "pedidos").
    std::function<void(const QString& passo)> OnPasso;
    // "Excluir": the closing guard and the confirmation, then in one transaction the stock back, every
    // instalment with its cheques, cash and bank entries (their audit rows stay), the items, instalments and
    // the purchase, and the orders' remaining quantities. False when refused; a failure undoes it all and
    // raises. The number stays used.
    bool Excluir();
    // Abandons the edit: everything since "Incluir" or "Alterar" is rolled back, and only that.
    void Cancelar();

    // A quick-search box; false and its message when nothing matched (an empty text does nothing).
    bool Pesquisar(CampoPesquisaCompra campo, const QString& texto);

    // Leaving the supplier list while editing: false with "Fornecedor bloqueado! ..." for a blocked supplier,
    // otherwise the purchase takes the supplier's city.
    bool SairFornecedor();
    // Entering the list: reread when the current supplier is not in it (registered meanwhile).
    void EntrarFornecedor();
    // A supplier chosen in the picker, into "CODFORN" or, for the transporter, "CODTRANSP".
    void DefinirFornecedor(int codForn, bool transportador);

    // The products of the purchase when "Alterar" began (product, quantity): the save nets their stock.
    struct ItemOriginal {
        int CodProd;
        double Qtde;
    };
    const QList<ItemOriginal>& ItensOriginais() const { return m_originais; }

    // Items (only while editing). Finds the product by "codigo" (its code from the first 9 digits, or its
    // barcode, a product of that whole barcode first; under OPCAO_CODIGO_REFERENCIA_FORNECEDOR the supplier
    // reference or barcode) or "codigoID" (its code) and fills the current item, appending one unless one is
    // open; false and "Produto não encontrado!" when none matched.
    bool AdicionaProduto(const QString& produto, const QString& filtro);
    // "Descrição do Produto: ": the active products whose description, upper-cased and without accents,
    // contains the text, by description; an empty text closes the list. The text is kept in descricao_filtro.
    void PesquisarDescricao(const QString& texto);
    TDBQuery& ZQProdutos() { return *m_produtos; }
    TDataSource& FonteProdutos() { return *m_fonteProdutos; }
    // Appends an empty item (the next number: the purchase's highest "N_ITEM" + 1); false outside an edit.
    bool IncluirItem();
    // Reads the items again (rows written straight into the edit's transaction, as an order import does).
    void RecarregarItens();
    // Posts the item being inserted or edited; an item without a product is dropped.
    void PostarItem();
    void CancelarItem();
    void ExcluirItem();
    // A click on the "AC" (ATUALIZA_CUSTO) or "EB" (ESTOQUE_BALANCO) mark of the current item: the flag is
    // turned over, and an item that was not being edited is posted with it (its unit cost and the totals
    // follow). False outside an edit, for another column or with no item.
    bool AlternarMarca(const QString& coluna);
    // The typed boxes of the entry line (pt_BR numbers; a text that is not a number raises EConvertError).
    void DefinirQuantidade(const QString& texto); // empty: 1
    // False and "Informe o Valor Unitário!" for an empty or zero value.
    bool DefinirPreco(const QString& texto);
    void DefinirIPI(const QString& texto);
    void DefinirST(const QString& texto);
    // The purchase totals over its items, then every "AC" item's unit cost against them.
    void AtualizaTotalizadores(const QString& operacao = QString());
    // Typed header amounts: freight, insurance, expenses, and the two discount boxes.
    void DefinirValorCabecalho(const QString& coluna, const QString& texto);
    void DefinirDescontoPercentual(const QString& texto);
    void DefinirDescontoValor(const QString& texto);

    // Instalments (only while editing). "Calcular Parcelas": with a payment form, asks before deleting the
    // instalments there are and then generates the form's number of them; without one, asks and deletes.
    void CalcularParcelas();
    // Generates n instalments of the purchase total, each confirmed through OnMostrarParcela; cash and card
    // instalments are paid on the spot. Stops after an instalment the dialog cancelled, and before a cash one
    // with the register closed.
    void GerarParcelas(int n);
    // Deletes the current instalment with its cheques and, when paid, its bank and cash entries (each cash
    // entry leaves its audit row).
    void ExcluirParcela();
    // The instalment dialog over the row being generated: false when it was cancelled ("&Cancelar Parcelas"
    // or its frame closed).
    std::function<bool(TDataSource& parcela)> OnMostrarParcela;
    // Which account takes a card payment when several are active (0: none chosen).
    std::function<int(const QList<QPair<int, QString>>& contas)> OnEscolherConta;
    // The workstation's name for the audit rows.
    QString Computador;

    // "E&tiquetas": this workstation's label batch of the items, on a session of its own (the edit stays
    // pending): `saltos` blanks first ("N° Saltos:"), then one label per whole unit of each item, priced at
    // the item's sale value when it has one. Returns the layout to print (2 under OPCAO_ETIQUETA_LAYOUT_2).
    int GerarEtiquetas(const QString& saltos);

    // Working state of the item entry.
    int n_item = 0;
    QString descricao_filtro;
    int aux_cons_prod = 0;
    int auxtransp = 0;

    // The screen clears its item boxes when an edit starts.
    std::function<void()> OnLimparItem;

private:
    void abrirListas();
    void montarCamposItens();
    void abrirDetalhes(int codCompra);
    bool travarEdicao(int codCompra);
    void liberarEdicao();
    // After a failed save: the edit goes on with the header as typed and the instalments as stored.
    // Per product: costs, sale prices, rates, the last-purchase date and one net stock move with its line.
    void gravarProdutos();
    void estornarParcela(int cod, int parcela, bool paga);
    QString historicoEstoque(const QString& acao, double qtde) const;
    void passo(const char* nome);
    void retomarEdicao(const QVector<QVariant>& cabecalho);
    void encerrarEdicao();
    void abrirCompra(int codCompra);
    void antesDePostarItem();
    void recalcularCustos();
    void excluirParcelaAtual();
    bool pagarNaHora(int parcela, const QString& tipo, double valor, const QString& descricao);
    double valorCabecalho(const char* coluna) const;
    bool m_recalculando = false;

    TDBConnection& m_base;
    SessaoCompra m_sessao;
    TCustomIniFile* m_ini;
    talvex::data::OpcoesDaEmpresa m_opcoes;
    std::unique_ptr<TDBConnection> m_conexao;
    std::unique_ptr<TDBQuery> m_compras, m_itens, m_vcto, m_refChave, m_fornecedores, m_compradores, m_cfop,
        m_formaPagto, m_depto, m_centroCusto, m_planoConta, m_produtos;
    std::unique_ptr<TDataSource> m_fonteCompras, m_fonteItens, m_fonteVcto, m_fonteRefChave,
        m_fonteFornecedores, m_fonteCompradores, m_fonteCFOP, m_fonteFormaPagto, m_fonteDepto,
        m_fonteCentroCusto, m_fontePlanoConta, m_fonteProdutos;
    bool m_editando = false, m_incluindo = false;
    int m_travada = 0; // the purchase whose advisory lock this session holds
    QList<ItemOriginal> m_originais;
    QList<int> m_pedidosOriginais; // the orders the purchase's items came from when "Alterar" began
};

} // namespace talvex::commerce
