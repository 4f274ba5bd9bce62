#include "app/telas_email.h"

#include "comm/frm_authenticate_oauth.h"
#include "data/tdm.h"
#include "finance/boleto_email.h"

namespace {

// The slip e-mail's sender over the authorisation dialog, which is never shown for a send.
class TEnvioEmailOAuth : public talvex::finance::IEnvioEmailOAuth {
public:
    explicit TEnvioEmailOAuth(TCustomIniFile& ini) : m_frm(ini) {}
    void Configure(const QString& origem) override {
        m_frm.EmailOrigin = origem;
        m_frm.Configure();
    }
    void SendMail(const talvex::finance::TMensagemOAuth& m) override {
        // The authorised account signs the mail when the screen names none.
        if (!m.FromAddress.trimmed().isEmpty())
            m_frm.FromAddress = m.FromAddress.trimmed();
        m_frm.FromName = m.FromName;
        m_frm.RecipientAddress = m.RecipientAddress;
        m_frm.RecipientName = m.RecipientName;
        m_frm.Subject = m.Subject;
        m_frm.TextHTML = m.TextHTML;
        m_frm.TextPlain = m.TextPlain;
        m_frm.SendMail(m.Anexos);
    }

private:
    talvex::comm::TFrmAuthenticateOAuth m_frm;
};

} // namespace

void InstalarEnvioEmailOAuth() {
    talvex::finance::TBoletoEmail::FabricaOAuth = []() -> std::unique_ptr<talvex::finance::IEnvioEmailOAuth> {
        return std::make_unique<TEnvioEmailOAuth>(*dm->Ini);
    };
}
