#pragma once

// Digifred: ABRASF 2.00 cities whose SOAP service takes the header and the message escaped inside
// nfseCabecMsg and nfseDadosMsg and answers escaped inside outputXML; and, for cities on its own API, the
// national NFS-e document and the national event, unsigned, as CDATA of a SOAP 1.1 operation, beside the
// national queries, documents, parameters and DANFSE as plain requests of their national paths.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

class TRUVeXmlNode;

namespace talvex::nfse {

// Emission and competence with their time, rates with two decimals, no CodigoPais in Servico.
class TNFSeW_Digifred200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Digifred200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Digifred200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteDigifred200();
using TRUVeNFSeXWebserviceDigifred200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteDigifred200>;

// The national NFS-e document around the DPS, its Ids empty, without tpAmb and without the IBS/CBS group
// of the NFS-e.
class TNFSeW_DigifredAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    bool GerarXml() override;
};

using TNFSeR_DigifredAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebserviceDigifredAPIPropria
    : public providers::TClienteOperacoesNacionais<TRUVeNFSeXWebserviceSoap11> {
public:
    using TClienteOperacoesNacionais::TClienteOperacoesNacionais;
    // A substitution ("e105102" in the event) goes to SubstituirNfse, any other event to CancelarNfse.
    QString EnviarEvento(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderDigifred200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Digifred200, TNFSeR_Digifred200,
                                TRUVeNFSeXWebserviceDigifred200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderDigifredAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_DigifredAPIPropria,
                                TNFSeR_DigifredAPIPropria, TRUVeNFSeXWebserviceDigifredAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;

    // The city's messages under ANo: those of AListaTag (its AMensagemTag children, or the list itself) by
    // their code, "L000" an alert and any other an error, one without text or correction dropped; then the
    // alert list, or else a MensagemErro beside them, which is an error.
    static void LerMensagensRetorno(const TRUVeXmlNode* ANo, TNFSeWebserviceResponse& Response,
                                    const char* AListaTag, const char* AMensagemTag);

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse& Response) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;

private:
    // The answer of the operation AResposta under outputXML, and the national system's under respostaADN;
    // with ANota, the NFS-e beside it into the note it is of.
    void LerRetorno(TNFSeWebserviceResponse& Response, const char* AResposta, bool ANota);
};

void registrarProvedorDigifred(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
