#pragma once

// CTAConsult: one note per call, its "nfse" document inside an "nfseLote" message that carries the city's TOM
// code and the issuer's token, and the cancellation as a "cancelamentoNfseLote"; both escaped in "arg1" of
// "wsn:executar", with the header escaped in "arg0". The city returns the note's number, key and PDF link.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

class QDateTime;

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

struct GanchosCTAConsult;

// The "nfse" document from its layout.
class TNFSeW_CTAConsult : public TNFSeWClass {
    friend struct GanchosCTAConsult;

public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
    // The hooks of the layout tree (campos_ctaconsult.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// The note this program wrote ("nfse") read back; a note the city returns only for its link.
class TNFSeR_CTAConsult : public TNFSeRClass {
    friend struct GanchosCTAConsult;

public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);
};

class TRUVeNFSeXWebserviceCTAConsult : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderCTAConsultBase : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString AjustarPrefixoRps(const QString& ARps) override;

protected:
    QString CabecalhoDoEnvio() override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // The message namespace of the environment's city values; empty with the error added naming its key.
    QString NameSpaceMensagem(TNFSeWebserviceResponse* Response = nullptr) const;
    QString TomDaCidade() const;
};

class TRUVeNFSeProviderCTAConsult
    : public TProvedorMunicipal<TRUVeNFSeProviderCTAConsultBase, TNFSeW_CTAConsult, TNFSeR_CTAConsult,
                                TRUVeNFSeXWebserviceCTAConsult> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorCTAConsult(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
