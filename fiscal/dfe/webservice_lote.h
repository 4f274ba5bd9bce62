#pragma once

// The batch operations of every family (the sending and the receipt queries) on the family's web-service
// base: the reading of the answers of a sending taken for later processing and of a receipt query, and
// the polling of a receipt while the batch is in process. `Base` is the family's web-service base.

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/webservice_respostas.h"
#include "platform/xml/gerador.h"

#include <QThread>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <utility>

namespace talvex::dfe {

template <class Base> class ServicoDoLote : public Base, public RespostaDoLote {
public:
    // How the receipt polling waits (milliseconds); tests count the waits instead of sleeping.
    std::function<void(unsigned)> Aguardar = [](unsigned ms) { QThread::msleep(ms); };

    // The protocol number the last answer gave its document.
    const QString& Protocolo() const { return FProtocolo; }

protected:
    using Base::Base;

    // Before a call: no answer yet, the environment and state the settings'.
    void limparLote() { RespostaDoLote::limparLote(*this); }
    // The same before a receipt query, with the receipt's file names.
    void limparRecibo() { RespostaDoLote::limparRecibo(*this); }

    // An answer (or one of its protocols) for another environment than the one asked: the family raises.
    virtual void ConferirAmbiente(TRUVeTipoAmbiente) {}

    // The sending's answer taken for later processing: the head, the receipt, its time and the mean wait.
    void lerEnvio(std::unique_ptr<TretEnvDFe>& ARetorno) {
        ARetorno = std::make_unique<TretEnvDFe>();
        ARetorno->XmlRetorno = this->RetWS;
        if (!ARetorno->LerXml())
            this->RespostaIlegivel();
        ConferirAmbiente(ARetorno->tpAmb);
        lerCabecalho(*ARetorno);
        FdhRecbto = ARetorno->infRec().dhRecbto;
        FTMed = ARetorno->infRec().tMed;
        FRecibo = ARetorno->infRec().nRec;
        this->Msg = FxMotivo;
    }

    // A sending answered at once: the answer's head, the status and reason of its protocol when it has
    // them (else the answer's), and the protocol's time.
    template <class Resposta> void lerSincrono(const Resposta& ARetorno, const TProcDFe& AProt) {
        Fversao = ARetorno.versao;
        FTpAmb = ARetorno.tpAmb;
        FverAplic = ARetorno.verAplic;
        FcUF = ARetorno.cUF;
        FdhRecbto = AProt.dhRecbto;
        FcStat = AProt.cStat > 0 ? AProt.cStat : ARetorno.cStat;
        FxMotivo = AProt.xMotivo.isEmpty() ? ARetorno.xMotivo : AProt.xMotivo;
        this->Msg = FxMotivo;
    }

    // The receipt query's answer, read as it came (escaped text in it stays text), as the outcome.
    void lerRecibo(TRetConsReciDFe& ARetorno) {
        ARetorno.Leitor().Arquivo = this->RetWS;
        if (!ARetorno.LerXML())
            this->RespostaIlegivel();
        ConferirAmbiente(ARetorno.tpAmb);
        for (int p = 0; p < ARetorno.ProtDFe().Count(); ++p)
            ConferirAmbiente(ARetorno.ProtDFe().Items(p)->tpAmb);
        lerCabecalho(ARetorno);
        FcMsg = ARetorno.cMsg;
        FxMsg = ARetorno.xMsg;
        this->Msg = FxMotivo;
    }

    // Asks while the answer says the batch is in process (the call returns true): the configured wait
    // first, then the interval between tries (a second at least), as many tries as configured. The
    // component reports this operation's status throughout, and idle once it ends.
    void consultarEnquantoEmProcessamento() {
        this->Dono()->SetStatus(this->FPStatus);
        try {
            const TWebServicesConf& ws = *this->FPConfiguracoes->WebServices;
            if (ws.AguardarConsultaRet > 0)
                Aguardar(ws.AguardarConsultaRet);
            const unsigned intervalo = qMax(ws.IntervaloTentativas(), 1000u);
            int repeticoes = 0;
            bool emProcessamento = Base::Executar();
            while (emProcessamento && repeticoes < ws.Tentativas()) {
                Aguardar(intervalo);
                ++repeticoes;
                emProcessamento = Base::Executar();
            }
        } catch (...) {
            this->Dono()->SetStatus(Base::StatusOcioso);
            throw;
        }
        this->Dono()->SetStatus(Base::StatusOcioso);
    }

    QString FProtocolo;
};

// The sending of a batch on the family's batch base: the batch's number, whether the authority answers at
// once, and when it received the batch and how long it expects to take; of an answer given at once, the
// family's reading of it (`RetornoSincrono`, made for the service's version), the document's key and its
// protocol, and the message as it was before the family compressed it. `Base` is the family's batch base.
template <class Base, class RetornoSincrono> class EnvioDoLote : public Base {
public:
    QString Lote() const { return FLote.trimmed(); }
    void SetLote(const QString& AValue) { FLote = AValue; }
    // The family turns it on where the layout or the model answers only at once.
    bool Sincrono = false;

    const QDateTime& dhRecbto() const { return this->FdhRecbto; }
    int TMed() const { return this->FTMed; }
    const QString& MsgUnZip() const { return FMsgUnZip; }

    // Before a call: the sending's file names, no answer, no receipt.
    void Clear() override {
        Base::Clear();
        this->ArqEnv = QStringLiteral("env-lot");
        this->ArqResp = QStringLiteral("rec");
        this->limparLote();
        this->FRecibo.clear();
        this->FTMed = 0;
        this->FdhRecbto = QDateTime();
        FRetornoEnvio = std::make_unique<TretEnvDFe>();
        novoRetornoSincrono();
        FChave.clear();
        this->FProtocolo.clear();
        FMsgUnZip.clear();
    }

protected:
    // The sending's identity, then what the family's batch base takes before it; its own part is empty from
    // the start.
    template <class... Args>
    explicit EnvioDoLote(const typename Base::Identidade& AIdentidade, Args&&... AArgs)
        : Base(std::forward<Args>(AArgs)..., AIdentidade) {
        EnvioDoLote::Clear();
    }

    RetornoSincrono& novoRetornoSincrono() {
        FRetornoSincrono = std::make_unique<RetornoSincrono>(this->VersaoServico);
        return *FRetornoSincrono;
    }

    QString FLote, FChave, FMsgUnZip;
    // The answer of a sending taken for later processing.
    std::unique_ptr<TretEnvDFe> FRetornoEnvio;
    std::unique_ptr<RetornoSincrono> FRetornoSincrono;
};

// The receipt query on the family's batch base: the receipt asked for, the request in the family's namespace,
// and the authority's answer, made anew for the family ("NFe", "CTe", "MDFe") before each query and read
// from the first of the family's result elements found.
template <class Base> class ConsultaDoRecibo : public Base {
public:
    void SetRecibo(const QString& AValue) { this->FRecibo = AValue; }

    // Before a query: the receipt's file names and no answer; what each protocol of the previous answer
    // wrote into its document (by its key) is taken back first.
    void Clear() override {
        Base::Clear();
        this->limparRecibo();
        for (int p = 0; FRetornoRecibo && p < FRetornoRecibo->ProtDFe().Count(); ++p)
            desfazerProtocolo(FRetornoRecibo->ProtDFe().Items(p)->chDFe);
        FRetornoRecibo = std::make_unique<TRetConsReciDFe>(FFamilia);
    }

protected:
    template <class... Args>
    ConsultaDoRecibo(const char* AFamilia, std::initializer_list<const char*> AResultados, Args&&... AArgs)
        : Base(std::forward<Args>(AArgs)...), FFamilia(QString::fromLatin1(AFamilia)),
          FRetornoRecibo(std::make_unique<TRetConsReciDFe>(FFamilia)) {
        for (const char* r : AResultados)
            FResultados << QLatin1String(r);
        ConsultaDoRecibo::Clear();
    }

    void DefinirDadosMsg() override {
        this->DadosMsg = this->pedidoDoRecibo(*this, this->VersaoServico,
                                              QStringLiteral("xmlns=\"") + this->Dono()->GetNameSpaceURI() +
                                                  QLatin1Char('"'),
                                              FFamilia, this->FTpAmb, this->FRecibo.trimmed());
    }
    void lerResposta() {
        this->LerRetWS(FResultados);
        this->lerRecibo(*FRetornoRecibo);
    }

    // Takes back what a protocol of the previous answer wrote into the document of its key; the query that
    // only reports wrote nothing.
    virtual void desfazerProtocolo(const QString&) {}
    // The answer's log text with its own message.
    QString GerarMsgLog() override { return this->msgLogRecibo(FRetornoRecibo->nRec, true); }

    const QString FFamilia;
    QStringList FResultados;
    std::unique_ptr<TRetConsReciDFe> FRetornoRecibo;
};

// The single query of a receipt: answered when the batch is processed (104); its log leaves out the answer's
// own message unless the family keeps it (`ComMensagem`). `Base` is the family's receipt query, which reads
// the answer (lerResposta).
template <class Base, bool ComMensagem = false> class ReciboDoLote : public Base {
protected:
    using Base::Base;

    bool TratarResposta() override {
        this->lerResposta();
        return this->FcStat == 104;
    }
    QString GerarMsgLog() override { return this->msgLogRecibo(this->FRetornoRecibo->nRec, ComMensagem); }
};

// The receipt query that polls while the batch is in process (105), then applies the protocols of a
// processed batch (104), the first one's reason taken as the answer's; its files are named after the receipt.
// `Base` is the family's receipt query, which reads the answer (lerResposta).
template <class Base> class RetornoDoLote : public Base {
public:
    bool Executar() override {
        this->consultarEnquantoEmProcessamento();
        if (this->FcStat != 104)
            return false;
        TProtDFeCollection& protocolos = this->FRetornoRecibo->ProtDFe();
        if (protocolos.Count() > 0) {
            this->Msg = protocolos.Items(0)->xMotivo;
            this->FxMotivo = this->Msg;
        }
        return TratarProtocolos(protocolos);
    }

protected:
    using Base::Base;

    bool TratarResposta() override {
        this->lerResposta();
        return this->FcStat == 105;
    }
    QString GerarPrefixoArquivo() override { return this->FRecibo.trimmed(); }
    // The status stays with the polling loop, which reports idle once it ends.
    void FinalizarServico() override {}
    // The processed batch's protocols applied to the documents; true when any of them is confirmed.
    virtual bool TratarProtocolos(TProtDFeCollection& AProtocolos) = 0;
    // The first protocol's key, number and status as the answer's.
    void lerPrimeiroProtocolo(const TProtDFeCollection& AProtocolos) {
        if (AProtocolos.Count() > 0) {
            FChave = AProtocolos.Items(0)->chDFe;
            this->FProtocolo = AProtocolos.Items(0)->nProt;
            this->FcStat = AProtocolos.Items(0)->cStat;
        }
    }

    QString FChave;
};

} // namespace talvex::dfe
