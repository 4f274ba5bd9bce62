#pragma once

// SpeedGov: the ABRASF 1.00 messages, each in a namespace of its own under the city's root (the city
// table's XMLNameSpace), with a fixed header; every operation an "nfse" element holding "header" and
// "parameters" as CDATA, with an empty SOAP action. The RPS carries the national groups (DadosDPS, the
// recipient) and the tax-reform groups (ControleIBSCBS, IBSCBS), all read back; the NFS-e query takes only
// a number or an issue period.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_SpeedGov : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_SpeedGov(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;

    No GerarInfRps() override;
    No GerarServico() override;
    No GerarValores() override;
    // The family's INI form with the city's keys and the IBS/CBS values.
    QString GerarIni() override;
    void GerarIniIdentificacaoNFSe(TCustomIniFile& AINIRec) override;
    void GerarIniValores(TCustomIniFile& AINIRec) override;
    // Written once, right after DadosDPS (GerarInfRps); the family's place stays empty.
    No GerarDestinatario() override { return nullptr; }

private:
    No GerarDadosDPS();
    No GerarDestinatarioSpeedGov();
    No GerarControleIBSCBS();
    No GerarIBSCBSSpeedGov();
};

class TNFSeR_SpeedGov : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXmlRps(No ANode) override;
    // The family's INI form and the city's keys: cLocEmi, verAplic, the PIS/COFINS and ISSQN codes and the
    // IBS/CBS values.
    bool LerIni() override;
    void LerInfNfse(No ANode) override;
    bool MantemLidoComAvisos() const override { return true; }

private:
    void LerGrupos(No AInf);
    template <class E, class F>
    void codigo(No AGrupo, const talvex::dfe::Campo& ACampo, F AConversor, E& ADestino);
};

class TRUVeNFSeXWebserviceSpeedGov : public TRUVeNFSeXWebserviceSoap11 {
public:
    // The answer is what "return" holds, whichever name its message element has.
    template <class... A>
    explicit TRUVeNFSeXWebserviceSpeedGov(A&&... AArgs)
        : TRUVeNFSeXWebserviceSoap11(std::forward<A>(AArgs)...) {
        SetUseOuterXml(false);
    }

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderSpeedGov : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_SpeedGov,
                                                            TNFSeR_SpeedGov, TRUVeNFSeXWebserviceSpeedGov> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& Response,
                                       TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;

private:
    // The city's namespace root; empty when the city table gives none.
    QString FRaiz;
    QString Tipos() const;
};

void registrarProvedorSpeedGov(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
