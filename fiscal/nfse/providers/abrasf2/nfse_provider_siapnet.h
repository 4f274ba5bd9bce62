#pragma once

// SiapNet: ABRASF 2.0x on the ABRASF request wrapper ("nfse:{Op}Request", actions in the ABRASF service
// namespace), signing each RPS and the batch. Its reader completes every city code with its IBGE check
// digit, keeps ValorIss when the ISS is retained and leaves the tourism fee out of the total.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// What the family reads, but: a city code of six digits gets its check digit (a code that fails the check,
// "9999999" and an empty one stay as read, an unknown city has no name); no "Logradouro" for an empty
// street, no item code from CodigoTributacaoMunicipio, no national service code, the taker's country only
// from its foreign address; ValorIss kept beside ValorIssRetido; no TipoRecolhimento.
class TNFSeR_SiapNet200 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerEnderecoPrestador(No ANode, const QString& aTag) override;
    void LerServico(No ANode) override;
    void LerEnderecoTomador(No ANode) override;

private:
    // "name/UF" of the city, empty when the table does not know it.
    QString NomeUF(const QString& ACodigo) const;
};

class TRUVeNFSeXWebserviceSiapNet200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderSiapNet200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ABRASFv2, TNFSeR_SiapNet200,
                                TRUVeNFSeXWebserviceSiapNet200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorSiapNet(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
