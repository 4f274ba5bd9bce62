#pragma once

// The printout of a family linked to one component (the DACTE, the DAMDFE): the link, dropped on either side
// when the other goes, the component's line-break text, and the event printouts, which fail with their name
// until a printer overrides them. `Componente` is the family's component, `Documento` its document model.
// The members that reach the component are instantiated once, in the family's printout source, where the
// component is a complete type (extern template there).

#include "fiscal/dfe/print_base.h"
#include "platform/net/ssl_exceptions.h"

#include <QString>

class QIODevice;

namespace talvex::dfe {

template <class Componente, class Documento> class ImpressoDaFamilia : public TRUVeDFeReport {
public:
    using ComponenteDaFamilia = Componente;
    using DocumentoDaFamilia = Documento;

    // Tells the linked component, so that it does not keep a dangling link.
    ~ImpressoDaFamilia() override;

    // A linked object is going away: a link to it is dropped.
    void Notification(const void* AComponent) {
        if (FComponente && AComponent == static_cast<const void*>(FComponente))
            FComponente = nullptr;
    }
    // The text that stands for a line break in the document's free texts: the component's, else "|".
    QString CaractereQuebraDeLinha() const;

    virtual void ImprimirEVENTO(Documento* = nullptr) { naoImplementado("ImprimirEVENTO"); }
    virtual void ImprimirEVENTOPDF(Documento* = nullptr) { naoImplementado("ImprimirEVENTOPDF"); }
    virtual void ImprimirEVENTOPDF(QIODevice*, Documento* = nullptr) { naoImplementado("ImprimirEVENTOPDF"); }

protected:
    [[noreturn]] static void naoImplementado(const char* AOperacao) {
        throw ERUVeDFeException(QString::fromLatin1(AOperacao));
    }

    Componente* FComponente = nullptr;
};

template <class Componente, class Documento> ImpressoDaFamilia<Componente, Documento>::~ImpressoDaFamilia() {
    if (FComponente)
        FComponente->Notification(this);
}

template <class Componente, class Documento>
QString ImpressoDaFamilia<Componente, Documento>::CaractereQuebraDeLinha() const {
    return FComponente ? FComponente->Configuracoes().WebServices().QuebradeLinha : QStringLiteral("|");
}

} // namespace talvex::dfe
