/*
 * Sends the listed instalments by e-mail, with a bank slip PDF where one applies, and keeps the
 * message settings in the ini file. Enviar copies the rows and passes them one by one to
 * enviarParcela, which settles the addresses, makes the PDF, chooses between OAuth and SMTP and
 * records the sending date. A failed instalment is collected in Falhas and the run goes on; a
 * missing or uncreatable PDF folder stops it. The screen behind m_tela supplies the data, the mail
 * object and the slip component, all shared between instalments, so what one leaves behind is
 * cleared before the next. Carregar has to run before Enviar, since it fills the folder, the texts
 * and the token.
 */
#include "finance/boleto_email.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_fc_class.h"
#include "bankslip/ruve_titulo.h"
#include "components/ruve_mail.h"
#include "data/tdm.h"
#include "finance/cobranca_bancaria.h"
#include "finance/cobranca_texto.h"
#include "finance/finance_exceptions.h"
#include "finance/segredo_conta.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/base/text_codec.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace talvex::finance {
namespace {

const QString kSecaoEmail = QStringLiteral("BoletoEmail");
const QString kChaveToken = QStringLiteral("GoogleToken");

} // namespace

// The one place the mail token is protected and read back.
QString LerTokenEmail(TCustomIniFile& ini) {
    return ReadProtectedString(ini, kSecaoEmail, kChaveToken, QString());
}

void GravarTokenEmail(TCustomIniFile& ini, const QString& token) {
    WriteProtectedString(ini, kSecaoEmail, kChaveToken, token);
}

QString LerTokenOAuth(TCustomIniFile& ini, const QString& secao) {
    // Takes the first non-empty token in the order ReadSection lists the keys. "GoogleToken"
    // qualifies by its ending; a key named just "Token" does not.
    for (const QString& chave : ini.ReadSection(secao)) {
        if (!chave.endsWith(QLatin1String("Token")) || chave == QLatin1String("Token"))
            continue;
        const QString token = ReadProtectedString(ini, secao, chave, QString());
        if (!token.isEmpty())
            return token;
    }
    return QString();
}

TBoletoEmail::TBoletoEmail(TCobrancaBancaria& tela) : m_tela(tela) {}

QString TBoletoEmail::doc() const {
    // Ends the keys of the folder, subject and message texts, so each Empresa.CPF has its own set.
    return cobranca::digitosDe(m_tela.Empresa.CPF);
}

void TBoletoEmail::Carregar() {
    TCustomIniFile& ini = *m_tela.Dados().Ini;
    PathSalvar = ini.ReadString(kSecaoEmail, QStringLiteral("PathSalvar_") + doc(), QString());
    Assunto = ini.ReadString(kSecaoEmail, QStringLiteral("Assunto_") + doc(), QString());
    // Unlike the other settings, the token has no doc() suffix and is shared by the whole section.
    // Gravar does not write it back; GravarTokenEmail is its way into the file.
    FTokenEmail = LerTokenOAuth(ini, kSecaoEmail);
    Mensagem = ini.ReadMemoLines(kSecaoEmail, QStringLiteral("Mensagem_") + doc());
    MensagemDeposito = ini.ReadMemoLines(kSecaoEmail, QStringLiteral("MensagemDeposito_") + doc());
}

void TBoletoEmail::Gravar() {
    TCustomIniFile& ini = *m_tela.Dados().Ini;
    ini.WriteString(kSecaoEmail, QStringLiteral("PathSalvar_") + doc(), PathSalvar);
    ini.WriteString(kSecaoEmail, QStringLiteral("Assunto_") + doc(), Assunto);
    ini.WriteMemoLines(kSecaoEmail, QStringLiteral("Mensagem_") + doc(), Mensagem);
    ini.WriteMemoLines(kSecaoEmail, QStringLiteral("MensagemDeposito_") + doc(), MensagemDeposito);
    ini.UpdateFile();
}

void TBoletoEmail::PreencherEnderecos() {
    // Shows the addresses of the first row alone; enviarParcela fills the same list again for its
    // own instalment.
    ListaEmail.clear();
    if (m_tela.Parcelas().isEmpty())
        return;
    QStringList pecas;
    for (const QString& e : SepararTexto(m_tela.Parcelas().first().EMAIL, QLatin1Char(';'), pecas))
        if (!e.trimmed().isEmpty())
            ListaEmail << e.trimmed();
}

