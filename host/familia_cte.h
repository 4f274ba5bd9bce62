#pragma once

#include "host/component_host.h"

#include <memory>

class TRUVeCTe;
class TRUVeCTeDACTEClass;
class TRUVeCTeDACTEFR;

namespace talvex::host {

class FamiliaMail;

// The CT-e component: certificate, general, web-service, file and printout settings of the company (the CT-e
// sections, per-company keys ending in its CNPJ), with the mail settings of its own section.
class FamiliaCTe : public ComponentFamily {
public:
    static constexpr const char* kNome = "CTe";
    explicit FamiliaCTe(FamiliaMail& mail);
    ~FamiliaCTe() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;
    QStringList Etapas() const override { return {QStringLiteral("CTe")}; }

    std::unique_ptr<TRUVeCTe> RUVeCTe;
    // The DACTE on the report engine, made with the family and linked to the component.
    std::unique_ptr<TRUVeCTeDACTEFR> RUVeCTeDACTEFR;

    // What the last configuration set: the issuer's CNPJ and tax regime code (CRT).
    QString EmitCNPJ, EmitCRT;

private:
    FamiliaMail& m_mail;
};

} // namespace talvex::host
