#pragma once

#include "host/component_host.h"

class TRUVeETQ;

namespace talvex::host {

// The label printer (section ETQ); without a port nothing changes.
class FamiliaETQ : public ComponentFamily {
public:
    static constexpr const char* kNome = "ETQ";
    FamiliaETQ();
    ~FamiliaETQ() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;

    std::unique_ptr<TRUVeETQ> RUVeETQ;
};

} // namespace talvex::host
