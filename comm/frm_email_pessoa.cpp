/*
 * Edits the mail settings and a message, and sends that message for a set of rows handed in by the
 * caller. The constructor builds the screen, creates the OAuth dialog and then Dados, which works
 * through that dialog, and finally loads the stored settings and template. The editor can hold
 * formatted text, but sending takes its plain text, so formatting reaches the mail only after
 * ConverterParaHTML has turned it into HTML source. The settings and the text as last loaded are
 * the baseline for the question asked on closing. Errors and notices go through OnMensagem.
 */
#include "comm/frm_email_pessoa.h"

#include "comm/frm_authenticate_oauth.h"
#include "comm/rtf_texto.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace talvex::comm {

namespace {
const char* const kFontes[] = {"Microsoft Sans Serif", "Arial",    "Arial Black", "Calibri",      "Cambria",
                               "Comic Sans MS",        "Consolas", "Courier New", "Georgia",      "Impact",
                               "Lucida Console",       "Segoe UI", "Tahoma",      "Trebuchet MS", "Verdana",
                               "Times New Roman"};
// Point sizes. The handler of the size box converts the chosen text back to a number.
const int kTamanhos[] = {6, 8, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 30, 32, 40};
// These strings are both the colour of the swatch and the item data the colour box reads back, so
// each must be a name QColor can parse.
const char* const kCores[] = {"#000000", "#800000", "#008000", "#808000", "#000080", "#800080",
                              "#008080", "#808080", "#c0c0c0", "#ff0000", "#00ff00", "#ffff00",
                              "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};
} // namespace

// The ini object is kept by reference and must outlive the dialog; the rows are moved in and stay
// the same for its lifetime.
TFrmEmailPessoa::TFrmEmailPessoa(TCustomIniFile& ini, QList<QVariantMap> linhas, QWidget* parent)
    : QDialog(parent), m_ini(ini), m_linhas(std::move(linhas)) {
    setObjectName(QStringLiteral("FrmEmailPessoa"));
    setWindowTitle(QStringLiteral("Gerenciador de E-mail"));
    auto* raiz = new QVBoxLayout(this);

    auto* config = new QGroupBox(QStringLiteral("Configuração - Email"), this);
    auto* grade = new QGridLayout(config);
    // Puts the label in the given column and the field in the next one, so each call uses two
    // columns: the port, placed at column 2, has its field in column 3.
    auto edit = [&](QLineEdit*& e, const char* nome, const QString& rotulo, int linha, int coluna) {
        e = new QLineEdit(config);
        e->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(new QLabel(rotulo, config), linha, coluna);
        grade->addWidget(e, linha, coluna + 1);
    };
    edit(edtSmtpHost, "edtSmtpHost", QStringLiteral("Servidor SMTP:"), 0, 0);
    edit(edtSmtpPort, "edtSmtpPort", QStringLiteral("Porta:"), 0, 2);
    edit(edtSmtpUser, "edtSmtpUser", QStringLiteral("Usuário:"), 1, 0);
    edit(edtSmtpPass, "edtSmtpPass", QStringLiteral("Senha:"), 1, 2);
    edtSmtpPass->setEchoMode(QLineEdit::Password);
    edit(edtEmailAssunto, "edtEmailAssunto", QStringLiteral("Assunto:"), 2, 0);
    edit(edtHTML, "edtHTML", QStringLiteral("Arquivo HTML"), 3, 0);
    sbHTML = new QToolButton(config);
    sbHTML->setText(QStringLiteral("..."));
    sbHTML->setToolTip(QStringLiteral("Selecionar arquivo HTML"));
    grade->addWidget(sbHTML, 3, 2);
    cbEmailSSL = new QCheckBox(QStringLiteral("SSL"), config);
    cbEmailTLS = new QCheckBox(QStringLiteral("TLS"), config);
    grade->addWidget(cbEmailSSL, 2, 2);
    grade->addWidget(cbEmailTLS, 2, 3);
    raiz->addWidget(config);

    raiz->addWidget(new QLabel(QStringLiteral("Mensagem:"), this));
    // The bar is built before the editor exists. This works because its handlers reach RichEdit1
    // through this, and only when the user clicks.
    raiz->addWidget(criarBarra());
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setAcceptRichText(true);
    raiz->addWidget(RichEdit1, 1);

    auto* comandos = new QHBoxLayout;
    btnAuthenticate = new QPushButton(QStringLiteral("Autenticação Externa"), this);
    btnSalvarConfig = new QPushButton(QStringLiteral("Salvar Configurações"), this);
    BitBtnConvHTML = new QPushButton(QStringLiteral("Converter p/ HTML"), this);
    BitBtnEMAIL = new QPushButton(QStringLiteral("Enviar e-mail"), this);
    for (QPushButton* b : {btnAuthenticate, btnSalvarConfig, BitBtnConvHTML})
        comandos->addWidget(b);
    comandos->addStretch();
    comandos->addWidget(BitBtnEMAIL);
    raiz->addLayout(comandos);
    resize(900, 640);

    // Set before Configure and CarregarConfiguracoes run below, since both may have an error to
    // report through it.
    OnMensagem = [this](const QString& m) { QMessageBox::information(this, windowTitle(), m); };

    // The OAuth dialog has a Qt parent and an owning pointer. The pointer deletes it first, while
    // this object's members are destroyed, and it then leaves the parent's child list, so it is
    // deleted only once.
    FrmOAuth = std::make_unique<TFrmAuthenticateOAuth>(m_ini, this);
    // The origin has to be set before Configure, which looks up the provider by it.
    FrmOAuth->EmailOrigin = TEmailPessoa::kSecao;
    Dados = std::make_unique<TEmailPessoa>(m_ini, *FrmOAuth);

    connect(sbHTML, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(
            this, QStringLiteral("Selecione o arquivo HTML"), QCoreApplication::applicationDirPath(),
            QStringLiteral("Arquivos HTML (*.html);;Todos os Arquivos (*.*)"));
        if (f.isEmpty())
            return;
        edtHTML->setText(f);
        carregarModelo(f);
    });
    connect(btnSalvarConfig, &QPushButton::clicked, this, &TFrmEmailPessoa::salvar);
    // The OAuth dialog is modal, so the settings are reloaded once it closes. The reload puts the
    // stored values back in the fields, over anything typed there and not saved.
    connect(btnAuthenticate, &QPushButton::clicked, this, [this] {
        FrmOAuth->FromAddress = FrmOAuth->FromName = edtSmtpUser->text();
        FrmOAuth->exec();
        CarregarConfiguracoes();
    });
    connect(BitBtnConvHTML, &QPushButton::clicked, this, &TFrmEmailPessoa::ConverterParaHTML);
    connect(BitBtnEMAIL, &QPushButton::clicked, this, &TFrmEmailPessoa::EnviarEmails);
    // Moving the cursor or changing the text can change the format in force, so both refresh the
    // toggle buttons.
    connect(RichEdit1, &QTextEdit::cursorPositionChanged, this, &TFrmEmailPessoa::AtualizarBotoes);
    connect(RichEdit1, &QTextEdit::textChanged, this, &TFrmEmailPessoa::AtualizarBotoes);

