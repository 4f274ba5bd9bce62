// The national reader on any bytes, as XML (first byte even) or as the INI form (odd), then the writer's DPS
// and NFS-e on whatever was read: a text it cannot read raises and leaves the note as it was, and a note it
// filled can always be written (the sanitizers stop on anything else).
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_r_nacional.h"
#include "fiscal/nfse/nfse_w_nacional.h"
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
        prov->GetConfigGeral().Identificador = QStringLiteral("Id");
        prov->GetConfigGeral().QuebradeLinha = QStringLiteral("\\n");
        prov->GetConfigMsgDados().LoteRps.xmlns = QStringLiteral("http://www.sped.fazenda.gov.br/nfse");
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Ambiente a;
    if (size == 0)
        return 0;
    talvex::nfse::TNFSe nfse;
    nfse.IdentificacaoRps.Numero = QStringLiteral("marca");
    talvex::nfse::TNFSeR_PadraoNacional leitor(*a.prov);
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
    for (auto v : {RUVeNFSeXConversao::TVersaoNFSe::ve100, RUVeNFSeXConversao::TVersaoNFSe::ve101}) {
        talvex::nfse::TNFSeW_PadraoNacional escritor(*a.prov);
        escritor.NFSe = &nfse;
        escritor.VersaoNFSe = v;
        // What the layout cannot hold (a series of letters, an address with neither city nor country) is
        // refused with a message, an answer like any other.
        try {
            escritor.GerarXml();
            escritor.Document().Clear();
            escritor.Document().SetRoot(escritor.GerarXmlNFSe());
        } catch (const ERUVeException&) {
        }
    }
    return 0;
}
