#pragma once

// The five records every provider owns, with the frame's defaults and the city table's entries. A provider
// runs DefinirConfiguracao once when it is created; a family or a municipal provider overrides it, calls
// this one first and then changes what its system differs in.

#include "fiscal/nfse/nfse_provider_config.h"

#include <QString>

class TConfiguracoesNFSe;

namespace talvex::nfse {

class TabelaCidades;

class ConfiguracaoProvedor {
public:
    virtual ~ConfiguracaoProvedor() = default;

    // The defaults, the copies from the component's settings, then CarregarDadosMunicipio.
    virtual void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes);
    // The city's and the provider's sections of the city table held by the settings (WebServices.Params).
    virtual void CarregarDadosMunicipio(const TConfiguracoesNFSe& AConfiguracoes);
    // Every schema name, and validation on.
    void DefinirTodosSchemas(const QString& ANome);

    TConfigGeral ConfigGeral;
    TConfigWebServices ConfigWebServices;
    TConfigMsgDados ConfigMsgDados;
    TConfigAssinar ConfigAssinar;
    TConfigSchemas ConfigSchemas;

private:
    void carregarServicosNacionais(const TabelaCidades& AINI, bool ANacional);
};

} // namespace talvex::nfse