    // A failure here is only reported. The screen still opens and its settings are loaded.
    try {
        FrmOAuth->Configure();
    } catch (const ERUVeException& e) {
        OnMensagem(QString::fromUtf8(e.what()));
    }
    CarregarConfiguracoes();
}

TFrmEmailPessoa::~TFrmEmailPessoa() = default;

// Must run before anything calls AtualizarBotoes, which uses the toggle buttons created here
// without checking them.
QWidget* TFrmEmailPessoa::criarBarra() {
    auto* barra = new QWidget(this);
    auto* l = new QHBoxLayout(barra);
    l->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const QString& texto, const QString& dica, std::function<void()> acao,
                     bool alterna = false) {
        auto* b = new QToolButton(barra);
        b->setText(texto);
        b->setToolTip(dica);
        b->setCheckable(alterna);
        l->addWidget(b);
        // clicked comes only from a click, not from setChecked. AtualizarBotoes can therefore set
        // the buttons without triggering their actions.
        connect(b, &QToolButton::clicked, this, [acao = std::move(acao)] { acao(); });
        return b;
    };
    botao(QStringLiteral("Novo"), QStringLiteral("Novo"), [this] { RichEdit1->clear(); });
    botao(QStringLiteral("Abrir"), QStringLiteral("Abrir"), [this] {
        QString f;
        if (PromptForOpenFile(f, QStringLiteral("Arquivos RichText|*.rtf"), QString(), QStringLiteral("rtf"),
                              QStringLiteral("Abrir")))
            AbrirRtf(f);
    });
    botao(QStringLiteral("Salvar"), QStringLiteral("Salvar"), [this] {
        QString f = QStringLiteral("Mensagem.rtf");
        if (PromptForSaveFile(f, QStringLiteral("Arquivos RichText|*.rtf"), QString(), QStringLiteral("rtf"),
                              QStringLiteral("Salvar")))
            SalvarRtf(f);
    });
    botao(QStringLiteral("Colar"), QStringLiteral("Colar"), [this] { RichEdit1->paste(); });
    botao(QStringLiteral("Copiar"), QStringLiteral("Copiar"), [this] { RichEdit1->copy(); });
    botao(QStringLiteral("Recortar"), QStringLiteral("Recortar"), [this] { RichEdit1->cut(); });
    // Starts from an empty format, so merging changes only the property that muda sets: making a
    // red word bold keeps it red. It applies to the selection, or without one to the text typed
    // next. The lambda is local to this method, so the handlers capture it by value.
    auto formato = [this](std::function<void(QTextCharFormat&)> muda) {
        QTextCharFormat f;
        muda(f);
        RichEdit1->mergeCurrentCharFormat(f);
    };
    btnNegrito = botao(
        QStringLiteral("N"), QStringLiteral("Negrito"),
        [this, formato] {
            formato([this](QTextCharFormat& f) {
                // The click has already toggled the button, so isChecked gives the wanted new
                // state. The button is read through the member because it is assigned only after
                // botao returns.
                f.setFontWeight(btnNegrito->isChecked() ? QFont::Bold : QFont::Normal);
            });
        },
        true);
    btnItalico = botao(
        QStringLiteral("I"), QStringLiteral("Itálico"),
        [this, formato] {
            formato([this](QTextCharFormat& f) { f.setFontItalic(btnItalico->isChecked()); });
        },
        true);
    btnSublinhado = botao(
        QStringLiteral("S"), QStringLiteral("Sublinhado"),
        [this, formato] {
            formato([this](QTextCharFormat& f) { f.setFontUnderline(btnSublinhado->isChecked()); });
        },
        true);
    btnEsquerda = botao(
        QStringLiteral("Esq"), QStringLiteral("Alinhamento à Esquerda"),
        [this] {
            RichEdit1->setAlignment(Qt::AlignLeft);
            // A click flips the button even when the paragraph already has this alignment. The
            // refresh corrects that and unchecks the other two, so the three behave as one choice.
            AtualizarBotoes();
        },
        true);
    btnCentro = botao(
        QStringLiteral("Centro"), QStringLiteral("Alinhamento Centralizado"),
        [this] {
            RichEdit1->setAlignment(Qt::AlignHCenter);
            AtualizarBotoes();
        },
        true);
    btnDireita = botao(
        QStringLiteral("Dir"), QStringLiteral("Alinhamento à Direita"),
        [this] {
            RichEdit1->setAlignment(Qt::AlignRight);
            AtualizarBotoes();
        },
        true);
    ComboBoxFonteTipo = new QComboBox(barra);
    ComboBoxFonteTipo->setToolTip(QStringLiteral("Nome da Fonte"));
    for (const char* f : kFontes)
        ComboBoxFonteTipo->addItem(QString::fromLatin1(f));
    ComboBoxFonteTam = new QComboBox(barra);
    ComboBoxFonteTam->setToolTip(QStringLiteral("Tamanho da Fonte"));
    for (int t : kTamanhos)
        ComboBoxFonteTam->addItem(QString::number(t));
    ColorBox1 = new QComboBox(barra);
    ColorBox1->setToolTip(QStringLiteral("Cor da Fonte"));
    for (const char* c : kCores) {
        QPixmap p(14, 14);
        p.fill(QColor(QString::fromLatin1(c)));
        // The item shows only the swatch and has no text; the colour name travels as item data.
        ColorBox1->addItem(QIcon(p), QString(), QString::fromLatin1(c));
    }
    l->addWidget(ComboBoxFonteTipo);
    l->addWidget(ComboBoxFonteTam);
    l->addWidget(ColorBox1);
    l->addStretch();
    // textActivated fires on a user's choice only, so filling the boxes above formats nothing. The
    // inner lambda may capture by reference because formato calls it before returning.
    connect(ComboBoxFonteTipo, &QComboBox::textActivated, this, [formato](const QString& nome) {
        formato([&](QTextCharFormat& f) { f.setFontFamilies({nome}); });
    });
    connect(ComboBoxFonteTam, &QComboBox::textActivated, this, [formato](const QString& texto) {
        // Everything but digits is dropped, so "12 pt" gives 12. A text without digits gives 0 and
        // is ignored, as a point size must be positive.
        const int tamanho = QString(texto).remove(QRegularExpression(QStringLiteral("\\D"))).toInt();
        if (tamanho > 0)
            formato([&](QTextCharFormat& f) { f.setFontPointSize(tamanho); });
    });
    connect(ColorBox1, &QComboBox::activated, this, [this, formato](int i) {
        const QColor c(ColorBox1->itemData(i).toString());
        formato([&](QTextCharFormat& f) { f.setForeground(c); });
    });
    return barra;
}

