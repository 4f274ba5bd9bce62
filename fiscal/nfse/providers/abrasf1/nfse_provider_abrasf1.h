#pragma once

// The base of the providers whose cities speak the ABRASF 1.00 messages: an RPS batch sent for
// asynchronous processing, the batch status and batch queries, the query of an NFS-e by its RPS, the NFS-e
// query by number or emission period, and the cancellation. Every other operation is refused. What a city
// changes is data set in its DefinirConfiguracao; the writer, the reader and the client stay with the
// municipal provider.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "platform/xml/xml_document.h"

#include <functional>

namespace talvex::nfse::providers {

// The message namespace of the ABRASF 1.00 layout: the family's, and the one its clients declare.
inline constexpr char kNameSpaceABRASF100[] = "http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd";

class TRUVeNFSeProviderABRASFv1 : public TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;
    using No = const TRUVeXmlNode*;

    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe&) override {}
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe) override { return true; }

    TRUVeTipoCampo FpFormatoDataRecebimento = TRUVeTipoCampo::tcDatHor;
    TRUVeTipoCampo FpFormatoDataEmissao = TRUVeTipoCampo::tcDatHor;
    TRUVeTipoCampo FpFormatoDataHora = TRUVeTipoCampo::tcDatHor;

protected:
    // A date of the family's answers (providers/abrasf/abrasf2_leitura.h), one without offset in the
    // city's zone: every provider of the family reads its answers' dates through it.
    QDateTime data(const TRUVeXmlNode* n, const char* nome, TRUVeTipoCampo tipo) const;
    QDateTime data(const TRUVeXmlNode* n, const talvex::nfse::campos::retorno::CampoRetorno& c,
                   TRUVeTipoCampo tipo) const {
        return data(n, c.tag, tipo);
    }

protected:
    void PrepararEmite(TNFSeEmiteResponse& Response) override;
    void GerarMsgDadosEmite(TNFSeEmiteResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoEmite(TNFSeEmiteResponse& Response) override;

    void PrepararConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;
    void GerarMsgDadosConsultaSituacao(TNFSeConsultaSituacaoResponse& Response,
                                       TNFSeParamsResponse& Params) override;
    void TratarRetornoConsultaSituacao(TNFSeConsultaSituacaoResponse& Response) override;

    void PrepararConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;
    void GerarMsgDadosConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response,
                                      TNFSeParamsResponse& Params) override;
    void TratarRetornoConsultaLoteRps(TNFSeConsultaLoteRpsResponse& Response) override;

    void PrepararConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;
    void GerarMsgDadosConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response,
                                         TNFSeParamsResponse& Params) override;
    void TratarRetornoConsultaNFSeporRps(TNFSeConsultaNFSeporRpsResponse& Response) override;

    void PrepararConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void GerarMsgDadosConsultaNFSe(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;

    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                    TNFSeParamsResponse& Params) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;

    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void GerarMsgDadosConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&, TNFSeParamsResponse&) override {}
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) override {}
    void PrepararGerarToken(TNFSeGerarTokenResponse&) override;
    void GerarMsgDadosGerarToken(TNFSeGerarTokenResponse&, TNFSeParamsResponse&) override;
    void TratarRetornoGerarToken(TNFSeGerarTokenResponse&) override {}
    void PrepararEnviarEvento(TNFSeEnviarEventoResponse&) override;
    void GerarMsgDadosEnviarEvento(TNFSeEnviarEventoResponse&, TNFSeParamsResponse&) override;
    void TratarRetornoEnviarEvento(TNFSeEnviarEventoResponse&) override {}
    void PrepararConsultarEvento(TNFSeConsultarEventoResponse&) override;
    void GerarMsgDadosConsultarEvento(TNFSeConsultarEventoResponse&, TNFSeParamsResponse&) override;
    void TratarRetornoConsultarEvento(TNFSeConsultarEventoResponse&) override {}
    void PrepararConsultarDFe(TNFSeConsultarDFeResponse&) override;
    void GerarMsgDadosConsultarDFe(TNFSeConsultarDFeResponse&, TNFSeParamsResponse&) override;
    void TratarRetornoConsultarDFe(TNFSeConsultarDFeResponse&) override {}
    void PrepararConsultarParam(TNFSeConsultarParamResponse&) override;
    void GerarMsgDadosConsultarParam(TNFSeConsultarParamResponse&, TNFSeParamsResponse&) override;
    void TratarRetornoConsultarParam(TNFSeConsultarParamResponse&) override {}
    void PrepararConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) override;
    void GerarMsgDadosConsultarSeqRps(TNFSeConsultarSeqRpsResponse&, TNFSeParamsResponse&) override;
    void TratarRetornoConsultarSeqRps(TNFSeConsultarSeqRpsResponse&) override {}
    void PrepararObterDANFSE(TNFSeObterDANFSEResponse&) override;
    void GerarMsgDadosObterDANFSE(TNFSeObterDANFSEResponse&, TNFSeParamsResponse&) override;
    void TratarRetornoObterDANFSE(TNFSeObterDANFSEResponse&) override {}

    // The note element of an answer to the query by RPS: the root's CompNfse, else its ComplNfse.
    virtual No NotaDaConsultaPorRps(No ARaiz);
    // The cancellation block of a returned NFS-e (its CompNfse, ComplNfse or tcCompNfse) into the response.
    virtual void LerConfirmacaoCancelamento(No ANode, TNFSeWebserviceResponse& Response);
    // The element's message list (the list tag, "ListaMensagemRetornoLote" or "Listamensagemretorno"; its
    // entries by the message tag or "tcMensagemRetorno") into Erros.
    virtual void LerMensagensRetorno(
        No ANode, TNFSeWebserviceResponse& Response,
        const QString& AListTag = QString::fromLatin1(campos::retorno::mensagens::ListaMensagemRetorno),
        const QString& AMessageTag = QString::fromLatin1(campos::retorno::mensagens::MensagemRetorno::nome));

    // t:Cnpj with the emitter's digits and t:InscricaoMunicipal when it has one.
    QString BlocoEmitente(const QString& APrefixo2) const;
    static QString SemQuebras(const QString& ATexto);
    QString AtributoId() const;
    // A query by protocol: "X101" without one, else the message's declarations and send element in P.
    bool PrepararPorProtocolo(TNFSeWebserviceResponse& Response, const QString& AProtocolo,
                              const TDocElement& AElemento, const QString& ATag, TNFSeParamsResponse& P);

protected:
    // The answer's root to ALer: an empty answer is "X201", anything raised while it is read "X999".
    void LerRetorno(TNFSeWebserviceResponse& Response, const std::function<void(No)>& ALer);
    // The returned NFS-e of a ListaNfse (CompNfse, else ComplNfse, each or its tcCompNfse children), each
    // stored; "X202" without the list, "X203" without an NFS-e. True when any was stored.
    void LerListaNfse(No ARaiz, TNFSeWebserviceResponse& Response);
    bool ArmazenarNFSe(No ANfse, No AEnvolvente, TNFSeWebserviceResponse& Response);
    void LerSubstituicaoRetorno(No ANode, TNFSeWebserviceResponse& Response);
    // The message of a query of the emitter: the send element with its declarations, the party block
    // first, then ACorpo.
    QString MensagemConsulta(const TNFSeParamsResponse& P, const QString& ACorpo) const;
};

} // namespace talvex::nfse::providers
