#pragma once

#include "host/component_host.h"

class TRUVeMail;

namespace talvex::host {

// The program's mail component: the company's server and sender (section Email, per company). The NF-e
// family takes these settings with its own, so both change together or not at all.
class FamiliaMail : public ComponentFamily {
public:
    static constexpr const char* kNome = "Mail";
    FamiliaMail();
    ~FamiliaMail() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override {
        PrepararSecao(r, contexto, passos, QStringLiteral("Email"));
    }
    // The same keys from another section (the transport documents keep their own mail settings).
    void PrepararSecao(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos,
                       const QString& secao);

    std::unique_ptr<TRUVeMail> RUVeMail1;
};

} // namespace talvex::host
