/*
 * Turns a MailMessage into the bytes of an Internet message and reads files into attachments.
 * build() writes the header lines, then adds a body made of nested parts. Each part helper returns
 * a block that starts with its own Content-Type header, so the same block can stand inside a
 * multipart or directly behind the message headers. Names, subjects and addresses pass through
 * withoutLineBreaks, so that a line break in them cannot start a new header.
 */
#include "platform/net/mime_message.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

namespace talvex::net {

namespace {

const QByteArray kCrlf = "\r\n";

// Each CR and each LF becomes its own blank, so a CRLF pair leaves two.
QString withoutLineBreaks(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

// Tabs and other control characters count as not plain, so a text holding one gets encoded. An
// empty text is plain.
bool isPlainAscii(const QString& s) {
    for (QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            return false;
    return true;
}

// Cuts the base64 text into lines of 76 characters, each closed by CRLF. 100 bytes give 136
// characters, so one line of 76 and one of 60, 140 bytes in all with the line ends. Empty data
// gives no line.
QByteArray wrappedBase64(const QByteArray& data) {
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    out.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + kCrlf;
    return out;
}

// The underscore is not in the base64 alphabet, so no encoded content can contain the boundary.
// Its 41 characters stay below the limit of 70.
QByteArray newBoundary() {
    return "=_talvex_" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray textPart(const QByteArray& subtype, const QString& text) {
    return "Content-Type: text/" + subtype + "; charset=UTF-8" + kCrlf + "Content-Transfer-Encoding: base64" +
           kCrlf + kCrlf + wrappedBase64(text.toUtf8());
}

QByteArray multipart(const QByteArray& subtype, const QList<QByteArray>& parts) {
    const QByteArray boundary = newBoundary();
    QByteArray out = "Content-Type: multipart/" + subtype + "; boundary=\"" + boundary + "\"" + kCrlf + kCrlf;
    // The CRLF written after each part belongs to the delimiter that follows it, not to the part's
    // content.
    for (const QByteArray& p : parts)
        out += "--" + boundary + kCrlf + p + kCrlf;
    out += "--" + boundary + "--" + kCrlf;
    return out;
}

// Quoted file name parameter; non-ASCII names use the encoded-word form that mail readers accept.
QByteArray fileNameParam(const QString& name) {
    QString clean = withoutLineBreaks(name);
    // A quote inside the name would end the quoted parameter early.
    clean.remove(QLatin1Char('"'));
    return "\"" + encodeHeaderText(clean) + "\"";
}

QByteArray attachmentPart(const MailAttachment& a) {
    QByteArray out = "Content-Type: " + a.contentType + "; name=" + fileNameParam(a.name) + kCrlf;
    out += "Content-Transfer-Encoding: base64" + kCrlf;
    out += QByteArray("Content-Disposition: ") + (a.inlineDisposition ? "inline" : "attachment") +
           "; filename=" + fileNameParam(a.name) + kCrlf;
    if (!a.contentId.isEmpty())
        out += "Content-ID: <" + a.contentId + ">" + kCrlf;
    out += kCrlf + wrappedBase64(a.data);
    return out;
}

QByteArray addressList(const QList<MailAddress>& list) {
    QByteArray out;
    for (const MailAddress& a : list) {
        // The blank after the line break marks a folded line; without it the next address would be
        // read as a new header.
        if (!out.isEmpty())
            out += "," + kCrlf + " ";
        out += formatAddress(a);
    }
    return out;
}

} // namespace

QByteArray encodeHeaderText(const QString& text) {
    const QString t = withoutLineBreaks(text);
    if (isPlainAscii(t))
        return t.toLatin1();
    // Encoded words of at most 45 bytes (60 base64 characters) each, never splitting a character.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty())
            return;
        // Readers drop the white space between neighbouring encoded words, so this fold adds no
        // blank to the decoded text.
        if (!out.isEmpty())
            out += kCrlf + " ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < t.size(); ++i) {
        QString ch = t.at(i);
        // Both halves of a surrogate pair must be converted together; a lone half has no valid
        // UTF-8 form.
        if (t.at(i).isHighSurrogate() && i + 1 < t.size())
            ch += t.at(++i);
        const QByteArray bytes = ch.toUtf8();
        // Flushes before the character that would pass 45 bytes. Fifty two-byte characters give
        // words of 22, 22 and 6 characters, since a 23rd would make 46 bytes.
        if (chunk.size() + bytes.size() > 45)
            flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray formatAddress(const MailAddress& a) {
    QString addr = withoutLineBreaks(a.address).trimmed();
    addr.remove(QLatin1Char('<'));
    addr.remove(QLatin1Char('>'));
    const QString name = withoutLineBreaks(a.name).trimmed();
    if (name.isEmpty())
        return "<" + addr.toUtf8() + ">";
    QByteArray shown;
    if (isPlainAscii(name)) {
        QString quoted = name;
        // Backslashes are doubled first; in the other order the ones added before quotes would be
        // doubled too.
        quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        quoted.replace(QLatin1Char('"'), QLatin1String("\\\""));
        shown = "\"" + quoted.toLatin1() + "\"";
    } else {
        shown = encodeHeaderText(name);
    }
    return shown + " <" + addr.toUtf8() + ">";
}

QByteArray contentTypeForFile(const QString& fileName) {
    // Only the part after the last dot counts, in any case: "NOTA.XML" is found as xml, while
    // "a.tar.gz" is looked up as gz and falls to the default.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    static const QList<QPair<QString, QByteArray>> types = {
        {"pdf", "application/pdf"},
        {"xml", "application/xml"},
        {"zip", "application/zip"},
        {"txt", "text/plain"},
        {"html", "text/html"},
        {"htm", "text/html"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"csv", "text/csv"},
        {"json", "application/json"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"}};
    for (const auto& t : types)
        if (t.first == ext)
            return t.second;
    return "application/octet-stream";
}

bool attachmentFromFile(const QString& path, MailAttachment& out, QString* error, const QString& shownName) {
    QFile f(path);
    // On failure out stays untouched.
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    out.data = f.readAll();
    out.name = shownName.isEmpty() ? QFileInfo(path).fileName() : shownName;
    out.contentType = contentTypeForFile(out.name);
    // With path "a1.pdf" and shown name "Boleto", the first lookup finds no extension and this one
    // gives application/pdf.
    if (out.contentType == "application/octet-stream")
        out.contentType = contentTypeForFile(path); // a shown name without extension
    return true;
}

QList<QString> MailMessage::recipients() const {
    QList<QString> out;
    // An address that stands in several lists is returned once for each.
    for (const auto* list : {&to, &cc, &bcc})
        for (const MailAddress& a : *list)
            out << withoutLineBreaks(a.address).trimmed();
    return out;
}

QByteArray MailMessage::build() const {
    QByteArray h;
    // The time is converted to UTC because the zone below is written as a fixed +0000: 09:30 at
    // -03:00 becomes 12:30. The C locale keeps day and month names English, as the format demands.
    const QDateTime when = (date.isValid() ? date : QDateTime::currentDateTime()).toUTC();
    h += "Date: " + QLocale::c().toString(when, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")).toLatin1() +
         " +0000" + kCrlf;
    h += "From: " + formatAddress(from) + kCrlf;
    if (!to.isEmpty())
        h += "To: " + addressList(to) + kCrlf;
    if (!cc.isEmpty())
        h += "Cc: " + addressList(cc) + kCrlf;
    if (!replyTo.isEmpty())
        h += "Reply-To: " + addressList(replyTo) + kCrlf;
    h += "Subject: " + encodeHeaderText(subject) + kCrlf;
    QByteArray id = messageId;
    if (id.isEmpty()) {
        // Takes what follows the first @ of the sender; without one the id ends in localhost.
        const QString domain = from.address.section(QLatin1Char('@'), 1).trimmed();
        id = QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" +
             (domain.isEmpty() ? QByteArray("localhost") : domain.toUtf8());
    }
    h += "Message-ID: <" + id + ">" + kCrlf;
    for (const auto& x : extraHeaders) {
        if (x.first.contains('\r') || x.first.contains('\n') || x.first.contains(':'))
            continue;
        h += x.first + ": " + encodeHeaderText(x.second) + kCrlf;
    }
    h += "MIME-Version: 1.0" + kCrlf;

    QByteArray body;
    // The plain text comes first because readers show the last alternative they can handle. With
    // both bodies empty, an empty plain part is sent.
    if (!htmlBody.isEmpty() && !textBody.isEmpty())
        body = multipart("alternative", {textPart("plain", textBody), textPart("html", htmlBody)});
    else if (!htmlBody.isEmpty())
        body = textPart("html", htmlBody);
    else
        body = textPart("plain", textBody);

    if (!attachments.isEmpty()) {
        QList<QByteArray> parts{body};
        for (const MailAttachment& a : attachments)
            parts << attachmentPart(a);
        body = multipart("mixed", parts);
    }
    // No blank line goes between the two: body begins with its own Content-Type header, which
    // completes the header block.
    return h + body;
}

} // namespace talvex::net
