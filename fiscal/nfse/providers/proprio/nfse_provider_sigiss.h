#pragma once

// SigISS: one RPS per call in a flat "GerarNota" message of its own over SOAP 1.1 ("urn:sigiss_ws" and
// "#" + the operation as the action), the number back at once; the query by number and the cancellation.
// Versions 1.00 and 1.01 share the RPS and the "DadosNota" query; 1.03 has its own RPS rows, the user's CPF
// in every message, the "EspelhoNfse" query and a cancellation without a reason.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TEndereco;
namespace leiaute {
class Ganchos;
}
namespace pedido {
class Fonte;
struct Pedido;
} // namespace pedido

// "GerarNota" with its "DescricaoRps": the rows of each version, in their order, are one tree.
class TNFSeW_SigISS : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The names of the RPS's tree (campos_sigiss.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

class TNFSeW_SigISS101 : public TNFSeW_SigISS {
public:
    using TNFSeW_SigISS::TNFSeW_SigISS;
};

class TNFSeW_SigISS103 : public TNFSeW_SigISS {
public:
    using TNFSeW_SigISS::TNFSeW_SigISS;
};

// The three forms the city's documents take, told by the root: "GerarNota" an RPS, "EspelhoNfse" (or a root
// holding "Nfse") the 1.03 mirror, any other the 1.00/1.01 "DadosNota". "|" in a text is a line break.
class TNFSeR_SigISS : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlEspelho(const TRUVeXmlNode* ANode);

private:
    // The name and state of an IBGE code into the address (the state only where it has none).
    void LerCidade(TEndereco& AEndereco);
};

class TNFSeR_SigISS101 : public TNFSeR_SigISS {
public:
    using TNFSeR_SigISS::TNFSeR_SigISS;
};

class TNFSeR_SigISS103 : public TNFSeR_SigISS {
public:
    using TNFSeR_SigISS::TNFSeR_SigISS;
};

// The message itself in the Body, "urn" bound to the city's action base (left out where it gives none).
class TRUVeNFSeXWebserviceSigISS : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

// 1.03: the query is "ConsultarNfseServicoPrestado".
class TRUVeNFSeXWebserviceSigISS103 : public TRUVeNFSeXWebserviceSigISS {
public:
    using TRUVeNFSeXWebserviceSigISS::TRUVeNFSeXWebserviceSigISS;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

// What the three versions share: configuration, emission, answers and their messages.
class TRUVeNFSeProviderSigISSComum : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    virtual int Layout() const = 0; // 100, 101 or 103

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    // "item"s of "DescricaoErros" (or "Mensagens", or the root): errors, alerts, or dropped.
    void LerMensagensRetorno(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);
    // "RetornoNota" of an emission or cancellation: a "Resultado" other than "1" without any error of the
    // city is an error showing it.
    const TRUVeXmlNode* LerRetornoNota(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);
    // The 1.03 messages' namespace, the city's (NameSpace); raises, nothing sent, when it gives none.
    QString NameSpace103();
    // A request written from its tree, in the version's namespace.
    QString Pedido(const pedido::Pedido& APedido, const pedido::Fonte& AFonte);
};

class TRUVeNFSeProviderSigISS : public TProvedorMunicipal<TRUVeNFSeProviderSigISSComum, TNFSeW_SigISS,
                                                          TNFSeR_SigISS, TRUVeNFSeXWebserviceSigISS> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;

protected:
    int Layout() const override { return 100; }
};

class TRUVeNFSeProviderSigISS101 : public TProvedorMunicipal<TRUVeNFSeProviderSigISSComum, TNFSeW_SigISS101,
                                                             TNFSeR_SigISS101, TRUVeNFSeXWebserviceSigISS> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;

protected:
    int Layout() const override { return 101; }
};

class TRUVeNFSeProviderSigISS103
    : public TProvedorMunicipal<TRUVeNFSeProviderSigISSComum, TNFSeW_SigISS103, TNFSeR_SigISS103,
                                TRUVeNFSeXWebserviceSigISS103> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;

protected:
    int Layout() const override { return 103; }
};

void registrarProvedorSigISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
