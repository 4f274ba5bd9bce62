#pragma once

// PRODAUB: an ABRASF 2.04 city on the ABRASF request wrapper whose batch names the issuer in "Prestador",
// with identifiers of its own ("ID_" + RPS digits + series + type on the declaration,
// "ID_PEDIDO_CANCELAMENTO_" + number on the cancellation, "ID_ASSINATURA_" + what follows the signed
// element's first "_" on each signature); each RPS, the batch, the cancellation and the RPS of a single
// issue are signed, the queries and the substitution are not. Its answers may carry namespace prefixes.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The taker as "TomadorServico"; the complementary information written when the note has it.
class TNFSeW_PRODAUB204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_PRODAUB204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdDeclaracao() override;
};

using TNFSeR_PRODAUB204 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebservicePRODAUB204 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderPRODAUB204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_PRODAUB204, TNFSeR_PRODAUB204,
                                TRUVeNFSeXWebservicePRODAUB204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    QString MontarIdAssinatura(const QString& AXml, const QString& AElemento,
                               const QString& AIdAttr) override;
    QString MontarIdCancelamento(const QString& ACnpj, const QString& AInscricao,
                                 const QString& ANumero) override;
};

void registrarProvedorPRODAUB(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
