/*
 * Fills in the rental-order hooks of the services layer for printing, the WhatsApp check and the
 * e-mail dialog. InstalarEnvioPrestServ must run before they are used, and since two of them hold
 * a reference to the data module, that module has to outlive them. The e-mail hook wraps the
 * program's e-mail form in a DialogoEmail, which the caller then owns.
 */
#include "app/envio_prestserv.h"

#include "app/principal.h"
#include "app/telas_relatorios.h"
#include "comm/frm_email.h"
#include "comm/whatsapp_envio.h"
#include "data/tdm.h"
#include "host/familia_mail.h"
#include "platform/base/eruve_exception.h"
#include "reports/services/impressos_locacao_relatorios.h"
#include "services/prestserv_fatura.h"

#include <QLineEdit>
#include <utility>

namespace talvex::app {

namespace {

class DialogoEmail : public talvex::services::IDialogoEmailOS {
public:
    DialogoEmail(TCustomIniFile& ini, TRUVeMail* mail, QWidget* dono, const QString& secao,
                 const QStringList& enderecos) {
        // The dialog would take the document of another open tab (a purchase order's, say) and render that
        // in place of this order's PDF: it is made without the tab lookup, on the rental orders' section.
        auto abas = std::exchange(talvex::comm::TEmailDocumento::FormularioNome, nullptr);
        // The lookup is shared by all e-mail forms, so it is put back on both paths; if the form's
        // construction threw without this, later forms would be made without it too.
        try {
            m_frm = std::make_unique<talvex::comm::TfrmEmail>(ini, mail, dono);
        } catch (...) {
            talvex::comm::TEmailDocumento::FormularioNome = std::move(abas);
            throw;
        }
        talvex::comm::TEmailDocumento::FormularioNome = std::move(abas);
        m_frm->Dados.SetSecaoIni(secao);
        m_frm->Dados.ListaEmail = enderecos;
        m_frm->MostrarConfig();
    }
    QString Pasta() override { return m_frm->edtPathLogs->text(); }
    void Mostrar(const QString& anexo) override {
        m_frm->Dados.NomeArquivo = anexo;
        m_frm->exec();
    }

private:
    std::unique_ptr<talvex::comm::TfrmEmail> m_frm;
};

} // namespace

std::unique_ptr<talvex::services::IDialogoEmailOS> DialogoEmailOS(TCustomIniFile& ini, TRUVeMail* mail,
                                                                  QWidget* dono, const QString& secao,
                                                                  const QStringList& enderecos) {
    return std::make_unique<DialogoEmail>(ini, mail, dono, secao, enderecos);
}

void InstalarEnvioPrestServ(Tdm& modulo) {
    talvex::services::ImpressosLocacao() = std::make_shared<talvex::reports::ImpressosLocacaoRelatorios>(
        [&modulo] { return talvex::app::EntradasDoModulo(modulo); });
    // The answer is whether GET_STATUS could be sent; no reply is read here. Without a main window
    // or a sender it is false.
    talvex::services::WhatsAppConectado = [] {
        return frmprincipal && frmprincipal->FWhatsAppEnvio &&
               frmprincipal->FWhatsAppEnvio->Enviar(QStringLiteral("GET_STATUS"), QString(), QString());
    };
    talvex::services::AbrirEmailOS = [&modulo](QWidget* dono, const QString& secao,
                                               const QStringList& enderecos) {
        // Looked up each time a dialog opens, so the mail component is the one present at that
        // moment; without the family the dialog gets a null component.
        auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaMail>();
        auto d =
            DialogoEmailOS(*modulo.Ini, familia ? familia->RUVeMail1.get() : nullptr, dono, secao, enderecos);
        return d;
    };
}

} // namespace talvex::app
