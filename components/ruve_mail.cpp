/*
 * Gathers recipients, bodies and attachments, then sends them over SMTP, in the calling thread or
 * in a background one. Send first waits for an earlier background send, then prepare checks the
 * fields and copies them into a Job, and run delivers that Job with retries. Because the Job is a
 * complete copy, the mail object can be cleared or refilled while a background send is still going
 * on.
 */
#include "components/ruve_mail.h"

#include "platform/base/eruve_exception.h"
#include "platform/net/smtp_client.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <curl/curl.h>

// Everything one delivery needs, with attachment contents already loaded, so run never reads the
// mail object.
struct TRUVeMail::Job {
    talvex::net::SmtpSettings settings;
    talvex::net::MailMessage message;
    int attempts = 1;
};

TRUVeMail::TRUVeMail() = default;

TRUVeMail::~TRUVeMail() {
    waitBackground();
}

// Both the destructor and Send come through here. Destroying a std::thread that is still joinable,
// or assigning over it, ends the program, so the old thread has to be joined first.
void TRUVeMail::waitBackground() {
    if (m_thread.joinable())
        m_thread.join();
}

void TRUVeMail::AddAddress(const QString& email, const QString& name) {
    m_to.append({email.trimmed(), name});
}
void TRUVeMail::AddCC(const QString& email, const QString& name) {
    m_cc.append({email.trimmed(), name});
}
void TRUVeMail::AddBCC(const QString& email, const QString& name) {
    m_bcc.append({email.trimmed(), name});
}
void TRUVeMail::AddReplyTo(const QString& email, const QString& name) {
    m_replyTo.append({email.trimmed(), name});
}

void TRUVeMail::AddAttachment(const QString& fileName, const QString& description,
                              TMailAttachmentDisposition disposition) {
    // The file is checked here but read in prepare, so it must still exist when Send is called.
    if (!QFileInfo(fileName).isFile())
        throw ERUVeException(QStringLiteral("Arquivo não encontrado: %1").arg(fileName));
    const QString name =
        description.trimmed().isEmpty() ? QFileInfo(fileName).fileName() : description.trimmed();
    m_attachments.append({fileName, QByteArray(), name, disposition, QString()});
}

void TRUVeMail::AddAttachment(const QByteArray& data, const QString& name,
                              TMailAttachmentDisposition disposition) {
    m_attachments.append({QString(), data, name, disposition, QString()});
}

void TRUVeMail::AddInlineImage(const QString& fileName, const QString& contentId) {
    // The overload throws on a missing file before it appends, so last() below is the image just
    // added.
    AddAttachment(fileName, QString(), TMailAttachmentDisposition::adInline);
    m_attachments.last().contentId = contentId;
}

void TRUVeMail::ClearAttachments() {
    m_attachments.clear();
}

void IniciarMensagem(TRUVeMail& m, const QString& para, const QString& assunto, const QStringList& linhas) {
    m.Clear();
    m.AddAddress(para);
    m.Subject = assunto;
    // Without lines the bodies stay empty and IsHTML keeps its former value.
    if (linhas.isEmpty())
        return;
    const QString corpo = linhas.join(QStringLiteral("\r\n"));
    m.IsHTML = true;
    m.Body = corpo;
    // Strips anything between angle brackets: "<b>Total</b>" becomes "Total". Entities such as
    // &amp; are left as they are.
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    m.AltBody = QString(corpo).remove(marcas);
}

// Server settings, sender, login and IsHTML survive, so one object can send several messages.
void TRUVeMail::Clear() {
    m_to.clear();
    m_cc.clear();
    m_bcc.clear();
    m_replyTo.clear();
    m_attachments.clear();
    Subject.clear();
    Body.clear();
    AltBody.clear();
}

