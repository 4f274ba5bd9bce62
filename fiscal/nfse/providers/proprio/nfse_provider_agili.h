#pragma once

// Agili: an RPS of its own ("Rps" holding "InfDeclaracaoPrestacaoServico", sent as
// "DeclaracaoPrestacaoServico") in plain XML documents posted to one address per operation, the issuer's
// "ChaveDigital" and the city's CNPJ ("UnidadeGestora") in every request; batches and single RPS, the batch,
// RPS and number-range queries, cancellation and substitution. Its code tables are negative numbers.

#include "fiscal/nfse/nfse_provider_proprio.h"
#include "fiscal/nfse/nfse_reader.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/nfse_writer.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TEndereco;
class TNFSeWebserviceResponse;
namespace leiaute {
class Ganchos;
}

class TNFSeW_Agili : public TNFSeWClass {
public:
    explicit TNFSeW_Agili(IRUVeNFSeXProvider& AOwner);
    bool GerarXml() override;
    void DefinirConfiguracao() override;
    // The digits, as "99.9.9-9.99" when there are seven.
    static QString FormatarCnae(const QString& ACnae);

    QString FpAtividadeEconomica;
    int FpNrOcorrCodigoCnae = 1;
    int FpNrOcorrItemLei116 = 1;

    // The hooks of the declaration's tree (campos_agili.campos), for the writer and the reader alike.
    static const leiaute::Ganchos& Ganchos();
};

// An RPS or a returned note, told by the root element ("Nfse" a note), and the INI form.
class TNFSeR_Agili : public TNFSeRClass {
public:
    using TNFSeRClass::TNFSeRClass;
    bool LerXml() override;
    bool LerIni() override;

private:
    void LerNfse(const TRUVeXmlNode* ARaiz);
    void LerDeclaracao(const TRUVeXmlNode* ANode);
    void LerEndereco(const TRUVeXmlNode* ANode, TEndereco& AEndereco, bool APrestador);
    QString FpCodCNAE, FpCodLCServ;
};

// The request document alone, posted as "application/xml" to the operation's address.
class TRUVeNFSeXWebserviceAgili : public TRUVeNFSeXWebserviceNoSoap {
public:
    using TRUVeNFSeXWebserviceNoSoap::TRUVeNFSeXWebserviceNoSoap;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderAgili : public TProvedorMunicipal<TRUVeNFSeProviderProprio, TNFSeW_Agili, TNFSeR_Agili,
                                                         TRUVeNFSeXWebserviceAgili> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    // The range query is served at the address of the city's note query (".../ConsultarNfseFaixa"), not
    // at the batch's.
    std::unique_ptr<TRUVeNFSeXWebservice> InstanciarClienteWebservice(RUVeNFSeXConversao::TMetodo M) override;
    QString AjustarPrefixoRps(const QString& ARps) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                    TNFSeParamsResponse& Params) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;

private:
};

void registrarProvedorAgili(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
