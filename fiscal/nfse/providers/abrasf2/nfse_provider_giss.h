#pragma once

// Giss: ABRASF 2.04 cities, whatever version the city table names, on the ABRASF request wrapper in the
// service namespace of the city table. Every message has a namespace of its own and the RPS types another,
// all under the schema location the city table gives (XMLNameSpace): the emission goes without prefixes
// (the types namespace declared on the batch's children and on each declaration), the queries, the
// cancellation and the substitution under "ns3" (message) and "ns4" (types). Country codes travel as ISO
// codes; the RPS adds the foreign-trade, federal-tribute and IBS/CBS groups, also in the INI form.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Giss204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Giss204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // Always the 2.04 layout (the foreign taker's address, the taker's NIF).
    bool GerarXml() override;
    // The types namespace on the declaration itself, so that it stays where the message puts the RPS and
    // is signed as sent.
    QString ObterNameSpaceInfDeclaracao() override;
    No GerarServico() override;
    No GerarValores() override;
    No GerarEnderecoExteriorTomador() override;
    No GerarCodigoPaisServico() override;
    No GerarCodigoPaisTomador() override;
    No GerarCodigoPaisExterior() override;
    std::unique_ptr<TRUVeXmlNode> GerarValoresIBSCBS(Tvalorestrib& Valores) override;
    void GerarIniValores(TCustomIniFile& AINIRec) override;

private:
    No GerarComExt();
    No GerarTrib();
    // The ISO code of a country code, the element left out (with an alert naming the code) when the table
    // does not hold it.
    No CodigoPaisIso(const talvex::dfe::Campo& ACampo, int ACodigoPais, int AOcorrencias);
};

class TNFSeR_Giss204 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    // ISO codes back to the country codes; 0 for one the table does not hold.
    int LerCodigoPaisServico(No ANode) override;
    int LerCodigoPaisTomador(No ANode) override;
    // The family's form, then the keys of its foreign-trade and total-tribute sections the family leaves.
    bool LerIni() override;
};

class TRUVeNFSeXWebserviceGiss204 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderGiss204 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Giss204,
                                                           TNFSeR_Giss204, TRUVeNFSeXWebserviceGiss204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // Each preparation sets the prefixes and namespaces it uses, so no message depends on the one before.
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                    TNFSeParamsResponse& Params) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    // The range as an element of the message's own namespace.
    void MensagemPaginada(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params,
                          TConsultaPaginada AConsulta) override;
    void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response) override;
    // The answers that carry notes also tell of an ISO country code the table lacks, read as no country.
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;

private:
    // The namespaces of the environment's schema location and the prefixes; false, with the error added,
    // when the city table gives no location.
    bool DefinirMensagens(TNFSeWebserviceResponse& Response, bool AComPrefixos);
    void DefinirNameSpaces(const QString& ALocal);
    QString NameSpaceTipos() const { return ConfigMsgDados.XmlRps.xmlns; }
};

void registrarProvedorGiss(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
