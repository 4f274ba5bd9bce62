#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace talvex::net {

struct MailAddress {
    QString address;
    QString name;
};

struct MailAttachment {
    QString name; // file name shown to the reader
    QByteArray data;
    QByteArray contentType = "application/octet-stream";
    bool inlineDisposition = false;
    QByteArray contentId; // set for inline parts that the HTML refers to as cid:
};

// Reads a file as an attachment named after it (or after shownName), with the content type of its extension.
// False when the file cannot be read; error then holds the reason.
bool attachmentFromFile(const QString& path, MailAttachment& out, QString* error = nullptr,
                        const QString& shownName = QString());

// An Internet message built by us: headers in UTF-8 as RFC 2047 encoded words, an HTML body with its plain
// alternative, and attachments, all base64 so that any byte survives the trip.
struct MailMessage {
    MailAddress from;
    QList<MailAddress> to;
    QList<MailAddress> cc;
    QList<MailAddress> bcc; // never written into the headers
    QList<MailAddress> replyTo;
    QString subject;
    QString htmlBody;
    QString textBody;
    QList<MailAttachment> attachments;
    QList<QPair<QByteArray, QString>> extraHeaders;
    QDateTime date;       // empty: now
    QByteArray messageId; // empty: generated

    QByteArray build() const;

    // Every envelope recipient: to, cc and bcc.
    QList<QString> recipients() const;
};

// RFC 2047 "B" encoding of a header text when it is not plain ASCII; line breaks are dropped.
QByteArray encodeHeaderText(const QString& text);
// "Name <address>" with the name encoded as needed.
QByteArray formatAddress(const MailAddress& address);
// Content type for a file name, by extension.
QByteArray contentTypeForFile(const QString& fileName);

} // namespace talvex::net
