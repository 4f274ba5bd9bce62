/*
 * Builds the function that sends a support request, either through the mail component or through
 * OAuth. The OAuth path runs on the application's thread and carries any failure back to the
 * caller's thread as an exception.
 */
#include "app/frm_home.h"

#include "comm/envio_email_oauth.h"
#include "platform/base/eruve_exception.h"

#include <QCoreApplication>
#include <QThread>
#include <optional>

namespace talvex::app {

namespace {

void enviarPorOAuth(TCustomIniFile& ini, const TConfigHome& c, const TEmailSolicitacao& e) {
    talvex::finance::TMensagemOAuth m;
    m.FromAddress = c.SmtpRemetente;
    m.FromName = e.NomeRemetente;
    m.RecipientAddress = c.SmtpDestinatario;
    m.Subject = e.Assunto;
    m.TextPlain = e.Corpo;
    // Escaped so that characters such as < in the request appear as typed instead of being read as
    // markup.
    m.TextHTML = e.Corpo.toHtmlEscaped();
    talvex::comm::TEnvioEmailOAuth envio(ini);
    envio.Configure(kSecaoHome);
    envio.SendMail(m);
}

} // namespace

// The returned function keeps a reference to the settings, which must outlive it.
std::function<void(const TConfigHome&, const TEmailSolicitacao&)> EnvioSolicitacao(TCustomIniFile& ini) {
    return [&ini](const TConfigHome& c, const TEmailSolicitacao& e) {
        if (!c.OAuth) {
            EnviarSolicitacaoPeloComponente(c, e);
            return;
        }
        // The authorisation may rotate its refresh token into the settings file: that happens on the thread
        // that owns the file, while the request's own thread waits for it.
        std::optional<ERUVeException> falha;
        // Exceptions stop here because they must not travel through Qt's event loop; the message
        // is kept and thrown again below.
        const auto enviar = [&] {
            try {
                enviarPorOAuth(ini, c, e);
            } catch (const ERUVeException& ex) {
                falha.emplace(ex.Message());
            } catch (const std::exception& ex) {
                falha.emplace(QString::fromUtf8(ex.what()));
            }
        };
        QCoreApplication* app = QCoreApplication::instance();
        // A blocking call to one's own thread would deadlock, so on the application's thread the
        // work runs directly.
        if (!app || QThread::currentThread() == app->thread())
            enviar();
        else
            QMetaObject::invokeMethod(app, enviar, Qt::BlockingQueuedConnection);
        if (falha)
            throw *falha;
    };
}

} // namespace talvex::app
