#pragma once

// Governa: RPS batches ("tcLoteRps" of "tcRps", amounts with a comma) answered with one record per RPS, the
// query of a note by RPS and verification code, and the cancellation batch; every request opens with the
// issuer's registration, the city's file version and the access key, and goes escaped in "tem:pArquivoXML".

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <vector>

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

struct GanchosGoverna;

class TNFSeW_Governa : public TNFSeWClass {
    friend struct GanchosGoverna;

public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The hooks of the layout tree (campos_governa.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// The RPS this program wrote ("tcRps") or the note the city returns, told apart by the root element.
class TNFSeR_Governa : public TNFSeRClass {
    friend struct GanchosGoverna;

public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);
};

class TRUVeNFSeXWebserviceGoverna : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderGovernaBase : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarPrefixoRps(const QString& ARps) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    QString FpVersaoArquivo;
};

class TRUVeNFSeProviderGoverna : public TProvedorMunicipal<TRUVeNFSeProviderGovernaBase, TNFSeW_Governa,
                                                           TNFSeR_Governa, TRUVeNFSeXWebserviceGoverna> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorGoverna(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
