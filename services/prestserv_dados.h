#pragma once

#include "data/opcoes_empresa.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <functional>
#include <memory>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TRUVePosPrinter;
class TDataSet;
class TDataSource;

namespace talvex::services {

class RenovacoesOS;

// Who works the service-order screen: the login, the company chosen at login and the login's seller
// (0: none), with the receipt printer the program gives them.
struct SessaoServicos {
    QString Usuario;
    int CodEmpresa = 0;
    int CodVendedor = 0;
    // The receipt printer of the device pack, set up from the company's settings when asked for, and the
    // ini beside the program; without both the receipt-printer copy of an order is refused.
    std::function<TRUVePosPrinter*()> ImpressoraPos;
    TCustomIniFile* IniPos = nullptr;
};

// The header of an approved quote and its rows, as the quote dialog hands them over.
struct OrcamentoImportado {
    int CodVenda = 0;
    int CodCli = 0, CodFormaPagto = 0, CodVend = 0;
    QString PercentVenda, ValorVistaPrazo;
    struct Linha {
        int CodProd = 0;
        QVariant CodGrupo; // null: no group
        Currency Qtde, Preco, Custo;
        QString Descricao;
    };
    QList<Linha> Linhas;
};

// The total of an order: with a surcharge percentage, (1 + p / 100) x subtotal less the discount value,
// rounded to cents (ties to even); otherwise subtotal plus the surcharge value less the discount value.
Currency TotalGeralOS(Currency subTotal, Currency acrescimoP, Currency acrescimo, Currency descValor);
// Rounds to cents, ties to even.
Currency ArredondaCentavos(Currency v);
// A rental row's figures for the grids: qtdeRestante, somaLocacao, valorRestante and valorDevolvido (an
// empty or 0 day count is one day). The fields are calculated fields of the row's data set.
void CalcularLocacao(TDataSet& linha);
// Adds those calculated fields to a closed data set of product rows.
void CamposLocacao(TDataSet& linhas);

// The service-order document behind Tfrmprestserv: the order (ZTPrestServ), its product rows (ZTItemVenda),
// service rows (ZTItemServ) and instalments (ZTVcto), the customer's vehicles, and the rules of the record,
// the rows, the totals and the stock. An edit ("Incluir" or "Alterar" up to "Salvar") is one transaction of
// a connection of its own: another screen's commit takes no part of it, only "Salvar" commits it and only
// leaving rolls it back. A second workstation's "Alterar" or "Excluir" of the same order is refused by a
// session lock on its number. Rows move no stock while they are typed: the save applies, per product and
// supply, the difference between the rows saved before and now as one relative move, so workstations saving
// at once end at the exact sum. Questions and messages go through the dialog facade.
class PrestServDados {
public:
    PrestServDados(TDBConnection& base, const SessaoServicos& sessao);
    ~PrestServDados();
    PrestServDados(const PrestServDados&) = delete;
    PrestServDados& operator=(const PrestServDados&) = delete;

    TDBConnection& Conexao() { return *m_conexao; }
    // Who works the screen (the invoice numbering stamps its rows with the login).
    const SessaoServicos& Sessao() const { return m_sessao; }
    const talvex::data::OpcoesDaEmpresa& Opcoes() const { return m_opcoes; }
    TDBQuery& ZTPrestServ() { return *m_servicos; }
    TDBQuery& ZTItemVenda() { return *m_itens; }
    TDBQuery& ZTItemServ() { return *m_itensServ; }
    TDBQuery& ZTVcto() { return *m_vcto; }
    TDBQuery& ZQCadVeiculo() { return *m_veiculos; }
    TDBQuery& ZQProd() { return *m_produtos; }
    TDBQuery& ZTCadCli() { return *m_clientes; }
    TDBQuery& ZTCadVend() { return *m_vendedores; }
    TDataSource& FontePrestServ() { return *m_fonteServicos; }
    TDataSource& FonteItens() { return *m_fonteItens; }
    TDataSource& FonteItensServ() { return *m_fonteItensServ; }
    TDataSource& FonteVcto() { return *m_fonteVcto; }
    TDataSource& FonteVeiculos() { return *m_fonteVeiculos; }
    TDataSource& FonteProd() { return *m_fonteProdutos; }
    TDataSource& FonteClientes() { return *m_fonteClientes; }
    TDataSource& FonteVendedores() { return *m_fonteVendedores; }
    // The building site's cities (rental layouts), by name.
    TDBQuery& ZQCidade() { return *m_cidades; }
    TDataSource& FonteCidades() { return *m_fonteCidades; }

    bool Editando() const { return m_editando; }
    bool Incluindo() const { return m_editando && m_incluindo; }
    int CodServ() const;

