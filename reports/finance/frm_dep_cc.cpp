/*
 * Builds the filter forms of three department reports on one base form. The base lays out the
 * period and creates the button, and its helpers add lookups and option groups as rows that the
 * derived constructors call for in display order. On showing, the base dates the period and loads
 * the registered lookups. A click turns the widgets into a filter struct through Filtro() and
 * passes it, with m_entradas and the form's OnVisualizar, to GerarRelatorio. The radio captions
 * are tied to the filter's Modo values by position, so their order can't be changed alone.
 */
#include "reports/finance/frm_dep_cc.h"

#include "data/tdm.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/sales/tela_periodo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace talvex::reports;

namespace {

// The code as second sort key keeps two departments with the same description in a fixed order.
const QString kDeptos =
    QStringLiteral(R"(select "CODDEPTO", "DESCRICAO" from "CADDEPTO" order by "DESCRICAO", "CODDEPTO")");
const QString kCentros = QStringLiteral(
    R"(select "CODCENTROCUSTO", "DESCRICAO" from "CADCENTROCUSTO" order by "DESCRICAO", "CODCENTROCUSTO")");

} // namespace

TfrmDeptoFiltro::TfrmDeptoFiltro(EntradasImpresso entradas, const QString& titulo, QWidget* parent)
    : QWidget(parent), m_entradas(entradas) {
    setWindowTitle(titulo);
    m_tudo = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("Período de Movimento"), this);
    QFont f = cabecalho->font();
    f.setBold(true);
    cabecalho->setFont(f);
    m_tudo->addWidget(cabecalho);
    m_campos = new QFormLayout;
    m_tudo->addLayout(m_campos);
    // Goes over the addresses of the two members, because the loop itself creates the editors and
    // has to store them there.
    for (QDateEdit** d : {&dtpInicial, &dtpFinal}) {
        *d = new QDateEdit(this);
        (*d)->setCalendarPopup(true);
        (*d)->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        (*d)->setMaximumWidth(140);
    }
    m_campos->addRow(QStringLiteral("Data inicial:"), dtpInicial);
    m_campos->addRow(QStringLiteral("Data final:"), dtpFinal);
    // Created here but put in no layout: each derived constructor adds it to m_tudo below its own
    // rows, and a new form has to do the same.
    btnGerar = new QPushButton(QStringLiteral("&Gerar Relatório..."), this);
    btnGerar->setObjectName(QStringLiteral("btnGerar"));
}

// Creates the list empty and records it with its SQL; nothing is queried until showEvent. Being in
// m_lookups is also what makes eventFilter act on the list, so a combo added another way, like
// ComboBoxEMPRESA, is neither reloaded nor emptied on entry.
QComboBox* TfrmDeptoFiltro::lookup(const QString& rotulo, const char* nome, const QString& sql) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumWidth(320);
    c->installEventFilter(this);
    m_campos->addRow(rotulo, c);
    m_lookups.push_back({c, sql});
    return c;
}

// Each button's id is its position in `textos`, and Filtro() reads that id back through
// checkedId(). With `marcada` 1 the second button starts checked; an index outside the list would
// leave none checked and checkedId() at -1. `caixa`, when given, receives the box so the caller
// can title or disable it.
QButtonGroup* TfrmDeptoFiltro::opcoes(const QStringList& textos, int marcada, QGroupBox** caixa) {
    auto* g = new QGroupBox(this);
    auto* linha = new QHBoxLayout(g);
    auto* grupo = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = new QRadioButton(textos[i], g);
        grupo->addButton(b, i);
        linha->addWidget(b);
        b->setChecked(i == marcada);
    }
    m_campos->addRow(QString(), g);
    if (caixa)
        *caixa = g;
    return grupo;
}

// Row 0 is the blank choice and -1 means no row, so both give 0, the value for no selection. Row 3
// holding code 17 gives 17.
int TfrmDeptoFiltro::codigo(const QComboBox* lista) {
    return lista->currentIndex() > 0 ? lista->currentData().toInt() : 0;
}

void TfrmDeptoFiltro::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_mostrado) {
        dtpInicial->setDate(QDate::currentDate());
        dtpFinal->setDate(QDate::currentDate());
    }
    // Outside the first-showing test: the lists are loaded at each showing, while the dates are
    // set just once.
    for (const Lookup& l : m_lookups)
        CarregarEscolha(l.Lista, l.Sql);
    m_mostrado = true;
}

