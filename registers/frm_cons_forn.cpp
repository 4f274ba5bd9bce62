/*
 * Searches suppliers and edits their register data and bank accounts. The search window owns one
 * FornecedorDados and hands a reference to the register page inside it, so list, record and
 * accounts are shared state and each page sees what the other did. User actions go to that object
 * first, and only when it succeeds are the buttons switched between browsing and editing. Showing
 * the register page brings it to the supplier selected in the search. Cities and customers picked
 * in other windows come back through the search window, which passes the first one on to the
 * shared data.
 */
#include "registers/frm_cons_forn.h"

#include "data/controller_utils.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/datasource.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "registers/cadastro_pessoa_tela.h"
#include "registers/dao_pessoa.h"
#include "registers/fornecedor_dados.h"
#include "registers/frm_pessoa_campos.h"
#include "registers/frm_selecao.h"
#include "registers/grade_escolha.h"
#include "registers/registers_exceptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace talvex::registers;

// ---- register ----------------------------------------------------------------------------------------

Tfrmcadforn::Tfrmcadforn(FornecedorDados& dados, QWidget* parent) : QWidget(parent), m_dados(dados) {
    setObjectName(QStringLiteral("frmcadforn"));
    setWindowTitle(QStringLiteral("Cadastro de Fornecedor"));
    auto* raiz = new QVBoxLayout(this);
    lblNomeFantasia = new QLabel(this);
    lblNomeFantasia->setObjectName(QStringLiteral("lblNomeFantasia"));
    QFont f = lblNomeFantasia->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblNomeFantasia->setFont(f);
    raiz->addWidget(lblNomeFantasia);
    pcCadastro = new QTabWidget(this);
    raiz->addWidget(pcCadastro, 1);
    auto* dadosPag = new QWidget;
    auto* contasPag = new QWidget;
    pcCadastro->addTab(dadosPag, QStringLiteral("Dados Cadastrais"));
    pcCadastro->addTab(contasPag, QStringLiteral("Dados Bancários"));
    // Both pages must be built before the handler and the state calls below, which use edtUF and
    // the buttons made there.
    montarDados(dadosPag);
    montarContas(contasPag);

    // The trade name above the pages and the city's state follow the record, also while it is typed.
    m_dados.DSFornecedor->OnDataChange = [this](TDataSource&, TField*) {
        const TDBQuery& f = m_dados.Fornecedor();
        // A closed dataset has no fields to read, so the labels are cleared. An empty one counts
        // only during an edit, which lets the first supplier's trade name show while it is being
        // typed.
        const bool tem = f.Active() && (!f.IsEmpty() || m_dados.Editando());
        lblNomeFantasia->setText(tem ? f.FieldByName(QStringLiteral("NOMEFANT")).AsString() : QString());
        edtUF->setText(tem ? f.FieldByName(QStringLiteral("UF_CIDADE")).AsString() : QString());
    };
    EstadoEdicao(false);
    EstadoConta(false);
}

Tfrmcadforn::~Tfrmcadforn() = default;

