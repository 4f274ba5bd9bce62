#pragma once

// ISSVitoria: Vitória's ABRASF 2.01 system. Each message travels alone, escaped, in "mensagemXML" of an
// operation element in the ABRASF namespace, with that namespace + "/" + operation as action; the answer
// stands below "{Op}Result". Five messages are signed, the federal amounts and the ISS are always written,
// and the city's code "A31" is an alert, never an error.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf/cliente_tabela.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_ISSVitoria200 : public TNFSeW_ABRASFv2 {
public:
    explicit TNFSeW_ISSVitoria200(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

using TNFSeR_ISSVitoria200 = TNFSeR_ABRASFv2;

const TTabelaCliente& clienteISSVitoria();
using TRUVeNFSeXWebserviceISSVitoria200 = TClienteTabela<TRUVeNFSeXWebserviceSoap11, clienteISSVitoria>;

namespace providers {

class TRUVeNFSeProviderISSVitoria200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_ISSVitoria200, TNFSeR_ISSVitoria200,
                                TRUVeNFSeXWebserviceISSVitoria200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    bool MensagemEhAlerta(const QString& ACodigo, const QString& AMensagem,
                          const QString& ACorrecao) override;
    bool MensagemEhErro(const QString& ACodigo, const QString& AMensagem, const QString& ACorrecao) override;
};

void registrarProvedorISSVitoria(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
