#pragma once

// Registration of one event of the component's event request on a CT-e: the request signed and checked,
// the authority's answer written back into the event, and the processed event (procEventoCTe) kept.

#include "fiscal/cte/cte_webservice.h"
#include "fiscal/dfe/evento_dfe.h"

#include <memory>

namespace RUVeEventoCTe {
class TEventoCTe;
class TRetEventoCTe;
} // namespace RUVeEventoCTe

class TCTeEnvEvento : public TCTeWebService,
                      public talvex::dfe::evento::EnvioDeEvento<RUVeEventoCTe::TRetEventoCTe> {
public:
    TCTeEnvEvento(TRUVeCTe* AOwner, RUVeEventoCTe::TEventoCTe& AEvento);
    ~TCTeEnvEvento() override;
    void Clear() override;

    // The event of the request this call sends (each event goes in a request of its own).
    int Indice = 0;

protected:
    QString ClassName() const override { return QStringLiteral("TCTeEnvEvento"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void DefinirEnvelopeSoap() override;
    bool TratarResposta() override;
    QString GerarPrefixoArquivo() override { return QString::number(idLote); }
    QString GerarMsgLog() override;

private:
    RUVeEventoCTe::TEventoCTe& FEvento;
};