void Tfrmcadforn::montarDados(QWidget* pagina) {
    TDataSource* fonte = m_dados.DSFornecedor;
    const ColunasPessoa colunas = MontarColunasPessoa(pagina, fonte, QStringLiteral("CODFORN"), edtCodigo);
    QVBoxLayout* v = colunas.Pagina;
    QFormLayout *esq = colunas.Esquerda, *dir = colunas.Direita;
    edtRazaoSocial =
        CaixaPessoa(esq, QStringLiteral("Razão Social do Fornecedor:"), fonte, QStringLiteral("RAZAOSOC"));
    edtNomeFantasia = CaixaPessoa(esq, QStringLiteral("Nome Fantasia:"), fonte, QStringLiteral("NOMEFANT"));
    edtCPF = CaixaPessoa(esq, QStringLiteral("CPF / CNPJ:"), fonte, QStringLiteral("CPF"), false);
    edtRG = CaixaPessoa(esq, QStringLiteral("RG / IE:"), fonte, QStringLiteral("RG"));
    edtRua = CaixaPessoa(esq, QStringLiteral("Logradouro:"), fonte, QStringLiteral("RUA"));
    edtNumero = CaixaPessoa(esq, QStringLiteral("Número:"), fonte, QStringLiteral("NUMERO"));
    edtComplemento = CaixaPessoa(esq, QStringLiteral("Complemento:"), fonte, QStringLiteral("COMPLEMENTO"));
    edtBairro = CaixaPessoa(esq, QStringLiteral("Bairro:"), fonte, QStringLiteral("BAIRRO"));
    edtCEP = CaixaPessoa(esq, QStringLiteral("CEP:"), fonte, QStringLiteral("CEP"), false);
    edtCEP->SetEditMask(QStringLiteral("99999-999"));
    // The code box and the city list below share the field CODCIDADE, so they are two views of one
    // value: choosing a city in the list changes the code, and the reverse.
    edtCodCidade =
        CaixaPessoa(esq, QStringLiteral("Cód. Cidade:"), fonte, QStringLiteral("CODCIDADE"), false);
    cbxCidade =
        ListaPessoa(esq, QStringLiteral("Cidade:"), fonte, QStringLiteral("CODCIDADE"), m_dados.DSCidades,
                    QStringLiteral("CODCIDADE"), QStringLiteral("DESCRICAO;UF"), QStringLiteral("cbxCidade"));
    // A plain box with no data source; the OnDataChange handler of the constructor fills it from
    // UF_CIDADE, so it can't be edited.
    edtUF = new QLineEdit;
    edtUF->setObjectName(QStringLiteral("edtUF"));
    edtUF->setReadOnly(true);
    esq->addRow(QStringLiteral("UF:"), edtUF);
    edtTel = CaixaPessoa(dir, QStringLiteral("Telefone 1:"), fonte, QStringLiteral("TEL"), false);
    edtTel2 = CaixaPessoa(dir, QStringLiteral("Telefone 2:"), fonte, QStringLiteral("TEL2"), false);
    edtTel3 = CaixaPessoa(dir, QStringLiteral("Telefone 3:"), fonte, QStringLiteral("TEL3"), false);
    edtEmail = CaixaPessoa(dir, QStringLiteral("E-mail:"), fonte, QStringLiteral("EMAIL"), false);
    edtContato = CaixaPessoa(dir, QStringLiteral("Contato:"), fonte, QStringLiteral("CONTATO"));
    edtSite = CaixaPessoa(dir, QStringLiteral("Site:"), fonte, QStringLiteral("SITE"), false);
    // Also unbound, so typing a code to look for doesn't touch the current record.
    edtIrCodigo = new QLineEdit;
    edtIrCodigo->setObjectName(QStringLiteral("edtIrCodigo"));
    dir->addRow(QStringLiteral("Código:"), edtIrCodigo);

    auto* barra = new QHBoxLayout;
    v->addStretch(1);
    v->addLayout(barra);
    BarraCadastro(barra, pagina, [this](Navegacao n) { m_dados.Navegar(n); }, QStringLiteral("navFornecedor"),
                  {navegador, btnIncluir, btnSalvar, btnExcluir, btnAlterar});
    btnImportar =
        BotaoAcao(barra, QStringLiteral("I&mportar Cadastro de Cliente..."), QStringLiteral("btnImportar"));
    connect(btnIncluir, &QPushButton::clicked, this, &Tfrmcadforn::Incluir);
    connect(btnAlterar, &QPushButton::clicked, this, &Tfrmcadforn::Alterar);
    connect(btnSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(btnExcluir, &QPushButton::clicked, this, &Tfrmcadforn::Excluir);
    connect(btnImportar, &QPushButton::clicked, this, &Tfrmcadforn::Importar);

    // These signals come on Enter and when the box loses focus, also while just browsing, so each
    // of the three handlers first checks that a record is being edited.
    connect(edtCPF, &QLineEdit::editingFinished, this, &Tfrmcadforn::documentoDeixado);
    connect(edtCodCidade, &QLineEdit::editingFinished, this, &Tfrmcadforn::cidadeDeixada);
    connect(edtCEP, &QLineEdit::editingFinished, this, &Tfrmcadforn::cepDeixado);
    // Takes the test for an open edit, the search itself and the text for a code that isn't found,
    // so the rules for moving by code stay with the caller.
    LigarIrParaCodigo(
        edtIrCodigo, [this] { return m_dados.Editando(); },
        [this](const QString& t) { return m_dados.IrParaCodigo(t); },
        QStringLiteral("Fornecedor não encontrado!"));
    for (TDBEdit* tel : {edtTel, edtTel2, edtTel3})
        connect(tel, &QLineEdit::textEdited, this, [this, tel](const QString& t) {
            if (!m_dados.Editando())
                return;
            // Masks the number again at each keystroke. Setting the text from code doesn't emit
            // textEdited, so this doesn't call itself. The mask can lengthen the text, so the
            // cursor is put at its end; typing in the middle of a number moves it there too.
            tel->setText(TControllerUtils().MascaraTelefone(t));
            tel->setCursorPosition(int(tel->text().size()));
        });
}

void Tfrmcadforn::montarContas(QWidget* pagina) {
    TDataSource* fonte = m_dados.DSContas;
    auto* v = new QVBoxLayout(pagina);
    auto* form = new QFormLayout;
    v->addLayout(form);
    // Bound to NUMBANCO like the list below, which finds the bank by CODBACEN and shows NOMEBANCO;
    // a number typed here therefore selects the name there.
    edtNumBanco = CaixaPessoa(form, QStringLiteral("Nº Banco:"), fonte, QStringLiteral("NUMBANCO"), false);
    cbxBanco = ListaPessoa(form, QStringLiteral("Nome do Banco:"), fonte, QStringLiteral("NUMBANCO"),
                           m_dados.DSBancos, QStringLiteral("CODBACEN"), QStringLiteral("NOMEBANCO"),
                           QStringLiteral("cbxBanco"));
    edtAgencia = CaixaPessoa(form, QStringLiteral("Agência:"), fonte, QStringLiteral("NUMAG"), false);
    edtConta = CaixaPessoa(form, QStringLiteral("Conta:"), fonte, QStringLiteral("NUMCC"), false);
    edtEnderecoAg = CaixaPessoa(form, QStringLiteral("Endereço:"), fonte, QStringLiteral("ENDERECO"));
    edtCidadeAg = CaixaPessoa(form, QStringLiteral("Cidade:"), fonte, QStringLiteral("CIDADEAG"));
    edtUFAg = CaixaPessoa(form, QStringLiteral("UF:"), fonte, QStringLiteral("UF"), false);
    edtUFAg->SetEditMask(QStringLiteral(">AA"));
    edtCEPAg = CaixaPessoa(form, QStringLiteral("CEP:"), fonte, QStringLiteral("CEP"), false);
    edtCEPAg->SetEditMask(QStringLiteral("99999-999"));
    edtTel1Ag = CaixaPessoa(form, QStringLiteral("Telefone 1:"), fonte, QStringLiteral("TEL1"), false);
    edtTel2Ag = CaixaPessoa(form, QStringLiteral("Telefone 2:"), fonte, QStringLiteral("TEL2"), false);
    edtTel3Ag = CaixaPessoa(form, QStringLiteral("Telefone Fax:"), fonte, QStringLiteral("TEL3"), false);
    // A fixed mask of ten digits, while the phones of the main page are masked by MascaraTelefone
    // as they are typed.
    for (TDBEdit* t : {edtTel1Ag, edtTel2Ag, edtTel3Ag})
        t->SetEditMask(QStringLiteral("(99)9999-9999"));
    grdContas = new TDBGrid;
    grdContas->setObjectName(QStringLiteral("grdContas"));
    // The grid is for choosing an account; its values are changed in the boxes above, which share
    // its data source and follow the current row.
    grdContas->SetReadOnly(true);
    grdContas->SetDataSource(fonte);
    grdContas->Model()->SetColumns({{QStringLiteral("CODCCFORN"), QStringLiteral("Conta Nº")},
                                    {QStringLiteral("NUMBANCO"), QStringLiteral("Banco")},
                                    {QStringLiteral("NUMAG"), QStringLiteral("Agência")},
                                    {QStringLiteral("NUMCC"), QStringLiteral("Conta")},
                                    {QStringLiteral("CIDADEAG"), QStringLiteral("Cidade")}});
    v->addWidget(grdContas, 1);
    auto* barra = new QHBoxLayout;
    v->addLayout(barra);
    navegadorContas = NavegadorPessoa(fonte, false, QStringLiteral("navContas"));
    barra->addWidget(navegadorContas);
    btnIncluirConta = BotaoAcao(barra, QStringLiteral("&Incluir"), QStringLiteral("btnIncluirConta"));
    btnSalvarConta = BotaoAcao(barra, QStringLiteral("&Salvar"), QStringLiteral("btnSalvarConta"));
    btnExcluirConta = BotaoAcao(barra, QStringLiteral("&Excluir"), QStringLiteral("btnExcluirConta"));
    btnAlterarConta = BotaoAcao(barra, QStringLiteral("&Alterar"), QStringLiteral("btnAlterarConta"));
    connect(btnIncluirConta, &QPushButton::clicked, this, &Tfrmcadforn::IncluirConta);
    connect(btnSalvarConta, &QPushButton::clicked, this, [this] { SalvarConta(); });
    connect(btnExcluirConta, &QPushButton::clicked, this, &Tfrmcadforn::ExcluirConta);
    connect(btnAlterarConta, &QPushButton::clicked, this, [this] {
        m_dados.AlterarConta();
        // The state is taken from the data and not assumed to be true, since AlterarConta may
        // leave the account out of editing, and then the buttons stay as for browsing.
        EstadoConta(m_dados.EditandoConta());
    });
}

// Changes controls only, never the data, so callers run it after FornecedorDados has changed
// state. The search by code and the import button are passed along because they depend on the same
// state. EstadoConta does the same for the accounts, independently of this one.
void Tfrmcadforn::EstadoEdicao(bool editando) {
    EstadoCadastro({navegador, btnIncluir, btnSalvar, btnExcluir, btnAlterar}, editando,
                   {edtIrCodigo, btnImportar});
}

void Tfrmcadforn::EstadoConta(bool editando) {
    EstadoCadastro({navegadorContas, btnIncluirConta, btnSalvarConta, btnExcluirConta, btnAlterarConta},
                   editando);
}

// Brings the first page to the front before focusing, as the field could otherwise be on a tab
// that isn't visible.
void Tfrmcadforn::focar(const QString& campo) {
    pcCadastro->setCurrentIndex(0);
    FocarCampo(this, campo);
}

void Tfrmcadforn::Incluir() {
    pcCadastro->setCurrentIndex(0);
    // If the new record can't be opened the error has been shown and the buttons stay in the
    // browsing state, matching the data.
    if (!TentarMostrando([&] { m_dados.Incluir(); }))
        return;
    EstadoEdicao(true);
    edtCPF->setFocus();
}

void Tfrmcadforn::Alterar() {
    m_dados.Alterar();
    // Alterar gives no result, so the edit state is asked for afterwards; if no edit was opened,
    // buttons and focus stay as they are.
    if (!m_dados.Editando())
        return;
    EstadoEdicao(true);
    edtCodigo->setFocus();
}

// True means the record was saved and the page is back to browsing. On false the edit stays open
// with the typed values, so the user can correct them and save again.
bool Tfrmcadforn::Salvar() {
    try {
        // Lives inside the try block so that it is destroyed before a catch block shows its
        // message.
        Ampulheta ampulheta;
        m_dados.Salvar();
    } catch (const EPessoaInvalida& e) {
        ShowMessage(e.Message());
        focar(e.Campo);
        return false;
    } catch (const std::exception& e) {
        MostrarErro(e);
        return false;
    }
    EstadoEdicao(false);
    return true;
}

void Tfrmcadforn::Excluir() {
    // A code of zero or less means there is no stored supplier to delete, and nothing is asked.
    if (m_dados.CodigoFornecedor() <= 0)
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir este fornecedor?"), mtConfirmation, mbYesNo,
                   0) != mrYes)
        return;
    TentarMostrando([&] { m_dados.Excluir(); });
}

