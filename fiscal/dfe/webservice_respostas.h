#pragma once

// What the families' web services keep of an answer and show the same way: the outcome of a batch
// operation, the service status query and the taxpayer-register query (inputs, outcome, log text). Each
// family's service derives from its own web-service base and from one of these.

#include "fiscal/dfe/conversao.h"

#include <QDateTime>
#include <QString>
#include <algorithm>
#include <initializer_list>
#include <memory>

class TDFeWebService;
class TRetConsStatServ;
class TRetConsCad;

namespace talvex::dfe {

// "dd/MM/yyyy hh:mm:ss", empty for a null time.
QString dataHoraLog(const QDateTime& ADataHora);
// State code of an abbreviation; 0 for none.
int codigoDaUF(const QString& AUF);

// What the last answer of a batch operation (sending, receipt) said.
class RespostaDoLote {
public:
    const QString& versao() const { return Fversao; }
    TRUVeTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    int cUF() const { return FcUF; }
    const QString& xMotivo() const { return FxMotivo; }
    // The authority's own message of a receipt answer.
    int cMsg() const { return FcMsg; }
    const QString& xMsg() const { return FxMsg; }

protected:
    // The receipt query (consReci) of the family's group tag, with the service's generator options.
    static QString pedidoDoRecibo(const TDFeWebService& servico, const QString& versao, const QString& ns,
                                  const QString& tag, TRUVeTipoAmbiente tpAmb, const QString& nRec);
    // The head of an answer (version, environment, application, status, state, reason) as the outcome.
    template <class Resposta> void lerCabecalho(const Resposta& r) {
        Fversao = r.versao;
        FTpAmb = r.tpAmb;
        FverAplic = r.verAplic;
        FcStat = r.cStat;
        FcUF = r.cUF;
        FxMotivo = r.xMotivo;
    }
    // Before a call: no answer yet, the environment and state the service's settings' (when it has them).
    void limparLote(const TDFeWebService& servico);
    // The same before a receipt query, with the receipt's file names.
    void limparRecibo(TDFeWebService& servico);
    // Log texts of the sending answered by a receipt, of a sending answered at once (status, reason and the
    // key line given) and of a receipt query (its own message too when asked).
    QString msgLogEnvio() const;
    QString msgLogSincrono(int cStat, const QString& xMotivo, const QString& rotuloChave,
                           const QString& chave) const;
    QString msgLogRecibo(const QString& nRec, bool comMensagem) const;
    // The file prefix of a sending: the batch, or the receipt (or batch) of the processed answer.
    static QString prefixoDoEnvio(TDFeWebService& servico, bool porLote, const QString& lote,
                                  const QString& recibo);

    // Version, environment, application, status, reason and state: the first lines of every log text.
    QString cabecalhoDoLog(int cStat, const QString& xMotivo) const;

