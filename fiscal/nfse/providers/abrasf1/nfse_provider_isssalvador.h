#pragma once

// ISSSalvador: an ABRASF 1.00 city on a .NET service. Each request carries the message as CDATA in a
// "tem" operation element, the answers come escaped in "...Result" elements; the RPS adds the NBS code,
// the IBS/CBS class and the operation indicator to its service, and writes whole values without decimals.
// The service offers no cancellation.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Id "rps" + the RPS digits; NBS, cClassTrib and INDOP after the service; the values with no fraction
// written whole; every retention and discount always written.
class TNFSeW_ISSSalvador : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSSalvador(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
    No GerarServico() override;
};

class TNFSeR_ISSSalvador : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    void LerServico(No ANode) override;
};

const TTabelaCliente& clienteISSSalvador();
using TRUVeNFSeXWebserviceISSSalvador = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSSalvador>;

namespace providers {

class TRUVeNFSeProviderISSSalvador
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSSalvador, TNFSeR_ISSSalvador,
                                TRUVeNFSeXWebserviceISSSalvador> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
};

void registrarProvedorISSSalvador(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