void Tfrmcadforn::Importar() {
    // The new record has to be open before the picker, because ReceberClientes refuses a customer
    // when nothing is being edited. If it couldn't be opened, the picker isn't shown.
    Incluir();
    if (!m_dados.Editando())
        return;
    TFrmConsCliVenda picker(m_dados.Sessao(), this);
    // Closing the picker without a choice doesn't undo the new record; it stays open and empty for
    // typing, with the focus on the document.
    ExecutarEscolha(picker);
    edtCPF->setFocus();
}

void Tfrmcadforn::IncluirConta() {
    if (!TentarMostrando([&] { m_dados.IncluirConta(); }))
        return;
    EstadoConta(true);
    edtNumBanco->setFocus();
}

// Works like Salvar, but errors here name no field, so they are all shown the same way. On failure
// the account stays in editing.
bool Tfrmcadforn::SalvarConta() {
    try {
        Ampulheta ampulheta;
        m_dados.SalvarConta();
    } catch (const std::exception& e) {
        MostrarErro(e);
        return false;
    }
    EstadoConta(false);
    return true;
}

void Tfrmcadforn::ExcluirConta() {
    // An inactive or empty account list has no current row, so the question is skipped.
    if (!m_dados.Contas().Active() || m_dados.Contas().IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir esta conta?"), mtConfirmation, mbYesNo,
                   0) != mrYes)
        return;
    TentarMostrando([&] { m_dados.ExcluirConta(); });
}

