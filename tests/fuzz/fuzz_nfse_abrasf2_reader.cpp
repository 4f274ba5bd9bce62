// The ABRASF 2.0x reader on any bytes, then the writer on whatever was read: a document it cannot read raises,
// it never reads a wrong value silently through undefined behaviour, and a note it filled can always be
// written (the sanitizers stop on either).
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/ruve_nfsex.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

class Provedor : public talvex::nfse::TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe&) override {}
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe) override { return true; }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo) override {
        return nullptr;
    }
};

struct Ambiente {
    std::shared_ptr<Provedor> prov;
    std::unique_ptr<TRUVeNFSeX> nfse = std::make_unique<TRUVeNFSeX>([this](TRUVeNFSeX& c) {
        return prov = talvex::nfse::TRUVeNFSeXProvider::Criar<Provedor>(c);
    });
    Ambiente() {
        nfse->SetProvider();
        prov->GetConfigGeral().Identificador = QStringLiteral("Id");
        prov->GetConfigGeral().QuebradeLinha = QStringLiteral("|");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ambiente a;
    talvex::nfse::TNFSe nfse;
    talvex::nfse::TNFSeR_ABRASFv2 leitor(*a.prov);
    leitor.NFSe = &nfse;
    leitor.Arquivo = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        leitor.LerXml();
    } catch (const ERUVeException&) {
        return 0;
    }
    talvex::nfse::TNFSeW_ABRASFv2 escritor(*a.prov);
    escritor.NFSe = &nfse;
    escritor.VersaoNFSe = RUVeNFSeXConversao::TVersaoNFSe::ve204;
    escritor.GerarXml();
    return 0;
}
