/*
 * Backs the company's database up to two folders and restores it from a file. The constructor
 * reduces the CNPJ to its digits, builds the widgets and loads the paths saved under that
 * company's keys. Choosing a path in a dialog saves it at once, while one typed by hand serves the
 * next run but is not saved. Both jobs copy the connection's details into a TBackupBanco and run
 * it through emSegundoPlano; the restore first has to pass its own checks.
 */
#include "app/frm_backup.h"

#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/ini_file.h"
#include "platform/db/connection.h"
#include "platform/ui/segundo_plano.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

using talvex::app::TBackupBanco;
using talvex::app::TDestinoBackup;
using talvex::app::TResultadoBackup;

namespace {
const QString kSecao = QStringLiteral("BACK");
}

TfrmBackRestore::TfrmBackRestore(QWidget* parent, TCustomIniFile* ini, const QString& cnpjEmpresa,
                                 TDBConnection* conexao)
    : QWidget(parent), m_ini(ini), m_conexao(conexao) {
    for (const QChar c : cnpjEmpresa)
        if (c.isDigit())
            m_cnpj += c;
    // Checked before montar, which already dereferences the connection to ask about superuser
    // rights. carregar comes last because it writes into the edits montar creates.
    if (!m_ini || !m_conexao)
        throw ERUVeException(QStringLiteral("O Backup precisa de uma empresa conectada."));
    setWindowTitle(QStringLiteral("Backup"));
    montar();
    carregar();
}

// Gives each company its own paths in one settings file: with CNPJ 12.345.678/0001-00, "Caminho1"
// becomes "Caminho1_12345678000100". A CNPJ without digits leaves just the trailing underscore.
QString TfrmBackRestore::Chave(const QString& nome) const {
    return nome + QLatin1Char('_') + m_cnpj;
}

void TfrmBackRestore::montar() {
    auto* raiz = new QVBoxLayout(this);
    // The edit and the button are taken as references to pointers, so each call fills in the
    // members passed to it.
    auto linha = [this](QGridLayout* g, int row, const QString& rotulo, QLineEdit*& edit,
                        QPushButton*& botao) {
        g->addWidget(new QLabel(rotulo, this), row, 0);
        edit = new QLineEdit(this);
        g->addWidget(edit, row, 1);
        botao = new QPushButton(QStringLiteral("..."), this);
        botao->setFixedWidth(32);
        g->addWidget(botao, row, 2);
    };

    auto* grpBackup = new QGroupBox(QStringLiteral("Backup do Banco de Dados"), this);
    auto* gb = new QGridLayout(grpBackup);
    linha(gb, 0, QStringLiteral("Caminho Backup - 1:"), edtCaminho1, btnCaminho1);
    linha(gb, 1, QStringLiteral("Caminho Backup - 2:"), edtCaminho2, btnCaminho2);
    btnBackup = new QPushButton(QStringLiteral("&Backup..."), grpBackup);
    gb->addWidget(btnBackup, 2, 1, 1, 2, Qt::AlignRight);
    raiz->addWidget(grpBackup);

    auto* grpRest = new QGroupBox(QStringLiteral("Restauração do Banco de Dados"), this);
    auto* gr = new QGridLayout(grpRest);
    linha(gr, 0, QStringLiteral("Caminho Restauração:"), edtRestauracao, btnArquivo);
    btnRestauracao = new QPushButton(QStringLiteral("&Restauração..."), grpRest);
    gr->addWidget(btnRestauracao, 1, 1, 1, 2, Qt::AlignRight);
    raiz->addWidget(grpRest);
    raiz->addStretch();

    connect(btnCaminho1, &QPushButton::clicked, this, [this] { Caminho1Click(); });
    connect(btnCaminho2, &QPushButton::clicked, this, [this] { Caminho2Click(); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] { ArquivoClick(); });
    connect(btnBackup, &QPushButton::clicked, this, [this] { BackupClick(); });
    connect(btnRestauracao, &QPushButton::clicked, this, [this] { RestauracaoClick(); });

    // A restore replaces the whole database: only a login the server reports as superuser is offered it.
    bool super = false;
    // If the server cannot answer, super stays false: the screen still opens for backups, with the
    // restore disabled. The buttons keep this state while the screen lives, so RestauracaoClick
    // asks again.
    try {
        super = TBackupBanco::Superusuario(*m_conexao);
    } catch (const ERUVeException&) {
    }
    btnRestauracao->setEnabled(super);
    btnArquivo->setEnabled(super);
    if (!super)
        btnRestauracao->setToolTip(
            QStringLiteral("Somente um superusuário do servidor pode restaurar o banco."));
    resize(620, 260);
}

// The key names must match those written by escolherPasta and ArquivoClick. A company with nothing
// saved gets empty edits.
void TfrmBackRestore::carregar() {
    edtCaminho1->setText(m_ini->ReadString(kSecao, Chave(QStringLiteral("Caminho1")), QString()));
    edtCaminho2->setText(m_ini->ReadString(kSecao, Chave(QStringLiteral("Caminho2")), QString()));
    edtRestauracao->setText(m_ini->ReadString(kSecao, Chave(QStringLiteral("Restaura1")), QString()));
}

void TfrmBackRestore::escolherPasta(QLineEdit* edit, const QString& chave) {
    QString pasta = edit->text();
    // The dialog starts in the folder now in the edit, or in the program's own folder when the
    // edit is empty.
    const QString raiz = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
    // A cancelled dialog or an empty choice leaves both the edit and the settings as they were.
    if (!SelectDirectory(QStringLiteral("Selecione uma pasta"), raiz, pasta) || pasta.isEmpty())
        return;
    edit->setText(pasta);
    m_ini->WriteString(kSecao, Chave(chave), pasta);
    m_ini->UpdateFile();
}

