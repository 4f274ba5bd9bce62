#pragma once

// Tecnos: ABRASF 2.01 under version "20.01", every message escaped in "remessa" of a .NET operation element
// (one service per operation, each on its own address), the answer escaped in its "{Op}Result". The
// declaration sits in tcDeclaracaoPrestacaoServico, the service data in Servico/tcDadosServico, the building
// site carries its address and the returned notes come in tcCompNfse. Its own Ids, regime and withholding
// tables, the company name in the batch and RPS queries, the city's code in the cancellation, and "A0000" as
// the one code of an alert.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Tecnos201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Tecnos201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdDeclaracao() override;
    QString ObterNameSpaceInfDeclaracao() override;
    // InfDeclaracaoPrestacaoServico inside tcDeclaracaoPrestacaoServico.
    No GerarInfDeclaracaoPrestacaoServico() override;
    // tcDadosServico: the family's Valores with the IBS/CBS rates and values, then the service.
    No GerarValores() override;
    Nos GerarGruposAposTomador() override;
    No GerarConstrucaoCivil() override;

    // Its own INI sections: the building site with its address, the service, and the IBS/CBS values (no
    // IBSCBSDPS section).
    void GerarIniConstrucaoCivil(TCustomIniFile& AINIRec) override;
    void GerarIniServico(TCustomIniFile& AINIRec) override;
    void GerarIniSecoes(TCustomIniFile& AINIRec) override;
};

class TNFSeR_Tecnos201 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    // The note inside tcCompNfse, else as the family reads it.
    bool LerXmlNfse(No ANode) override;
    // The declaration inside tcDeclaracaoPrestacaoServico (an RPS as the writer makes it), else as given.
    void LerInfDeclaracaoPrestacaoServico(No ANode) override;
    void LerServico(No ANode) override;
    void LerConstrucaoCivil(No ANode) override;
    // The family's INI form, then Tecnos's own sections where present.
    bool LerIni() override;
};

class TRUVeNFSeXWebserviceTecnos201 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderTecnos201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Tecnos201, TNFSeR_Tecnos201,
                                TRUVeNFSeXWebserviceTecnos201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) override;
    QString RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    QString ResponsavelRetencaoToStr(RUVeNFSeXConversao::TnfseResponsavelRetencao t) override;
    RUVeNFSeXConversao::TnfseResponsavelRetencao StrToResponsavelRetencao(bool& ok,
                                                                          const QString& s) override;
    QString ResponsavelRetencaoDescricao(RUVeNFSeXConversao::TnfseResponsavelRetencao t) override;

    // "1", the year of sending, the issuer's CNPJ and the batch number in 16 digits.
    QString MontarIdLote(const QString& ALote) override;
    // The issuer's CNPJ and the NFS-e number in 9 digits.
    QString MontarIdCancelamento(const QString& ACnpj, const QString& AInscricao,
                                 const QString& ANumero) override;

protected:
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response, const QString& AListTag,
                             const QString& AMessageTag) override;
    // Inside tcCompNfse, else as the family finds it.
    No NfseDoCompNfse(No ACompNfse) override;

private:
    // RazaoSocial with the issuer's name right before the query's first InscricaoMunicipal; a query
    // without one is refused.
    void InserirRazaoSocial(TNFSeWebserviceResponse& Response);
};

void registrarProvedorTecnos(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
