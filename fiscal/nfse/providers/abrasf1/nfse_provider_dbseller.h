#pragma once

// DBSeller: the ABRASF 1.00 messages of one software house's service, each inside "<xml>" as CDATA under an
// "e:" operation element, no SOAP action and no header; the "e" namespace is the service's base address
// followed by "/webservice/index/" and the environment's name. Contass runs the same service under its own
// name. Its answers may carry "ErroWebServiceResposta" in place of the ABRASF message list.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The special-regime element is never written.
class TNFSeW_DBSeller : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_DBSeller(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_DBSeller = TNFSeR_ABRASFv1;

class TRUVeNFSeXWebserviceDBSeller : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    // "xmlns:e" of the envelope: the base address (with its closing "/") + "/webservice/index/" + the
    // environment's name. The doubled slash is what the service expects.
    QString MontarXmlnsAmbiente() const;

protected:
    const TTabelaCliente* Tabela() const override;
    QString MontarEnvelope(const QString& Message, const QString& SoapAction, const QStringList& Namespaces,
                           const QString& SoapHeader) override;
};

using TNFSeW_Contass = TNFSeW_DBSeller;

using TNFSeR_Contass = TNFSeR_DBSeller;

class TRUVeNFSeXWebserviceContass : public TRUVeNFSeXWebserviceDBSeller {
public:
    using TRUVeNFSeXWebserviceDBSeller::TRUVeNFSeXWebserviceDBSeller;
};

namespace providers {

// "ErroWebServiceResposta" read as one error when the answer has no ABRASF message list.
void LerErroWebService(TRUVeXmlNode const* ARaiz, TNFSeWebserviceResponse& Response);
// The answer is that error (the node itself or a child of it) and holds no list of that name.
bool EhErroWebService(TRUVeXmlNode const* ANode, const QString& AListTag);

class TRUVeNFSeProviderDBSeller : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_DBSeller,
                                                            TNFSeR_DBSeller, TRUVeNFSeXWebserviceDBSeller> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response, const QString& AListTag,
                             const QString& AMessageTag) override;
};

// The same service under its own name: DBSeller's behaviour, its own four classes.
class TRUVeNFSeProviderContass : public TProvedorMunicipal<TRUVeNFSeProviderDBSeller, TNFSeW_Contass,
                                                           TNFSeR_Contass, TRUVeNFSeXWebserviceContass> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorDBSeller(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
