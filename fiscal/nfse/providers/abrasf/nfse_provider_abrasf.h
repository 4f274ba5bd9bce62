#pragma once

// What the ABRASF 1 and ABRASF 2 families share, written once under both bases: the answers' date formats
// and how a date without offset is read, the Id attribute signing names, the reading of an answer's root
// with its messages, the substitution block of a returned note and the operations neither family offers
// (the link query, the token, events, distribution, parameters, the RPS sequence and the DANFSE).

#include "fiscal/dfe/conversao.h"
#include "fiscal/nfse/campos_abrasf_retorno.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "platform/xml/xml_document.h"

#include <functional>

namespace talvex::nfse::providers {

// The overrides of the operations both families offer: each operation's Preparar, GerarMsgDados and
// TratarRetorno steps, which each family's base writes its own way.
#define TALVEX_ABRASF_OPERACAO(Op, Resposta)                                                                 \
    void Preparar##Op(Resposta& Response) override;                                                          \
    void GerarMsgDados##Op(Resposta& Response, TNFSeParamsResponse& Params) override;                        \
    void TratarRetorno##Op(Resposta& Response) override;
#define TALVEX_ABRASF_OPERACOES                                                                              \
    TALVEX_ABRASF_OPERACAO(Emite, TNFSeEmiteResponse)                                                        \
    TALVEX_ABRASF_OPERACAO(ConsultaSituacao, TNFSeConsultaSituacaoResponse)                                  \
    TALVEX_ABRASF_OPERACAO(ConsultaLoteRps, TNFSeConsultaLoteRpsResponse)                                    \
    TALVEX_ABRASF_OPERACAO(ConsultaNFSeporRps, TNFSeConsultaNFSeporRpsResponse)                              \
    TALVEX_ABRASF_OPERACAO(ConsultaNFSe, TNFSeConsultaNFSeResponse)                                          \
    TALVEX_ABRASF_OPERACAO(CancelaNFSe, TNFSeCancelaNFSeResponse)                                            \
    TALVEX_ABRASF_OPERACAO(SubstituiNFSe, TNFSeSubstituiNFSeResponse)
// An operation neither family offers: refused before its message is built and while it is built.
#define TALVEX_ABRASF_RECUSADA(Op, Resposta)                                                                 \
    void Preparar##Op(Resposta&) override;                                                                   \
    void GerarMsgDados##Op(Resposta&, TNFSeParamsResponse&) override;                                        \
    void TratarRetorno##Op(Resposta&) override {}

class TRUVeNFSeProviderABRASF : public TRUVeNFSeXProvider {
public:
    using TRUVeNFSeXProvider::TRUVeNFSeXProvider;
    using No = const TRUVeXmlNode*;

    // The frame's defaults, the answers' date formats as the layouts write them and the ABRASF layout.
    void DefinirConfiguracao(TConfiguracoesNFSe& AConfiguracoes) override;
    void AlteraVersao(RUVeNFSeXConversao::TVersaoNFSe&) override {}
    bool SuportaVersao(RUVeNFSeXConversao::TVersaoNFSe) override { return true; }

    // How the dates of the answers are read: reception, emission of a returned NFS-e, cancellation.
    TRUVeTipoCampo FpFormatoDataRecebimento = TRUVeTipoCampo::tcDatHor;
    TRUVeTipoCampo FpFormatoDataEmissao = TRUVeTipoCampo::tcDatHor;
    TRUVeTipoCampo FpFormatoDataHora = TRUVeTipoCampo::tcDatHor;

protected:
    // A date of the family's answers (providers/abrasf/abrasf2_leitura.h), one without offset in the
    // city's zone: every provider of both families reads its answers' dates through it.
    QDateTime data(const TRUVeXmlNode* n, const char* nome, TRUVeTipoCampo tipo) const;
    QDateTime data(const TRUVeXmlNode* n, const talvex::nfse::campos::retorno::CampoRetorno& c,
                   TRUVeTipoCampo tipo) const {
        return data(n, c.tag, tipo);
    }

    // The Id attribute that signing names.
    QString AtributoId() const;
    // The city's identifier attribute (after a blank) holding AValor escaped; none when the city names no
    // identifier.
    QString AtributoIdentificador(const QString& AValor) const;
    // The CR LF, CR and LF of a text removed.
    static QString SemQuebras(const QString& ATexto);

    // The element's message lists into the response, as each family sorts them.
    virtual void LerMensagensRetorno(
        No ANode, TNFSeWebserviceResponse& Response,
        const QString& AListTag = QString::fromLatin1(campos::retorno::mensagens::ListaMensagemRetorno),
        const QString& AMessageTag =
            QString::fromLatin1(campos::retorno::mensagens::MensagemRetorno::nome)) = 0;
    // The answer's root to ALer, its messages read first: an empty answer is "X201", anything raised while
    // it is read "X999".
    void LerRetorno(TNFSeWebserviceResponse& Response, const std::function<void(No)>& ALer);
    // The substitution block of a returned note: the substituting note's number and "Nota Substituida".
    void LerSubstituicaoRetorno(No ANota, TNFSeWebserviceResponse& Response);
    // What every cancellation names: the note's number ("X108" without it) and the cancellation code
    // ("X109"); false after naming what is missing.
    static bool ConferirPedidoCancelamento(TNFSeCancelaNFSeResponse& Response);
    // The Id of the emitter's request to cancel the note ANumero.
    QString IdCancelamentoEmitente(const QString& ANumero);

    void PrepararConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse& Response) override;
    void GerarMsgDadosConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&, TNFSeParamsResponse&) override {}
    void TratarRetornoConsultaLinkNFSe(TNFSeConsultaLinkNFSeResponse&) override {}
    TALVEX_ABRASF_RECUSADA(GerarToken, TNFSeGerarTokenResponse)
    TALVEX_ABRASF_RECUSADA(EnviarEvento, TNFSeEnviarEventoResponse)
    TALVEX_ABRASF_RECUSADA(ConsultarEvento, TNFSeConsultarEventoResponse)
    TALVEX_ABRASF_RECUSADA(ConsultarDFe, TNFSeConsultarDFeResponse)
    TALVEX_ABRASF_RECUSADA(ConsultarParam, TNFSeConsultarParamResponse)
    TALVEX_ABRASF_RECUSADA(ConsultarSeqRps, TNFSeConsultarSeqRpsResponse)
    TALVEX_ABRASF_RECUSADA(ObterDANFSE, TNFSeObterDANFSEResponse)
};

} // namespace talvex::nfse::providers
