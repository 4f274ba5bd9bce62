#pragma once

// Sends a message the caller built to an address and SOAP action the caller gives, with the envelope,
// certificate, verified https transport and logging of every other operation; the answer's SOAP body comes
// back unread.

#include "fiscal/nfe/nfe_webservice.h"

class TNFeEnvioWebService : public TNFeWebService {
public:
    explicit TNFeEnvioWebService(TRUVeNFe* AOwner);
    void Clear() override;

    QString XMLEnvio;
    QString URLEnvio;
    // Also the namespace of the body element.
    QString SoapActionEnvio;
    // The versao attribute found in the message.
    const QString& Versao() const { return FVersao; }

protected:
    QString ClassName() const override { return QStringLiteral("TNFeEnvioWebService"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    QString GerarVersaoDadosSoap() override;
    bool TratarResposta() override;
    QString GerarMsgErro(const std::exception& E) override;

private:
    QString FVersao;
};
