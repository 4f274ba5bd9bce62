/*
 * Shows and edits an employee's agenda: a record header with navigation, and a grid of
 * appointments filtered by the calendar's day, month or year. The data and the edit state live in
 * m_dados; the widgets are redrawn from it. Button handlers pass their work to acao, which runs
 * it, reports an application error and redraws through mostrarAgenda, which in turn sets the
 * buttons and lists the appointments. Grid rows are only a filtered view, so a row is translated
 * to its index in Itens() by indiceDaLinha before m_dados is touched. The members m_itemEmEdicao,
 * m_copia and m_copiaNova hold what cancelling one appointment needs.
 */
#include "comm/frm_agenda.h"

#include "comm/comm_exceptions.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>

using talvex::comm::AgendaDados;
using talvex::comm::CorCompromisso;
using talvex::comm::ItemAgenda;
using talvex::comm::TFiltroAgenda;

namespace {

// Used both to write the date cell and to read it back, so the two must stay the same: what
// ListarItens prints, celulaAlterada has to be able to parse.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy HH:mm");

// The values are the grid's column positions and must match the order of the header labels in
// montarCompromissos. The date column also carries each row's index in Itens().
enum Coluna { ColRe = 0, ColData = 1, ColDescricao = 2 };

} // namespace

TfrmAgenda::TfrmAgenda(QWidget* parent) : TfrmAgenda(parent, dm ? dm->ZConnectionDB.get() : nullptr) {}

// The data object is created before montar, since the slots connected there use it. Abrir comes
// before the filter is checked, because checking a radio button already calls ListarItens.
TfrmAgenda::TfrmAgenda(QWidget* parent, TDBConnection* conexao)
    : QWidget(parent), m_dados(std::make_unique<AgendaDados>(*conexao)) {
    setWindowTitle(QStringLiteral("Agenda"));
    montar();
    const QList<QPair<int, QString>> funcionarios = m_dados->Funcionarios();
    // The blank entry with code 0 must stay first: mostrarAgenda falls back to index 0 when there
    // is no employee to show.
    cbxFuncionario->addItem(QString(), 0);
    for (const auto& [codigo, nome] : funcionarios)
        cbxFuncionario->addItem(nome, codigo);
    m_dados->Abrir();
    MonthCalendar1->setSelectedDate(QDate::currentDate());
    rbDiario->setChecked(true);
    mostrarAgenda();
    DBGrid1->setFocus();
}

TfrmAgenda::~TfrmAgenda() = default;

// The widgets must all exist before the two connecting methods run, because connect needs the real
// button and grid objects.
void TfrmAgenda::montar() {
    auto* raiz = new QVBoxLayout(this);
    montarCabecalho(raiz);
    montarCompromissos(raiz);
    ligarAgenda();
    ligarCompromissos();
}

// The agenda's code, employee and navigation, and its command row.
void TfrmAgenda::montarCabecalho(QVBoxLayout* raiz) {
    auto* topo = new QGridLayout;
    edtCodAgenda = new QLineEdit(this);
    edtCodAgenda->setReadOnly(true);
    edtCodAgenda->setMaximumWidth(90);
    cbxFuncionario = new QComboBox(this);
    cbxFuncionario->setMinimumWidth(320);
    edtCodFuncionario = new QLineEdit(this);
    edtCodFuncionario->setReadOnly(true);
    edtCodFuncionario->setMaximumWidth(90);
    edtConsultaCodAgenda = new QLineEdit(this);
    edtConsultaCodAgenda->setMaximumWidth(120);
    topo->addWidget(new QLabel(QStringLiteral("Cód. Agenda:"), this), 0, 0);
    topo->addWidget(new QLabel(QStringLiteral("Nome do Funcionário:"), this), 0, 1);
    topo->addWidget(new QLabel(QStringLiteral("Cód. Funcion.:"), this), 0, 2);
    topo->addWidget(new QLabel(QStringLiteral("Consulta Cód. Agenda:"), this), 0, 3);
    topo->addWidget(edtCodAgenda, 1, 0);
    topo->addWidget(cbxFuncionario, 1, 1);
    topo->addWidget(edtCodFuncionario, 1, 2);
    topo->addWidget(edtConsultaCodAgenda, 1, 3);
    auto* navegador = new QHBoxLayout;
    btnPrimeiro = new QPushButton(QStringLiteral("|<"), this);
    btnAnterior = new QPushButton(QStringLiteral("<"), this);
    btnProximo = new QPushButton(QStringLiteral(">"), this);
    btnUltimo = new QPushButton(QStringLiteral(">|"), this);
    for (QPushButton* b : {btnPrimeiro, btnAnterior, btnProximo, btnUltimo}) {
        b->setMaximumWidth(40);
        navegador->addWidget(b);
    }
    topo->addLayout(navegador, 1, 4);
    // Column 5 is empty and takes the spare width, which keeps the fields and navigation buttons
    // together on the left.
    topo->setColumnStretch(5, 1);
    raiz->addLayout(topo);

    auto* comandos = new QHBoxLayout;
    btnIncluir = new QPushButton(QStringLiteral("&Incluir"), this);
    btnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    btnAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    for (QPushButton* b : {btnIncluir, btnSalvar, btnCancelar, btnExcluir, btnAlterar})
        comandos->addWidget(b);
    comandos->addStretch();
    raiz->addLayout(comandos);
}

