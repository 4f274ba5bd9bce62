#pragma once

// The base of the providers whose cities speak the ABRASF 2.0x messages (layouts 2.00 to 2.04): emission
// as an asynchronous batch, a synchronous batch or one RPS, the batch and RPS queries, the page-wise NFS-e
// queries (range, services rendered, services taken), cancellation and substitution, and the sorting of the
// city's messages into errors and alerts. What a city changes is data set in its DefinirConfiguracao
// (elements, namespaces, prefixes, signing switches, schemas, date types); the writer, the reader and the
// client stay with the municipal provider.

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "platform/xml/xml_document.h"

#include <functional>

namespace talvex::nfse::providers {

class TRUVeNFSeProviderABRASFv2 : public TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;
    using No = const TRUVeXmlNode*;

    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe&) override {}
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe) override { return true; }
    // The schema folder of the provider at the layout version it speaks (VersaoDados), which a provider of
    // one class keeps whatever version the city table names: <schemas>/<provider>/<version>/.
    QString GetSchemaPath() override;

    // How the dates of the answers are read: reception, emission of a returned NFS-e, cancellation.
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
    // For a city that signs the queries its package describes unsigned (batch, RPS, range, services rendered
    // and taken): such a query checked with the signature that closes its root taken off (the message sent
    // keeps it); any other message checked as it is.
    void ValidarConsultaSemAssinatura(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo);
    // The message checked as AAjuste makes it (the message sent stays as it is).
    void ValidarAjustada(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo,
                         const std::function<QString(const QString&)>& AAjuste);
    // The query's message without the signature that closes its root; any other message as it is.
    static QString SemAssinaturaDaConsulta(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo);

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
    void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;
    void TratarRetornoConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;

    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void GerarMsgDadosConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&, TNFSeParamsResponse&) override {}
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) override {}

    void PrepararCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;
    void GerarMsgDadosCancelaNFSe(TNFSeCancelaNFSeResponse& Response, TNFSeParamsResponse& Params) override;
    void TratarRetornoCancelaNFSe(TNFSeCancelaNFSeResponse& Response) override;

    void PrepararSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;
    void GerarMsgDadosSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response,
                                    TNFSeParamsResponse& Params) override;
    void TratarRetornoSubstituiNFSe(TNFSeSubstituiNFSeResponse& Response) override;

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

    // The cancellation block of a returned CompNfse into the response.
    virtual void LerConfirmacaoCancelamento(No ACompNfse, TNFSeWebserviceResponse& Response);
    // The Nfse of a returned CompNfse, which the queries store (a city may wrap it once more).
    virtual No NfseDoCompNfse(No ACompNfse);

    virtual void PrepararConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response);
    virtual void GerarMsgDadosConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response,
                                                   TNFSeParamsResponse& Params);
    virtual void AssinarConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response);
    virtual void TratarRetornoConsultaNFSeporFaixa(TNFSeConsultaNFSeResponse& Response);
    virtual void PrepararConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response);
    virtual void GerarMsgDadosConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response,
                                                          TNFSeParamsResponse& Params);
    virtual void AssinarConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response);
    virtual void TratarRetornoConsultaNFSeServicoPrestado(TNFSeConsultaNFSeResponse& Response);
    virtual void PrepararConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response);
    virtual void GerarMsgDadosConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response,
                                                        TNFSeParamsResponse& Params);
    virtual void AssinarConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response);
    virtual void TratarRetornoConsultaNFSeServicoTomado(TNFSeConsultaNFSeResponse& Response);

    // A returned message with a text or a correction: an alert when its code holds "L000", else an error.
    virtual bool MensagemEhAlerta(const QString& ACodigo, const QString& AMensagem, const QString& ACorrecao);
    virtual bool MensagemEhErro(const QString& ACodigo, const QString& AMensagem, const QString& ACorrecao);
    // The element's message lists (the list tag, "ListaMensagemRetornoLote", "ListaMensagemAlertaRetorno")
    // into Erros and Alertas.
    virtual void LerMensagensRetorno(
        No ANode, TNFSeWebserviceResponse& Response,
        const QString& AListTag = QString::fromLatin1(campos::retorno::mensagens::ListaMensagemRetorno),
        const QString& AMessageTag = QString::fromLatin1(campos::retorno::mensagens::MensagemRetorno::nome));

    // A service the city does not offer (ConfigGeral.ServicosDisponibilizados, which every Preparar of the
    // family consults) is refused before anything is built, naming it ("X001"); false then.
    static bool ServicoOferecido(TNFSeWebserviceResponse& Response, bool AOferecido, const QString& AServico);

    // The Id attribute that signing names.
    QString AtributoId() const;
    // t:CpfCnpj and t:InscricaoMunicipal of a party.
    static QString BlocoParte(const QString& ADocumento, const QString& AInscricao, const QString& APrefixo2);
    QString BlocoEmitente(const QString& APrefixo2) const;
    // The CR LF, CR and LF of a text removed.
    static QString SemQuebras(const QString& ATexto);

