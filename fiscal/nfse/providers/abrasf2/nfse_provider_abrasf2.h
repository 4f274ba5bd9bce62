#pragma once

// The base of the providers whose cities speak the ABRASF 2.0x messages (layouts 2.00 to 2.04): emission
// as an asynchronous batch, a synchronous batch or one RPS, the batch and RPS queries, the page-wise NFS-e
// queries (range, services rendered, services taken), cancellation and substitution, and the sorting of the
// city's messages into errors and alerts. What a city changes is data set in its DefinirConfiguracao
// (elements, namespaces, prefixes, signing switches, schemas, date types); the writer, the reader and the
// client stay with the municipal provider.

#include "fiscal/nfse/providers/abrasf/nfse_provider_abrasf.h"

#include <functional>

namespace talvex::nfse::providers {

class TRUVeNFSeProviderABRASFv2 : public TRUVeNFSeProviderABRASF {
public:
    using TRUVeNFSeProviderABRASF::TRUVeNFSeProviderABRASF;

    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    // The schema folder of the provider at the layout version it speaks (VersaoDados), which a provider of
    // one class keeps whatever version the city table names: <schemas>/<provider>/<version>/.
    QString GetSchemaPath() override;

protected:
    // For a city that signs the queries its package describes unsigned (batch, RPS, range, services rendered
    // and taken): such a query checked with the signature that closes its root taken off (the message sent
    // keeps it); any other message checked as it is.
    void ValidarConsultaSemAssinatura(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo);
    // The message checked as AAjuste makes it (the message sent stays as it is).
    void ValidarAjustada(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo,
                         const std::function<QString(const QString&)>& AAjuste);
    // The message checked without its first element of that local name (the message sent keeps it); a
    // message that cannot be read is "X999".
    void ValidarSemElemento(TNFSeWebserviceResponse& Response, RUVeNFSeXConversao::TMetodo AMetodo,
                            const QString& AElemento);
    // The query's message without the signature that closes its root; any other message as it is.
    static QString SemAssinaturaDaConsulta(const QString& AMensagem, RUVeNFSeXConversao::TMetodo AMetodo);

protected:
    TALVEX_ABRASF_OPERACOES
    // What the batch query needs before it is built (the protocol; a city may ask for another value);
    // false after naming what is missing.
    virtual bool ConferirConsultaLote(TNFSeConsultaLoteRpsResponse& Response);
    void AssinarConsultaNFSe(TNFSeConsultaNFSeResponse& Response) override;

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
    void LerMensagensRetorno(
        No ANode, TNFSeWebserviceResponse& Response,
        const QString& AListTag = QString::fromLatin1(campos::retorno::mensagens::ListaMensagemRetorno),
        const QString& AMessageTag =
            QString::fromLatin1(campos::retorno::mensagens::MensagemRetorno::nome)) override;

    // A service the city does not offer (ConfigGeral.ServicosDisponibilizados, which every Preparar of the
    // family consults) is refused before anything is built, naming it ("X001"); false then.
    static bool ServicoOferecido(TNFSeWebserviceResponse& Response, bool AOferecido, const QString& AServico);

    // t:CpfCnpj and t:InscricaoMunicipal of a party.
    static QString BlocoParte(const QString& ADocumento, const QString& AInscricao, const QString& APrefixo2);
    QString BlocoEmitente(const QString& APrefixo2) const;
    // The cancellation request written as text for the configured city, whatever the cancellation data
    // name: the issuer's block and AAposEmitente, InfPedidoCancelamento with its Id alone, Pedido under
    // APrefixoPedido.
    QString CancelamentoNaCidade(TNFSeCancelaNFSeResponse& Response, const TNFSeParamsResponse& P,
                                 const QString& APrefixoPedido, const QString& AAposEmitente = {}) const;

protected:
    // The CompNfse of a ListaNfse, its messages read first (unless it is the root, read already): a missing
    // list is "X202", an empty one "X203".
    TRUVeXmlNodeArray CompNfseDaLista(No ALista, TNFSeWebserviceResponse& Response,
                                      bool ALerMensagens = true);
    void LerMensagens(No ALista, TNFSeWebserviceResponse& Response, const QString& AMessageTag);
    // The element's "ListaMensagemAlertaRetorno" (its AMessageTag items, else the list as one) into Alertas,
    // each with a text.
    void LerAlertas(No ANode, TNFSeWebserviceResponse& Response, const QString& AMessageTag);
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
    // The page-wise query being written.
    enum class TConsultaPaginada { cpFaixa, cpPrestado, cpTomado };
    // The message of a page-wise query: its sending element (prefix and namespace of the parameters), the
    // issuer's block, the criteria the Preparar step wrote (Params.Xml) and the page. Every city of the
    // family writes its three queries through it; a city changes the sending element, the issuer's block
    // or, when its message has another form, the whole message.
    virtual void MensagemPaginada(TNFSeConsultaNFSeResponse& Response, TNFSeParamsResponse& Params,
                                  TConsultaPaginada AConsulta);
    // "ConsultarNfseFaixaEnvio", "ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoTomadoEnvio".
    virtual QString EnvioPaginado(TConsultaPaginada AConsulta) const;
    // The issuer as Prestador (as Consulente in the services-taken query); written before the criteria, so a
    // city may still change them.
    virtual QString EmissorPaginado(TNFSeParamsResponse& Params, TConsultaPaginada AConsulta);
    // The stored NFS-e of a substitution answer's block; its number, or empty.
    QString ArmazenarNFSeSubstituicao(No ABloco, TNFSeSubstituiNFSeResponse& Response);
};

} // namespace talvex::nfse::providers
