#pragma once

// EloTech: ABRASF 2.03 cities in the system's own namespace, over SOAP 1.1 with the message itself as the
// body and no action, no client certificate on the connection. Every request but the single note carries a
// requester block with the company's CNPJ, registration, web-service password and the homologation flag in
// place of the provider group; the batch is queried by its number; the cancellation names the configured
// city and the NFS-e access key; the RPS carries an item list with per-item deductions.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The items with their deduction data in Servico, EloTech's values group, the item deductions in the INI
// form (sections "DadosDeducao" numbered as the items).
class TNFSeW_Elotech203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Elotech203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // The family's declaration with, at its end, the IBS/CBS group when the note declares tax-reform data.
    No GerarInfDeclaracaoPrestacaoServico() override;
    // The recipient of that group under EloTech's names: the document group and, besides it, the NIF or the
    // reason for none, the name, phone, e-mail and the street alone as "end".
    std::unique_ptr<TRUVeXmlNode> GerarDest(TDadosdaPessoa& ADest) override;
    No GerarValores() override;
    No GerarListaItensServico() override;
    Nos GerarItemServico() override;
    void GerarIniDadosDeducao(TCustomIniFile& AINIRec, TItemServicoCollectionItem& AItem,
                              int AIndice) override;
    // The note's INI form with, after it, the deduction data of each item that has one.
    QString GerarIni() override;

private:
    No GerarDadosDeducao(const TDadosDeducao& ADeducao);
};

class TNFSeR_EloTech203 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    // The family's INI form, then each item's deduction data from the section of its own number.
    bool LerIni() override;

protected:
    void LerListaServicos(No ANode) override;
    void LerItemListaServicos(No ANode) override;
    void LerValores(No ANode) override;

private:
    void LerDadosDeducao(No AItem, TDadosDeducao& ADeducao);
};

const TTabelaCliente& clienteEloTech();
using TRUVeNFSeXWebserviceEloTech203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteEloTech>;

namespace providers {

class TRUVeNFSeProviderEloTech203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Elotech203, TNFSeR_EloTech203,
                                TRUVeNFSeXWebserviceEloTech203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) override;
    QString RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    QString TipoDeducaoToStr(RUVeNFSeXConversao::TTipoDeducao t) override;
    RUVeNFSeXConversao::TTipoDeducao StrToTipoDeducao(bool& ok, const QString& s) override;

    // "<IdentificacaoRequerente>…</IdentificacaoRequerente>": the CNPJ's digits, the registration, the
    // password (escaped) and "true" in homologation.
    QString MontarIdentificacaoRequerente() const;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    // The batch is found by its number: no protocol is asked for.
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    // The requester in place of the issuer in the three page-wise queries.
    QString EmissorPaginado(TNFSeParamsResponse& Params, TConsultaPaginada AConsulta) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                    TNFSeParamsResponse& Params) override;
};

void registrarProvedorEloTech(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
