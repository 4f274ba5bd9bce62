/*
 * Shows the statement of one bank account or of all of them, with its balances and filters, and
 * lets the operator add, change, delete, clear and transfer entries. Filter changes go through
 * Edit1Change to consultar, which copies the widgets into Dados, runs the query and refreshes the
 * balances. Editing is a small state machine held in m_editando: -1 when idle, 0 for a new entry,
 * otherwise the CODITEMCC being changed; editor switches the widgets to match. The screen works on
 * the connection of the global dm, which must exist before the screen is built, and reads are
 * followed by a rollback on it.
 */
#include "finance/frm_cc.h"

#include "data/tdm.h"
#include "finance/extrato.h"
#include "finance/finance_exceptions.h"
#include "finance/frm_transferencia.h"
#include "finance/telas_caixa.h"
#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/base/format_settings.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using talvex::finance::EFinanceiro;
using talvex::finance::ExtratoConta;
using talvex::fiscal::Ampulheta;
using talvex::fiscal::Tentar;
namespace tela = talvex::finance::tela;

// The order matters: the widgets must exist before their signals are connected, and the rights
// must be known before editor(false) sets the buttons from them.
TfrmCC::TfrmCC(QWidget* parent)
    : QWidget(parent), Dados(std::make_unique<ExtratoConta>(*dm->ZConnectionDB, tela::UsuarioLogado())) {
    setWindowTitle(QStringLiteral("Contas"));
    setObjectName(QStringLiteral("frmCC"));
    auto* raiz = new QVBoxLayout(this);
    montarConta(raiz);
    montarLancamentos(raiz);
    ligarComandos();

    // The group "user" reads and prints only; other groups as far as their role's rights on the entries go.
    const QString grupo = tela::GrupoDoUsuario();
    const ExtratoConta::Direitos d = Dados->DireitosItens(grupo);
    m_podeIncluir = d.Incluir;
    m_podeAlterar = d.Alterar;
    m_podeExcluir = d.Excluir;
    tela::Colunas(DBGrid1, {{"CODCC", QStringLiteral("Cód. CC")},
                            {"DATAVCTO", QStringLiteral("Data")},
                            {"DESCRICAO", QStringLiteral("Descrição")},
                            {"VALOR", QStringLiteral("Valor")},
                            {"saldo", QStringLiteral("Saldo")}});
    editor(false);

    Tentar(QString(), [this] { Dados->CarregarContas(); });
    // Ends the transaction opened by the read. The same pattern follows the statement query and
    // the balances, so a screen left open does not hold one.
    dm->ZConnectionDB->Rollback();
    mostrarConta();
}

