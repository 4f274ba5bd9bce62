#pragma once

#include "host/component_host.h"

class TRUVeTEFD;

namespace talvex::host {

// The card payment (TEF) component. Its settings are applied by the company register's TEF page when the
// manager is activated there; no company setting is copied at start.
class FamiliaTEF : public ComponentFamily {
public:
    static constexpr const char* kNome = "TEF";
    FamiliaTEF();
    ~FamiliaTEF() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente&, const ContextoEmpresa&, Passos&) override {}

    std::unique_ptr<TRUVeTEFD> RUVeTEFD1;
};

} // namespace talvex::host
