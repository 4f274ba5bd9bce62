#pragma once

// DBSeller204: the ABRASF 2.04 service of DBSeller's software house. Each message escaped inside "<xml>"
// under an "e:" operation element whose namespace the city table gives per environment; no action, no
// header; batches processed asynchronously. Its RPS carries the deduction documents, the IBS/CBS operation
// and classification codes, the PIS/COFINS pair and the intermediary's address.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_DBSeller204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_DBSeller204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

    No GerarInfDeclaracaoPrestacaoServico() override;
    No GerarServico() override;
    No GerarValores() override;
    No GerarIntermediario() override;
    No GerarEvento() override;
    No GerarEnderecoExteriorTomador() override;

private:
    No GerarDeducao(const TDocDeducaoCollectionItem& AItem);
};

using TNFSeR_DBSeller204 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteDBSeller204();
using TRUVeNFSeXWebserviceDBSeller204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteDBSeller204>;

namespace providers {

class TRUVeNFSeProviderDBSeller204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_DBSeller204, TNFSeR_DBSeller204,
                                TRUVeNFSeXWebserviceDBSeller204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString tpDedRedToStr(RUVeNFSeXConversao::TtpDedRed t) override;
    RUVeNFSeXConversao::TtpDedRed StrTotpDedRed(bool& ok, const QString& s) override;

protected:
    void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response,
                                                  TNFSeParamsResponse& Params) override;
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response, const QString& AListTag,
                             const QString& AMessageTag) override;
};

void registrarProvedorDBSeller204(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
