#pragma once

// Prodata: an ABRASF 2.01 city that takes batches asynchronously, on the ABRASF request wrapper with the
// prefix "ser" in the service namespace of its table entry, signing the batch, each RPS, the cancellation
// and the RPS of a single issue or a substitution; the range query is answered under
// "ConsultarNfsePorFaixaResposta".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The federal withholdings and the rate always written, the ISS amount never; the item code formatted
// without its leading zero (01.05 as 1.05).
class TNFSeW_Prodata201 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Prodata201(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Prodata201 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceProdata201 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderProdata201
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Prodata201, TNFSeR_Prodata201,
                                TRUVeNFSeXWebserviceProdata201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorProdata(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
