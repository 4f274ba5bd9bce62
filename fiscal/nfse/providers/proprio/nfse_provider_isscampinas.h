#pragma once

// ISSCampinas 1.00: the ISSDSF layout and service (the same RPS, messages, operations and answers) with
// three differences of its own: the note's fingerprint takes the RPS's taxation type as its fifth piece and a
// document-type digit before the taker's document, the batch header's "transacao" is the note list's flag,
// and an "Erro" holding only text is no entry (one with a code and no description takes the item's text).

#include "fiscal/nfse/providers/proprio/nfse_provider_issdsf.h"

namespace talvex::nfse::providers {

class TRUVeNFSeProviderISSCampinas : public TRUVeNFSeProviderISSDSF {
public:
    using TRUVeNFSeProviderISSDSF::TRUVeNFSeProviderISSDSF;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    std::vector<issdsf::PecaAssinatura> PecasDaNota(const TNFSe& ANFSe) override;
    bool TransacaoDoLote() override;
};

void registrarProvedorISSCampinas(RegistroProvedores& ARegistro);

} // namespace talvex::nfse::providers
