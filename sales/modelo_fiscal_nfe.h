#pragma once

// The NF-e / NFC-e of one recorded sale, filled group by group from the shared datasets it is given. The
// sales desk positions the sale, its items, instalments, customer, carrier and the invoice parameters, then
// calls the steps in this order: PreencherIDE, PreencherEmit, PreencherDest, PreencherCobr, PreencherDet,
// PreencherTransp, PreencherTotal, PreencherTotalIbsCbs (normal regime only) and PreencherInf. PreencherDest
// leaves ZQCidade on the sale's city for the item step; the item step accumulates the sums that
// PreencherTotal and PreencherInf write; PreencherIDE clears the per-document texts. Nothing here signs,
// sends or commits: the identification step may write the document's code into the sale (CNF / CNFC), and the
// caller commits the work connection.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace talvex::host {
class FamiliaNFe;
}
namespace talvex::registers {
struct ConsultasProduto;
}
class TNFe;
class TImposto;
class TDetCollectionItem;
class TDataSet;
class TDBConnection;
class TDBQuery;
class TCustomIniFile;
class TConfiguracoesNFe;
class TUtils;
class TRUVeValidador;
class TModeloDAOSaida;
class TModeloDAOProduto;
class TModeloDAORefChaveNFe;
class TModeloDAOIBPTAX;
class TModeloDAONCM;
class TModeloDAOCFOP;
class TModeloDAOCidade;
class TModeloDAOPaises;
class iControleFiscalUtils;
class iModeloFiscalUtils;
class TRUVeIBPTax;
struct ConsultasIBPTAX;

namespace RUVeNFeConversao {
enum class TDFeModeloDF : std::uint8_t;
}

// The work connection, the settings file and the shared queries of the sales desk (named as the data module
// names them) that the NF-e road and its filling are built over.
struct ConsultasNFe {
    TDBConnection* ZConnectionDB = nullptr;
    TCustomIniFile* Ini = nullptr;
    TDBQuery *ZQSaidas = nullptr, *ZQItemVenda = nullptr, *ZQProduto = nullptr, *ZQIBPTAX = nullptr,
             *ZQEmpresa = nullptr, *ZQCidade = nullptr, *ZQParamNF = nullptr, *ZQCFOP = nullptr,
             *ZQNCM = nullptr, *ZQPessoa = nullptr, *ZQFornecedor = nullptr, *ZQPessoaIndIntermed = nullptr,
             *ZQPaises = nullptr, *ZQRecebimentos = nullptr, *ZQRefChaveNFe = nullptr, *ZQUpdate = nullptr,
             *ZQuery = nullptr, *ZQuery2 = nullptr, *ZQEstoque = nullptr, *ZQEstoqueLocalidadeDAO = nullptr;
    // The product data access's share of them.
    talvex::registers::ConsultasProduto Produtos() const;
};

// What the filling reads: the work connection, the shared datasets the desk positions (named as the data
// module names them), the issuer's tax regime and the data access over them.
struct DadosFiscalNFe {
    TDBConnection* ZConnectionDB = nullptr;
    TDBQuery* ZQSaidas = nullptr;
    TDBQuery* ZQItemVenda = nullptr;
    TDBQuery* ZQProduto = nullptr;
    TDBQuery* ZQIBPTAX = nullptr;
    TDBQuery* ZQEmpresa = nullptr;
    TDBQuery* ZQCidade = nullptr;
    TDBQuery* ZQParamNF = nullptr;
    TDBQuery* ZQCFOP = nullptr;
    TDBQuery* ZQNCM = nullptr;
    TDBQuery* ZQPessoa = nullptr;
    TDBQuery* ZQFornecedor = nullptr;
    TDBQuery* ZQPessoaIndIntermed = nullptr;
    TDBQuery* ZQPaises = nullptr;
    TDBQuery* ZQRecebimentos = nullptr;
    TDBQuery* ZQRefChaveNFe = nullptr;
    TDBQuery* ZQUpdate = nullptr;
    TDBQuery* ZQuery = nullptr;
    std::function<QString()> RegimeEmitente;
    // The tax-estimate service, configured when an item's estimate has expired (it fills ZQIBPTAX, reads
    // the service's token from ZQEmpresa and stores refreshed rows on ZConnectionDB's server).
    std::function<TRUVeIBPTax&()> ServicoIBPT;
    std::unique_ptr<TModeloDAOSaida> SaidaDAO;
    std::unique_ptr<TModeloDAOProduto> ProdutoDAO;
    std::unique_ptr<TModeloDAOCidade> CidadeDAO;
    std::unique_ptr<TModeloDAOPaises> PaisesDAO;

    DadosFiscalNFe();
    DadosFiscalNFe(DadosFiscalNFe&&) noexcept;
    ~DadosFiscalNFe();
    // The desk's shared datasets and the data access built over them; the issuer's tax regime is the one of
    // the company the NF-e component was set up for.
    static DadosFiscalNFe Das(const ConsultasNFe& c, const talvex::host::FamiliaNFe& nfe);
};

class TModeloFiscalNFe {
public:
    // Everything runs on the datasets given (the CFOP, NCM, referenced-key and tax-estimate look-ups fill
    // ZQCFOP, ZQNCM, ZQRefChaveNFe and ZQIBPTAX on their connection).
    explicit TModeloFiscalNFe(DadosFiscalNFe dados);
    ~TModeloFiscalNFe();
    TModeloFiscalNFe(const TModeloFiscalNFe&) = delete;
    TModeloFiscalNFe& operator=(const TModeloFiscalNFe&) = delete;

