#pragma once

// Giap layout 1.01: the ABRASF 1.00 RPS and batch in the version-3 messages ("ns3", types under "ns4", the
// version-3 header), sent over Giap's plain XML client with its authorization headers and read as Giap's
// answers. A note the city numbered is written again as its "CompNfse" and read by the ABRASF 1.00 reader.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/proprio/nfse_provider_giap.h"

namespace talvex::nfse {

class TNFSeW_Giap101 : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Giap101(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    // The RPS, or the "CompNfse" of a note that is an NFS-e.
    bool GerarXml() override;

private:
    No GerarInfNfse();
    No GerarPrestadorServico();
};

using TNFSeR_Giap101 = TNFSeR_ABRASFv1;
using TRUVeNFSeXWebserviceGiap101 = TRUVeNFSeXWebserviceGiap;

namespace providers {

class TRUVeNFSeProviderGiap101
    : public TProvedorMunicipal<TGiapOperacoes<TRUVeNFSeProviderABRASFv1>, TNFSeW_Giap101, TNFSeR_Giap101,
                                TRUVeNFSeXWebserviceGiap101> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // A status other than 200: the text of the first "messages" as one error under the status; without
    // text, each "messages" as an error from its code and message.
    void LerMensagensGiap(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response) override;
    const char* TagCodigoVerificacaoGiap() const override { return "codigoVerificacao"; }
    bool LerDataEmissaoGiap() const override { return false; }
};

void registrarProvedorGiap101(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