// The account, its balances and the search of its entries.
void TfrmCC::montarConta(QVBoxLayout* raiz) {
    auto* conta = new QGroupBox(QStringLiteral("Conta"));
    auto* fc = new QFormLayout(conta);
    DBLookupComboBox1 = new QComboBox;
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    // Long account names do not widen the screen past a 1366x768 display's tab.
    DBLookupComboBox1->setMinimumWidth(240);
    DBLookupComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DBLookupComboBox1->setMinimumContentsLength(20);
    auto* linhaConta = new QHBoxLayout;
    linhaConta->addWidget(DBLookupComboBox1, 1);
    ckTodosTitular = new QCheckBox(QStringLiteral("Todos"));
    cbInativos = new QCheckBox(QStringLiteral("Inativos"));
    linhaConta->addWidget(ckTodosTitular);
    linhaConta->addWidget(cbInativos);
    fc->addRow(QStringLiteral("Conta:"), linhaConta);
    lblTitular = new QLabel;
    lblNomeBanco = new QLabel;
    lblAgencia = new QLabel;
    lblConta = new QLabel;
    lblFone = new QLabel;
    fc->addRow(QStringLiteral("Titular:"), lblTitular);
    fc->addRow(QStringLiteral("Nome do Banco:"), lblNomeBanco);
    fc->addRow(QStringLiteral("N° Ag.:"), lblAgencia);
    fc->addRow(QStringLiteral("N° CC.:"), lblConta);
    fc->addRow(QStringLiteral("Fone:"), lblFone);
    auto* saldos = new QGroupBox(QStringLiteral("Saldos"));
    auto* fsal = new QFormLayout(saldos);
    DBEdit2 = new QLineEdit;
    DBEdit3 = new QLineEdit;
    DBEdit4 = new QLineEdit;
    for (QLineEdit* e : {DBEdit2, DBEdit3, DBEdit4}) {
        e->setReadOnly(true);
        e->setMinimumWidth(130);
        e->setAlignment(Qt::AlignRight);
    }
    fsal->addRow(QStringLiteral("Saldo Disponível:"), DBEdit2);
    fsal->addRow(QStringLiteral("Provisionado:"), DBEdit3);
    fsal->addRow(QStringLiteral("Saldo Total:"), DBEdit4);
    auto* consulta = new QGroupBox(QStringLiteral("Consulta"));
    auto* fq = new QFormLayout(consulta);
    Edit1 = new QLineEdit;
    MaskEdit1 = new QLineEdit;
    MaskEdit2 = new QLineEdit;
    for (QLineEdit* e : {MaskEdit1, MaskEdit2})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    cbClassificacao = new QComboBox;
    cbClassificacao->addItems({QStringLiteral("Data Emissão"), QStringLiteral("Data Compensação")});
    // Compensation date is the default. filtros tells the two choices apart by index, so the order
    // of the items must stay. Nothing is connected yet, so this triggers no query.
    cbClassificacao->setCurrentIndex(1);
    BitBtnComp = new QPushButton(QStringLiteral("&Relatório"));
    // Looked at once, here: ImprimirRelatorio has to be assigned before the screen is built, or
    // the button stays disabled.
    BitBtnComp->setEnabled(static_cast<bool>(ImprimirRelatorio));
    fq->addRow(QStringLiteral("Digite a Descrição:"), Edit1);
    fq->addRow(QStringLiteral("Data Inicial:"), MaskEdit1);
    fq->addRow(QStringLiteral("Data Final:"), MaskEdit2);
    fq->addRow(QStringLiteral("Classificação:"), cbClassificacao);
    fq->addRow(BitBtnComp);
    auto* compensacao = new QGroupBox(QStringLiteral("Compensação"));
    auto* vcomp = new QVBoxLayout(compensacao);
    rbTodos = new QRadioButton(QStringLiteral("Todos"));
    rbACompensar = new QRadioButton(QStringLiteral("A Compensar"));
    rbCompensado = new QRadioButton(QStringLiteral("Compensado"));
    // The three buttons exclude one another because they share the group box as parent.
    rbTodos->setChecked(true);
    for (QRadioButton* r : {rbTodos, rbACompensar, rbCompensado})
        vcomp->addWidget(r);
    auto* cima = new QHBoxLayout;
    cima->addWidget(conta, 2);
    // The compensation filter below the balances, so that the top row fits the tab's width.
    auto* saldosECompensacao = new QVBoxLayout;
    saldosECompensacao->addWidget(saldos);
    saldosECompensacao->addWidget(compensacao);
    cima->addLayout(saldosECompensacao, 1);
    cima->addWidget(consulta, 1);
    // The widgets above were created without a parent; joining the layout installed on the screen
    // makes the screen their owner.
    raiz->addLayout(cima);
}

