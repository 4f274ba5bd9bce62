#pragma once

// Abaco: ABRASF 1.00 cities (and the 1.01 variant, the same messages without namespace declarations) on a
// SOAP 1.1 service whose operations are named "<Operation>.Execute", take the header and the message as
// escaped text in "Nfsecabecmsg" and "Nfsedadosmsg" and answer escaped text inside "Outputxml". Each
// operation has its own address in the city table.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate as a fraction of one unless the city's Params say "NaoDividir100"; the item code without
// formatting or leading zero; the taker's country never written; the RPS Id its number's digits and series.
class TNFSeW_Abaco : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Abaco(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
};

using TNFSeR_Abaco = TNFSeR_ABRASFv1;

const TTabelaCliente& clienteAbaco();
using TRUVeNFSeXWebserviceAbaco = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteAbaco>;

namespace providers {

class TRUVeNFSeProviderAbaco : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Abaco,
                                                         TNFSeR_Abaco, TRUVeNFSeXWebserviceAbaco> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // " id=\"L<number>\"" (nothing without an identifier).
    QString MontarIdLote(const QString& ALote) override;
};

// The same service with messages that declare no namespace (the header keeps the 1.00 one).
class TRUVeNFSeProviderAbaco101 : public TRUVeNFSeProviderAbaco {
public:
    using TRUVeNFSeProviderAbaco::TRUVeNFSeProviderAbaco;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorAbaco(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
