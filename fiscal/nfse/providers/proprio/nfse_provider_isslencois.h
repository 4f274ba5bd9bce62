#pragma once

// ISSLencois: one RPS at a time as a "Nota" of its own over SOAP 1.2 ("GerarNotaFiscal"), the municipal
// registration and the web-service password in the body, and the cancellation ("CancelarNotaFiscal"). The
// city's service namespace ("apl2", also the base of each action) is the city table's.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// The names ISSLencois's RPS layout uses (campos_isslencois.campos).
struct GanchosISSLencois {
    static const leiaute::Ganchos& todos();
};

// The RPS: the issuer, the "PASNF" (the RPS number and day), the taker (empty when nothing is known of it,
// no CPF/CNPJ when foreign), the values and, for another city's incidence, "RecolhimentoFora".
class TNFSeW_ISSLencois : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The RPS (a text holding "PASNF") or the city's note.
class TNFSeR_ISSLencois : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    bool LerXmlNfse(const TRUVeXmlNode* ANode);

private:
    void LerInformacoes(const TRUVeXmlNode* ANode);
};

// The message escaped in "apl2:xml" after the credentials, the answer's document under its "...Result".
class TRUVeNFSeXWebserviceISSLencois : public TRUVeNFSeXWebserviceSoap12 {
public:
    using TRUVeNFSeXWebserviceSoap12::TRUVeNFSeXWebserviceSoap12;
    QString GerarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;

private:
    // The registration under `AElemento` and the password, each element text.
    QString Credenciais(const char* AElemento);
};

namespace providers {

class TRUVeNFSeProviderISSLencoisComum : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;

private:
};

class TRUVeNFSeProviderISSLencois
    : public TProvedorMunicipal<TRUVeNFSeProviderISSLencoisComum, TNFSeW_ISSLencois, TNFSeR_ISSLencois,
                                TRUVeNFSeXWebserviceISSLencois> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

void registrarProvedorISSLencois(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
