/*
 * Connects the filling of a fiscal document to the desk's shared datasets. Das copies the query
 * pointers and builds part of the data access over them; the constructor of TModeloFiscalNFe takes
 * that part over and creates more on the same queries. The datasets stay borrowed throughout, so
 * they must outlive the model.
 */
#include "sales/modelo_fiscal_nfe.h"

#include "components/ruve_validador.h"
#include "data/utils.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/dao_ibptax.h"
#include "fiscaltables/dao_ncm.h"
#include "fiscaltables/fiscal_utils.h"
#include "host/familia_consultas.h"
#include "host/familia_nfe.h"
#include "platform/db/query.h"
#include "registers/dao_pessoa.h"
#include "registers/dao_produto.h"
#include "sales/dao_saidas.h"

using RUVeNFeConversao::TDFeModeloDF;

talvex::registers::ConsultasProduto ConsultasNFe::Produtos() const {
    return {ZConnectionDB, ZQUpdate, ZQProduto, ZQuery, ZQEstoque, ZQEstoqueLocalidadeDAO};
}

// These are defaulted here because the unique_ptr members need the complete data access types,
// which the header only declares.
DadosFiscalNFe::DadosFiscalNFe() = default;
DadosFiscalNFe::DadosFiscalNFe(DadosFiscalNFe&&) noexcept = default;
DadosFiscalNFe::~DadosFiscalNFe() = default;

DadosFiscalNFe DadosFiscalNFe::Das(const ConsultasNFe& c, const talvex::host::FamiliaNFe& nfe) {
    DadosFiscalNFe d;
    d.ZConnectionDB = c.ZConnectionDB;
    d.ZQSaidas = c.ZQSaidas;
    d.ZQItemVenda = c.ZQItemVenda;
    d.ZQProduto = c.ZQProduto;
    d.ZQIBPTAX = c.ZQIBPTAX;
    d.ZQEmpresa = c.ZQEmpresa;
    d.ZQCidade = c.ZQCidade;
    d.ZQParamNF = c.ZQParamNF;
    d.ZQCFOP = c.ZQCFOP;
    d.ZQNCM = c.ZQNCM;
    d.ZQPessoa = c.ZQPessoa;
    d.ZQFornecedor = c.ZQFornecedor;
    d.ZQPessoaIndIntermed = c.ZQPessoaIndIntermed;
    d.ZQPaises = c.ZQPaises;
    d.ZQRecebimentos = c.ZQRecebimentos;
    d.ZQRefChaveNFe = c.ZQRefChaveNFe;
    d.ZQUpdate = c.ZQUpdate;
    d.ZQuery = c.ZQuery;
    // The lambda keeps a pointer, so the regime is read at each call and a later change of EmitCRT
    // is seen. The family object must therefore outlive the returned data.
    const talvex::host::FamiliaNFe* familia = &nfe;
    d.RegimeEmitente = [familia] { return familia->EmitCRT; };
    d.ServicoIBPT = talvex::host::ServicoIBPTDaExecucao(*c.Ini, *c.ZQEmpresa);
    d.SaidaDAO = std::make_unique<TModeloDAOSaida>(
        talvex::sales::ConsultasSaida{d.ZConnectionDB, d.ZQSaidas, d.ZQUpdate, d.ZQuery, c.ZQuery2});
    d.ProdutoDAO = std::make_unique<TModeloDAOProduto>(c.Produtos());
    d.CidadeDAO = std::make_unique<TModeloDAOCidade>(*d.ZQCidade);
    d.PaisesDAO = std::make_unique<TModeloDAOPaises>(*d.ZQPaises);
    return d;
}

// m_d is the first data member declared and so is initialised first; the other initialisers move
// from it and consultasIBPT reads it, so that order must stay. Afterwards the four data access
// pointers inside m_d are null: use the class's own members. The key, NCM, CFOP queries are
// dereferenced here and must be set.
TModeloFiscalNFe::TModeloFiscalNFe(DadosFiscalNFe dados)
    : m_d(std::move(dados)), saidaDAO(std::move(m_d.SaidaDAO)), produtoDAO(std::move(m_d.ProdutoDAO)),
      refChaveNFeDAO(std::make_unique<TModeloDAORefChaveNFe>(*m_d.ZQRefChaveNFe)),
      ncmDAO(std::make_unique<TModeloDAONCM>(*m_d.ZQNCM)),
      cfopDAO(std::make_unique<TModeloDAOCFOP>(*m_d.ZQCFOP)), FCidadeDAO(std::move(m_d.CidadeDAO)),
      paisesDAO(std::move(m_d.PaisesDAO)), FControleFiscalUtils(TControleFiscalUtils::New(consultasIBPT())),
      FModeloDF(TDFeModeloDF::moNFe), utils(std::make_unique<TUtils>()),
      FRuveValidador(std::make_unique<TRUVeValidador>()) {
    FFiscalUtils = FControleFiscalUtils->AddUtils()->CalcularIBPT();
    FRuveValidador->TipoDocto = TRUVeValTipoDocto::docGTIN;
}

TModeloFiscalNFe::~TModeloFiscalNFe() = default;

// Runs while the object is still being constructed, so it may read nothing but m_d.
ConsultasIBPTAX TModeloFiscalNFe::consultasIBPT() const {
    ConsultasIBPTAX c;
    c.ZQIBPTAX = m_d.ZQIBPTAX;
    c.ZQEmpresa = m_d.ZQEmpresa;
    c.ZConnectionDB = m_d.ZConnectionDB;
    c.Servico = m_d.ServicoIBPT;
    return c;
}

// Any model other than moNFe counts as NFC-e.
bool TModeloFiscalNFe::nfce() const {
    return FModeloDF != TDFeModeloDF::moNFe;
}
