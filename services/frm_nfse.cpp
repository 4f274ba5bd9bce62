/*
 * The window for sending, querying, printing, mailing and substituting service invoices. Its
 * buttons call NFSeDados, which does the work and reports back through three hooks set in montar:
 * log text, XML files and the busy state. Button handlers run through executar, so errors end up
 * in a message and the buttons come back to life. The e-mail texts are the one thing edited here;
 * m_salvos holds them as last loaded or saved, and closing compares the boxes with it. Documents
 * must be loaded with CarregarListaNFSe before the window is first shown.
 */
#include "services/frm_nfse.h"

#include "fiscal/nfse/ruve_nfsex.h"
#include "host/component_host.h"
#include "host/familia_nfse.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/query.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::services::AmbienteNFSe;
using talvex::services::NFSeDados;

namespace {

// The run's component, configured from the company's settings, and what the fill needs of the run.
TRUVeNFSeX& componenteDaExecucao(const talvex::services::FonteNFSe& fonte, AmbienteNFSe& ambiente) {
    // The settings have to be applied first, since the CRT copied below is read from the
    // configured family. The component is returned by reference and the dialog does not own it.
    auto& familia = talvex::host::ConfigurarDaExecucao<talvex::host::FamiliaNFSe>(
        talvex::host::ContextoDe(*fonte.Ini, *fonte.ZQEmpresa));
    ambiente.CRT = familia.EmitCRT;
    ambiente.Edicao = TfrmNFSe::Edicao;
    ambiente.VersaoAplicacao = TfrmNFSe::VersaoAplicacao;
    return *familia.RUVeNFSe1;
}

} // namespace

TfrmNFSe::TfrmNFSe(const talvex::services::FonteNFSe& fonte, QWidget* parent) : QDialog(parent) {
    AmbienteNFSe ambiente;
    // Fills ambiente as well, so it must come before NFSeDados is built from it.
    TRUVeNFSeX& nfse = componenteDaExecucao(fonte, ambiente);
    m_dados = std::make_unique<NFSeDados>(fonte, nfse, ambiente);
    // The boxes have to exist before FormCreate puts the saved texts into them; the other
    // constructor keeps the same order.
    montar();
    FormCreate();
}

TfrmNFSe::TfrmNFSe(const talvex::services::FonteNFSe& fonte, TRUVeNFSeX& nfse, const AmbienteNFSe& ambiente,
                   QWidget* parent)
    : QDialog(parent), m_dados(std::make_unique<NFSeDados>(fonte, nfse, ambiente)) {
    montar();
    FormCreate();
}

TfrmNFSe::~TfrmNFSe() = default;

