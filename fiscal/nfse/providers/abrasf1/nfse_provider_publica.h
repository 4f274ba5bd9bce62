#pragma once

// Publica: the ABRASF 1.00 messages in the system's message namespace (the city table's XMLNameSpace when it
// gives one), each operation an "ns2" element of the city's service namespace holding the message as CDATA
// in "XML", an empty SOAP action and no header. Notes are also generated one by one ("GerarNfseEnvio"
// holding the RPS itself); notes are queried by a range of 15-digit numbers; the cancellation carries a
// number whose first four digits are the year of issue. Every message is held to the system's package.

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

// The RPS with the city's groups: the service's place, NBS code and foreign trade; the service unit, the
// federal taxes and the immunity; the taker's address with its city name; the recipient, the property, the
// payment condition with every instalment and the building work.
class TNFSeW_Publica : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_Publica(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    No GerarServico() override;
    No GerarValores() override;
    No GerarEnderecoTomador() override;
    No GerarConstrucaoCivil() override;
    No GerarCondicaoPagamento() override;
    Nos GerarParcelas() override;
    No GerarDestinatario() override;
    No GerarDadosImovel() override;
};

// Reads back every group the writer adds, of an RPS or of a returned note.
class TNFSeR_Publica : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerIni() override;
    void LerInfNfse(No ANode) override;
    void LerServico(No ANode) override;
    void LerValores(No ANode) override;
    void LerTomador(No ANode) override;
    void LerConstrucaoCivil(No ANode) override;
    void LerCondicaoPagamento(No ANode) override;
    // The recipient and the property.
    void LerDestinatario(No ANode) override;

private:
    void LerImovelDaCidade(No ANode);
};

class TRUVeNFSeXWebservicePublica : public TRUVeNFSeXWebserviceSoap11 {
public:
    // The answer is what "return" holds, whichever name its message element has.
    template <class... A>
    explicit TRUVeNFSeXWebservicePublica(A&&... AArgs)
        : TRUVeNFSeXWebserviceSoap11(std::forward<A>(AArgs)...) {
        SetUseOuterXml(false);
    }
    // The cancellation goes with the XML declaration in front of it, inside the CDATA.
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

protected:
    const TTabelaCliente* Tabela() const override;
};

namespace providers {

class TRUVeNFSeProviderPublica : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_Publica,
                                                           TNFSeR_Publica, TRUVeNFSeXWebservicePublica> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    QString NaturezaOperacaoDescricao(RUVeNFSeXConversao::TnfseNaturezaOperacao t) override;

protected:
    void VerificarChavesRequeridas(TNFSeWebserviceResponse& Response) override;
    QString MontarIdCancelamento(const QString& ACnpj, const QString& AIm, const QString& ANumero) override;
    void ValidarMensagemSchema(TNFSeWebserviceResponse& Response,
                               RUVeNFSeXConversao::TMetodo AMetodo) override;
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
};

void registrarProvedorPublica(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
