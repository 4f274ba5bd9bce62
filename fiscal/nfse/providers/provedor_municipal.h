#pragma once

// The three factories every municipal provider has, written once. A provider names its family and its
// writer, reader and client classes:
//
//     class TRUVeNFSeProviderXYZ
//         : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_XYZ, TNFSeR_XYZ,
//                                     TRUVeNFSeXWebserviceXYZ> {
//     public:
//         using TProvedorMunicipal::TProvedorMunicipal;
//         void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;   // its own values
//     };
//
// and has a registration function, which the classe line of providers/provedores.tabela names:
//
//     void registrarProvedorXYZ(RegistroProvedores& r) {          // in nfse_provider_xyz.cpp
//         RegistrarProvedor<TRUVeNFSeProviderXYZ>(r, QStringLiteral("TRUVeNFSeProviderXYZ"));
//     }
//
// The class name is the one the decision rows of that file give.
// The writer and the reader are made over the provider for each note; the client for each call, at the
// method's address of the environment (a missing one raises, naming the environment). A client over an
// own-API variant of the national provider gets the address plus the request's path, its HTTP method and
// the variant's content type (FMimeType), and keeps each answer's bytes in the provider's FRetornoBytes
// (whatever its transport); any other client its transport's defaults ("POST" and, for SOAP 1.1,
// "text/xml").

#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/gerenciador_provedores.h"
#include "fiscal/nfse/providers/nacional/nfse_provider_nacional.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <memory>
#include <type_traits>

namespace talvex::nfse::providers {

template <class Familia, class Escritor, class Leitor, class Cliente>
class TProvedorMunicipal : public Familia {
public:
    using Familia::Familia;

    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        return std::make_unique<Escritor>(*this);
    }
    std::unique_ptr<TNFSeRClass> InstanciarLeitorXml(TNFSe&) override {
        return std::make_unique<Leitor>(*this);
    }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override {
        const QString url = this->URLDoMetodo(M);
        if constexpr (std::is_base_of_v<TRUVeNFSeProviderPadraoNacional, Familia>) {
            // Any transport keeps the answer's bytes for the provider (a DANFSE over SOAP as over REST).
            auto c = std::make_unique<Cliente>(&this->Owner(), M, url + this->FPath, this->FMethod,
                                               this->FMimeType);
            c->SetDestinoBytes(&this->FRetornoBytes);
            return c;
        } else
            return std::make_unique<Cliente>(&this->Owner(), M, url);
    }
};

// The client of an own-API variant that sends the national operations (queries by RPS and by key, events
// and their query, distribution, parameters, DANFSE) through its own transport: the prepared text, as the
// national provider left it, is the body; the whole cleaned answer is the result, and the API's refusals,
// which come as a document in a 4xx, go to the reading.
template <class Transporte> class TClienteOperacoesNacionais : public Transporte {
public:
    using Transporte::Transporte;
    QString ConsultarNFSePorRps(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString ConsultarNFSePorChave(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString EnviarEvento(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString ConsultarEvento(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString ConsultarDFe(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString ConsultarParam(const QString&, const QString& AMSG) override { return enviar(AMSG); }
    QString ObterDANFSE(const QString&, const QString& AMSG) override { return enviar(AMSG); }

private:
    QString enviar(const QString& AMSG) {
        this->FPMsgOrig = AMSG;
        this->FPLinhaRest = true;
        return this->ProcessarMensagem(QString(), AMSG, {}, {});
    }
};

// A provider's registration under its class name.
template <class Provedor> void RegistrarProvedor(RegistroProvedores& ARegistro, const QString& AClasse) {
    ARegistro.Registrar(AClasse, [](TRUVeNFSeX& c) { return TRUVeNFSeXProvider::Criar<Provedor>(c); });
}

} // namespace talvex::nfse::providers
