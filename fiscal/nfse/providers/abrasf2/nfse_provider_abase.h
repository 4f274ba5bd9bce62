#pragma once

// ABase: ABRASF 2.01 over SOAP ("nfs:" elements in the city's service namespace, the header and the message
// escaped inside them, a connection that presents no client certificate), and, for the cities whose entry
// carries the own-API flag, a REST service taking the national DPS as plain XML with a bearer key, its
// queries GETs of resource paths, its answers XML.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// "OutrasInformacoes" written when the note has it.
class TNFSeW_ABase201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ABase201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ABase201 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteABase201();
using TRUVeNFSeXWebserviceABase201 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteABase201>;

// The DPS at the version the API takes, whatever version the city table names for the ABRASF service.
class TNFSeW_ABaseAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
    bool GerarXml() override;
};

using TNFSeR_ABaseAPIPropria = TNFSeR_PadraoNacional;

class TRUVeNFSeXWebserviceABaseAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;

    QString ConsultarLote(const QString& ACabecalho, const QString& AMSG) override;

protected:
    // Its answers' clean-up and its bearer key; the operations stay the national client's.
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

class TRUVeNFSeProviderABase201 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ABase201,
                                                            TNFSeR_ABase201, TRUVeNFSeXWebserviceABase201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderABaseAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_ABaseAPIPropria,
                                TNFSeR_ABaseAPIPropria, TRUVeNFSeXWebserviceABaseAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarArquivoEnvio(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo) override;
    // The national packages at the DPS version the API takes, whatever version the city table names.
    QString GetSchemaPath() override;

protected:
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse& Response) override;

    // The messages of an answer: each "Erro" of "Erros" an error (an "L000" code an alert), and once more
    // an alert.
    void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);

private:
    // The XML answer's root to ALer, inside the guard: "X201" empty, "X999" unreadable; its messages and
    // reception time read first.
    void LerXml(TNFSeWebserviceResponse& Response, const std::function<void(const TRUVeXmlNode*)>& ALer);
};

void registrarProvedorABase(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
