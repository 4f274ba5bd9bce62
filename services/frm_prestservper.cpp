/*
 * Gathers the choices for a service-order report into one FiltroOSPeriodo record and passes it to
 * OSPeriodo. The constructor fills the look-ups from m_dados, wires the signals and runs
 * Edit1Change once, so the product grid starts out listed. Ticks in the grid go through Marcar
 * into m_marcados, which is kept apart from the rows and so survives each refill of the grid.
 * BitBtn1Click has LerFiltro check the dates and build the record, and a record that fails there
 * goes no further.
 */
#include "services/frm_prestservper.h"

#include "platform/base/dialogs.h"
#include "platform/ui/telas_comuns.h"
#include "services/telas_servicos_comuns.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using talvex::services::FiltroOSPeriodo;
using talvex::services::PrestServPerDados;
using talvex::services::tela::caixaServicos;
using talvex::ui::tela::protegido;

namespace {

// A look-up combo: nothing chosen is key 0.
QComboBox* lookup(QWidget* pai, const char* nome, const QList<QPair<int, QString>>& itens) {
    return talvex::services::tela::escolhaServicos(pai, nome, itens, 0, 24);
}

// A choice counts when its combo shows a name.
int escolhido(const QComboBox* c) {
    // The shown text is tested before the key, so a combo on its blank entry, or on no entry,
    // gives 0. LerFiltro relies on that 0 to leave the matching name empty.
    return c->currentText().trimmed().isEmpty() ? 0 : c->currentData().toInt();
}

// The pattern has to match the one LerFiltro uses to find the wrong date; if they differed,
// today's default would count as unreadable there.
QString hoje() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// The signals are connected after the defaults are in place, so setting up the controls runs none
// of the handlers.
Tfrmprestservper::Tfrmprestservper(TDBConnection& base, QWidget* parent) : QWidget(parent), m_dados(base) {
    setWindowTitle(QStringLiteral("Relatório Serviços"));
    setObjectName(QStringLiteral("frmprestservper"));
    auto* raiz = new QVBoxLayout(this);

    auto* g = new QGridLayout;
    const auto rotulo = [&](const QString& t, int lin, int col) {
        g->addWidget(new QLabel(t, this), lin, col);
    };
    // Read once and used for both the Funcionário and the Mecânico look-ups.
    const auto funcionarios = m_dados.Funcionarios();
    rotulo(QStringLiteral("Cliente:"), 0, 0);
    DBLookupComboBox1 = lookup(this, "DBLookupComboBox1", m_dados.Clientes());
    g->addWidget(DBLookupComboBox1, 0, 1);
    rotulo(QStringLiteral("Fornecedor:"), 0, 2);
    DBLookupComboBox3 = lookup(this, "DBLookupComboBox3", m_dados.Fornecedores());
    g->addWidget(DBLookupComboBox3, 0, 3);
    rotulo(QStringLiteral("Funcionário:"), 1, 0);
    DBLookupComboBox2 = lookup(this, "DBLookupComboBox2", funcionarios);
    g->addWidget(DBLookupComboBox2, 1, 1);
    rotulo(QStringLiteral("Mecânico:"), 1, 2);
    DBLookupComboBox4 = lookup(this, "DBLookupComboBox4", funcionarios);
    g->addWidget(DBLookupComboBox4, 1, 3);
    // eventFilter puts these combos back to index 0, so the first entry of each has to be the
    // blank one.
    for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox2, DBLookupComboBox3, DBLookupComboBox4})
        c->installEventFilter(this);

    rotulo(QStringLiteral("Data inicial:"), 2, 0);
    DateTimePicker1 = caixaServicos(this, "DateTimePicker1", true);
    g->addWidget(DateTimePicker1, 2, 1);
    rotulo(QStringLiteral("Data final:"), 2, 2);
    DateTimePicker2 = caixaServicos(this, "DateTimePicker2", true);
    g->addWidget(DateTimePicker2, 2, 3);
    DateTimePicker1->setText(hoje());
    DateTimePicker2->setText(hoje());
    rotulo(QStringLiteral("Classificar Período:"), 3, 0);
    ComboBoxDATA = new QComboBox(this);
    ComboBoxDATA->setObjectName(QStringLiteral("ComboBoxDATA"));
    // The position of each entry is what goes into the record: LerFiltro stores 0, 1 or 2 in
    // TipoData, so reordering these texts changes the date a report filters by.
    ComboBoxDATA->addItems(
        {QStringLiteral("EMISSÃO"), QStringLiteral("DATA PREV. FIN."), QStringLiteral("FECHAMENTO")});
    ComboBoxDATA->setCurrentIndex(2);
    g->addWidget(ComboBoxDATA, 3, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    raiz->addLayout(g);

    auto* opcoes = new QHBoxLayout;
    auto* estado = new QGroupBox(QStringLiteral("Estado  O.S."), this);
    estado->setObjectName(QStringLiteral("RadioGroupEstado"));
    auto* el = new QHBoxLayout(estado);
    // Radio buttons exclude each other among those with the same parent. Giving each set its own
    // group box lets one state and one report kind be checked at once.
    rbEmAberto = new QRadioButton(QStringLiteral("Em Aberto"), estado);
    rbFinalizado = new QRadioButton(QStringLiteral("Finalizado"), estado);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), estado);
    for (QRadioButton* r : {rbEmAberto, rbFinalizado, rbTodos})
        el->addWidget(r);
    rbTodos->setChecked(true);
    auto* consulta = new QGroupBox(QStringLiteral("Opções de Consulta"), this);
    consulta->setObjectName(QStringLiteral("RadioGroup1"));
    auto* cl = new QHBoxLayout(consulta);
    rbDetalhado = new QRadioButton(QStringLiteral("Relatório Detalhado"), consulta);
    rbResumido = new QRadioButton(QStringLiteral("Relatório Resumido"), consulta);
    cl->addWidget(rbDetalhado);
    cl->addWidget(rbResumido);
    rbResumido->setChecked(true);
    ckComissao = new QCheckBox(QStringLiteral("Comissão"), this);
    ckComissao->setObjectName(QStringLiteral("ckComissao"));
    opcoes->addWidget(estado);
    opcoes->addWidget(consulta);
    opcoes->addWidget(ckComissao);
    opcoes->addStretch();
    raiz->addLayout(opcoes);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Descrição do Serviço:"), this));
    Edit1 = caixaServicos(this, "Edit1", false);
    busca->addWidget(Edit1, 1);
    raiz->addLayout(busca);
    DBGrid1 = new QTableWidget(0, 1, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Selecione o Serviço")});
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->setVisible(false);
    // Stops typing over the names; the check boxes still work, because Edit1Change gives each item
    // ItemIsUserCheckable.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    raiz->addWidget(DBGrid1, 1);

    auto* comandos = new QHBoxLayout;
    comandos->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("&Relatório"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    comandos->addWidget(BitBtn1);
    raiz->addLayout(comandos);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // itemChanged fires for changes made by code as well as by the user, which is why Edit1Change
    // and Marcar block the grid's signals while they touch items.
    connect(DBGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        Marcar(i->data(Qt::UserRole).toInt(), i->checkState() == Qt::Checked);
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    Edit1Change();
}

Tfrmprestservper::~Tfrmprestservper() = default;

// Rebuilds the grid from the products that match the search text and restores each tick from
// m_marcados. A marked product that the search hides stays in the list and still goes into the
// report.
void Tfrmprestservper::Edit1Change() {
    protegido([&] {
        // Queried before the grid is touched, so if the query throws, the rows already shown stay.
        const auto produtos = m_dados.Produtos(Edit1->text());
        // Without the blocker each setItem below would raise itemChanged and call back into Marcar
        // for every row.
        const QSignalBlocker bloqueio(DBGrid1);
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(produtos.size()));
        for (int l = 0; l < produtos.size(); ++l) {
            auto* i = new QTableWidgetItem(produtos[l].second);
            i->setData(Qt::UserRole, produtos[l].first);
            i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            i->setCheckState(m_marcados.contains(produtos[l].first) ? Qt::Checked : Qt::Unchecked);
            DBGrid1->setItem(l, 0, i);
        }
    });
}

// Brings m_marcados and the visible ticks into line, whether called by a click or directly from
// code. The list holds no code twice: marking 7, 3 and 7 again leaves 7, 3, and unmarking 7 leaves
// 3.
void Tfrmprestservper::Marcar(int codProd, bool marcado) {
    if (marcado && !m_marcados.contains(codProd))
        m_marcados << codProd;
    else if (!marcado)
        m_marcados.removeAll(codProd);
    // Setting the check state raises itemChanged, which would re-enter this method.
    const QSignalBlocker bloqueio(DBGrid1);
    for (int l = 0; l < DBGrid1->rowCount(); ++l)
        if (QTableWidgetItem* i = DBGrid1->item(l, 0); i && i->data(Qt::UserRole).toInt() == codProd)
            i->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

// Starts from a fresh record, so nothing from an earlier call remains. When it returns false, the
// fields after the period have not been filled and the record must not be used.
bool Tfrmprestservper::LerFiltro(FiltroOSPeriodo& f) {
    f = FiltroOSPeriodo{};
    if (!PrestServPerDados::LerPeriodo(DateTimePicker1->text(), DateTimePicker2->text(), f)) {
        MessageDlg(QStringLiteral("Data Inválida!"), mtWarning, {mbOK});
        // Picks the field to return to: the first if its own text is no date, as with 31/02/2024,
        // otherwise the second. When both are wrong the first gets the focus.
        const bool primeira =
            !QDate::fromString(DateTimePicker1->text().trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
        (primeira ? DateTimePicker1 : DateTimePicker2)->setFocus();
        return false;
    }
    // A combo with no current entry reports -1, which becomes 0 here, the EMISSÃO entry.
    f.TipoData = qMax(0, ComboBoxDATA->currentIndex());
    f.Estado = rbEmAberto->isChecked()     ? QStringLiteral("EM ABERTO")
               : rbFinalizado->isChecked() ? QStringLiteral("FINALIZADO")
                                           : QStringLiteral("TODOS");
    f.CodCli = escolhido(DBLookupComboBox1);
    f.CodVend = escolhido(DBLookupComboBox2);
    f.NomeVendedor = f.CodVend ? DBLookupComboBox2->currentText() : QString();
    f.CodMecan = escolhido(DBLookupComboBox4);
    f.NomeMecanico = f.CodMecan ? DBLookupComboBox4->currentText() : QString();
    f.CodForn = escolhido(DBLookupComboBox3);
    f.NomeFornecedor = f.CodForn ? DBLookupComboBox3->currentText() : QString();
    f.CodProds = m_marcados;
    f.SoComissao = ckComissao->isChecked();
    f.Opcao = rbDetalhado->isChecked() ? 0 : 1;
    // Runs once the fields above are filled; assigning one of them after this call would write
    // over what it settled.
    PrestServPerDados::AplicarServicosMarcados(f);
    return true;
}

// False means either a date was refused or protegido reported that the printout call did not go
// through.
bool Tfrmprestservper::BitBtn1Click() {
    FiltroOSPeriodo f;
    if (!LerFiltro(f))
        return false;
    // The screen shows what the printout takes: marked services force the detailed listing, no supplier.
    if (!f.CodProds.isEmpty()) {
        // The record is already complete, so these two changes affect what the screen shows and
        // the next reading, not the report about to be printed.
        rbDetalhado->setChecked(true);
        DBLookupComboBox3->setCurrentIndex(0);
    }
    return protegido([&] { talvex::services::ImpressosInstalados().OSPeriodo(f); });
}

// Watches the four look-ups without consuming the event: the base class result is returned, so the
// combo still receives its focus.
bool Tfrmprestservper::eventFilter(QObject* o, QEvent* e) {
    // Entering a look-up clears its choice: each filter is chosen afresh.
    if (e->type() == QEvent::FocusIn)
        if (auto* c = qobject_cast<QComboBox*>(o))
            c->setCurrentIndex(0);
    return QWidget::eventFilter(o, e);
}
