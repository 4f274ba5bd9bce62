#pragma once

// Registration of one event of the component's event request on a CT-e: the request signed and checked,
// the authority's answer written back into the event, and the processed event (procEventoCTe) kept.

#include "fiscal/cte/cte_webservice.h"
#include "fiscal/dfe/webservice_evento.h"

#include <memory>

namespace RUVeEventoCTe {
class TEventoCTe;
class TRetEventoCTe;
} // namespace RUVeEventoCTe

class TCTeEnvEvento : public talvex::dfe::ServicoDeEvento<TCTeWebService, RUVeEventoCTe::TRetEventoCTe> {
public:
    TCTeEnvEvento(TRUVeCTe* AOwner, RUVeEventoCTe::TEventoCTe& AEvento);
    ~TCTeEnvEvento() override;

    // The event of the request this call sends (each event goes in a request of its own).
    int Indice = 0;

protected:
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    QString GerarMsgLog() override;

private:
    RUVeEventoCTe::TEventoCTe& FEvento;
};
