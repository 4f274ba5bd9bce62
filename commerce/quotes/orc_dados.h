#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TDBConnection;
class TDBQuery;
class TDataSet;
class TDataSource;
class TModeloDAOOrc;

namespace talvex::commerce {

// Who works the older quote screen: the login and the login's seller (0: none), the company's choice of the
// price the items take ("Valor Vista" or anything else for "Valor Prazo") and the company chosen at login.
struct SessaoOrc {
    QString Usuario;
    int CodVendedor = 0;
    QString ValorVistaPrazo;
    int CodEmpresa = 0;
};

// The vista/prazo choice of a quote.
inline constexpr const char* kValorVista = "Valor Vista";
inline constexpr const char* kValorPrazo = "Valor Prazo";
// The text that means "no start date" to VinculaCodVenda.
inline constexpr const char* kSemDataInicio = "01/01/0001";

// The quote behind the older entry screen Tfrmorc: its list, header, items, vehicle and the lists it picks
// from, with the rules of the header, the items, the price lists and the totals. An edit ("&Incluir" or
// "&Alterar" up to "&Salvar") is one transaction of a session of its own, so that no other tab's commit or
// rollback takes part in it and an abandoned new quote leaves no row; its number is drawn from the quote
// counter before anything is stored. Messages and questions go through the dialog facade.
class OrcDados {
public:
    OrcDados(TDBConnection& base, const SessaoOrc& sessao);
    ~OrcDados();
    OrcDados(const OrcDados&) = delete;
    OrcDados& operator=(const OrcDados&) = delete;

    TDBConnection& Conexao() { return *m_conexao; }
    TModeloDAOOrc& orcDAO() { return *m_orcDAO; }
    TDBQuery& ZTVendas() { return *m_vendas; }
    TDBQuery& ZTItemVenda() { return *m_itens; }
    TDBQuery& ZTCadCli() { return *m_clientes; }
    TDBQuery& ZTCadVend() { return *m_vendedores; }
    TDBQuery& ZQFormaPagto() { return *m_formasPagto; }
    TDBQuery& ZQCadVeiculo() { return *m_veiculos; }
    TDBQuery& ZQProd() { return *m_produtos; }
    TDataSource& FonteVendas() { return *m_fonteVendas; }
    TDataSource& FonteItens() { return *m_fonteItens; }
    TDataSource& FonteClientes() { return *m_fonteClientes; }
    TDataSource& FonteVendedores() { return *m_fonteVendedores; }
    TDataSource& FonteFormasPagto() { return *m_fonteFormasPagto; }
    TDataSource& FonteVeiculos() { return *m_fonteVeiculos; }
    TDataSource& FonteProdutos() { return *m_fonteProdutos; }

    bool Editando() const { return m_editando; }
    bool Incluindo() const { return m_editando && m_incluindo; }
    int CodVenda() const;

    // Loads the quote list and the items. With code 0, from the navigator or with a start date
    // ("dd/mm/yyyy"; kSemDataInicio for none): the quotes issued since that date, or on the server's today,
    // by number, standing on codVenda when it is among them; otherwise that one quote. While editing only the
    // items are read again.
    void VinculaCodVenda(int codVenda, bool navegador = false, const QString& dataInicio = kSemDataInicio);
    // The record navigator: -2 first, -1 prior, 1 next, 2 last; the list is read again from the host's start
    // date (empty: none).
    void Navegar(int passo, const QString& dataInicioHost = QString());
    // "N° PROPOSTA:" left: its digits load that quote; "Saída não encontrada!" when there is none.
    bool ConsultaRapida(const QString& texto);

    // "&Incluir": a new quote under the next number, "EM NEGOCIAÇÃO", dated today. Returns the number.
    int Incluir();
    bool Alterar();
    // "&Salvar": false with its message without customer or seller (code 0 is a customer without register).
    bool Salvar();
    // "&Excluir": asks, then deletes the quote with its items and commits.
    bool Excluir();
    // Abandons the edit: everything since "&Incluir" or "&Alterar" is rolled back.
    void Cancelar();
    // Closing the screen: while editing asks "Tem certeza que deseja sair sem salvar as alterações desta
    // venda?"; yes abandons the edit. False when the operator keeps it.
    bool PodeFechar();
    // "Finaliza Orçamento": the shown quote takes the status and the finishing date (today when null),
    // committed; false outside the browse state or without a quote.
    bool Finalizar(const QString& status, const QDate& data);

