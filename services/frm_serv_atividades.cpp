/*
 * Lists service activities on one tab and edits a single row on the other, with CadastroAtividades
 * holding the data and the edit state. The bound controls share one data source, so moving in the
 * grid changes what the form shows. Each button handler runs its data call through Tentar and then
 * calls estado, which sets the controls from Editando rather than from the button pressed. While a
 * row is being edited the search tab is closed and Listar does nothing, since a new listing would
 * lose the row. EmEdicao, SalvarEdicao and DescartarEdicao give outside callers the same edit
 * cycle without the buttons.
 */
#include "services/frm_serv_atividades.h"

#include "fiscaltables/tela_comum.h"
#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_controls.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_model.h"
#include "platform/ui/telas_comuns.h"
#include "services/atividades_servico.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::ui::tela::botao;

namespace {
// The NBS list opens as wide as the "Cadastro" tab allows.
class ListaNbs : public TDBLookupComboBox {
public:
    // The tab passed as aba must be an ancestor of the combo, because mapTo measures the combo's
    // position inside it.
    ListaNbs(QWidget* aba, QWidget* parent) : TDBLookupComboBox(parent), m_aba(aba) {}
    void showPopup() override {
        // Takes the room from the combo's left edge to the tab's right edge, less 10 pixels, but
        // never less than the combo itself. In a tab 800 wide with the combo at x 120, the list
        // gets 800 - 120 - 10 = 670. It is worked out at each opening, so it follows a resized
        // window.
        view()->setMinimumWidth(qMax(width(), m_aba->width() - mapTo(m_aba, QPoint(0, 0)).x() - 10));
        TDBLookupComboBox::showPopup();
    }

private:
    // Borrowed for measuring, not owned.
    QWidget* m_aba;
};
} // namespace