    // The settings of the component the document goes out with (emission form and environment of the
    // identification); the NF-e road sets them before filling.
    const TConfiguracoesNFe* Configuracoes = nullptr;

    // Identification, issuer, recipient, billing and payment.
    void PreencherIDE(TNFe& aNFe);
    void PreencherEmit(TNFe& aNFe);
    void PreencherDest(TNFe& aNFe);
    void PreencherCobr(TNFe& aNFe);
    // One det per row of ZQItemVenda with its product data and taxes; zeroes and fills the per-document
    // sums below. Raises (and the document is abandoned) on a code that is not one, or on a value that
    // would have to be divided by a zero subtotal or quantity.
    void PreencherDet(TNFe& aNFe);
    // The item's IBS/CBS group from the current row of ZQItemVenda (normal regime only).
    void PreencherDetIbsCbs(TImposto& AImposto);
    // The tax-reform totals from the sale (normal regime only; called after PreencherTotal).
    void PreencherTotalIbsCbs(TNFe& ANFe);
    // Transport with the export group, the ICMS and ISS totals, and the additional information with the
    // authorised readers and the intermediary.
    void PreencherTransp(TNFe& aNFe);
    void PreencherTotal(TNFe& aNFe);
    void PreencherInf(TNFe& aNFe);

    RUVeNFeConversao::TDFeModeloDF ModeloDF() const { return FModeloDF; }
    void SetModeloDF(RUVeNFeConversao::TDFeModeloDF value) { FModeloDF = value; }
    bool UsarDataAtual() const { return FUsarDataAtual; }
    void SetUsarDataAtual(bool value) { FUsarDataAtual = value; }
    iModeloFiscalUtils& FiscalUtils() const { return *FFiscalUtils; }
    TModeloDAOCidade& CidadeDAO() const { return *FCidadeDAO; }

    // Per-document state. The item step fills the sums and item lists; PreencherInf turns them into
    // sentences.
    double valor_cred_icms = 0, valor_cred_icms_comercio = 0;
    double FAliqCredIcms = 0, FAliqCredIcmsComercio = 0;
    QString seq_item_312, seq_item_313, seq_item_412, seq_item_consumo, seq_item_insumo;
    QString seq_item_geral;
    QString n_pedido;
    QString n_cfop;
    bool duplo_cfop = false;
    QString inf_cfop, inf_cpl, retorno;
    double valor_imposto_ibpt = 0, valor_imposto_ibpt_estadual = 0;
    double percent_imposto_ibpt = 0, percent_imposto_ibpt_estadual = 0;
    QString fonte_ibpt, chave_ibpt;
    double total_FCP = 0, total_ICMS_REM = 0, total_ICMS_DEST = 0;
    bool ok = false;
    double FTotalAcrescimoItens = 0;

private:
    struct ItemNFe; // the working values of the item being filled
    void detProduto(TDetCollectionItem& det, ItemNFe& item);
    void detValores(TDetCollectionItem& det, ItemNFe& item);
    void detRateios(TDetCollectionItem& det, ItemNFe& item);
    void detEstimativa(TDetCollectionItem& det);
    void detICMS(TDetCollectionItem& det, const ItemNFe& item);
    // ncm, cfop: the item's own rows, as its lookups returned them.
    void detCreditoSimples(TDetCollectionItem& det, const ItemNFe& item, const TDataSet& cfop);
    void detIPI(TDetCollectionItem& det, const ItemNFe& item, const TDataSet& ncm, const TDataSet& cfop);
    void detPisCofins(TDetCollectionItem& det, const TDataSet& ncm, const TDataSet& cfop);
    void detPartilha(TDetCollectionItem& det, const ItemNFe& item, const TDataSet& cfop);
    void detListas(const ItemNFe& item);
    // One detPag entry from the current instalment row (an empty dataset reads as empty texts and zeros).
    void adicionarPagamento(TNFe& aNFe, bool temParcelas);
    // The document's code: from the key once it exists, else the stored one, else a new one stored in the
    // sale.
    int codigoNumerico(const QString& colunaCodigo, const QString& colunaChave, int numero);
    void referenciarCupons(TNFe& aNFe);
    int codigoUFEmpresa() const;
    bool nfce() const;
    // Positions ZQCidade on the sale's city; true when the destination state's share is written: a customer
    // without a state registration (or with a CPF) outside São Paulo, with a positive share.
    bool partilhaInterestadual();
    ConsultasIBPTAX consultasIBPT() const;

    DadosFiscalNFe m_d;
    std::unique_ptr<TModeloDAOSaida> saidaDAO;
    std::unique_ptr<TModeloDAOProduto> produtoDAO;
    std::unique_ptr<TModeloDAORefChaveNFe> refChaveNFeDAO;
    std::unique_ptr<TModeloDAOIBPTAX> ibptaxDAO; // only around an item's tax-estimate lookup
    std::unique_ptr<TModeloDAONCM> ncmDAO;
    std::unique_ptr<TModeloDAOCFOP> cfopDAO;
    std::unique_ptr<TModeloDAOCidade> FCidadeDAO;
    std::unique_ptr<TModeloDAOPaises> paisesDAO;
    std::shared_ptr<iControleFiscalUtils> FControleFiscalUtils;
    std::shared_ptr<iModeloFiscalUtils> FFiscalUtils;
    RUVeNFeConversao::TDFeModeloDF FModeloDF{};
    std::unique_ptr<TUtils> utils;
    std::unique_ptr<TRUVeValidador> FRuveValidador;
    bool FUsarDataAtual = false;
};