void TfrmBackRestore::Caminho1Click() {
    escolherPasta(edtCaminho1, QStringLiteral("Caminho1"));
}
void TfrmBackRestore::Caminho2Click() {
    escolherPasta(edtCaminho2, QStringLiteral("Caminho2"));
}

void TfrmBackRestore::ArquivoClick() {
    QString arquivo;
    if (!PromptForOpenFile(arquivo,
                           QStringLiteral("Arquivos BACKUP (*.backup)|*.backup|Todos os Arquivos (*.*)|*.*"),
                           QCoreApplication::applicationDirPath(), QStringLiteral("backup"),
                           QStringLiteral("Selecione o Arquivo para Restauração.")) ||
        arquivo.isEmpty())
        return;
    edtRestauracao->setText(arquivo);
    m_ini->WriteString(kSecao, Chave(QStringLiteral("Restaura1")), arquivo);
    m_ini->UpdateFile();
}

TResultadoBackup TfrmBackRestore::emSegundoPlano(const std::function<TResultadoBackup()>& trabalho,
                                                 const QString& texto) {
    // A range of 0 to 0 makes the bar a busy indicator, and the null button text leaves out the
    // cancel button, since a job cannot be interrupted here.
    QProgressDialog espera(texto, QString(), 0, 0, this);
    espera.setWindowTitle(windowTitle());
    espera.setWindowModality(Qt::WindowModal);
    // Jobs that end within 300 ms show no dialog.
    espera.setMinimumDuration(300);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TResultadoBackup resultado;
    // The job writes into a local variable by reference, so this relies on the call returning only
    // after the job is over.
    talvex::ui::ExecutarEmSegundoPlano([&] { resultado = trabalho(); });
    QApplication::restoreOverrideCursor();
    return resultado;
}

void TfrmBackRestore::BackupClick() {
    if (MessageDlg(QStringLiteral("Deseja realizar o Backup do Banco de Dados?"), mtConfirmation,
                   TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    TBackupBanco backup(TDestinoBackup::De(*m_conexao));
    backup.PastaFerramentas = PastaFerramentas;
    // The edits are read here, on the user-interface thread, because widgets must not be touched
    // from another one. The job gets its own copies of the list and of the TBackupBanco.
    const QStringList pastas{edtCaminho1->text(), edtCaminho2->text()};
    const TResultadoBackup r = emSegundoPlano([backup, pastas] { return backup.Backup(pastas); },
                                              QStringLiteral("Realizando o backup..."));
    if (r.Ok) {
        MessageDlg(QStringLiteral("Backup realizado com sucesso!"), mtInformation, TMsgDlgButtons{mbOK});
    } else {
        // The detail goes to the log as well, so it remains after the message is closed.
        qWarning().noquote() << "Backup:" << r.Detalhe;
        MessageDlg(QStringLiteral("Não foi possível realizar o Backup.") + QStringLiteral("\n\n") + r.Detalhe,
                   mtError, TMsgDlgButtons{mbOK});
    }
}

// Refuses before it asks: superuser rights and other sessions are checked first, so the operator
// confirms only a restore that can start. After the yes, a transaction open on the work connection
// is rolled back, which discards its uncommitted changes.
void TfrmBackRestore::RestauracaoClick() {
    try {
        if (!TBackupBanco::Superusuario(*m_conexao)) {
            MessageDlg(QStringLiteral("Somente um superusuário do servidor pode restaurar o banco de dados."),
                       mtError, TMsgDlgButtons{mbOK});
            return;
        }
        // Asked at each click, because other stations may have connected since the screen opened.
        const int outras = TBackupBanco::OutrasConexoes(*m_conexao);
        if (outras > 0) {
            MessageDlg(
                QStringLiteral("Há %1 outra(s) conexão(ões) usando este banco de dados. Feche o sistema "
                               "nas outras estações e tente novamente.")
                    .arg(outras),
                mtError, TMsgDlgButtons{mbOK});
            return;
        }
    } catch (const ERUVeException& e) {
        // Both checks query the server; if either fails, the restore is refused instead of going
        // ahead unchecked.
        MessageDlg(QStringLiteral("Não foi possível realizar a Restauração.") + QStringLiteral("\n\n") +
                       e.Message(),
                   mtError, TMsgDlgButtons{mbOK});
        return;
    }
    if (MessageDlg(QStringLiteral("Deseja realizar a Restauração do Banco de Dados?"), mtConfirmation,
                   TMsgDlgButtons{mbYes, mbNo}) != mrYes)
        return;
    // Nothing of this program may hold a lock the restore waits for.
    if (m_conexao->InTransaction())
        m_conexao->Rollback();
    TBackupBanco backup(TDestinoBackup::De(*m_conexao));
    backup.PastaFerramentas = PastaFerramentas;
    // Taken from the edit, so a path typed by hand works as well as one picked with ArquivoClick.
    const QString arquivo = edtRestauracao->text();
    const TResultadoBackup r = emSegundoPlano([backup, arquivo] { return backup.Restaurar(arquivo); },
                                              QStringLiteral("Restaurando o banco de dados..."));
    if (r.Ok) {
        MessageDlg(QStringLiteral("Restauração realizado com sucesso!"), mtInformation, TMsgDlgButtons{mbOK});
    } else {
        qWarning().noquote() << "Restauração:" << r.Detalhe;
        MessageDlg(QStringLiteral("Não foi possível realizar a Restauração.") + QStringLiteral("\n\n") +
                       r.Detalhe,
                   mtError, TMsgDlgButtons{mbOK});
    }
}
