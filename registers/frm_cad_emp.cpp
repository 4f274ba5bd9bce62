/*
 * Runs the company register window: it builds the page of registration data, joins it with the
 * other tabs and turns the operator's clicks into calls on Dados, which holds the record and its
 * rules. Bound fields reach the record through the DSEmpresa data source, while the code box, the
 * phone masks and the CNPJ and CEP boxes have handlers of their own. Whether an edit is pending,
 * as told by Dados->Pendente(), steers the buttons, the checks on leaving a box and the question
 * on closing. Errors raised by Dados are caught in the handlers and shown as messages. Config is
 * separate from the record and keeps settings such as the WhatsApp port.
 */
#include "registers/frm_cad_emp.h"

#include "data/tdm.h"
#include "data/utils.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/datasource.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/report/report.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/report_print.h"
#include "registers/empresa_config.h"
#include "registers/empresa_dados.h"
#include "registers/empresa_sat.h"
#include "registers/frm_cad_emp_campos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::registers::CampoEmpresa;
using talvex::registers::ERegistroEmpresa;

// One hook shared by all windows of this class. While it is empty, SairCNPJ formats the number but
// offers no query.
std::function<void(QWidget*, const QString&)> TfrmCadEmp::OnConsultarCNPJ;

namespace {

// The hourglass while a save runs, restored also when it fails.
struct AmpulhetaEmp {
    // Qt stacks override cursors, so each set needs exactly one restore. Since the object lives
    // inside the try block, the cursor is already back to normal when a catch shows its message.
    AmpulhetaEmp() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~AmpulhetaEmp() { QApplication::restoreOverrideCursor(); }
};

// The button starts without a parent; it gets one when the row's layout is added to the layout of
// a page.
QPushButton* botaoEmp(QHBoxLayout* h, const QString& texto, const char* nome) {
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    h->addWidget(b);
    return b;
}

} // namespace

// The order matters: the record is opened first, because Config takes its key from the open row
// and the pages bind to its data sources. Filling the settings, applying access and setting the
// buttons come last, as they touch widgets that the page functions create.
TfrmCadEmp::TfrmCadEmp(const talvex::registers::ConsultasEmpresa& c, QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<talvex::registers::EmpresaDados>(c, c.ZConnectionDB->User)) {
    setObjectName(QStringLiteral("frmCadEmp"));
    setWindowTitle(QStringLiteral("Empresas"));
    // The settings follow the company the operator logged into, whatever row the register shows later.
    Dados->Abrir();
    // The key is read once, here, and is an empty string when there is no company row.
    Config = std::make_unique<talvex::registers::ConfigEmpresa>(
        *c.Ini,
        c.ZQEmpresa->IsEmpty() ? QString() : c.ZQEmpresa->FieldByName(QStringLiteral("CPF")).AsString());

    auto* raiz = new QVBoxLayout(this);
    auto* cabecalho = new TDBEdit;
    cabecalho->setObjectName(QStringLiteral("edtCabecalho"));
    cabecalho->SetDataSource(Dados->DSEmpresa.get());
    cabecalho->SetDataField(QStringLiteral("NOMEFANT"));
    cabecalho->Binding().Rotulo = QStringLiteral("Nome Fantasia");
    cabecalho->setReadOnly(true);
    cabecalho->setFocusPolicy(Qt::NoFocus);
    QFont f = cabecalho->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    cabecalho->setFont(f);
    raiz->addWidget(cabecalho);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);
    // Tab positions are used as numbers elsewhere: aplicarAcesso hides tab 1 and focarCampo
    // selects tab 0, so a new tab placed before these shifts both.
    PageControl1->addTab(paginaDados(), QStringLiteral("Dados Cadastrais"));
    PageControl1->addTab(paginaParametros(), QStringLiteral("Parâmetros"));
    PageControl1->addTab(paginaFiscal(), QStringLiteral("Fiscal"));
    PageControl1->addTab(paginaCertificado(), QStringLiteral("Certificado Digital"));
    PageControl1->addTab(paginaContas(), QStringLiteral("Dados Bancários"));
    PageControl1->addTab(paginaReferencias(), QStringLiteral("Referências Comerciais"));
    PageControl1->addTab(paginaGerais(), QStringLiteral("Configurações Gerais"));
    PageControl1->setCurrentIndex(0);

    CarregarConfiguracoes();
    edtPortaWpp->setText(Config->PortaWhatsApp());
    aplicarAcesso();
    botoes();
    botoesContas();
}