// Reads the format at the cursor and changes nothing in the text.
void TFrmEmailPessoa::AtualizarBotoes() {
    const QTextCharFormat f = RichEdit1->currentCharFormat();
    // Weights heavier than bold also count as bold; a demi-bold does not.
    btnNegrito->setChecked(f.fontWeight() >= QFont::Bold);
    btnItalico->setChecked(f.fontItalic());
    btnSublinhado->setChecked(f.fontUnderline());
    const Qt::Alignment a = RichEdit1->alignment();
    btnCentro->setChecked(a & Qt::AlignHCenter);
    btnDireita->setChecked(a & Qt::AlignRight);
    // Left is whatever is neither centred nor right, so a justified paragraph also shows as left
    // and one of the three is always checked.
    btnEsquerda->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
}

// A file that does not exist leaves the editor as it is. Otherwise the old text goes first, and
// the file's HTML is shown as source, not rendered.
void TFrmEmailPessoa::carregarModelo(const QString& arquivo) {
    if (!QFile::exists(arquivo))
        return;
    RichEdit1->clear();
    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        RichEdit1->setPlainText(TextoDeArquivo(f.readAll()));
    // The baseline is read back from the editor instead of the file, because the editor normalises
    // line ends: a file with CR LF would otherwise look changed at once.
    m_textoCarregado = RichEdit1->toPlainText();
}

