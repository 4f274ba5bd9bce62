/*
 * Sends one mail message through an SMTP server in a blocking curl call. send() chooses encryption
 * and login from the settings, takes the envelope from the message's addresses, and builds the
 * message bytes once, which onRead then hands to curl piece by piece. Meanwhile onDebug follows
 * the exchanged commands and replies in a Dialogue, from which a failed send reports the refused
 * command and the server's words.
 */
#include "platform/net/smtp_client.h"

#include "platform/net/curl_support.h"

#include <cstring>
#include <memory>

namespace talvex::net {

namespace {

struct Upload {
    const QByteArray* data;
    qsizetype pos = 0;
};

// Copies the smaller of curl's buffer and the unread rest. A message of 100000 bytes with a buffer
// of 65536 goes out as 65536 and 34464; the 0 returned after that tells curl the upload is
// complete.
size_t onRead(char* buffer, size_t size, size_t count, void* userdata) {
    Upload* u = static_cast<Upload*>(userdata);
    const qsizetype n = std::min<qsizetype>(qsizetype(size * count), u->data->size() - u->pos);
    memcpy(buffer, u->data->constData() + u->pos, size_t(n));
    u->pos += n;
    return size_t(n);
}

// Without a write function curl would print received data to standard output.
size_t discard(char*, size_t size, size_t count, void*) {
    return size * count;
}

// A line break in an address could end the SMTP command and start another, and an inner bracket
// would close the address early, so both are removed before the brackets are added.
QByteArray bracketed(const QString& address) {
    QString a = address.trimmed();
    a.remove(QLatin1Char('\r'));
    a.remove(QLatin1Char('\n'));
    a.remove(QLatin1Char('<'));
    a.remove(QLatin1Char('>'));
    return "<" + a.toUtf8() + ">";
}

// Follows the dialogue to tell which command the server refused. Only the verb of each command is kept: the
// lines after AUTH are credentials.
struct Dialogue {
    // Stays empty until the first known command goes out.
    QString lastVerb;
    QString reply; // the reply being read, lines joined with CRLF
    QString refusedVerb, refusedReply;
};

int onDebug(CURL*, curl_infotype type, char* data, size_t size, void* userdata) {
    Dialogue* d = static_cast<Dialogue*>(userdata);
    if (type == CURLINFO_HEADER_OUT) {
        static const QStringList verbs{"EHLO", "HELO", "STARTTLS", "AUTH", "MAIL",
                                       "RCPT", "DATA", "QUIT",     "RSET"};
        const QString line = QString::fromLatin1(data, qsizetype(size));
        const QString verb = line.section(QLatin1Char(' '), 0, 0).trimmed().toUpper();
        // Text that is not a listed command leaves lastVerb alone, so a refusal after the
        // credentials is still reported as AUTH.
        if (verbs.contains(verb))
            d->lastVerb = verb;
        // Sending something starts a new exchange, so the lines of the previous reply must not run
        // into the next one.
        d->reply.clear();
    } else if (type == CURLINFO_HEADER_IN) {
        const QString line = QString::fromUtf8(data, qsizetype(size)).trimmed();
        if (!d->reply.isEmpty())
            d->reply += QStringLiteral("\r\n");
        d->reply += line;
        // The last line of a reply has a blank after its code; a refusal is a 4xx or 5xx.
        const bool ultima = line.size() < 4 || line.at(3) != QLatin1Char('-');
        // Only the first refusal is kept: after a 550 to RCPT, later replies do not replace it. In
        // a reply of "550-No such user" and "550 Check the address", the hyphen marks the first
        // line as unfinished, so the refusal is recorded at the second with both lines.
        if (ultima && d->refusedVerb.isEmpty() && !line.isEmpty() &&
            (line.at(0) == QLatin1Char('4') || line.at(0) == QLatin1Char('5'))) {
            // A refusal before any command, such as a 554 greeting, is filed as CONNECT.
            d->refusedVerb = d->lastVerb.isEmpty() ? QStringLiteral("CONNECT") : d->lastVerb;
            d->refusedReply = d->reply;
        }
    }
    return 0;
}

} // namespace

SmtpResult SmtpClient::send(const SmtpSettings& settings, const MailMessage& message) {
    detail::ensureCurl();
    SmtpResult result;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.curlCode = CURLE_FAILED_INIT;
        result.errorText = detail::errorText(CURLE_FAILED_INIT, nullptr);
        return result;
    }
    CURL* c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {};

    const bool implicit = settings.security == SmtpSecurity::ImplicitTls;
    const QByteArray url =
        QStringLiteral("%1://%2:%3")
            .arg(implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"), settings.host.trimmed())
            .arg(settings.port)
            .toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(settings.timeoutMs));
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(settings.timeoutMs));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    detail::applyTls(c, settings.tls);

    const bool sendsSecret = !settings.password.isEmpty() || !settings.oauth2Token.isEmpty();
    // A password or token never travels over an unencrypted connection: without implicit TLS, STARTTLS is
    // required whenever one is sent, and a server that does not offer it is refused.
    if (!implicit && (settings.security == SmtpSecurity::StartTls || sendsSecret))
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    else if (!implicit)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));

    const QByteArray user = settings.username.toUtf8();
    const QByteArray pass = settings.password.toUtf8();
    const QByteArray token = settings.oauth2Token.toUtf8();
    if (!user.isEmpty())
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    SmtpAuth auth = settings.auth;
    // A token overrides the configured method, and the password is then not given to curl.
    if (!token.isEmpty())
        auth = SmtpAuth::XOAuth2;
    if (auth == SmtpAuth::XOAuth2) {
        curl_easy_setopt(c, CURLOPT_XOAUTH2_BEARER, token.constData());
        curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=XOAUTH2");
    } else if (!pass.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PASSWORD, pass.constData());
        // With any other method no login option is set, and curl chooses among those the server
        // offers.
        if (auth == SmtpAuth::Plain)
            curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=PLAIN");
        else if (auth == SmtpAuth::Login)
            curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    const QByteArray from = bracketed(message.from.address);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(nullptr, curl_slist_free_all);
    // The recipients include bcc, which reaches the server only through this envelope list.
    // release() is needed because append extends the old list and returns its head; reset() on a
    // list still owned would free the nodes just extended.
    for (const QString& r : message.recipients())
        rcpt.reset(curl_slist_append(rcpt.release(), bracketed(r).constData()));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    // Built once, since a second build() could give another date, id and boundaries, and the size
    // declared below must match the bytes sent.
    const QByteArray data = message.build();
    Upload upload{&data};
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, onRead);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));

    Dialogue dialogue;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &dialogue);
    // curl calls the debug function only in verbose mode, so without this line no refusal would be
    // recorded.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    const CURLcode rc = curl_easy_perform(c);
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    result.curlCode = int(rc);
    result.smtpCode = int(code);
    result.errorText = detail::errorText(c, rc, errbuf);
    // Filled only on failure, because a send can succeed after a refused command, as when curl
    // falls back from EHLO to HELO.
    if (rc != CURLE_OK) {
        result.refusedCommand = dialogue.refusedVerb;
        result.refusedReply = dialogue.refusedReply;
    }
    return result;
}

} // namespace talvex::net