// Defined here, where EmpresaDados and ConfigEmpresa are complete types, as their unique_ptr
// members need in order to delete them.
TfrmCadEmp::~TfrmCadEmp() = default;

// Builds the first tab and wires its buttons. Object names matter beyond styling: focarCampo finds
// its target by them, so renaming one here means changing its table too.
QWidget* TfrmCadEmp::paginaDados() {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    auto* bts = new QHBoxLayout;
    btnIncluir = botaoEmp(bts, QStringLiteral("&Incluir"), "btnIncluir");
    btnSalvar = botaoEmp(bts, QStringLiteral("&Salvar"), "btnSalvar");
    btnExcluir = botaoEmp(bts, QStringLiteral("&Excluir"), "btnExcluir");
    btnAlterar = botaoEmp(bts, QStringLiteral("&Alterar"), "btnAlterar");
    btnEmail = botaoEmp(bts, QStringLiteral("E-&mail"), "btnEmail");
    btnCadastro = botaoEmp(bts, QStringLiteral("C&adastro"), "btnCadastro");
    chkDadosBancarios = new QCheckBox(QStringLiteral("Dados Bancários"));
    chkDadosBancarios->setObjectName(QStringLiteral("chkDadosBancarios"));
    chkReferencias = new QCheckBox(QStringLiteral("Referências Comerciais"));
    chkReferencias->setObjectName(QStringLiteral("chkReferencias"));
    bts->addWidget(chkDadosBancarios);
    bts->addWidget(chkReferencias);
    bts->addStretch();
    v->addLayout(bts);
    v->addWidget(talvex::registers::NavegadorEmpresa(Dados->DSEmpresa.get()));

    TDataSource* ds = Dados->DSEmpresa.get();
    auto* grade = new QGridLayout;
    auto* esq = new QFormLayout;
    auto* dir = new QFormLayout;
    grade->addLayout(esq, 0, 0);
    grade->addLayout(dir, 0, 1);
    v->addLayout(grade);
    edtCodigo = new QLineEdit;
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    esq->addRow(QStringLiteral("Código:"), edtCodigo);
    // A second data source on the same query gives the code box its own change handlers and leaves
    // those of DSEmpresa alone.
    m_fonteCodigo = std::make_unique<TDataSource>(Dados->Modulo().ZQEmpresa);
    // Shows the code padded to six digits, 42 as "000042". A closed query, a missing field or a
    // null code, as in a row not numbered yet, leaves the box empty.
    const auto codigo = [this] {
        TField* f =
            Dados->Empresa().Active() ? Dados->Empresa().FindField(QStringLiteral("CODEMP")) : nullptr;
        edtCodigo->setText(f && !f->IsNull()
                               ? QStringLiteral("%1").arg(f->AsInteger(), 6, 10, QLatin1Char('0'))
                               : QString());
    };
    // The handlers outlive this function, so they hold a copy of the local lambda instead of a
    // reference to it. The two NFS-e warnings are evaluated again at each data change, for
    // whichever row is then current.
    m_fonteCodigo->OnDataChange = [this, codigo](TDataSource&, TField*) {
        codigo();
        AvisoNFSeSemCriptografia();
        AvisoNFSeSemProvedor();
    };
    m_fonteCodigo->OnStateChange = [codigo](TDataSource&) { codigo(); };
    // The query was opened before these handlers existed, so the first value has to be shown by a
    // direct call.
    codigo();
    edtRazao = CampoEmpresa(esq, QStringLiteral("Razão Social:"), ds, QStringLiteral("RAZAOSOC"), "edtRazao");
    edtFantasia =
        CampoEmpresa(esq, QStringLiteral("Nome Fantasia:"), ds, QStringLiteral("NOMEFANT"), "edtFantasia");
    // Column names differ from the labels: the CNPJ is kept in CPF and the state registration (IE)
    // in RG. Code that reads or checks these fields has to use the column names.
    edtCNPJ = CampoEmpresa(esq, QStringLiteral("CNPJ:"), ds, QStringLiteral("CPF"), "edtCNPJ");
    CampoEmpresa(esq, QStringLiteral("IE:"), ds, QStringLiteral("RG"), "edtIE");
    CampoEmpresa(esq, QStringLiteral("IM:"), ds, QStringLiteral("IM"), "edtIM");
    CampoEmpresa(esq, QStringLiteral("CNAE:"), ds, QStringLiteral("CNAE"), "edtCNAE");
    CampoEmpresa(esq, QStringLiteral("CPF Responsável:"), ds, QStringLiteral("CPF_RESPONSAVEL"),
                 "edtCPFResponsavel");
    edtCEP = CampoEmpresa(esq, QStringLiteral("CEP:"), ds, QStringLiteral("CEP"), "edtCEP");
    CampoEmpresa(esq, QStringLiteral("Tipo de Logradouro:"), ds, QStringLiteral("TIPO_LOGRADOURO"),
                 "edtTipoLogradouro");
    CampoEmpresa(esq, QStringLiteral("Logradouro:"), ds, QStringLiteral("LOGRADOURO"), "edtLogradouro");
    CampoEmpresa(esq, QStringLiteral("Número:"), ds, QStringLiteral("NUMERO"), "edtNumero");
    CampoEmpresa(dir, QStringLiteral("Complemento:"), ds, QStringLiteral("COMPLEMENTO"), "edtComplemento");
    CampoEmpresa(dir, QStringLiteral("Bairro:"), ds, QStringLiteral("BAIRRO"), "edtBairro");
    CampoEmpresa(dir, QStringLiteral("Cidade:"), ds, QStringLiteral("CIDADE"), "edtCidade");
    TDBEdit* uf = CampoEmpresa(dir, QStringLiteral("UF:"), ds, QStringLiteral("UF"), "edtUF");
    uf->setMaxLength(2);
    CampoEmpresa(dir, QStringLiteral("IBGE Cidade:"), ds, QStringLiteral("CODCIDADE"), "edtCodCidade");
    CampoEmpresa(dir, QStringLiteral("C. Município:"), ds, QStringLiteral("CODIGO_MUNICIPIO"),
                 "edtCodMunicipio");
    // Each row holds the label, the column and the object name. The false passed below ties the
    // mask to a pending company edit and not to an account or reference edit.
    const char* tels[][3] = {{"Telefone 1:", "TEL", "edtTel1"},
                             {"Telefone 2:", "TEL2", "edtTel2"},
                             {"Telefone 3:", "TEL3", "edtTel3"}};
    for (const auto& t : tels)
        mascaraTelefone(CampoEmpresa(dir, QString::fromUtf8(t[0]), ds, QString::fromLatin1(t[1]), t[2]),
                        false);
    CampoEmpresa(dir, QStringLiteral("E-mail:"), ds, QStringLiteral("EMAIL"), "edtEmail");
    CampoEmpresa(dir, QStringLiteral("Site:"), ds, QStringLiteral("SITE"), "edtSite");
    CampoEmpresa(dir, QStringLiteral("Contato:"), ds, QStringLiteral("CONTATO"), "edtContato");
    v->addWidget(new QLabel(QStringLiteral("Observações:")));
    auto* obs = new TDBMemo;
    obs->setObjectName(QStringLiteral("memObs"));
    obs->SetDataSource(ds);
    obs->SetDataField(QStringLiteral("OBS"));
    v->addWidget(obs);

    // The filter lets this window react when either box loses the focus, without a subclass of the
    // edit control.
    edtCNPJ->installEventFilter(this);
    edtCEP->installEventFilter(this);
    connect(btnIncluir, &QPushButton::clicked, this, &TfrmCadEmp::btnIncluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmCadEmp::btnAlterarClick);
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmCadEmp::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadEmp::btnExcluirClick);
    // An empty file name asks for the preview. The exception is caught here because Qt does not
    // support exceptions that leave a slot and pass through its event loop.
    connect(btnCadastro, &QPushButton::clicked, this, [this] {
        try {
            GerarFicha(QString());
        } catch (const ERUVeException& e) {
            MessageDlg(e.Message(), mtError, {mbOK});
        }
    });
    connect(btnEmail, &QPushButton::clicked, this, [this] {
        if (OnEmail)
            OnEmail(this);
    });
    // The state is decided once, while the page is built, so OnEmail must be set before that for
    // the button to be usable.
    btnEmail->setEnabled(bool(OnEmail));
    return w;
}

