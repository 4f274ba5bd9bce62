#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <thread>

enum class TMailAttachmentDisposition { adAttachment, adInline };

// SMTP mail with an HTML body and plain alternative, copies, blind copies, reply-to and attachments from
// files or bytes. SetSSL is TLS from the first byte; SetTLS requires STARTTLS, and so does any send with a
// password or token: a password never crosses the network in the clear.
class TRUVeMail {
public:
    TRUVeMail();
    ~TRUVeMail();
    TRUVeMail(const TRUVeMail&) = delete;
    TRUVeMail& operator=(const TRUVeMail&) = delete;

    QString Host = QStringLiteral("127.0.0.1");
    QString Port = QStringLiteral("25");
    QString Username;
    QString Password;
    QString OAuth2Token; // when set the login is XOAUTH2 with Username
    QString From;
    QString FromName;
    bool SetSSL = false;
    bool SetTLS = false;
    bool ReadingConfirmation = false;
    bool UseThread = false;
    bool IsHTML = false;
    QString Subject;
    QString Body;    // HTML when IsHTML, plain text otherwise
    QString AltBody; // plain alternative of an HTML body; the body itself when Body is empty
    QString DefaultCharset = QStringLiteral("UTF-8");
    int Attempts = 3;
    int TimeOut = 60000; // milliseconds
    QString ArquivoCA;   // extra certificate authorities (PEM)
    int TLSMinima = 12;  // lowest TLS version accepted: 10, 11, 12 or 13

    // Called on the sending thread after a background send (UseThread) with the error text, empty on success.
    std::function<void(const QString&)> OnMailProcessed;

    void AddAddress(const QString& email, const QString& name = QString());
    void AddCC(const QString& email, const QString& name = QString());
    void AddBCC(const QString& email, const QString& name = QString());
    void AddReplyTo(const QString& email, const QString& name = QString());
    void AddAttachment(const QString& fileName, const QString& description = QString(),
                       TMailAttachmentDisposition disposition = TMailAttachmentDisposition::adAttachment);
    void AddAttachment(const QByteArray& data, const QString& name,
                       TMailAttachmentDisposition disposition = TMailAttachmentDisposition::adAttachment);
    // An inline image the HTML refers to as "cid:" + contentId.
    void AddInlineImage(const QString& fileName, const QString& contentId);
    void ClearAttachments();
    // Recipients, copies, reply-to, attachments, subject and bodies.
    void Clear();

    // Synchronous unless UseThread; raises ERUVeException when the server does not take the message after
    // the attempts (a refused login or a missing STARTTLS is not retried).
    void Send();

private:
    struct Address {
        QString email, name;
    };
    struct Attachment {
        QString fileName; // read when sending
        QByteArray data;
        QString name;
        TMailAttachmentDisposition disposition;
        QString contentId; // empty: derived from the name
    };
    struct Job;
    std::unique_ptr<Job> prepare() const;
    static QString run(const Job& job);
    void waitBackground();

    QList<Address> m_to, m_cc, m_bcc, m_replyTo;
    QList<Attachment> m_attachments;
    std::thread m_thread;
};

// Starts a message: the mail cleared, one recipient and the subject; lines given become the HTML body, with
// the same text without markup as its plain alternative.
void IniciarMensagem(TRUVeMail& m, const QString& para, const QString& assunto, const QStringList& linhas);
