#pragma once

// Libre: asynchronous batches only, on the ABRASF 2.0x messages with the ABRASF 1.00 namespace, no
// identifier attributes, no version on the batch and the issuer in the batch's "Prestador". Each message
// travels alone, escaped, in "xml" of "nfse:{Op}", the prefix bound to the city table's namespace of the
// environment, with no action. The system's own error answer (a code and a message beside an empty list) is
// read as the municipality's message.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The taker as "TomadorServico", rates with two decimals, never the taker's country code.
class TNFSeW_Libre204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Libre204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// The issuer's name, address and contact from "PrestadorServico"; its identification from "Prestador".
class TNFSeR_Libre204 : public TNFSeR_ABRASFv2 {
public:
    using TNFSeR_ABRASFv2::TNFSeR_ABRASFv2;
    void LerPrestadorServico(No ANode) override;
};

const TTabelaCliente& clienteLibre();
using TRUVeNFSeXWebserviceLibre204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteLibre>;

namespace providers {

class TRUVeNFSeProviderLibre204 : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Libre204,
                                                            TNFSeR_Libre204, TRUVeNFSeXWebserviceLibre204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
};

// The system's error answer ("CodigoErro" and "MensagemErro" in "EnviarLoteRpsResposta", any case, any
// prefix, with no message in its list) as the family's message list, written by the XML writer so that the
// municipality's text stays text; any other answer unchanged.
QString ListaDoErroLibre(const QString& AResposta);

void registrarProvedorLibre(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
