#pragma once

// What both SigCorp versions share, around the family's provider: the client factory (the DANFSE's path on
// its address, every answer's bytes kept), the DANFSE request and answer, and no schema for the DANFSE.
// Its members are defined in nfse_provider_sigcorp.cpp, for the versions' instances; a version's data file
// names it on its classe ("modelo TProvedorSigCorp").

#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>

namespace talvex::nfse::providers {

template <class Escritor, class Leitor, class Cliente>
class TProvedorSigCorp : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, Escritor, Leitor, Cliente> {
public:
    using TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, Escritor, Leitor, Cliente>::TProvedorMunicipal;

protected:
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo M) override;
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse& Response) override;
    void GerarMsgDadosObterDANFSE(TNFSeObterDANFSEResponse&, TNFSeParamsResponse&) override {}
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse& Response) override;

    QString FPath;
    QByteArray FRetornoBytes;
};

} // namespace talvex::nfse::providers
