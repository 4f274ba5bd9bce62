/*
 * Sends a screen's mail through the provider whose token the origin holds in the ini. Configure
 * must come first: it builds a new module for the origin, and SendMail refuses to run without one.
 */
#include "comm/envio_email_oauth.h"

#include "comm/email_oauth_dm.h"
#include "platform/base/ini_file.h"

namespace talvex::comm {

// Rows are tried in table order, so with tokens in rows 1 and 2 the answer is 1.
int ProvedorDaOrigem(TCustomIniFile& ini, const QString& origem, int padrao) {
    for (int i = 0; i < QuantidadeProvedores(); ++i)
        if (!ini.ReadString(origem, ProvedorEmail(ini, i).AuthName + QStringLiteral("Token"), QString())
                 .isEmpty())
            return i;
    return padrao;
}

bool OrigemAutorizada(TCustomIniFile& ini, const QString& origem) {
    // Minus one can stand for "none" because rows start at 0; the usual default of 0 would look
    // like the first provider.
    return ProvedorDaOrigem(ini, origem, -1) >= 0;
}

TEnvioEmailOAuth::TEnvioEmailOAuth(TCustomIniFile& ini) : m_ini(ini) {}

TEnvioEmailOAuth::~TEnvioEmailOAuth() = default;

void TEnvioEmailOAuth::Configure(const QString& origem) {
    m_modulo = std::make_unique<TEmailOAuthDataModule>(m_ini);
    m_modulo->EmailOrigin = origem;
    m_modulo->SelecionarProvedor(ProvedorDaOrigem(m_ini, origem));
}

void TEnvioEmailOAuth::SendMail(const talvex::finance::TMensagemOAuth& m) {
    if (m.RecipientAddress.trimmed().isEmpty())
        throw EEmailOAuth(QStringLiteral("Recipient Email Address Required"));
    if (!m_modulo)
        throw EEmailOAuth(QStringLiteral("Envio por OAuth2 sem origem de e-mail configurada."));
    const QString de = m.FromAddress.trimmed().isEmpty() ? m_modulo->SendAddress : m.FromAddress.trimmed();
    m_modulo->SendEmailWithAttachment(de, m.FromName, m.RecipientAddress.trimmed(), m.RecipientName,
                                      m.Subject, m.TextPlain, m.TextHTML, {}, m.Anexos);
}

} // namespace talvex::comm
