#include "sales/modelo_fiscal_nfe.h"

#include "components/ruve_validador.h"
#include "data/tdm.h"
#include "data/utils.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/dao_ibptax.h"
#include "fiscaltables/dao_ncm.h"
#include "fiscaltables/fiscal_utils.h"
#include "host/familia_consultas.h"
#include "host/familia_nfe.h"
#include "registers/dao_pessoa.h"
#include "registers/dao_produto.h"
#include "sales/dao_saidas.h"

using RUVeNFeConversao::TDFeModeloDF;

DadosFiscalNFe::DadosFiscalNFe() = default;
DadosFiscalNFe::DadosFiscalNFe(DadosFiscalNFe&&) noexcept = default;
DadosFiscalNFe::~DadosFiscalNFe() = default;

DadosFiscalNFe DadosFiscalNFe::DoModulo(Tdm& dm, const talvex::host::FamiliaNFe& nfe) {
    DadosFiscalNFe d;
    d.ZConnectionDB = dm.ZConnectionDB.get();
    d.ZQSaidas = dm.ZQSaidas.get();
    d.ZQItemVenda = dm.ZQItemVenda.get();
    d.ZQProduto = dm.ZQProduto.get();
    d.ZQIBPTAX = dm.ZQIBPTAX.get();
    d.ZQEmpresa = dm.ZQEmpresa.get();
    d.ZQCidade = dm.ZQCidade.get();
    d.ZQParamNF = dm.ZQParamNF.get();
    d.ZQCFOP = dm.ZQCFOP.get();
    d.ZQNCM = dm.ZQNCM.get();
    d.ZQPessoa = dm.ZQPessoa.get();
    d.ZQFornecedor = dm.ZQFornecedor.get();
    d.ZQPessoaIndIntermed = dm.ZQPessoaIndIntermed.get();
    d.ZQPaises = dm.ZQPaises.get();
    d.ZQRecebimentos = dm.ZQRecebimentos.get();
    d.ZQRefChaveNFe = dm.ZQRefChaveNFe.get();
    d.ZQUpdate = dm.ZQUpdate.get();
    d.ZQuery = dm.ZQuery.get();
    const talvex::host::FamiliaNFe* familia = &nfe;
    d.RegimeEmitente = [familia] { return familia->EmitCRT; };
    d.ServicoIBPT = talvex::host::ServicoIBPTDaExecucao(*dm.Ini, *dm.ZQEmpresa);
    d.SaidaDAO = std::make_unique<TModeloDAOSaida>(
        talvex::sales::ConsultasSaida{d.ZConnectionDB, d.ZQSaidas, d.ZQUpdate, d.ZQuery, dm.ZQuery2.get()});
    d.ProdutoDAO = std::make_unique<TModeloDAOProduto>(dm);
    d.CidadeDAO = std::make_unique<TModeloDAOCidade>(*d.ZQCidade);
    d.PaisesDAO = std::make_unique<TModeloDAOPaises>(*d.ZQPaises);
    return d;
}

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

ConsultasIBPTAX TModeloFiscalNFe::consultasIBPT() const {
    ConsultasIBPTAX c;
    c.ZQIBPTAX = m_d.ZQIBPTAX;
    c.ZQEmpresa = m_d.ZQEmpresa;
    c.ZConnectionDB = m_d.ZConnectionDB;
    c.Servico = m_d.ServicoIBPT;
    return c;
}

bool TModeloFiscalNFe::nfce() const {
    return FModeloDF != TDFeModeloDF::moNFe;
}