// The appointments of the day, month or year chosen on the calendar.
void TfrmAgenda::montarCompromissos(QVBoxLayout* raiz) {
    auto* meio = new QHBoxLayout;
    auto* itens = new QVBoxLayout;
    DBGrid1 = new QTableWidget(0, 3, this);
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Re."), QStringLiteral("Data/Hora"), QStringLiteral("Descrição do Compromisso")});
    DBGrid1->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(ColRe, 40);
    DBGrid1->setColumnWidth(ColData, 140);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    itens->addWidget(DBGrid1, 1);
    auto* botoesItem = new QHBoxLayout;
    btnIncluirItem = new QPushButton(QStringLiteral("Incluir Compromisso"), this);
    btnExcluirItem = new QPushButton(QStringLiteral("Excluir Compromisso"), this);
    btnAlterarItem = new QPushButton(QStringLiteral("Alterar Compromisso"), this);
    btnSalvarItem = new QPushButton(QStringLiteral("Salvar Compromisso"), this);
    btnCancelarItem = new QPushButton(QStringLiteral("Cancelar Compromisso"), this);
    for (QPushButton* b : {btnIncluirItem, btnExcluirItem, btnAlterarItem, btnSalvarItem, btnCancelarItem}) {
        // Keeps the full caption readable when a narrow window cuts the button's text.
        b->setToolTip(b->text());
        botoesItem->addWidget(b);
    }
    itens->addLayout(botoesItem);
    meio->addLayout(itens, 1);

    auto* lado = new QVBoxLayout;
    MonthCalendar1 = new QCalendarWidget(this);
    MonthCalendar1->setGridVisible(true);
    // Month and day names appear in Brazilian Portuguese whatever the system's language.
    MonthCalendar1->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    lado->addWidget(MonthCalendar1);
    auto* grupo = new QGroupBox(QStringLiteral("Filtros de Consulta"), this);
    auto* filtros = new QHBoxLayout(grupo);
    rbDiario = new QRadioButton(QStringLiteral("Diário"), grupo);
    rbMensal = new QRadioButton(QStringLiteral("Mensal"), grupo);
    rbAnual = new QRadioButton(QStringLiteral("Anual"), grupo);
    filtros->addWidget(rbDiario);
    filtros->addWidget(rbMensal);
    filtros->addWidget(rbAnual);
    lado->addWidget(grupo);
    lado->addStretch();
    meio->addLayout(lado);
    raiz->addLayout(meio, 1);
}