protected:
    // The answer's root to ALer: an empty answer is "X201", anything raised while it is read "X999".
    void LerRetorno(TNFSeWebserviceResponse& Response, const std::function<void(No)>& ALer);
    // The CompNfse of a ListaNfse, its messages read first (unless it is the root, read already): a missing
    // list is "X202", an empty one "X203".
    TRUVeXmlNodeArray CompNfseDaLista(No ALista, TNFSeWebserviceResponse& Response,
                                      bool ALerMensagens = true);
    void LerMensagens(No ALista, TNFSeWebserviceResponse& Response, const QString& AMessageTag);
    // A returned NFS-e into its note and a summary; false when it cannot be placed. The batch query also
    // takes the RPS identification that stands in InfNfse itself.
    bool ArmazenarNFSe(No ANfse, No ACompNfse, TNFSeWebserviceResponse& Response, bool AIdentificacaoPropria);
    // A note of the emission answer (its NFS-e number, code and date already in the response) into the note
    // of its RPS, else of its number, and a summary.
    void ArmazenarNFSeEmitida(No ACompNfse, const QString& ANumRps, const QString& ASerieRps,
                              TNFSeEmiteResponse& Response);
    bool ArmazenarNFSeRetornada(No ANfse, No ACompNfse, TNFSeWebserviceResponse& Response) {
        return ArmazenarNFSe(ANfse, ACompNfse, Response, true);
    }
    bool ArmazenarNFSeConsultada(No ANfse, No ACompNfse, TNFSeWebserviceResponse& Response) {
        return ArmazenarNFSe(ANfse, ACompNfse, Response, false);
    }
    void LerSubstituicaoRetorno(No ACompNfse, TNFSeWebserviceResponse& Response);
    // The cancelled note of a cancellation answer (its NfseCancelamento, confirmation element named
    // AConfirmacao): missing, "X210"; without its confirmation, "X204"; else the time and the request read.
    void LerNfseCancelamento(No ACancelamento, const char* AConfirmacao, TNFSeCancelaNFSeResponse& Response);
    // The page-wise query a kind goes to, one hook of each; a period goes to services rendered; other kinds
    // are "X001".
    using Gancho = void (TRUVeNFSeProviderABRASFv2::*)(TNFSeConsultaNFSeResponse&);
    void Despachar(TNFSeConsultaNFSeResponse& Response, Gancho AFaixa, Gancho APrestado, Gancho ATomado);
    // The three page-wise answers, which differ in the list they demand.
    void TratarRetornoPaginado(TNFSeConsultaNFSeResponse& Response, bool AExigeLista);
    // The services queries' content; the taken one also names the provider.
    void PrepararConsultaServicos(TNFSeConsultaNFSeResponse& Response, const TDocElement& AElemento,
                                  bool ATomado);
    void GerarMsgDadosConsultaServicos(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params,
                                       const QString& AEnvio, const QString& AEmissor);
    // The stored NFS-e of a substitution answer's block; its number, or empty.
    QString ArmazenarNFSeSubstituicao(No ABloco, TNFSeSubstituiNFSeResponse& Response);
};

} // namespace talvex::nfse::providers
