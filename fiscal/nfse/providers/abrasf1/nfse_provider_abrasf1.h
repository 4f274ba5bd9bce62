#pragma once

// The base of the providers whose cities speak the ABRASF 1.00 messages: an RPS batch sent for
// asynchronous processing, the batch status and batch queries, the query of an NFS-e by its RPS, the NFS-e
// query by number or emission period, and the cancellation. Every other operation is refused. What a city
// changes is data set in its DefinirConfiguracao; the writer, the reader and the client stay with the
// municipal provider.

#include "fiscal/nfse/nfse_namespaces.h"
#include "fiscal/nfse/providers/abrasf/nfse_provider_abrasf.h"

#include <functional>

namespace talvex::nfse::providers {

// The message namespace of the ABRASF 1.00 layout: the family's, and the one its clients declare.
inline constexpr char kNameSpaceABRASF100[] = TALVEX_XMLNS_ABRASF_V1;

class TRUVeNFSeProviderABRASFv1 : public TRUVeNFSeProviderABRASF {
public:
    using TRUVeNFSeProviderABRASF::TRUVeNFSeProviderABRASF;

    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;

protected:
    TALVEX_ABRASF_OPERACOES

    // The note element of an answer to the query by RPS: the root's CompNfse, else its ComplNfse.
    virtual No NotaDaConsultaPorRps(No ARaiz);
    // The cancellation block of a returned NFS-e (its CompNfse, ComplNfse or tcCompNfse) into the response.
    virtual void LerConfirmacaoCancelamento(No ANode, TNFSeWebserviceResponse& Response);
    // The element's message list (the list tag, "ListaMensagemRetornoLote" or "Listamensagemretorno"; its
    // entries by the message tag or "tcMensagemRetorno") into Erros.
    void LerMensagensRetorno(
        No ANode, TNFSeWebserviceResponse& Response,
        const QString& AListTag = QString::fromLatin1(campos::retorno::mensagens::ListaMensagemRetorno),
        const QString& AMessageTag =
            QString::fromLatin1(campos::retorno::mensagens::MensagemRetorno::nome)) override;

    // Whether the city takes the emission in that mode ("X001" otherwise): the family only the batch.
    virtual bool AceitaModo(RUVeNFSeXConversao::TmodoEnvio AModo) const;
    // The method a kind of NFS-e query travels as: the range, services rendered and taken, by key; any other
    // kind the NFS-e query.
    static RUVeNFSeXConversao::TMetodo MetodoDaConsulta(RUVeNFSeXConversao::TtpConsulta ATipo);
    // t:Cnpj with the emitter's digits and t:InscricaoMunicipal when it has one: the issuer of the batch and
    // of every query.
    virtual QString BlocoEmitente(const QString& APrefixo2) const;
    // A query by protocol: "X101" without one, else the message's declarations and send element in P.
    bool PrepararPorProtocolo(TNFSeWebserviceResponse& Response, const QString& AProtocolo,
                              const TDocElement& AElemento, const QString& ATag, TNFSeParamsResponse& P);

protected:
    // The returned NFS-e of a ListaNfse (CompNfse, else ComplNfse, each or its tcCompNfse children), each
    // stored; "X202" without the list, "X203" without an NFS-e. True when any was stored.
    void LerListaNfse(No ARaiz, TNFSeWebserviceResponse& Response);
    // The returned notes of a ListaNfse (its CompNfse, else its ComplNfse): "X202" without the list, "X203"
    // when it holds none.
    TRUVeXmlNodeArray NotasDaListaNfse(No ALista, TNFSeWebserviceResponse& Response);
    // The CompNfse of the root's ListaNfse: "X202" without the list, "X203" when it holds none.
    std::vector<No> CompNfseDaListaNfse(No ARaiz, TNFSeWebserviceResponse& Response);
    // Each returned note into the note of its RPS (one of an RPS not in the list becomes a note of its
    // own), saved; every RPS number is read first, so that an answer that cannot be placed whole stores
    // nothing.
    void GravarNotasPorRps(const std::vector<No>& ACompNfse);
    bool ArmazenarNFSe(No ANfse, No AEnvolvente, TNFSeWebserviceResponse& Response);
    // The message of a query of the emitter: the send element with its declarations, the party block
    // first, then ACorpo.
    QString MensagemConsulta(const TNFSeParamsResponse& P, const QString& ACorpo) const;
};

} // namespace talvex::nfse::providers
