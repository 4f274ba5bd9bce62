#pragma once

// ISSJoinville: an ABRASF 2.04 city of asynchronous batches only (send, batch query, RPS query,
// cancellation). The ABRASF message itself is the SOAP body; the envelope's default namespace and the
// action's beginning are the city's service address of the environment, the messages' namespace its schema
// namespace of the environment, and the schema files lie in one sub-folder per environment. Each follows
// the environment of the request being made.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The item code with its dot and without a leading zero, the rate with two decimals, no country codes,
// the taker as "TomadorServico", the Rps with its Id.
class TNFSeW_ISSJoinville204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSJoinville204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSJoinville204 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteISSJoinville();
using TRUVeNFSeXWebserviceISSJoinville204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSJoinville>;

namespace providers {

class TRUVeNFSeProviderISSJoinville204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSJoinville204, TNFSeR_ISSJoinville204,
                                TRUVeNFSeXWebserviceISSJoinville204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The family's folder followed by "Homologacao" or "Producao", as the request's environment.
    QString GetSchemaPath() override;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    // Each returned NFS-e into the note of its RPS, the batch then "4"; a CompNfse without its NFS-e is an
    // error naming what it lacks, the notes read before it kept.
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;

private:
    bool Homologacao() const;
    // The messages in the schema namespace of the request's environment; false (with the error naming the
    // city table's key) when the city gives none.
    bool DefinirNameSpaces(TNFSeWebserviceResponse& Response);
};

void registrarProvedorISSJoinville(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
