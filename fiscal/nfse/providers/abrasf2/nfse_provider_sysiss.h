#pragma once

// SysISS: an ABRASF 2.02 city whose operations are "ws.{OPERATION}" procedures with "in" and "out" parts
// and actions "wsaction/AWS." + the operation; each message travels escaped in its "in" part, never with
// the header. The item code goes as bare digits, and a bare "&" of an answer is escaped before it is read.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The item code as digits without its point, one leading zero dropped (01.05 as 105).
class TNFSeW_SysISS202 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SysISS202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

const TTabelaCliente& clienteSysISS();
using TRUVeNFSeXWebserviceSysISS202 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSysISS>;

namespace providers {

class TRUVeNFSeProviderSysISS202 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SysISS202,
                                                             TNFSeR_ABRASFv2, TRUVeNFSeXWebserviceSysISS202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSysISS(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
