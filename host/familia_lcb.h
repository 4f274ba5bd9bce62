#pragma once

#include "host/component_host.h"

class TRUVeLCB;

namespace talvex::host {

// The serial barcode reader (section LCB); without a port nothing changes, else it starts reading.
class FamiliaLCB : public ComponentFamily {
public:
    static constexpr const char* kNome = "LCB";
    FamiliaLCB();
    ~FamiliaLCB() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;

    std::unique_ptr<TRUVeLCB> RUVeLCB;
};

} // namespace talvex::host