// Emptying on entry does not consume the event, so the list still receives its focus. Ctrl+L is
// handled for m_ctrlL alone and returns true once it has emptied the list, which stops the key
// there. A form that leaves m_ctrlL null has no such key, since no registered list equals null.
bool TfrmDeptoFiltro::eventFilter(QObject* watched, QEvent* event) {
    for (const Lookup& l : m_lookups) {
        if (watched != l.Lista)
            continue;
        // The operator entering the lookup, not its own list closing or the window coming back.
        if (event->type() == QEvent::FocusIn) {
            // Closing the popup gives focus back to the list; without this test the item just
            // picked would be cleared at once.
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
            if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
                l.Lista->setCurrentIndex(0);
        } else if (l.Lista == m_ctrlL && EsvaziarComCtrlL(l.Lista, event))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- payments

TfrmPagtoCC::TfrmPagtoCC(EntradasImpresso entradas, QWidget* parent)
    : TfrmDeptoFiltro(entradas, QStringLiteral("Relatório de Pagamentos "), parent) {
    cbDepartamento = lookup(QStringLiteral("Departamento:"), "cbDepartamento", kDeptos);
    cbCentroCusto = lookup(QStringLiteral("Centro de Custo:"), "cbCentroCusto", kCentros);
    cbFornecedor = lookup(
        QStringLiteral("Razão Social do Fornecedor:"), "cbFornecedor",
        QStringLiteral(R"(select "CODFORN", "RAZAOSOC" from "CADFORN" order by "RAZAOSOC", "CODFORN")"));
    m_ctrlL = cbFornecedor;
    cbPlanoConta = lookup(QStringLiteral("Plano de Conta:"), "cbPlanoConta",
                          QStringLiteral(R"(select "CODPLANOCONTA", "DESCRICAO" from "CADPLANOCONTA" )"
                                         R"(order by "DESCRICAO", "CODPLANOCONTA")"));
    ComboBoxEMPRESA = new QComboBox(this);
    ComboBoxEMPRESA->setObjectName(QStringLiteral("ComboBoxEMPRESA"));
    // Must come before the connect below: a combo box has no line edit until it is editable.
    ComboBoxEMPRESA->setEditable(true);
    connect(ComboBoxEMPRESA->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so typing in the middle of the text would jump
        // there without the saved position. setText does not emit textEdited, so the handler
        // doesn't call itself.
        const int pos = ComboBoxEMPRESA->lineEdit()->cursorPosition();
        ComboBoxEMPRESA->lineEdit()->setText(t.toUpper());
        ComboBoxEMPRESA->lineEdit()->setCursorPosition(pos);
    });
    m_campos->addRow(QStringLiteral("Empresa:"), ComboBoxEMPRESA);
    // Ids 0, 1 and 2 are cast to FiltroPagtoCC::Modo in Filtro(); "Pago" starts checked.
    RadioGroupPrevReal =
        opcoes({QStringLiteral("&A Pagar"), QStringLiteral("&Pago"), QStringLiteral("&Todos")}, 1);
    RadioGroupOpcoes =
        opcoes({QStringLiteral("Relatório Detalhado"), QStringLiteral("Relatório Resumido")}, 1, &gbOpcoes);
    gbOpcoes->setTitle(QStringLiteral("Opções de Consulta"));
    ckAgruparPlano = new QCheckBox(QStringLiteral("Agrupar Plano de Conta"), this);
    m_campos->addRow(QString(), ckAgruparPlano);
    // Grouping by chart of accounts prints the summary only.
    connect(ckAgruparPlano, &QCheckBox::toggled, this, [this](bool agrupar) {
        // Button 1 is the summary. It is checked before the box is disabled, because Filtro()
        // reads the checked id even from a disabled box. Clearing the grouping enables the box
        // again and leaves the summary checked.
        if (agrupar)
            RadioGroupOpcoes->button(1)->setChecked(true);
        gbOpcoes->setEnabled(!agrupar);
    });
    m_tudo->addWidget(btnGerar, 0, Qt::AlignRight);
    m_tudo->addStretch();
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

void TfrmPagtoCC::showEvent(QShowEvent* event) {
    // Read before the base call, which sets m_mostrado; afterwards the first showing could no
    // longer be told apart.
    const bool primeira = !m_mostrado;
    TfrmDeptoFiltro::showEvent(event);
    if (!primeira)
        return;
    ComboBoxEMPRESA->clear();
    if (dm && dm->ZQEmpresa && dm->ZQEmpresa->Active()) {
        TDBQuery& empresas = *dm->ZQEmpresa;
        // The query belongs to the data module, and the loop leaves it past its last record. The
        // record number is kept to put it back; 0 means there was no current record to return to.
        const int linha = empresas.RecNo();
        for (empresas.First(); !empresas.Eof(); empresas.Next())
            ComboBoxEMPRESA->addItem(empresas.FieldByName(QStringLiteral("CPF")).AsString());
        if (linha > 0)
            empresas.SetRecNo(linha);
    }
    // Adding the first item to an empty combo box selects it, so the choice is cleared to start
    // without a company.
    ComboBoxEMPRESA->setCurrentIndex(-1);
}

// The lookups give codes, with 0 for a blank one, but the company is the text itself, typed or
// picked, without outer spaces. The detailed report is id 0 of its group, so the default id 1
// gives Detalhado false.
FiltroPagtoCC TfrmPagtoCC::Filtro() const {
    FiltroPagtoCC f;
    f.Inicial = dtpInicial->date();
    f.Final = dtpFinal->date();
    f.Depto = codigo(cbDepartamento);
    f.CentroCusto = codigo(cbCentroCusto);
    f.Fornecedor = codigo(cbFornecedor);
    f.PlanoConta = codigo(cbPlanoConta);
    f.NomePlano = cbPlanoConta->currentText();
    f.Empresa = ComboBoxEMPRESA->currentText().trimmed();
    f.Situacao = FiltroPagtoCC::Modo(RadioGroupPrevReal->checkedId());
    f.Detalhado = RadioGroupOpcoes->checkedId() == 0;
    f.AgruparPlano = ckAgruparPlano->isChecked();
    return f;
}

// Filtro() is evaluated before GerarRelatorio starts, so the report gets the choices as they stood
// at the click.
void TfrmPagtoCC::btnGerarClick() {
    GerarRelatorio<TfrmRelPagtoCC>(
        this, m_entradas, QStringLiteral("Pagamentos"),
        QStringLiteral("Relatório de Movimento de Caixa por Depto / C. Custo / P. Conta"), Filtro(),
        OnVisualizar);
}

// ---- receipts

TfrmRecCC::TfrmRecCC(EntradasImpresso entradas, QWidget* parent)
    : TfrmDeptoFiltro(entradas, QStringLiteral("Relatório de Recebimentos"), parent) {
    cbDepartamento = lookup(QStringLiteral("Departamento:"), "cbDepartamento", kDeptos);
    RadioGroupPrevReal =
        opcoes({QStringLiteral("&A Receber"), QStringLiteral("&Recebido"), QStringLiteral("&Todos")}, 1);
    m_tudo->addWidget(btnGerar, 0, Qt::AlignRight);
    m_tudo->addStretch();
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

FiltroRecCC TfrmRecCC::Filtro() const {
    FiltroRecCC f;
    f.Inicial = dtpInicial->date();
    f.Final = dtpFinal->date();
    f.Depto = codigo(cbDepartamento);
    f.Situacao = FiltroRecCC::Modo(RadioGroupPrevReal->checkedId());
    return f;
}

void TfrmRecCC::btnGerarClick() {
    GerarRelatorio<TfrmRelRecCC>(this, m_entradas, QStringLiteral("Recebimentos"),
                                 QStringLiteral("Relatório de Recebimentos"), Filtro(), OnVisualizar);
}

// ---- expenses and receipts

Tfrmmovdep_cc_pc::Tfrmmovdep_cc_pc(EntradasImpresso entradas, QWidget* parent)
    : TfrmDeptoFiltro(entradas, QStringLiteral("Relatório de Despesas e Receitas"), parent) {
    cbDepartamento = lookup(QStringLiteral("Departamento:"), "cbDepartamento", kDeptos);
    cbCentroCusto = lookup(QStringLiteral("Centro de Custo:"), "cbCentroCusto", kCentros);
    RadioGroupPrevReal =
        opcoes({QStringLiteral("&Previsto"), QStringLiteral("&Realizado"), QStringLiteral("&Todos")}, 1);
    m_tudo->addWidget(btnGerar, 0, Qt::AlignRight);
    m_tudo->addStretch();
    connect(btnGerar, &QPushButton::clicked, this, [this] { btnGerarClick(); });
}

FiltroMovDep Tfrmmovdep_cc_pc::Filtro() const {
    FiltroMovDep f;
    f.Inicial = dtpInicial->date();
    f.Final = dtpFinal->date();
    f.Depto = codigo(cbDepartamento);
    f.CentroCusto = codigo(cbCentroCusto);
    f.Situacao = FiltroRecCC::Modo(RadioGroupPrevReal->checkedId());
    return f;
}

void Tfrmmovdep_cc_pc::btnGerarClick() {
    GerarRelatorio<TfrmRelMovdep_cc_pc>(this, m_entradas, QStringLiteral("Fluxo Caixa Depto/CC/PC"),
                                        QStringLiteral("Relatório de Despesas e Receitas"), Filtro(),
                                        OnVisualizar);
}
