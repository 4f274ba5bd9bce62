#pragma once

// Isaneto: an ABRASF 2.03 city whose request element holds the message's own children as markup, the
// message root taken off, with no header and no SOAPAction; the namespaces are declared on the envelope
// (and, for the batch, on the request element). The answer's root is handed whole to the family reader, in
// the charset the city declared.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

const TTabelaCliente& clienteIsaneto();
using TRUVeNFSeXWebserviceIsaneto203 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteIsaneto>;

namespace providers {

class TRUVeNFSeProviderIsaneto203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ABRASFv2, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceIsaneto203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // Every message root declares the XML-DSig namespace as "ns2" beside the family's.
    void DefinirNameSpacesMensagem(TNFSeParamsResponse& AParams, const TDocElement& AElemento,
                                   const QString& ACompara) override;
};

void registrarProvedorIsaneto(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
