#pragma once

// Which provider class serves a municipality (by provider, layout version and own API) and how each class
// is made. Both are tables: the decision rows name a class, the registry makes an object of it. A provider's
// file holds its registration function; the registry table lists those functions, so the linker keeps every
// provider's file (nothing hangs on a static initializer that a static link could drop).

#include "fiscal/nfse/nfse_provider.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

class TRUVeNFSeX;

namespace talvex::nfse::providers {

struct RegraProvedor {
    RUVeNFSeXConversao::TnfseProvedor provedor;
    std::optional<RUVeNFSeXConversao::TVersaoNFSe> versao; // none: every version
    std::optional<bool> apiPropria;                        // none: either
    QString classe;

    bool atende(RUVeNFSeXConversao::TnfseProvedor p, RUVeNFSeXConversao::TVersaoNFSe v, bool api) const {
        return p == provedor && (!versao || *versao == v) && (!apiPropria || *apiPropria == api);
    }
};

// A class the rows name: the class it derives from and the family base under it.
struct ClasseProvedor {
    const char* classe;
    const char* base;
    const char* familia;
};

using FabricaProvedor = std::function<IRUVeNFSeXProviderPtr(TRUVeNFSeX&)>;

// What a provider's file hands to the registry: its class name and its factory.
class RegistroProvedores {
public:
    virtual ~RegistroProvedores() = default;
    virtual void Registrar(const QString& classe, FabricaProvedor fabrica) = 0;
};
using FuncaoRegistro = void (*)(RegistroProvedores&);

// The built-in tables, written at build time from provedores.tabela (scripts/gen-nfse-provedores): the
// decision rows, the classes they name, and the registration function of each class's provider file.
std::span<const RegraProvedor> regrasInternas();
std::span<const FuncaoRegistro> registrosInternos();
std::span<const ClasseProvedor> classesInternas();

} // namespace talvex::nfse::providers

class TRUVeNFSeXProviderManager {
public:
    // The provider object for the component's provider, version and own-API flag; null when no row serves
    // them, or when the row's class is not registered (the component's log then says which class and
    // family the system and version need).
    static talvex::nfse::IRUVeNFSeXProviderPtr GetProvider(TRUVeNFSeX& ARUVeNFSe);
    // Why there is no provider for these values, in the words the log gives; empty when there is one.
    static QString MotivoSemProvedor(RUVeNFSeXConversao::TnfseProvedor AProvedor,
                                     RUVeNFSeXConversao::TVersaoNFSe AVersao, bool AAPIPropria);
    // What the NFS-e settings say of the schema package of the component's provider (set with SetProvider),
    // in Portuguese: the provider's own notice, or that the package of its system ships nowhere; empty when
    // the package ships and holds the messages.
    static QString AvisoEsquemas(TRUVeNFSeX& ARUVeNFSe);
    // The same for a city of the program's city table, its packages looked for under APastaSchemas (empty:
    // the program's own folder); empty also when the table gives the city no provider.
    static QString AvisoEsquemasDaCidade(int ACodigoMunicipio, const QString& APastaSchemas = QString());
    // The class name of the first row that serves; empty when none.
    static QString NomeClasse(RUVeNFSeXConversao::TnfseProvedor AProvedor,
                              RUVeNFSeXConversao::TVersaoNFSe AVersao, bool AAPIPropria);
    static bool ClasseRegistrada(const QString& AClasse);
    // Every class the registry can make (added ones first), each once, sorted within each part.
    static QStringList ClassesRegistradas();

    // Rows and classes added while the program runs are looked at before the built-in ones.
    static void AdicionarRegra(const talvex::nfse::providers::RegraProvedor& ARegra);
    static void Registrar(const QString& AClasse, talvex::nfse::providers::FabricaProvedor AFabrica);
    static void Registrar(talvex::nfse::providers::FuncaoRegistro AFuncao);
    static void LimparAdicionados();
};
