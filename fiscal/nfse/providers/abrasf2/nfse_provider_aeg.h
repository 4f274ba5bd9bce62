#pragma once

// AEG: ABRASF 2.02 cities on a SOAP service of their own interface, where the body holds only the escaped
// message and the issuer's two keys travel inside it, in a method block appended to the message's root;
// the answer comes under "return"/"DocumentElement" as a list of "Resultado" elements. Nothing is signed
// and no client certificate is presented.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_AEG202 = TNFSeW_ABRASFv2;

using TNFSeR_AEG202 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteAEG();
using TRUVeNFSeXWebserviceAEG202 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteAEG>;

namespace providers {

class TRUVeNFSeProviderAEG202 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_AEG202,
                                                          TNFSeR_AEG202, TRUVeNFSeXWebserviceAEG202> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The ABRASF message is checked against the package as it is; then it is rebuilt as the city takes it:
    // its root's content under the root of the method's name, followed by the method block with the keys.
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;

    // The message of that method as the city takes it, the security block given; empty when the method has
    // no root of its own (then the message goes as it is) and a null text when the message has no content
    // under that root.
    static QString MensagemComMetodo(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo,
                                     const QString& ASeguranca, bool& AComMetodo);

protected:
    // The block goes with the keys as they are, empty ones as empty elements: the city answers for them.
    void VerificarChavesRequeridas(TNFSeWebserviceResponse&) override {}
    // Every "Resultado" under the node: one with an error text is an error, one without (the city's
    // success) an alert, each with its code as it came.
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response,
                             const QString& AListTag = QStringLiteral("ListaMensagemRetorno"),
                             const QString& AMessageTag = QStringLiteral("MensagemRetorno")) override;
};

void registrarProvedorAEG(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
