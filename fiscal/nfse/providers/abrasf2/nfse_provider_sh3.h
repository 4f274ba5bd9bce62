#pragma once

// SH3: ABRASF 2.0x on the ABRASF request wrapper (header and message escaped), the batch alone signed. The
// first step of every answer path is the city's "ResponseTag" (its Params), read at each request; the
// line-break marker of its texts is an escaped "br" without its ";", and the service's ISS value and rate
// are written even when zero.

#include "fiscal/nfse/nfse_pedido_abrasf.h"
#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>
#include <memory>

namespace talvex::nfse {

class TNFSeW_SH3200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SH3200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TRUVeNFSeXWebserviceSH3200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    ~TRUVeNFSeXWebserviceSH3200() override;

    // The city's "ResponseTag"; empty when it sets none.
    QString ResponseTag() const;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    // The table of this request, made at its first use from the city's value (kept here for its texts).
    mutable QByteArray FResponseTag;
    mutable std::unique_ptr<TTabelaPedidoAbrasf> FTabela;
};

namespace providers {

class TRUVeNFSeProviderSH3200 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SH3200,
                                                          TNFSeR_ABRASFv2, TRUVeNFSeXWebserviceSH3200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSH3(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
