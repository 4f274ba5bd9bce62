#include "sales/modelo_fiscal_nfe.h"

#include "components/ruve_validador.h"
#include "data/tdm.h"
#include "data/utils.h"
#include "fiscal/nfe/conversao_nfe.h"
#include "fiscaltables/dao_fiscal.h"
#include "fiscaltables/dao_ibptax.h"
#include "fiscaltables/dao_ncm.h"
#include "fiscaltables/fiscal_utils.h"
#include "registers/dao_pessoa.h"
#include "registers/dao_produto.h"
#include "sales/dao_saidas.h"

using RUVeNFeConversao::TDFeModeloDF;

TModeloFiscalNFe::TModeloFiscalNFe() : TModeloFiscalNFe(*dm) {}

TModeloFiscalNFe::TModeloFiscalNFe(Tdm& dados)
    : m_dm(dados), saidaDAO(std::make_unique<TModeloDAOSaida>(dados)),
      produtoDAO(std::make_unique<TModeloDAOProduto>(dados)),
      refChaveNFeDAO(std::make_unique<TModeloDAORefChaveNFe>()), ncmDAO(std::make_unique<TModeloDAONCM>()),
      cfopDAO(std::make_unique<TModeloDAOCFOP>()), FCidadeDAO(std::make_unique<TModeloDAOCidade>(dados)),
      paisesDAO(std::make_unique<TModeloDAOPaises>(dados)), FControleFiscalUtils(TControleFiscalUtils::New()),
      FModeloDF(TDFeModeloDF::moNFe), utils(std::make_unique<TUtils>()),
      FRuveValidador(std::make_unique<TRUVeValidador>()) {
    FFiscalUtils = FControleFiscalUtils->AddUtils()->CalcularIBPT();
    FRuveValidador->TipoDocto = TRUVeValTipoDocto::docGTIN;
}

TModeloFiscalNFe::~TModeloFiscalNFe() = default;

bool TModeloFiscalNFe::nfce() const {
    return FModeloDF != TDFeModeloDF::moNFe;
}
