#pragma once

#include "host/component_host.h"

class TRUVeNFSeX;
class TRUVeNFSeXDANFSeFR;

namespace talvex::host {

class FamiliaMail;

// The NFS-e component and its DANFSe: certificate, general, issuer, web-service, file, printout and mail
// settings of the company (per-company keys ending in its CNPJ), then the company's city, which selects
// the municipality's provider. A company without an NFS-e schema folder leaves everything as it was.
class FamiliaNFSe : public ComponentFamily {
public:
    static constexpr const char* kNome = "NFSe";
    explicit FamiliaNFSe(FamiliaMail& mail);
    ~FamiliaNFSe() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;
    QStringList Etapas() const override { return {QStringLiteral("NFSe")}; }

    std::unique_ptr<TRUVeNFSeX> RUVeNFSe1;
    std::unique_ptr<TRUVeNFSeXDANFSeFR> RUVeNFSeDANFSeFR1;
    // What the last configuration set: the issuer's CNPJ and tax regime code.
    QString EmitCNPJ, EmitCRT;

private:
    FamiliaMail& m_mail;
};

} // namespace talvex::host
