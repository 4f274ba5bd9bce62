#pragma once

// Giap (and Intertec, the same system under another name): each RPS a "notaFiscal" document, the batch
// the documents one after the other in "nfe", posted as plain XML with the issuer's registration and key in
// the "Authorization" and "postman-token" headers; the answer carries the notes' numbers at once. The note
// is queried by its verification code and cancelled by its number. Layout 1.01 sends ABRASF 1.00 batches
// over the same client and reads the same answers (providers/abrasf1/nfse_provider_giap101.*).

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

class TEndereco;

// One RPS (or, once the city numbered it, the NFS-e) as one "notaFiscal".
struct GanchosGiap;

class TNFSeW_Giap : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    void DefinirConfiguracao() override;
    bool GerarXml() override;
    // The hooks of the layout tree (campos_giap.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// The "notaFiscal" document: an NFS-e when the city's number is in it, else the RPS.
class TNFSeR_Giap : public TNFSeRClass {
    friend struct GanchosGiap;

public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;

private:
    void LerTotais(const TRUVeXmlNode* ADetalhe);
};

using TNFSeW_Intertec = TNFSeW_Giap;
using TNFSeR_Intertec = TNFSeR_Giap;

// Plain XML posts, no SOAP: the issuer's registration and key in the two headers, kept secret; an answer
// that is no XML is the city's message, put in the document the answers' reading takes.
class TRUVeNFSeXWebserviceGiap : public TRUVeNFSeXWebserviceNoSoap {
public:
    using TRUVeNFSeXWebserviceNoSoap::TRUVeNFSeXWebserviceNoSoap;

    // "<nfeReposta>...<message>" + the text + "</message>..." written as a document, the text as text.
    static QString RespostaDeTexto(const QString& ATexto);

protected:
    const TTabelaCliente* Tabela() const override;
    void IncluirCabecalhoHttp() override;
    QStringList SegredosDerivados() const override;
    QString TratarXmlRetornado(const QString& aXML) override;

private:
    QString Autorizacao() const;
};

using TRUVeNFSeXWebserviceIntertec = TRUVeNFSeXWebserviceGiap;

namespace providers {

// The answers of the Giap system and the two operations besides the batch, over either family: the own
// layout (Giap, Intertec) and ABRASF 1.00 (Giap 1.01).
template <class Familia> class TGiapOperacoes : public Familia {
public:
    using Familia::Familia;

protected:
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // The city's errors of an answer: the messages of its "notaFiscal" (else its root) unless the status is
    // 200.
    virtual void LerMensagensGiap(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);
    // Layout 1.01 names the query's code otherwise and gives no date.
    virtual const char* TagCodigoVerificacaoGiap() const { return "codVerificacao"; }
    virtual bool LerDataEmissaoGiap() const { return true; }

private:
    // The hooks of the answers' rows (campos_giap.campos): an HTML page is a connection error, the city's
    // messages are LerMensagensGiap's.
    respostaPropria::Ganchos GanchosRespostaGiap();
};

class TRUVeNFSeProviderGiap : public TProvedorMunicipal<TGiapOperacoes<TRUVeNFSeProviderProprio>, TNFSeW_Giap,
                                                        TNFSeR_Giap, TRUVeNFSeXWebserviceGiap> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    QString AjustarPrefixoRps(const QString& ARps) override { return ARps; }
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
};

// Giap with one more reading: a status 401 is an error "401" with the text of the answer's messages.
class TRUVeNFSeProviderIntertec : public TRUVeNFSeProviderGiap {
public:
    using TRUVeNFSeProviderGiap::TRUVeNFSeProviderGiap;

protected:
    void LerMensagensGiap(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response) override;
};

void registrarProvedorGiap(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