void TFrmEmailPessoa::CarregarConfiguracoes() {
    try {
        Dados->CarregarConfiguracoes();
    } catch (const ERUVeException& e) {
        OnMensagem(QString::fromUtf8(e.what()));
        // After a failed load the fields and the baseline keep their previous values.
        return;
    }
    const TConfigEmailPessoa& c = Dados->Config;
    edtSmtpHost->setText(c.Host);
    edtSmtpPort->setText(c.Port);
    edtSmtpUser->setText(c.User);
    edtSmtpPass->setText(c.Pass);
    edtEmailAssunto->setText(c.Assunto);
    edtHTML->setText(c.ArquivoHTML);
    cbEmailSSL->setChecked(c.SSL);
    cbEmailTLS->setChecked(c.TLS);
    // An empty template does not erase the editor; the text already there becomes the new
    // baseline.
    if (!Dados->Modelo.isEmpty())
        RichEdit1->setPlainText(Dados->Modelo);
    m_textoCarregado = RichEdit1->toPlainText();
}

// Has to read every setting that CarregarConfiguracoes shows, since Alterado compares the result
// with Dados.Config.
TConfigEmailPessoa TFrmEmailPessoa::ConfigDaTela() const {
    TConfigEmailPessoa c;
    c.Host = edtSmtpHost->text();
    c.Port = edtSmtpPort->text();
    c.User = edtSmtpUser->text();
    c.Pass = edtSmtpPass->text();
    c.Assunto = edtEmailAssunto->text();
    c.ArquivoHTML = edtHTML->text();
    c.SSL = cbEmailSSL->isChecked();
    c.TLS = cbEmailTLS->isChecked();
    return c;
}