// The entries, the entry being typed and the entry commands.
void TfrmCC::montarLancamentos(QVBoxLayout* raiz) {
    DBGrid1 = new TDBGrid;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetReadOnly(true);
    // Several rows may be selected for deletion; changing and clearing act on the current record
    // only.
    DBGrid1->SetMultiSelect(true);
    DBGrid1->SetDataSource(Dados->FonteItens());
    raiz->addWidget(DBGrid1, 1);
    auto* ed = new QHBoxLayout;
    edtData = new QDateEdit(QDate::currentDate());
    edtData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edtData->setCalendarPopup(true);
    edtDescricao = new QLineEdit;
    edtValor = new QLineEdit;
    ed->addWidget(new QLabel(QStringLiteral("Data")));
    ed->addWidget(edtData);
    ed->addWidget(new QLabel(QStringLiteral("Descrição")));
    ed->addWidget(edtDescricao, 2);
    ed->addWidget(new QLabel(QStringLiteral("Valor")));
    ed->addWidget(edtValor);
    raiz->addLayout(ed);
    auto* nav = new QHBoxLayout;
    btnIncluir = tela::BotaoNavegador(nav, QStringLiteral("Incluir Item"), QStringLiteral("btnIncluir"));
    btnExcluir = tela::BotaoNavegador(nav, QStringLiteral("Excluir Item"), QStringLiteral("btnExcluir"));
    btnAlterar = tela::BotaoNavegador(nav, QStringLiteral("Alterar Item"), QStringLiteral("btnAlterar"));
    btnSalvar = tela::BotaoNavegador(nav, QStringLiteral("Salvar Item"), QStringLiteral("btnSalvar"));
    btnCancelar = tela::BotaoNavegador(nav, QStringLiteral("Cancelar Item"), QStringLiteral("btnCancelar"));
    nav->addStretch();
    BitBtn2 = new QPushButton(QStringLiteral("&Efetuar Compensação"));
    btnTransf = new QPushButton(QStringLiteral("&Transferência"));
    nav->addWidget(BitBtn2);
    nav->addWidget(btnTransf);
    raiz->addLayout(nav);
}

void TfrmCC::ligarComandos() {
    if (auto* m = DBGrid1->Model())
        m->OnRowColors = [this](int linha, QColor&, QColor& frente) {
            // Entries whose COMPENSACAO is "N" are drawn in red; any other value, null included,
            // is drawn in black.
            const QVariant c = Dados->Itens().ValueAt(linha, QStringLiteral("COMPENSACAO"));
            frente = c.toString() == QLatin1String("N") ? Qt::red : Qt::black;
        };

    // activated and clicked are emitted for the operator's actions only, so mostrarConta can
    // refill the picker without starting another query.
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TfrmCC::DBLookupComboBox1Click);
    connect(ckTodosTitular, &QCheckBox::clicked, this, &TfrmCC::ckTodosTitularClick);
    connect(cbInativos, &QCheckBox::clicked, this, &TfrmCC::ckTodosTitularClick);
    // The description requeries at each change of its text, whereas the dates wait until editing
    // is finished, so a half-typed date does not run a query.
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmCC::Edit1Change);
    connect(MaskEdit1, &QLineEdit::editingFinished, this, &TfrmCC::Edit1Change);
    connect(MaskEdit2, &QLineEdit::editingFinished, this, &TfrmCC::Edit1Change);
    connect(cbClassificacao, &QComboBox::currentIndexChanged, this, &TfrmCC::Edit1Change);
    for (QRadioButton* r : {rbTodos, rbACompensar, rbCompensado})
        connect(r, &QRadioButton::clicked, this, &TfrmCC::Edit1Change);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmCC::BitBtn2Click);
    connect(BitBtnComp, &QPushButton::clicked, this, &TfrmCC::BitBtnCompClick);
    connect(btnTransf, &QPushButton::clicked, this, &TfrmCC::btnTransfClick);
    connect(btnIncluir, &QToolButton::clicked, this, &TfrmCC::Incluir);
    connect(btnAlterar, &QToolButton::clicked, this, &TfrmCC::Alterar);
    connect(btnSalvar, &QToolButton::clicked, this, &TfrmCC::Salvar);
    connect(btnCancelar, &QToolButton::clicked, this, &TfrmCC::Cancelar);
    connect(btnExcluir, &QToolButton::clicked, this, &TfrmCC::Excluir);
}

TfrmCC::~TfrmCC() = default;

