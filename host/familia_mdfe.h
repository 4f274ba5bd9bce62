#pragma once

#include "host/component_host.h"

#include <memory>

class TRUVeMDFe;
class TRUVeMDFeDAMDFeClass;
class TRUVeMDFeDAMDFEFR;

namespace talvex::host {

class FamiliaMail;

// The MDF-e component: certificate, general, web-service, file and printout settings of the company (the
// MDF-e sections, per-company keys ending in its CNPJ), with the mail settings of its own section.
class FamiliaMDFe : public ComponentFamily {
public:
    static constexpr const char* kNome = "MDFe";
    explicit FamiliaMDFe(FamiliaMail& mail);
    ~FamiliaMDFe() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;
    QStringList Etapas() const override { return {QStringLiteral("MDFe")}; }

    std::unique_ptr<TRUVeMDFe> RUVeMDFe;
    // The linked printout, not owned: the family's own DAMDFE unless another printout replaces it.
    TRUVeMDFeDAMDFeClass* RUVeMDFeDAMDFEFR = nullptr;
    // The DAMDFE on the report engine, made with the family and linked to the component.
    std::unique_ptr<TRUVeMDFeDAMDFEFR> MDFeFR;

    // What the last configuration set: the issuer's CNPJ and tax regime code (CRT).
    QString EmitCNPJ, EmitCRT;

private:
    FamiliaMail& m_mail;
};

} // namespace talvex::host
