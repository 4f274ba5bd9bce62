/*
 * Edits the subject, texts and attachment folder for mailing slips, and starts the sending. The
 * constructor loads the stored settings and addresses from Dados into the widgets; paraDados
 * carries the edits the other way and has to run before Dados saves or sends, as both handlers do.
 * Progress comes back through OnStatus while the sending still runs.
 */
#include "finance/frm_boleto_email.h"

#include "finance/boleto_email.h"
#include "finance/cobranca_bancaria.h"
#include "platform/base/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::finance::TBoletoEmail;

TfrmBoletoEmail::TfrmBoletoEmail(talvex::finance::TCobrancaBancaria& tela, QWidget* parent)
    : QDialog(parent), Dados(std::make_unique<TBoletoEmail>(tela)) {
    setWindowTitle(QStringLiteral("Boleto e-mail"));
    setObjectName(QStringLiteral("frmBoletoEmail"));
    resize(760, 560);
    auto* form = new QFormLayout;
    edtPathLogs = new QLineEdit(this);
    sbtnPathSalvar = new QToolButton(this);
    sbtnPathSalvar->setText(QStringLiteral("..."));
    sbtnPathSalvar->setToolTip(QStringLiteral("Selecione o diretório"));
    auto* pasta = new QHBoxLayout;
    pasta->addWidget(edtPathLogs, 1);
    pasta->addWidget(sbtnPathSalvar);
    form->addRow(QStringLiteral("Salvar Anexo - Caminho:"), pasta);
    edtEmailAssunto = new QLineEdit(this);
    form->addRow(QStringLiteral("Assunto:"), edtEmailAssunto);
    mmEmailMsg = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("Mensagem:"), mmEmailMsg);
    mmEmailDeposito = new QPlainTextEdit(this);
    form->addRow(QStringLiteral("Mensagem do Email para DEPÓSITO:"), mmEmailDeposito);
    ListBoxEmailBoleto = new QListWidget(this);
    ListBoxEmailBoleto->setMaximumHeight(90);
    form->addRow(QStringLiteral("Lista E-mail"), ListBoxEmailBoleto);

    btnSalvarConfig = new QPushButton(QStringLiteral("Salvar Configurações"), this);
    BitBtnEMAIL = new QPushButton(QStringLiteral("E-&mail"), this);
    lblStatus = new QLabel(this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblStatus, 1);
    botoes->addWidget(btnSalvarConfig);
    botoes->addWidget(BitBtnEMAIL);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addLayout(botoes);

    // Enviar runs on the interface thread, so the label is repainted at once and pending events
    // are processed here. Leaving user input out keeps clicks from reaching the dialog during the
    // run.
    Dados->OnStatus = [this](const QString& texto) {
        lblStatus->setText(texto);
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    connect(btnSalvarConfig, &QPushButton::clicked, this, &TfrmBoletoEmail::btnSalvarConfigClick);
    connect(sbtnPathSalvar, &QToolButton::clicked, this, &TfrmBoletoEmail::sbtnPathSalvarClick);
    connect(BitBtnEMAIL, &QPushButton::clicked, this, &TfrmBoletoEmail::BitBtnEMAILClick);

    Dados->Carregar();
    edtPathLogs->setText(Dados->PathSalvar);
    edtEmailAssunto->setText(Dados->Assunto);
    // Lines are joined with a line feed, the same separator paraDados splits on, so a text loaded
    // and saved unchanged keeps its lines.
    mmEmailMsg->setPlainText(Dados->Mensagem.join(QLatin1Char('\n')));
    mmEmailDeposito->setPlainText(Dados->MensagemDeposito.join(QLatin1Char('\n')));
    Dados->PreencherEnderecos();
    mostrarEnderecos();
}

// Defined where TBoletoEmail is complete, as the unique_ptr needs for the deletion.
TfrmBoletoEmail::~TfrmBoletoEmail() = default;

void TfrmBoletoEmail::paraDados() {
    Dados->PathSalvar = edtPathLogs->text();
    Dados->Assunto = edtEmailAssunto->text();
    const auto linhas = [](const QPlainTextEdit* m) {
        const QString t = m->toPlainText();
        // Splitting an empty text would give a list with one empty line, so it is mapped to an
        // empty list. Blank lines inside a text are kept: "a", a blank line and "b" give three
        // entries.
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    };
    Dados->Mensagem = linhas(mmEmailMsg);
    Dados->MensagemDeposito = linhas(mmEmailDeposito);
}

void TfrmBoletoEmail::mostrarEnderecos() {
    ListBoxEmailBoleto->clear();
    ListBoxEmailBoleto->addItems(Dados->ListaEmail);
    if (ListBoxEmailBoleto->count() > 0)
        ListBoxEmailBoleto->setCurrentRow(0);
}

void TfrmBoletoEmail::btnSalvarConfigClick() {
    paraDados();
    Dados->Gravar();
}

void TfrmBoletoEmail::sbtnPathSalvarClick() {
    QString pasta = edtPathLogs->text().trimmed();
    // The chosen folder comes back in pasta, which also supplies the starting point; an empty
    // field starts at the program's folder. Cancelling leaves the field as it was.
    if (!SelectDirectory(QStringLiteral("Selecione o diretório"),
                         pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta, pasta))
        return;
    QDir().mkpath(pasta);
    // Only the field changes here; Dados gets the path with the next save or send.
    edtPathLogs->setText(pasta);
}

void TfrmBoletoEmail::BitBtnEMAILClick() {
    paraDados();
    // Blocks a second start until the run returns. This handler does not call Gravar itself: it
    // passes the edited texts to Dados for the run.
    BitBtnEMAIL->setEnabled(false);
    Dados->Enviar();
    BitBtnEMAIL->setEnabled(true);
    // Shows the address list again as the run left it.
    mostrarEnderecos();
}
