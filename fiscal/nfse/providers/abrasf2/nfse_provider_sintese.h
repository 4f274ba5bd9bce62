#pragma once

// Sintese: ABRASF 2.04, each request an "nfse:{Envio}" element of the ABRASF service namespace holding the
// escaped header and message; every action begins with the city's SoapAction entry, which must end in "/".
// The answer is re-encoded as UTF-8 before anything else, whatever encoding the city declared.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>
#include <optional>

namespace talvex::nfse {

class TNFSeW_Sintese204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Sintese204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TRUVeNFSeXWebserviceSintese204 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // The city's SoapAction entry of the environment with one "/" at its end. A city without one is
    // refused, naming the entry: no published source gives the system's own address.
    QString SoapAction() const;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    mutable QByteArray FSoapAction;
    mutable std::optional<TTabelaCliente> FTabela;
};

namespace providers {

class TRUVeNFSeProviderSintese204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Sintese204, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceSintese204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSintese(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