// The message is compared as plain text, so a change of font, colour or alignment alone does not
// count.
bool TFrmEmailPessoa::Alterado() const {
    return !(ConfigDaTela() == Dados->Config) || RichEdit1->toPlainText() != m_textoCarregado;
}

// Passes on the settings only. The baseline of the message is not moved, so an edited text still
// brings up the question on closing.
void TFrmEmailPessoa::salvar() {
    try {
        Dados->SalvarConfiguracoes(ConfigDaTela());
    } catch (const ERUVeException& e) {
        OnMensagem(QString::fromUtf8(e.what()));
    }
}

bool TFrmEmailPessoa::EnviarEmails() {
    try {
        // Only the text and the rows are handed over. Values typed in the settings fields reach
        // Dados through salvar.
        Dados->Enviar(RichEdit1->toPlainText(), m_linhas);
    } catch (const ERUVeException& e) {
        OnMensagem(QString::fromUtf8(e.what()));
        return false;
    }
    OnMensagem(QStringLiteral("E-mail(s) enviado(s) com SUCESSO!"));
    return true;
}

void TFrmEmailPessoa::ConverterParaHTML() {
    // The formatted text becomes the HTML of its body, which then is the message's source text.
    QString html = RichEdit1->document()->toHtml();
    // The dot must match line breaks, because the body Qt generates spans several lines. The
    // pattern is static, so it is compiled once.
    static const QRegularExpression corpo(QStringLiteral("<body[^>]*>(.*)</body>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const auto m = corpo.match(html);
    // Without a match the complete HTML document is kept.
    if (m.hasMatch())
        html = m.captured(1).trimmed();
    // From here on the editor holds source text, so pasted content must arrive plain, without
    // formatting that the send would drop.
    RichEdit1->setAcceptRichText(false);
    RichEdit1->setPlainText(html);
}

void TFrmEmailPessoa::AbrirRtf(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        OnMensagem(QStringLiteral("Não foi possível abrir %1: %2").arg(arquivo, f.errorString()));
        return;
    }
    try {
        // Reads straight into the editor's document. The baseline stays where it was, so an opened
        // text that differs from it counts as a change.
        LerRtf(f.readAll(), *RichEdit1->document());
    } catch (const ERUVeException& e) {
        OnMensagem(QString::fromUtf8(e.what()));
    }
}

void TFrmEmailPessoa::SalvarRtf(const QString& arquivo) {
    QFile f(arquivo);
    // The write is tried only if the file opened. A result below zero is a write error, and both
    // cases report the file's own error text.
    if (!f.open(QIODevice::WriteOnly) || f.write(EscreverRtf(*RichEdit1->document())) < 0)
        OnMensagem(QStringLiteral("Não foi possível salvar %1: %2").arg(arquivo, f.errorString()));
}

// Nothing is saved here: Yes closes and drops the changes, and any other answer keeps the dialog
// open.
void TFrmEmailPessoa::reject() {
    if (Alterado()) {
        const auto r =
            QMessageBox::question(this, windowTitle(),
                                  QStringLiteral("As configurações ou a mensagem foram alteradas e não "
                                                 "foram salvas. Fechar assim mesmo?"),
                                  QMessageBox::Yes | QMessageBox::No);
        if (r != QMessageBox::Yes)
            return;
    }
    QDialog::reject();
}

} // namespace talvex::comm
