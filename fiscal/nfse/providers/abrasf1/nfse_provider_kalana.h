#pragma once

// Kalana: the ABRASF 1.00 messages, unsigned and sent without a client certificate, authenticated by the
// issuer's access key in "Chave" inside each request. The batch and the batch and RPS queries go re-rooted:
// the ABRASF message's root gives way to the service's own element, which holds the key and the root's
// children; the NFS-e query and the cancellation go as escaped header and data messages. The service item
// code is written as stored.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Kalana : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Kalana(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Kalana = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceKalana : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // The issuer's access key (WSChaveAcesso) as its settings hold it.
    QString Chave() const;
    // The content of the first element named `AElemento` (local name, any case) of the message, under the
    // service element: the key before it or, with `AChaveNoFim`, after it. The children are the parsed
    // root's, so a text that merely holds the name cannot move anything; a message without that element
    // raises, naming it.
    static QString Reenraizar(const QString& AMSG, const QString& AElemento, const QString& AChave,
                              bool AChaveNoFim);

protected:
    // The operations with an ABRASF element to re-root go as the city wants them; the others as the table
    // says.
    QString Operar(RUVeNFSeXConversao::TMetodo AMetodo, const char* ANome, const QString& ACabecalho,
                   const QString& AMSG) override;
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderKalana : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Kalana,
                                                          TNFSeR_Kalana, TRUVeNFSeXWebserviceKalana> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorKalana(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
