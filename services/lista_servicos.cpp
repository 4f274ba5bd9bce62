/*
 * Builds the order list around two tabs, one with filters and grid, the other with the docked
 * order document, and routes their events. A layout's subclass constructs the widgets through the
 * base, places them with filtrosComuns, creates the grid with gradeOrdens and finishes with docar,
 * which connects the signals and runs the first search. Edit4Change, supplied by the subclass, is
 * where the shared search events end up; lerFiltrosComuns and pesquisar are the steps it can use,
 * the first filling m_dados->Filtros and the second running the query from it. Opening an order
 * goes the other way, from the grid's current record into the document's own data.
 */
#include "services/lista_servicos.h"

#include "platform/base/dialogs.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/edicao_pendente.h"
#include "platform/ui/telas_comuns.h"
#include "services/frm_prestserv.h"
#include "services/telas_servicos_comuns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using talvex::services::ConsPrestServDados;
using talvex::services::LerDataConsServ;
using talvex::services::PeriodoConsServ;
using talvex::services::StatusConsServ;
using talvex::services::tela::caixaServicos;
using talvex::services::tela::Espera;
using talvex::services::tela::grade;
using talvex::services::tela::triplo;
using talvex::ui::tela::botao;
using talvex::ui::tela::protegido;

// Only creates widgets and their starting values. The filters have no place in a layout yet and no
// signal is connected, so setting the initial checks here cannot start a search. TabConsulta
// becomes a tab only in docar.
TelaListaServicos::TelaListaServicos(TDBConnection& base, int layout, bool detalharServicos, QWidget* parent)
    : QWidget(parent), m_dados(std::make_unique<ConsPrestServDados>(base, layout)) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    v->addWidget(PageControl1);
    TabConsulta = new QWidget(PageControl1);
    m_consulta = new QVBoxLayout(TabConsulta);

    // The command row first, so it stays in sight on a small display.
    auto* cmd = new QHBoxLayout;
    BitBtnRel = botao(TabConsulta, QStringLiteral("&Listagem"), "BitBtnRel");
    cmd->addWidget(BitBtnRel);
    CheckBoxProd = new QCheckBox(QStringLiteral("Detalhar Produtos"), TabConsulta);
    CheckBoxProd->setObjectName(QStringLiteral("CheckBoxProd"));
    cmd->addWidget(CheckBoxProd);
    // CheckBoxServ stays null when the layout does not ask for it, so code that reads it has to
    // test the pointer first.
    if (detalharServicos) {
        CheckBoxServ = new QCheckBox(QStringLiteral("Detalhar Serviços"), TabConsulta);
        CheckBoxServ->setObjectName(QStringLiteral("CheckBoxServ"));
        cmd->addWidget(CheckBoxServ);
    }
    auto* os = new QGroupBox(QStringLiteral("OS / Promissória"), TabConsulta);
    auto* osl = new QHBoxLayout(os);
    osl->setContentsMargins(4, 0, 4, 0);
    osl->addWidget(new QLabel(QStringLiteral("Data Vencimento:"), os));
    MaskEditDup = caixaServicos(os, "MaskEditDup", true);
    osl->addWidget(MaskEditDup);
    CheckBoxDup = new QCheckBox(QStringLiteral("Promi&ssória"), os);
    CheckBoxDup->setObjectName(QStringLiteral("CheckBoxDup"));
    osl->addWidget(CheckBoxDup);
    BitBtnComp = botao(os, QStringLiteral("&Imprimir"), "BitBtnComp");
    osl->addWidget(BitBtnComp);
    cmd->addWidget(os);
    cmd->addStretch();
    BitBtnSair = botao(TabConsulta, QStringLiteral("Sair"), "BitBtnSair", QStringLiteral("Fechar"));
    cmd->addWidget(BitBtnSair);
    m_consulta->addLayout(cmd);

    Edit4 = caixaServicos(TabConsulta, "Edit4", false);
    MaskEdit1 = caixaServicos(TabConsulta, "MaskEdit1", true);
    MaskEdit2 = caixaServicos(TabConsulta, "MaskEdit2", true);
    ComboBoxDATA = new QComboBox(TabConsulta);
    ComboBoxDATA->setObjectName(QStringLiteral("ComboBoxDATA"));
    ComboBoxDATA->addItems(
        {QStringLiteral("EMISSÃO"), QStringLiteral("DATA PREV. FIN."), QStringLiteral("FECHAMENTO")});
    CheckBoxFinanceiro = new QCheckBox(QStringLiteral("Financeiro Efetivado"), TabConsulta);
    CheckBoxFinanceiro->setObjectName(QStringLiteral("CheckBoxFinanceiro"));
    CheckBoxFinanceiro->setTristate(true);
    CheckBoxFinanceiro->setCheckState(Qt::PartiallyChecked);
    m_status = new QGroupBox(TabConsulta);
    m_status->setObjectName(QStringLiteral("RadioGroupCons"));
    auto* sl = new QHBoxLayout(m_status);
    sl->setContentsMargins(4, 0, 4, 0);
    rbTodos = new QRadioButton(QStringLiteral("&Todos"), m_status);
    rbFinalizado = new QRadioButton(QStringLiteral("&Finalizado"), m_status);
    rbEmAberto = new QRadioButton(QStringLiteral("&Em Aberto"), m_status);
    for (QRadioButton* r : {rbTodos, rbFinalizado, rbEmAberto})
        sl->addWidget(r);
    rbTodos->setChecked(true);
    // Radio buttons exclude each other among siblings of one parent. The name kind therefore needs
    // a group box of its own; sharing m_status would let a choice of name kind uncheck the status.
    m_nomes = new QGroupBox(TabConsulta);
    m_nomes->setObjectName(QStringLiteral("RadioGroupNOME_CLI"));
    auto* nl = new QHBoxLayout(m_nomes);
    nl->setContentsMargins(4, 0, 4, 0);
    rbNomeFantasia = new QRadioButton(QStringLiteral("Nome Fantasia"), m_nomes);
    rbRazaoSocial = new QRadioButton(QStringLiteral("Razão Social"), m_nomes);
    nl->addWidget(rbNomeFantasia);
    nl->addWidget(rbRazaoSocial);
    rbRazaoSocial->setChecked(true);
}

