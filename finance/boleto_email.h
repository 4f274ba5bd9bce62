#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCustomIniFile;

namespace talvex::finance {

class TCobrancaBancaria;
struct TParcelaBoleto;

// One mail as the OAuth2 mail authorisation sends it.
struct TMensagemOAuth {
    QString FromAddress, FromName, RecipientAddress, RecipientName, Subject, TextHTML, TextPlain;
    QStringList Anexos;
};

// The OAuth2 mail dialog of the communication services, as the slip mail uses it.
class IEnvioEmailOAuth {
public:
    virtual ~IEnvioEmailOAuth() = default;
    // Prepares the provider's authorisation of the token kept under the ini section.
    virtual void Configure(const QString& origem) = 0;
    // Sends one mail; raises with the provider's message when it does not go out.
    virtual void SendMail(const TMensagemOAuth& mensagem) = 0;
};
using FabricaEnvioOAuth = std::function<std::unique_ptr<IEnvioEmailOAuth>()>;

// The mail token ("GoogleToken" of section "BoletoEmail"), kept protected in the ini file. A token an older
// file holds in the clear is read and rewritten protected.
QString LerTokenEmail(TCustomIniFile& ini);
void GravarTokenEmail(TCustomIniFile& ini, const QString& token);
// The authorisation of whichever mail provider an e-mail origin (an ini section) holds: the first of its
// keys named "<provider>Token" ("GoogleToken", "MicrosoftToken", ...), read protected; empty when it holds
// none. A mail of that origin then goes through the OAuth2 send, on that provider.
QString LerTokenOAuth(TCustomIniFile& ini, const QString& secao);

// The slip e-mail: per company the subject, the message, the deposit message and the PDF folder; the run
// that mails every listed instalment of the bank-slip screen (its PDF slip, or the deposit data) and
// records the send date of each mail sent. Messages and prompts go through the dialog facade.
class TBoletoEmail {
public:
    explicit TBoletoEmail(TCobrancaBancaria& tela);

    QString PathSalvar;
    QString Assunto;
    QStringList Mensagem;
    QStringList MensagemDeposito;
    // The addresses of the instalment being sent (or, before a run, of the first listed one).
    QStringList ListaEmail;
    QString FTokenEmail;
    // Installed by the program where the OAuth2 mail dialog exists; a token without it is refused.
    static inline FabricaEnvioOAuth FabricaOAuth;
    // Shown while one mail goes out ("Enviando Email...") and cleared after it.
    std::function<void(const QString&)> OnStatus;

    // Settings of the company from the ini file (section "BoletoEmail").
    void Carregar();
    // Stores them ("Salvar Configurações").
    void Gravar();
    // The addresses of the first listed instalment.
    void PreencherEnderecos();
    // The sending run over the listed instalments; false when it stopped before the last one. The
    // instalments whose mail failed are named at the end.
    bool Enviar();
    int Enviados = 0;
    QStringList Falhas;

    // The deposit message with the instalment's data inserted after its company anchor line.
    QStringList TextoDeposito(const QStringList& mensagem, const TParcelaBoleto& parcela) const;
    // The PDF of the instalment: folder + due month and year + "/" + a safe base name of the payer + ".pdf".
    QString ArquivoPDF(const TParcelaBoleto& parcela) const;

    // Appends the pieces of the text between delimiters (an empty text gives one empty piece).
    static QStringList& SepararTexto(const QString& texto, QChar delimitador, QStringList& lista);
    // The trimmed folder with a trailing "/" when not empty.
    static QString ComBarraFinal(const QString& texto);
    // A name reduced to one file name: no folder separators, control characters or leading dots.
    static QString NomeSeguro(const QString& nome);

    void EnviarEmailDeposito(const QString& sPara, const QString& sAssunto, bool AIsHtml,
                             const QStringList& Anexos, const QStringList& sCC, const QStringList& sMensagem);

private:
    QString doc() const;
    void configurarSmtp();
    bool enviarParcela(const TParcelaBoleto& parcela, bool umaSo);

    TCobrancaBancaria& m_tela;
};

} // namespace talvex::finance
