#pragma once

// ISSIntel: an ABRASF 1.00 city on the short-form namespace whose service namespace and action base come
// from the city table per environment; the messages travel as markup inside "urn" operation elements, the
// RPS adds the national service code after the item code, and the answers may carry lower-case message
// elements or be an HTML error page.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The rate as a fraction of one unless "NaoDividir100", the item code formatted without its leading zero
// unless "NaoFormatarItemServico" (the city's Params); Aliquota always written for a Simples Nacional
// optant or nature of operation 4; CodigoServicoNacional after ItemListaServico.
class TNFSeW_ISSIntel : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_ISSIntel(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    No GerarDepoisItemListaServico() override;
};

// The national service code read back where the writer puts it.
class TNFSeR_ISSIntel : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    void LerServico(No ANode) override;
};

class TRUVeNFSeXWebserviceISSIntel : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
    // The table's steps, the loose "&" escaped as the readers do, and an HTML error page turned into one
    // message holding its first heading.
    QString TratarXmlRetornado(const QString& aXML) override;
};

namespace providers {

class TRUVeNFSeProviderISSIntel : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_ISSIntel,
                                                            TNFSeR_ISSIntel, TRUVeNFSeXWebserviceISSIntel> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // The family's reading, then the same list's lower-case messages ("mensagem", "codigo", "correcao").
    void LerMensagensRetorno(No ANode, TNFSeWebserviceResponse& Response, const QString& AListTag,
                             const QString& AMessageTag) override;
};

void registrarProvedorISSIntel(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