// The agenda's commands, employee, search and filters.
void TfrmAgenda::ligarAgenda() {
    connect(btnPrimeiro, &QPushButton::clicked, this, [this] { acao([this] { m_dados->Primeiro(); }); });
    connect(btnAnterior, &QPushButton::clicked, this, [this] { acao([this] { m_dados->Anterior(); }); });
    connect(btnProximo, &QPushButton::clicked, this, [this] { acao([this] { m_dados->Proximo(); }); });
    connect(btnUltimo, &QPushButton::clicked, this, [this] { acao([this] { m_dados->Ultimo(); }); });
    connect(btnIncluir, &QPushButton::clicked, this, [this] { acao([this] { m_dados->Incluir(); }); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { acao([this] { m_dados->Alterar(); }); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // An application error is caught inside acao, so the line that restores the cursor is
        // still reached after a failed save.
        acao([this] { m_dados->Salvar(); });
        QGuiApplication::restoreOverrideCursor();
    });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { acao([this] { m_dados->Cancelar(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] {
        // A code of zero or less means that no agenda is current, the same test mostrarAgenda uses
        // to leave the code blank.
        if (m_dados->Atual() <= 0 || m_dados->EmEdicao())
            return;
        if (MessageDlg(QStringLiteral("Tem certeza que deseja excluir esta agenda?"), mtConfirmation,
                       {mbYes, mbNo}) != mrYes)
            return;
        acao([this] { m_dados->Excluir(); });
        cbxFuncionario->setFocus();
    });
    // The activated signal comes only from a choice by the user, so the setCurrentIndex in
    // mostrarAgenda does not come back here. Choosing the blank entry passes employee 0 to the
    // data.
    connect(cbxFuncionario, &QComboBox::activated, this, [this](int i) {
        edtCodFuncionario->setText(i > 0 ? cbxFuncionario->itemData(i).toString() : QString());
        if (m_dados->EmEdicao())
            acao([this, i] { m_dados->DefinirFuncionario(cbxFuncionario->itemData(i).toInt()); });
    });
    connect(edtConsultaCodAgenda, &QLineEdit::editingFinished, this, [this] { ConsultarCodigo(); });
    // Clicking the date that is already selected emits only clicked, while a change by keyboard or
    // code emits only selectionChanged; both are needed for the list to follow.
    connect(MonthCalendar1, &QCalendarWidget::clicked, this, [this] { ListarItens(); });
    connect(MonthCalendar1, &QCalendarWidget::selectionChanged, this, [this] { ListarItens(); });
    for (QRadioButton* r : {rbDiario, rbMensal, rbAnual})
        connect(r, &QRadioButton::toggled, this, [this](bool ligado) {
            // Changing the filter toggles two buttons, one off and one on; reacting only to the
            // one going on lists once.
            if (ligado)
                ListarItens();
        });
}

// The appointments' commands and the grid's edits.
void TfrmAgenda::ligarCompromissos() {
    connect(btnIncluirItem, &QPushButton::clicked, this, [this] {
        acao([this] {
            // The value returned is an index in Itens(), not a grid row. If NovoItem raises an
            // application error, acao catches it and the remaining steps are skipped, leaving the
            // copy and the index as they were.
            const int i = m_dados->NovoItem(QDateTime::currentDateTime());
            m_itemEmEdicao = i;
            m_copia = m_dados->Itens().at(i);
            m_copiaNova = true;
            // The new appointment shows under today's filter, with the date cell ready.
            MonthCalendar1->setSelectedDate(m_copia.DATA_COMPROMISSO.date());
            // Called explicitly because setSelectedDate emits nothing when that date is already
            // selected, and the new appointment would then have no row to find.
            ListarItens();
            // Looks for the row that carries the new index: the filter decides which appointments
            // are listed, so the position in the grid cannot be assumed.
            for (int l = 0; l < DBGrid1->rowCount(); ++l)
                if (indiceDaLinha(l) == i) {
                    DBGrid1->setCurrentCell(l, ColData);
                    DBGrid1->editItem(DBGrid1->item(l, ColData));
                }
        });
    });
    connect(btnExcluirItem, &QPushButton::clicked, this, [this] {
        const int i = indiceDaLinha(DBGrid1->currentRow());
        if (i >= 0)
            acao([this, i] {
                m_dados->ExcluirItem(i);
                // Reached only when the removal did not raise. Minus one is the value on which
                // Cancelar Compromisso returns at once.
                m_itemEmEdicao = -1;
            });
    });
    connect(btnAlterarItem, &QPushButton::clicked, this, [this] {
        const int l = DBGrid1->currentRow();
        // The editor is opened only during an edit of the agenda, which is also when ListarItens
        // marks the cells as editable.
        if (l >= 0 && m_dados->EmEdicao())
            DBGrid1->editItem(DBGrid1->item(l, ColDescricao));
    });
    connect(btnSalvarItem, &QPushButton::clicked, this, [this] {
        // A posted appointment without a description is dropped.
        const int i = indiceDaLinha(DBGrid1->currentRow());
        if (i >= 0 && m_dados->EmEdicao() && m_dados->Itens().at(i).DESCRICAO.trimmed().isEmpty())
            acao([this, i] { m_dados->ExcluirItem(i); });
        // Cell edits have already reached m_dados through celulaAlterada, so nothing is left to
        // copy here. Setting -1 ends the undo for this appointment until another row becomes
        // current.
        m_itemEmEdicao = -1;
    });
    connect(btnCancelarItem, &QPushButton::clicked, this, [this] {
        // The copy has a meaning only while an appointment is in hand and the agenda is being
        // edited; otherwise there is nothing to put back.
        if (m_itemEmEdicao < 0 || !m_dados->EmEdicao())
            return;
        const int i = m_itemEmEdicao;
        acao([this, i] {
            if (m_copiaNova)
                m_dados->ExcluirItem(i);
            else
                m_dados->AlterarItem(i, m_copia);
        });
        m_itemEmEdicao = -1;
    });
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int l, int c) { celulaAlterada(l, c); });
    // A click anywhere in the "Re." cell toggles the appointment. The check box's own change is
    // ignored by celulaAlterada, so the data changes once, here, and the redraw sets the mark
    // again from EFETIVADO.
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int l, int c) {
        const int i = indiceDaLinha(l);
        if (c == ColRe && i >= 0)
            acao([this, i] { m_dados->AlternarEfetivado(i); });
    });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior, int) {
        // Moving between columns of one row must not renew the copy. Going from the date to the
        // description after changing the date would otherwise store the changed item as the one to
        // restore.
        if (l == anterior)
            return;
        const int i = indiceDaLinha(l);
        m_itemEmEdicao = i;
        m_copiaNova = false;
        if (i >= 0)
            m_copia = m_dados->Itens().at(i);
    });
}

