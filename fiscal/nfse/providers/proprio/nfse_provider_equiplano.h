#pragma once

// Equiplano: the city's "rps" document in a batch sent asynchronously, the batch situation and batch
// queries, the note by its RPS or its number and the cancellation. Every request is built as a document in
// the city's message namespace, signed, and goes escaped in "ser:xml" of its SOAP 1.1 operation with the
// layout version in "ser:nrVersaoXml"; every answer comes back escaped in "return". The notes are stored
// as one "compNfse" document holding the city's own elements and those of the RPS sent.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/pedido_proprio.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <functional>

namespace talvex::nfse {

class TEndereco;
namespace leiaute {
class Ganchos;
}

// One RPS as one "rps" element; a note with two services or more gives one "servico" per service.
class TNFSeW_Equiplano : public TNFSeWClass {
public:
    using TNFSeWClass::TNFSeWClass;
    bool GerarXml() override;

    // The service code as the city's item and sub-item: its digits as a number, the first digit (the first
    // two from 1000 on) the item and the next two the sub-item. False for a number below 10, which has no
    // sub-item.
    static bool DividirCodigo(const QString& ACodigo, int& AItem, int& ASubItem);

    // The hooks of the RPS's tree (campos_equiplano.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();

private:
    friend struct GanchosEquiplano;
    std::unique_ptr<TRUVeXmlNode> GerarTomador();
    std::unique_ptr<TRUVeXmlNode> GerarServicos();
    std::unique_ptr<TRUVeXmlNode> GerarServico(const QString& ACodigo, double AValor, double AAliquota,
                                               double ABase, double AIss, const QString& ADescricao);
    std::unique_ptr<TRUVeXmlNode> GerarIbsCbs();
};

// The RPS this writer writes, and the city's notes: "compNfse" and the entries of its lists (an "nfse"
// element holding the note), told apart by their elements.
class TNFSeR_Equiplano : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode);

private:
    void LerServicos(const TRUVeXmlNode* ANode);
    void LerCancelamento(const TRUVeXmlNode* ANode);
    // The address and contact elements of a party, then its city's name (and state, when none was read).
    void LerEndereco(const TRUVeXmlNode* ANode, TEndereco& AEndereco);
};

// Six operations, each its own body element and action, the message escaped in "ser:xml".
class TRUVeNFSeXWebserviceEquiplano : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderEquiplano
    : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_Equiplano, TNFSeR_Equiplano,
                                TRUVeNFSeXWebserviceEquiplano> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    // The stored form of a note: "compNfse" holding one "nfse" with the elements of the city's note
    // (`ANfse`) up to its RPS part, then those of the RPS the note was sent with (`ARps`). Built from the
    // parsed documents; raises when either is no XML or holds no such element.
    QString MontarCompNfse(const QString& ARps, const TRUVeXmlNode* ANfse) const;

protected:
    // The city's entity (Params "CodigoCidade"), a whole number, before anything is sent.
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    QString AjustarPrefixoRps(const QString& ARps) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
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
    // The situation and batch queries: the protocol when there is one, else the batch number.
    void PrepararConsultaDoLote(TNFSeWebserviceResponse& Response, const TDocElement& AElemento);
    // The requests' hooks (the city's entity) and frame: the root ARaiz in the message prefix and the
    // namespace of AElemento.
    pedido::Ganchos GanchosPedido() const;
    pedido::Moldura Moldura(const TDocElement& AElemento, const QString& ARaiz) const;

    // A note the city answers, kept on the note of its RPS in its stored form.
    respostaPropria::Ganchos GanchosResposta();

    QString FpCodigoCidade;
};

void registrarProvedorEquiplano(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
