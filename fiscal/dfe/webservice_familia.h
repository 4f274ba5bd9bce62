#pragma once

// Base of every web-service operation of one family: the status the family's component reports while a
// call runs (set when the call starts, back to idle when it ends), the layout of the call, and the
// version of its data from the family's service table. `Componente` is the family's component, `TStatus`
// and `TLayout` its status and layout enumerations, `Ocioso` its idle status.

#include "fiscal/dfe/webservice.h"

#include <QString>

namespace talvex::dfe {

template <class Componente, class TStatus, class TLayout, TStatus Ocioso>
class WebServiceDaFamilia : public TDFeWebService {
public:
    void Clear() override {
        TDFeWebService::Clear();
        FPStatus = Ocioso;
        UsarCertificadoHTTP();
    }

    TStatus Status() const { return FPStatus; }
    static constexpr TStatus StatusOcioso = Ocioso;
    TLayout Layout() const { return FPLayout; }

protected:
    WebServiceDaFamilia(Componente* AOwner, TLayout ALayout) : TDFeWebService(AOwner), FPLayout(ALayout) {}

    void PrepararServico() override {
        TDFeWebService::PrepararServico();
        Dono()->SetStatus(FPStatus);
    }
    void FinalizarServico() override { Dono()->SetStatus(Ocioso); }
    QString GerarVersaoDadosSoap() override {
        if (VersaoServico.isEmpty())
            VersaoServico = Dono()->LerVersaoDeParams(FPLayout);
        return QStringLiteral("<versaoDados>") + VersaoServico + QStringLiteral("</versaoDados>");
    }

    Componente* Dono() const { return static_cast<Componente*>(FPDFeOwner); }

    TStatus FPStatus = Ocioso;
    TLayout FPLayout;
};

} // namespace talvex::dfe
