#pragma once

// Sigep: an ABRASF 2.x city (layout "1.01") of five services (synchronous batch, one RPS, batch query, RPS
// query, cancellation), each request authenticated by a "credenciais" element (user, password and private
// key of the issuer) put in as the first child of the message after it is signed. The RPS type and status
// travel as the system's own codes ("R1", "R2", "R3"; "CO", "CA"); the RPS query goes without the series
// and the cancellation without the city code, its reason as "DescricaoCancelamento".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// Dates with time, the item code with its dot and without a leading zero, the exigibility in two digits; no
// series, ISS amount, withholding, competence, incidence city, country codes, regime or flags.
class TNFSeW_Sigep200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Sigep200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_Sigep200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteSigep();
using TRUVeNFSeXWebserviceSigep200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteSigep>;

namespace providers {

class TRUVeNFSeProviderSigep200 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Sigep200,
                                                            TNFSeR_Sigep200, TRUVeNFSeXWebserviceSigep200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString TipoRPSToStr(RUVeNFSeXConversao::TTipoRPS t) override;
    RUVeNFSeXConversao::TTipoRPS StrToTipoRPS(bool& ok, const QString& s) override;
    QString StatusRPSToStr(RUVeNFSeXConversao::TStatusRPS t) override;
    RUVeNFSeXConversao::TStatusRPS StrToStatusRPS(bool& ok, const QString& s) override;

protected:
    // The user and the password checked ("X119", "X120"), then the message edited on its parsed document
    // before it is signed (the city signs the whole message): the credentials as the root's first child, the
    // RPS query's series cut out, the cancellation's reason renamed and its city code up to the verification
    // code cut out. A message without the element an edit needs is refused before anything is sent, naming
    // it.
    void AssinarEmite(TNFSeEmiteResponse& Response) override;
    void AssinarConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void AssinarConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    // The checks of user and password for every message; the batch query held to the family's package
    // without the credentials, which the package lacks.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

private:
    bool CredenciaisInformadas(TNFSeWebserviceResponse& Response);
    // False when the message could not be edited (its error added).
    bool Editar(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo);
};

void registrarProvedorSigep(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
