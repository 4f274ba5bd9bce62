#pragma once

#include "host/component_host.h"

class TRUVeNFe;
class TRUVeDFeDANFeReport;
class TRUVeNFeDANFeESCPOS;
class TRUVeNFeDANFCeFortes;
class TRUVeNFeDANFEFR;
class TRUVeNFeDANFCeFortesA4;

namespace talvex::host {

class FamiliaMail;
class FamiliaPosPrinter;

// The NF-e / NFC-e component and its printers: certificate, general, web-service, file and printout settings
// of the company (per-company keys ending in its CNPJ), with the mail settings of FamiliaMail.
class FamiliaNFe : public ComponentFamily {
public:
    static constexpr const char* kNome = "NFe";
    FamiliaNFe(FamiliaMail& mail, FamiliaPosPrinter& posPrinter);
    ~FamiliaNFe() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;
    QStringList Etapas() const override { return {QStringLiteral("NFe")}; }

    std::unique_ptr<TRUVeNFe> RUVeNFe;
    // The component's printers (not owned): each printout registers here when it is made.
    TRUVeDFeDANFeReport *RUVeNFeDANFEFR1 = nullptr, *RUVeNFeDANFeESCPOS1 = nullptr,
                        *RUVeNFeDANFCeFortes1 = nullptr;
    // The NFC-e receipt on the POS printer, registered above as RUVeNFeDANFeESCPOS1.
    std::unique_ptr<TRUVeNFeDANFeESCPOS> NFCeESCPOS;
    // The NFC-e on the 80 mm report, registered above as RUVeNFeDANFCeFortes1, and on A4, which no
    // operation links.
    std::unique_ptr<TRUVeNFeDANFCeFortes> NFCeFortes;
    std::unique_ptr<TRUVeNFeDANFCeFortesA4> NFCeFortesA4;
    // The NF-e DANFE, event and voiding printouts, registered above as RUVeNFeDANFEFR1.
    std::unique_ptr<TRUVeNFeDANFEFR> NFeFR;

    // What the last configuration set: the issuer's CNPJ and tax regime code (CRT), and whether an NFC-e is
    // printed when issued.
    QString EmitCNPJ, EmitCRT;
    bool ImprimirAoEmitirCFE = false;

private:
    FamiliaMail& m_mail;
};

// The NF-e family of the run's host; raises ERUVeException when the program made none.
FamiliaNFe& NFeDaExecucao();

// Configures the NF-e family of the host for the model (NF-e or NFC-e).
void ConfigurarNFe(ComponentHost& host, const ContextoEmpresa& contexto,
                   RUVeNFeConversao::TDFeModeloDF modelo);

} // namespace talvex::host