TfrmServAtividades::TfrmServAtividades(const TDBConnection& conexao, QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<talvex::services::CadastroAtividades>(conexao)) {
    setObjectName(QStringLiteral("frmServAtividades"));
    setWindowTitle(QStringLiteral("Atividades Serviços"));
    auto& d = *m_dados;
    TDataSource* fonte = d.DSServAtividades();
    auto* raiz = new QVBoxLayout(this);

    // The command row first, so it stays in sight on a small display.
    auto* cmd = new QHBoxLayout;
    BitBtnIncluir = botao(this, QStringLiteral("&Incluir"), "BitBtnIncluir");
    BitBtnSalvar = botao(this, QStringLiteral("&Salvar"), "BitBtnSalvar");
    BitBtnExcluir = botao(this, QStringLiteral("&Excluir"), "BitBtnExcluir");
    BitBtnAlterar = botao(this, QStringLiteral("&Alterar"), "BitBtnAlterar");
    for (QPushButton* b : {BitBtnIncluir, BitBtnSalvar, BitBtnExcluir, BitBtnAlterar})
        cmd->addWidget(b);
    DBNavigator1 = new talvex::fiscal::TDBNavegador(fonte, this);
    cmd->addWidget(DBNavigator1);
    cmd->addStretch();
    BitBtnSair = botao(this, QStringLiteral("Sair"), "BitBtnSair", QStringLiteral("Fechar"));
    cmd->addWidget(BitBtnSair);
    raiz->addLayout(cmd);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);
    // Creates the search field and the grid through its first two arguments; both are null until
    // this call returns.
    TabSheetCons = talvex::fiscal::AbaConsulta(edtPesquisar, DBGrid1, QStringLiteral("DBGrid1"));
    PageControl1->addTab(TabSheetCons, QStringLiteral("Consulta"));
    edtPesquisar->setObjectName(QStringLiteral("edtPesquisar"));
    DBGrid1->SetDataSource(fonte);
    DBGrid1->Model()->SetColumns(
        {{QStringLiteral("CODIGO_ATIVIDADE"), QStringLiteral("Código Atividade"), 20},
         {QStringLiteral("ALIQUOTA"), QStringLiteral("Alíquota ISS"), 12},
         {QStringLiteral("ALIQ_INSS"), QStringLiteral("Alíquota INSS"), 12}});

    TabSheetDados = new QWidget(PageControl1);
    auto* v = new QVBoxLayout(TabSheetDados);
    auto* form = new QFormLayout;
    DBEdit2 = talvex::fiscal::CampoTexto(form, QStringLiteral("Codigo Atividade:"), fonte,
                                         QStringLiteral("CODIGO_ATIVIDADE"), QStringLiteral("DBEdit2"));
    talvex::fiscal::Maiusculas(DBEdit2);
    DBMemo1 = new TDBMemo(TabSheetDados);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(fonte);
    DBMemo1->SetDataField(QStringLiteral("DESCRICAO"));
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBMemo1->setMaximumHeight(120);
    form->addRow(QStringLiteral("Descrição:"), DBMemo1);
    DBEdit4 = talvex::fiscal::CampoNumero(form, QStringLiteral("Alíquota ISS:"), fonte,
                                          QStringLiteral("ALIQUOTA"), QStringLiteral("DBEdit4"));
    DBEdit1 = talvex::fiscal::CampoNumero(form, QStringLiteral("Alíquota INSS:"), fonte,
                                          QStringLiteral("ALIQ_INSS"), QStringLiteral("DBEdit1"));
    lcbNbs = new ListaNbs(TabSheetDados, TabSheetDados);
    lcbNbs->setObjectName(QStringLiteral("lcbNbs"));
    lcbNbs->SetListSource(d.DSNBS());
    lcbNbs->SetKeyField(QStringLiteral("ID"));
    lcbNbs->SetListField(QStringLiteral("CodigoDescricao"));
    lcbNbs->SetDataSource(fonte);
    lcbNbs->SetDataField(QStringLiteral("ID_NBS"));
    lcbNbs->setMaxVisibleItems(15);
    form->addRow(QStringLiteral("NBS Código:"), lcbNbs);
    // A plain field rather than a bound one: its text is looked up by mostrarNbs, and being
    // disabled it takes no input.
    DBEdit11 = new QLineEdit(TabSheetDados);
    DBEdit11->setObjectName(QStringLiteral("DBEdit11"));
    DBEdit11->setEnabled(false);
    form->addRow(QStringLiteral("NBS Descrição:"), DBEdit11);
    v->addLayout(form);
    v->addStretch();
    PageControl1->addTab(TabSheetDados, QStringLiteral("Cadastro"));

    m_nbsAtual.FieldName = QStringLiteral("ID_NBS");
    // mostrarNbs reads lcbNbs and writes DBEdit11, so both have to exist before the link is
    // attached to the data source.
    m_nbsAtual.OnDataChange = [this] { mostrarNbs(); };
    m_nbsAtual.SetDataSource(fonte);
    // The link covers a change of row or field, and this covers a pick in the list, so the
    // description follows the combo in both cases.
    connect(lcbNbs, &QComboBox::currentIndexChanged, this, [this] { mostrarNbs(); });

    connect(BitBtnIncluir, &QPushButton::clicked, this, &TfrmServAtividades::BitBtnIncluirClick);
    connect(BitBtnAlterar, &QPushButton::clicked, this, &TfrmServAtividades::BitBtnAlterarClick);
    connect(BitBtnSalvar, &QPushButton::clicked, this, &TfrmServAtividades::BitBtnSalvarClick);
    connect(BitBtnExcluir, &QPushButton::clicked, this, &TfrmServAtividades::BitBtnExcluirClick);
    connect(BitBtnSair, &QPushButton::clicked, this, [this] { talvex::fiscal::FecharTela(this); });
    connect(edtPesquisar, &QLineEdit::textChanged, this, [this] { Listar(); });
    // Opens the form for the current row without starting an edit; that takes BitBtnAlterarClick.
    const auto cadastro = [this] { PageControl1->setCurrentWidget(TabSheetDados); };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, cadastro);
    connect(DBGrid1, &QAbstractItemView::activated, this, cadastro);
    // Going to the search tab lists the activities again, and going to the form reloads the NBS
    // codes, so codes added elsewhere can show up without reopening the screen.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        if (PageControl1->widget(i) == TabSheetCons)
            Listar();
        else
            talvex::fiscal::Tentar(QString(), [this] { m_dados->ListarNBS(); });
    });

    PageControl1->setCurrentWidget(TabSheetCons);
    // The first tab added is already the current one, so the line above raises no currentChanged
    // and the first listing has to be asked for.
    Listar();
    estado();
}

