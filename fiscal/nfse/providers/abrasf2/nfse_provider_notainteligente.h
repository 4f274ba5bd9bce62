#pragma once

// NotaInteligente: an ABRASF 2.00 city of five services (asynchronous batch, one RPS, batch query,
// cancellation, substitution), five signed messages and the taker as "TomadorServico". Each message travels
// alone, escaped, in "Body" of the bare operation element, which belongs to the city table's namespace of
// the environment declared as the envelope's default; the action is the bare operation. The whole cleaned
// answer body goes to the readers, so it must be markup: an answer that holds no ABRASF answer element is
// refused saying so.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_NotaInteligente200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_NotaInteligente200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_NotaInteligente200 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceNotaInteligente200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

class TRUVeNFSeProviderNotaInteligente200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_NotaInteligente200,
                                TNFSeR_NotaInteligente200, TRUVeNFSeXWebserviceNotaInteligente200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorNotaInteligente(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