void TfrmCC::closeEvent(QCloseEvent* evento) {
    // Closing with an entry open tries to save it first. Salvar returns to idle only on success,
    // so a value still at 0 or above means the save failed: the close is refused and the typed
    // entry stays on screen.
    if (m_editando >= 0) {
        Salvar();
        if (m_editando >= 0) {
            evento->ignore();
            return;
        }
    }
    QWidget::closeEvent(evento);
}

void TfrmCC::mostrarConta() {
    DBLookupComboBox1->clear();
    TDBQuery& c = Dados->Contas();
    if (!c.Active())
        return;
    // The loop below moves the query's cursor, so the position is remembered and restored
    // afterwards.
    const int atual = c.RecNo();
    for (c.First(); !c.Eof(); c.Next())
        DBLookupComboBox1->addItem(c.FieldByName(QStringLiteral("TITULAR")).AsString() +
                                       QStringLiteral("  ") +
                                       c.FieldByName(QStringLiteral("nomeBanco")).AsString(),
                                   c.FieldByName(QStringLiteral("CODCC")).AsInteger());
    // findData gives -1 when the account is not in the loaded list, for example after the inactive
    // accounts were hidden, and the picker then shows no choice.
    DBLookupComboBox1->setCurrentIndex(Dados->CodCC > 0 ? DBLookupComboBox1->findData(Dados->CodCC) : -1);
    if (atual > 0)
        c.SetRecNo(atual);
    // Locate runs last in the condition, so the cursor moves to the account only when a single one
    // is shown. In the other cases campo returns empty texts and the labels are cleared.
    const bool mostrar = !Dados->Todos && Dados->CodCC > 0 && c.Locate(QStringLiteral("CODCC"), Dados->CodCC);
    auto campo = [&](const char* nome) {
        return mostrar ? c.FieldByName(QString::fromLatin1(nome)).AsString() : QString();
    };
    lblTitular->setText(campo("TITULAR"));
    lblNomeBanco->setText(campo("nomeBanco"));
    lblAgencia->setText(campo("NUMAG"));
    lblConta->setText(campo("NUMCC"));
    lblFone->setText(campo("TEL1"));
}

// Copies the filter widgets into Dados. It runs before the query and also before saving, deleting
// and clearing, so Dados holds what the screen shows when those commands work.
void TfrmCC::filtros() {
    Dados->Descricao = Edit1->text();
    Dados->DataInicial = MaskEdit1->text();
    Dados->DataFinal = MaskEdit2->text();
    Dados->Classificar = cbClassificacao->currentIndex() == 0 ? ExtratoConta::Classificacao::DataEmissao
                                                              : ExtratoConta::Classificacao::DataCompensacao;
    Dados->Situacao = rbACompensar->isChecked()   ? ExtratoConta::Compensacao::ACompensar
                      : rbCompensado->isChecked() ? ExtratoConta::Compensacao::Compensado
                                                  : ExtratoConta::Compensacao::Todos;
}

void TfrmCC::consultar() {
    filtros();
    Tentar(QString(), [this] { Dados->ConsultarExtrato(QString(), 0); });
    dm->ZConnectionDB->Rollback();
    // Formats are applied again after each query, since they belong to the fields of the result.
    tela::Formatos(Dados->Itens(), {QStringLiteral("VALOR"), QStringLiteral("saldo")},
                   {QStringLiteral("DATAVCTO")});
    // CODCC is padded to six digits, so 42 shows as 000042. The field is skipped when the query is
    // not open or has no such column.
    if (TField* f = Dados->Itens().Active() ? Dados->Itens().FindField(QStringLiteral("CODCC")) : nullptr)
        f->DisplayFormat = QStringLiteral("000000");
    DBGrid1->viewport()->update();
    mostrarSaldos();
}

