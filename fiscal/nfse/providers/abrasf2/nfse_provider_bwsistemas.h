#pragma once

// BWSistemas: ABRASF 2.00 cities that take one note per request, the messages unescaped in the SOAP body
// next to a user-name and password block, and offer no batch, no batch query and no queries of services
// rendered or taken.

#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf2/nfse_provider_abrasf2.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

using TNFSeW_BWSistemas200 = TNFSeW_ABRASFv2;

using TNFSeR_BWSistemas200 = TNFSeR_ABRASFv2;

// Each body is the credentials block and the message in an arrangement of the operation's own, which no
// table row expresses: the five operations compose it themselves.
class TRUVeNFSeXWebserviceBWSistemas200 : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorFaixa(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;
    QString SubstituirNFSe(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;

private:
    // "<Credenciais><UserName>…</UserName><Password>…</Password></Credenciais>", the values escaped (empty
    // ones sent empty).
    QString MontarCredenciais() const;
    QString Enviar(const char* AAcao, const QString& ACorpo, const char* AResposta, const QString& AMSG);
};

namespace providers {

class TRUVeNFSeProviderBWSistemas200
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv2, TNFSeW_BWSistemas200, TNFSeR_BWSistemas200,
                                TRUVeNFSeXWebserviceBWSistemas200> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
};

void registrarProvedorBWSistemas(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
