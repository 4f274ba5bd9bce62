#pragma once

#include "platform/net/http_client.h"
#include "platform/net/mime_message.h"

namespace talvex::net {

enum class SmtpSecurity {
    None,       // plain SMTP; upgraded to required STARTTLS as soon as a password or token is sent
    StartTls,   // STARTTLS required: a server that does not offer it is refused
    ImplicitTls // TLS from the first byte (smtps)
};

enum class SmtpAuth { Auto, Plain, Login, XOAuth2 };

struct SmtpSettings {
    QString host = QStringLiteral("127.0.0.1");
    int port = 25;
    SmtpSecurity security = SmtpSecurity::None;
    SmtpAuth auth = SmtpAuth::Auto;
    QString username;
    QString password;
    QString oauth2Token; // bearer token for XOAUTH2
    int timeoutMs = 60000;
    TlsSettings tls;
};

struct SmtpResult {
    int curlCode = 0;
    int smtpCode = 0; // last reply code of the server
    QString errorText;
    // The command the server turned down ("EHLO", "STARTTLS", "AUTH", "MAIL", "RCPT", "DATA", "QUIT") and its
    // full reply; empty when no command was refused (a connection or TLS failure). Never the command's
    // arguments, which may hold credentials.
    QString refusedCommand;
    QString refusedReply;
    bool ok() const { return curlCode == 0; }
};

class SmtpClient {
public:
    SmtpResult send(const SmtpSettings& settings, const MailMessage& message);
};

} // namespace talvex::net
