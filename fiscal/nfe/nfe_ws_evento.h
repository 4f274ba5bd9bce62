#pragma once

// Submission of the component's event batch: the authority that takes the type of the first event, a working
// copy of the batch written and each event signed, the message and every detail checked against their
// schemas, and the answer written back into the caller's events, each registered one with its processed event
// (procEventoNFe) built from its own signed request and its own answer.

#include "fiscal/dfe/webservice_evento.h"
#include "fiscal/nfe/nfe_webservice.h"

#include <memory>
#include <vector>

namespace RUVeEventoNFe {
class TEventoNFe;
class TRetEventoNFe;
} // namespace RUVeEventoNFe

class TNFeEnvEvento : public talvex::dfe::ServicoDeEvento<TNFeWebService, RUVeEventoNFe::TRetEventoNFe> {
public:
    TNFeEnvEvento(TRUVeNFe* AOwner, RUVeEventoNFe::TEventoNFe& AEvento);
    ~TNFeEnvEvento() override;
    void Clear() override;

    // idLote survives Clear; it is also the prefix of the saved request and answer.

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParametrosIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    // What was sent of one event: its signed text, for the processed event.
    struct Enviado {
        QString assinado;
    };
    QString processado(const Enviado& AEnviado, const QString& AInfRetorno, const QString& AVersao) const;

    RUVeEventoNFe::TEventoNFe& FEvento;
    std::vector<Enviado> FEnviados;
    QString FCNPJ, FIE;
};

namespace talvex::nfe {
// The detail schema of an event type; schErro for a type without one.
RUVeNFeConversao::TSchemaNFe schemaDoEvento(TRUVeTipoEvento ATipo);
} // namespace talvex::nfe
