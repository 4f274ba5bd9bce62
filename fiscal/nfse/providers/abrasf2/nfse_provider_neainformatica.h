#pragma once

// NEAInformatica: an ABRASF 2.00 city whose messages travel alone, each in a CDATA section inside an element
// named like the message's root, inside the operation element; no header, no SOAPAction. Four messages are
// signed, line breaks of the texts travel as "|", and the federal withholdings and the ISS are always
// written.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The PIS, COFINS, INSS, IR, CSLL and ISS amounts written also when zero.
class TNFSeW_NEAInformatica200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_NEAInformatica200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

const TTabelaCliente& clienteNEA();
using TRUVeNFSeXWebserviceNEAInformatica200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteNEA>;

namespace providers {

class TRUVeNFSeProviderNEAInformatica200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_NEAInformatica200, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceNEAInformatica200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorNEAInformatica(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