TelaListaServicos::~TelaListaServicos() = default;

// Row 0 is filled by the name, dates and period, so both row arguments should be 1 or more. The
// two groups take columns 0 to 3 and 4 to 7 of their row, which leaves column 8 onwards free: a
// financial state at column 8 spans 8 and 9 and can share that row.
void TelaListaServicos::filtrosComuns(QGridLayout* g, int linhaGrupos, int linhaFinanceiro,
                                      int colunaFinanceiro, const QString& tituloStatus) {
    const auto rotulo = [&](const QString& t, int col) { g->addWidget(new QLabel(t, TabConsulta), 0, col); };
    rotulo(QStringLiteral("Pesquisar por Cliente ou Solicitante:"), 0);
    g->addWidget(Edit4, 0, 1, 1, 3);
    rotulo(QStringLiteral("Data Inicial:"), 4);
    g->addWidget(MaskEdit1, 0, 5);
    rotulo(QStringLiteral("Data Final:"), 6);
    g->addWidget(MaskEdit2, 0, 7);
    rotulo(QStringLiteral("Classificar Período:"), 8);
    g->addWidget(ComboBoxDATA, 0, 9);
    m_status->setTitle(tituloStatus);
    g->addWidget(m_status, linhaGrupos, 0, 1, 4);
    g->addWidget(m_nomes, linhaGrupos, 4, 1, 4);
    g->addWidget(CheckBoxFinanceiro, linhaFinanceiro, colunaFinanceiro, 1, 2);
}

// Must run before docar, which connects to DBGrid1 and installs an event filter on it. The list
// needs at least two columns, because pesquisar rewrites the field of index 1.
void TelaListaServicos::gradeOrdens(const QList<TDBGridColumn>& colunas) {
    m_colunasLista = colunas;
    DBGrid1 = grade(TabConsulta, &m_dados->FonteLista(), "DBGrid1", colunas);
    DBGrid1->SetMultiSelect(true);
    // Even records not selected get a light background.
    DBGrid1->Model()->OnRowColors = [this](int row, QColor& fundo, QColor&) {
        // Rows count from 0, so row 1 gives (1 + 1) % 2 == 0 and the second record is shaded, then
        // the fourth. Selected rows are left out so that their highlight is not painted over.
        if ((row + 1) % 2 == 0 && !DBGrid1->Model()->IsRowSelected(row))
            fundo = QColor(0xF0, 0xF4, 0xFA);
    };
    m_consulta->addWidget(DBGrid1, 3);
}

