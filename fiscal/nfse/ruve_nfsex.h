#pragma once

// The NFS-e component: its settings, the provider chosen for the municipality and the component's status.
// Which provider class serves a municipality is the provider manager's to say; the component is given the
// manager's lookup, so that this frame needs none of the providers.

#include "fiscal/dfe/dfe_component.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/tabela_cidades.h"

#include <functional>

namespace talvex::nfse {
class TNFSe;
}

class TRUVeNFSeX : public TRUVeDFe, public talvex::nfse::ISelecaoProvedor {
public:
    // The provider object of the component's current settings (provider, version, own API), or none.
    using TFabricaProvider = std::function<talvex::nfse::IRUVeNFSeXProviderPtr(TRUVeNFSeX&)>;

    explicit TRUVeNFSeX(TFabricaProvider AFabrica = TFabricaProvider());
    ~TRUVeNFSeX() override;

    TConfiguracoesNFSe& Configuracoes() {
        return static_cast<TConfiguracoesNFSe&>(TRUVeDFe::Configuracoes());
    }
    const TFabricaProvider& FabricaProvider() const { return FFabrica; }
    void SetFabricaProvider(TFabricaProvider AFabrica) { FFabrica = std::move(AFabrica); }

    RUVeNFSeXConversao::TStatusRUVeNFSe Status() const { return FStatus; }
    // Fires OnStatusChange when the status changes.
    void SetStatus(RUVeNFSeXConversao::TStatusRUVeNFSe stNewStatus);
    // Null until a city lookup selected a provider.
    talvex::nfse::IRUVeNFSeXProviderPtr Provider() const { return FProvider; }

    // Drops the provider, asks for the one of the current settings and copies what it requires, offers and
    // allows into the settings. False when none serves them.
    bool SetProvider();
    void SetProvedor(RUVeNFSeXConversao::TnfseProvedor aProvedor, RUVeNFSeXConversao::TVersaoNFSe aVersao);

    // Makes sure the city table is loaded and parsed.
    void LerCidades();
    const talvex::nfse::TabelaCidades& Cidades() const { return FCidades; }

    // A text to save, log or show, with the issuer's web-service secrets masked.
    QString TextoSeguro(const QString& texto);

    // The identifier the note's files are named by.
    QString GetNumID(const talvex::nfse::TNFSe* ANFSe);

    QString GetNomeModeloDFe() override { return QStringLiteral("NFSe"); }
    QString GetNameSpaceURI() override { return QString(); }

    // The city lookup's side.
    bool SetProvider(RUVeNFSeXConversao::TnfseProvedor AProvedor, RUVeNFSeXConversao::TVersaoNFSe AVersao,
                     bool AAPIPropria) override;
    void LiberarProvider() override { FProvider.reset(); }
    bool TemProvider() const override { return FProvider != nullptr; }
    RUVeNFSeXConversao::TLayout LayoutProvider() const override;
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe AVersao) const override;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe AVersao) override;

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override;

private:
    TFabricaProvider FFabrica;
    talvex::nfse::IRUVeNFSeXProviderPtr FProvider;
    RUVeNFSeXConversao::TStatusRUVeNFSe FStatus = RUVeNFSeXConversao::TStatusRUVeNFSe::stNFSeIdle;
    talvex::nfse::TabelaCidades FCidades;
};