// Runs in the caller's thread even for a background send, so a missing field or an unreadable
// attachment raises from Send and does not reach OnMailProcessed.
std::unique_ptr<TRUVeMail::Job> TRUVeMail::prepare() const {
    if (Host.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Servidor SMTP não informado."));
    bool portOk = false;
    const int port = Port.trimmed().toInt(&portOk);
    if (!portOk || port <= 0 || port > 65535)
        throw ERUVeException(QStringLiteral("Porta SMTP inválida: %1").arg(Port));
    if (From.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Remetente não informado."));
    if (m_to.isEmpty() && m_cc.isEmpty() && m_bcc.isEmpty())
        throw ERUVeException(QStringLiteral("Nenhum destinatário informado."));
    if (DefaultCharset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
        throw ERUVeException(QStringLiteral("Conjunto de caracteres não suportado: %1").arg(DefaultCharset));

    auto job = std::make_unique<Job>();
    auto& s = job->settings;
    s.host = Host.trimmed();
    s.port = port;
    // SetSSL wins when both flags are set.
    s.security = SetSSL   ? talvex::net::SmtpSecurity::ImplicitTls
                 : SetTLS ? talvex::net::SmtpSecurity::StartTls
                          : talvex::net::SmtpSecurity::None;
    s.username = Username;
    s.password = Password;
    s.oauth2Token = OAuth2Token;
    s.timeoutMs = TimeOut;
    s.tls.caFile = ArquivoCA;
    // Values beyond the range go to its nearest end: 9 selects TLS 1.0 and 14 selects TLS 1.3.
    s.tls.minVersion = TLSMinima >= 13   ? talvex::net::TlsVersion::Tls13
                       : TLSMinima == 11 ? talvex::net::TlsVersion::Tls11
                       : TLSMinima <= 10 ? talvex::net::TlsVersion::Tls10
                                         : talvex::net::TlsVersion::Tls12;
    // Zero or a negative count still gives one try, so run has a result to report.
    job->attempts = std::max(1, Attempts);

    auto& m = job->message;
    m.from = {From.trimmed(), FromName};
    auto copy = [](const QList<Address>& in, QList<talvex::net::MailAddress>& out) {
        for (const Address& a : in)
            out.append({a.email, a.name});
    };
    copy(m_to, m.to);
    copy(m_cc, m.cc);
    copy(m_bcc, m.bcc);
    copy(m_replyTo, m.replyTo);
    m.subject = Subject;
    if (IsHTML) {
        m.htmlBody = Body;
        m.textBody = AltBody;
    } else {
        m.textBody = Body.isEmpty() ? AltBody : Body;
    }
    if (ReadingConfirmation)
        m.extraHeaders.append({"Disposition-Notification-To", From.trimmed()});

    for (const Attachment& a : m_attachments) {
        talvex::net::MailAttachment out;
        // An empty fileName marks an attachment given as bytes; its content type is then worked
        // out from its name.
        if (!a.fileName.isEmpty()) {
            QString error;
            if (!talvex::net::attachmentFromFile(a.fileName, out, &error, a.name))
                throw ERUVeException(QStringLiteral("Erro ao ler o anexo %1: %2").arg(a.fileName, error));
        } else {
            out.name = a.name;
            out.data = a.data;
            out.contentType = talvex::net::contentTypeForFile(a.name);
        }
        if (a.disposition == TMailAttachmentDisposition::adInline) {
            out.inlineDisposition = true;
            // The HTML refers to an inline part by its name: <img src="cid:logo.png">.
            QString id = a.contentId.isEmpty() ? a.name : a.contentId;
            // Whitespace, angle brackets and quotes are dropped from the id: "my logo.png" becomes
            // "mylogo.png", and the HTML has to use that form.
            id.remove(QRegularExpression(QStringLiteral("[\\s<>\"]")));
            out.contentId = id.toUtf8();
        }
        m.attachments.append(out);
    }
    return job;
}

// Returns an empty string at the first success, otherwise the error text of the last try. It is
// static and works from the Job alone, which lets it run on either thread.
QString TRUVeMail::run(const Job& job) {
    talvex::net::SmtpClient smtp;
    talvex::net::SmtpResult last;
    for (int i = 0; i < job.attempts; ++i) {
        last = smtp.send(job.settings, job.message);
        if (last.ok())
            return QString();
        // Retrying cannot mend a refused login or a server without STARTTLS; repeated logins may lock the
        // account.
        if (last.curlCode == CURLE_LOGIN_DENIED || last.curlCode == CURLE_USE_SSL_FAILED ||
            last.curlCode == CURLE_PEER_FAILED_VERIFICATION)
            break;
    }
    return QStringLiteral("Erro ao enviar e-mail: %1").arg(last.errorText);
}

void TRUVeMail::Send() {
    // Waiting comes first because m_thread is assigned again below; a second Send therefore blocks
    // until the first has finished, retries included.
    waitBackground();
    std::unique_ptr<Job> job = prepare();
    if (!UseThread) {
        const QString error = run(*job);
        if (!error.isEmpty())
            throw ERUVeException(error);
        return;
    }
    // The handler is copied, so assigning OnMailProcessed later does not affect a send already
    // started. The lambda owns the job and does not capture this.
    auto callback = OnMailProcessed;
    m_thread = std::thread([job = std::shared_ptr<Job>(std::move(job)), callback] {
        const QString error = run(*job);
        if (callback)
            callback(error);
    });
}
