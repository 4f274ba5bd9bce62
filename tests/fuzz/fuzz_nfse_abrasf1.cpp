// The ABRASF 1.00 reader on any bytes, as XML when the first byte is even and as the INI form when it is odd,
// then the 1.00 writer on whatever was read: a text it cannot read raises and leaves the note as it was, and
// a note it filled can always be written (the sanitizers stop on undefined behaviour in either).
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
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
    std::unique_ptr<TRUVeNFSeX> nfse = std::make_unique<TRUVeNFSeX>(
        [this](TRUVeNFSeX& c) { return prov = talvex::nfse::TRUVeNFSeXProvider::Criar<Provedor>(c); });
    Ambiente() {
        nfse->SetProvider();
        prov->GetConfigGeral().Identificador = QStringLiteral("id");
        prov->GetConfigGeral().QuebradeLinha = QStringLiteral("|");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ambiente a;
    if (size == 0)
        return 0;
    talvex::nfse::TNFSe nfse;
    nfse.IdentificacaoRps.Numero = QStringLiteral("marca");
    talvex::nfse::TNFSeR_ABRASFv1 leitor(*a.prov);
    leitor.NFSe = &nfse;
    leitor.Arquivo = QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    try {
        if (data[0] % 2 == 0)
            leitor.LerXml();
        else
            leitor.LerIni();
    } catch (const ERUVeException&) {
        if (nfse.IdentificacaoRps.Numero != QLatin1String("marca"))
            __builtin_trap(); // a refused text left part of itself in the note
        return 0;
    }
    talvex::nfse::TNFSeW_ABRASFv1 escritor(*a.prov);
    escritor.NFSe = &nfse;
    escritor.GerarXml();
    return 0;
}
