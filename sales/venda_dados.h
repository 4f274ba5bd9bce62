#pragma once

#include "sales/venda_totais.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TCustomIniFile;
class TDBConnection;
class TDBQuery;
class TDataSource;
class TModeloDAOProduto;
class TUtils;

namespace talvex::sales {

// Who works the screen: the login of the session and the company chosen at login.
struct SessaoVenda {
    QString Usuario;
    QString Grupo; // "admin" or "user"
    int CodEmpresa = 0;
};

// The company switches and data the sale screen obeys, read from the company row when the screen opens.
struct ConfigVenda {
    bool SemClientePadrao = false, SemAvisoAtraso = false, LiberarAlteracao = false, AvisoEstoque = false,
         BuscaPorRefFornecedor = false, EstoquePorLocalidade = false, OcultarLogo = false,
         OcultarValorVistaPrazo = false, ExibirComposicao = false, ComprovanteA4 = false;
    QString CNPJ; // formatted, as NOME_EMPRESA holds it
    QString UF;
    QString ValorVistaPrazo;
    bool SimplesNacional = false; // ini "CRT", "Tributacao_" + CNPJ digits = 0
};

// What a sale takes of the run: the work connection its own session copies, the settings file, the
// utilities of the printouts, and the shared queries its item rules, the invoice parameters and the CF-e
// check fill (named as the data module names them).
struct FonteVenda {
    TDBConnection* ZConnectionDB = nullptr;
    TCustomIniFile* Ini = nullptr;
    TUtils* Utils = nullptr;
    TDBQuery *ZQNCM = nullptr, *ZQCFOP = nullptr, *ZQParamNF = nullptr, *ZQItemVenda = nullptr,
             *ZQuery = nullptr;
    TDBQuery* ZQEmpresa = nullptr; // the logged-in company's row, whose switches the pickers obey
};

// The search boxes of "Consultar".
enum class CampoPesquisa { Saida, NFe, OS, CFe, Vale };

// What leaving the customer list decided.
enum class DecisaoCliente { Bloqueado, ItemCodigo, CodigoCliente, CpfCnpj };

// The sale document behind Tfrmvenda: the header, items, instalments and referenced keys of one sale, the
// lists the screen picks from, and its rules. An edit ("Incluir" or "Alterar" up to "Salvar") is one
// transaction of a connection of its own, so that no other screen's commit or rollback, and no reconnect
// of the data module, commits or drops part of it; a second workstation's edit of the same sale is refused
// by a session advisory lock on the sale's code.
class VendaDados {
public:
    VendaDados(const FonteVenda& fonte, const SessaoVenda& sessao);
    ~VendaDados();
    VendaDados(const VendaDados&) = delete;
    VendaDados& operator=(const VendaDados&) = delete;

    TDBConnection& Conexao() { return *m_conexao; }
    const FonteVenda& Fonte() const { return m_fonte; }
    TDBQuery& ZTVendas() { return *m_vendas; }
    TDBQuery& ZTItemVenda() { return *m_itens; }
    TDBQuery& ZTVcto() { return *m_vcto; }
    TDBQuery& ZTRefChaveNFe() { return *m_refChave; }
    TDBQuery& ZTCadVend() { return *m_vendedores; }
    TDBQuery& ZQProd() { return *m_produtosDescricao; }
    TDataSource& FonteVendas() { return *m_fonteVendas; }
    TDataSource& FonteItens() { return *m_fonteItens; }
    TDataSource& FonteVendedores() { return *m_fonteVendedores; }
    TDataSource& FonteProdutos() { return *m_fonteProdutos; }

    ConfigVenda Config;
    const SessaoVenda& Sessao() const { return m_sessao; }

    // The server's date read when the screen opened (the machine's date when the server gave none).
    QDate DataAtual() const { return m_dataAtual.date(); }
    // Reads the server's clock again.
    QDateTime LerDataServidor();

    // Browsing or editing the sale.
    bool Editando() const { return m_editando; }
    bool Incluindo() const { return m_editando && m_incluindo; }

    // Reopens the sale list and the items and instalments of the sale (dataInicio "01/01/0001": none).
    void VinculaCodVenda(int codVenda, bool clickDBNavigator, const QString& dataInicio);
    int CodVenda() const;
    // Reloads the sellers: only the active ones while editing.
    void VendedorAtivo();

