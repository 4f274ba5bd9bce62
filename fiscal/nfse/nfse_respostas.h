#pragma once

// The outcome of each NFS-e operation: what was sent and received, the values the provider read from the
// answer, and the lists of errors, alerts and summaries; the component keeps one per operation in
// TWebServices for its whole life. Clear leaves nothing of a former call (a second call must not show or
// send the first one's link, status, codes, file or event); the application fills the request records after
// it. A field a derived response shares with the base is the base's one value.

#include "components/ruve_object_list.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_requisicoes.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

namespace talvex::nfse {

class TNFSeEventoCollectionItem {
public:
    QString Codigo, Descricao, Correcao;
};
class TNFSeEventoCollection : public TNFSeCollection<TNFSeEventoCollectionItem> {};

class TNFSeResumoCollectionItem {
public:
    QString NumeroNota, CodigoVerificacao, NumeroRps, SerieRps, Situacao, DescSituacao, Link, LinkVerificacao,
        Protocolo, SerieNota;
    QDateTime Data;
    int NSU = 0;
    QString ChaveDFe, TipoDoc, TipoEvento, idNota, idRps, NomeArq;
    int nSeqEvento = 0;
    QString idEvento;
    RUVeNFSeXConversao::TtpEvento tpEvento = RUVeNFSeXConversao::TtpEvento::teCancelamento;
    QString XmlRetorno;
};
class TNFSeResumoCollection : public TNFSeCollection<TNFSeResumoCollectionItem> {};

class TNotasCanceladasCollectionItem {
public:
    QString NumeroNota, CodigoVerficacao, InscricaoMunicipalPrestador;
};
class TNotasCanceladasCollection : public TNFSeCollection<TNotasCanceladasCollectionItem> {};

class TNFSeCancelamento {
public:
    QDateTime DataHora;
    QString Motivo;
    bool Cancelada() const { return DataHora.isValid() && !Motivo.trimmed().isEmpty(); }
};

class TRetCancelamento {
public:
    QString NumeroLote, Situacao;
    QDateTime DataHora;
    QString MsgCanc, Sucesso, Link, NumeroNota;
    TPedidoCancelamento& Pedido() { return FPedido; }
    TNotasCanceladasCollection& NotasCanceladas() { return FNotasCanceladas; }

private:
    TPedidoCancelamento FPedido;
    TNotasCanceladasCollection FNotasCanceladas;
};

// What a provider fills while it builds a message.
class TNFSeParamsResponse {
public:
    void Clear() { *this = TNFSeParamsResponse(); }
    QString Xml, TagEnvio, Prefixo, Prefixo2, NameSpace, NameSpace2, IdAttr, Versao, Serie, Motivo,
        CodigoVerificacao;
};

class TNFSeWebserviceResponse {
public:
    TNFSeWebserviceResponse() = default;
    virtual ~TNFSeWebserviceResponse() = default;
    TNFSeWebserviceResponse(const TNFSeWebserviceResponse&) = delete;
    TNFSeWebserviceResponse& operator=(const TNFSeWebserviceResponse&) = delete;

    virtual void Clear();

    QString Situacao, DescSituacao, NumeroLote;
    bool Sucesso = false;
    QString NumeroNota, SerieNota;
    QDateTime Data, DataCanc;
    bool SucessoCanc = false;
    QString idNota, idRps, Link, LinkVerificacao;
    int Status = 0;
    QString Protocolo, NumeroRps, SerieRps, CodigoVerificacao, idEvento;
    RUVeNFSeXConversao::TtpEvento tpEvento = RUVeNFSeXConversao::TtpEvento::teCancelamento;
    int nSeqEvento = 0;
    QString NumNotaSubstituidora, PathNome;
    TNFSeEventoCollection& Alertas() { return FAlertas; }
    TNFSeEventoCollection& Erros() { return FErros; }
    TNFSeResumoCollection& Resumos() { return FResumos; }
    QString EnvelopeEnvio, EnvelopeRetorno, ArquivoEnvio, ArquivoRetorno, HtmlRetorno;
    // Two names of the operation's message and of the extracted answer.
    QString& XmlEnvio() { return ArquivoEnvio; }
    QString& XmlRetorno() { return ArquivoRetorno; }

private:
    TNFSeEventoCollection FAlertas, FErros;
    TNFSeResumoCollection FResumos;
};

class TNFSeEmiteResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    int MaxRps = 0, MinRps = 0;
    RUVeNFSeXConversao::TmodoEnvio ModoEnvio = RUVeNFSeXConversao::TmodoEnvio::meAutomatico;
    QString ChaveNotaNacional, NomeArq;
};

class TNFSeConsultaSituacaoResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
};

class TNFSeConsultaLoteRpsResponse : public TNFSeWebserviceResponse {};

class TNFSeConsultaNFSeporRpsResponse : public TNFSeWebserviceResponse {
public:
    TNFSeConsultaNFSeporRpsResponse() { Clear(); }
    void Clear() override;
    QString TipoRps, CNPJCPFTomador;
    TNFSeCancelamento& Cancelamento() { return *FCancelamento; }
    TInfConsultaNFSe& InfConsultaNFSe() { return *FInfConsultaNFSe; }

private:
    std::unique_ptr<TNFSeCancelamento> FCancelamento;
    std::unique_ptr<TInfConsultaNFSe> FInfConsultaNFSe;
};

class TNFSeConsultaNFSeResponse : public TNFSeWebserviceResponse {
public:
    TNFSeConsultaNFSeResponse() { Clear(); }
    void Clear() override;
    RUVeNFSeXConversao::TMetodo Metodo = RUVeNFSeXConversao::TMetodo::tmConsultarNFSe;
    TInfConsultaNFSe& InfConsultaNFSe() { return *FInfConsultaNFSe; }

private:
    std::unique_ptr<TInfConsultaNFSe> FInfConsultaNFSe;
};

class TNFSeConsultaLinkNFSeResponse : public TNFSeWebserviceResponse {
public:
    TNFSeConsultaLinkNFSeResponse() { Clear(); }
    void Clear() override;
    RUVeNFSeXConversao::TMetodo Metodo = RUVeNFSeXConversao::TMetodo::tmConsultarLinkNFSe;
    TInfConsultaLinkNFSe& InfConsultaLinkNFSe() { return *FInfConsultaLinkNFSe; }

private:
    std::unique_ptr<TInfConsultaLinkNFSe> FInfConsultaLinkNFSe;
};

class TNFSeCancelaNFSeResponse : public TNFSeWebserviceResponse {
public:
    TNFSeCancelaNFSeResponse() { TNFSeCancelaNFSeResponse::Clear(); }
    void Clear() override;
    TInfCancelamento& InfCancelamento() { return *FInfCancelamento; }
    TRetCancelamento& RetCancelamento() { return *FRetCancelamento; }

private:
    std::unique_ptr<TInfCancelamento> FInfCancelamento;
    std::unique_ptr<TRetCancelamento> FRetCancelamento;
};

class TNFSeSubstituiNFSeResponse : public TNFSeCancelaNFSeResponse {
public:
    void Clear() override;
    QString TipoRps, PedCanc, NumNotaSubstituida;
};

class TNFSeGerarTokenResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    QString Token;
    QDateTime DataExpiracao;
};

// Why the token of a GerarToken answer cannot authenticate a request (none obtained, or past its expiry),
// in Portuguese; empty when it can.
QString TokenInvalido(const TNFSeGerarTokenResponse* AResposta);
// A token a city answers as plain text, taken only in a token's form: one line of printable ASCII without
// markup, at most 4096 characters, blanks inside only with AComEspacos (a scheme before the value); the
// text trimmed, or empty when it is not one, so that a web page never becomes a credential.
QString TokenEmTexto(const QString& ATexto, bool AComEspacos);

class TNFSeAbreSessaoResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    QString HashIdent;
};

class TNFSeFechaSessaoResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    QString HashIdent;
};

class TNFSeEnviarEventoResponse : public TNFSeWebserviceResponse {
public:
    TNFSeEnviarEventoResponse() : FInfEvento(std::make_unique<TInfEvento>()) {}
    void Clear() override;
    QString Token;
    QDateTime DataExpiracao;
    TInfEvento& InfEvento() { return *FInfEvento; }

private:
    std::unique_ptr<TInfEvento> FInfEvento;
};

class TNFSeConsultarEventoResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    QString ChaveNFSe;
};

class TNFSeConsultarDFeResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    int NSU = 0;
    QString ChaveNFSe, Cnpj;
};

class TNFSeConsultarParamResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    RUVeNFSeXConversao::TParamMunic tpParamMunic = RUVeNFSeXConversao::TParamMunic(0);
    int CodigoMunicipio = 0;
    QString CodigoServico;
    QDateTime Competencia;
    QString NumeroBeneficio;
    QStringList Parametros;
};

class TNFSeConsultarSeqRpsResponse : public TNFSeWebserviceResponse {
public:
    void Clear() override;
    QString CodCid, IMPrestador, CPFCNPJRemetente;
    int NroUltimoRps = 0;
};

class TNFSeObterDANFSEResponse : public TNFSeWebserviceResponse {
public:
    TNFSeObterDANFSEResponse() { Clear(); }
    void Clear() override;
    RUVeNFSeXConversao::TMetodo Metodo = RUVeNFSeXConversao::TMetodo::tmObterDANFSE;
    QString ChaveNFSe;
};

// One response per operation, for the component's whole life.
class TWebServices {
public:
    TNFSeEmiteResponse& Gerar() { return FGerar; }
    TNFSeEmiteResponse& Emite() { return FEmite; }
    TNFSeConsultaSituacaoResponse& ConsultaSituacao() { return FConsultaSituacao; }
    TNFSeConsultaLoteRpsResponse& ConsultaLoteRps() { return FConsultaLoteRps; }
    TNFSeConsultaNFSeporRpsResponse& ConsultaNFSeporRps() { return FConsultaNFSeporRps; }
    TNFSeConsultaNFSeResponse& ConsultaNFSe() { return FConsultaNFSe; }
    TNFSeConsultaLinkNFSeResponse& ConsultaLinkNFSe() { return FConsultaLinkNFSe; }
    TNFSeCancelaNFSeResponse& CancelaNFSe() { return FCancelaNFSe; }
    TNFSeSubstituiNFSeResponse& SubstituiNFSe() { return FSubstituiNFSe; }
    TNFSeGerarTokenResponse& GerarToken() { return FGerarToken; }
    TNFSeEnviarEventoResponse& EnviarEvento() { return FEnviarEvento; }
    TNFSeConsultarEventoResponse& ConsultarEvento() { return FConsultarEvento; }
    TNFSeConsultarDFeResponse& ConsultarDFe() { return FConsultarDFe; }
    TNFSeConsultarParamResponse& ConsultarParam() { return FConsultarParam; }
    TNFSeConsultarSeqRpsResponse& ConsultarSeqRps() { return FConsultarSeqRps; }
    TNFSeObterDANFSEResponse& ObterDANFSE() { return FObterDANFSE; }
    // The login session an operation runs in (its hash lives only while the operation does).
    TNFSeAbreSessaoResponse& AbreSessao() { return FAbreSessao; }
    TNFSeFechaSessaoResponse& FechaSessao() { return FFechaSessao; }

private:
    TNFSeEmiteResponse FGerar, FEmite;
    TNFSeConsultaSituacaoResponse FConsultaSituacao;
    TNFSeConsultaLoteRpsResponse FConsultaLoteRps;
    TNFSeConsultaNFSeporRpsResponse FConsultaNFSeporRps;
    TNFSeConsultaNFSeResponse FConsultaNFSe;
    TNFSeConsultaLinkNFSeResponse FConsultaLinkNFSe;
    TNFSeCancelaNFSeResponse FCancelaNFSe;
    TNFSeSubstituiNFSeResponse FSubstituiNFSe;
    TNFSeGerarTokenResponse FGerarToken;
    TNFSeEnviarEventoResponse FEnviarEvento;
    TNFSeConsultarEventoResponse FConsultarEvento;
    TNFSeConsultarDFeResponse FConsultarDFe;
    TNFSeConsultarParamResponse FConsultarParam;
    TNFSeConsultarSeqRpsResponse FConsultarSeqRps;
    TNFSeObterDANFSEResponse FObterDANFSE;
    TNFSeAbreSessaoResponse FAbreSessao;
    TNFSeFechaSessaoResponse FFechaSessao;
};

} // namespace talvex::nfse
