#pragma once

// SSInformatica: ABRASF 2.03 on the ABRASF request wrapper, each request carrying a fresh WS-Security
// user-name token in the SOAP header: the web-service user, the Base64 of the issuer's CNPJ as password
// (no secret: the city asks for it so), a random nonce and the moment in the state's offset, the token's Id
// made of their SHA-1 digest. The single issue's answer stands one level lower, inside "nfseDadosMsg".

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QDateTime>
#include <functional>

namespace talvex::nfse {

class TNFSeW_SSInformatica203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SSInformatica203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_SSInformatica203 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceSSInformatica203 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    QString CabecalhoSoap() override;
    // An answer without the "nfseDadosMsg" level is looked for where the family looks.
    QString ExtrairRetorno(const QString& ARetorno, const QStringList& ACaminho) override;
};

// The token of one request from its parts: the nonce number (0 to 99999998), the moment, the state whose
// offset it carries, the user and the CNPJ as configured.
QString TokenSSInformatica(quint32 ANonce, const QDateTime& AMomento, const QString& AUF,
                           const QString& AUsuario, const QString& ACNPJ);

namespace providers {

class TRUVeNFSeProviderSSInformatica203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SSInformatica203, TNFSeR_SSInformatica203,
                                TRUVeNFSeXWebserviceSSInformatica203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // Where each request's nonce and moment come from: the system's generator (0 to 99999998) and clock,
    // unless a caller puts its own.
    std::function<quint32()> Sorteio;
    std::function<QDateTime()> Relogio;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorSSInformatica(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