void TfrmCC::mostrarSaldos() {
    // The three fields are written only after all balances have been computed; if that fails they
    // keep their previous texts.
    Tentar(QString(), [this] {
        const ExtratoConta::Saldos s = Dados->AtualizarSaldos();
        DBEdit2->setText(tela::Moeda(s.Disponivel));
        DBEdit3->setText(tela::Moeda(s.Provisionado));
        DBEdit4->setText(tela::Moeda(s.Total));
    });
    // Whatever is still uncommitted on this connection is dropped here, so a write must be
    // committed before the balances are refreshed.
    dm->ZConnectionDB->Rollback();
}

// Switches between browsing and typing: the entry fields, save and cancel are on in one state, the
// other commands in the other, limited by the user's rights. The account picker is locked while
// typing, so the entry cannot end up under another account.
void TfrmCC::editor(bool ativo) {
    for (QWidget* w : std::initializer_list<QWidget*>{edtData, edtDescricao, edtValor})
        w->setEnabled(ativo);
    btnSalvar->setEnabled(ativo);
    btnCancelar->setEnabled(ativo);
    // A new entry needs one definite account, so it is not offered while all are shown.
    btnIncluir->setEnabled(!ativo && m_podeIncluir && !Dados->Todos);
    btnAlterar->setEnabled(!ativo && m_podeAlterar);
    btnExcluir->setEnabled(!ativo && m_podeExcluir);
    BitBtn2->setEnabled(!ativo && m_podeAlterar);
    DBLookupComboBox1->setEnabled(!ativo && !Dados->Todos);
    // Only leaving the edit resets the marker. Starting one does not set it: Incluir and Alterar
    // assign it after editor(true).
    if (!ativo)
        m_editando = -1;
}

