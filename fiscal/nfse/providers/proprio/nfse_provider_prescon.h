#pragma once

// Prescon: the invoice goes as a JSON array of one 46-key object inside a string parameter of an RPC/encoded
// SOAP 1.1 service ("setInvoice"), beside the next NFS-e number ("getNextInvoice"), the token ("getToken")
// and the cancellation ("setCancelNfeOnly"), each answering one plain text in "retorno"; the issued NFS-e
// is downloaded by its verification code as an XML document over a GET.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The invoice text: "[{...}]" with the 46 keys in their order, every key present, followed by one CR LF.
class TNFSeW_Prescon : public TNFSeWClass {
public:
    explicit TNFSeW_Prescon(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    bool GerarXml() override;

    // The keys of the invoice object, in order (the service names its missing-field codes by position).
    static QStringList Chaves();

private:
    QString GerarJsonNota() const;
};

// The NFS-e document the service hands out: its groups under a root of any name.
class TNFSeR_Prescon : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);

private:
    void LerDadosPrestador(const TRUVeXmlNode* ANode);
    void LerDadosTomador(const TRUVeXmlNode* ANode);
    void LerEnderecoServico(const TRUVeXmlNode* ANode);
    void LerDetalhesServico(const TRUVeXmlNode* ANode);
    void LerTotais(const TRUVeXmlNode* ANode);
};

// The RPC service: each operation element with the SOAP encoding style, its parameters typed as strings
// (composed by the provider); the download a GET of the document by its verification code.
class TRUVeNFSeXWebservicePrescon : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
    // The operation's answer element, taken from the parsed envelope with the namespaces it uses, its
    // texts left escaped; the NFS-e document as it came.
    QString TratarXmlRetornado(const QString& aXML) override;
    // The token in the answer of "getToken", masked in its own file.
    QStringList SegredosDerivados() const override;
};

namespace providers {

class TRUVeNFSeProviderPrescon : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_Prescon,
                                                           TNFSeR_Prescon, TRUVeNFSeXWebservicePrescon> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // Every line break becomes the reference "&#10;".
    QString TrocarQuebradeLinha(const QString& ATexto, const QString& ASeparador) override;
    // The Portuguese description of a code the service answers ("" for one it does not document).
    QString ObterDescricaoErro(const QString& ACodigo) const;

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void PrepararGerarToken(TNFSeGerarTokenResponse& Response) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse& Response) override;
    // The token request goes without the token.
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;

private:
    // ATexto (the answer, or the answer wrapped) parsed; false, with the error given, for an empty answer or
    // one that is no XML.
    bool CarregarResposta(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento,
                          const QString& ATexto);
    // The answer wrapped and parsed, its messages read; its element named `AElemento`, or null with the
    // error given (ACodigo, ATexto when it is missing).
    const TRUVeXmlNode* LerResposta(TNFSeWebserviceResponse& Response, TRUVeXmlDocument& ADocumento,
                                    const QString& AElemento, const QString& ACodigo, const QString& ATexto);
    // Each `AElemento` under ANode whose "retorno" is no success is an error with that text as its code.
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response,
                             const QString& AElemento);
};

void registrarProvedorPrescon(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
