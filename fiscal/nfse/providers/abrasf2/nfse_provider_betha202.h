#pragma once

// Betha on ABRASF 2.02, for a configuration that names that version: the system's namespace on every
// message, the header and the message escaped in "nfseCabecMsg" and "nfseDadosMsg" of a "tns:" operation
// whose plain name is its action, the answer below "return"; the connection presents no client
// certificate (the server's is still verified), the messages are signed.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The item code without formatting, no country in the service group; the withholding party only for a
// withheld tax; the taker's country only for a taker abroad; the declaration Id "rps" and the RPS number's
// digits.
class TNFSeW_Betha202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Betha202(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    void MontarIdDeclaracao() override;
};

using TNFSeR_Betha202 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteBetha202();
using TRUVeNFSeXWebserviceBetha202 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteBetha202>;

namespace providers {

class TRUVeNFSeProviderBetha202 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Betha202,
                                                            TNFSeR_Betha202, TRUVeNFSeXWebserviceBetha202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // " Id=\"lote<number>\"" (nothing without an identifier).
    QString MontarIdLote(const QString& ALote) override;
};

void registrarProvedorBetha202(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
