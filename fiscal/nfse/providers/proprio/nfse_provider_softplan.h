#pragma once

// SoftPlan: a REST service authorised by an OAuth 2.0 bearer token (password grant, the client's key and
// secret in a Basic header), taking each RPS and each cancellation as a signed XML document of its own and
// answering with the issued NFS-e as XML, with JSON for the token and its refusals. Six operations: the
// token, one RPS at a time, the substitution, the cancellation, the query by NFS-e number (which downloads
// the note it finds) and the download of a note by its id.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

// The RPS document: the substitute form when the note names the NFS-e it replaces (NfseSubstituida), the
// normal one otherwise. InfID.ID becomes the RPS number.
class TNFSeW_SoftPlan : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;
};

// The issued NFS-e ("xmlNfpse" as the root) and both RPS forms. The item rate is read back as the note
// holds it (the document carries it as a fraction).
class TNFSeR_SoftPlan : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    // The root decides: a value holding the word does not make an RPS an NFS-e.
    RUVeNFSeXConversao::TtpXML IdentificarXmlNFSe(const QString& AArquivo) override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);
    // The names the documents' layouts use, for the writer and the reader.
    static const leiaute::Ganchos& Ganchos();
};

// Every request's body as the provider made it, at the address plus the path the provider made; the token
// request with the Basic credentials, every other with the token obtained, "Connection" and "Accept".
class TRUVeNFSeXWebserviceSoftPlan : public TRUVeNFSeXWebserviceRest {
public:
    TRUVeNFSeXWebserviceSoftPlan(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL);

    // "Basic " and the Base64 of key ":" secret as Windows-1252 bytes.
    static QString AutorizacaoBasic(const QString& AChave, const QString& AFrase);
    // The "access_token" of a token answer; empty when the answer holds none or is no JSON object.
    static QString TokenDaResposta(const QString& ARetorno);

protected:
    const TTabelaCliente* Tabela() const override;
    void IncluirCabecalhoHttp() override;
    QStringList SegredosDerivados() const override;

private:
    RUVeNFSeXConversao::TMetodo FpMetodo;
};

namespace providers {

class TRUVeNFSeProviderSoftPlan : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_SoftPlan,
                                                            TNFSeR_SoftPlan, TRUVeNFSeXWebserviceSoftPlan> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The path (and query) of the request being prepared, after the operation's address.
    const QString& Caminho() const { return FpPath; }

protected:
    std::unique_ptr<TRUVeNFSeXWebservice>
    InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo AMetodo) override;
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;

    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    // The RPS is signed as it is made (PrepararEmite).
    void AssinarEmite(TNFSeEmiteResponse&) override {}
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void AssinarCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void AssinarSubstituiNFSe(TNFSeSubstituiNFSeResponse&) override {}
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse& Response) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse& Response) override;
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
    void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;

private:
    // The note's RPS made, declared UTF-8, freed of line breaks and (AAssinar) signed in its root; saved.
    // False, with "X999" (making it) or "X801" (signing it), when it fails.
    bool RpsAssinado(TNFSeWebserviceResponse& Response, TNotaFiscal& ANota, const QString& ARaiz,
                     bool AAssinar);
    // The answer of an emission, substitution or cancellation: the NFS-e onto the note it belongs to.
    // AEnviada: the one note sent (null for a cancellation).
    void TratarRetornoNota(TNFSeWebserviceResponse& Response, TNotaFiscal* AEnviada);
    // A JSON answer: its "error" and "error_description" (or "message") as one error.
    void LerErroJson(TNFSeWebserviceResponse& Response);

    QString FpPath;
};

void registrarProvedorSoftPlan(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
