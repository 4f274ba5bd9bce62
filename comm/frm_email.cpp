/*
 * Shows and edits the SMTP settings, subject, message and PDF folder kept in Dados, and starts the
 * sending of the document. MostrarConfig copies Dados.Config to the widgets and ConfigDaTela reads
 * them back, and the difference between the two decides whether closing asks to save. Saving hands
 * the screen's values to Dados.Salvar, while sending copies them into the separate send fields of
 * Dados without storing them.
 */
#include "comm/frm_email.h"

#include "comm/email_oauth_dm.h"
#include "platform/base/eruve_exception.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvex::comm {

// The widgets and callbacks come first, because Iniciar may report through OnStatus and
// MostrarConfig writes to every field.
TfrmEmail::TfrmEmail(TCustomIniFile& ini, TRUVeMail* mail, QWidget* parent)
    : QDialog(parent), Dados(ini, mail) {
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("E-mail"));
    auto* raiz = new QHBoxLayout(this);

    auto* config = new QGroupBox(QStringLiteral("Configuração - Email"), this);
    auto* form = new QFormLayout(config);
    // The pointer is taken by reference, so this one helper creates the field, stores it in the
    // member and adds its labelled row.
    auto edit = [&](QLineEdit*& e, const char* nome, const QString& rotulo) {
        e = new QLineEdit(config);
        e->setObjectName(QString::fromLatin1(nome));
        form->addRow(rotulo, e);
    };
    edit(edtSmtpHost, "edtSmtpHost", QStringLiteral("Servidor SMTP:"));
    edit(edtSmtpPort, "edtSmtpPort", QStringLiteral("Porta:"));
    edit(edtSmtpUser, "edtSmtpUser", QStringLiteral("Usuário:"));
    edit(edtSmtpPass, "edtSmtpPass", QStringLiteral("Senha:"));
    edtSmtpPass->setEchoMode(QLineEdit::Password);
    edit(edtEmailAssunto, "edtEmailAssunto", QStringLiteral("Assunto:"));
    mmEmailMsg = new QPlainTextEdit(config);
    mmEmailMsg->setObjectName(QStringLiteral("mmEmailMsg"));
    mmEmailMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(new QLabel(QStringLiteral("Mensagem do Email:"), config));
    form->addRow(mmEmailMsg);
    auto* seguranca = new QHBoxLayout;
    cbEmailSSL = new QCheckBox(QStringLiteral("SSL"), config);
    cbEmailTLS = new QCheckBox(QStringLiteral("TLS"), config);
    seguranca->addWidget(cbEmailSSL);
    seguranca->addWidget(cbEmailTLS);
    seguranca->addStretch();
    form->addRow(seguranca);
    auto* pasta = new QHBoxLayout;
    edtPathLogs = new QLineEdit(config);
    edtPathLogs->setObjectName(QStringLiteral("edtPathLogs"));
    sbtnPathSalvar = new QToolButton(config);
    sbtnPathSalvar->setText(QStringLiteral("..."));
    sbtnPathSalvar->setToolTip(QStringLiteral("Selecione o diretório"));
    pasta->addWidget(edtPathLogs);
    pasta->addWidget(sbtnPathSalvar);
    form->addRow(QStringLiteral("Caminho PDF:"), pasta);
    btnSalvarConfig = new QPushButton(QStringLiteral("Salvar Configurações"), config);
    form->addRow(btnSalvarConfig);
    raiz->addWidget(config, 3);

    auto* lista = new QGroupBox(QStringLiteral("Lista E-mail"), this);
    auto* l = new QVBoxLayout(lista);
    ListBox1 = new QListWidget(lista);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    BitBtnEMAIL = new QPushButton(QStringLiteral("Enviar e-&mail"), lista);
    l->addWidget(ListBox1);
    l->addWidget(BitBtnEMAIL);
    raiz->addWidget(lista, 2);
    resize(820, 520);

    // The address goes in as the suggestion and comes back trimmed. On cancel it is left as it
    // was. Being a public function object, the prompt can be replaced by a caller.
    PerguntarDestino = [this](QString& destino) {
        bool ok = false;
        const QString r =
            QInputDialog::getText(this, QStringLiteral("Enviar Email"), QStringLiteral("Email de destino"),
                                  QLineEdit::Normal, destino, &ok);
        if (ok)
            destino = r.trimmed();
        return ok;
    };
    // A text marks work in progress with a wait cursor and a longer title; an empty text restores
    // both.
    Dados.OnStatus = [this](const QString& texto) {
        setCursor(texto.isEmpty() ? Qt::ArrowCursor : Qt::WaitCursor);
        setWindowTitle(texto.isEmpty() ? QStringLiteral("E-mail") : QStringLiteral("E-mail - ") + texto);
        // Repaints the title during a blocking send. User input is held back, so a second click on
        // the send button cannot start another send inside the first.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    connect(sbtnPathSalvar, &QToolButton::clicked, this, [this] {
        const QString inicio =
            edtPathLogs->text().isEmpty() ? QCoreApplication::applicationDirPath() : edtPathLogs->text();
        const QString d =
            QFileDialog::getExistingDirectory(this, QStringLiteral("Selecione o diretório"), inicio);
        // A cancelled folder dialog returns an empty string, and the current path stays.
        if (!d.isEmpty())
            edtPathLogs->setText(d);
    });
    connect(btnSalvarConfig, &QPushButton::clicked, this, &TfrmEmail::salvar);
    connect(BitBtnEMAIL, &QPushButton::clicked, this, &TfrmEmail::EnviarDaTela);

    Dados.Iniciar();
    MostrarConfig();
}

