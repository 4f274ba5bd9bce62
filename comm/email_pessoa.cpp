/*
 * Sends one message per person row: a template is chosen, its place-holders are filled from the
 * row, and the result goes out by OAuth2 or plain SMTP. CarregarConfiguracoes must run before
 * Enviar, because it fills Config, sets up the SMTP component and decides m_oauth, which Enviar
 * reads for each row. Montar does the filling and knows nothing of the transport; it returns
 * either an HTML body or a plain text, never both.
 */
#include "comm/email_pessoa.h"

#include "comm/email_oauth_dm.h"
#include "comm/envio_email_oauth.h"
#include "comm/frm_authenticate_oauth.h"
#include "comm/rtf_texto.h"
#include "components/ruve_mail.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"

#include <QDate>
#include <QFile>

namespace talvex::comm {

namespace {

// Ties a word of the template to the row fields holding that service's date and mileage. A
// template with both "óleo" and "revisão" takes REVISAO_DATA and REVISAO_KM, so the order of the
// rows is a rule, not a matter of layout.
struct Lembrete {
    const char* palavra;
    const char* data;
    const char* km;
};
// In this order; the last word found decides.
const Lembrete kLembretes[] = {
    {"óleo", "OLEO_DATA", "OLEO_KM"},
    {"correia", "CORREIA_DATA_ATUAL", "CORREIA_KM_ATUAL"},
    {"revisão", "REVISAO_DATA", "REVISAO_KM"},
};
const QString kTroca = QStringLiteral("VEICULO_ULTIMA_TROCA");
const QString kKm = QStringLiteral("VEICULO_KM_ATUAL");

// The search is case-sensitive and runs over the raw text, markup included. Null means that no
// service word was found.
const Lembrete* lembreteDe(const QString& texto) {
    const Lembrete* r = nullptr;
    for (const Lembrete& l : kLembretes)
        if (texto.contains(QString::fromUtf8(l.palavra)))
            r = &l;
    return r;
}

// Dates come out as day/month/year and lose any time part, so 5 March 2027 at 14:30 gives
// "05/03/2027". A field absent from the row gives an empty text, which lets Montar run on an empty
// row.
QString valor(const QVariantMap& linha, const char* campo) {
    const QVariant v = linha.value(QString::fromLatin1(campo));
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

QString html(const QString& s) {
    return s.toHtmlEscaped();
}

} // namespace

// The ini and the OAuth2 form are held by reference, so both must outlive this object; only the
// SMTP component is owned.
TEmailPessoa::TEmailPessoa(TCustomIniFile& ini, TFrmAuthenticateOAuth& oauth)
    : m_ini(ini), m_frmOAuth(oauth), m_mail(std::make_unique<TRUVeMail>()) {}

// Defined here because the header only forward-declares TRUVeMail, and unique_ptr needs the
// complete type to delete it.
TEmailPessoa::~TEmailPessoa() = default;

void TEmailPessoa::CarregarConfiguracoes() {
    TConfigEmailPessoa c;
    LerConfigSmtp(m_ini, kSecao, c);
    c.ArquivoHTML = m_ini.ReadString(kSecao, QStringLiteral("ArquivoHTML"), QString());
    if (!c.ArquivoHTML.isEmpty()) {
        QFile f(c.ArquivoHTML);
        if (f.open(QIODevice::ReadOnly)) {
            Modelo = TextoDeArquivo(f.readAll());
        }
    }
    // Any provider's authorisation of the origin sends through OAuth2.
    m_oauth = OrigemAutorizada(m_ini, kSecao);
    Config = c;
    // Must follow the assignment of Config, since it copies host, login and TLS choices from
    // there.
    configurarEmail();
}

void TEmailPessoa::SalvarConfiguracoes(const TConfigEmailPessoa& c) {
    GravarConfigSmtp(m_ini, kSecao, c);
    m_ini.WriteString(kSecao, QStringLiteral("ArquivoHTML"), c.ArquivoHTML);
    m_ini.UpdateFile();
    Config = c;
    configurarEmail();
}

void TEmailPessoa::configurarEmail() {
    m_mail->Host = Config.Host;
    m_mail->Port = Config.Port;
    m_mail->Username = Config.User;
    m_mail->Password = Config.Pass;
    m_mail->From = m_mail->FromName = Config.User;
    m_mail->SetSSL = Config.SSL;
    m_mail->SetTLS = Config.TLS;
    m_mail->ReadingConfirmation = false;
    m_mail->UseThread = false;
    m_mail->Attempts = 1;
}

QString TEmailPessoa::PlaceholderSemTipo(const QString& texto) {
    if (!texto.startsWith(QLatin1Char('<')) || lembreteDe(texto))
        return QString();
    for (const QString& p : {kTroca, kKm})
        if (texto.contains(p))
            return p;
    return QString();
}

// Both outputs are cleared first, so the caller can reuse the same two strings for row after row
// without keeping an earlier body.
void TEmailPessoa::Montar(const QString& texto, const QVariantMap& linha, QString& corpoHtml,
                          QString& plain) {
    corpoHtml.clear();
    plain.clear();
    if (!texto.startsWith(QLatin1Char('<'))) {
        plain = texto;
        return;
    }
    const QString falta = PlaceholderSemTipo(texto);
    if (!falta.isEmpty())
        throw EEmailOAuth(
            QStringLiteral("A mensagem usa %1, mas não diz se é de óleo, correia ou revisão; escreva "
                           "uma dessas palavras no texto.")
                .arg(falta));
    QString h = texto;
    // The service fields first: the kind is read from the template, not from what a person's values bring.
    if (const Lembrete* l = lembreteDe(texto)) {
        h.replace(kTroca, html(valor(linha, l->data)));
        // The unit is added only to a value that exists: "45000" becomes "45000 km", while an
        // empty mileage stays empty instead of leaving a lone "km".
        const QString km = valor(linha, l->km);
        h.replace(kKm, html(km.isEmpty() ? km : km + QStringLiteral(" km")));
    }
    h.replace(QStringLiteral("VEICULO_MODELO"),
              html(valor(linha, "MODELO") + QLatin1Char(' ') + valor(linha, "ANOMODELO")));
    h.replace(QStringLiteral("VEICULO_PLACA"), html(valor(linha, "PLACA")));
    h.replace(QStringLiteral("CLIENTE_NOME"), html(valor(linha, "NOME")));
    corpoHtml = h;
}

int TEmailPessoa::Enviar(const QString& texto, const QList<QVariantMap>& linhas) {
    // A template that cannot be filled fails before anyone gets a message.
    QString html, plain;
    // The empty row is enough for this trial, because the check looks at the template alone. It
    // throws before OnStatus is called, so no status text is left behind.
    Montar(texto, {}, html, plain);
    if (OnStatus)
        OnStatus(QStringLiteral("Enviando e-mail(s)..."));
    int enviados = 0;
    try {
        for (const QVariantMap& linha : linhas) {
            const QString para = linha.value(QStringLiteral("EMAIL")).toString().trimmed();
            if (para.isEmpty())
                continue;
            Montar(texto, linha, html, plain);
            if (m_oauth) {
                // Without a configured user, the address already on the form stays in use.
                m_frmOAuth.FromAddress = Config.User.isEmpty() ? m_frmOAuth.FromAddress : Config.User;
                m_frmOAuth.FromName = Config.User;
                m_frmOAuth.RecipientAddress = m_frmOAuth.RecipientName = para;
                m_frmOAuth.Subject = Config.Assunto;
                m_frmOAuth.TextHTML = html;
                m_frmOAuth.TextPlain = plain;
                m_frmOAuth.SendMail({});
            } else {
                m_mail->Clear();
                m_mail->AddAddress(para);
                m_mail->Subject = Config.Assunto;
                // A plain message has an empty html, so IsHTML is false and the text travels in
                // AltBody.
                m_mail->IsHTML = !html.isEmpty();
                m_mail->Body = html;
                m_mail->AltBody = plain;
                m_mail->Send();
            }
            ++enviados;
        }
    } catch (...) {
        // Clears the status before passing the error on; messages already sent stay sent, and
        // their count does not reach the caller.
        if (OnStatus)
            OnStatus(QString());
        throw;
    }
    if (OnStatus)
        OnStatus(QString());
    return enviados;
}

} // namespace talvex::comm