void TfrmNFSe::montar() {
    setWindowTitle(QStringLiteral("Nota Fiscal de Serviços Eletrônica"));
    setObjectName(QStringLiteral("frmNFSe"));
    resize(841, 470);
    auto* raiz = new QHBoxLayout(this);

    auto* esquerda = new QVBoxLayout;
    GroupBoxEmail = new QGroupBox(QStringLiteral("E-mail"), this);
    GroupBoxEmail->setFixedWidth(318);
    auto* ge = new QVBoxLayout(GroupBoxEmail);
    ge->addWidget(new QLabel(QStringLiteral("Assunto do email enviado"), GroupBoxEmail));
    edtEmailAssunto = new QLineEdit(GroupBoxEmail);
    ge->addWidget(edtEmailAssunto);
    ge->addWidget(new QLabel(QStringLiteral("Nome do Remetente:"), GroupBoxEmail));
    edtEmailRemetente = new QLineEdit(GroupBoxEmail);
    ge->addWidget(edtEmailRemetente);
    ge->addWidget(new QLabel(QStringLiteral("Mensagem do Email:"), GroupBoxEmail));
    mmEmailMsg = new QPlainTextEdit(GroupBoxEmail);
    mmEmailMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ge->addWidget(mmEmailMsg, 1);
    ge->addWidget(new QLabel(QStringLiteral("Selecione o e-mail para envio:"), GroupBoxEmail));
    ListBoxEmail = new QListWidget(GroupBoxEmail);
    ListBoxEmail->setMaximumHeight(80);
    ge->addWidget(ListBoxEmail);
    esquerda->addWidget(GroupBoxEmail, 1);
    btnSalvarConfig = new QPushButton(QStringLiteral("Salvar Configurações"), this);
    btnSalvarConfig->setFixedWidth(318);
    esquerda->addWidget(btnSalvarConfig);
    raiz->addLayout(esquerda);

    auto* direita = new QVBoxLayout;
    auto* grade = new QGridLayout;
    // Takes the member pointer by reference, so one call creates the button, stores it in its
    // field and places it in the grid.
    const auto botao = [&](QPushButton*& b, const char* texto, int linha, int coluna, const char* nome) {
        b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFixedSize(250, 40);
        grade->addWidget(b, linha, coluna);
    };
    botao(btnGerarEnviarLote, "Criar e Enviar RPS", 0, 0, "btnGerarEnviarLote");
    botao(btnEnviaremail, "Enviar e-mail", 1, 0, "btnEnviaremail");
    botao(btnCancNFSe, "Cancelar NFSe", 2, 0, "btnCancNFSe");
    botao(btnImprimir, "Imprimir DANFSe", 0, 1, "btnImprimir");
    botao(btnConsultarNFSeRPS, "Consultar NFSe por RPS", 1, 1, "btnConsultarNFSeRPS");
    botao(btnSubsNFSe, "Substituir NFSe", 2, 1, "btnSubsNFSe");
    // Cancellation is not offered here: the button stays and looks inert.
    btnCancNFSe->setEnabled(false);
    // An empty third column takes the spare width and keeps the two columns of fixed-size buttons
    // together on the left.
    grade->setColumnStretch(2, 1);
    direita->addLayout(grade);
    // Each call puts the second button right after the first, so the pairs must form an unbroken
    // chain. The order differs from that of creation, which Qt would follow by default.
    setTabOrder(btnGerarEnviarLote, btnConsultarNFSeRPS);
    setTabOrder(btnConsultarNFSeRPS, btnCancNFSe);
    setTabOrder(btnCancNFSe, btnImprimir);
    setTabOrder(btnImprimir, btnEnviaremail);
    setTabOrder(btnEnviaremail, btnSubsNFSe);

    pgRespostas = new QTabWidget(this);
    const auto aba = [&](QPlainTextEdit*& t, const char* titulo) {
        t = new QPlainTextEdit(pgRespostas);
        t->setReadOnly(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pgRespostas->addTab(t, QString::fromUtf8(titulo));
    };
    aba(memoLog, "Log");
    QFont mono(QStringLiteral("Lucida Console"));
    // Where Lucida Console is not installed, the hint makes Qt choose another fixed-width font.
    mono.setStyleHint(QFont::Monospace);
    memoLog->setFont(mono);
    aba(WBXmlEnvio, "XML de Envio");
    aba(WBXmlRetorno, "XML de Retorno");
    aba(WBXmlNotas, "XML das Notas");
    pgRespostas->setCurrentIndex(0);
    direita->addWidget(pgRespostas, 1);
    raiz->addLayout(direita, 1);

    connect(btnGerarEnviarLote, &QPushButton::clicked, this, &TfrmNFSe::btnGerarEnviarLoteClick);
    connect(btnConsultarNFSeRPS, &QPushButton::clicked, this, &TfrmNFSe::btnConsultarNFSeRPSClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmNFSe::btnImprimirClick);
    connect(btnEnviaremail, &QPushButton::clicked, this, &TfrmNFSe::btnEnviaremailClick);
    connect(btnSubsNFSe, &QPushButton::clicked, this, &TfrmNFSe::btnSubsNFSeClick);
    connect(btnCancNFSe, &QPushButton::clicked, this, &TfrmNFSe::btnCancNFSeClick);
    connect(btnSalvarConfig, &QPushButton::clicked, this, &TfrmNFSe::btnSalvarConfigClick);

    NFSeDados& d = *m_dados;
    // The work runs on the window's own thread, so without processEvents the log would not be
    // repainted until it ended. Pending clicks are delivered too, which is why AoMudarOcupado
    // switches the buttons off meanwhile.
    d.OnLog = [this] {
        memoLog->setPlainText(m_dados->Log.join(QLatin1Char('\n')));
        QApplication::processEvents();
    };
    d.OnXml = [this] {
        mostrarXml(WBXmlEnvio, m_dados->ArquivoXmlEnvio);
        mostrarXml(WBXmlRetorno, m_dados->ArquivoXmlRetorno);
    };
    d.AoMudarOcupado = [this](bool ocupado) { botoes(ocupado); };
}

void TfrmNFSe::FormCreate() {
    // m_salvos is loaded first and DescartarEdicao then copies it into the boxes, so the window
    // opens with nothing pending.
    m_salvos = m_dados->LerTextosEmail();
    DescartarEdicao();
}

void TfrmNFSe::mostrarXml(QPlainTextEdit* alvo, const QString& arquivo) {
    QFile f(arquivo);
    // With no file name, or a file that cannot be opened, the panel keeps the text it had.
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return;
    alvo->setPlainText(QString::fromUtf8(f.readAll()));
}

void TfrmNFSe::botoes(bool ocupado) {
    // btnCancNFSe is left out on purpose of the result: in this list it would be enabled as soon
    // as the first job ended.
    for (QPushButton* b :
         {btnGerarEnviarLote, btnEnviaremail, btnImprimir, btnConsultarNFSeRPS, btnSubsNFSe, btnSalvarConfig})
        b->setEnabled(!ocupado);
    // Lets the new state be painted before a long call holds the thread.
    QApplication::processEvents();
}

void TfrmNFSe::CarregarListaNFSe(const QStringList& aListaID, TOrigemNFSe aOrigemNFSe) {
    // The cast goes by position, so both enums must keep the same order: orRecebimentosNFSe is 1
    // here and has to be 1 there.
    m_dados->CarregarListaNFSe(aListaID, ::TOrigemNFSe(int(aOrigemNFSe)));
}

void TfrmNFSe::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A window hidden and shown again gets this event once more; without the flag the addresses
    // would be added twice.
    if (m_mostrado)
        return;
    m_mostrado = true;
    // One document: its taker's addresses to choose from.
    if (m_dados->ListaNFSe().size() == 1) {
        // The document is set before its taker's addresses are asked for. With none or several
        // loaded, the address list stays empty.
        m_dados->SetNFSe(m_dados->ListaNFSe().front());
        executar([this] { ListBoxEmail->addItems(m_dados->EmailsDoTomador()); });
    }
}

