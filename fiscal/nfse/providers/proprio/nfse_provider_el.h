#pragma once

// EL in its own layout (the EL cities whose entry names no version): the "Rps" document sent in a
// "LoteRps" batch inside a login session (the issuer's CNPJ and password give a hash, the batch goes with
// that hash, the session is closed), the situation and batch queries, the queries of a note by RPS and by
// number, and the cancellation, each one element in the service's "el" namespace. The notes are kept as the
// "notasFiscais" document composed from the RPS sent and what the city returned. EL's national API is
// another class (TRUVeNFSeProviderELAPIPropria).

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

class TRUVeXmlNode;

namespace talvex::nfse {

namespace leiaute {
class Ganchos;
}

struct GanchosEL;

class TNFSeW_EL : public TNFSeWClass {
    friend struct GanchosEL;

public:
    explicit TNFSeW_EL(IRUVeNFSeXProvider& AOwner) : TNFSeWClass(AOwner) { TNFSeW_EL::DefinirConfiguracao(); }
    bool GerarXml() override;
    // The hooks of the layout tree (campos_el.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
    void DefinirConfiguracao() override;

private:
    // "Servicos": each line with its rate as the city's parameters take it.
    std::unique_ptr<TRUVeXmlNode> GerarServicos(const QString& ATag);
};

// The RPS, or the composed NFS-e (any text holding "<Nfse").
class TNFSeR_EL : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ARaiz);
    bool LerXmlRps(const TRUVeXmlNode* ARaiz);

private:
    void LerCorpo(const TRUVeXmlNode* ANo);
};

// Every request as the provider built it is the SOAP body; the answer is the whole body, its entities
// decoded. The hash a login answer brings is masked in that answer's own files.
class TRUVeNFSeXWebserviceEL : public TRUVeNFSeXWebserviceSoap11 {
public:
    TRUVeNFSeXWebserviceEL(TRUVeDFe* AOwner, RUVeNFSeXConversao::TMetodo AMetodo, const QString& AURL)
        : TRUVeNFSeXWebserviceSoap11(AOwner, AMetodo, AURL), FpMetodoEL(AMetodo) {}

protected:
    const TTabelaCliente* Tabela() const override;
    QStringList SegredosDerivados() const override;

private:
    RUVeNFSeXConversao::TMetodo FpMetodoEL;
};

namespace providers {

class TRUVeNFSeProviderEL
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_EL, TNFSeR_EL, TRUVeNFSeXWebserviceEL> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The batch goes only inside a session of its own.
    void Emite() override;

    // The NFS-e kept for a note: the RPS sent (its "Rps" content) and the element the city returned.
    static QString MontarXmlNfse(const QString& ARps, const TRUVeXmlNode& ARetorno);

protected:
    QString AjustarPrefixoRps(const QString& ARps) override;
    void PrepararAbreSessao(TNFSeAbreSessaoResponse& Response) override;
    void TratarRetornoAbreSessao(TNFSeAbreSessaoResponse& Response) override;
    void PrepararFechaSessao(TNFSeFechaSessaoResponse& Response) override;
    void TratarRetornoFechaSessao(TNFSeFechaSessaoResponse& Response) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporNumero(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // The answer's messages read from their rows, then the answer parsed for what the operation gives; null
    // after an error naming what failed.
    std::unique_ptr<TRUVeXmlDocument> LerResposta(TNFSeWebserviceResponse& Response);
    // The note of that RPS number gets the composed NFS-e and is saved; false when the list has none.
    bool GuardarNota(TNotaFiscal* ANota, const TRUVeXmlNode& ARetorno);
    QString CnpjEmitente() const;
    // The note an answer returns (in "nfeRpsNotaFiscal" when ANaLista and the answer has it), read into the
    // response and, with AGuardar, kept in the note of its RPS.
    void LerNota(TNFSeWebserviceResponse& Response, bool ANaLista, bool AGuardar);
};

void registrarProvedorEL(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