// Checks the document when its box is left, then may offer a lookup. An empty box is accepted at
// this point without a message.
void Tfrmcadforn::documentoDeixado() {
    if (!m_dados.Editando() || edtCPF->text().trimmed().isEmpty())
        return;
    TipoDocumento tipo = TipoDocumento::Vazio;
    QString msg;
    // VerificarDocumento answers twice: the returned text is the complaint, empty when there is
    // none, and tipo tells which kind of document it is. If the check itself fails, its error is
    // shown and no lookup is offered.
    if (!TentarMostrando([&] { msg = m_dados.VerificarDocumento(&tipo); }))
        return;
    if (!msg.isEmpty()) {
        ShowMessage(msg);
        edtCPF->setFocus();
        return;
    }
    // Once for each CNPJ typed: leaving the box again with the same number asks nothing.
    const QString cnpj = edtCPF->text();
    // A CPF gets no question, and neither does any number while OnConsultarCNPJ is unset. In that
    // last case the number isn't remembered, so it can still be offered once a handler is set.
    if (tipo != TipoDocumento::CNPJ || !OnConsultarCNPJ || cnpj == m_cnpjOferecido)
        return;
    // Stored before the question, so a refusal counts too and a further signal during the dialog
    // finds the number already offered. Only the last one is kept: typing A, then B, then A again
    // asks three times.
    m_cnpjOferecido = cnpj;
    if (MessageDlg(QStringLiteral("Consultar o CNPJ?"), mtConfirmation, mbYesNo, 0) == mrYes)
        OnConsultarCNPJ(cnpj);
}

