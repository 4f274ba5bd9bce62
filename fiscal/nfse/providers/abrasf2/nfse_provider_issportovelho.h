#pragma once

// ISSPortoVelho: an ABRASF 2.00 city on the ABRASF request wrapper, signing the batch, each RPS, the
// cancellation and the RPS of a single issue or a substitution, with a special-tax-regime code table of its
// own (no code "5"; "1" the monthly movement, "7" the individual micro-entrepreneur), always written.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The special tax regime always written (empty for none).
class TNFSeW_ISSPortoVelho200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSPortoVelho200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSPortoVelho200 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceISSPortoVelho200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderISSPortoVelho200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSPortoVelho200, TNFSeR_ISSPortoVelho200,
                                TRUVeNFSeXWebserviceISSPortoVelho200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The city's regime codes: a regime it does not list is the empty code and the empty description; a
    // code it does not list reads as no regime with ok false.
    QString RegimeEspecialTributacaoToStr(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
    RUVeNFSeXConversao::TnfseRegimeEspecialTributacao
    StrToRegimeEspecialTributacao(bool& ok, const QString& s) override;
    QString RegimeEspecialTributacaoDescricao(RUVeNFSeXConversao::TnfseRegimeEspecialTributacao t) override;
};

void registrarProvedorISSPortoVelho(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