// Reformats a phone number while it is typed, but only during an edit of the matching kind:
// contaOuRef chooses between the bank account or reference rows and the company itself. It listens
// to textEdited, which setText does not emit, so the corrected text does not start the handler
// again.
void TfrmCadEmp::mascaraTelefone(QLineEdit* edit, bool contaOuRef) {
    connect(edit, &QLineEdit::textEdited, this, [this, edit, contaOuRef](const QString& texto) {
        const bool editando =
            contaOuRef ? (Dados->ContaEditando() || Dados->ReferenciaEditando()) : Dados->Pendente();
        if (!editando)
            return;
        const QString m = Dados->Modulo().Utils->MascaraTelefone(texto);
        // Text that already fits the mask is left alone, so the cursor stays where the operator
        // put it. A rewritten text moves the cursor to the end.
        if (m != texto) {
            edit->setText(m);
            edit->setCursorPosition(m.size());
        }
    });
}

// Superusers get the buttons to add and delete, the CNPJ and the code, but not the "Parâmetros"
// tab; other logins get the reverse. A company administrator who is no superuser therefore sees
// that tab, cannot add companies, and can still edit the database name and host.
void TfrmCadEmp::aplicarAcesso() {
    // The server's superuser attribute decides, not the login's name.
    const bool super = Dados->Superusuario();
    PageControl1->setTabVisible(1, !super);
    btnIncluir->setVisible(super);
    btnExcluir->setVisible(super);
    edtCNPJ->setEnabled(super);
    edtCodigo->setEnabled(super);
    // Where every login of the company connects: administrators only (the server checks it too).
    const bool banco = super || Dados->Administrador();
    edtDatabaseName->setReadOnly(!banco);
    edtDatabaseHost->setReadOnly(!banco);
}

