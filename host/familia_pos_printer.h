#pragma once

#include "host/component_host.h"

class TRUVePosPrinter;

namespace talvex::host {

// The receipt printer (section PosPrinter and its Barras, QRCode and Logo sections); without a port nothing
// changes.
class FamiliaPosPrinter : public ComponentFamily {
public:
    static constexpr const char* kNome = "PosPrinter";
    FamiliaPosPrinter();
    ~FamiliaPosPrinter() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;

    std::unique_ptr<TRUVePosPrinter> RUVePosPrinter1;
};

} // namespace talvex::host
