#pragma once

// Etherium: ABRASF 2.03 and 2.04 cities over SOAP 1.1, each version its own wire form.
// 2.03 sends unprefixed operations in the default .NET service namespace with the header and the message
// escaped in "nfseCabecMsg" and "nfseDadosMsg", reads its answers' dates as MM/DD/YYYY, offers no query of
// services rendered or taken, and its synchronous batch is answered under the batch's answer element.
// 2.04 sends "ws:" operations carrying the escaped message alone in "xml", in the namespace the city table
// gives the environment (the actions are that namespace, "#" and the operation), writes the provider inside
// the batch, a "cNBS" at the end of the service and the note's IBS/CBS group in every declaration.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_Etherium203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Etherium203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TNFSeW_Etherium204 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_Etherium204(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarInfDeclaracaoPrestacaoServico() override;
    No GerarServico() override;
};

using TNFSeR_Etherium203 = TNFSeR_ABRASFv2;
using TNFSeR_Etherium204 = TNFSeR_ABRASFv2;

class TRUVeNFSeXWebserviceEtherium203 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    // The synchronous batch's answer comes under "EnviarLoteRpsResposta": renamed so its path finds it.
    QString TratarXmlRetornado(const QString& aXML) override;
};

const TTabelaCliente& clienteEtherium204();
using TRUVeNFSeXWebserviceEtherium204 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteEtherium204>;

namespace providers {

class TRUVeNFSeProviderEtherium203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Etherium203, TNFSeR_Etherium203,
                                TRUVeNFSeXWebserviceEtherium203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

class TRUVeNFSeProviderEtherium204
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_Etherium204, TNFSeR_Etherium204,
                                TRUVeNFSeXWebserviceEtherium204> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorEtherium(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