void TfrmNFSe::executar(const std::function<void()>& f) {
    // The buttons are enabled before the message, because an exception may have cut the work short
    // while they were off. Exceptions of other types are not caught here.
    try {
        f();
    } catch (const ERUVeException& e) {
        botoes(false);
        ShowMessage(e.Message());
    } catch (const std::runtime_error& e) {
        botoes(false);
        ShowMessage(QString::fromLocal8Bit(e.what()));
    }
}

void TfrmNFSe::btnGerarEnviarLoteClick() {
    executar([this] { m_dados->CriarEnviarRPS(); });
}

void TfrmNFSe::btnConsultarNFSeRPSClick() {
    executar([this] { m_dados->ConsultarNFSePorRPS(); });
}

void TfrmNFSe::btnImprimirClick() {
    executar([this] { m_dados->ImprimirDANFSe(); });
}

void TfrmNFSe::btnEnviaremailClick() {
    executar([this] {
        // With no address selected currentItem() is null and an empty address is passed on. The
        // texts go as they stand in the boxes, saved or not.
        QListWidgetItem* i = ListBoxEmail->currentItem();
        m_dados->EnviarEmail({edtEmailAssunto->text(), edtEmailRemetente->text(), mmEmailMsg->toPlainText()},
                             i ? i->text() : QString());
    });
}

void TfrmNFSe::btnSubsNFSeClick() {
    executar([this] { m_dados->SubstituirNFSe(); });
}

void TfrmNFSe::btnSalvarConfigClick() {
    executar([this] {
        m_salvos = {edtEmailAssunto->text(), edtEmailRemetente->text(), mmEmailMsg->toPlainText()};
        m_dados->SalvarTextosEmail(m_salvos);
    });
}

bool TfrmNFSe::EmEdicao() const {
    // Compares contents rather than tracking keystrokes, so a text typed back to its saved form no
    // longer counts as pending.
    return edtEmailAssunto->text() != m_salvos.Assunto || edtEmailRemetente->text() != m_salvos.Remetente ||
           mmEmailMsg->toPlainText() != m_salvos.Mensagem;
}

bool TfrmNFSe::SalvarEdicao() {
    btnSalvarConfigClick();
    return !EmEdicao();
}

void TfrmNFSe::DescartarEdicao() {
    edtEmailAssunto->setText(m_salvos.Assunto);
    edtEmailRemetente->setText(m_salvos.Remetente);
    mmEmailMsg->setPlainText(m_salvos.Mensagem);
}

void TfrmNFSe::closeEvent(QCloseEvent* e) {
    // A refused close must be ignored explicitly, or Qt would go on and close the window. On a
    // visible dialog QDialog::closeEvent calls reject(), so the check below is reached as well.
    if (!talvex::ui::ConfirmarFechamento(this)) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void TfrmNFSe::reject() {
    // Esc comes straight here without a close event, so pending texts have to be checked here too.
    if (talvex::ui::ConfirmarFechamento(this))
        QDialog::reject();
}