QStringList& TBoletoEmail::SepararTexto(const QString& texto, QChar delimitador, QStringList& lista) {
    // Appends without clearing, so callers hand in a fresh list. The returned reference is that
    // same list, which must outlive any loop over it.
    lista << texto.split(delimitador);
    return lista;
}

QString TBoletoEmail::ComBarraFinal(const QString& texto) {
    QString t = texto.trimmed();
    // Empty stays empty, so a missing folder does not turn into the root.
    if (!t.isEmpty() && !t.endsWith(QLatin1Char('/')))
        t += QLatin1Char('/');
    return t;
}

QString TBoletoEmail::NomeSeguro(const QString& nome) {
    // Makes one file name out of free text: separators and control characters become "_", so the
    // name cannot open further folders. "../A/B" turns into ".._A_B" and, without its leading
    // dots, "_A_B".
    QString r;
    for (QChar ch : nome)
        r += ch == QLatin1Char('/') || ch == QLatin1Char('\\') || ch.unicode() < 32 || ch.unicode() == 127
                 ? QLatin1Char('_')
                 : ch;
    r = r.trimmed();
    while (r.startsWith(QLatin1Char('.')) || r.startsWith(QLatin1Char(' ')))
        r.remove(0, 1);
    // Trimmed again because the cut at 200 may fall right after a blank.
    r = r.left(200).trimmed();
    return r.isEmpty() ? QStringLiteral("boleto") : r;
}

QString TBoletoEmail::ArquivoPDF(const TParcelaBoleto& parcela) const {
    // One folder per due month: with PathSalvar "/boletos", a due date in March 2030 gives
    // "/boletos/032030/<name>.pdf". An empty PathSalvar would make the path relative, so
    // enviarParcela refuses it beforehand.
    return ComBarraFinal(PathSalvar) + parcela.VCTO.toString(QStringLiteral("MMyyyy")) + QLatin1Char('/') +
           NomeSeguro(parcela.RAZAOSOC) + QStringLiteral(".pdf");
}

QStringList TBoletoEmail::TextoDeposito(const QStringList& mensagem, const TParcelaBoleto& parcela) const {
    // The line has to match this text exactly, with Empresa.CPF as it is stored. A message without
    // such a line is returned unchanged.
    const QString ancora = QStringLiteral("CNPJ: ") + m_tela.Empresa.CPF + QStringLiteral(" (CHAVE PIX)");
    QStringList l = mensagem;
    const auto inserir = [&l](qsizetype pos, const QString& texto) {
        // insert() needs a position within the list; for a message that ends early the line goes
        // to the end instead.
        l.insert(std::min(pos, l.size()), texto);
    };
    // The size is read again on each pass because the list grows. None of the inserted lines can
    // equal ancora, as they start with other labels, so the loop ends.
    for (qsizetype p = 0; p < l.size(); ++p) {
        if (l.at(p) != ancora)
            continue;
        const QString numero = TParcelaBoleto::Texto(parcela.PARCELA);
        // The positions count lines already inserted: value and due date land at p + 2 and p + 3,
        // customer and tax number at p + 5 and p + 6. The message's own lines therefore stay at p
        // + 1 and p + 4, between the blocks.
        inserir(p + 2, QStringLiteral("Valor: R$ ") +
                           FormatFloat(QStringLiteral("#,##0.00"), parcela.VALOR, TFormatSettings::Brazil()));
        inserir(p + 3, QStringLiteral("Vencimento: ") + cobranca::dataGrade(parcela.VCTO));
        inserir(p + 5, QStringLiteral("Cliente: ") + parcela.RAZAOSOC);
        inserir(p + 6, QStringLiteral("CNPJ/CPF: ") + parcela.CPF);
        // Each code present adds its own invoice line, with the letter telling its origin:
        // CODVENDA 120 starts as "S120/", followed by the instalment number.
        const std::pair<const char*, const std::optional<int>*> origens[] = {
            {"S", &parcela.CODVENDA}, {"A", &parcela.CODREC_AVULSO}, {"P", &parcela.CODSERV}};
        for (const auto& [prefixo, codigo] : origens)
            if (*codigo)
                inserir(p + 7, QStringLiteral("Fatura Nº: ") + QLatin1String(prefixo) +
                                   QString::number(**codigo) + QLatin1Char('/') + numero);
    }
    return l;
}

