#pragma once

// DSF 1.00: the ABRASF 1.00 messages in the short ABRASF namespace, batch and cancellation signed, the rate
// and the federal and ISS amounts always written. Each operation is a "V3" element holding the fixed
// version-3 header as "arg0" and the message as "arg1", both in CDATA, the message's namespace written with
// one slash after the scheme as the city reads it; no action; the answer comes in "return".

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_DSF : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_DSF(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_DSF = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceDSF : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // Every occurrence of the ABRASF namespace written with one slash after the scheme.
    static QString AlterarNameSpace(const QString& AMSG);

protected:
    // Every operation with the namespace as the city writes it.
    QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                   const QString& AMSG) override;
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderDSF
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_DSF, TNFSeR_DSF, TRUVeNFSeXWebserviceDSF> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorDSF(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