    TRUVeTipoAmbiente FTpAmb = TRUVeTipoAmbiente::taProducao;
    QString Fversao, FverAplic, FxMotivo, FxMsg, FRecibo;
    int FcStat = 0, FcUF = 0, FcMsg = 0, FTMed = 0;
    QDateTime FdhRecbto;
};

// An authority's protocol (status, key, time, number, digest, reason) written into a document's protocol
// record (`AChave` its key field), with the environment and application given.
template <class Registro, class Chave, class Protocolo>
void copiarProtocolo(Registro& ARegistro, Chave AChave, const Protocolo& AProt, TRUVeTipoAmbiente ATpAmb,
                     const QString& AVerAplic) {
    ARegistro.cStat = AProt.cStat;
    ARegistro.tpAmb = ATpAmb;
    ARegistro.verAplic = AVerAplic;
    ARegistro.*AChave = AProt.chDFe;
    ARegistro.dhRecbto = AProt.dhRecbto;
    ARegistro.nProt = AProt.nProt;
    ARegistro.digVal = AProt.digVal;
    ARegistro.xMotivo = AProt.xMotivo;
}

// What a receipt's protocol wrote into a document's protocol record taken back; `AChave` is the record's
// key field.
template <class Protocolo, class Chave> void desfazerProtocoloDoDocumento(Protocolo& AProt, Chave AChave) {
    AProt.verAplic.clear();
    (AProt.*AChave).clear();
    AProt.dhRecbto = QDateTime();
    AProt.nProt.clear();
    AProt.digVal.clear();
    AProt.xMotivo.clear();
    AProt.cStat = 0;
}

// One document's state in a receipt's answer, for the list of those not confirmed.
struct SituacaoDoDocumento {
    bool confirmado = false;
    qint64 numero = 0;
    int cStat = 0;
    QString msg;
};
// Whether any of the documents is confirmed; those that are not listed under the title ("number->status-
// message" lines) in APendentes, which stays empty when all are.
template <class Situacao>
bool algumConfirmado(int ATotal, Situacao situacao, const QString& ATitulo, QString& APendentes) {
    bool algum = false, todos = true;
    for (int i = 0; i < ATotal; ++i) {
        if (situacao(i).confirmado)
            algum = true;
        else
            todos = false;
    }
    APendentes.clear();
    if (!todos) {
        APendentes = ATitulo;
        for (int i = 0; i < ATotal; ++i) {
            const SituacaoDoDocumento d = situacao(i);
            if (!d.confirmado)
                APendentes += QString::number(d.numero) + QStringLiteral("->") + QString::number(d.cStat) +
                              QStringLiteral("-") + d.msg + QStringLiteral("\r\n");
        }
    }
    return algum;
}

// The answer of the query of one document by its key: its last act (a cancellation when there is one, else
// the authorisation) and the answer's head.
class RespostaDaConsulta {
public:
    const QString& Protocolo() const { return FProtocolo; }
    const QDateTime& DhRecbto() const { return FDhRecbto; }
    const QString& XMotivo() const { return FXMotivo; }
    const QString& versao() const { return Fversao; }
    TRUVeTipoAmbiente TpAmb() const { return FTpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    int cUF() const { return FcUF; }

protected:
    // Before a call: no answer yet, the environment and state the service's settings' (when it has them).
    void limparConsulta(TDFeWebService& servico);
    // The log text of the query of the key given, with the digest of its protocol.
    QString msgLogConsulta(const QString& AChave, const QString& ADigVal) const;
    // The answer's head (version, environment, application, status, reason, state) taken as the outcome.
    template <class Retorno> void lerCabecalhoDaConsulta(const Retorno& ret) {
        Fversao = ret.versao;
        FTpAmb = ret.tpAmb;
        FverAplic = ret.verAplic;
        FcStat = ret.cStat;
        FXMotivo = ret.xMotivo;
        FcUF = ret.cUF;
    }
    // A cancellation answered with the query (a status above zero) as the last act; false when there is none.
    template <class Cancelamento> bool lerCancelamentoDaConsulta(const Cancelamento& c) {
        if (c.cStat <= 0)
            return false;
        FProtocolo = c.nProt;
        FDhRecbto = c.dhRecbto;
        return true;
    }
    // An event of the answer of one of the types given (those that end the document) as the last act, its
    // reason in AMsg; false for any other type.
    template <class InfEvento>
    bool lerEventoDaConsulta(const InfEvento& r, std::initializer_list<TRUVeTipoEvento> tipos,
                             QString& AMsg) {
        if (std::find(tipos.begin(), tipos.end(), r.tpEvento) == tipos.end())
            return false;
        FProtocolo = r.nProt;
        FDhRecbto = r.dhRegEvento;
        AMsg = r.xMotivo;
        return true;
    }
    // Without such an act, the document's protocol as the last one when it has a number, its reason in AMsg.
    template <class Protocolo>
    void lerProtocoloDaConsulta(bool AOutroAto, const Protocolo& p, QString& AMsg) {
        if (AOutroAto || p.nProt.isEmpty())
            return;
        FProtocolo = p.nProt;
        FDhRecbto = p.dhRecbto;
        AMsg = p.xMotivo;
    }
    // The events of an answer as text, from the first procEvento<family> up to the end of the answer's
    // retConsSit<family> (its end when it is not closed); empty without events. AFamilia is "CTe", "MDFe".
    static QString eventosDaConsulta(const QString& ARetWS, const QString& AFamilia);
    // The document's processed content and its events in one text: <CTeDFe><procCTe versao="…">…
    // </procCTe><procEventoCTe versao="…">…</procEventoCTe></CTeDFe>, at the answer's version.
    QString documentoComEventos(const QString& AFamilia, const QString& AConteudo,
                                const QString& AEventos) const;

    QString FProtocolo, FXMotivo, Fversao, FverAplic;
    QDateTime FDhRecbto;
    TRUVeTipoAmbiente FTpAmb = TRUVeTipoAmbiente::taProducao;
    int FcStat = 0, FcUF = 0;
};

// The voiding of a range of numbers: what is asked (the inputs survive Clear) and the answer.
class InutilizacaoDFe : public RespostaDoLote {
public:
    QString CNPJ;
    int Modelo = 0, Serie = 0, Ano = 0, NumeroInicial = 0, NumeroFinal = 0;
    const QString& Justificativa() const { return FJustificativa; }