void TBoletoEmail::configurarSmtp() {
    TRUVeMail& m = m_tela.Mail();
    m.Host = m_tela.CampoConta("SMTP_HOST");
    m.Port = m_tela.CampoConta("SMTP_PORTA");
    m.Username = m_tela.CampoConta("SMTP_USUARIO");
    // The password column is readable by administrators only: a plain user's list leaves it out, and the mail
    // would fail at the server's login with a text nobody understands.
    if (!m.Username.isEmpty() && !m_tela.ContaTemColuna("SMTP_SENHA"))
        throw EFinanceiro(
            QStringLiteral("a senha SMTP desta conta só pode ser lida por um administrador: peça a um "
                           "administrador que envie os boletos por e-mail."));
    m.Password = LerSegredoConta(m_tela.CampoConta("SMTP_SENHA"), QStringLiteral("SMTP_SENHA"));
    m.From = m_tela.CampoConta("EMAIL_REMETENTE");
    m.FromName = m_tela.CampoConta("NOME_REMETENTE");
    m.SetSSL = m_tela.CampoContaLogico("EMAIL_USAR_SSL");
    m.SetTLS = m_tela.CampoContaLogico("EMAIL_USAR_TLS");
    m.ReadingConfirmation = false;
    // enviarParcela records the sending date as soon as the send returns, so it counts on the mail
    // being gone, or an exception thrown, by then.
    m.UseThread = false;
}

void TBoletoEmail::EnviarEmailDeposito(const QString& sPara, const QString& sAssunto, bool AIsHtml,
                                       const QStringList& Anexos, const QStringList& sCC,
                                       const QStringList& sMensagem) {
    TRUVeMail& m = m_tela.Mail();
    // The mail object still holds the previous message. configurarSmtp has filled the server
    // fields before this call, so the code relies on Clear() leaving them in place.
    m.Clear();
    m.AddAddress(sPara);
    m.Subject = sAssunto;
    m.IsHTML = AIsHtml;
    if (AIsHtml) {
        m.Body = sMensagem.join(QStringLiteral("\r\n"));
    } else {
        // Plain text travels in AltBody, with Body emptied so that no earlier HTML goes along.
        m.Body.clear();
        m.AltBody = sMensagem.join(QStringLiteral("\r\n"));
    }
    m.ClearAttachments();
    for (const QString& a : Anexos)
        m.AddAttachment(a, QFileInfo(a).fileName());
    for (const QString& c : sCC)
        m.AddCC(c);
    m.Send();
}

bool TBoletoEmail::Enviar() {
    Enviados = 0;
    Falhas.clear();
    // The run works on the rows as listed when it began; the screen lists them again afterwards.
    const QList<TParcelaBoleto> parcelas = m_tela.Parcelas();
    if (parcelas.isEmpty()) {
        ShowMessage(QStringLiteral("Nenhum boleto incluído!"));
        return false;
    }
    // With a single instalment the user confirms or changes the address; in a longer run the
    // prompt appears just for rows without one.
    const bool umaSo = parcelas.size() == 1;
    bool completo = true;
    for (const TParcelaBoleto& parcela : parcelas)
        if (!enviarParcela(parcela, umaSo)) {
            completo = false;
            break;
        }
    // Also runs after an early stop, since instalments before it may already have a new sending
    // date.
    m_tela.RecarregarParcelas();
    if (!Falhas.isEmpty())
        MessageDlg(QStringLiteral("Não foi possível enviar o e-mail destas parcelas:\r") +
                       Falhas.join(QLatin1Char('\r')),
                   mtWarning, {mbOK});
    else if (completo)
        ShowMessage(QStringLiteral("%1 e-mail(s) enviado(s).").arg(Enviados));
    // True means the run reached the last row, not that all mails went out: failures and skipped
    // rows do not change it.
    return completo;
}

