#pragma once

// ISSRecife and ISSRio: the ABRASF 1.00 messages, escaped inside "inputXML" under a request element that
// declares the city's service namespace as its default, the action being that namespace followed by the
// operation's name; answers inside "outputXML". Both also generate notes one request at a time
// (GerarNfseEnvio holding every RPS of the list) and read the NFS-e returned at once. They differ in
// their settings and in where the city's own layout namespace stands in the generation message: Recife's
// (from the city table) is the default one with the ABRASF namespace under "ns2"; Rio's is declared on the
// root and the ABRASF namespace on each InfRps. The message is written so before it is signed, so that what
// is signed, validated and sent is one text.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Every tax value written, the item code unformatted, the rate as a fraction of one.
class TNFSeW_ISSRecife : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSRecife(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSRecife = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteInputXml();
using TRUVeNFSeXWebserviceISSRecife = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteInputXml>;

// The item code unformatted, the rate as a fraction of one.
class TNFSeW_ISSRio : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSRio(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSRio = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteInputXml();
using TRUVeNFSeXWebserviceISSRio = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteInputXml>;

namespace providers {

// The one-request generation both cities offer; every other mode is the family's.
template <class Escritor, class Leitor, class Cliente>
class TProvedorInputXml : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, Escritor, Leitor, Cliente> {
public:
    using TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, Escritor, Leitor, Cliente>::TProvedorMunicipal;
    using No = TRUVeNFSeProviderABRASFv1::No;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    // The declarations of GerarNfseEnvio (each after a blank); false, with the error added, when the city
    // table lacks a value they need.
    virtual bool DeclaracoesGerar(TNFSeEmiteResponse& Response, QString& ADeclaracoes) = 0;
    // The answer's CompNfse elements; errors added when there are none.
    virtual std::vector<No> NotasDaResposta(No ARaiz, TNFSeEmiteResponse& Response) = 0;
    // Set while the generation message's RPS are written.
    bool FUnitario = false;
};

class TRUVeNFSeProviderISSRecife
    : public TProvedorInputXml<TNFSeW_ISSRecife, TNFSeR_ISSRecife, TRUVeNFSeXWebserviceISSRecife> {
public:
    using TProvedorInputXml::TProvedorInputXml;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    bool DeclaracoesGerar(TNFSeEmiteResponse& Response, QString& ADeclaracoes) override;
    std::vector<No> NotasDaResposta(No ARaiz, TNFSeEmiteResponse& Response) override;
};

class TRUVeNFSeProviderISSRio
    : public TProvedorInputXml<TNFSeW_ISSRio, TNFSeR_ISSRio, TRUVeNFSeXWebserviceISSRio> {
public:
    using TProvedorInputXml::TProvedorInputXml;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarPrefixoRps(const QString& ARps) override;

protected:
    bool DeclaracoesGerar(TNFSeEmiteResponse& Response, QString& ADeclaracoes) override;
    std::vector<No> NotasDaResposta(No ARaiz, TNFSeEmiteResponse& Response) override;
};

void registrarProvedorISSRecife(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
