#pragma once

// SiapSistemas: ABRASF 2.03 messages under send elements of its own (lower-case after the first letter)
// through SOAP procedures "<operation>.Execute", whose namespace and actions are made from the city's
// "AliasCidade" (its Params). Header and message travel as XML inside the procedure element, not escaped;
// the batch carries its "Id" and "Versao" after the RPS list. Only sending, the batch query and
// cancellation are offered.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_webservice_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QByteArray>
#include <optional>

namespace talvex::nfse {

class TNFSeW_SiapSistemas203 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_SiapSistemas203(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

class TRUVeNFSeXWebserviceSiapSistemas203 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    // From the city's "AliasCidade": the value of the "nfse" prefix and the actions' beginning. A city
    // without it, or with a value no URI could hold, is refused naming the parameter.
    QString Namespace() const;
    QString SoapAction() const;

protected:
    const TTabelaCliente* Tabela() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    QString Alias() const;

    mutable QByteArray FNamespace, FSoapAction;
    mutable std::optional<TTabelaCliente> FTabela;
};

namespace providers {

class TRUVeNFSeProviderSiapSistemas203
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_SiapSistemas203, TNFSeR_ABRASFv2,
                                TRUVeNFSeXWebserviceSiapSistemas203> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    // The family's request under the system's own root element.
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

void registrarProvedorSiapSistemas(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
