#pragma once

// WebISS, layout 2.02: GestaoISS's RPS (the rate always for a Simples Nacional issuer, the description and
// the service city in their second places, the IBS/CBS group when the note carries tax-reform data) without
// the service's country, the taker's country, the presumed credit, the recipient, the property, the regular
// taxation and the deferral groups, its IBS/CBS groups read back. Each operation is
// "nfse:{Op}Request" holding "nfseCabecMsg" and "nfseDadosMsg": in CDATA for the batches and the single
// RPS, escaped for the rest; the answer below "outputXML", escaped, read as the document it holds.

#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_gestaoiss.h"

namespace talvex::nfse {

class TNFSeW_WebISS202 : public TNFSeW_GestaoISS202 {
public:
    explicit TNFSeW_WebISS202(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TNFSeR_WebISS202 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerInfNfse(No ANode) override;
    void LerInfDeclaracaoPrestacaoServico(No ANode) override;
};

const TTabelaCliente& tabelaWebISS202();
using TRUVeNFSeXWebserviceWebISS202 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, tabelaWebISS202>;

namespace providers {

// GestaoISS's configuration (the signatures, the version, the package and its check) with WebISS's writer,
// reader and client.
class TRUVeNFSeProviderWebISS202
    : public TProvedorMunicipal<TRUVeNFSeProviderGestaoISS202, TNFSeW_WebISS202, TNFSeR_WebISS202,
                                TRUVeNFSeXWebserviceWebISS202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorWebISS202(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
