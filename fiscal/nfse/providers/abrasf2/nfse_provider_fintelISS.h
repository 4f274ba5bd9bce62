#pragma once

// fintelISS: ABRASF 2.0x cities in three layouts over SOAP 1.1.
// 2.00 sends the data version 2.02 in the ABRASF namespace, each RPS signed as well as the batch, its
// description and municipal code in their second place of the service, rate and country always, and the
// IBS/CBS group when the note declares any; 2.02 is 2.00 with the city's own namespace from the city table,
// no version on the batch, the RPS unsigned and one "Servico" per service item in "ListaServicos". Both
// read their schemas from the city's own folder (its IBGE code) and go through the provider's "web:"
// operations, the header and the message escaped in "web:cabecalho" and "web:xml". 2.04 is the ABRASF form:
// "nfse:" operations with "nfseCabecMsg" and "nfseDadosMsg", answers inside "outputXML".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_fintelISS200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_fintelISS200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarInfDeclaracaoPrestacaoServico() override;
};

// One "Servico" per service item, each with the note's service data and the item's description and
// values; the note's amounts in "ValoresServico".
class TNFSeW_fintelISS202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_fintelISS202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
    No GerarServico() override;
    No GerarListaServicos() override;
    Nos GerarListaValores() override;
    No GerarValoresServico() override;

private:
    Nos GerarServicos();
    // The item whose values GerarListaValores writes.
    int FItem = 0;
};

class TNFSeW_fintelISS204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_fintelISS204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_fintelISS200 = TNFSeR_ABRASFv2;
// Its item sections are the family's INI item sections (read until the first without "Descricao").
using TNFSeR_fintelISS202 = TNFSeR_ABRASFv2;
using TNFSeR_fintelISS204 = TNFSeR_ABRASFv2;

const TTabelaCliente& clientefintelISS200();
using TRUVeNFSeXWebservicefintelISS200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clientefintelISS200>;
class TRUVeNFSeXWebservicefintelISS202 : public TRUVeNFSeXWebservicefintelISS200 {
public:
    using TRUVeNFSeXWebservicefintelISS200::TRUVeNFSeXWebservicefintelISS200;
};
const TTabelaCliente& clientefintelISS204();
using TRUVeNFSeXWebservicefintelISS204 =
    TClienteTabela<TRUVeNFSeXWebservicefintelISS202, clientefintelISS204>;

namespace providers {

class TRUVeNFSeProviderfintelISS200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_fintelISS200, TNFSeR_fintelISS200,
                                TRUVeNFSeXWebservicefintelISS200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The common schema folder followed by the city's IBGE code (when it is one of seven digits).
    QString GetSchemaPath() override;
};

class TRUVeNFSeProviderfintelISS202 : public TRUVeNFSeProviderfintelISS200 {
public:
    using TRUVeNFSeProviderfintelISS200::TRUVeNFSeProviderfintelISS200;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override;
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe&) override;

protected:
    // A message without the city's namespace is none the city reads: refused, naming the key, before
    // anything is sent.
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
};

class TRUVeNFSeProviderfintelISS204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_fintelISS204, TNFSeR_fintelISS204,
                                TRUVeNFSeXWebservicefintelISS204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorfintelISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