// The last construction step. It ends in a virtual call, so a subclass that calls it from its
// constructor must already have built whatever its own Edit4Change reads.
void TelaListaServicos::docar(Tfrmprestserv* documento) {
    PageControl1->addTab(TabConsulta, QStringLiteral("Consulta"));
    TabCadastro = new QWidget(PageControl1);
    auto* cad = new QVBoxLayout(TabCadastro);
    cad->setContentsMargins(0, 0, 0, 0);
    m_documento = documento;
    // Reparenting hands the document to Qt's ownership: it is destroyed with the tab, and
    // m_documento is only a borrowed pointer. The Qt::Widget flag makes it an embedded child
    // instead of a window.
    m_documento->setParent(TabCadastro);
    m_documento->setWindowFlags(Qt::Widget);
    cad->addWidget(m_documento);
    PageControl1->addTab(TabCadastro, QStringLiteral("Cadastro"));

    const auto pesquisa = [this] { Edit4Change(); };
    connect(Edit4, &QLineEdit::textChanged, this, pesquisa);
    connect(ComboBoxDATA, &QComboBox::activated, this, pesquisa);
    // The clicked signal fires once per user choice, while toggled would fire for both the button
    // switched on and the one switched off and search twice.
    for (QRadioButton* r : {rbTodos, rbFinalizado, rbEmAberto})
        connect(r, &QRadioButton::clicked, this, pesquisa);
    connect(CheckBoxFinanceiro, &QCheckBox::clicked, this, pesquisa);
    for (QWidget* w :
         {static_cast<QWidget*>(MaskEdit1), static_cast<QWidget*>(MaskEdit2), static_cast<QWidget*>(DBGrid1)})
        w->installEventFilter(this);
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] { selecionarOrdem(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { LocalizaCadastro(0); });
    // Connected after both addTab calls, since adding the first tab already changes the current
    // index. The signal arrives once the tab has changed, so the test is on the new tab: anything
    // but TabCadastro means the document was left.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
        if (!m_mudandoAba && PageControl1->widget(indice) != TabCadastro)
            PageControl1Change();
    });
    connect(BitBtnComp, &QPushButton::clicked, this, [this] { BitBtnCompClick(); });
    connect(BitBtnRel, &QPushButton::clicked, this, [this] { BitBtnRelClick(); });
    connect(BitBtnSair, &QPushButton::clicked, this, [this] { close(); });
    // The first search starts 30 days back: opened on 31 March, it begins at 1 March. Setting the
    // text does not search by itself, as the date boxes react to losing focus, hence the explicit
    // call that follows.
    MaskEdit1->setText(QDate::currentDate().addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    Edit4Change();
}

bool TelaListaServicos::lerFiltrosComuns() {
    auto& f = m_dados->Filtros;
    // Each box is paired with the filter field it fills, initial date first. A bad date stops the
    // reading there, so the remaining filters keep the values of the previous search.
    for (auto [e, alvo] : {std::pair{MaskEdit1, &f.DataInicial}, std::pair{MaskEdit2, &f.DataFinal}}) {
        if (!LerDataConsServ(e->text(), *alvo)) {
            MessageDlg(QStringLiteral("Data Inválida!"), mtWarning, {mbOK});
            e->setFocus();
            return false;
        }
    }
    f.Nome = Edit4->text();
    f.RazaoSocial = rbRazaoSocial->isChecked();
    // The combo index is cast directly, so the items must stay in the order of PeriodoConsServ.
    // With nothing chosen the index is -1, and qMax turns it into 0, the first item.
    f.Periodo = static_cast<PeriodoConsServ>(qMax(0, ComboBoxDATA->currentIndex()));
    f.Status = rbFinalizado->isChecked() ? StatusConsServ::Finalizado
               : rbEmAberto->isChecked() ? StatusConsServ::EmAberto
                                         : StatusConsServ::Todos;
    f.Financeiro = triplo(CheckBoxFinanceiro);
    // Reset on each reading, so an order number stored before this call does not survive it; a
    // search by number has to set it afterwards.
    f.CodServ = 0;
    return true;
}

// Works from m_dados->Filtros, so lerFiltrosComuns has to come first. The column change is made on
// a copy, leaving m_colunasLista as the layout gave it, and is applied even when the query fails.
bool TelaListaServicos::pesquisar() {
    QList<TDBGridColumn> colunas = m_colunasLista;
    colunas[1].FieldName = m_dados->Filtros.RazaoSocial ? QStringLiteral("RAZAOSOC") : QStringLiteral("NOME");
    Espera espera;
    const bool ok = protegido([&] { m_dados->Pesquisar(); });
    DBGrid1->Model()->SetColumns(colunas);
    return ok;
}