    // Loads orders: with 0, from the navigator or with a start date, those issued since that date (or on the
    // server's today), standing on codServ; otherwise order codServ. Rows and instalments follow codServ.
    // The order itself is not reloaded while it is edited.
    void VinculaCodServ(int codServ, bool clickDBNavigator = false, const QDate& dataInicio = QDate());
    // "&Incluir": draws the next number (committed at once, never given again) and opens a new order.
    int Incluir();
    // "&Alterar": false for no order, or "OS em edição em outra estação!" when another workstation has it.
    bool Alterar();
    // "&Salvar": the checks in order, the stock moves, the order; committed. False with its message when a
    // check fails or a write does (nothing committed, the edit goes on as typed; a lost connection ends it
    // with the typed values left on screen).
    bool Salvar();
    // What a save says when the connection to the server is lost and nothing of the order was written.
    static QString MensagemConexaoPerdida();
    // "&Excluir": asks, gives the rows' stock back, removes each instalment with its cash, bank and cheque
    // entries, the rows and the order, in one transaction. False when declined or refused.
    bool Excluir();
    // Leaving without saving: everything since "Incluir" or "Alterar" is rolled back.
    void Cancelar();
    // Whether leaving may go on: asks while an order is edited and rolls it back on Yes.
    bool PodeSair();

    // Header.
    Currency SubTotal() const;
    Currency TotalGeral() const;
    void SairDescontoPercentual();
    void SairAcrescimoPercentual();
    // The customer combo left: false with its message for none, a blocked customer (kept) or a change of
    // customer on an order with instalments (the instalments' customer put back).
    bool SairCliente();
    // The vehicles of the order's customer; -1 while editing lists them all, otherwise the order's only.
    void ConsultaVeiculos(int aValue);
    // The plate field left while editing: fills customer, vehicle and requester from the plate's latest
    // order. `consultaClientes` is told the plate when the operator asks for the customer register.
    bool SairPlaca(const QString& placa, const std::function<void(const QString&)>& consultaClientes = {});
    // More than one active owner found (of a plate or of an animal's name): true when the operator asks for
    // the customer register.
    static bool PerguntarVariosDonos(int donos);
    // "N° OS:" and "Nº NFSe:" searches; only digits count. False (with its message when digits were given)
    // when nothing was found.
    bool PesquisarOS(const QString& texto);
    bool PesquisarNFSe(const QString& texto);
    // The employee list: the active ones only while editing.
    void VendedorAtivo();

    // Rows (only while editing). servico: the "Serviços" tab.
    // Layout 4: a product row takes the product's description and the composition chosen in the product
    // picker (aCodProdComp, 0 for none), priced at the composition's sale value.
    bool AdicionaProduto(const QString& Produto, const QString& filtro, bool servico, int aCodProdComp = 0);
    bool LerCB(const QString& texto, bool servico);
    void PesquisarDescricao(const QString& texto);
    void DefinirQuantidade(const QString& texto, bool servico);
    // The typed unit price of the row being edited, posted unless postar is off (the rental layouts post as
    // "Valor Locação:" is left).
    bool DefinirPreco(const QString& texto, bool servico, bool postar = true);
    // Leaving "Valor Locação:": a text with a digit or a comma is the product row's rental value; the product
    // and service rows being edited are then posted.
    void DefinirValorLocacao(const QString& texto);
    void PostarItem(bool servico);
    void ExcluirItem(bool servico);
    void AtualizaTotalizadores();
    // "Selecione o valor": every product row repriced from the list chosen.
    void AlterarValorVistaPrazo(const QString& lista);
    // "V2" (2) or "V3" (3): every product row's price raised by the percentage of PARAM_NF.
    void AplicarPercentVenda(int qual);
    // The approved quote's rows into the order (group 0: service rows) and its header; no stock of its own.
    void ImportarOrcamento(const OrcamentoImportado& orc);

    // Rental layouts (2 and 4): product rows carry a rental value per day (VLR_LOCACAO), days (QTDE_DIA) and
    // a returned quantity (QTDE_DEVOLVIDA). What is still out leaves the stock: a save moves each product by
    // the change of its quantity less its returned quantity. The services total carries the rental of what
    // is still out; an empty or 0 day count is one day, in the grid and in the totals alike.
    bool Locacao = false;
    // Turns the rental rules on, with the rows' rental figures (qtdeRestante, somaLocacao, valorRestante,
    // valorDevolvido) computed for the grid; before the first order is loaded.
    void UsarLocacao();
    // New orders of the rental layout start at these (the company's building-site city and postal code).
    QString CidadeObraPadrao, CepObraPadrao;
    // The postal-code service (empty: the data module's).
    QString URLServicoCEP;
    // A save question answered Yes shows a tab ("Financeiro", "Informações da Obra") and the save stops.
    std::function<void(const QString& aba)> OnMostrarAba;
    // "Prev. Entrega:" entered and left: a rental whose expected end changed gets every product row's days
    // from the start of its period (the last renewal's start, otherwise the issue date).
    QDate aux_data_prev;
    void EntrarPrevEntrega();
    void SairPrevEntrega();
    // "Número:" with its "Consulta": an order by number, NFS-e number or invoice number.
    enum class TConsultaOS { coOrdemServico, coNFSe, coFatura };
    bool Consultar(const QString& texto, TConsultaOS tipo);
    // "CEP:" left while editing: the building site's street, complement, district and city from the code.
    bool SairCEP();

