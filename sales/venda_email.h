#pragma once

#include "platform/net/mime_message.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TCustomIniFile;
class TDBConnection;

namespace talvex::sales {

// The mail settings of "Saídas e-mail", ini section "SaidaEmail"; the password is kept protected.
struct ConfigSaidaEmail {
    QString PathSalvar, Host, Port, User, Pass, Assunto;
    bool SSL = false;
    QStringList Mensagem;
    // Extra certificate authorities (PEM) that the server's certificate may chain to; the system's are
    // always trusted. Set in the ini file only.
    QString ArquivoCA;

    static ConfigSaidaEmail Ler(TCustomIniFile& ini);
    void Gravar(TCustomIniFile& ini) const;
};

// What the dialog needs of the open sale and its customer.
struct VendaEmail {
    int CodVenda = 0;
    QDate Data;
    QString RazaoSoc;
    QString Emails; // the customer's e-mail field, addresses separated by ";"
};
VendaEmail LerVendaEmail(TDBConnection& conexao, int codVenda);

// The addresses of an e-mail field split at ";", blanks dropped.
QStringList ListaEmails(const QString& campo);

// Where the receipt PDF goes: the folder (none: the name alone) and "<RAZAOSOC>_<sale>_<ddmmyyyy>.pdf". The
// customer's name is made a plain file name, so that no separator or ".." takes the file out of the folder.
QString NomeArquivoComprovante(const QString& pasta, const QString& razaoSoc, int codVenda,
                               const QDate& data);

// The texts of a refused send, by step: "SMTP ERROR: Login: 5.7.8\r\n535 5.7.8 ...".
QString MensagemErroSmtp(const QString& comandoRecusado, const QString& resposta, const QString& textoErro);

// One sending on a thread of its own, which owns copies of everything it sends. The program keeps the thread
// and joins it (at the latest in AguardarEnvios); its only call into the screens is the error box, queued to
// the user-interface thread.
class TSendMailThread {
public:
    QString Host, Port, User, Pass;
    bool SSL = false;
    QString ArquivoCA;
    QString sFrom, sTo;
    QStringList sCC;
    QString Assunto;
    QStringList slmsg_Lines;
    QList<talvex::net::MailAttachment> Anexos; // read when the sending is set up

    // Starts the thread; returns at once.
    static void Iniciar(TSendMailThread envio);
    // Sendings still running.
    static int EmAndamento();
    // The program's end waits for them, showing their error boxes; a sending still running at the limit is
    // waited for to its own time limit, so that no thread outlives the wait.
    static void AguardarEnvios(int limiteMs = 65000);

    // The sending itself: empty on success, otherwise the error text.
    QString Execute() const;
};

// "Saídas e-mail": sends the sale's receipt as a PDF by SMTP in the background.
class TfrmSaidaEmail : public QDialog {
    Q_OBJECT
public:
    // gerarComprovante writes the sale's A4 receipt as a PDF to the given file (and raises on failure).
    TfrmSaidaEmail(TCustomIniFile& ini, const VendaEmail& venda,
                   std::function<void(const QString& arquivo)> gerarComprovante, QWidget* parent = nullptr);

    QLineEdit *edtPathSalvar = nullptr, *edtHost = nullptr, *edtPort = nullptr, *edtUser = nullptr,
              *edtPass = nullptr, *edtAssunto = nullptr;
    QCheckBox* chkSSL = nullptr;
    QPlainTextEdit* memMensagem = nullptr;
    QListWidget* lstEmail = nullptr;
    QPushButton *btnSelDir = nullptr, *btnSalvarConfig = nullptr, *btnEnviar = nullptr;

    void SalvarConfiguracoesClick();
    void SelecionarDiretorioClick();
    void EnviarClick();

    // Checks, writes the receipt when asked and starts the sending; false when refused (shown).
    bool EnviarEmail(const QString& host, const QString& porta, const QString& usuario, const QString& senha,
                     const QString& remetente, const QString& destinatario, const QString& assunto,
                     const QStringList& mensagem, bool ssl, bool anexarComprovante, const QStringList& copias,
                     const QStringList& anexos);

protected:
    void showEvent(QShowEvent* e) override;

private:
    TCustomIniFile& m_ini;
    VendaEmail m_venda;
    std::function<void(const QString&)> m_gerarComprovante;
};

} // namespace talvex::sales