TfrmEmail::~TfrmEmail() = default;

// Every field shown here must also be read in ConfigDaTela. One that is missing on either side
// would make Alterado report a change nobody made.
void TfrmEmail::MostrarConfig() {
    const TConfigEmailDocumento& c = Dados.Config;
    edtPathLogs->setText(c.PathSalvar);
    edtSmtpHost->setText(c.Host);
    edtSmtpPort->setText(c.Port);
    edtSmtpUser->setText(c.User);
    edtSmtpPass->setText(c.Pass);
    edtEmailAssunto->setText(c.Assunto);
    cbEmailSSL->setChecked(c.SSL);
    cbEmailTLS->setChecked(c.TLS);
    mmEmailMsg->setPlainText(c.Mensagem);
    // The list is emptied first, or a second call would show each address twice.
    ListBox1->clear();
    ListBox1->addItems(Dados.ListaEmail);
}

TConfigEmailDocumento TfrmEmail::ConfigDaTela() const {
    TConfigEmailDocumento c;
    c.PathSalvar = edtPathLogs->text();
    c.Host = edtSmtpHost->text();
    c.Port = edtSmtpPort->text();
    c.User = edtSmtpUser->text();
    c.Pass = edtSmtpPass->text();
    c.Assunto = edtEmailAssunto->text();
    c.SSL = cbEmailSSL->isChecked();
    c.TLS = cbEmailTLS->isChecked();
    c.Mensagem = mmEmailMsg->toPlainText();
    return c;
}

// Returns nothing: a failure is shown here, and reject finds out by asking Alterado again.
void TfrmEmail::salvar() {
    try {
        Dados.Salvar(ConfigDaTela());
    } catch (const ERUVeException& e) {
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

bool TfrmEmail::EnviarDaTela() {
    // The selected address wins, then the first in the list. With an empty list, the recipient
    // already in Dados is what the prompt suggests.
    if (ListBox1->count() > 0)
        Dados.Destinatario =
            ListBox1->currentRow() >= 0 ? ListBox1->currentItem()->text() : ListBox1->item(0)->text();
    QString destino = Dados.Destinatario;
    if (!PerguntarDestino || !PerguntarDestino(destino))
        return false;
    Dados.Destinatario = destino;
    // The send uses what is on the screen, so edits that were not saved take effect for it but
    // remain unsaved.
    const TConfigEmailDocumento c = ConfigDaTela();
    Dados.Host = c.Host;
    Dados.Port = c.Port;
    Dados.Username = c.User;
    Dados.Password = c.Pass;
    // The SMTP user serves as both sender address and sender name.
    Dados.From = Dados.FromName = c.User;
    Dados.SetSSL = c.SSL;
    Dados.SetTLS = c.TLS;
    Dados.Assunto = c.Assunto;
    // One entry per line, with blank lines kept: three lines with an empty middle one give three
    // entries, and an empty message gives a single empty entry.
    Dados.Mensagem = c.Mensagem.split(QLatin1Char('\n'));
    Dados.PastaPDF = c.PathSalvar;
    try {
        Dados.Enviar();
    } catch (const ERUVeException& e) {
        QMessageBox::critical(this, QStringLiteral("E-mail"), QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// Escape and the window's close button both arrive here, so neither can skip the question.
void TfrmEmail::reject() {
    if (Alterado()) {
        const auto r =
            QMessageBox::question(this, windowTitle(),
                                  QStringLiteral("As configurações de e-mail foram alteradas. Salvar "
                                                 "antes de fechar?"),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        if (r == QMessageBox::Cancel)
            return;
        if (r == QMessageBox::Save) {
            salvar();
            // A difference that remains after saving is taken as a failed save, and the dialog
            // stays open with the values still on screen. This relies on a successful Salvar
            // bringing Dados.Config in line with the screen.
            if (Alterado())
                return;
        }
    }
    QDialog::reject();
}

} // namespace talvex::comm
