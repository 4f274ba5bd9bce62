#pragma once

#include "comm/email_documento.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

class TCustomIniFile;
class TRUVeMail;

namespace talvex::comm {

class TFrmAuthenticateOAuth;

// The settings of the bulk e-mail (section "PessoaEmail").
struct TConfigEmailPessoa : TConfigSmtp {
    QString ArquivoHTML;
    bool operator==(const TConfigEmailPessoa&) const = default;
};

// One message to each selected person, the template's place-holders filled from the person's row (its
// vehicle and service dates in workshops). Through OAuth2 when the origin holds an authorisation of any
// provider, through the screen's own SMTP settings otherwise.
class TEmailPessoa {
public:
    static inline const QString kSecao = QStringLiteral("PessoaEmail");

    TEmailPessoa(TCustomIniFile& ini, TFrmAuthenticateOAuth& oauth);
    ~TEmailPessoa();

    // Reads the settings and the template file they name (into Modelo); the OAuth2 choice follows.
    void CarregarConfiguracoes();
    void SalvarConfiguracoes(const TConfigEmailPessoa& c);
    TConfigEmailPessoa Config;
    QString Modelo; // the template file's text, when ArquivoHTML names one
    bool UsaOAuth() const { return m_oauth; }

    // The message of one row: an HTML body (text starting with "<") with its place-holders filled and the
    // row's values escaped, or the plain text as it is. Raises naming a service place-holder whose kind
    // the text does not say.
    static void Montar(const QString& texto, const QVariantMap& linha, QString& html, QString& plain);
    // The place-holder the text cannot fill, or empty.
    static QString PlaceholderSemTipo(const QString& texto);

    // Sends to each row with an address, in order; stops at the first failure (raised). Returns how many
    // went.
    int Enviar(const QString& texto, const QList<QVariantMap>& linhas);
    std::function<void(const QString&)> OnStatus;
    // The screen's own mail component (the plain SMTP path).
    TRUVeMail& Mail() { return *m_mail; }

private:
    void configurarEmail();

    TCustomIniFile& m_ini;
    TFrmAuthenticateOAuth& m_frmOAuth;
    std::unique_ptr<TRUVeMail> m_mail;
    bool m_oauth = false;
};

} // namespace talvex::comm
