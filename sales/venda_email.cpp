/*
 * Mails the receipt of a sale over SMTP, with the settings kept in one ini section. The dialog
 * loads them, asks for a recipient, has a callback write the receipt and gathers all that a
 * sending needs into one object. That object moves into a background thread, which works on its
 * own data and touches no widget. Failures come back as text queued to the application's thread
 * for display. A global counter and a list of threads track what is running; AguardarEnvios, meant
 * for the interface thread, handles the queued boxes and joins the threads.
 */
#include "sales/venda_email.h"

#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/net/smtp_client.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace talvex::sales {

namespace {

const QString kSecaoSaidaEmail = QStringLiteral("SaidaEmail");
// Counts a failed sending until its error box has been closed, not merely until its thread ends.
std::atomic<int> g_enviosEmAndamento{0};

// The sending threads belong to the program: none is detached, so none can still run (and touch memory the
// program's end frees) once the end has waited for them. A finished one is joined at the next start.
class Envios {
public:
    // Destroying a std::thread that is still joinable calls std::terminate, so m_threads must hold
    // none when it is destroyed.
    ~Envios() { juntar(true); }
    void iniciar(std::function<void()> trabalho) {
        juntar(false);
        // Shared with the thread because the Envio entry can move within the vector, or be erased,
        // while the thread still has to set the flag.
        auto fim = std::make_shared<std::atomic<bool>>(false);
        std::thread t([trabalho = std::move(trabalho), fim] {
            trabalho();
            // Set last, so that joining a thread marked as finished does not wait for a sending.
            fim->store(true);
        });
        std::lock_guard<std::mutex> trava(m_trava);
        m_threads.push_back({std::move(t), std::move(fim)});
    }
    // Joins the finished threads, or, with `todos`, every one (a sending ends within its time limit).
    void juntar(bool todos) {
        // The threads are taken out under the lock and joined after it is released; joining inside
        // would hold up a concurrent iniciar for as long as a sending lasts.
        std::vector<std::thread> prontos;
        {
            std::lock_guard<std::mutex> trava(m_trava);
            for (auto it = m_threads.begin(); it != m_threads.end();) {
                if (todos || it->fim->load()) {
                    prontos.push_back(std::move(it->thread));
                    it = m_threads.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (std::thread& t : prontos)
            if (t.joinable())
                t.join();
    }

private:
    struct Envio {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> fim;
    };
    std::mutex m_trava;
    std::vector<Envio> m_threads;
};

Envios& envios() {
    static Envios e;
    return e;
}

// Turns the refused SMTP command into the step name shown in the error text: RCPT becomes MailTo,
// and an empty or unlisted command counts as Login.
QString passoSmtp(const QString& comando) {
    if (comando == QLatin1String("MAIL"))
        return QStringLiteral("MailFrom");
    if (comando == QLatin1String("RCPT"))
        return QStringLiteral("MailTo");
    if (comando == QLatin1String("DATA"))
        return QStringLiteral("MailData");
    if (comando == QLatin1String("QUIT"))
        return QStringLiteral("Logout");
    // Connecting, the greeting, EHLO, STARTTLS and AUTH are the login.
    return QStringLiteral("Login");
}

} // namespace

ConfigSaidaEmail ConfigSaidaEmail::Ler(TCustomIniFile& ini) {
    ConfigSaidaEmail c;
    c.PathSalvar = ini.ReadString(kSecaoSaidaEmail, QStringLiteral("PathSalvar"), QString());
    c.Host = ini.ReadString(kSecaoSaidaEmail, QStringLiteral("Host"), QString());
    c.Port = ini.ReadString(kSecaoSaidaEmail, QStringLiteral("Port"), QString());
    c.User = ini.ReadString(kSecaoSaidaEmail, QStringLiteral("User"), QString());
    c.Pass = ReadProtectedString(ini, kSecaoSaidaEmail, QStringLiteral("Pass"), QString());
    c.Assunto = ini.ReadString(kSecaoSaidaEmail, QStringLiteral("Assunto"), QString());
    c.SSL = ini.ReadBool(kSecaoSaidaEmail, QStringLiteral("SSL"), false);
    c.ArquivoCA = ini.ReadString(kSecaoSaidaEmail, QStringLiteral("ArquivoCA"), QString());
    c.Mensagem = ini.ReadMemoLines(kSecaoSaidaEmail, QStringLiteral("Mensagem"));
    return c;
}

// ArquivoCA is left out: no field of the dialog holds it, so SalvarConfiguracoesClick passes it
// empty, and writing it here would blank the value set in the ini. EnviarEmail reads it from there
// at each sending.
void ConfigSaidaEmail::Gravar(TCustomIniFile& ini) const {
    ini.WriteString(kSecaoSaidaEmail, QStringLiteral("PathSalvar"), PathSalvar);
    ini.WriteString(kSecaoSaidaEmail, QStringLiteral("Host"), Host);
    ini.WriteString(kSecaoSaidaEmail, QStringLiteral("Port"), Port);
    ini.WriteString(kSecaoSaidaEmail, QStringLiteral("User"), User);
    WriteProtectedString(ini, kSecaoSaidaEmail, QStringLiteral("Pass"), Pass);
    ini.WriteString(kSecaoSaidaEmail, QStringLiteral("Assunto"), Assunto);
    ini.WriteBool(kSecaoSaidaEmail, QStringLiteral("SSL"), SSL);
    ini.WriteMemoLines(kSecaoSaidaEmail, QStringLiteral("Mensagem"), Mensagem);
    ini.UpdateFile();
}

// A sale that is not found still returns its CodVenda, with the other fields as VendaEmail starts
// them.
VendaEmail LerVendaEmail(TDBConnection& conexao, int codVenda) {
    VendaEmail v;
    v.CodVenda = codVenda;
    TDBQuery q(&conexao);
    // The left join keeps a sale whose customer has no row; an inner join would lose its date as
    // well.
    q.SQL.SetText(
        QStringLiteral(R"(select v."DATA", c."RAZAOSOC", c."EMAIL" from "VENDAS" v left join "CADCLI" c )"
                       R"(on c."CODCLI" = v."CODCLI" where v."CODVENDA" = :codvenda)"));
    q.ParamByName(QStringLiteral("codvenda")).SetAsInteger(codVenda);
    q.Open();
    if (!q.IsEmpty()) {
        v.Data = q.FieldByName(QStringLiteral("DATA")).AsDateTime().date();
        v.RazaoSoc = q.FieldByName(QStringLiteral("RAZAOSOC")).AsString().trimmed();
        v.Emails = q.FieldByName(QStringLiteral("EMAIL")).AsString();
    }
    return v;
}

// Splits at semicolons and drops blanks: "a; ;b;" gives a and b. Addresses are neither checked nor
// freed of duplicates.
QStringList ListaEmails(const QString& campo) {
    QStringList out;
    for (const QString& e : campo.split(QLatin1Char(';'))) {
        const QString t = e.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Customer "A/B" with sale 15 and an invalid date gives "A_B_15_.pdf". An empty folder yields a
// bare file name, which is relative to the current directory.
QString NomeArquivoComprovante(const QString& pasta, const QString& razaoSoc, int codVenda,
                               const QDate& data) {
    QString nome = razaoSoc.trimmed();
    // Both slashes are replaced so that a customer name cannot add folders to the path; the rest
    // are characters Windows refuses in file names.
    static const QRegularExpression proibidos(QStringLiteral(R"([/\\:*?"<>|\x00-\x1f])"));
    nome.replace(proibidos, QStringLiteral("_"));
    // Nor a hidden file.
    if (nome.startsWith(QLatin1Char('.')))
        nome.replace(0, 1, QLatin1Char('_'));
    const QString digitos = data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
    const QString arquivo = QStringLiteral("%1_%2_%3.pdf").arg(nome).arg(codVenda).arg(digitos);
    const QString p = pasta.trimmed();
    if (p.isEmpty())
        return arquivo;
    return QDir(p).filePath(arquivo);
}

QString MensagemErroSmtp(const QString& comandoRecusado, const QString& resposta, const QString& textoErro) {
    const QString r = resposta.isEmpty() ? textoErro : resposta;
    // The last line of a multi-line reply decides the code: "550-5.7.1 a" followed by "550 5.7.1
    // b" gives 5.7.1. The whole reply still goes into the message.
    const QString ultima = r.section(QStringLiteral("\r\n"), -1);
    static const QRegularExpression enhanced(QStringLiteral(R"(^\d{3}[ -]([245]\.\d{1,3}\.\d{1,3})\b)"));
    const auto m = enhanced.match(ultima);
    const QString codigo = m.hasMatch() ? m.captured(1) : QString();
    // The three-argument arg fills all places in one pass, so a percent sign in the server's text
    // is not taken for a placeholder. Without an enhanced code its place stays empty.
    return QStringLiteral("SMTP ERROR: %1: %2\r\n%3").arg(passoSmtp(comandoRecusado), codigo, r);
}

int TSendMailThread::EmAndamento() {
    return g_enviosEmAndamento.load();
}

void TSendMailThread::AguardarEnvios(int limiteMs) {
    QElapsedTimer t;
    t.start();
    // Events must keep running here: a failed sending lowers the counter only in a call queued to
    // the application's thread, so a plain sleep would wait out the whole limit.
    while (g_enviosEmAndamento.load() > 0 && t.elapsed() < limiteMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A sending that outlived the wait is still bounded by its own time limit: the end waits for its thread,
    // then shows the error box it may have queued.
    envios().juntar(true);
    QCoreApplication::processEvents();
}

// Runs on the sending thread and uses only this object's fields. An empty result means success;
// any other is the text for the error box.
QString TSendMailThread::Execute() const {
    talvex::net::SmtpSettings s;
    s.host = Host.trimmed();
    s.port = Port.trimmed().toInt();
    // Implicit TLS as chosen; otherwise a password is sent only after STARTTLS, which the client then
    // requires.
    s.security = SSL ? talvex::net::SmtpSecurity::ImplicitTls : talvex::net::SmtpSecurity::None;
    s.username = User;
    s.password = Pass;
    // juntar waits without a limit of its own, so the end of the program relies on this value to
    // be bounded.
    s.timeoutMs = 60000;
    s.tls.caFile = ArquivoCA;

    talvex::net::MailMessage m;
    m.from = {sFrom, QString()};
    m.to.append({sTo, QString()});
    for (const QString& c : sCC)
        m.cc.append({c, QString()});
    m.replyTo.append({sFrom, QString()});
    m.subject = Assunto;
    // Mail text needs CRLF line ends, while the dialog splits its text at \n.
    m.textBody = slmsg_Lines.join(QStringLiteral("\r\n"));
    m.attachments = Anexos;

    talvex::net::SmtpClient smtp;
    const talvex::net::SmtpResult r = smtp.send(s, m);
    if (r.ok())
        return QString();
    return MensagemErroSmtp(r.refusedCommand, r.refusedReply, r.errorText);
}

// Takes the object by value and moves it into the thread, so the sending does not depend on the
// dialog staying open.
void TSendMailThread::Iniciar(TSendMailThread envio) {
    // Raised before the thread exists; raised inside it, EmAndamento could report 0 for a sending
    // already started.
    ++g_enviosEmAndamento;
    envios().iniciar([envio = std::move(envio)] {
        const QString erro = envio.Execute();
        if (!erro.isEmpty()) {
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app,
                    [erro] {
                        // Runs on the application's thread, where widgets may be used. Being
                        // queued, the call lets the sending thread end without waiting for the
                        // box; a blocking one would deadlock with juntar, which holds this same
                        // thread in join.
                        MessageDlg(erro, mtError, {mbOK});
                        --g_enviosEmAndamento;
                    },
                    Qt::QueuedConnection);
            else
                --g_enviosEmAndamento;
            return;
        }
        --g_enviosEmAndamento;
    });
}

TfrmSaidaEmail::TfrmSaidaEmail(TCustomIniFile& ini, const VendaEmail& venda,
                               std::function<void(const QString&)> gerarComprovante, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_venda(venda), m_gerarComprovante(std::move(gerarComprovante)) {
    setWindowTitle(QStringLiteral("Saídas e-mail"));
    // The layouts are created without a parent; addRow, addLayout and the root layout built on
    // this attach them, so the dialog deletes them.
    auto* form = new QFormLayout;
    edtPathSalvar = new QLineEdit(this);
    btnSelDir = new QPushButton(QStringLiteral("..."), this);
    btnSelDir->setToolTip(QStringLiteral("Selecione o diretório"));
    auto* linhaPasta = new QHBoxLayout;
    linhaPasta->addWidget(edtPathSalvar);
    linhaPasta->addWidget(btnSelDir);
    form->addRow(QStringLiteral("Salvar Anexo - Caminho:"), linhaPasta);
    edtHost = new QLineEdit(this);
    form->addRow(QStringLiteral("Servidor SMTP:"), edtHost);
    edtPort = new QLineEdit(this);
    form->addRow(QStringLiteral("Porta:"), edtPort);
    edtUser = new QLineEdit(this);
    form->addRow(QStringLiteral("Usuário:"), edtUser);
    edtPass = new QLineEdit(this);
    edtPass->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha:"), edtPass);
    edtAssunto = new QLineEdit(this);
    form->addRow(QStringLiteral("Assunto:"), edtAssunto);
    chkSSL = new QCheckBox(QStringLiteral("SMTP exige conexão segura"), this);
    form->addRow(chkSSL);
    memMensagem = new QPlainTextEdit(this); // Enter adds a line and keeps the focus here
    form->addRow(QStringLiteral("Mensagem do Email:"), memMensagem);
    lstEmail = new QListWidget(this);
    form->addRow(QStringLiteral("Lista E-mail"), lstEmail);

    btnSalvarConfig = new QPushButton(QStringLiteral("Salvar Configurações"), this);
    btnEnviar = new QPushButton(QStringLiteral("Enviar e-&mail..."), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnSalvarConfig);
    botoes->addStretch();
    botoes->addWidget(btnEnviar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(form);
    raiz->addLayout(botoes);

    const ConfigSaidaEmail c = ConfigSaidaEmail::Ler(m_ini);
    edtPathSalvar->setText(c.PathSalvar);
    edtHost->setText(c.Host);
    edtPort->setText(c.Port);
    edtUser->setText(c.User);
    edtPass->setText(c.Pass);
    edtAssunto->setText(c.Assunto);
    chkSSL->setChecked(c.SSL);
    // Joined with \n here and split at \n on saving and sending, so the lines make the round trip
    // unchanged.
    memMensagem->setPlainText(c.Mensagem.join(u'\n'));

    connect(btnSelDir, &QPushButton::clicked, this, [this] { SelecionarDiretorioClick(); });
    connect(btnSalvarConfig, &QPushButton::clicked, this, [this] { SalvarConfiguracoesClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { EnviarClick(); });
}

void TfrmSaidaEmail::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Each show refills the list from the sale; without clear, a second show would double the
    // addresses.
    lstEmail->clear();
    lstEmail->addItems(ListaEmails(m_venda.Emails));
}

void TfrmSaidaEmail::SalvarConfiguracoesClick() {
    ConfigSaidaEmail c;
    c.PathSalvar = edtPathSalvar->text();
    c.Host = edtHost->text();
    c.Port = edtPort->text();
    c.User = edtUser->text();
    c.Pass = edtPass->text();
    c.Assunto = edtAssunto->text();
    c.SSL = chkSSL->isChecked();
    c.Mensagem = memMensagem->toPlainText().split(u'\n');
    c.Gravar(m_ini);
}

void TfrmSaidaEmail::SelecionarDiretorioClick() {
    QString pasta = edtPathSalvar->text().trimmed();
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath();
    if (SelectDirectory(QStringLiteral("Selecione o diretório"), pasta, pasta))
        edtPathSalvar->setText(pasta);
}

void TfrmSaidaEmail::EnviarClick() {
    QString destino;
    // The current item can be unselected, so both are tested. With no selection the first address
    // is proposed, and with an empty list the prompt starts blank.
    if (QListWidgetItem* i = lstEmail->currentItem(); i && i->isSelected())
        destino = i->text();
    else if (lstEmail->count() > 0)
        destino = lstEmail->item(0)->text();
    if (!InputQuery(QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"), destino))
        return;
    // The SMTP user also serves as the sender address, and the receipt is the only attachment.
    EnviarEmail(edtHost->text(), edtPort->text(), edtUser->text(), edtPass->text(), edtUser->text(), destino,
                edtAssunto->text(), memMensagem->toPlainText().split(u'\n'), chkSSL->isChecked(), true, {},
                {});
}

// True means that the sending was started, not that the mail was delivered; a later SMTP failure
// appears in the box queued by Iniciar. A failed check shows its own message and returns false
// before a thread exists.
bool TfrmSaidaEmail::EnviarEmail(const QString& host, const QString& porta, const QString& usuario,
                                 const QString& senha, const QString& remetente, const QString& destinatario,
                                 const QString& assunto, const QStringList& mensagem, bool ssl,
                                 bool anexarComprovante, const QStringList& copias,
                                 const QStringList& anexos) {
    if (host.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe o servidor SMTP em \"Servidor SMTP:\" antes de enviar."),
                   mtWarning, {mbOK});
        return false;
    }
    if (destinatario.trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe o e-mail de destino antes de enviar."), mtWarning, {mbOK});
        return false;
    }
    bool portaOk = false;
    const int p = porta.trimmed().toInt(&portaOk);
    if (!portaOk || p <= 0 || p > 65535) {
        MessageDlg(QStringLiteral("Porta SMTP inválida: \"%1\". Informe um número de 1 a 65535.").arg(porta),
                   mtWarning, {mbOK});
        return false;
    }

    TSendMailThread envio;
    envio.Host = host;
    envio.Port = QString::number(p);
    envio.User = usuario;
    envio.Pass = senha;
    envio.SSL = ssl;
    envio.ArquivoCA = ConfigSaidaEmail::Ler(m_ini).ArquivoCA;
    envio.sFrom = remetente.trimmed();
    envio.sTo = destinatario.trimmed();
    envio.sCC = copias;
    envio.Assunto = assunto;
    envio.slmsg_Lines = mensagem;
    try {
        // The receipt is written and the files are read before the thread starts, so a failure can
        // still be told through the return value, and one unreadable file cancels the whole
        // message.
        QStringList arquivos;
        if (anexarComprovante) {
            const QString arquivo = NomeArquivoComprovante(edtPathSalvar->text(), m_venda.RazaoSoc,
                                                           m_venda.CodVenda, m_venda.Data);
            // Calling an empty std::function throws std::bad_function_call, which the catch below
            // does not take; this check turns the case into a message.
            if (!m_gerarComprovante)
                throw ERUVeException(QStringLiteral("O comprovante da venda não pode ser gerado aqui."));
            m_gerarComprovante(arquivo);
            arquivos << arquivo;
        }
        arquivos << anexos;
        for (const QString& a : arquivos) {
            talvex::net::MailAttachment anexo;
            QString erro;
            if (!talvex::net::attachmentFromFile(a, anexo, &erro))
                throw ERUVeException(QStringLiteral("Erro ao ler o anexo %1: %2").arg(a, erro));
            envio.Anexos.append(anexo);
        }
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return false;
    }
    TSendMailThread::Iniciar(std::move(envio));
    return true;
}

} // namespace talvex::sales