    // "Incluir": a new sale with its defaults, from the next value of saidas_sequence.
    void Incluir();
    // "Alterar"; false when the guard, the release or another workstation's edit refused it.
    bool Alterar();
    // "Excluir"; false when refused or not confirmed. Commits.
    bool Excluir();
    // "Salvar" (VendaSalvar): checks, writes and commits the edit; false when a check refused it. A failed
    // write raises with nothing written and the sale still in edit; a connection lost in the middle of the
    // edit raises EDatabaseError with MensagemConexaoPerdida, the edit undone.
    bool Salvar();
    // Called with the name of each write step of a save as it begins.
    std::function<void(const QString& passo)> OnPassoSalvar;
    // Abandons the edit: everything since "Incluir" or "Alterar" is rolled back.
    void Cancelar();
    // When the session of the edit was lost: ends the edit (the server has undone it), opens a new session
    // and returns true.
    bool DescartarEdicaoPerdida();
    static QString MensagemConexaoPerdida();

    // The guard of "Alterar" and "Excluir": an NF-e or CF-e authorised, authorised late or cancelled.
    bool PossuiDocumentoFiscal() const;

    // Entering and leaving the customer list; the customer when it was entered.
    void EntrarCliente();
    DecisaoCliente SairCliente();
    int codCliEntrada = 0;
    // "CNPJ/CPF:"; false and "CPF ou CNPJ inválido!" for a wrong one.
    bool SairCpfCnpj(const QString& texto);
    // A search box of "Consultar"; false and "Saída não encontrada!" without a hit. emitente: the CNPJ chosen
    // in "Selecione CNPJ Emitente:", or empty.
    bool Pesquisar(CampoPesquisa campo, const QString& texto, const QString& emitente);
    // The CNPJ of every company, for the issuer lists.
    QStringList Emitentes();

    // Items.
    // Finds the product and fills the current item (appending one unless one is open); false when nothing
    // was added.
    bool AdicionaProduto(const QString& Produto, const QString& filtro, int aCodProdComp);
    // The item picker of F5, the navigator and an empty grid: returns the chosen product's code (and its
    // first composition code), or 0 when it closed without one.
    std::function<int(int& codProdComp)> OnEscolherProduto;
    // Appends an item through the picker; false when the picker closed without a product.
    bool IncluirItemPeloSeletor();
    // Posts the item being inserted or edited.
    void PostarItem();
    void CancelarItem();
    // Deletes the current item.
    void ExcluirItem();
    // Sets the quantity or the price of the item being edited from the typed text (decimal comma).
    void DefinirQuantidade(const QString& texto);
    bool DefinirPreco(const QString& texto);
    // The description search of the drop-down grid.
    void PesquisarDescricao(const QString& texto);
    QString descricao_filtro;
    int n_item = 0;

    // Recomputes the header's totals from the items (step by step as the totals query forms them).
    void AtualizaTotalizadores();
    // Which discount box the operator filled last.
    talvex::sales::OrigemDesconto OrigemDesconto = talvex::sales::OrigemDesconto::Percentual;
    // The interstate ICMS rate of the customer's state.
    Decimal AliquotaInterEstadual();

    // The administrator release of a user without the update grant; true when an administrator released it.
    std::function<bool()> OnLiberarAdmin;
    // Asked while the screen has to move the focus after a rule (the screen maps them to its boxes).
    std::function<void(const QString& caixa)> OnFoco;

private:
    friend class ItensVenda;
    friend class VendaSalvar;
    friend class ImportaOrcamento;
    void abrirListas();
    void lerConfig();
    void abrirItens(int codVenda);
    bool liberado();
    bool travarEdicao(int codVenda);
    void liberarEdicao();
    void encerrarEdicao();
    QString historico(const QString& acao, const QString& qtde, const QString& tipo) const;
    int proximoItem() const;
    void prepararNovoItem();
    bool localizarProduto(const QString& produto, const QString& filtro);
    void aplicarPisCofinsDoItem();
    void antesDePostarItem();
    void lerNCM(const QString& ncm);

    FonteVenda m_fonte;
    SessaoVenda m_sessao;
    std::unique_ptr<TDBConnection> m_conexao;
    std::unique_ptr<TDBQuery> m_vendas, m_itens, m_vcto, m_refChave, m_vendedores, m_clientes, m_produtos,
        m_produtosDescricao, m_consulta, m_escrita, m_ncm;
    std::unique_ptr<TDataSource> m_fonteVendas, m_fonteItens, m_fonteVendedores, m_fonteProdutos;
    std::unique_ptr<TModeloDAOProduto> m_produto;
    QDateTime m_dataAtual;
    bool m_editando = false, m_incluindo = false;
    int m_travada = 0; // the sale whose advisory lock this session holds
    int m_idEstoqueLocalidade = 0;
    bool m_estoqueLocalidade = false;
    // The items as the sale had them when "Alterar" began: their stock is given back with the save's moves.
    struct ItemOriginal {
        int codProd;
        QString qtde;
        QString tipoVenda;
    };
    QList<ItemOriginal> m_originais;
    bool m_entradaOriginal = false, m_semEstoqueOriginal = false;
};

} // namespace talvex::sales
