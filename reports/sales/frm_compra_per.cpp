/*
 * Builds the filter screen for purchases over a period and turns its widgets into a
 * FiltroCompraPer for the printout. The constructor creates the widgets and runs no query itself;
 * showing the screen sets the dates and fills the suppliers, departments and buyers from the
 * database. The codes stored beside the names at that point are what Filtro reads back, so the
 * lists have to be loaded before a choice can be made. A click on the report button collects the
 * filter and passes it to GerarRelatorio with the shared OnVisualizar hook.
 */
#include "reports/sales/frm_compra_per.h"

#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "reports/sales/tela_periodo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace talvex::reports;

Tfrmcompraper::Tfrmcompraper(EntradasImpresso entradas, QWidget* parent)
    : QWidget(parent), m_entradas(entradas) {
    setWindowTitle(QStringLiteral("Relatório de Compras por Período"));
    auto* tudo = new QVBoxLayout(this);
    auto* campos = new QFormLayout;
    AdicionarDatas(this, campos, dtInicial, dtFinal);
    cbFornecedor = new QComboBox(this);
    cbDepartamento = new QComboBox(this);
    // The screen itself is the filter object, so key presses on either combo go through
    // eventFilter before the combo handles them.
    for (QComboBox* c : {cbFornecedor, cbDepartamento}) {
        c->setMinimumWidth(320);
        c->installEventFilter(this);
        c->setToolTip(QStringLiteral("Ctrl+L: todos"));
    }
    campos->addRow(QStringLiteral("Razão Social do Fornecedor:"), cbFornecedor);
    campos->addRow(QStringLiteral("Departamento:"), cbDepartamento);
    tudo->addLayout(campos);
    tudo->addWidget(new QLabel(QStringLiteral("Selecione um ou mais vendedores:")));
    lstCompradores = new QListWidget(this);
    lstCompradores->setSelectionMode(QAbstractItemView::MultiSelection);
    lstCompradores->setMinimumHeight(150);
    tudo->addWidget(lstCompradores, 1);
    auto* opcoes = new QGroupBox(QStringLiteral("Opções de Consulta"), this);
    auto* radios = new QHBoxLayout(opcoes);
    rbDetalhado = new QRadioButton(QStringLiteral("Relatório Detalhado"), opcoes);
    rbResumido = new QRadioButton(QStringLiteral("Relatório Resumido"), opcoes);
    // Radio buttons under one parent exclude each other, so one default is enough and Filtro can
    // read rbResumido alone.
    rbDetalhado->setChecked(true);
    radios->addWidget(rbDetalhado);
    radios->addWidget(rbResumido);
    tudo->addWidget(opcoes);
    auto* marcas = new QHBoxLayout;
    chkOcultarCustos = new QCheckBox(QStringLiteral("&Ocultar Custos"), this);
    chkFinanceiro = new QCheckBox(QStringLiteral("&Financeiro Efetivado"), this);
    chkNF = new QCheckBox(QStringLiteral("&NF Emitida"), this);
    for (QCheckBox* c : {chkOcultarCustos, chkFinanceiro, chkNF})
        marcas->addWidget(c);
    marcas->addStretch();
    btnRelatorio = new QPushButton(QStringLiteral("&Relatório"), this);
    marcas->addWidget(btnRelatorio);
    tudo->addLayout(marcas);
    connect(btnRelatorio, &QPushButton::clicked, this, [this] { btnRelatorioClick(); });
}

void Tfrmcompraper::CarregarListas() {
    CarregarEscolha(
        cbFornecedor,
        QStringLiteral(R"(select "CODFORN", "RAZAOSOC" from "CADFORN" order by "RAZAOSOC", "CODFORN")"));
    CarregarEscolha(cbDepartamento, QStringLiteral(R"(select "CODDEPTO", "DESCRICAO" from "CADDEPTO" )"
                                                   R"(order by "DESCRICAO", "CODDEPTO")"));
    // Emptied first because every showing loads the buyers again; otherwise the names would pile
    // up. This also drops the current selection.
    lstCompradores->clear();
    TDBQuery q(&m_entradas.Conexao);
    q.SQL.SetText(QStringLiteral(R"(select "CODVEND", "NOME" from "CADVEND" order by "NOME", "CODVEND")"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        // Building the item with the list as its parent appends it and gives the list ownership.
        // The code goes under Qt::UserRole, the same role Filtro reads.
        auto* item = new QListWidgetItem(q.FieldByName(QStringLiteral("NOME")).AsString(), lstCompradores);
        item->setData(Qt::UserRole, q.FieldByName(QStringLiteral("CODVEND")).AsInteger());
    }
}

// Dates leave as zero-padded text, so day 5 of month 3 starts with 05/03/. A combo with no current
// row has invalid data, which toInt turns into 0, and no selected buyer leaves Compradores empty.
FiltroCompraPer Tfrmcompraper::Filtro() const {
    FiltroCompraPer f;
    f.DataInicial = dtInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
    f.DataFinal = dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    f.CodForn = cbFornecedor->currentData().toInt();
    f.CodDepto = cbDepartamento->currentData().toInt();
    for (const QListWidgetItem* i : lstCompradores->selectedItems())
        f.Compradores << i->data(Qt::UserRole).toInt();
    f.Resumido = rbResumido->isChecked();
    f.OcultarCustos = chkOcultarCustos->isChecked();
    f.FinanceiroEfetivado = chkFinanceiro->isChecked();
    f.NfEmitida = chkNF->isChecked();
    return f;
}

void Tfrmcompraper::btnRelatorioClick() {
    GerarRelatorio<TfrmRelCompraPer>(this, m_entradas, QStringLiteral("Compras por Fornecedor"),
                                     QStringLiteral("Relatório de Compras por Período"), Filtro(),
                                     OnVisualizar);
}

// Runs on each showing, so coming back to this screen's tab puts both dates back to today and
// reloads the lists.
void Tfrmcompraper::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    dtInicial->setDate(QDate::currentDate());
    dtFinal->setDate(QDate::currentDate());
    CarregarListas();
}

// The comparison comes before the cast, which is valid only for the two combos. Returning true
// keeps the handled key from reaching the combo.
bool Tfrmcompraper::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == cbFornecedor || watched == cbDepartamento) &&
        EsvaziarComCtrlL(static_cast<QComboBox*>(watched), event))
        return true;
    return QWidget::eventFilter(watched, event);
}