    // "Data de Emissão:" left: false with "Data Inválida!" for a text that is not a day (day/month/year).
    bool ConferirData(const QString& texto);
    // The customer chosen: its payment form and discount; a registered customer empties the page of the
    // customer without register.
    void SairCliente();
    // The people list on the quote's customer, read again when the customer is not in it yet (registered
    // since the screen opened); false when there is no such customer.
    bool PosicionarCliente();
    // "Nome do Cliente" of the customer without register left with a name: customer code 0.
    void SairNomeSemCadastro();

    // The vehicles of the quote's customer (only the quote's own one outside an edit).
    void ConsultarVeiculo();
    // "Busca p/ Placa:" left: the customer's vehicle with that plate becomes the quote's (true), or the
    // vehicle is emptied (false).
    bool BuscarPlaca(const QString& placa);
    // F2 in the vehicle lookup.
    void LimparVeiculo();

    // Items (only while editing).
    // Adds the product ("codigo": the code from the first nine characters, or the barcode; "descricao": the
    // whole description) as the current item; aCodProdComp > 0 prices it by that composition. False with
    // "Produto não encontrado!" when no product matches.
    bool AdicionaProduto(const QString& produto, const QString& filtro, int aCodProdComp = 0);
    // The code field's digits as a product code or barcode.
    bool LerCB(const QString& texto);
    // The active products whose description, upper case and without accents, contains the text; an empty
    // text closes the list. Kept in descricao_filtro.
    void PesquisarDescricao(const QString& texto);
    bool IncluirItem();
    bool AlterarItem();
    // Posts the item being typed ("Nenhum item foi selecionado, operação cancelada!" and the item dropped
    // when it has no product), then the totals.
    void PostarItem();
    void CancelarItem();
    void ExcluirItem();
    // The product code changed by hand in the grid: the new product's cash price and description.
    void ConferirCodigoDigitado();
    // "Qtde: " left: an empty text is 1.
    void DefinirQuantidade(const QString& texto);
    // "Valor Unitário:" left: false and "Informe o Valor Unitário!" for an empty or zero text; otherwise the
    // price is set and the item posted.
    bool DefinirPreco(const QString& texto);

    // Discount boxes: entering either takes the discount back into TOTAL; leaving them applies it.
    void EntrarDesconto();
    void SairDescontoPercentual();
    void SairDescontoValor();
    // "V2" / "V3": the list's surcharge on the prices, once; another list replaces the one applied.
    void EscolherLista(const QString& lista);
    // "Valor Vista" / "Valor Prazo" chosen: every item takes that price of its product.
    void EscolherVistaPrazo(const QString& escolha);
    // SUBTOTAL from the items, the percent discount applied again, TOTAL = SUBTOTAL - DESCVALOR.
    void CalcularTotais();

    static double SomaTotal(double qtde, double preco);

    // Working state of the item entry.
    int n_item = 0;
    QString descricao_filtro;
    int aux_cons_prod = 0;

    // The screen clears its code and description boxes (product not found).
    std::function<void()> OnLimparProduto;

private:
    void abrirListas();
    void abrirCabecalho(int codVenda);
    void abrirItens(int codVenda);
    void gravarAgora(const std::function<void()>& trabalho);
    void montarItens();
    void encerrarEdicao();
    QDate hojeNoServidor();
    double percentualLista(const QString& lista);

    SessaoOrc m_sessao;
    std::unique_ptr<TDBConnection> m_conexao;
    std::unique_ptr<TDBQuery> m_vendas, m_itens, m_clientes, m_vendedores, m_formasPagto, m_veiculos,
        m_produtos, m_consulta;
    std::unique_ptr<TDataSource> m_fonteVendas, m_fonteItens, m_fonteClientes, m_fonteVendedores,
        m_fonteFormasPagto, m_fonteVeiculos, m_fonteProdutos;
    std::unique_ptr<TModeloDAOOrc> m_orcDAO;
    bool m_editando = false, m_incluindo = false;
    int m_auxCodProd = 0; // auxcodprod: the product the grid row had when it was entered
};

} // namespace talvex::commerce