// Nothing calls this automatically on a change of state, so each action here that starts or ends
// an edit calls it afterwards. Salvar is enabled only with an edit pending, Incluir only without
// one; Alterar and Excluir also need a row to act on.
void TfrmCadEmp::botoes() {
    const bool pendente = Dados->Pendente();
    btnSalvar->setEnabled(pendente);
    btnAlterar->setEnabled(!pendente && !Dados->Empresa().IsEmpty());
    btnIncluir->setEnabled(!pendente);
    btnExcluir->setEnabled(!pendente && !Dados->Empresa().IsEmpty());
}

// Takes the operator to the box of a refused column; a column not in the table leads to edtRazao.
// The tab is selected first, because a box on a hidden page cannot take the focus.
void TfrmCadEmp::focarCampo(const QString& campo) {
    static const QHash<QString, const char*> nomes = {{QStringLiteral("NOMEFANT"), "edtFantasia"},
                                                      {QStringLiteral("RAZAOSOC"), "edtRazao"},
                                                      {QStringLiteral("CPF"), "edtCNPJ"},
                                                      {QStringLiteral("RG"), "edtIE"}};
    PageControl1->setCurrentIndex(0);
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(nomes.value(campo, "edtRazao"))))
        w->setFocus();
}

void TfrmCadEmp::btnIncluirClick() {
    PageControl1->setCurrentIndex(0);
    Dados->Incluir();
    edtCNPJ->setFocus();
    botoes();
}

void TfrmCadEmp::btnAlterarClick() {
    Dados->Alterar();
    botoes();
}

// A refusal of the record's rules carries the column in Campo, so the focus goes to that box and
// the operator can correct it. Other errors have no column and only refresh the buttons.
void TfrmCadEmp::btnSalvarClick() {
    try {
        AmpulhetaEmp ampulheta;
        Dados->Salvar();
        // Reached only when the record was saved without an exception, so a refused record leaves
        // the stored port as it was.
        Config->GravarPortaWhatsApp(edtPortaWpp->text());
    } catch (const ERegistroEmpresa& e) {
        ShowMessage(e.Message());
        focarCampo(e.Campo);
        return;
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
        botoes();
        return;
    }
    botoes();
}