// Reads the index that ListarItens stored in the date cell: if the filter lists items 4 and 7,
// rows 0 and 1 give 4 and 7. It gives -1 for no current row and for a row whose cells are not
// filled yet, so callers test for a negative result before using Itens().
int TfrmAgenda::indiceDaLinha(int linha) const {
    const QTableWidgetItem* it = linha >= 0 ? DBGrid1->item(linha, ColData) : nullptr;
    return it ? it->data(Qt::UserRole).toInt() : -1;
}

// Daily is also the answer when no button is checked yet.
TFiltroAgenda TfrmAgenda::filtro() const {
    if (rbMensal->isChecked())
        return TFiltroAgenda::Mensal;
    if (rbAnual->isChecked())
        return TFiltroAgenda::Anual;
    return TFiltroAgenda::Diario;
}

// The redraw runs after success and after an application error alike, so the widgets return to
// what m_dados really holds, even when a change was refused. Other exception types pass through
// without a redraw.
void TfrmAgenda::acao(const std::function<void()>& f) {
    try {
        f();
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    mostrarAgenda();
}

void TfrmAgenda::mostrarAgenda() {
    const int codigo = m_dados->Atual();
    // The code is padded to six digits, so 42 is shown as "000042".
    edtCodAgenda->setText(codigo > 0 ? QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0')) : QString());
    const int v = m_dados->CodVend();
    const int i = cbxFuncionario->findData(v);
    // An employee code missing from the list makes findData return -1, and the blank entry is
    // selected instead; the code itself still appears in its own field.
    cbxFuncionario->setCurrentIndex(v > 0 && i >= 0 ? i : 0);
    edtCodFuncionario->setText(v > 0 ? QString::number(v) : QString());
    estadoBotoes();
    ListarItens();
}

// Two opposite groups: saving, cancelling, the employee and the appointment commands need an edit
// in progress, while navigation and the other record commands are disabled during one, so the user
// cannot move to another agenda halfway through.
void TfrmAgenda::estadoBotoes() {
    const bool edicao = m_dados->EmEdicao();
    btnSalvar->setEnabled(edicao);
    btnCancelar->setEnabled(edicao);
    for (QPushButton* b :
         {btnIncluir, btnAlterar, btnExcluir, btnPrimeiro, btnAnterior, btnProximo, btnUltimo})
        b->setEnabled(!edicao);
    cbxFuncionario->setEnabled(edicao);
    for (QPushButton* b : {btnIncluirItem, btnExcluirItem, btnAlterarItem, btnSalvarItem, btnCancelarItem})
        b->setEnabled(edicao);
}

void TfrmAgenda::ListarItens() {
    // Filling cells emits cellChanged just as typing does. The flag makes celulaAlterada ignore
    // these signals; without it each redraw would write back to m_dados and start another redraw.
    m_listando = true;
    // Read once, so that all rows are coloured against the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    const QList<int> listados = m_dados->Listados(MonthCalendar1->selectedDate(), filtro());
    DBGrid1->setRowCount(int(listados.size()));
    const bool edicao = m_dados->EmEdicao();
    for (int l = 0; l < listados.size(); ++l) {
        const ItemAgenda& item = m_dados->Itens().at(listados.at(l));
        const CorCompromisso cor = talvex::comm::CorDoCompromisso(item, agora);
        const QColor texto = cor == CorCompromisso::Vermelho ? QColor(Qt::red)
                             : cor == CorCompromisso::Verde  ? QColor(0, 128, 0)
                                                             : palette().color(QPalette::Text);
        auto* re = new QTableWidgetItem;
        // The flags leave out ItemIsEditable, so this cell offers a check box but never a text
        // editor.
        re->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        re->setCheckState(item.EFETIVADO ? Qt::Checked : Qt::Unchecked);
        auto* data = new QTableWidgetItem(item.DATA_COMPROMISSO.toString(kFormatoData));
        // This is the link from a row back to its appointment; indiceDaLinha depends on it.
        data->setData(Qt::UserRole, listados.at(l));
        auto* descricao = new QTableWidgetItem(item.DESCRICAO);
        // Editing is switched per cell according to the agenda's state, so the list has to be
        // rebuilt when an edit starts or ends; mostrarAgenda does that after each action.
        for (QTableWidgetItem* c : {data, descricao})
            c->setFlags(edicao ? c->flags() | Qt::ItemIsEditable : c->flags() & ~Qt::ItemIsEditable);
        for (QTableWidgetItem* c : {re, data, descricao})
            c->setForeground(texto);
        DBGrid1->setItem(l, ColRe, re);
        DBGrid1->setItem(l, ColData, data);
        DBGrid1->setItem(l, ColDescricao, descricao);
    }
    m_listando = false;
}

// Takes one typed cell into the data: a copy of the appointment gets the changed field and goes
// back whole through AlterarItem, so the other fields keep their values.
void TfrmAgenda::celulaAlterada(int linha, int coluna) {
    if (m_listando || coluna == ColRe)
        return;
    const int i = indiceDaLinha(linha);
    if (i < 0)
        return;
    ItemAgenda item = m_dados->Itens().at(i);
    const QString texto = DBGrid1->item(linha, coluna)->text();
    if (coluna == ColData) {
        const QDateTime d = QDateTime::fromString(texto.trimmed(), kFormatoData);
        // A text that does not match the format, or a day that does not exist such as "31/02/2027
        // 10:00", is refused before the data is touched.
        if (!d.isValid()) {
            MessageDlg(
                QStringLiteral("Data/Hora inválida: \"%1\". Informe dia/mês/ano hora:minuto, por exemplo "
                               "25/03/2027 14:30.")
                    .arg(texto),
                mtError, {mbOK});
            // The redraw puts the stored date back in the cell; it is called directly because this
            // path leaves without going through acao.
            mostrarAgenda();
            return;
        }
        item.DATA_COMPROMISSO = d;
    } else {
        // A description is cut at 200 characters without a message, and the redraw then shows the
        // shortened text.
        item.DESCRICAO = texto.left(200);
    }
    acao([this, i, item] { m_dados->AlterarItem(i, item); });
}

// Does nothing for an empty field or during an edit, so a search cannot replace the agenda being
// changed. After a miss or an error the screen is still redrawn from whatever agenda m_dados
// holds.
void TfrmAgenda::ConsultarCodigo() {
    const QString codigo = edtConsultaCodAgenda->text().trimmed();
    if (codigo.isEmpty() || m_dados->EmEdicao())
        return;
    try {
        if (!m_dados->Localizar(codigo))
            ShowMessage(QStringLiteral("Agenda não encontrada!"));
    } catch (const ERUVeException& e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }
    mostrarAgenda();
    edtConsultaCodAgenda->setFocus();
}

bool TfrmAgenda::SalvarEdicao() {
    acao([this] { m_dados->Salvar(); });
    // An application error ends as a message inside acao, so the result is read from the edit
    // state: still editing means that the save did not go through.
    return !m_dados->EmEdicao();
}

// Cancels without asking; the question to the user is asked only in closeEvent.
void TfrmAgenda::DescartarEdicao() {
    acao([this] { m_dados->Cancelar(); });
}

void TfrmAgenda::closeEvent(QCloseEvent* e) {
    if (m_dados->EmEdicao()) {
        // Any answer other than Yes, including closing the question box, keeps the window and the
        // edit open.
        if (MessageDlg(QStringLiteral("Tem certeza que deseja sair sem salvar as alterações desta agenda?"),
                       mtConfirmation, {mbYes, mbNo}) != mrYes) {
            e->ignore();
            return;
        }
        try {
            m_dados->Cancelar();
        } catch (const ERUVeException& erro) {
            // A failed cancel is reported, but the window still closes, since accept follows in
            // either case.
            MessageDlg(erro.Message(), mtError, {mbOK});
        }
    }
    e->accept();
}