    const QString& ID() const { return FID; }
    const QString& Protocolo() const { return FProtocolo; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    const QString& NomeArquivo() const { return FNomeArquivo; }

protected:
    // Before a call: no answer yet, the environment and state the service's settings' (when it has them).
    void limparInutilizacao(TDFeWebService& servico);
    // The authority's answer (a family's retInut reader) taken as the outcome.
    template <class Retorno> void lerInutilizacao(const Retorno& ret) {
        Fversao = ret.versao;
        FTpAmb = ret.tpAmb;
        FverAplic = ret.verAplic;
        FcStat = ret.cStat;
        FxMotivo = ret.xMotivo;
        FcUF = ret.cUF;
        FdhRecbto = ret.dhRecbto;
        FProtocolo = ret.nProt;
    }
    QString msgLogInutilizacao() const;

    QString FJustificativa, FID, FProtocolo, FNomeArquivo;
    QDateTime FdhRecbto;
};

// The answer of the service status query.
class RespostaStatusServico {
public:
    const QString& versao() const { return Fversao; }
    TRUVeTipoAmbiente tpAmb() const { return FtpAmb; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    int cUF() const { return FcUF; }
    const QDateTime& dhRecbto() const { return FdhRecbto; }
    int TMed() const { return FTMed; }
    const QDateTime& dhRetorno() const { return FdhRetorno; }
    const QString& xObs() const { return FxObs; }

protected:
    // Before a call: no answer yet, the environment and state the service's settings' (when it has them).
    void limparStatus(TDFeWebService& servico);
    void lerStatus(const TRetConsStatServ& ret);
    // The service's answer read with the reader given and taken as the outcome; the service's message is
    // the reason and the observation, and the wait before a receipt query follows the mean time when the
    // settings ask.
    void lerRespostaStatus(TDFeWebService& servico, TRetConsStatServ& ret);
    // The text of the answer, the state by its abbreviation.
    QString msgLogStatus() const;
    static QString msgErroStatus();

    QString Fversao, FverAplic, FxMotivo, FxObs;
    TRUVeTipoAmbiente FtpAmb = TRUVeTipoAmbiente::taProducao;
    int FcStat = 0, FcUF = 0, FTMed = 0;
    QDateTime FdhRecbto, FdhRetorno;
};

// The taxpayer-register query: which party is asked for, and the answer.
class ConsultaCadastroDFe {
public:
    // The state to ask; empty asks the configured one.
    QString UF;
    const QString& IE() const { return FIE; }
    const QString& CNPJ() const { return FCNPJ; }
    const QString& CPF() const { return FCPF; }
    // A non-empty identifier empties the other two; an empty one changes nothing else.
    void SetIE(const QString& AValue);
    void SetCNPJ(const QString& AValue);
    void SetCPF(const QString& AValue);

    const QString& versao() const { return Fversao; }
    const QString& verAplic() const { return FverAplic; }
    int cStat() const { return FcStat; }
    const QString& xMotivo() const { return FxMotivo; }
    int cUF() const { return FcUF; }
    const QDateTime& DhCons() const { return FDhCons; }
    TRetConsCad& RetConsCad() const { return *FRetConsCad; }

protected:
    ConsultaCadastroDFe();
    ~ConsultaCadastroDFe();
    ConsultaCadastroDFe(const ConsultaCadastroDFe&) = delete;
    ConsultaCadastroDFe& operator=(const ConsultaCadastroDFe&) = delete;

    // Before a call: no answer yet, the state code the service's settings' (when it has them).
    void limparCadastro(TDFeWebService& servico);
    // The answer read into RetConsCad taken as the outcome; true when the register answered (111, 112).
    bool lerCadastro();
    // The service's answer read into RetConsCad, checked, and taken as the outcome (the service's message
    // the reason); true when the register answered.
    bool lerRespostaCadastro(TDFeWebService& servico);
    // An answer about another party than the one asked: the family raises before anything is taken.
    virtual void conferirCadastroDaResposta() const {}
    QString msgLogCadastro() const;

private:
    // The identifier asked for, the other two emptied; an empty value changes nothing.
    void escolher(QString& campo, const QString& AValue);

protected:
    QString FIE, FCNPJ, FCPF;
    QString Fversao, FverAplic, FxMotivo;
    int FcStat = 0, FcUF = 0;
    QDateTime FDhCons;
    std::unique_ptr<TRetConsCad> FRetConsCad;
};

} // namespace talvex::dfe
