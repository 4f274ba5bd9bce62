#pragma once

// Adm: an ABRASF 2.01 city whose SOAP service takes the header and the message escaped, under element names
// of its own in the per-environment namespace of the city table, with no SOAP action, and wants the
// issuer's access key, authorisation key and user inside the batch, the queries and the cancellation.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The family's writer: the city's package names the taker's group "Tomador", as the family does.
using TNFSeW_Adm201 = TNFSeW_ABRASFv2;

using TNFSeR_Adm201 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteAdm();
using TRUVeNFSeXWebserviceAdm201 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteAdm>;

namespace providers {

class TRUVeNFSeProviderAdm201 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Adm201,
                                                          TNFSeR_Adm201, TRUVeNFSeXWebserviceAdm201> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The schema check sees the message as the city's package has it (without the credentials, which the
    // package does not declare); then the three credentials are demanded, the first missing one reported.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

    // The message with the credentials block placed as the city wants it for that method: before
    // "<QuantidadeRps>" (and "<Resposta>1</Resposta>" before "<ListaRps>") in a batch, before "</Prestador>"
    // in a query, before "<CodigoMunicipio>" in a cancellation; nothing elsewhere or without the marker.
    static QString InserirCredenciais(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo,
                                      const QString& ABloco);

protected:
    // The block goes in before signing, so that the signature covers what is sent.
    // Adm names its own missing credentials ("X119", "X124", "X125") where it builds their block.
    void VerificarChavesRequeridas(TNFSeWebserviceResponse&) override {}
    void AssinarEmite(TNFSeEmiteResponse& Response) override;
    void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // "<Key>…</Key><Auth>…</Auth><RequestId>…</RequestId>", the values escaped; empty when one is missing.
    QString BlocoCredenciais() const;
    void Inserir(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo);
    // What the last insertion put in, taken out again for the schema check of the same request.
    QStringList FInseridos;
};

void registrarProvedorAdm(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
