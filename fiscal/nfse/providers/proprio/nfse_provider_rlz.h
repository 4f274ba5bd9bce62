#pragma once

// RLZ: one system in three unrelated forms. Its version-less cities take a flat "nota" document of their own
// over an RPC service ("gravaNotaXML" one note at a time, "listarNotasXML" the notes of a month), the key of
// the company in every request; its 2.03 cities ABRASF 2.03 on the ABRASF request wrapper; the cities on its
// own API the national standard under RLZ's names.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_w_nacional.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// The names RLZ's "nota" layout uses (campos_rlz.campos).
struct GanchosRLZ {
    static const leiaute::Ganchos& todos();
};

class TEndereco;

// The "nota" document: the issuer, the key, the dates, the federal taxes, one "servico" per item (more than
// ten are all written, with an alert) and the taker.
class TNFSeW_RLZ : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The "nota" the city returns (number, code, link, both parties and the items), and the one this program
// writes: the elements of both forms are read where they stand. The city's "|" in a text is a line break.
class TNFSeR_RLZ : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);

private:
    void LerServicos(const TRUVeXmlNode* ANode);
    // "prestador" or "tomador": the address, the name and the identification; "cidade" is the city's code
    // when it is a number, else its name.
    void LerPessoa(const TRUVeXmlNode* ANode, TEndereco& AEndereco, QString& ARazaoSocial,
                   QString& AInscricaoMunicipal, QString& ACpfCnpj);
};

// The RPC service: the message escaped in "params", no header.
class TRUVeNFSeXWebserviceRLZ : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

// ABRASF 2.03 with rates of two places, four where the city asks ("Aliquota4Casas").
class TNFSeW_RLZ203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_RLZ203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TRUVeNFSeXWebserviceRLZ203 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

class TNFSeW_RLZAPIPropria : public TNFSeW_PadraoNacional {
public:
    using TNFSeW_PadraoNacional::TNFSeW_PadraoNacional;
};

class TNFSeR_RLZAPIPropria : public TNFSeR_PadraoNacional {
public:
    using TNFSeR_PadraoNacional::TNFSeR_PadraoNacional;
};

class TRUVeNFSeXWebserviceRLZAPIPropria : public TRUVeNFSeXWebservicePadraoNacional {
public:
    using TRUVeNFSeXWebservicePadraoNacional::TRUVeNFSeXWebservicePadraoNacional;
};

namespace providers {

class TRUVeNFSeProviderRLZ
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_RLZ, TNFSeR_RLZ, TRUVeNFSeXWebserviceRLZ> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    // The notes of the month of InfConsultaNFSe.DataInicial.
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    // The city's document, what "return" holds; null, with the error given, for an empty, unreadable or
    // plain-text answer (the text is the city's message).
    TRUVeXmlNode* LerDocumento(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento);
    // Each ANodes' "codigo" other than "1" is an error with its "mensagem".
    void LerMensagensRetorno(const std::vector<TRUVeXmlNode*>& ANodes, TNFSeWebserviceResponse& Response);
};

class TRUVeNFSeProviderRLZ203 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_RLZ203,
                                                          TNFSeR_ABRASFv2, TRUVeNFSeXWebserviceRLZ203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderRLZAPIPropria
    : public TProvedorMunicipal<TRUVeNFSeProviderPadraoNacional, TNFSeW_RLZAPIPropria, TNFSeR_RLZAPIPropria,
                                TRUVeNFSeXWebserviceRLZAPIPropria> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorRLZ(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