// Detaches the link while everything its handler uses, m_dados and the child widgets, still
// exists.
TfrmServAtividades::~TfrmServAtividades() {
    m_nbsAtual.SetDataSource(nullptr);
}

void TfrmServAtividades::Listar() {
    // While a row is edited the listing stays as it is: reopening it would drop the row.
    if (m_dados->Editando())
        return;
    talvex::fiscal::Tentar(QString(), [this] { m_dados->Listar(edtPesquisar->text()); });
    estado();
}

void TfrmServAtividades::mostrarNbs() {
    DBEdit11->setText(m_dados->DescricaoNBS(lcbNbs->KeyValue()));
}

// Makes browsing and editing exclude each other: Salvar is enabled during an edit, while Incluir,
// Alterar, Excluir and the navigator are enabled outside one. Call it after anything that may
// start or end an edit.
void TfrmServAtividades::estado() {
    const bool editando = m_dados->Editando();
    for (QWidget* w : {static_cast<QWidget*>(BitBtnIncluir), static_cast<QWidget*>(BitBtnAlterar),
                       static_cast<QWidget*>(BitBtnExcluir), static_cast<QWidget*>(DBNavigator1)})
        w->setEnabled(!editando);
    BitBtnSalvar->setEnabled(editando);
    // Listing again would drop the row being edited, so the search waits for the save.
    PageControl1->setTabEnabled(PageControl1->indexOf(TabSheetCons), !editando);
}

void TfrmServAtividades::BitBtnIncluirClick() {
    // Changing tab comes first: it reloads the NBS list through currentChanged before the new row
    // exists. If the form is already in front, no signal comes and the list stays as it was.
    PageControl1->setCurrentWidget(TabSheetDados);
    talvex::fiscal::Tentar(QString(), [this] { m_dados->Incluir(); });
    estado();
    DBEdit2->setFocus();
}

void TfrmServAtividades::BitBtnAlterarClick() {
    // With an empty listing there is no row to open, so the tab does not change either.
    if (!m_dados->TemLinhas())
        return;
    PageControl1->setCurrentWidget(TabSheetDados);
    talvex::fiscal::Tentar(QString(), [this] { m_dados->Alterar(); });
    estado();
    DBEdit2->setFocus();
}

// Does nothing outside an edit. Without a code it asks for one, puts the cursor in that field and
// leaves the edit open, so what was typed is kept.
void TfrmServAtividades::BitBtnSalvarClick() {
    if (!m_dados->Editando())
        return;
    if (m_dados->SemCodigo()) {
        ApplicationMessageBox(QStringLiteral("Informe o Código Atividade"),
                              QStringLiteral("Cadastro de Atividade de Serviço"), MB_ICONINFORMATION);
        PageControl1->setCurrentWidget(TabSheetDados);
        DBEdit2->setFocus();
        return;
    }
    talvex::fiscal::Tentar(QStringLiteral("Erro ao salvar: "), [this] { m_dados->Salvar(); });
    estado();
}

void TfrmServAtividades::BitBtnExcluirClick() {
    // The buttons are disabled in an edit, but this slot is public and can be called directly, so
    // it checks for itself before asking for confirmation.
    if (m_dados->Editando() || !m_dados->TemLinhas())
        return;
    if (!talvex::fiscal::ConfirmaExclusao())
        return;
    talvex::fiscal::Tentar(QStringLiteral("Erro ao excluir: "), [this] { m_dados->Excluir(); });
    estado();
}

bool TfrmServAtividades::EmEdicao() const {
    return m_dados->Editando();
}

// Success is judged by whether an edit is still open. With nothing being edited the answer is
// true; with the code missing, BitBtnSalvarClick returns early and the answer is false.
bool TfrmServAtividades::SalvarEdicao() {
    BitBtnSalvarClick();
    return !m_dados->Editando();
}

void TfrmServAtividades::DescartarEdicao() {
    m_dados->Cancelar();
    // Reopens the search tab and the browsing buttons, which the edit had disabled.
    estado();
}