// Leaving the code empty opens the city picker; a filled box is left alone.
void Tfrmcadforn::cidadeDeixada() {
    if (!m_dados.Editando() || !edtCodCidade->text().trimmed().isEmpty())
        return;
    // The emptied box first, so that the code chosen shows in it.
    m_dados.Fornecedor().UpdateRecord();
    TFrmConsCidade dialogo(m_dados.Sessao(), this);
    // The chosen city arrives through TfrmConsForn::ReceberCidades, which sets it in the shared
    // data, so nothing is read from the dialog here.
    ExecutarEscolha(dialogo);
}

void Tfrmcadforn::cepDeixado() {
    if (!m_dados.Editando())
        return;
    // An empty CEP isn't filtered out here; PreencherCEP is called whenever the box is left during
    // an edit, and its errors are shown, not thrown into Qt.
    TentarMostrando([&] { m_dados.PreencherCEP(); });
}

// Runs each time the page comes into view, so changing to the register tab is enough to load the
// supplier selected in the search.
void Tfrmcadforn::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    LocalizarAtual();
}

void Tfrmcadforn::LocalizarAtual() {
    TentarMostrando([this] { m_dados.LocalizarDaConsulta(); });
}

// ---- search ------------------------------------------------------------------------------------------

TfrmConsForn::TfrmConsForn(const SessaoBanco& sessao, QWidget* parent)
    : TTelaPesquisa(parent), m_dados(std::make_unique<FornecedorDados>(sessao)) {
    setObjectName(QStringLiteral("frmConsForn"));
    // Builds the widgets of the search page, so it must come before the grid, the ordering list
    // and the tab are used. The captions are also the ordering choices, and their positions are
    // cast to OrdemFornecedor in Pesquisar, so both orders have to agree.
    QBoxLayout* botoes = montar(QStringLiteral("Fornecedores"),
                                {QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social"),
                                 QStringLiteral("Endereço"), QStringLiteral("Cidade")},
                                m_dados->DSConsulta, m_dados->Lista());
    grdConsulta->Model()->SetColumns({{QStringLiteral("CODFORN"), QStringLiteral("Código")},
                                      {QStringLiteral("NOMEFANT"), QStringLiteral("Nome Fantasia")},
                                      {QStringLiteral("RAZAOSOC"), QStringLiteral("Razão Social")},
                                      {QStringLiteral("CPF"), QStringLiteral("CPF/CNPJ")},
                                      {QStringLiteral("TEL"), QStringLiteral("Telefone")},
                                      {QStringLiteral("RUA"), QStringLiteral("Endereço")},
                                      {QStringLiteral("NOME_CIDADE"), QStringLiteral("Cidade")},
                                      {QStringLiteral("UF_CIDADE"), QStringLiteral("UF")}});
    PintarLinhasPares(grdConsulta);
    btnRelatorio = BotaoAcao(botoes, QStringLiteral("Relatório"), QStringLiteral("btnRelatorio"));
    // Enabled according to whether a handler is set at this moment; the click tests it again
    // before calling.
    btnRelatorio->setEnabled(bool(OnRelatorio));
    connect(btnRelatorio, &QPushButton::clicked, this, [this] {
        if (OnRelatorio)
            OnRelatorio(m_dados->DSConsulta);
    });
    // The ordering runs the search at once.
    connect(cbxOrdenacao, &QComboBox::activated, this, [this] { Pesquisar(); });
    // The page keeps a reference to the object behind m_dados, so that object must not be replaced
    // while the page exists.
    frmcadforn = new Tfrmcadforn(*m_dados, tbsCadastro);
    acoplar(frmcadforn);
}

