#pragma once

// Authorisation of CT-e-family documents: the sending (a 3.00 batch answered by a receipt, or one document
// compressed and answered at once), the receipt polling that writes each protocol into its document and
// saves the authorised ones as processed documents, and the single receipt query that only reports.

#include "fiscal/cte/cte_webservice.h"
#include "fiscal/dfe/webservice_lote.h"

#include <QDateTime>
#include <functional>
#include <memory>

class TConhecimentos;
class Conhecimento;
class TretEnvDFe;
class TRetConsReciDFe;
namespace RUVeCTe {
class TRetConsSitCTe;
}

// What the three share: the version of the data from the first document, and the address by document.
class TCTeServicoLote : public talvex::dfe::ServicoDoLote<TCTeWebService> {
protected:
    TCTeServicoLote(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos, const Identidade& AIdentidade);
    void PrepararServico() override;
    void DefinirURL() override;
    // The layout and header of the call; the sending chooses them by model and mode.
    virtual void DefinirLayout();

    TConhecimentos& FConhecimentos;
    RUVeCTeConversao::TVersaoCTe FVersaoCTe = RUVeCTeConversao::TVersaoCTe::ve400;
};

class TCTeRecepcao : public talvex::dfe::EnvioDoLote<TCTeServicoLote, RUVeCTe::TRetConsSitCTe> {
public:
    TCTeRecepcao(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos);
    ~TCTeRecepcao() override;

    QString Recibo() const { return FRecibo.trimmed(); }
    RUVeCTe::TRetConsSitCTe& CTeRetornoSincrono() const { return *FRetornoSincrono; }
    // A CT-e batch, answered by a receipt; every other sending is one document answered at once.
    bool EmLote() const;

protected:
    void PrepararServico() override;
    void DefinirLayout() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarPrefixoArquivo() override;
    QString GerarMsgLog() override;

private:
    bool tratarSincrono();
};

// The receipt query and its answer, shared by the polling and the single query.
class TCTeConsultaRecibo : public talvex::dfe::ConsultaDoRecibo<TCTeServicoLote> {
public:
    TCTeConsultaRecibo(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos, const Identidade& AIdentidade);
    ~TCTeConsultaRecibo() override;

    QString Recibo() const { return FRecibo; }
    TRetConsReciDFe& CTeRetorno() const { return *FRetornoRecibo; }

protected:
    void DefinirServicoEAction() override;
};

class TCTeRetRecepcao : public talvex::dfe::RetornoDoLote<TCTeConsultaRecibo> {
public:
    TCTeRetRecepcao(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos);

    QString Recibo() const { return FRecibo.trimmed(); }
    const QString& ChaveCTe() const { return FChave; }

protected:
    bool TratarProtocolos(TProtDFeCollection& AProtocolos) override;
    // A confirmed document keeps its protocol.
    void desfazerProtocolo(const QString& AChave) override;
};

class TCTeRecibo : public talvex::dfe::ReciboDoLote<TCTeConsultaRecibo> {
public:
    TCTeRecibo(TRUVeCTe* AOwner, TConhecimentos& AConhecimentos);
};

namespace talvex::cte {
// Raises "DigestValue do documento … não confere." when the setting asks, the protocol has a digest and the
// document's signature holds another one (compared exactly: Base64 is case-sensitive).
void conferirDigest(TRUVeCTe& ACTe, Conhecimento& ADoc, const QString& ADigVal);
// The signed document joined with the protocol element as its processed envelope, stored as its
// XMLOriginal, and saved as the settings say (over an existing NomeArq, then under the standard name).
void processarDocumento(TRUVeCTe& ACTe, const TDFeWebService& AServico, Conhecimento& ADoc,
                        const QString& AXMLProt, const QString& AVersao);
// gzip (RFC 1952: no name, time 0, system 255, default level) of the bytes, in Base64.
QString gzipBase64(const QByteArray& ADados);
} // namespace talvex::cte