    // Layout 4: the rental rules plus the hour bank of the order and its customer (ZTBanco_Hora, by start),
    // its totals on the order (TOTAL_HORAS, TOTAL_MINUTOS, TOTAL_VALOR_HORA) and the services discount
    // (P_DESC_SERV, V_DESC_SERV), which the services total stays net of after every change of rows.
    bool BancoHoras = false;
    void UsarBancoHoras();
    TDBQuery& ZTBanco_Hora() { return *m_bancoHora; }
    TDataSource& FonteBancoHora() { return *m_fonteBancoHora; }
    // A new hour-bank row of the order and its customer.
    void IncluirHora();
    // Posts the row being typed and adds up the hours; false with a message naming the row when its end
    // comes before its start.
    bool PostarHora();
    void ExcluirHora();
    // "Total Qtde Horas:" as read: the hours plus the minutes carried into whole hours (60 minutes make an
    // hour) and the rest as hundredths.
    double TotalGeralHoras() const;
    // "Sub-Total Serv.:": the services before their discount.
    Currency SubTotalServicos() const;
    // "Desc. % Serv.:" and "Desc. R$ Serv.:" entered and left (only while editing).
    void EntrarDescPercServ();
    void SairDescPercServ();
    void EntrarDescValorServ();
    bool SairDescValorServ();

    // Rental layouts: the instalments filled one by one, the renewals and the finishing (made by
    // UsarLocacao).
    RenovacoesOS& Renovacoes() { return *m_renovacoes; }
    const QString& Usuario() const { return m_sessao.Usuario; }

    // The stock history line of a move.
    QString LinhaHistorico(const QString& acao, const QString& qtde) const;

    int auxtransp = 0;
    int aux_cons_prod = 0;
    QString descricao_filtro;
    // The screen clears its code and description boxes (product not found).
    std::function<void()> OnLimparProduto;
    // Each write of a save or delete, named (tests make one fail).
    std::function<void(const QString&)> OnPasso;

private:
    friend class RenovacoesOS; // its units on a browsed order take the order's edit lock
    void passo(const char* nome);
    void abrirCabecalho(int codServ);
    void abrirLinhas(int codServ);
    void abrirClientes();
    // The rows' look-up of products, read again when a product is not in it yet.
    void localizarProduto(int codProd);
    bool travarEdicao(int codServ);
    void liberarEdicao();
    void encerrarEdicao();
    QMap<int, QString> quantidadesGravadas(int codServ);
    // Moves the stock by the change of each product's net quantity; itens gets the descriptions of the
    // products moved.
    void moverEstoque(const QMap<int, QString>& antes, int codServ, bool exclusao,
                      QStringList* itens = nullptr);
    void adicionarServicoNaDescricao(bool cabecalho, const QString& qtde, Currency preco, Currency total,
                                     const QString& descricao);
    bool temServicoGravado();
    void atualizaTotalizadoresLocacao();
    // The quantity a row keeps out of stock, in SQL over the alias of SERVITEMVENDA.
    QString quantidadeEmEstoque(const QString& alias) const;
    // The (product, quantity) pairs the order's rows keep out of stock, in SQL over the parameter :c; in
    // layout 4 each row's chosen composition adds its supply and its sub-compositions by their quantity per
    // unit of the row.
    QString quantidadesDasLinhas() const;
    TDBQuery& linhas(bool servico) { return servico ? *m_itensServ : *m_itens; }

    TDBConnection& m_base;
    SessaoServicos m_sessao;
    talvex::data::OpcoesDaEmpresa m_opcoes;
    std::unique_ptr<TDBConnection> m_conexao;
    std::unique_ptr<TDBQuery> m_servicos, m_itens, m_itensServ, m_vcto, m_veiculos, m_produtos, m_clientes,
        m_vendedores, m_consulta, m_cadProd;
    std::unique_ptr<TDataSource> m_fonteServicos, m_fonteItens, m_fonteItensServ, m_fonteVcto,
        m_fonteVeiculos, m_fonteProdutos, m_fonteClientes, m_fonteVendedores;
    bool m_editando = false, m_incluindo = false;
    QMap<int, QString> m_gravadas; // each product's quantity on the order as saved when the edit began
    int m_travada = 0;
    std::unique_ptr<TDBQuery> m_cidades, m_bancoHora;
    std::unique_ptr<TDataSource> m_fonteCidades, m_fonteBancoHora;
    void abrirBancoHoras(int codServ);
    void totaisHoras();
    // Last, so it goes before the data sets it works on.
    std::unique_ptr<RenovacoesOS> m_renovacoes;
};

} // namespace talvex::services
