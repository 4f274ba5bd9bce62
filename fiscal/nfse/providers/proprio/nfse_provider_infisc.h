#pragma once

// Infisc in its own layouts 1.00 and 1.01: the notes of a batch as "NFS-e" documents inside "envioLote",
// the batch, range and key queries and the cancellation as small messages carrying the issuer's CNPJ, each
// sent over SOAP 1.1 inside its operation's request element in the city's namespace. 1.01 signs the batch
// and the four requests. The answers' "motivos" are the city's messages.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

#include <QDateTime>
#include <functional>
#include <memory>
#include <vector>

namespace talvex::nfse {

class TItemServicoCollectionItem;
namespace leiaute {
class Ganchos;
}
class TEndereco;
class TContato;

// The "NFS-e" document of 1.00; the version field selects what 1.01 writes otherwise.
class TNFSeW_Infisc : public TNFSeWClass {
public:
    explicit TNFSeW_Infisc(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    // The names of the groups written and read through their trees (campos_infisc.campos).
    static const leiaute::Ganchos& Ganchos();

protected:
    RUVeNFSeXConversao::TVersaoNFSe FPVersao = RUVeNFSeXConversao::TVersaoNFSe::ve100;

private:
    using No = std::unique_ptr<TRUVeXmlNode>;
    bool v101() const { return FPVersao == RUVeNFSeXConversao::TVersaoNFSe::ve101; }
    No GerarIdentificacao();
    No GerarPrestador();
    No GerarEnderecoPrestador();
    No GerarTomador();
    std::vector<No> GerarListaDet();
    No GerarServico(const TItemServicoCollectionItem& AItem);
    No GerarISSST(const TItemServicoCollectionItem& AItem);
    No GerarTotal();
    No GerarRetencoes();
    No GerarISS();
    No GerarObservacoes();
    // The reference of the note: state code, CNPJ, model, series, number and numeric code.
    QString MontarRefNF() const;
    // An alert "#54" on the tag when the list reaches 1000 entries.
    void AlertarOcorrencias(int AQuantidade, const QString& ATag);

    double FPdTotBCISS = 0, FPdTotISS = 0;
};

class TNFSeW_Infisc101 : public TNFSeW_Infisc {
public:
    explicit TNFSeW_Infisc101(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
};

// Both layouts, the note directly or under a root's "NFS-e" child.
class TNFSeR_Infisc : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerXmlNfse(const TRUVeXmlNode* ANode);
    bool LerXmlRps(const TRUVeXmlNode* ANode) { return LerXmlNfse(ANode); }

private:
    using No = const TRUVeXmlNode*;
    void LerIdentificacao(No ANode);
    void LerPrestador(No ANode);
    void LerEndereco(No ANode, TEndereco& AEndereco, TContato& AContato);
    void LerTomador(No ANode);
    void LerListaDet(No ANode);
    void LerTotal(No ANode);
    void LerObservacoes(No ANode);
};

// Five operations, each message inside its request element in the city's namespace, no SOAP action.
class TRUVeNFSeXWebserviceInfisc : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderInfiscComum : public TRUVeNFSeProviderProprio {
public:
    using TRUVeNFSeProviderProprio::TRUVeNFSeProviderProprio;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

    QString SimNaoToStr(RUVeNFSeXConversao::TnfseSimNao t) override;
    RUVeNFSeXConversao::TnfseSimNao StrToSimNao(bool& ok, const QString& s) override;

    // The clock of the batch's "dhTrans".
    void SetRelogio(std::function<QDateTime()> ARelogio) { FRelogio = std::move(ARelogio); }

protected:
    QString AjustarPrefixoRps(const QString& ARps) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaNFSeporChave(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporChave(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    // The "mot" messages of ANode's "motivos" (or of ANode): alerts when ASituacao, the situation of the
    // answer or note they came with, is "100", errors otherwise.
    void LerMensagensRetorno(const TRUVeXmlNode* ANode, TNFSeWebserviceResponse& Response,
                             const QString& ASituacao);

    // The layout the city's range query follows.
    RUVeNFSeXConversao::TVersaoNFSe FVersaoLayout = RUVeNFSeXConversao::TVersaoNFSe::ve100;

private:
    // The answer's document; null, with the error given, when it is empty ("X201"), no XML or an HTML page
    // ("X999").
    std::unique_ptr<TRUVeXmlDocument> LerDocumento(TNFSeWebserviceResponse& Response);
    // The batch of an answer's root ("cLote", "dhRecbto", "sit"); false, with the error given, when the
    // answer is about another batch than the one asked.
    bool LerLote(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response);
    // The request's root (the version attribute, the city's namespace) holding the sender's CNPJ, the
    // values in order and then the already written part; empty, with the error given, when the issuer's
    // CNPJ is not configured.
    using ValoresPedido = std::vector<std::pair<QString, QString>>;
    QString Mensagem(TNFSeWebserviceResponse& Response, const char* ARaiz, const ValoresPedido& AValores,
                     const QString& AEscrito = QString());
    // The notes of a range or key answer stored, each in the note of its number or a new one; none when
    // one of them cannot be identified or lies outside the range asked.
    void TratarNotas(TNFSeConsultaNFSeResponse& Response);

    std::function<QDateTime()> FRelogio = [] { return QDateTime::currentDateTime(); };
};

class TRUVeNFSeProviderInfisc : public TProvedorMunicipal<TRUVeNFSeProviderInfiscComum, TNFSeW_Infisc,
                                                          TNFSeR_Infisc, TRUVeNFSeXWebserviceInfisc> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
};

// 1.01: the data version "1.1", the five messages signed on their root.
class TRUVeNFSeProviderInfisc101 : public TRUVeNFSeProviderInfisc {
public:
    using TRUVeNFSeProviderInfisc::TRUVeNFSeProviderInfisc;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    std::unique_ptr<TNFSeWClass> InstanciarGravadorXml(TNFSe&) override {
        return std::make_unique<TNFSeW_Infisc101>(*this);
    }
};

void registrarProvedorInfiscProprio(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