// One instalment: false stops the run (its PDF folder cannot be made).
bool TBoletoEmail::enviarParcela(const TParcelaBoleto& parcela, bool umaSo) {
    ListaEmail.clear();
    QStringList pecas;
    for (const QString& e : SepararTexto(parcela.EMAIL, QLatin1Char(';'), pecas))
        if (!e.trimmed().isEmpty())
            ListaEmail << e.trimmed();
    // The first address receives the mail and the rest are copies. value(0) gives an empty text
    // when there is none, which leads to the prompt below.
    QString destino = ListaEmail.value(0);
    const QStringList copias = ListaEmail.mid(1);
    const QString quem =
        QStringLiteral("%1, parcela %2 (%3)")
            .arg(parcela.RAZAOSOC, TParcelaBoleto::Texto(parcela.PARCELA), parcela.NUMERO_DOC.trimmed());
    if (umaSo || destino.isEmpty()) {
        QString digitado = destino;
        if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), digitado))
            return true; // skipped
        destino = digitado.trimmed();
        if (destino.isEmpty()) {
            Falhas << quem + QStringLiteral(": sem endereço de e-mail");
            return true;
        }
    }
    TRUVeBoleto& boleto = m_tela.Boleto();
    // Slips and file name of the previous instalment must not reach this one's PDF or mail.
    boleto.ListadeBoletos().Clear();
    m_tela.Impressao().SetNomeArquivo(QString());
    QStringList anexos;
    try {
        if (parcela.BOLETO_BANCO) {
            if (PathSalvar.trimmed().isEmpty()) {
                ApplicationMessageBox(
                    QStringLiteral("Informe a pasta em \"Salvar Anexo - Caminho:\" para gravar os "
                                   "PDFs dos boletos!"),
                    QStringLiteral("Cobrança E-mail"), MB_OK | MB_ICONERROR);
                return false;
            }
            // The title has to exist, and the file name has to be set, before GerarPDF is called.
            m_tela.CriarTituloParaEnvio(parcela);
            const QString arquivo = ArquivoPDF(parcela);
            if (!QDir().mkpath(QFileInfo(arquivo).absolutePath())) {
                ApplicationMessageBox(QStringLiteral("Falha ao criar diretório de gravação do PDF!"),
                                      QStringLiteral("Cobrança E-mail"), MB_OK | MB_ICONERROR);
                return false;
            }
            m_tela.Impressao().SetNomeArquivo(arquivo);
            anexos << boleto.GerarPDF();
        }
        if (OnStatus)
            OnStatus(QStringLiteral("Enviando Email..."));
        const QString tipo = parcela.TIPOPAGTO.trimmed();
        std::unique_ptr<IEnvioEmailOAuth> oauth;
        TMensagemOAuth m;
        // A stored token takes precedence over SMTP. Without a factory there is no fallback: the
        // exception lands in the catch below and the instalment is listed as failed.
        if (!FTokenEmail.isEmpty()) {
            if (!FabricaOAuth)
                throw EFinanceiro(
                    QStringLiteral("há um token OAuth2 de e-mail configurado, mas o envio por OAuth2 não "
                                   "está disponível nesta instalação"));
            oauth = FabricaOAuth();
            oauth->Configure(kSecaoEmail);
            m.FromAddress = m_tela.CampoConta("EMAIL_REMETENTE");
            m.FromName = m_tela.CampoConta("NOME_REMETENTE");
            m.RecipientAddress = m.RecipientName = destino;
            m.Subject = Assunto;
            m.TextHTML = Mensagem.join(QStringLiteral("\r\n"));
            m.Anexos = anexos;
        } else {
            configurarSmtp();
        }
        if (tipo == QStringLiteral("DEPÓSITO")) {
            TCustomIniFile& ini = *m_tela.Dados().Ini;
            // Read again from the file, so the saved text goes out and replaces whatever
            // MensagemDeposito held in memory.
            MensagemDeposito = ini.ReadMemoLines(kSecaoEmail, QStringLiteral("MensagemDeposito_") + doc());
            const QStringList texto = TextoDeposito(MensagemDeposito, parcela);
            if (oauth) {
                m.TextHTML = texto.join(QStringLiteral("\r\n"));
                oauth->SendMail(m);
            } else {
                EnviarEmailDeposito(destino, Assunto, false, {}, copias, texto);
            }
        } else if (tipo == QStringLiteral("BOLETO")) {
            if (oauth)
                oauth->SendMail(m);
            else
                EnviarEmailDeposito(destino, Assunto, false, anexos, copias, Mensagem);
        } else {
            if (oauth)
                oauth->SendMail(m);
            else
                boleto.EnviarEmail(destino, Assunto, Mensagem, true, copias);
        }
        // Reached only when the sending did not throw, so a failed instalment gets no sending date
        // here.
        m_tela.AtualizarDataEnvio(parcela.ID_VCTOVENDA, QString());
        ++Enviados;
    } catch (const std::exception& e) {
        // Undoes pending database work before the next instalment uses the same connection. The
        // exception ends here, which lets the run continue.
        m_tela.Dados().Conexao->Rollback();
        Falhas << quem + QStringLiteral(": ") + cobranca::mensagemDe(e);
    }
    // Clears the status after success and failure alike; the early returns above happen before it
    // is set.
    if (OnStatus)
        OnStatus(QString());
    return true;
}

} // namespace talvex::finance
