#pragma once

// NFEletronica: an ABRASF 1.00 batch built by the family, with the city's own service values, taker and
// payment condition, sent to a SOAP 1.1 service that takes a token pair (the issuer's access and
// authorisation keys) inside every body instead of a client certificate. Each operation answers with one
// result element holding XML, a number or a sentence; the sentences become the answer's errors. The NFS-e
// the service returns has a layout of its own ("NFSE").

#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/providers/abrasf1/nfse_provider_abrasf1.h"
#include "fiscal/nfse/providers/provedor_municipal.h"

namespace talvex::nfse {

class TNFSeW_NFEletronica : public TNFSeW_ABRASFv1 {
public:
    explicit TNFSeW_NFEletronica(IRUVeNFSeXProvider& AOwner);
    void DefinirConfiguracao() override;
    void MontarIdRps() override;
    No GerarServico() override;
    No GerarValores() override;
    No GerarTomador() override;
    No GerarIdentificacaoTomador() override;
    No GerarEnderecoTomador() override;
};

class TNFSeR_NFEletronica : public TNFSeR_ABRASFv1 {
public:
    using TNFSeR_ABRASFv1::TNFSeR_ABRASFv1;
    bool LerXml() override;
    // The family's INI form; a payment condition without "DataVencimento" has no due date.
    bool LerIni() override;
    RUVeNFSeXConversao::TtpXML IdentificarXmlNFSe(const QString& AArquivo) override;
    // Its own root tells the kind, as the text does.
    RUVeNFSeXConversao::TtpXML IdentificarNoNFSe(const TRUVeXmlNode* ANo) override {
        return TNFSeRClass::IdentificarNoNFSe(ANo);
    }
    // The city's "NFSE" document into the note.
    void LerXmlNfseNFEletronica(No ARaiz);
};

class TRUVeNFSeXWebserviceNFEletronica : public TRUVeNFSeXWebserviceSoap11 {
public:
    using TRUVeNFSeXWebserviceSoap11::TRUVeNFSeXWebserviceSoap11;

    QString Recepcionar(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSePorRps(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString ConsultarLinkNFSe(const QString& ACabecalho, const QString& AMSG) override;
    QString Cancelar(const QString& ACabecalho, const QString& AMSG) override;

    // "ws:token_nick" (the access key) and "ws:token_pass" (the authorisation key), each escaped as text.
    QString Token() const;

protected:
    const TTabelaCliente* Tabela() const override;

private:
    QString operacao(RUVeNFSeXConversao::TMetodo AMetodo, const QString& AMSG);
};

namespace providers {

class TRUVeNFSeProviderNFEletronica
    : public TProvedorMunicipal<TRUVeNFSeProviderABRASFv1, TNFSeW_NFEletronica, TNFSeR_NFEletronica,
                                TRUVeNFSeXWebserviceNFEletronica> {
public:
    using TProvedorMunicipal::TProvedorMunicipal;
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    QString MontarIdLote(const QString& ALote) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

private:
    // The text of the result element under the answer's root; a sentence (no markup) that `AErro` calls
    // an error becomes one error with empty code, the city's markup is read for its messages. False when
    // nothing could be read (the errors say why).
    bool LerResultado(TNFSeWebserviceResponse& Response, const char* AResultado,
                      const std::function<bool(const QString&)>& AErro, QString& ATexto);
    // An answer without the operation's result element: not the service's, so nothing was read.
    static void AdicionarSemResultado(TNFSeWebserviceResponse& Response, const char* AResultado);
    // The host the city's services stand on (the link answer must be on it).
    QString HostServico() const;
};

void registrarProvedorNFEletronica(RegistroProvedores& ARegistro);

} // namespace providers

} // namespace talvex::nfse