void TfrmCC::DBLookupComboBox1Click() {
    const int cod = DBLookupComboBox1->currentData().toInt();
    // With nothing selected currentData is invalid and converts to 0, which ends the handler here.
    if (cod <= 0)
        return;
    Dados->CodCC = cod;
    // The statement opens on the last 30 days: on 31/03 the start becomes 01/03. The final date is
    // left as it is. Setting the text in code does not emit editingFinished, so the query runs
    // just once, below.
    MaskEdit1->setText(QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    mostrarConta();
    consultar();
}

void TfrmCC::ckTodosTitularClick() {
    // Both flags must reach Dados before the accounts are loaded again, as they are the choices
    // this reload is for.
    Dados->Todos = ckTodosTitular->isChecked();
    Dados->Inativos = cbInativos->isChecked();
    Tentar(QString(), [this] { Dados->CarregarContas(); });
    dm->ZConnectionDB->Rollback();
    mostrarConta();
    editor(false);
    // Queries for all accounts, or for one chosen account when the reloaded list is open and has
    // rows; otherwise the grid is left alone.
    if (Dados->Todos || (Dados->Contas().Active() && !Dados->Contas().IsEmpty() && Dados->CodCC > 0))
        consultar();
}

void TfrmCC::Edit1Change() {
    // Until an account is chosen or all are requested, changing a filter runs no query.
    if (Dados->Todos || Dados->CodCC > 0)
        consultar();
}

void TfrmCC::Incluir() {
    if (Dados->CodCC <= 0 || Dados->Todos)
        return;
    edtData->setDate(QDate::currentDate());
    edtDescricao->clear();
    edtValor->clear();
    editor(true);
    m_editando = 0;
    edtDescricao->setFocus();
}

// Loads the current record of the grid's query into the fields; without a record nothing happens.
void TfrmCC::Alterar() {
    TDBQuery& q = Dados->Itens();
    if (!q.Active() || q.IsEmpty())
        return;
    edtData->setDate(q.FieldByName(QStringLiteral("DATAVCTO")).AsDateTime().date());
    edtDescricao->setText(q.FieldByName(QStringLiteral("DESCRICAO")).AsString());
    // Brazilian format without a thousands separator: 1234.5 appears as 1234,50. Salvar reads the
    // same field back with LerValor.
    edtValor->setText(FormatCurr(QStringLiteral("0.00"), q.FieldByName(QStringLiteral("VALOR")).AsCurrency(),
                                 TFormatSettings::Brazil()));
    editor(true);
    m_editando = q.FieldByName(QStringLiteral("CODITEMCC")).AsInteger();
}

void TfrmCC::Salvar() {
    if (m_editando < 0)
        return;
    ExtratoConta::Item item;
    // 0 stands for a new entry, any other value for the CODITEMCC being changed.
    item.CodItemCC = m_editando;
    item.DataVcto = edtData->date();
    item.Descricao = edtDescricao->text();
    filtros();
    const bool ok = Tentar(QStringLiteral("Erro ao salvar: "), [&] {
        // Thrown inside the action given to Tentar, so an unreadable amount takes the same path as
        // a failure of SalvarItem and nothing is saved.
        if (!tela::LerValor(edtValor->text(), item.Valor))
            throw EFinanceiro(QStringLiteral("Informe o valor do lançamento!"));
        Ampulheta espera;
        Dados->SalvarItem(item);
    });
    // On failure the fields stay enabled with the typed text and m_editando is unchanged;
    // closeEvent and SalvarEdicao rely on this to recognise it.
    if (!ok)
        return;
    editor(false);
    mostrarSaldos();
}

void TfrmCC::Cancelar() {
    editor(false);
    mostrarSaldos();
}

// True when the save went through and also when no entry was open, since Salvar then returns at
// once.
bool TfrmCC::SalvarEdicao() {
    Salvar();
    return m_editando < 0;
}

void TfrmCC::DescartarEdicao() {
    Cancelar();
}

void TfrmCC::Excluir() {
    TDBQuery& q = Dados->Itens();
    // The confirmation is the last condition, so it is not asked when there is no entry to delete.
    if (!q.Active() || q.IsEmpty() || !talvex::fiscal::ConfirmaExclusao())
        return;
    QList<int> codigos;
    const QList<int> linhas = DBGrid1->Model() ? DBGrid1->Model()->SelectedRows() : QList<int>();
    for (int linha : linhas) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1. The codes are all
        // collected before the deletion, because row positions are no longer reliable once entries
        // disappear.
        q.SetRecNo(linha + 1);
        codigos << q.FieldByName(QStringLiteral("CODITEMCC")).AsInteger();
    }
    // With no row selected, the current record is the one deleted.
    if (codigos.isEmpty())
        codigos << q.FieldByName(QStringLiteral("CODITEMCC")).AsInteger();
    filtros();
    Ampulheta espera;
    Tentar(QStringLiteral("Erro ao excluir: "), [&] { Dados->ExcluirItens(codigos); });
    mostrarSaldos();
}

void TfrmCC::BitBtnCompClick() {
    // The printout reads the list as shown: an entry still typed would be left out of it.
    if (EmEdicao()) {
        ShowMessage(QStringLiteral("Salve ou cancele o lançamento em edição antes de gerar o relatório."));
        edtDescricao->setFocus();
        return;
    }
    if (ImprimirRelatorio)
        ImprimirRelatorio(*this);
}

void TfrmCC::BitBtn2Click() {
    TDBQuery& q = Dados->Itens();
    if (!q.Active() || q.IsEmpty())
        return;
    const int cod = q.FieldByName(QStringLiteral("CODITEMCC")).AsInteger();
    filtros();
    Tentar(QString(), [&] {
        // The question is passed in as a callback, so Dados decides whether and what to ask while
        // the dialog stays in this screen. Only Yes counts as consent; closing the box does not.
        Dados->Compensar(cod, [](const QString& pergunta) {
            return MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) == mrYes;
        });
    });
    mostrarSaldos();
}

void TfrmCC::btnTransfClick() {
    TfrmFinanceiroTransferencia dialogo(this, false);
    // A cancelled transfer leaves the list as it is; an accepted one reloads both entries and
    // balances.
    if (dialogo.exec() == QDialog::Accepted)
        consultar();
}
