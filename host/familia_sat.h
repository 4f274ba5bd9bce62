#pragma once

#include "host/component_host.h"

class TCustomIniFile;
class TRUVeSAT;
class TRUVeSATExtratoESCPOS;
class TRUVeSATExtratoFortes;
class TRUVeIntegrador;

namespace talvex::host {

class FamiliaMail;
class FamiliaPosPrinter;

// The CF-e SAT component: device, library, issuer and network settings (section SAT and Rede), the
// application's answers to the activation-code and signature requests, the last log line, and the two
// CF-e receipts (on the POS printer and on the 80 mm report), one of which section Printer links.
class FamiliaSAT : public ComponentFamily {
public:
    static constexpr const char* kNome = "SAT";
    FamiliaSAT(FamiliaMail& mail, FamiliaPosPrinter& posPrinter);
    ~FamiliaSAT() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;
    QStringList Etapas() const override { return {QStringLiteral("SAT")}; }

    // The MF-e integrator client (section Integrador: its folders, backup folder, time-out and the
    // validator's test key); made before the SAT component, which holds it, and freed after it.
    std::unique_ptr<TRUVeIntegrador> RUVeIntegrador1;
    std::unique_ptr<TRUVeSAT> RUVeSAT1;
    std::unique_ptr<TRUVeSATExtratoESCPOS> RUVeSATExtratoESCPOS1;
    std::unique_ptr<TRUVeSATExtratoFortes> RUVeSATExtratoFortes1;

    // Before every CF-e receipt: the print options of the settings into the receipt the SAT component
    // prints with. Every key is read before anything changes.
    void PrepararImpressaoSAT(TCustomIniFile& ini);

    // What the last configuration set: the software house's CNPJ (an installation setting, empty when
    // none), whether the receipt prints when a CF-e is issued, and why a stored model was not taken.
    QString SwHCNPJ;
    // What the last configuration set: the issuer's CNPJ and tax regime code.
    QString EmitCNPJ, EmitCRT;
    bool ImprimirAoEmitirCFE = true;
    QString AvisoModelo;
    // The component's last log line.
    QString LogSAT;

private:
    QString m_codigoAtivacao;
    QString m_assinatura;
};

} // namespace talvex::host