// Any answer but yes leaves before the record is touched. After a failed deletion the message is
// shown and the buttons are still refreshed from the actual state.
void TfrmCadEmp::btnExcluirClick() {
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir esta empresa?"), mtConfirmation, mbYesNo) !=
        mrYes)
        return;
    try {
        Dados->Excluir();
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
    edtRazao->setFocus();
    botoes();
}

// Runs when the CNPJ box loses the focus. Without a pending edit or with a blank box it does
// nothing, so merely looking through the companies writes nothing into the row.
void TfrmCadEmp::SairCNPJ() {
    if (!Dados->Pendente() || edtCNPJ->text().trimmed().isEmpty())
        return;
    bool cnpj = false;
    QString formatado;
    try {
        formatado = Dados->DocumentoFormatado(edtCNPJ->text(), &cnpj);
    } catch (const ERegistroEmpresa& e) {
        // The text stays as typed; "&Salvar" refuses it.
        Dados->Empresa().FieldByName(QStringLiteral("CPF")).SetAsString(edtCNPJ->text());
        ShowMessage(e.Message());
        edtCodigo->setFocus();
        return;
    }
    Dados->Empresa().FieldByName(QStringLiteral("CPF")).SetAsString(formatado);
    // Once for each CNPJ typed: leaving the box again with the same number asks nothing.
    if (!cnpj || !OnConsultarCNPJ || formatado == m_cnpjOferecido)
        return;
    // Stored before the question, so a "no" counts as well. Only the latest number is kept:
    // leaving with A asks, A again does not, B asks, and going back to A asks once more.
    m_cnpjOferecido = formatado;
    if (MessageDlg(QStringLiteral("Consultar o CNPJ?"), mtConfirmation, mbYesNo) == mrYes)
        OnConsultarCNPJ(this, formatado);
}

// Works only on a pending edit with some text in the box. It does not compare with the previous
// code, so every exit from the box searches again.
void TfrmCadEmp::SairCEP() {
    if (!Dados->Pendente() || edtCEP->text().trimmed().isEmpty())
        return;
    try {
        // The typed code goes into the row before the search, so it stays there even if the search
        // raises an error.
        Dados->Empresa().FieldByName(QStringLiteral("CEP")).SetAsString(edtCEP->text());
        Dados->BuscarCEP(edtCEP->text());
    } catch (const ERUVeException& e) {
        ShowMessage(e.Message());
    }
}

// Qt calls this before the box itself receives the event, and passing it on to the base class lets
// the box handle it normally afterwards. The focus is also lost when another window or a message
// comes to the front, so both exit functions must bear being run repeatedly.
bool TfrmCadEmp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtCNPJ)
            SairCNPJ();
        else if (watched == edtCEP)
            SairCEP();
    } else if (event->type() == QEvent::FocusIn && watched == edtCNPJ && Dados->Pendente()) {
        // The operator types the digits freely; the field is formatted on the way out.
        edtCNPJ->setInputMask(QString());
    }
    return QWidget::eventFilter(watched, event);
}

// Builds the company sheet, with bank details and trade references as the two check boxes say,
// then previews it or writes it as a PDF. An existing file of that name is overwritten. When the
// file cannot be opened it throws, and the caller has to show the message.
void TfrmCadEmp::GerarFicha(const QString& aNomeArquivo) {
    std::unique_ptr<talvex::report::Report> r =
        Dados->Ficha(chkDadosBancarios->isChecked(), chkReferencias->isChecked());
    if (aNomeArquivo.isEmpty()) {
        talvex::ui::PreviewReport(*r, QStringLiteral("Ficha Cadastral"));
        return;
    }
    QFile f(aNomeArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ERUVeException(QStringLiteral("Não foi possível gravar o arquivo ") + aNomeArquivo);
    r->SavePdf(f);
}

// With an edit pending, anything but yes ignores the event and the window stays open with the edit
// intact. On yes the edit is discarded before Fechar; without a pending edit it closes with no
// question.
void TfrmCadEmp::closeEvent(QCloseEvent* event) {
    if (Dados->Pendente()) {
        if (MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar as alterações?"),
                       mtConfirmation, mbYesNo) != mrYes) {
            event->ignore();
            return;
        }
        Dados->Descartar();
    }
    Dados->Fechar();
    event->accept();
}