TfrmConsForn::~TfrmConsForn() = default;

void TfrmConsForn::Pesquisar() {
    TentarMostrando([this] {
        m_dados->Pesquisar(edtPesquisar->text(), chkIncidencia->isChecked(),
                           static_cast<OrdemFornecedor>(qMax(0, cbxOrdenacao->currentIndex())));
    });
}

// Opens the register at a given supplier, for calls from elsewhere. LocalizarOuAbrir is given the
// key column to look in and AbrirFornecedor as the way to open the code directly.
void TfrmConsForn::LocalizaCadastro(int codigo) {
    PageControl1->setCurrentWidget(tbsCadastro);
    if (LocalizarOuAbrir(*m_dados, QStringLiteral("CODFORN"), codigo,
                         [this](int c) { m_dados->AbrirFornecedor(c); }))
        frmcadforn->LocalizarAtual();
}

// An open account counts as much as an open supplier, so changes on the bank page alone are enough
// to be treated as unsaved.
bool TfrmConsForn::editando() const {
    return m_dados->Editando() || m_dados->EditandoConta();
}

// Resets both sets of buttons after the cancel, since editando may have been true because of
// either edit.
void TfrmConsForn::descartar() {
    m_dados->Cancelar();
    frmcadforn->EstadoEdicao(false);
    frmcadforn->EstadoConta(false);
}

QString TfrmConsForn::perguntaAoFechar() const {
    return QStringLiteral("Tem certeza que deseja sair sem salvar as alterações deste fornecedor?");
}

// The result tells the caller whether the choice was taken. A choice meant for another tab or an
// empty list is refused; of several codes only the first is used, so {12, 40} sets city 12.
bool TfrmConsForn::ReceberCidades(const QString& aba, const QList<int>& codigos) {
    if (aba != QLatin1String("Fornecedores") || codigos.isEmpty())
        return false;
    m_dados->DefinirCidade(codigos.first());
    return true;
}

bool TfrmConsForn::ReceberClientes(const QString& aba, const QList<ClienteEscolhido>& c) {
    // Stricter than ReceberCidades: an edit must also be open, because the customer's data is
    // applied to the supplier being edited. Further customers in the list are ignored.
    if (aba != QLatin1String("Fornecedores") || c.isEmpty() || !m_dados->Editando())
        return false;
    m_dados->AplicarCliente(c.first());
    return true;
}
