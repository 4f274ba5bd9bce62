#pragma once

// Authorisation of a batch of signed documents (enviNFe) and the fetching of its result by receipt: the
// polling that applies each protocol to its document, rebuilds the authorised ones as processed documents
// and saves them, and the single receipt query that only reports.

#include "fiscal/dfe/conversao.h"
#include "fiscal/dfe/webservice_lote.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <QDateTime>
#include <functional>
#include <memory>

class TNotasFiscais;
class TRetConsSitNFe;
class TretEnvDFe;
class TRetConsReciDFe;

// What the sending of a batch and the receipt operations share: the batch's own version decides the SOAP
// header, its first document the state, model and address, and the layout the service and action names.
class TNFeServicoLote : public talvex::dfe::ServicoDoLote<TNFeWebService> {
public:
    // The names of one side: the layouts of the authorisation and of the older reception services, and the
    // services (and the 4.00 action) each one answers at.
    struct Servicos {
        RUVeNFeConversao::TLayOut layoutAutorizacao, layoutRecepcao;
        const char* servicoRecepcao;
        const char* servicoAutorizacao;
        const char* servicoAutorizacao4;
        const char* acaoAutorizacao4;
    };

    // The receipt and what the last answer said.
    QString Recibo() const { return FRecibo.trimmed(); }

protected:
    TNFeServicoLote(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais, const Servicos& AServicos,
                    const Identidade& AIdentidade);

    void PrepararServico() override;
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    // Nothing of an answer for another environment is taken.
    void ConferirAmbiente(TRUVeTipoAmbiente AResposta) override;

    TNotasFiscais& FNotasFiscais;
    RUVeNFeConversao::TDFeVersaoDF FVersaoDF = RUVeNFeConversao::TDFeVersaoDF::ve400;

private:
    const Servicos& FServicos;
};

class TNFeRecepcao : public talvex::dfe::EnvioDoLote<TNFeServicoLote, TRetConsSitNFe> {
public:
    TNFeRecepcao(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais);
    ~TNFeRecepcao() override;
    void Clear() override;

    bool Zipado = false;

protected:
    void PrepararServico() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirParametrosIntegrador() override;
    bool TratarResposta() override;
    QString GerarPrefixoArquivo() override;
    QString GerarMsgLog() override;

private:
    bool respostaAssincrona() const;

    int FcStatProt = 0;
    QString FxMotivoProt;
    QString FOldHeaderElementLote;
};

// What the receipt operations share: the message and the reading of the answer.
class TNFeConsultaRecibo : public talvex::dfe::ConsultaDoRecibo<TNFeServicoLote> {
public:
    TNFeConsultaRecibo(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais, const Identidade& AIdentidade);
    ~TNFeConsultaRecibo() override;

    TRetConsReciDFe& NFeRetorno() const { return *FRetornoRecibo; }

protected:
    void DefinirParametrosIntegrador() override;
};

class TNFeRetRecepcao : public talvex::dfe::RetornoDoLote<TNFeConsultaRecibo> {
public:
    TNFeRetRecepcao(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais);

    const QString& ChaveNFe() const { return FChave; }

protected:
    void FinalizarServico() override;
    // A protocol 100 or 150 stays with its document.
    void desfazerProtocolo(const QString& AChave) override;
    bool TratarProtocolos(TProtDFeCollection& AProtocolos) override;
};

class TNFeRecibo : public talvex::dfe::ReciboDoLote<TNFeConsultaRecibo> {
public:
    TNFeRecibo(TRUVeNFe* AOwner, TNotasFiscais& ANotasFiscais);
};