// Loads the rows belonging to the grid's current order. It is reached by mouse click and by key
// release, and an unopened or empty list is passed over because there is no CODSERV to read.
void TelaListaServicos::selecionarOrdem() {
    TDBQuery& l = m_dados->ZQuery1();
    if (l.Active() && !l.IsEmpty())
        protegido([&] { m_dados->CarregarLinhas(l.FieldByName(QStringLiteral("CODSERV")).AsInteger()); });
}

void TelaListaServicos::voltarCadastro() {
    // currentChanged is emitted inside setCurrentWidget, so raising the flag around that one call
    // is enough to keep the switch from being taken as leaving the document.
    m_mudandoAba = true;
    PageControl1->setCurrentWidget(TabCadastro);
    m_mudandoAba = false;
}

void TelaListaServicos::LocalizaCadastro(int codigo) {
    voltarCadastro();
    auto& doc = m_documento->Dados();
    // What the browsed document holds unsaved (a typed renewal) is asked about before another order loads.
    if (!doc.Editando() && !talvex::ui::ConfirmarFechamento(m_documento))
        return;
    protegido([&] {
        // LocalizaCadastro(0), as sent by a double click, follows the list's current record, but a
        // document being edited keeps its order and is merely shown. A number such as 1523 is
        // instead put in the document's Edit2 and searched from there.
        if (codigo < 1) {
            TDBQuery& l = m_dados->ZQuery1();
            if (!doc.Editando() && l.Active() && !l.IsEmpty())
                doc.VinculaCodServ(l.FieldByName(QStringLiteral("CODSERV")).AsInteger());
        } else {
            m_documento->Edit2->setText(QString::number(codigo));
            doc.PesquisarOS(m_documento->Edit2->text());
        }
    });
    // Stands outside the protected block so the screen is refreshed from the document's data even
    // when loading failed.
    m_documento->AtualizarTela();
}

QList<int> TelaListaServicos::selecionadas() const {
    QList<int> r;
    TDBQuery& l = m_dados->ZQuery1();
    if (!l.Active())
        return r;
    // An order listed once per product row is printed once.
    const int cod = l.FieldByName(QStringLiteral("CODSERV")).Index();
    // Selected rows with CODSERV 12, 12 and 15 give the list 12, 15: the first occurrence decides
    // the position.
    for (int row : DBGrid1->Model()->SelectedRows())
        if (const int c = l.ValueAt(row, cod).toInt(); !r.contains(c))
            r << c;
    return r;
}

void TelaListaServicos::BitBtnCompClick() {
    const QList<int> codigos = selecionadas();
    if (codigos.isEmpty())
        return;
    QDate vcto;
    LerDataConsServ(MaskEditDup->text(), vcto);
    protegido([&] { m_dados->Imprimir(codigos, CheckBoxDup->isChecked(), vcto); });
}

void TelaListaServicos::BitBtnRelClick() {
    protegido(
        [&] { m_dados->Listagem(CheckBoxProd->isChecked(), CheckBoxServ && CheckBoxServ->isChecked()); });
}

// This and the next two methods pass the pending-edit questions to the docked document, the only
// place here where an order is edited. They need docar to have run, as m_documento is null until
// then.
bool TelaListaServicos::EmEdicao() const {
    return m_documento->EmEdicao();
}

bool TelaListaServicos::SalvarEdicao() {
    return m_documento->SalvarEdicao();
}

void TelaListaServicos::DescartarEdicao() {
    m_documento->DescartarEdicao();
}

bool TelaListaServicos::eventFilter(QObject* o, QEvent* e) {
    // Dates are searched on leaving the box, not on each keystroke, so a half-typed date is not
    // rejected while it is being entered.
    if (e->type() == QEvent::FocusOut && (o == MaskEdit1 || o == MaskEdit2))
        Edit4Change();
    else if (e->type() == QEvent::KeyRelease && o == DBGrid1)
        selecionarOrdem();
    else if (e->type() == QEvent::KeyPress && o == DBGrid1) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Key_Enter is the keypad's key. Returning true consumes the press, so the grid does not
        // also act on it; the other events handled here continue to the base class.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            LocalizaCadastro(0);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
