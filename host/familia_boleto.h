#pragma once

#include "host/component_host.h"

class TRUVeBoleto;
class TRUVeBoletoFCFortes;
class TRUVeMail;

namespace talvex::host {

// The bank-slip component with its print layout and the mail it sends slips with: set from the chosen
// bank account's row (bank, layout, assignor, PIX key, web-service credentials, folders) over the company's
// address and the settings file's "Boleto" keys of that company and account.
class FamiliaBoleto : public ComponentFamily {
public:
    static constexpr const char* kNome = "Boleto";
    FamiliaBoleto();
    ~FamiliaBoleto() override;
    QString Nome() const override { return QString::fromLatin1(kNome); }
    // Needs the account (ContextoEmpresa::ContaBancaria): without one nothing is read and the configuration
    // is refused.
    void Preparar(LeitorComponente& r, const ContextoEmpresa& contexto, Passos& passos) override;

    std::unique_ptr<TRUVeBoleto> RUVeBoleto1;
    std::unique_ptr<TRUVeBoletoFCFortes> RUVeBoletoFCFortes1;
    // The account's own mail server sends its slips, not the company's NF-e mail.
    std::unique_ptr<TRUVeMail> RUVeMailBoleto;

    // The remittance and return folders and the printout's logo of the account (its own, else this company's
    // and account's settings): set with the rest, and by the slip screen also for an account whose record is
    // still incomplete.
    void AplicarPastas(const ContextoEmpresa& contexto, const TDataSet& conta);

    // What the last configuration set: the logo folder of the printout (empty when neither the account nor
    // the settings name one).
    QString DirLogo;
};

// Configures the slip family for the account's row; cnab ("240"/"400") overrides the account's layout when
// given. Every value is read first: nothing is applied when one cannot be read (EConfiguracaoComponente).
void ConfigurarBoleto(FamiliaBoleto& familia, const ContextoEmpresa& contexto, const TDataSet& conta,
                      const QString& cnab = QString());

} // namespace talvex::host
