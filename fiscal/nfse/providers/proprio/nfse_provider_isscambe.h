#pragma once

// ISSCambe: one service declaration per call over SOAP 1.1 ("GeracaoNFSeRequest"), the note back at once;
// the notes of a number range or a period ("ConsultarNFSeRequest"). Every call carries the user, the
// password and the company's CNPJ in the SOAP header. The header's security namespace (XMLNameSpace) and the
// requests' message namespace (NameSpace) are the city table's.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// The names ISSCambe's layouts use (campos_isscambe.campos).
struct GanchosISSCambe {
    static const leiaute::Ganchos& todos();
};

// "declaracaoPrestacaoServico": the RPS group only for a note with an RPS number.
class TNFSeW_ISSCambe : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;

private:
    std::unique_ptr<TRUVeXmlNode> GerarTomador();
    std::unique_ptr<TRUVeXmlNode> GerarDemaisDados();
};

// The city's note ("DadosNFSe" alone, or under the answer's "ListaDadosNFSeInfo"), or the declaration this
// program wrote, read back through the same fields.
class TNFSeR_ISSCambe : public TNFSeRClass {
    friend struct GanchosISSCambe;

public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    bool LerXmlNfse(const TRUVeXmlNode* ANode);

private:
    // "dadosTomador", of the declaration and of the note alike.
    void LerTomador(const TRUVeXmlNode* ANode);
};

// The message inside the operation element in the city's namespace; the credentials in the header.
class TRUVeNFSeXWebserviceISSCambe : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    // "auth:authentication" with the user, the password (each element text) and the CNPJ's digits.
    QString Cabecalho() const;

protected:
    const TTabelaCliente* Tabela() const override;
    QString CabecalhoSoap() override { return Cabecalho(); }
};

namespace providers {

class TRUVeNFSeProviderISSCambeComum : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;

private:
    // The answer read from its rows, each stored note's competence checked.
    void LerResposta(TNFSeWebserviceResponse& Response, const respostaPropria::Resposta& AResposta);
};

class TRUVeNFSeProviderISSCambe : public TProvedorMunicipal<TRUVeNFSeProviderISSCambeComum, TNFSeW_ISSCambe,
                                                            TNFSeR_ISSCambe, TRUVeNFSeXWebserviceISSCambe> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorISSCambe(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
