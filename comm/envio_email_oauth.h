#pragma once

#include "finance/boleto_email.h"

#include <memory>

class TCustomIniFile;

namespace talvex::comm {

class TEmailOAuthDataModule;

// The row of the provider whose authorisation the e-mail origin (an ini section) holds; `padrao` when it
// holds none.
int ProvedorDaOrigem(TCustomIniFile& ini, const QString& origem, int padrao = 0);
// True when the origin holds any provider's authorisation: its mail then goes through OAuth2.
bool OrigemAutorizada(TCustomIniFile& ini, const QString& origem);

// The screens' OAuth2 send: the provider is the one whose authorisation the origin holds, whatever row a
// dialog last showed, and the authorised account signs the mail when the screen names no sender. No window
// is involved, so a road that mails documents uses it as it is.
class TEnvioEmailOAuth : public talvex::finance::IEnvioEmailOAuth {
public:
    explicit TEnvioEmailOAuth(TCustomIniFile& ini);
    ~TEnvioEmailOAuth() override;

    void Configure(const QString& origem) override;
    // Raises "Recipient Email Address Required" without a recipient, and EEmailOAuth with the provider's
    // reason when the mail does not go out.
    void SendMail(const talvex::finance::TMensagemOAuth& mensagem) override;

private:
    TCustomIniFile& m_ini;
    std::unique_ptr<TEmailOAuthDataModule> m_modulo;
};

} // namespace talvex::comm
