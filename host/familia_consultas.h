#pragma once

#include "host/component_host.h"

#include <functional>

class TRUVeCEP;
class TRUVeIBPTax;

namespace talvex::host {

// The postal-code and tax-estimate look-ups: their services' addresses and extra authorities are the
// workstation's settings (section SECAO), the same for every company.
class FamiliaConsultas : public ComponentFamily {
public:
    static constexpr const char* kNome = "Consultas";
    FamiliaConsultas();
    ~FamiliaConsultas() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;

    std::unique_ptr<TRUVeCEP> RUVeCEP1;
    std::unique_ptr<TRUVeIBPTax> RUVeIBPTax1;
};

// The look-ups of the run's host set from the company's settings; null when the program made no host.
FamiliaConsultas* ConsultasDaExecucao(const ContextoEmpresa& contexto);
// The tax-estimate service of the run's host, configured from the settings and the company row as they are
// when it is asked for; raises ERUVeException then when the program made no host.
std::function<TRUVeIBPTax&()> ServicoIBPTDaExecucao(TCustomIniFile& ini, const TDataSet& empresa);

} // namespace talvex::host
